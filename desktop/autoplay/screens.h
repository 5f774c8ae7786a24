// One strategy a screen, each in its own file; playFor() picks by the screen's name.
#pragma once

#include <memory>

#include "desktop/autoplay/play.h"

namespace desk::autoplay {

std::unique_ptr<ScreenPlay> playTitle(const Course& course);
std::unique_ptr<ScreenPlay> playLevelSelect(const Course& course);
std::unique_ptr<ScreenPlay> playLevel1(const Course& course);
std::unique_ptr<ScreenPlay> playLevel2(const Course& course);
std::unique_ptr<ScreenPlay> playLevel3(const Course& course);
std::unique_ptr<ScreenPlay> playLevel4(const Course& course);
std::unique_ptr<ScreenPlay> playLevel5(const Course& course);
std::unique_ptr<ScreenPlay> playLevel6(const Course& course);
std::unique_ptr<ScreenPlay> playLevel7(const Course& course);

// The level's last step: on to the next level, or back to the level select
// with the back key when this is the course's last level.
bool endsCourse(const Course& course, int level);
// Level `level` is done and `go` (its Next button) is there: taps it, or
// presses the back key when the course ends here, paced by `pacer`.
Decision leaveLevel(const Look& look, Pacer& pacer, const SeenNode& go, int level);

}  // namespace desk::autoplay
