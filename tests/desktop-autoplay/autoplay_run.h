// The crustling program run headless with --autoplay from a fresh data
// folder, and what a player could check afterwards: the stored unlock flags,
// the saved pizza, the screen the run ended on.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/picture/texture.h"

namespace autoplaytest {

struct Outcome {
    int code = -1;
    std::string output;
};

class AutoplayRun : public testing::Test {
  protected:
    std::filesystem::path dir;

    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string& name) const { return (dir / name).string(); }
    void write(const std::string& name, const std::string& text) const;
    std::string read(const std::string& name) const;
    // A data folder holding settings.xml with levels 1 to `upTo` unlocked.
    void unlocked(const std::string& dataDir, int upTo) const;

    // The program, headless, with the build's art and `dataDir` (made if need be) as its folder.
    Outcome run(const std::string& args, const std::string& dataDir) const;
};

// The unlock flags stored true in a settings.xml or a dump, by level.
std::vector<int> unlockedIn(const std::string& text);
// The name of the screen a dump shows: the scene's first child.
std::string screenOf(const std::string& dump);
// The opacity of the node called `name` in a dump, or -1.
int opacityOf(const std::string& dump, const std::string& name);
// A text value of the dump's "state" ("Toppings", "Top_Pos", ...).
std::string stateText(const std::string& dump, const std::string& key);

// Checks that the picture level 6 saved shows each topping the dump's state
// lists at its place, over the bare crust.
void expectToppingsInPicture(const std::string& pictureFile, const std::string& dump);

// A decoded PNG, or null; one pixel of it as straight R, G, B, A (y from the top).
eng::TexturePtr decodeFile(const std::string& file);
std::array<int, 4> rgbaAt(const eng::Texture& t, int x, int y);

}  // namespace autoplaytest
