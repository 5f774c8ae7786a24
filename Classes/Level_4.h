// Level 4, cutting the toppings: a plate brings the seven toppings one after
// another (three mushrooms and three olives, eleven pieces in all). Each piece
// is dragged onto the board, cut along its dashed lines by running the finger
// over the dashes in order, and carried into the bowl. After the meat, level 5
// is unlocked and Next pulses.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "GameLevel.h"
#include "engine/base/geometry.h"
#include "engine/scene/sprite.h"

namespace eng {
class FiniteTimeAction;
class ParticleSystem;
}  // namespace eng

class Level_4 : public GameLevel {
  public:
    static constexpr int kPieces = 11;
    static constexpr int kToppings = 7;
    static constexpr int kPathRows = 20;  // Path_Dash is kPathRows by kPathRows lists
    // Thumb_No while a cut piece is carried: the main piece, pieces 8 and 10, pieces 9 and 11.
    static constexpr int kMainCut = 12;
    static constexpr int kFirstExtraCut = 25;
    static constexpr int kSecondExtraCut = 26;
    // Tag of a board piece that is cut, and of a plate thumb's shadow child.
    static constexpr int kCutTag = 5;
    static constexpr int kShadowTag = 5;
    static constexpr float kLayRadius = 30;   // a thumb this near the board ring (or nearer) is laid
    static constexpr float kBowlRadius = 30;  // a cut piece nearer than this to the bowl ring is dropped
    static constexpr float kLift = 170;       // the plate's rise for the mushroom and the olive
    static constexpr float kCutWait = 0.8f;   // touches refused and SetPath delayed after a last line
    static constexpr eng::Vec2 kBoardPoint{410, 384};
    static constexpr eng::Vec2 kKnifeRest{512, 684};
    static constexpr eng::Vec2 kKnifeAway{412, -200};
    static constexpr float kPlateX = 890;
    static constexpr float kBowlX = 876.4f;  // the bowl at rest
    static constexpr eng::Vec2 kBowlRing{876, 408};
    static constexpr float kAway = 600;

    static eng::Scene* createScene();
    bool init() override;

    // Brings the next topping onto the plate, or finishes the level.
    void ToolSet();
    // The piece is cut: sparkle and the bowl comes in.
    void SetPath();

    // The topping number (1 to 7) of piece `index` (1 to 11).
    static int toppingOf(int index);
    // The picture pattern of a topping's slices ("Tomato%d.png"; frame 1 is the whole piece).
    static const char* slicePattern(int topping);
    // Lines of each topping and dashes per line.
    static int lineCount(int topping);
    static int dashCount(int topping, int line);
    // Whether a line runs across (the meat's lines 4 to 6).
    static bool isAcross(int topping, int line);
    // The dash positions of a line, in the order the finger must touch them.
    static std::vector<eng::Vec2> dashPoints(int topping, int line);

    // The dashes of a line (empty until ToolSet brings that topping).
    const std::vector<eng::Sprite*>& pathDash(int topping, int line) const;

    int thumbNo() const { return Thumb_No; }
    int putItem() const { return Put_item; }
    int toolStep() const { return Tool_Step; }
    int piecesLeft() const { return Pieces_Left; }
    int cutPath() const { return Cut_Path; }
    int cutDash() const { return Cut_Dash; }
    int cutFrame() const { return Cut_Frame; }
    int sendCnt() const { return Send_Cnt; }
    bool canPick() const { return Can_Pick; }
    bool knifeReady() const { return Knife_Ready; }
    bool isCutting() const { return Is_Cutting; }

  protected:
    bool touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;

  private:
    void buildPieces();
    eng::Sprite* addPlateThumb(int index);
    void createDashes();
    // The hint hand: `firstWait`, then for ever from `from` to `to` in 1.5 s.
    void runHint(eng::Vec2 from, eng::Vec2 to, float firstWait);
    void bringPlate(eng::FiniteTimeAction* move);
    void movePlateThumb(int index, eng::Vec2 to);

    // Level_4_cut.cpp: the touches, the cutting and the bowl.
    eng::Sprite* pieceOnBoard() const;
    eng::Sprite* currentDash() const;
    bool inCurrentDash() const;
    void pulseDash(eng::Sprite* dash);
    void showLine(int line, float after);
    bool takePlateThumb();
    void takeCutPiece();
    void cutAlong();
    void lineCut();
    void strokeKnife(eng::Vec2 at, bool across);
    void layThumb();
    void carryMainPiece();
    void carryExtraPiece();
    void dropInBowl(eng::Sprite* cut, eng::Vec2 at);
    void bowlStep(bool extraPiece);
    void releaseHeld();

    std::array<eng::Sprite*, kPieces + 1> Plate_Thumb{};  // index 1 to 11
    std::array<eng::Sprite*, kPieces + 1> Topping{};
    std::array<eng::Sprite*, kPieces + 1> Bowl_Cut{};
    std::array<std::array<std::vector<eng::Sprite*>, kPathRows>, kPathRows> Path_Dash{};

    eng::Sprite* Bg = nullptr;
    eng::Sprite* Board = nullptr;
    eng::Sprite* Knife_Thumb = nullptr;
    eng::Sprite* Knife = nullptr;
    eng::Sprite* Plate = nullptr;
    eng::Sprite* Bowl = nullptr;
    eng::ParticleSystem* Ring_Board = nullptr;
    eng::ParticleSystem* Ring_Bowl = nullptr;
    eng::Sprite* Hint_Hand = nullptr;
    eng::Sprite* Next_Btn = nullptr;

    eng::Vec2 Thumb_Start;
    int Thumb_No = 0;
    int Put_item = 0;
    int Tool_Step = 0;
    int Pieces_Left = 0;
    int Cut_Path = 1;
    int Cut_Dash = 0;
    int Cut_Frame = 1;
    int Send_Cnt = 0;
    bool Can_Pick = false;
    bool Knife_Ready = false;
    bool Is_Cutting = false;
    bool Finger_Down = false;  // one finger plays at a time
};
