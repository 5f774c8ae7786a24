/*
 * Opens the lock file and asks for an exclusive flock without waiting. The descriptor is kept only
 * when the lock is won, and closing it in the destructor gives the lock up.
 */
#include "desktop/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace desk {

FolderLock::FolderLock(const std::string& dir) {
    const std::string file = dir + "/" + kFolderLockName;
    // Not inherited by programs the game might start: they do not hold the folder.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd_ < 0) {
        problem_ = "cannot open " + file + ": " + std::strerror(errno);
        return;
    }
    // An EINTR from a signal says nothing about the lock, so the call is repeated.
    int r;
    do {
        r = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r == 0) {
        state_ = State::Held;
        return;
    }
    if (errno == EWOULDBLOCK) {
        state_ = State::Busy;
    } else {
        problem_ = "cannot lock " + file + ": " + std::strerror(errno);
    }
    ::close(fd_);
    fd_ = -1;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace desk
