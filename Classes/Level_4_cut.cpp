// Level 4's play: taking a thumb from the plate and laying it on the board,
// cutting the piece dash by dash, and carrying the cut piece into the bowl.
#include <vector>

#include "ActionKit.h"
#include "Level_4.h"
#include "SceneKit.h"
#include "StepMarks.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/sound/sound_engine.h"

using namespace eng;

namespace {

constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kRed{255, 0, 0};
constexpr Color3B kGreen{0, 255, 0};
constexpr const char* kDropSound = "Pimple_Rem.mp3";

bool hits(const Node* n, Vec2 p) {
    return n && n->getBoundingBox().containsPoint(p);
}

}  // namespace

// Send_Cnt is the piece index while an extra piece (8 to 11) is in play and 0 for a main piece,
// whose index is Put_item itself. With thumb 9 laid, Put_item is 2 and Send_Cnt is 9: the lines
// come from the mushroom, but the piece that changes is Topping[9].
Sprite* Level_4::pieceOnBoard() const {
    const int index = Send_Cnt >= 1 ? Send_Cnt : Put_item;
    return index >= 1 && index <= kPieces ? Topping[index] : nullptr;
}

// Null when Cut_Dash lies outside the line, as with a line that is still empty. touchBegan and
// cutAlong use the dash only after inCurrentDash has checked it.
Sprite* Level_4::currentDash() const {
    const std::vector<Sprite*>& line = pathDash(Put_item, Cut_Path);
    return Cut_Dash >= 0 && Cut_Dash < static_cast<int>(line.size()) ? line[Cut_Dash] : nullptr;
}

// A hidden dash is not there yet: its line shows a moment after the piece or the last cut.
bool Level_4::inCurrentDash() const {
    Sprite* dash = currentDash();
    return dash && dash->isVisible() && hits(dash, Touch_Pos);
}

// The blinking is an action of its own, started by the callback after 0.6 s. Stopping the dash's
// actions cancels it at either stage, while waiting or while tinting.
void Level_4::pulseDash(Sprite* dash) {
    if (!dash) return;
    dash->runAction(
        Sequence::create(game::wait(0.6f), game::call([dash] {
                             dash->runAction(RepeatForever::create(Sequence::create(
                                 TintTo::create(0.5f, kGreen), TintTo::create(0.5f, kWhite), nullptr)));
                         }),
                         nullptr));
}

void Level_4::showLine(int line, float after) {
    const std::vector<Sprite*>& dashes = pathDash(Put_item, line);
    for (Sprite* dash : dashes) {
        // Pieces 8 and 9 reuse the mushroom's dashes, and 10 and 11 the olive's, so the red left
        // by the previous piece's cut must be cleared here.
        dash->setColor(kWhite);
        dash->runAction(game::after(after, Show::create()));
    }
    if (!dashes.empty()) pulseDash(dashes.front());
}

// A running knife action refuses the touch, so a stroke, or the wait after a last line, has to end
// first. While Knife_Ready is set the plate is not tried, but takeCutPiece is tried on each
// accepted touch.
bool Level_4::touchBegan() {
    if (Finger_Down) return false;
    if (Knife->getNumberOfRunningActions() > 0) return false;
    if (Knife_Ready) {
        if (inCurrentDash()) {
            log("Tap Cut...");
            Is_Cutting = true;
            Sprite* dash = currentDash();
            dash->stopAllActions();
            dash->setColor(kRed);
            ++Cut_Dash;
        }
    } else if (Can_Pick) {
        takePlateThumb();
    }
    takeCutPiece();
    Finger_Down = true;
    return true;
}

bool Level_4::takePlateThumb() {
    if (Plate->getNumberOfRunningActions() > 0) return false;
    int taken = 0;
    for (int i = 1; i <= kPieces && !taken; ++i) {
        if (hits(Plate_Thumb[i], Touch_Pos) && game::isEnabled(Plate_Thumb[i])) taken = i;
    }
    if (!taken) return false;
    Sprite* thumb = Plate_Thumb[taken];
    stopHintHand(Hint_Hand);
    game::playTap();
    // Kept for releaseHeld, which puts the thumb back here if the finger lifts before the board is
    // reached.
    Thumb_Start = thumb->getPosition();
    thumb->setLocalZOrder(15);
    if (Node* shadow = thumb->getChildByTag(kShadowTag)) shadow->setVisible(false);
    Ring_Board->setVisible(true);
    Thumb_No = taken;
    return true;
}

