// The two sounds of the game's buttons: a click for the settings and toggles,
// a tap for the back key and big buttons.
#pragma once

namespace game {

constexpr const char* kClickSound = "click.mp3";
constexpr const char* kTapSound = "tapbutton.mp3";

unsigned playClick();
unsigned playTap();

}  // namespace game
