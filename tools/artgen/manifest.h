// The list of every picture the game reads: name, canvas size, why that size,
// and the function that draws it. Each screen group adds its own entries.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace art {

// Draws into a cleared, transparent w x h canvas.
using DrawFn = std::function<void(cairo_t* cr, int w, int h)>;

struct Picture {
    std::string group;
    std::string name;
    int w = 0;
    int h = 0;
    std::string reason;
    DrawFn draw;
};

class Manifest {
  public:
    void group(const std::string& g) { group_ = g; }
    void add(const std::string& name, int w, int h, const std::string& reason, DrawFn draw);
    const std::vector<Picture>& pictures() const { return pictures_; }
    // Names that were added twice (a mistake in a group file).
    std::vector<std::string> duplicates() const;

  private:
    std::string group_;
    std::vector<Picture> pictures_;
};

// A shadow picture on the same canvas: the drawing's silhouette, shifted by (dx, dy)
// (cairo units, so positive dy is downwards) and tinted dark at `alpha`.
DrawFn shadowOf(DrawFn draw, double dx = 6, double dy = 3, double alpha = 0.3);

// One per screen group, in the order of the contact sheets.
void addShared(Manifest& m);
void addMainScreen(Manifest& m);
void addLevelSelect(Manifest& m);
void addLevel1(Manifest& m);
void addLevel2(Manifest& m);
void addLevel3(Manifest& m);
void addLevel4(Manifest& m);
void addLevel5(Manifest& m);
void addLevel6(Manifest& m);
void addLevel7(Manifest& m);

// The whole set.
Manifest buildManifest();

}  // namespace art
