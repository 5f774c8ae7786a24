// SIGTERM and SIGINT as a flag the window loop reads. Under the child lock
// SDL's own handlers are off (they would turn a signal into the same quit
// event as closing the window), so a logout or a Ctrl+C in the terminal
// still ends the game cleanly.
#pragma once

namespace desk {

void catchStopSignals();
bool stopSignalled();

}  // namespace desk
