/*
 * Finds, reads, writes and tidies the game's files. One process-wide Locations object holds the
 * writable, assets and search folders, so each setter changes what later lookups see. Names go
 * through fullPathForFilename, which tries the search folders and then the assets folder. Writes
 * go through a replaceable table of system calls, and the temporary-name mark they use is the one
 * removeStaleTempFiles looks for later.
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
#include <fstream>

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
    // Kept apart from an empty `assets`, because setAssetsPath("") stores an empty string that
    // must not bring back the default.
    bool assetsSet = false;
    std::vector<std::string> search;
};

// Built on first call, so the setters work even during another file's static initialisation.
Locations& loc() {
    static Locations l;
    return l;
}

// The size test keeps a lone root: "/data//" becomes "/data", "//" becomes "/".
std::string stripSlash(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

std::string defaultWritablePath() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* dir = std::getenv("CRUSTLING_DATA_DIR"); dir && *dir) return stripSlash(dir);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return stripSlash(xdg) + "/crustling";
    }
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/crustling";
}

std::string defaultAssetsPath() {
    std::error_code ec;
    // On Linux this link names the running binary, so assets are found beside it whatever the
    // working directory is.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "assets";
    return (exe.parent_path() / "assets").string();
}

std::string join(const std::string& dir, const std::string& name) {
    // An empty folder must give the bare name; adding the slash would point at the filesystem
    // root.
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

bool isDirectPath(const std::string& name) {
    return name.starts_with('/') || name.starts_with("./") || name.starts_with("../");
}

}  // namespace

// The path is worked out afresh on each call, so a new override takes effect at the next one. A
// folder that cannot be made is tried again each time, and its path is still returned, leaving the
// caller's own file operation to fail.
std::string getWritablePath() {
    Locations& l = loc();
    std::string path = l.writable.empty() ? defaultWritablePath() : l.writable;
    if (l.writableCreated != path) {
        std::error_code ec;
        fs::create_directories(path, ec);
        if (ec) {
            if (l.writableFailed != path) {
                log("files: cannot create writable folder %s: %s", path.c_str(), ec.message().c_str());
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
    // If no absolute form is available the text is kept as given. Otherwise dots are folded
    // without touching the disk: with working directory /game, "./data/../assets/" becomes
    // "/game/assets".
    loc().assets = stripSlash(ec || whole.empty() ? path : whole.lexically_normal().string());
    loc().assetsSet = true;
}

void setSearchPaths(const std::vector<std::string>& paths) {
    loc().search.clear();
    for (const auto& p : paths) {
        // An empty entry is dropped because join would turn it into a lookup in the working
        // directory.
        if (!p.empty()) loc().search.push_back(stripSlash(p));
    }
}

std::vector<std::string> getSearchPaths() {
    return loc().search;
}

bool fileExists(const std::string& path) {
    struct stat st;
    // stat follows symbolic links, so a link to a regular file counts, while folders and devices
    // do not.
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string fullPathForFilename(const std::string& name) {
    if (name.empty()) return {};
    // A direct name that is missing gives empty at once; it is not tried in the folders.
    if (isDirectPath(name)) return fileExists(name) ? name : std::string();
    for (const auto& dir : loc().search) {
        std::string p = join(dir, name);
        if (fileExists(p)) return p;
    }
    std::string p = join(getAssetsPath(), name);
    return fileExists(p) ? p : std::string();
}

std::optional<std::vector<uint8_t>> readFile(const std::string& path) {
    // Opening a folder as a stream can succeed on Linux, so the type is tested first.
    if (!fileExists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    in.seekg(0, std::ios::beg);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // An empty file gives an empty vector, not nullopt. If the file shrank after it was measured,
    // the short read fails and no partial bytes are returned.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

std::optional<uint64_t> fileSize(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    // The file can vanish after the type test, hence the second error check.
    const auto n = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    return n;
}

namespace {
constexpr const char* kTempMark = ".tmp-";
// Must equal the number of X characters in the template writeFileAtomically passes to mkstemp.
constexpr size_t kTempChars = 6;

bool isTempName(const std::string& name, const std::vector<std::string>& olderNames) {
    const std::string mark = kTempMark;
    const size_t n = name.size();
    // The mark must sit just before the last six characters, with at least one character ahead of
    // it: "save.dat.tmp-a1B2c3" matches, ".tmp-a1B2c3" does not. The length test also keeps the
    // subtraction from wrapping.
    if (n > mark.size() + kTempChars && name.compare(n - kTempChars - mark.size(), mark.size(), mark) == 0)
        return true;
    // For the old name "save.dat" a match has 8 + 1 + 6 = 15 characters, as in "save.dat.a1B2c3".
    for (const std::string& old : olderNames) {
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
    for (const fs::directory_entry& e : it) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file(ec) || !isTempName(name, olderNames)) continue;
        const auto written = e.last_write_time(ec);
        if (ec) continue;
        const double age = std::chrono::duration<double>(now - written).count();
        // With a minimum of 60, a file modified 45 seconds ago stays.
        if (age < minAgeSeconds) continue;
        if (fs::remove(e.path(), ec)) {
            log("files: removed %s, left by a write that did not finish", e.path().c_str());
            ++removed;
        }
    }
    return removed;
}

namespace {
// Gives the variadic open a fixed signature that fits in the table.
int openDirForSync(const char* path) {
    return ::open(path, O_RDONLY | O_DIRECTORY);
}

// Filled by position, so the order must follow the members of FileSyscalls.
const FileSyscalls kSystemCalls = {::mkstemp, ::write, ::fsync, ::close, ::rename, ::unlink, openDirForSync};
const FileSyscalls* activeCalls = &kSystemCalls;
}  // namespace

const FileSyscalls& systemFileSyscalls() {
    return kSystemCalls;
}

// The table is not copied and must outlive its use; null brings back the system calls.
void setFileSyscallsForTesting(const FileSyscalls* calls) {
    activeCalls = calls ? calls : &kSystemCalls;
}

bool writeFileAtomically(const std::string& path, const void* data, size_t size) {
    const FileSyscalls& sys = *activeCalls;
    // The temporary shares the target's folder because rename cannot cross filesystems.
    std::string tmp = path + kTempMark + "XXXXXX";
    // mkstemp writes the chosen suffix into `tmp` and creates the file readable by its owner
    // alone, hence the fchmod that follows.
    int fd = sys.mkstemp(tmp.data());
    if (fd < 0) {
        log("files: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    ::fchmod(fd, 0644);
    const auto* p = static_cast<const uint8_t*>(data);
    size_t left = size;
    int err = 0;
    // write may take fewer bytes than asked, so the loop advances by what was accepted; a call
    // interrupted by a signal is repeated.
    while (left > 0) {
        ssize_t n = sys.write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // Data must reach the disk before the rename, or a power cut could leave the new name on
    // incomplete contents. `err` keeps the first failure.
    if (err == 0 && sys.fsync(fd) != 0) err = errno;
    // Runs after a failure too, so the descriptor is not leaked.
    if (sys.close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && sys.rename(tmp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        sys.unlink(tmp.c_str());
        log("files: cannot write %s: %s", path.c_str(), std::strerror(err));
        return false;
    }
    // Make the rename itself durable. The new file is in place either way.
    std::string dir = fs::path(path).parent_path().string();
    // A bare file name has no parent part, so the working directory is synced.
    int dfd = sys.openDir(dir.empty() ? "." : dir.c_str());
    if (dfd < 0 || sys.fsync(dfd) != 0)
        log("files: wrote %s, but could not sync its folder: %s", path.c_str(), std::strerror(errno));
    if (dfd >= 0) sys.close(dfd);
    return true;
}

}  // namespace eng
