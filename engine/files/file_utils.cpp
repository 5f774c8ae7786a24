/*
 * Works out where the program's folders are, looks names up in them, and reads and replaces whole
 * files. The folder settings sit in one Locations object that the path functions share; plain
 * names are tried in the search paths, then in the assets folder. A write follows links to the
 * real file, fills a temporary file beside it and renames that over the old one; devices and the
 * like are written in place. The system calls a test can replace go through activeCalls.
 */
#include "engine/files/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/files/file_syscalls.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

struct Locations {
    std::string writable;         // override, or empty
    std::string writableCreated;  // the folder we last made sure exists
    std::string writableFailed;   // the folder we last failed to make (logged once)
    std::string assets;
    bool assetsSet = false;
    std::vector<std::string> search;
    std::string language;
};

Locations& loc() {
    static Locations l;
    return l;
}

std::string stripSlash(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

// A variable that is set but empty counts as unset. The first is used as it stands, while
// XDG_DATA_HOME and HOME are shared with other programs and get a folder of their own added.
std::string defaultWritablePath() {
    if (const char* dir = std::getenv("CRUSTLING_DATA_DIR"); dir && *dir) return stripSlash(dir);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return stripSlash(xdg) + "/crustling";
    }
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/crustling";
}

std::string defaultAssetsPath() {
    std::error_code ec;
    // On Linux this link leads to the running program, so the assets are found beside it whatever
    // the working folder. If it cannot be read, "assets" is taken from the working folder.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "assets";
    return (exe.parent_path() / "assets").string();
}

std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

bool isDirectPath(const std::string& name) {
    return name.starts_with('/') || name.starts_with("./") || name.starts_with("../");
}

}  // namespace

std::string getWritablePath() {
    Locations& l = loc();
    std::string path = l.writable.empty() ? defaultWritablePath() : l.writable;
    // The folder is made once per path. After a failure each call tries again, but the warning is
    // not repeated while the path stays the same, and the path is returned either way.
    if (l.writableCreated != path) {
        std::error_code ec;
        fs::create_directories(path, ec);
        if (ec) {
            if (l.writableFailed != path) {
                warn("files: cannot create writable folder %s: %s", path.c_str(), ec.message().c_str());
                l.writableFailed = path;
            }
        } else {
            l.writableCreated = path;
        }
    }
    return path;
}

void setWritablePath(const std::string& path) {
    loc().writable = path.empty() ? "" : stripSlash(path);
}

std::string getAssetsPath() {
    Locations& l = loc();
    if (!l.assetsSet) {
        l.assets = defaultAssetsPath();
        l.assetsSet = true;
    }
    return l.assets;
}

void setAssetsPath(const std::string& path) {
    // Absolute, so that paths made from it (a particle's picture beside its
    // file) still name the file wherever they are looked up.
    std::error_code ec;
    const fs::path whole = path.empty() ? fs::path() : fs::absolute(path, ec);
    loc().assets = stripSlash(ec || whole.empty() ? path : whole.lexically_normal().string());
    loc().assetsSet = true;
}

void setAssetsLanguage(const std::string& code) {
    // English is the assets folder itself, so it is kept as an empty code and languageAssetsPath
    // returns an empty string; "de" gives locale/de under the assets.
    loc().language = code == "en" ? std::string() : code;
}

std::string languageAssetsPath() {
    const std::string& code = loc().language;
    return code.empty() ? std::string() : join(join(getAssetsPath(), "locale"), code);
}

void setSearchPaths(const std::vector<std::string>& paths) {
    loc().search.clear();
    for (const auto& p : paths) {
        if (!p.empty()) loc().search.push_back(stripSlash(p));
    }
}

std::vector<std::string> getSearchPaths() {
    return loc().search;
}

