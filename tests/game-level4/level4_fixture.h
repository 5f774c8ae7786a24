// Level 4 under the harness, played the way a child plays it: thumbs dragged
// from the plate to the board, fingers run over the dashes, cut pieces
// dragged into the bowl. Every step waits only for what the player can see
// (a plate at rest, a line shown, the knife gone).
#pragma once

#include <string>
#include <vector>

#include "Level_4.h"
#include "StepMarks.h"
#include "tests/game-support/level_fixture.h"

namespace level4test {

using eng::Sprite;
using eng::Vec2;

constexpr Vec2 kBoardRing{410, 384};
constexpr float kBowlRingX = 876;

class Level4Test : public gametest::LevelTest<Level_4> {
  protected:
    Level_4* l() { return level(); }
    Sprite* thumb(int i) { return sprite("Plate_Thumb_" + std::to_string(i)); }
    Sprite* piece(int i) { return sprite("Topping_" + std::to_string(i)); }
    Sprite* cut(int i) { return sprite("Bowl_Cut_" + std::to_string(i)); }
    Sprite* dash(int topping, int line, int k) {
        return sprite("Path_Dash_" + std::to_string(topping) + "_" + std::to_string(line) + "_" +
                      std::to_string(k));
    }
    std::vector<Sprite*> line(int topping, int n) {
        std::vector<Sprite*> dashes;
        for (int k = 1; eng::Node* d = h().findNode("Path_Dash_" + std::to_string(topping) + "_" +
                                                    std::to_string(n) + "_" + std::to_string(k));
             ++k)
            dashes.push_back(static_cast<Sprite*>(d));
        return dashes;
    }
    Vec2 bowlRing() { return {kBowlRingX, sprite("Bowl")->getPositionY()}; }
    bool knifeBusy() { return sprite("Knife")->getNumberOfRunningActions() > 0; }

    // The thumb lies still on a plate at rest.
    bool waitForThumb(int i) {
        Sprite* t = thumb(i);
        Sprite* plate = sprite("Plate");
        return h().stepUntil(
            [&] {
                return plate->getNumberOfRunningActions() == 0 && t->getNumberOfRunningActions() == 0 &&
                       game::isEnabled(t) && plate->getPositionX() < 1024;
            },
            5.0f);
    }
    // A point on thumb i that no thumb tried before it covers (the plate's
    // thumbs overlap, and the first one in the level's order is taken).
    Vec2 pickPoint(int i) {
        const eng::Rect box = thumb(i)->getBoundingBox();
        for (float dy = 0.5f; dy < 1; dy += 0.1f)
            for (float dx = 0.5f; dx > 0; dx -= 0.1f)
                for (float sx : {dx, 1 - dx}) {
                    const Vec2 p{box.getMinX() + box.size.width * sx, box.getMinY() + box.size.height * dy};
                    bool covered = false;
                    for (int j = 1; j < i; ++j)
                        covered |= game::isEnabled(thumb(j)) && thumb(j)->getBoundingBox().containsPoint(p);
                    if (!covered) return p;
                }
        ADD_FAILURE() << "thumb " << i << " is covered";
        return thumb(i)->getPosition();
    }
    // Drags thumb i from the plate to `to` and lets go.
    void dragThumb(int i, Vec2 to) {
        ASSERT_TRUE(waitForThumb(i)) << "thumb " << i;
        h().drag(pickPoint(i), to, 12);
        if (to == kBoardRing) {
            ASSERT_TRUE(game::isWaiting(thumb(i))) << "thumb " << i << " not laid";
        }
    }
    // The line now to be cut is shown (and the knife gone).
    bool waitForLine(int topping, int n) {
        return h().stepUntil(
            [&] {
                auto d = line(topping, n);
                return !d.empty() && d.front()->isVisible() && !knifeBusy();
            },
            5.0f);
    }
    // Down on the first dash, over every other dash, up after the last.
    void cutLine(int topping, int n) {
        ASSERT_TRUE(waitForLine(topping, n)) << "topping " << topping << " line " << n;
        auto d = line(topping, n);
        h().touchDown(d.front()->getPosition());
        for (size_t k = 1; k < d.size(); ++k) h().touchMove(d[k]->getPosition());
        h().touchUp(d.back()->getPosition());
    }
    void cutAllLines(int topping) {
        for (int n = 1; n <= Level_4::lineCount(topping); ++n) cutLine(topping, n);
    }
    // The cut piece may be taken and the bowl is in.
    bool waitForBowl() {
        Sprite* bowl = sprite("Bowl");
        return h().stepUntil(
            [&] {
                return !knifeBusy() && bowl->getNumberOfRunningActions() == 0 && bowl->getPositionX() < 1024;
            },
            5.0f);
    }
    void carryToBowl(int index) {
        ASSERT_TRUE(waitForBowl());
        h().drag(centreOnScreen(piece(index)), bowlRing(), 12);
    }
    // One piece from the plate to the bowl.
    void playPiece(int index) {
        dragThumb(index, kBoardRing);
        cutAllLines(Level_4::toppingOf(index));
        carryToBowl(index);
    }
    // Plays pieces in the order given.
    void playPieces(const std::vector<int>& pieces) {
        for (int i : pieces) {
            playPiece(i);
            if (HasFatalFailure()) return;
        }
    }
};

// The pieces of the toppings before topping `t` (1 to 7), in plate order.
inline std::vector<int> piecesBefore(int t) {
    const std::vector<std::vector<int>> order = {{1}, {2, 8, 9}, {3}, {4}, {5, 10, 11}, {6}, {7}};
    std::vector<int> out;
    for (int i = 0; i < t - 1; ++i) out.insert(out.end(), order[i].begin(), order[i].end());
    return out;
}

}  // namespace level4test
