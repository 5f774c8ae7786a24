/*
 * Follows one touch at a time over a set of items and activates the one under the finger when it
 * lifts. began() claims the touch and sets tracking_, moved() reselects as the finger slides, and
 * ended() or cancelled() finishes it. select() holds a reference to the current item, so an item
 * removed in mid-touch stays valid.
 */
#include "engine/widgets/menu.h"

#include "engine/widgets/widget_touch.h"

namespace eng {

Menu::Menu() {
    const Size win = Layer::getDefaultSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(win);
    setPosition(win.width / 2, win.height / 2);
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    menu->autorelease();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i]) menu->addChild(items[i], 0);
    }
    auto* l = EventListenerTouchOneByOne::create();
    // This reference is the menu's own and is released in the destructor.
    l->retain();
    l->setSwallowTouches(true);
    l->onTouchBegan = [menu](Touch* t, Event*) { return menu->began(t); };
    l->onTouchMoved = [menu](Touch* t, Event*) { menu->moved(t); };
    l->onTouchEnded = [menu](Touch*, Event*) { menu->ended(); };
    l->onTouchCancelled = [menu](Touch*, Event*) { menu->cancelled(); };
    menu->listener_ = l;
    widget_touch::listen(l, menu);
    return menu;
}

Menu::~Menu() {
    if (selected_) selected_->release();
    if (listener_) listener_->release();
}

MenuItem* Menu::itemAt(Vec2 world) const {
    const std::vector<Node*> order = sortedChildren();
    // Walks the sorted children backwards, so that of two overlapping items the one later in the
    // order wins.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && widget_touch::contains(item, world))
            return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (item == selected_) return;
    if (selected_) {
        selected_->unselected();
        selected_->release();
    }
    selected_ = item;
    if (selected_) {
        selected_->retain();
        selected_->selected();
    }
}

bool Menu::began(Touch* touch) {
    // While one finger is tracked a second is refused, so it cannot change the selection.
    if (tracking_ || !enabled_ || !widget_touch::isVisibleOnStage(this)) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    tracking_ = true;
    select(item);
    return true;
}

void Menu::moved(Touch* touch) {
    // Sliding off every item selects null, and lifting there activates nothing; sliding onto
    // another item makes that one the choice.
    if (tracking_) select(itemAt(touch->getLocation()));
}

void Menu::ended() {
    if (!tracking_) return;
    tracking_ = false;
    MenuItem* item = selected_;
    if (!item) return;
    // Cleared without a release: the reference passes to the local pointer and is dropped at the
    // end. The callback run by activate() thus finds the menu idle, and nothing after it touches
    // the menu itself.
    selected_ = nullptr;
    item->unselected();
    // An item disabled or hidden while the finger was down does nothing.
    if (item->isEnabled() && item->isVisible() && item->getParent() == this) item->activate();
    item->release();
}

void Menu::cancelled() {
    tracking_ = false;
    select(nullptr);
}

}  // namespace eng
