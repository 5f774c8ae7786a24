// One copy of the game per data folder, from the program's side: the run
// takes its folder's lock (FolderLock) and holds it until the process ends.
#pragma once

#include "desktop/desktop_settings.h"
#include "desktop/options.h"

namespace desk {

// The exit code of a copy refused because another holds its data folder.
inline constexpr int kExitAlreadyRunning = 6;

// Takes the writable folder for the rest of the process. When another copy
// holds it, says so on stderr and, in a window run, in a window of the same
// look (until it is closed or Escape is pressed, unless the run is scripted),
// and returns kExitAlreadyRunning. A headless run is refused the same way: it
// would write the same files. A folder that cannot be locked at all (a lock
// file that cannot be made) is used all the same, with a log line. Else 0.
int claimDataFolder(const Options& o, const DesktopSettings& settings);

}  // namespace desk
