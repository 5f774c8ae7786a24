// The pieces of the timed levels: the countdown clock, the count-up, the
// progress bar, the star rating and the result popup (mix and tasty
// variants). Each level builds its own copies with its own values and keeps
// the returned pointers as members.
#pragma once

#include <array>
#include <string>

#include "engine/base/geometry.h"

namespace eng {
class Label;
class Layer;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace eng

namespace game {

// --- countdown and count-up ---------------------------------------------------
// The clock's text: minutes, then seconds in two digits ("1:00", "0:59",
// "0:05", "0:00"); below 0 reads "0:00".
std::string clockText(int timeLeft);

struct TimerClock {
    eng::Sprite* Timer_Bg = nullptr;    // "Mix_timer.png"
    eng::Label* Timer_Label = nullptr;  // "timerfont.ttf" 30, child of Timer_Bg
};
// Timer_Bg at `pos` in `parent` at `z`; the label at (130, half its height)
// showing clockText(timeLeft).
TimerClock createTimerClock(eng::Node* parent, eng::Vec2 pos, int timeLeft, int z = 0);
// One countdown tick: timeLeft - 1 (never below 0), shown on `label`; returns it.
int countdownTick(int& timeLeft, eng::Label* label);
// One count-up tick: timeCnt + 1, logged as "Time_Cnt %d"; returns it.
int countUpTick(int& timeCnt);

// --- progress bar -----------------------------------------------------------------
struct ProgressBar {
    eng::Sprite* Progress_Bg = nullptr;          // "Mix_progressbar_2.png"
    eng::ProgressTimer* Progress_Bar = nullptr;  // over "Mix_progressbar_1.png"
};
// The empty bar at `bgPos` and the filling (0 %, growing from its left edge)
// at `barPos`, drawn above it; both in `parent` at `z`.
ProgressBar createProgressBar(eng::Node* parent, eng::Vec2 bgPos, eng::Vec2 barPos, int z = 0);
// Sets the bar to its percentage plus `step` (it stays within 0..100); returns it.
float stepProgress(eng::ProgressTimer* bar, float step);

// --- star rating ----------------------------------------------------------------------
// Level 2 rates the seconds left: 3 for 45..59, 2 for 30..44, else 1.
int starsForTimeLeft(int timeLeft);
// Level 7 rates the seconds taken: 3 below 40, 2 for 40..70, 1 above 70.
int starsForTimeCount(int timeCnt);

// --- result popup -----------------------------------------------------------------------
enum class PopupVariant { Mix, Tasty };

struct PopupStyle {
    PopupVariant variant = PopupVariant::Mix;
    int z = 8;          // of Popup_Bg and Popup_Layer in the level layer
    float layerY = 30;  // raises every popup node
    eng::Vec2 replayPos{450, 110};
};
// Level 2's values and level 7's.
PopupStyle mixPopupStyle();
PopupStyle tastyPopupStyle();

struct ResultPopup {
    PopupVariant variant = PopupVariant::Mix;
    eng::Sprite* Popup_Bg = nullptr;    // dimming picture; its opacity and actions are the popup's state
    eng::Layer* Popup_Layer = nullptr;  // holds the rest; scale 0 while closed
    eng::Sprite* Popup_Panel = nullptr;
    eng::Sprite* Popup_Title = nullptr;
    eng::Sprite* Failed_Text = nullptr;  // mix only
    eng::Sprite* Next_Btn = nullptr;     // mix only
    eng::Sprite* Level_Btn = nullptr;
    eng::Sprite* Replay_Btn = nullptr;
    std::array<eng::Sprite*, 3> Star_Slot{};
    std::array<eng::Sprite*, 3> Star{};
};
// Builds the closed popup into `level`. Nodes are named after their members
// ("Popup_Bg", "Star_Slot_1", "Star_1", ...).
ResultPopup createResultPopup(eng::Node* level, const PopupStyle& style);

// Closed: Popup_Bg at opacity 0; open: 255; busy: Popup_Bg runs an action.
bool popupBusy(const ResultPopup& p);
bool popupOpen(const ResultPopup& p);
bool popupClosed(const ResultPopup& p);

// The success popup with the variant's timings; `stars` (1..3) pop in left to right.
void openSuccessPopup(const ResultPopup& p, int stars);
// Level 2's failure popup: failure text and level button, no stars, "nagative_2.mp3".
void openFailurePopup(const ResultPopup& p);
// Mix: fades out over 0.2 s and hides the stars; tasty: closes at once.
void closePopup(const ResultPopup& p);

// Press feedback: "click.mp3", scale to `down` then `up`, 0.2 s each.
void pressPopupButton(eng::Sprite* button, float down = 0.8f, float up = 1.0f);
// Keeps Popup_Bg busy for `seconds` so further touches are ignored.
void holdPopup(const ResultPopup& p, float seconds);
// The popup button under `layerPoint` (level layer coordinates) in the
// variant's test order (replay, next while visible, level while visible), or nullptr.
eng::Sprite* popupButtonAt(const ResultPopup& p, eng::Vec2 layerPoint);

}  // namespace game