// The board piece does not move: it is hidden, and its Bowl_Cut twin appears at the same spot to
// be dragged. A piece already in the bowl stays hidden on the board, so the visibility test keeps
// it from being taken twice.
void Level_4::takeCutPiece() {
    auto take = [this](int index, int held) {
        Sprite* piece = Topping[index];
        if (!hits(piece, Touch_Pos) || piece->getTag() != kCutTag || !piece->isVisible()) return false;
        stopHintHand(Hint_Hand);
        game::playTap();
        Bowl_Cut[index]->setPosition(piece->getPosition());
        Bowl_Cut[index]->setVisible(true);
        piece->setVisible(false);
        Ring_Bowl->setVisible(true);
        Thumb_No = held;
        return true;
    };
    for (int i = 8; i <= kPieces; ++i) {
        if (take(i, i % 2 == 0 ? kFirstExtraCut : kSecondExtraCut)) break;
    }
    if (Put_item >= 1 && Put_item <= kPieces) take(Put_item, kMainCut);
}

void Level_4::touchMoved() {
    log("Thumb_No %d", Thumb_No);
    if (Is_Cutting) {
        cutAlong();
    } else if (Thumb_No >= 1 && Thumb_No <= kPieces) {
        Plate_Thumb[Thumb_No]->setPosition(Touch_Pos);
        if (Plate_Thumb[Thumb_No]->getPosition().distance(Ring_Board->getPosition()) <= kLayRadius)
            layThumb();
    } else if (Thumb_No == kMainCut) {
        carryMainPiece();
    } else if (Thumb_No >= kFirstExtraCut) {
        carryExtraPiece();
    }
}

// One move advances at most one dash, however far the finger jumps, so none can be skipped. With
// four dashes, the touch takes dash 0 and sets Cut_Dash to 1, moves over dashes 1 and 2 raise it
// to 3, and on dash 3 the test 3 + 1 < 4 fails and the line is cut.
void Level_4::cutAlong() {
    if (!inCurrentDash()) return;
    const std::vector<Sprite*>& line = pathDash(Put_item, Cut_Path);
    log(" Path =%d move %d", static_cast<int>(line.size()), Cut_Dash);
    currentDash()->setColor(kRed);
    if (Cut_Dash + 1 < static_cast<int>(line.size())) {
        ++Cut_Dash;
        return;
    }
    lineCut();
}

void Level_4::lineCut() {
    const std::vector<Sprite*>& line = pathDash(Put_item, Cut_Path);
    for (Sprite* dash : line) {
        dash->stopAllActions();
        dash->setVisible(false);
    }
    Cut_Dash = 0;
    ++Cut_Frame;
    // Ends the stroke even if the finger stays down: the next line needs a new touch on its first
    // dash.
    Is_Cutting = false;
    Animate* slice = game::frames(slicePattern(Put_item), Cut_Frame, Cut_Frame, 0.01f);

    SoundEngine::getInstance().playEffect("cutting.mp3");
    strokeKnife(line.front()->getPosition(), isAcross(Put_item, Cut_Path));

    Sprite* piece = pieceOnBoard();
    if (Cut_Path >= lineCount(Put_item)) {
        // Has to come after strokeKnife, which stops all the knife's actions and would drop this
        // wait. It outlasts the stroke, so touchBegan refuses touches until SetPath is due.
        Knife->runAction(game::wait(kCutWait));
        Knife_Ready = false;
        Is_Cutting = false;
        piece->setTag(kCutTag);
        scheduleOnce([this](float) { SetPath(); }, kCutWait, "SetPath");
        runHint(Ring_Board->getPosition(), Ring_Bowl->getPosition(), 0.55f);
    } else {
        ++Cut_Path;
        showLine(Cut_Path, 0.6f);
    }
    log("Send_Cnt %d", Send_Cnt);
    // The 0.4 s match the knife's 0.1 s pause plus its 0.3 s downward move, so the new slice
    // picture appears as that stroke ends.
    piece->runAction(Sequence::create(game::wait(0.4f), slice, nullptr));
}

