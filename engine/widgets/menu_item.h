// Menu items: what a Menu routes touches to. A MenuItemImage shows its
// normal picture, the selected one while a finger is on it, and the
// disabled one (when given) while disabled.
//
//   auto* item = eng::MenuItemImage::create("sound.png", "sound.png",
//                                           [](eng::Ref* sender) { ... });
//   item->setTag(1003);
//   item->setNormalImage("mute.png");
#pragma once

#include <functional>
#include <string>

#include "engine/scene/node.h"

namespace eng {

class Sprite;

class MenuItem : public Node {
  public:
    // `sender` is the item.
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = {});
    const char* kind() const override { return "MenuItem"; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Calls the callback when the item is enabled.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

  protected:
    MenuItem();

  private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

class MenuItemImage : public MenuItem {
  public:
    // A missing picture logs one line and leaves that look empty.
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback callback);
    const char* kind() const override { return "MenuItemImage"; }

    // The item's size follows the normal picture.
    void setNormalImage(Sprite* image);
    void setNormalImage(const std::string& file);
    void setSelectedImage(Sprite* image);
    void setSelectedImage(const std::string& file);
    void setDisabledImage(Sprite* image);
    void setDisabledImage(const std::string& file);
    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selectedImage_; }
    Sprite* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  private:
    MenuItemImage() = default;
    void swap(Sprite*& slot, Sprite* image);
    void updateLook();

    Sprite* normal_ = nullptr;  // children of the item
    Sprite* selectedImage_ = nullptr;
    Sprite* disabled_ = nullptr;
};

}  // namespace eng
