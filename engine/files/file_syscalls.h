// The system calls behind writeFileAtomically and readFile, as a table a test
// can replace to make one step fail or stop. The program always uses the real
// calls.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace eng {

struct FileSyscalls {
    int (*mkstemp)(char* pattern);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
    int (*openDir)(const char* path);  // read-only, for fsync
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*read)(int fd, void* data, size_t size);
};

// mkstemp, write, fsync, close, rename, unlink, open(O_DIRECTORY), open and read.
const FileSyscalls& systemFileSyscalls();

// Makes writeFileAtomically and readFile use `calls`, which must outlive that use; nullptr
// restores the real ones. For tests only.
void setFileSyscallsForTesting(const FileSyscalls* calls);

}  // namespace eng
