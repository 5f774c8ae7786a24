// Plays level 6 headless by touches and writes three moments and the saved
// picture: level6-cold.png (the oven waiting, the hand at On),
// level6-baking.png (mid-bake, flames and bar), level6-baked.png (switched
// off, Next showing) and level6-pizza-img.png (the saved Pizza_Img.png).
#include <cstdio>
#include <filesystem>
#include <string>

#include "GameState.h"
#include "Level_6.h"
#include "engine/files/file_utils.h"
#include "tests/game-support/screen_shooter.h"

namespace {

using eng::Vec2;

Vec2 centre(eng::testing::Harness& h, const std::string& name) {
    eng::Node* n = h.findNode(name);
    if (!n) return {};
    const eng::Size s = n->getContentSize();
    return n->convertToWorldSpace({s.width / 2, s.height / 2});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out dir>\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    // A pizza as level 5 might leave it: one of each kind and a second tomato.
    const struct {
        int kind;
        float rotation;
        Vec2 pos;
    } toppings[] = {{1, 20, {150, 310}},  {2, 80, {250, 350}},  {3, 140, {330, 290}}, {4, 200, {120, 200}},
                    {5, 260, {230, 230}}, {6, 320, {340, 170}}, {7, 45, {200, 110}},  {1, 300, {290, 100}}};
    for (const auto& t : toppings) {
        Topings.push_back(t.kind);
        Top_Rotation.push_back(t.rotation);
        Top_Pos.push_back(t.pos);
    }

    gametest::ScreenShooter shooter;
    eng::testing::Harness& h = shooter.h();
    h.run(Level_6::createScene());
    h.stepSeconds(1.5f);  // the board has come and gone, the hand points at On
    bool ok = shooter.save(out + "/level6-cold.png");

    h.tap(centre(h, "Oven_On"));
    h.stepSeconds(4.0f);
    ok = shooter.save(out + "/level6-baking.png") && ok;

    h.stepSeconds(5.0f);
    h.tap(centre(h, "Oven_Off"));
    h.stepSeconds(0.5f);
    ok = shooter.save(out + "/level6-baked.png") && ok;

    const std::string saved = eng::getWritablePath() + "/" + Level_6::kPictureFile;
    std::error_code ec;
    std::filesystem::copy_file(saved, out + "/level6-pizza-img.png",
                               std::filesystem::copy_options::overwrite_existing, ec);
    std::printf("%s %s/level6-pizza-img.png\n", ec ? "could not copy" : "copied", out.c_str());
    return ok && !ec ? 0 : 1;
}
