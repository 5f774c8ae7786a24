// What the program needs from the game: the application object, a way to
// open the level select (the "Back to the levels?" dialog's Yes) and the
// game's process-wide values for state dumps.
#pragma once

#include <memory>

#include "desktop/json.h"
#include "engine/director/application.h"

namespace desk {

std::unique_ptr<eng::Application> createGame();
void openLevelSelect();
// A JSON object, one key per value.
Json gameState();
// Music and effects off, as if the player had pressed both mute buttons.
void muteGame();
// Every level open on the level select for this run; nothing stored.
void openAllLevels();

}  // namespace desk
