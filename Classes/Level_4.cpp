// Level 4's scene: the board, plate, bowl and knife, the eleven pieces, the
// dashed cut lines of each topping, and ToolSet bringing the toppings in turn.
#include "Level_4.h"

#include <cstdio>
#include <string>

#include "ActionKit.h"
#include "SceneKit.h"
#include "StepMarks.h"
#include "engine/actions/actions.h"
#include "engine/particles/particle_system.h"

using namespace eng;

namespace {

// The dashed lines of one topping: line i (from 1) at x = xBase - xStep * i,
// its dashes from yFirst (yLater from line `laterFrom` on) down by yStep.
struct CutLines {
    int lines;
    int dashes;
    float xBase;
    float xStep;
    float yFirst;
    float yLater;
    int laterFrom;
    float yStep;
};
constexpr CutLines kCutLines[Level_4::kToppings + 1] = {
    {0, 0, 0, 0, 0, 0, 0, 0},
    {7, 4, 460, 25, 466.4f, 466.4f, 99, -50},  // tomato
    {4, 4, 474, 39, 466.4f, 466.4f, 99, -50},  // mushroom
    {6, 5, 460, 25, 476.4f, 491.4f, 4, -50},   // onion
    {6, 5, 464, 29, 491.4f, 491.4f, 99, -50},  // capsicum
    {4, 4, 445, 25, 468.4f, 468.4f, 99, -50},  // olive
    {8, 3, 495, 25, 446.4f, 446.4f, 99, -45},  // sausage
    {3, 5, 545, 65, 486.4f, 486.4f, 99, -45},  // meat, the lines along
};
// The meat's cross cuts (lines 4 to 6): seven dashes from x 278 by 45, turned 90 degrees.
constexpr int kMeat = 7;
constexpr int kAcrossDashes = 7;
constexpr float kAcrossX = 278;
constexpr float kAcrossStep = 45;
constexpr float kAcrossY[3] = {443, 398, 353};

// Frame 1 of each is the whole piece.
constexpr const char* kSlicePattern[Level_4::kToppings + 1] = {"",
                                                               "Tomato%d.png",
                                                               "Muhsroom%d.png",
                                                               "Onion%d.png",
                                                               "Capsicum%d.png",
                                                               "Olive%d.png",
                                                               "Sausage%d.png",
                                                               "Meat%d.png"};

// The pattern must hold exactly one %d. A result longer than 63 characters would be cut off.
std::string numbered(const char* pattern, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

FiniteTimeAction* easedMove(Vec2 to) {
    return EaseBackOut::create(MoveTo::create(0.5f, to));
}

}  // namespace

Scene* Level_4::createScene() {
    return game::sceneWithLayer<Level_4>("Level_4");
}

const char* Level_4::slicePattern(int topping) {
    return topping >= 1 && topping <= kToppings ? kSlicePattern[topping] : "";
}

// Pieces 1 to 7 are their own topping, 8 and 9 are the extra mushrooms, and 10 and 11 the extra
// olives.
int Level_4::toppingOf(int index) {
    if (index == 8 || index == 9) return 2;
    if (index == 10 || index == 11) return 5;
    return index;
}

// The meat's table row holds only its 3 lines along; the 3 cross cuts come from the kAcross
// constants, which makes 6.
int Level_4::lineCount(int topping) {
    if (topping < 1 || topping > kToppings) return 0;
    return topping == kMeat ? 6 : kCutLines[topping].lines;
}

bool Level_4::isAcross(int topping, int line) {
    return topping == kMeat && line >= 4 && line <= 6;
}

// An unknown topping or line gives 0, so dashPoints returns an empty list and never indexes the
// tables out of range.
int Level_4::dashCount(int topping, int line) {
    if (line < 1 || line > lineCount(topping)) return 0;
    return isAcross(topping, line) ? kAcrossDashes : kCutLines[topping].dashes;
}

std::vector<Vec2> Level_4::dashPoints(int topping, int line) {
    std::vector<Vec2> points;
    const int n = dashCount(topping, line);
    for (int k = 0; k < n; ++k) {
        if (isAcross(topping, line)) {
            points.push_back({kAcrossX + kAcrossStep * static_cast<float>(k), kAcrossY[line - 4]});
            continue;
        }
        const CutLines& c = kCutLines[topping];
        const float y0 = line >= c.laterFrom ? c.yLater : c.yFirst;
        points.push_back(
            {c.xBase - c.xStep * static_cast<float>(line), y0 + c.yStep * static_cast<float>(k)});
    }
    return points;
}

// The result is a reference, so an index outside the 20 by 20 grid needs a list that outlives the
// call: the static empty one.
const std::vector<Sprite*>& Level_4::pathDash(int topping, int line) const {
    static const std::vector<Sprite*> none;
    if (topping < 0 || topping >= kPathRows || line < 0 || line >= kPathRows) return none;
    return Path_Dash[topping][line];
}

// The order matters: ToolSet moves the plate and the thumbs made by buildPieces, so both must
// exist before it runs, and runHint needs Hint_Hand and Ring_Board.
bool Level_4::init() {
    if (!initLevel()) return false;

    Bg = game::addSprite(this, "level4_bg.png", {512, 384}, "Bg");
    Board = game::addSprite(this, "Level4_cutting_board.png", {407, 384}, "Board");
    Knife_Thumb = game::addSprite(this, "Level4_knife_thumb.png", kKnifeRest, "Knife_Thumb");
    Plate = game::addSprite(this, "Level4_plate.png", {1490, 384}, "Plate");
    Bowl = game::addSprite(this, "bowl.png", {1476, 408}, "Bowl");
    Ring_Bowl = game::createRingHint(this, 20, "Ring_Bowl");
    Ring_Bowl->setPosition(kBowlRing);

    buildPieces();

    Ring_Board = game::createRingHint(this, 0, "Ring_Board");
    Ring_Board->setPosition(kBoardPoint);
    Cut_Frame = 1;
    Cut_Dash = 0;
    Cut_Path = 1;

    Knife = game::addSprite(this, "Level4_knife_use.png", {}, "Knife");
    // Anchored at the middle of its top edge, so the knife's picture hangs below whatever position
    // it is given.
    Knife->setAnchorPoint({0.5f, 1});
    Knife->setVisible(false);
    Next_Btn = game::createNextButton(this, 0);
    Hint_Hand = game::createHintHand(this, 15);

    ToolSet();
    // ToolSet returns early for the first topping without starting a hint, so it is started here.
    runHint({kPlateX, Plate->getPositionY()}, Ring_Board->getPosition(), 0.5f);
    return true;
}

void Level_4::buildPieces() {
    for (int i = 1; i <= kToppings; ++i) {
        Topping[i] = Sprite::create(numbered(kSlicePattern[i], 1));
    }
    for (int i = 1; i <= kToppings; ++i) {
        addPlateThumb(i);
        Bowl_Cut[i] = game::addSprite(this, numbered("Bowle_Cut_%d.png", i), kBoardPoint,
                                      "Bowl_Cut_" + std::to_string(i), 20);
        Bowl_Cut[i]->setVisible(false);
        Topping[i]->setName("Topping_" + std::to_string(i));
        Topping[i]->setPosition(kBoardPoint);
        Topping[i]->setVisible(false);
        addChild(Topping[i], 0);
    }
    Topping[5]->setScale(1.6f);
    // The extra pieces use their topping's pictures: mushroom for 8 and 9, olive for 10 and 11,
    // which also repeat the olive's 1.6 scale.
    for (int i = 8; i <= kPieces; ++i) {
        const int t = toppingOf(i);
        Bowl_Cut[i] = game::addSprite(this, numbered("Bowle_Cut_%d.png", t), kBoardPoint,
                                      "Bowl_Cut_" + std::to_string(i), i <= 9 ? 20 : 10);
        Bowl_Cut[i]->setVisible(false);
        Topping[i] =
            game::addSprite(this, numbered(kSlicePattern[t], 1), kBoardPoint, "Topping_" + std::to_string(i));
        Topping[i]->setVisible(false);
        if (t == 5) Topping[i]->setScale(1.6f);
    }
    for (int i : {9, 8, 10, 11}) addPlateThumb(i);
}

Sprite* Level_4::addPlateThumb(int index) {
    const int t = toppingOf(index);
    Sprite* thumb = game::addSprite(this, numbered("Plat_Thumb_%d.png", t), {1290, 384},
                                    "Plate_Thumb_" + std::to_string(index), 10);
    const Size s = thumb->getContentSize();
    Sprite* shadow =
        game::addSprite(nullptr, numbered("Plat_Thumb_Shadow_%d.png", t), {s.width / 2, s.height / 2},
                        "Plate_Thumb_Shadow_" + std::to_string(index));
    // As a child at z -1 the shadow travels with its thumb and lies behind it; the tag is there to
    // find it by.
    thumb->addChild(shadow, -1, kShadowTag);
    Plate_Thumb[index] = thumb;
    return thumb;
}

// Dashes are appended, so a second call for the same topping would double them; ToolSet avoids
// that by raising Put_item before it calls. They start hidden and keep the order of dashPoints.
void Level_4::createDashes() {
    if (Put_item < 1 || Put_item > kToppings) return;
    for (int line = 1; line <= lineCount(Put_item); ++line) {
        int k = 0;
        for (Vec2 at : dashPoints(Put_item, line)) {
            Sprite* dash = game::addSprite(this, "Line_Dash.png", at,
                                           "Path_Dash_" + std::to_string(Put_item) + "_" +
                                               std::to_string(line) + "_" + std::to_string(++k));
            if (isAcross(Put_item, line)) dash->setRotation(90);
            dash->setVisible(false);
            Path_Dash[Put_item][line].push_back(dash);
        }
    }
}

void Level_4::runHint(Vec2 from, Vec2 to, float firstWait) {
    Sprite* hand = Hint_Hand;
    // Stopping the old loop first makes a new hint replace the previous one instead of running
    // beside it.
    hand->stopAllActions();
    hand->setVisible(false);
    hand->runAction(Sequence::create(game::wait(firstWait), game::call([hand, from, to] {
                                         hand->runAction(RepeatForever::create(Sequence::create(
                                             Place::create(from), Show::create(), MoveTo::create(1.5f, to),
                                             game::wait(0.2f), Hide::create(), nullptr)));
                                     }),
                                     nullptr));
}

void Level_4::bringPlate(FiniteTimeAction* move) {
    game::markEnabled(Plate);
    Plate->runAction(move);
}

void Level_4::movePlateThumb(int index, Vec2 to) {
    Plate_Thumb[index]->runAction(easedMove(to));
}

// Put_item and Tool_Step rise together: both are 1 after the first call, which brings the tomato,
// and 7 after the call that brings the meat. The eighth call finds Tool_Step at kToppings and
// unlocks level 5 instead of bringing a plate.
void Level_4::ToolSet() {
    ++Put_item;
    Can_Pick = true;
    if (Tool_Step == 0) {
        Tool_Step = 1;
        Pieces_Left = 1;
        bringPlate(easedMove({kPlateX, Plate->getPositionY()}));
        movePlateThumb(Put_item, {kPlateX, Plate->getPositionY()});
        createDashes();
        return;
    }
    if (Tool_Step == kToppings) {
        unlockAndPulseNext(5, Next_Btn);
        return;
    }

    // Taken before the increment, so Put_item equals step + 1: step 1 brings the mushroom (2) and
    // step 4 the olive (5), the two toppings with three pieces.
    const int step = Tool_Step;
    Knife_Thumb->runAction(MoveTo::create(0.6f, kKnifeRest));
    Knife_Thumb->runAction(Sequence::create(game::wait(0.2f), RotateTo::create(0.3f, 0), nullptr));
    game::markEnabled(Plate);
    Pieces_Left = step == 1 || step == 4 ? 3 : 1;
    Cut_Path = 1;
    Cut_Frame = 1;
    Cut_Dash = 0;
    ++Tool_Step;
    // The plate rises for a three-piece topping and drops back at the next step, with the bowl
    // moving the opposite way. At step 1 the plate goes from y 384 to 554 and the bowl from 408 to
    // 238; step 2 restores both.
    float lift = 0;
    if (step == 1 || step == 4) lift = kLift;
    if (step == 2 || step == 5) lift = -kLift;
    Plate->setPositionY(Plate->getPositionY() + lift);
    Bowl->setPositionY(Bowl->getPositionY() - lift);
    Ring_Bowl->setPositionY(Bowl->getPositionY());

    // Read after the lift, because the plate, the thumbs and the hint all aim at the new height.
    const float y = Plate->getPositionY();
    bringPlate(easedMove({kPlateX, y}));
    Vec2 hintFrom{kPlateX, y};
    float hintWait = 0.5f;
    switch (step) {
        case 1:
            movePlateThumb(2, {920, y});
            movePlateThumb(9, {845, y});
            movePlateThumb(8, {890, y});
            break;
        case 4:
            movePlateThumb(5, {890, y - 40});
            movePlateThumb(10, {845, y + 10});
            movePlateThumb(11, {945, y + 10});
            hintFrom = {890, y - 35};
            hintWait = 0.55f;
            break;
        default:
            movePlateThumb(Put_item, {890, y});
            break;
    }
    Send_Cnt = 0;
    runHint(hintFrom, Ring_Board->getPosition(), hintWait);
    createDashes();
}

// The bowl slides in x only, keeping the height ToolSet gave it, so it arrives level with
// Ring_Bowl's current height.
void Level_4::SetPath() {
    game::toolCompleteSparkle(this, Topping[Put_item]->getPosition(), 20);
    Bowl->runAction(EaseBackOut::create(MoveTo::create(0.5f, {kBowlX, Bowl->getPositionY()})));
}