bool fileExists(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string fullPathForFilename(const std::string& name) {
    if (name.empty()) return {};
    if (isDirectPath(name)) return fileExists(name) ? name : std::string();
    // The first folder that has the file wins, so earlier search paths override later ones and the
    // assets folder comes last.
    for (const auto& dir : loc().search) {
        std::string p = join(dir, name);
        if (fileExists(p)) return p;
    }
    std::string p = join(getAssetsPath(), name);
    return fileExists(p) ? p : std::string();
}

std::optional<uint64_t> fileSize(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    const auto n = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    return n;
}

namespace {
constexpr const char* kTempMark = ".tmp-";
// Must equal the number of X's writeFileAtomically gives mkstemp, or its leftovers are no longer
// recognised.
constexpr size_t kTempChars = 6;

bool isTempName(const std::string& name, const std::vector<std::string>& olderNames) {
    const std::string mark = kTempMark;
    const size_t n = name.size();
    // "save.dat.tmp-Ab12Cd" has 19 characters, so the mark is looked for at 19 - 6 - 5 = 8. A name
    // with nothing before the mark does not match.
    if (n > mark.size() + kTempChars && name.compare(n - kTempChars - mark.size(), mark.size(), mark) == 0)
        return true;
    for (const std::string& old : olderNames) {
        // The form without the mark: "save" in olderNames matches "save.Ab12Cd", 4 + 1 + 6
        // characters.
        if (n == old.size() + 1 + kTempChars && name.compare(0, old.size(), old) == 0 &&
            name[old.size()] == '.')
            return true;
    }
    return false;
}
}  // namespace

int removeStaleTempFiles(const std::string& dir, const std::vector<std::string>& olderNames,
                         double minAgeSeconds) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return 0;
    const auto now = fs::file_time_type::clock::now();
    int removed = 0;
    // Stepped with an error code: a folder that fails half-way ends the walk.
    std::error_code step;
    for (fs::directory_iterator end; !step && it != end; it.increment(step)) {
        const fs::directory_entry& e = *it;
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file(ec) || !isTempName(name, olderNames)) continue;
        const auto written = e.last_write_time(ec);
        if (ec) continue;
        const double age = std::chrono::duration<double>(now - written).count();
        // A young file may belong to a write still going on, so it is left alone.
        if (age < minAgeSeconds) continue;
        if (fs::remove(e.path(), ec)) {
            warn("files: removed %s, left by a write that did not finish", e.path().c_str());
            ++removed;
        }
    }
    return removed;
}

