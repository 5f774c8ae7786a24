// One copy of the game per data folder: an advisory lock (flock) on
// "crustling.lock" in the folder, held as long as the object lives. The
// kernel drops it when the process ends, however it ends, so a crash never
// leaves the folder locked. The file itself stays; only the lock counts.
#pragma once

#include <string>

namespace desk {

inline constexpr const char* kFolderLockName = "crustling.lock";

class FolderLock {
  public:
    enum class State {
        Held,         // this object holds the folder
        Busy,         // another holder has it (another copy of the game)
        Unavailable,  // the lock file could not be opened: see problem()
    };

    explicit FolderLock(const std::string& dir);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    // Why the lock file could not be used (Unavailable).
    const std::string& problem() const { return problem_; }

  private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string problem_;
};

}  // namespace desk
