// The menus under the headless harness: the shared screen fixture.
#pragma once

#include "tests/game-support/game_fixture.h"

namespace menus {

using MenuTest = gametest::GameTest;

}  // namespace menus
