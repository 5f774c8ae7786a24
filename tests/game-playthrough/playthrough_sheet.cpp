// Lays up to sixteen frames of a play-through out in a four by four sheet of
// the window's size, drawn by the game's own renderer:
//   playthrough_sheet OUT.png FRAME.png...
#include <cstdio>
#include <string>

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/game-support/screen_shooter.h"

int main(int argc, char** argv) {
    constexpr int kColumns = 4, kRows = 4;
    if (argc < 3 || argc - 2 > kColumns * kRows) {
        std::fprintf(stderr, "usage: %s OUT.png FRAME.png... (1 to %d frames)\n", argv[0], kColumns * kRows);
        return 2;
    }
    gametest::ScreenShooter shooter;
    eng::Scene* sheet = eng::Scene::create();
    eng::Layer* layer = eng::Layer::create();
    sheet->addChild(layer);
    constexpr float kScale = 0.24f;
    constexpr float kW = 1024, kH = 768;
    const float gapX = (kW - kColumns * kW * kScale) / (kColumns + 1);
    const float gapY = (kH - kRows * kH * kScale) / (kRows + 1);
    for (int i = 0; i < argc - 2; ++i) {
        eng::Sprite* frame = eng::Sprite::create(argv[i + 2]);
        if (!frame || frame->getContentSize().width <= 0) {
            std::fprintf(stderr, "cannot read %s\n", argv[i + 2]);
            return 1;
        }
        const int col = i % kColumns, row = i / kColumns;
        frame->setScale(kScale * kW / frame->getContentSize().width,
                        kScale * kH / frame->getContentSize().height);
        // Left to right, top to bottom.
        frame->setPosition(gapX + (gapX + kW * kScale) * col + kW * kScale / 2,
                           kH - (gapY + (gapY + kH * kScale) * row + kH * kScale / 2));
        layer->addChild(frame);
    }
    shooter.h().run(sheet);
    shooter.h().step();
    return shooter.save(argv[1]) ? 0 : 1;
}
