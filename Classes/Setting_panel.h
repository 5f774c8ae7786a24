// The settings button every level lays over its art (z-order 100): it
// unfolds a row of four buttons (levels, sound, music, screenshot) and folds
// them back. The toggles share their flags with the title screen.
#pragma once

#include "engine/scene/layer.h"

namespace eng {
class Menu;
class MenuItemImage;
class Ref;
class Sprite;
}  // namespace eng

class Setting_panel : public eng::Layer {
  public:
    static constexpr int kSettingTag = 1001;
    static constexpr int kLevelTag = 1002;
    static constexpr int kSoundTag = 1003;
    static constexpr int kShareTag = 1004;
    static constexpr int kMusicTag = 1005;
    static constexpr const char* kScreenshotFile = "Image_Save.png";

    static Setting_panel* create();
    bool init() override;
    // The handler of all five buttons.
    void menuItemFunction(eng::Ref* sender);

    eng::Menu* Panel_Menu = nullptr;
    eng::MenuItemImage* Setting_Item = nullptr;
    eng::MenuItemImage* Level_Item = nullptr;
    eng::MenuItemImage* Sound_Item = nullptr;
    eng::MenuItemImage* Share_Item = nullptr;
    eng::MenuItemImage* Music_Item = nullptr;
    // "setting_plate.png" behind the unfolded row, so the buttons read as one
    // panel over any level; it grows out with the row and hides when folded.
    eng::Sprite* Panel_Plate = nullptr;
    int Panel_Open = 0;
    bool isLandscape = false;

  private:
    void Unfold();
    void Fold();
    void PressAnimation(eng::MenuItemImage* item);
    void ToggleSound();
    void ToggleMusic();
    void TakeScreenshot();
};
