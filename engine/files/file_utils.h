// Where the game's files live: the writable folder, the packaged assets and
// the asset search list, plus whole-file reads and crash-safe writes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// The folder the game may write to. Defaults to $CRUSTLING_DATA_DIR, else
// $XDG_DATA_HOME/crustling, else ~/.local/share/crustling. Created on first
// use. No trailing slash.
std::string getWritablePath();
// Overrides the writable folder (command-line option); empty restores the default.
void setWritablePath(const std::string& path);

// The packaged assets folder (set by the program at start-up).
std::string getAssetsPath();
void setAssetsPath(const std::string& path);

// The language of the pictures that carry words: their drawings for "fr"
// are in the assets folder's locale/fr, with the English ones' names.
// Empty or "en" is English (the assets folder itself).
void setAssetsLanguage(const std::string& code);
// assets/locale/CODE for the language set, or empty for English.
std::string languageAssetsPath();

// Folders searched before the assets folder, in order. The assets folder
// always stays last, after these.
void setSearchPaths(const std::vector<std::string>& paths);
std::vector<std::string> getSearchPaths();

// An absolute or ./-relative name that exists is returned unchanged; otherwise
// the first search folder (then the assets folder) holding `name`. Empty if
// none does.
std::string fullPathForFilename(const std::string& name);

bool fileExists(const std::string& path);
// The size of a regular file, or nullopt.
std::optional<uint64_t> fileSize(const std::string& path);

// The whole file, or nullopt if it cannot be read.
std::optional<std::vector<uint8_t>> readFile(const std::string& path);
// The same, with the reason when it cannot: ENOENT when nothing is there (a
// link to nothing too), EISDIR for a folder, EINVAL for another thing that is
// not a regular file (a FIFO is not waited on), else what the system said.
std::optional<std::vector<uint8_t>> readFile(const std::string& path, int& error);

// Writes `bytes` to a temporary file beside `path` (`path` + ".tmp-" and six
// characters), flushes it to disk and renames it over `path`, so `path` is
// either the old or the new file, never half of one. A symbolic link is
// followed: the temporary goes beside the file it leads to and replaces that
// one, and the link stays. What is not a regular file (a device, a FIFO,
// /dev/stdout) is written directly. False and one log line on failure (a
// full device included); a folder is never written over.
bool writeFileAtomically(const std::string& path, const void* data, size_t size);
inline bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    return writeFileAtomically(path, bytes.data(), bytes.size());
}
// The same with the bytes made as they are written: `produce` hands each
// piece to the function it is given, which says whether it was written, and
// returns false to give up (the old file then stays as it was).
using WritePiece = std::function<bool(const void* data, size_t size)>;
bool writeFileAtomically(const std::string& path, const std::function<bool(const WritePiece&)>& produce);

// Called with the path after each file writeFileAtomically put in place (a
// shell that keeps the files elsewhere too saves them from there). Empty:
// nothing is called.
void setAfterWrite(std::function<void(const std::string& path)> afterWrite);

// Removes what writes cut short left in `dir`: files named like the
// temporaries above, and `name` + "." + six characters for each of
// `olderNames` (the form earlier versions used), once they are older than
// `minAgeSeconds` (a write still going on elsewhere is left alone). Returns
// how many it removed; each is logged.
int removeStaleTempFiles(const std::string& dir, const std::vector<std::string>& olderNames,
                         double minAgeSeconds = 60);

}  // namespace eng
