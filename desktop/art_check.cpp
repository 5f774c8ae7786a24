/*
 * Reads the art manifest, checks the files it lists and words what is wrong. checkArtSet leads:
 * parseArtManifest splits the text into entries and unreadable lines, then up to four threads run
 * fileProblem over the entries, and pictures go on to pngProblem. The threads share an atomic
 * counter and a result vector with one slot per entry. An empty string or list means no problem
 * was found; describeArtProblems turns a list into lines to show.
 */
#include "desktop/art_check.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <thread>

#include "desktop/i18n.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"

namespace desk {
namespace {

// The pieces are views into `line`, so the text behind it must outlive them. Counting '\r' as a
// blank lets a manifest with CRLF line ends parse the same.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// from_chars must use up the whole word, so "1024" passes while "1024px" fails; "0" and "-5" parse
// but fail the range test.
bool side(std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out > 0 && out <= eng::kMaxPictureSide;
}

}  // namespace

ArtManifest parseArtManifest(std::string_view text) {
    ArtManifest m;
    int lineNo = 0;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        const std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the file.
        ++lineNo;
        const std::vector<std::string_view> w = words(line);
        if (w.empty() || w[0].starts_with('#')) continue;
        ArtEntry e;
        // The other kinds take exactly a kind and a name; a picture replaces this with its own
        // four-word test.
        bool ok = w.size() == 2;
        if (w[0] == "picture") {
            ok = w.size() == 4 && side(w[2], e.width) && side(w[3], e.height);
        } else if (w[0] == "sound") {
            e.kind = ArtEntry::Kind::Sound;
        } else if (w[0] == "particles") {
            e.kind = ArtEntry::Kind::Particles;
        } else if (w[0] == "font") {
            e.kind = ArtEntry::Kind::Font;
        } else {
            ok = false;
        }
        // Names are plain file names inside the art folder.
        if (ok) ok = w[1].find('/') == std::string_view::npos && w[1] != "." && w[1] != "..";
        if (!ok) {
            m.problems.push_back({kArtManifestName, trf("line %d cannot be read: '%s'", lineNo,
                                                        std::string(line.substr(0, 80)).c_str())});
            continue;
        }
        e.name = std::string(w[1]);
        m.entries.push_back(std::move(e));
    }
    return m;
}

std::string pngProblem(const std::vector<uint8_t>& bytes, int width, int height) {
    int w = 0, h = 0;
    // This check also fills w and h, which the size test needs; decoding, the costly part, runs
    // only when both have passed.
    if (std::string why = eng::pngProblem(bytes.data(), bytes.size(), w, h); !why.empty()) return why;
    if (w != width || h != height) return trf("is %dx%d, not %dx%d", w, h, width, height);
    if (std::string why = eng::pngDecodeProblem(bytes.data(), bytes.size()); !why.empty())
        return trf("cannot be decoded (%s)", why.c_str());
    return {};
}

namespace {

// What is wrong with one listed file, or empty.
std::string fileProblem(const std::string& dir, const ArtEntry& e) {
    const std::string path = dir + "/" + e.name;
    if (e.kind != ArtEntry::Kind::Picture) {
        const auto size = eng::fileSize(path);
        if (!size) return tr("is missing");
        if (*size == 0) return tr("is empty");
        if (::access(path.c_str(), R_OK) != 0) return tr("cannot be read");
        return {};
    }
    // Tested before the read so that an oversized file is not loaded. A missing file counts as 0
    // here and falls through to readFile, after which fileExists tells missing from unreadable.
    if (eng::fileSize(path).value_or(0) > eng::kMaxPictureFileBytes)
        return tr("is larger than any picture the game can show");
    const auto bytes = eng::readFile(path);
    if (!bytes) return eng::fileExists(path) ? tr("cannot be read") : tr("is missing");
    return pngProblem(*bytes, e.width, e.height);
}

}  // namespace

std::vector<ArtProblem> checkArtSet(const std::string& dir) {
    const std::string manifestPath = dir + "/" + kArtManifestName;
    // An empty dir would otherwise turn the path into "/manifest.txt", at the file system root.
    if (dir.empty()) return {{kArtManifestName, tr("cannot be looked for: there is no art folder")}};
    const auto text = eng::readFile(manifestPath);
    if (!text) return {{kArtManifestName, tr("is missing")}};
    ArtManifest m =
        parseArtManifest(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
    std::vector<ArtProblem> problems = std::move(m.problems);
    if (m.entries.empty() && problems.empty()) problems.push_back({kArtManifestName, tr("lists no files")});
    // Decoding every picture is most of the work: a few threads share it,
    // each taking the next file.
    std::vector<std::string> found(m.entries.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // fetch_add hands each index to exactly one thread, so no two write the same slot, and
        // `found` keeps its size while they run; hence no lock.
        for (size_t i; (i = next.fetch_add(1)) < m.entries.size();) found[i] = fileProblem(dir, m.entries[i]);
    };
    // hardware_concurrency may return 0, which is taken as 1. With 8 cores this gives min(8, 4) -
    // 1 = 3 helpers, as the calling thread works too.
    const size_t helpers = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), 4) - 1;
    std::vector<std::thread> threads;
    for (size_t t = 0; t < helpers && t + 1 < m.entries.size(); ++t) threads.emplace_back(work);
    work();
    // The slots may be read only once every helper has finished.
    for (std::thread& t : threads) t.join();
    // Going by index keeps the files in manifest order whichever thread finished first; unreadable
    // lines already stand ahead of them.
    for (size_t i = 0; i < found.size(); ++i) {
        if (found[i].empty()) continue;
        const ArtEntry& e = m.entries[i];
        if (e.kind != ArtEntry::Kind::Font) {
            problems.push_back({e.name, std::move(found[i])});
        } else {
            // The installed font is the system's (a link into fonts-comfortaa): the game
            // does without it, the dialogs take another font and the timers show no digits.
            eng::warn("crustling: %s",
                      trf("the font %s %s; the timers show no digits (install fonts-comfortaa)",
                          e.name.c_str(), found[i].c_str())
                          .c_str());
        }
    }
    return problems;
}

std::vector<std::string> describeArtProblems(const std::string& dir, const std::vector<ArtProblem>& problems,
                                             size_t maxFiles) {
    std::vector<std::string> lines;
    const std::string where = dir.empty() ? tr("(none)") : dir;
    lines.push_back(fillIn(trn("the art set in %s is not complete (%zu file); reinstall the game or pass "
                               "--assets DIR:",
                               "the art set in %s is not complete (%zu files); reinstall the game or pass "
                               "--assets DIR:",
                               problems.size()),
                           where.c_str(), problems.size()));
    for (size_t i = 0; i < problems.size() && i < maxFiles; ++i)
        lines.push_back("  " + problems[i].file + " " + problems[i].what);
    // With 23 problems and maxFiles 20, the report is the heading, 20 files and "and 3 more".
    if (problems.size() > maxFiles) lines.push_back("  " + trf("and %zu more", problems.size() - maxFiles));
    return lines;
}

}  // namespace desk
