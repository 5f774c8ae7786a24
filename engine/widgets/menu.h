// A menu of items. It covers the window with its origin at the window's
// centre, so item positions are relative to the centre. A touch that lands
// on an enabled, visible item is claimed and swallowed (nothing below sees
// it); the item under the finger when it lifts is activated. Touches beside
// every item pass on.
//
//   auto* menu = eng::Menu::create(levelItem, soundItem, settingsItem);
//   layer->addChild(menu);
#pragma once

#include <vector>

#include "engine/input/event_listener.h"
#include "engine/scene/layer.h"
#include "engine/widgets/menu_item.h"

namespace eng {

class Menu : public Layer {
  public:
    static Menu* create() { return createWithArray({}); }
    template <class... More>
    static Menu* create(MenuItem* first, More*... more) {
        return createWithArray({first, more...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    ~Menu() override;
    const char* kind() const override { return "Menu"; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    EventListenerTouchOneByOne* getTouchListener() const { return listener_; }

    // The topmost enabled, visible item under the world point, or null.
    MenuItem* itemAt(Vec2 world) const;

  private:
    Menu();
    bool began(Touch* touch);
    void moved(Touch* touch);
    void ended();
    void cancelled();
    void select(MenuItem* item);

    EventListenerTouchOneByOne* listener_ = nullptr;  // retained
    MenuItem* selected_ = nullptr;                    // retained while tracking
    bool tracking_ = false;
    bool enabled_ = true;
};

}  // namespace eng
