/*
 * Implements a clickable item that runs a callback, and a version of it that shows one of up to
 * three child sprites. The image setters go through swap(), which replaces the child in a slot,
 * and each change of image or state ends in updateLook(), which picks the visible sprite. The
 * slots are plain pointers to children, so they must change together with the child list.
 */
#include "engine/widgets/menu_item.h"

#include "engine/scene/sprite.h"

namespace eng {

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
}

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    item->setCallback(std::move(callback));
    item->autorelease();
    return item;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove the item; keep it (and the callback) alive until it returns.
    retain();
    // The copy lets the callback replace callback_ without destroying the function that is
    // running.
    Callback cb = callback_;
    cb(this);
    release();
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     Callback callback) {
    return create(normal, selected, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    auto* item = new MenuItemImage();
    item->autorelease();
    item->setCallback(std::move(callback));
    item->setNormalImage(normal);
    // An empty name leaves the slot null, and updateLook() falls back to the normal image.
    if (!selected.empty()) item->setSelectedImage(selected);
    if (!disabled.empty()) item->setDisabledImage(disabled);
    return item;
}

void MenuItemImage::swap(Sprite*& slot, Sprite* image) {
    if (slot == image) return;
    if (slot) removeChild(slot);
    slot = image;
    if (image) {
        // Anchored at the bottom left, so images of different sizes share the item's lower left
        // corner.
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    // A newly added sprite may have to be hidden, for example a selected image set while the item
    // is idle.
    updateLook();
}

void MenuItemImage::setNormalImage(Sprite* image) {
    swap(normal_, image);
    // The size follows the normal image alone, so it does not change when the item is pressed or
    // disabled. Without a normal image it is zero.
    setContentSize(normal_ ? normal_->getContentSize() : Size());
}

void MenuItemImage::setNormalImage(const std::string& file) {
    setNormalImage(Sprite::create(file));
}
void MenuItemImage::setSelectedImage(Sprite* image) {
    swap(selectedImage_, image);
}
void MenuItemImage::setSelectedImage(const std::string& file) {
    setSelectedImage(Sprite::create(file));
}
void MenuItemImage::setDisabledImage(Sprite* image) {
    swap(disabled_, image);
}
void MenuItemImage::setDisabledImage(const std::string& file) {
    setDisabledImage(Sprite::create(file));
}

void MenuItemImage::selected() {
    // The base call comes first because updateLook() reads the state it changes; the same order
    // holds in unselected() and setEnabled().
    MenuItem::selected();
    updateLook();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateLook();
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateLook();
}

void MenuItemImage::updateLook() {
    Sprite* shown = normal_;
    // Disabled takes precedence over selected. A disabled item without a disabled image shows the
    // normal one, even while selected.
    if (!isEnabled() && disabled_)
        shown = disabled_;
    else if (isEnabled() && isSelected() && selectedImage_)
        shown = selectedImage_;
    // Null slots are skipped, and a sprite that is not the chosen one is hidden, so two looks are
    // not drawn over each other.
    for (Sprite* s : {normal_, selectedImage_, disabled_}) {
        if (s) s->setVisible(s == shown);
    }
}

}  // namespace eng
