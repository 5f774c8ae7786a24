// The art set's check at start: every file its manifest lists must be there
// and readable, so the game never opens a level it cannot show. The manifest
// ("manifest.txt" in the art folder, written by the generators) has one file
// a line:
//
//   picture Main_Bg.png 1024 768
//   sound BG_Sound.mp3
//   particles Ring_Hint.plist
//   font timerfont.ttf
//
// A picture must be a whole PNG of that size (every chunk present, its CRC
// right, up to IEND) whose pixels decode, no larger than the game takes; the
// other files must exist and not be empty. A font that is not there is only
// warned about: the game can start without it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace desk {

inline constexpr const char* kArtManifestName = "manifest.txt";

struct ArtEntry {
    enum class Kind { Picture, Sound, Particles, Font };
    Kind kind = Kind::Picture;
    std::string name;
    int width = 0, height = 0;  // pictures
};

struct ArtProblem {
    std::string file;  // as the manifest names it, or the manifest itself
    std::string what;  // "is missing", "is cut short", ...
};

struct ArtManifest {
    std::vector<ArtEntry> entries;
    std::vector<ArtProblem> problems;  // lines that could not be read
};

ArtManifest parseArtManifest(std::string_view text);

// Empty when `bytes` is a whole PNG of width x height that decodes; else what
// is wrong.
std::string pngProblem(const std::vector<uint8_t>& bytes, int width, int height);

// Every problem of the art set in `dir`, in the manifest's order; a missing or
// unreadable manifest is one problem.
std::vector<ArtProblem> checkArtSet(const std::string& dir);

// The report for stderr and the window: a first line, then one line a file
// (the first `maxFiles`, then how many more).
std::vector<std::string> describeArtProblems(const std::string& dir, const std::vector<ArtProblem>& problems,
                                             size_t maxFiles = 20);

}  // namespace desk
