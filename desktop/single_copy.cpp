/*
 * Takes the data folder's lock and turns its three outcomes into an exit code: held and
 * unavailable both let the run go on, while a lock owned by another copy refuses it. A refusal
 * goes to stderr first, so it is told even when no window can be opened.
 */
#include "desktop/single_copy.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "desktop/art_problem_screen.h"
#include "desktop/folder_lock.h"
#include "desktop/i18n.h"
#include "desktop/sdl_window.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"

namespace desk {

int claimDataFolder(const Options& o, const DesktopSettings& settings) {
    const std::string dir = eng::getWritablePath();
    // Held until the process ends, when the kernel lets it go.
    static std::unique_ptr<FolderLock> held;
    // The lock has to outlive this call; in a local variable it would be released on return.
    held = std::make_unique<FolderLock>(dir);
    if (held->state() == FolderLock::State::Held) return 0;
    if (held->state() == FolderLock::State::Unavailable) {
        eng::warn("crustling: %s", trf("%s; a second copy of the game on this folder would not be stopped",
                                       held->problem().c_str())
                                       .c_str());
        return 0;
    }
    std::fprintf(stderr, "crustling: %s\n",
                 trf("the game is already running on the data folder %s; close that copy first, or pass "
                     "--data-dir DIR for another folder",
                     dir.c_str())
                     .c_str());
    if (!o.headless) {
        const std::vector<std::string> lines = {
            tr("Crustling is already running."),
            tr("Another copy of the game is open, keeping its progress in"),
            dir,
            tr("Go back to that one: this copy closes with this window (or Escape)."),
        };
        // In the same look as the copy already open: over it when that one fills the screen.
        SdlWindow window;
        // The last argument is true only with neither a script nor a frame count, so an automated
        // run does not wait for someone to close the window.
        if (window.open("Crustling", 1024, 768, {settings.isFullscreen(), settings.cursorHidden()}))
            showArtProblems(window, lines, o.scriptFile.empty() && !o.frames);
    }
    return kExitAlreadyRunning;
}

}  // namespace desk
