// The program's view of the game library.
#include "desktop/game_link.h"

#include <charconv>

#include "Classes/GameApp.h"
#include "Classes/GameState.h"
#include "Classes/Screens.h"
#include "engine/base/decimal.h"
#include "engine/director/director.h"

namespace desk {
namespace {

// The game hands its values over as text; numbers and truth values are
// written as such, anything else as a string.
Json typedValue(const std::string& text) {
    if (text == "true") return Json(true);
    if (text == "false") return Json(false);
    double v = 0;
    auto [end, ec] = eng::fromChars(text.data(), text.data() + text.size(), v);
    if (!text.empty() && ec == std::errc() && end == text.data() + text.size()) {
        int64_t whole = int64_t(v);
        if (double(whole) == v && text.find_first_of(".eE") == std::string::npos) return Json(whole);
        return Json(v);
    }
    return Json(text);
}

}  // namespace

std::unique_ptr<eng::Application> createGame() {
    return std::make_unique<GameApp>();
}

void openLevelSelect() {
    if (eng::Scene* scene = game::createLevelSelectScene()) eng::Director::getInstance()->replaceScene(scene);
}

Json gameState() {
    Json out = Json::object();
    for (const auto& [key, value] : game::gameStateValues()) out.set(key, typedValue(value));
    return out;
}

void muteGame() {
    isSoundOnOff = true;
    isMusicOnOff = true;
}

void openAllLevels() {
    game::openAllLevels();
}

}  // namespace desk