namespace {
int openDirForSync(const char* path) {
    return ::open(path, O_RDONLY | O_DIRECTORY);
}

// open takes a variable number of arguments, so its address does not fit the table; this wrapper
// has the fixed form.
int openFile(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

// Filled by position: the order must be that of the fields in FileSyscalls.
const FileSyscalls kSystemCalls = {::mkstemp, ::write,        ::fsync,  ::close, ::rename,
                                   ::unlink,  openDirForSync, openFile, ::read};
const FileSyscalls* activeCalls = &kSystemCalls;
// Runs after a successful replacement only; files written in place do not reach it.
std::function<void(const std::string&)> afterWriteHook;
}  // namespace

void setAfterWrite(std::function<void(const std::string& path)> afterWrite) {
    afterWriteHook = std::move(afterWrite);
}

const FileSyscalls& systemFileSyscalls() {
    return kSystemCalls;
}

void setFileSyscallsForTesting(const FileSyscalls* calls) {
    activeCalls = calls ? calls : &kSystemCalls;
}

std::optional<std::vector<uint8_t>> readFile(const std::string& path, int& error) {
    const FileSyscalls& sys = *activeCalls;
    error = 0;
    // Not blocking, so that opening a FIFO does not wait for a writer.
    const int fd = sys.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = errno;
    } else if (S_ISDIR(st.st_mode)) {
        error = EISDIR;
    } else if (!S_ISREG(st.st_mode)) {
        error = EINVAL;
    }
    std::vector<uint8_t> bytes;
    // The size is only a hint for the memory: the loop reads until the end, so a file that grows
    // meanwhile, or reports size 0, is still read whole.
    if (error == 0) bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t chunk[16384];
    while (error == 0) {
        const ssize_t n = sys.read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    if (error != 0) return std::nullopt;
    return bytes;
}

std::optional<std::vector<uint8_t>> readFile(const std::string& path) {
    int error = 0;
    return readFile(path, error);
}

namespace {

// Where a write to a path lands.
struct WriteTarget {
    std::string path;     // the file to replace, links followed
    bool direct = false;  // not a regular file: written in place
    int error = 0;        // it cannot be written (a folder, a loop of links)
};

WriteTarget resolveWriteTarget(const std::string& path) {
    WriteTarget t{path};
    // Two links that point at each other never end, so after 40 steps the walk gives up with
    // ELOOP.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        // Nothing there: the file is made at this name. Any other failure is
        // reported by the write itself.
        if (::lstat(t.path.c_str(), &st) != 0) return t;
        if (S_ISDIR(st.st_mode)) {
            t.error = EISDIR;
            return t;
        }
        if (!S_ISLNK(st.st_mode)) {
            // Renaming over a device or a FIFO would put a plain file in its place, so these are
            // opened instead.
            t.direct = !S_ISREG(st.st_mode);
            return t;
        }
        // A descriptor's link (/dev/stdout leads to /proc/self/fd/1) names no
        // file that could be replaced: it is opened as given.
        if (t.path.starts_with("/proc/")) return {path, true, 0};
        std::error_code ec;
        fs::path to = fs::read_symlink(t.path, ec);
        if (ec) {
            t.error = ec.value();
            return t;
        }
        // A relative link starts from its own folder: /a/save leading to data/s1 means /a/data/s1.
        if (to.is_relative()) to = fs::path(t.path).parent_path() / to;
        t.path = to.lexically_normal().string();
    }
    t.error = ELOOP;
    return t;
}

int writeAll(const FileSyscalls& sys, int fd, const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    size_t left = size;
    while (left > 0) {
        // write may take fewer bytes than asked, so the rest is offered again from where it
        // stopped; an interruption by a signal just repeats the call.
        ssize_t n = sys.write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return 0;
}

// Hands `produce` a writer that puts each piece on `fd`; the first error, or
// ECANCELED when `produce` gave up.
int writePieces(const FileSyscalls& sys, int fd, const std::function<bool(const WritePiece&)>& produce) {
    int err = 0;
    const bool made = produce([&](const void* data, size_t size) {
        // After an error the later pieces are ignored and answered with false, so `produce` can
        // stop early; if it does not, the first error is still the one reported.
        if (err == 0) err = writeAll(sys, fd, data, size);
        return err == 0;
    });
    return err != 0 ? err : made ? 0 : ECANCELED;
}

bool writeDirectly(const std::string& path, const std::function<bool(const WritePiece&)>& produce) {
    const FileSyscalls& sys = *activeCalls;
    const int fd = sys.open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0);
    int err = fd < 0 ? errno : writePieces(sys, fd, produce);
    // close can be the first to report a failed write, so it counts, but it never hides an earlier
    // error.
    if (fd >= 0 && sys.close(fd) != 0 && err == 0) err = errno;
    if (err != 0) {
        warn("files: cannot write %s: %s", path.c_str(), std::strerror(err));
        return false;
    }
    return true;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const void* data, size_t size) {
    return writeFileAtomically(path, [data, size](const WritePiece& write) { return write(data, size); });
}

bool writeFileAtomically(const std::string& path, const std::function<bool(const WritePiece&)>& produce) {
    const WriteTarget target = resolveWriteTarget(path);
    if (target.error != 0) {
        warn("files: cannot write %s: %s", path.c_str(), std::strerror(target.error));
        return false;
    }
    if (target.direct) return writeDirectly(path, produce);
    const FileSyscalls& sys = *activeCalls;
    // Beside the real file, since rename works only within one file system; built on target.path,
    // so that a link stays a link.
    std::string tmp = target.path + kTempMark + "XXXXXX";
    // mkstemp writes the chosen name into tmp, which rename and unlink use later. It makes the
    // file private to its owner, hence the mode set next.
    int fd = sys.mkstemp(tmp.data());
    if (fd < 0) {
        warn("files: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    ::fchmod(fd, 0644);
    int err = writePieces(sys, fd, produce);
    // The data must reach the disk before the rename, or a crash could leave the name leading to
    // an unfinished file. Each step runs only if those before it worked, except close, which is
    // always due.
    if (err == 0 && sys.fsync(fd) != 0) err = errno;
    if (sys.close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && sys.rename(tmp.c_str(), target.path.c_str()) != 0) err = errno;
    if (err != 0) {
        sys.unlink(tmp.c_str());
        warn("files: cannot write %s: %s", path.c_str(), std::strerror(err));
        return false;
    }
    // Make the rename itself durable. The new file is in place either way.
    std::string dir = fs::path(target.path).parent_path().string();
    // A bare file name has no folder part, so the working folder is synced.
    int dfd = sys.openDir(dir.empty() ? "." : dir.c_str());
    if (dfd < 0 || sys.fsync(dfd) != 0)
        warn("files: wrote %s, but could not sync its folder: %s", path.c_str(), std::strerror(errno));
    if (dfd >= 0) sys.close(dfd);
    if (afterWriteHook) afterWriteHook(target.path);
    return true;
}

}  // namespace eng