void Level_4::strokeKnife(Vec2 at, bool across) {
    Knife->stopAllActions();
    Knife->setRotation(across ? -90 : 0);
    const Vec2 stroke = across ? Vec2{130, 0} : Vec2{0, -80};
    Knife->runAction(Sequence::create(Place::create(at), Show::create(), game::wait(0.1f),
                                      MoveBy::create(across ? 0.4f : 0.3f, stroke), game::wait(0.1f),
                                      Hide::create(), nullptr));
}

void Level_4::layThumb() {
    const int i = Thumb_No;
    Sprite* thumb = Plate_Thumb[i];
    Can_Pick = false;
    SoundEngine::getInstance().playEffect(kDropSound);
    thumb->setPosition(Ring_Board->getPosition());
    Knife_Ready = true;
    Cut_Path = 1;
    Cut_Frame = 1;
    Cut_Dash = 0;
    // An extra piece borrows the lines of topping 2 or 5 through Put_item, while Send_Cnt
    // remembers which piece it is. A main piece changes neither.
    if (i == 8 || i == 9) {
        Put_item = 2;
        Topping[i]->setTexture("Muhsroom1.png");
        Send_Cnt = i;
    } else if (i == 10 || i == 11) {
        Put_item = 5;
        Send_Cnt = i;
    }
    Sprite* piece = Topping[i];
    piece->setVisible(true);
    piece->runAction(JumpBy::create(0.3f, {0, 0}, 30, 1));

    game::markDone(thumb);
    thumb->setVisible(false);
    // With nothing held, the coming finger lift makes releaseHeld return early instead of sending
    // the thumb back to the plate.
    Thumb_No = 0;
    Ring_Board->setVisible(false);
    Knife_Thumb->runAction(MoveTo::create(0.6f, kKnifeAway));
    Knife_Thumb->runAction(RotateTo::create(0.3f, 90));

    // The old count is compared before it drops: with three pieces it reads 3, 2, 1, and the plate
    // slides away as the third is laid.
    if (Pieces_Left-- == 1) {
        game::markDone(Plate);
        Plate->runAction(MoveTo::create(0.2f, {Plate->getPositionX() + kAway, Plate->getPositionY()}));
    }
    showLine(1, 0.3f);
}

void Level_4::carryMainPiece() {
    Sprite* cut = Bowl_Cut[Put_item];
    cut->setPosition(Touch_Pos);
    if (cut->getPosition().distance(Ring_Bowl->getPosition()) >= kBowlRadius) return;
    // layThumb closed the plate; the drop opens it again, so one piece at a time goes over the
    // board.
    Can_Pick = true;
    Thumb_No = 0;
    Ring_Bowl->setVisible(false);
    dropInBowl(cut, {0, 0});
    bowlStep(false);
}

void Level_4::carryExtraPiece() {
    Sprite* cut = Bowl_Cut[Send_Cnt];
    cut->setPosition(Touch_Pos);
    if (cut->getPosition().distance(Ring_Bowl->getPosition()) >= kBowlRadius) return;
    Can_Pick = true;
    Thumb_No = 0;
    Ring_Bowl->setVisible(false);
    // The main piece lies at the bowl's centre. Pieces 9 and 11 go 20 right and 20 up, pieces 8
    // and 10 go 20 left, so they do not cover each other completely.
    Vec2 offset{20, 20};
    if (Send_Cnt % 2 == 0) {
        log("LEft_Pos........");
        offset = {-20, 0};
    }
    dropInBowl(cut, offset);
    bowlStep(true);
}

