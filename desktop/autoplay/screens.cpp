/*
 * Maps a screen's name to a new strategy, and holds the step shared by the levels that end with a
 * Next button.
 */
#include "desktop/autoplay/screens.h"

#include <string>

namespace desk::autoplay {

std::unique_ptr<ScreenPlay> playFor(const std::string& screen, const Course& course) {
    using Maker = std::unique_ptr<ScreenPlay> (*)(const Course&);
    // Names must match exactly; a screen absent from this table yields null, which ends the run as
    // stuck.
    static const struct {
        const char* screen;
        Maker make;
    } kScreens[] = {
        {"MainScreen", playTitle}, {"LevelScreen", playLevelSelect}, {"Level_1", playLevel1},
        {"Level_2", playLevel2},   {"Level_3", playLevel3},          {"Level_4", playLevel4},
        {"Level_5", playLevel5},   {"Level_6", playLevel6},          {"Level_7", playLevel7},
    };
    for (const auto& s : kScreens) {
        if (screen == s.screen) return s.make(course);
    }
    return nullptr;
}

bool endsCourse(const Course& course, int level) {
    return level >= course.to;
}

// With a course ending at 5, level 4 taps Next and waits for level 5, while level 5 presses the
// back key. The caller keeps the pacer between looks, or the tries would never add up.
Decision leaveLevel(const Look& look, Pacer& pacer, const SeenNode& go, int level) {
    const bool last = endsCourse(look.course, level);
    const std::string where = last ? "the level select" : "level " + std::to_string(level + 1);
    if (pacer.exhausted()) return Decision::fail(where + " did not open");
    if (!pacer.ready(look)) return Decision::wait(where + " to open");
    pacer.mark(look);
    return Decision::act(last ? backKey() : tap(centre(go.box)));
}

}  // namespace desk::autoplay