// The bowl may still be sliding in: the piece lies where it comes to rest.
void Level_4::dropInBowl(Sprite* cut, Vec2 offset) {
    cut->setLocalZOrder(2);
    cut->setRotation(static_cast<float>(random32() % 30));
    cut->setPosition(Vec2{kBowlX, Bowl->getPositionY()} + offset);
    cut->setScale(0.7f);
    SoundEngine::getInstance().playEffect(kDropSound);
}

void Level_4::bowlStep(bool extraPiece) {
    if (game::isWaiting(Plate)) {
        // Each target below is the sprite's own x plus kAway. The pieces were placed for a bowl at
        // rest, so a bowl caught in mid-slide must first be set to kBowlX or it would leave out of
        // step with them.
        Bowl->stopAllActions();
        Bowl->setPositionX(kBowlX);
        std::vector<Sprite*> leaving{Bowl};
        if (Put_item == 2) {
            leaving.insert(leaving.end(), {Bowl_Cut[2], Bowl_Cut[8], Bowl_Cut[9]});
        } else if (Put_item == 5) {
            leaving.insert(leaving.end(), {Bowl_Cut[5], Bowl_Cut[10], Bowl_Cut[11]});
        } else {
            leaving.push_back(Bowl_Cut[Put_item]);
        }
        for (Sprite* s : leaving) {
            s->runAction(Sequence::create(
                game::wait(0.2f), MoveTo::create(0.3f, {s->getPositionX() + kAway, s->getPositionY()}),
                nullptr));
        }
        log("Put...........Put_item %d", Put_item);
        scheduleOnce([this](float) { ToolSet(); }, 0.45f, "ToolSet");
        return;
    }
    Vec2 from{kPlateX, Plate->getPositionY()};
    float firstWait = extraPiece ? 0.1f : 0.5f;
    if (Put_item == 5) {
        firstWait = 0.55f;
        // The hint starts at the first uncut olive in this order: with 5 cut and 10 not, the hand
        // sets out from thumb 10.
        for (int i : {5, 10, 11}) {
            if (Topping[i]->getTag() == kCutTag) continue;
            from = Plate_Thumb[i]->getPosition() + Vec2{10, -20};
            break;
        }
    }
    runHint(from, Ring_Board->getPosition(), firstWait);
    // layThumb does not reset this for a main piece. Without the 0, a main mushroom laid after
    // piece 8 would have its cuts shown on piece 8.
    Send_Cnt = 0;
}

void Level_4::touchEnded() {
    Finger_Down = false;
    log("Vec2(%0.2f,%0.2f)", Bowl->getPositionX(), Bowl->getPositionY());
    if (nextButtonHit(Next_Btn, Touch_Pos)) {
        pressNextButton(Next_Btn, 0.7f, 0.8f);
        openLevel(5, 0.5f, true);
    }
    releaseHeld();
    // A line must be finished in one touch: lifting early turns it white and starts again at dash
    // 0. Is_Cutting stays set, so the next stroke may also begin by sliding onto the first dash.
    if (Is_Cutting) {
        const std::vector<Sprite*>& line = pathDash(Put_item, Cut_Path);
        for (Sprite* dash : line) dash->setColor(kWhite);
        Cut_Dash = 0;
        if (!line.empty()) {
            line.front()->stopAllActions();  // one pulse, however often the finger lifts
            pulseDash(line.front());
        }
    }
}

void Level_4::releaseHeld() {
    if (Thumb_No >= 1 && Thumb_No <= kPieces) {
        Sprite* thumb = Plate_Thumb[Thumb_No];
        thumb->setPosition(Thumb_Start);
        thumb->setLocalZOrder(0);
        if (Node* shadow = thumb->getChildByTag(kShadowTag)) shadow->setVisible(true);
        Ring_Board->setVisible(false);
    } else if (Thumb_No == kMainCut || Thumb_No >= kFirstExtraCut) {
        // The piece itself never left the board, so swapping the visibility of the two sprites is
        // enough to put it back.
        const int index = Thumb_No == kMainCut ? Put_item : Send_Cnt;
        Bowl_Cut[index]->setVisible(false);
        Topping[index]->setVisible(true);
        Ring_Bowl->setVisible(false);
    } else {
        return;
    }
    Thumb_No = 0;
}
