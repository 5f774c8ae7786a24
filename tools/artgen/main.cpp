// artgen: draws the game's pictures into the assets folder.
//   artgen --out DIR [--sheets DIR] [--doc docs/ART.md] [--stamp FILE] [--manifest FILE]
//          [--po DIR] [--labels FILE]
// --sheets writes labelled contact sheets, --doc refreshes the size table in ART.md,
// --manifest lists every picture written ("picture NAME W H" a line) for the
// art set's manifest. --po draws the pictures with words again for each
// language of DIR/LINGUAS into locale/LANG/; --labels lists every word drawn.
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/artgen/art_doc.h"
#include "tools/artgen/contact_sheet.h"
#include "tools/artgen/draw.h"
#include "tools/artgen/manifest.h"
#include "tools/artgen/words.h"

namespace {

// The picture drawn on a new canvas, or null (and one line) if cairo failed.
cairo_surface_t* draw(const art::Picture& p) {
    art::setPictureName(p.name);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.w, p.h);
    cairo_t* cr = cairo_create(s);
    p.draw(cr, p.w, p.h);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    if (!ok)
        std::fprintf(stderr, "artgen: drawing %s failed: %s\n", p.name.c_str(),
                     cairo_status_to_string(cairo_status(cr)));
    cairo_destroy(cr);
    cairo_surface_flush(s);
    if (ok) return s;
    cairo_surface_destroy(s);
    return nullptr;
}

bool render(const art::Picture& p, const std::string& dir) {
    cairo_surface_t* s = draw(p);
    const bool ok = s && art::writePng(s, dir + "/" + p.name);
    if (s) cairo_surface_destroy(s);
    return ok;
}

bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
    const int h = cairo_image_surface_get_height(a), stride = cairo_image_surface_get_stride(a);
    return h == cairo_image_surface_get_height(b) && stride == cairo_image_surface_get_stride(b) &&
           std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                       size_t(h) * stride) == 0;
}

// Each picture that drew a word, once for each language of `poDir`, into
// out/locale/LANG/; a drawing that comes out as the English one is not written.
int renderLanguages(const art::Manifest& m, const std::vector<std::string>& worded, const std::string& poDir,
                    const std::string& out) {
    std::ifstream linguas(poDir + "/LINGUAS");
    if (!linguas) {
        std::fprintf(stderr, "artgen: cannot read %s/LINGUAS\n", poDir.c_str());
        return 1;
    }
    int failed = 0, written = 0;
    for (std::string lang; std::getline(linguas, lang);) {
        if (lang.empty() || lang[0] == '#') continue;
        bool ok = false;
        const auto catalogue = art::readCatalogue(poDir + "/" + lang + ".po", ok);
        if (!ok) return 1;
        const std::string dir = out + "/locale/" + lang;
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        for (const art::Picture& p : m.pictures()) {
            if (std::find(worded.begin(), worded.end(), p.name) == worded.end()) continue;
            // The English drawing again, for the comparison only: its labels are reported once.
            art::setWordLanguage("en", nullptr);
            const size_t reported = art::labelReports().size();
            cairo_surface_t* english = draw(p);
            art::forgetLabelReports(reported);
            art::setWordLanguage(lang, &catalogue);
            cairo_surface_t* local = draw(p);
            if (!english || !local) {
                ++failed;
            } else if (samePixels(english, local)) {
                std::filesystem::remove(dir + "/" + p.name, ec);
            } else if (art::writePng(local, dir + "/" + p.name)) {
                ++written;
            } else {
                ++failed;
            }
            if (english) cairo_surface_destroy(english);
            if (local) cairo_surface_destroy(local);
        }
    }
    art::setWordLanguage("en", nullptr);
    std::printf("artgen: %d pictures with words in other languages\n", written);
    return failed ? 1 : 0;
}

// Every word drawn: "LANG PICTURE SIZE PLATE_X0 Y0 X1 Y1 INK_X0 Y0 X1 Y1 MISSING TEXT" a line.
bool writeLabels(const std::string& path) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::trunc);
        for (const art::LabelReport& r : art::labelReports()) {
            char line[256];
            std::snprintf(line, sizeof line, "%s %s %.1f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %d ",
                          r.language.c_str(), r.picture.c_str(), r.size, r.plate.x, r.plate.y,
                          r.plate.x + r.plate.w, r.plate.y + r.plate.h, r.inkX0, r.inkY0, r.inkX1, r.inkY1,
                          r.missingGlyphs);
            f << line << r.text << '\n';
        }
        if (!f.flush()) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

// A word the font has no glyph for would be drawn as a box.
int missingGlyphs() {
    int bad = 0;
    for (const art::LabelReport& r : art::labelReports()) {
        if (r.missingGlyphs == 0) continue;
        std::fprintf(stderr, "artgen: %s (%s): the font has no glyph for %d of the characters of \"%s\"\n",
                     r.picture.c_str(), r.language.c_str(), r.missingGlyphs, r.text.c_str());
        ++bad;
    }
    return bad;
}

// Written under a temporary name and renamed, like the stamp.
bool writeManifestPart(const art::Manifest& m, const std::string& path) {
    // The temporary file lies beside the target, so the rename stays on one file system and a
    // reader does not meet a half-written list.
    const std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::trunc);
        for (const art::Picture& p : m.pictures())
            f << "picture " << p.name << ' ' << p.w << ' ' << p.h << '\n';
        // Flushing here brings out write errors while they can still be reported. A file that
        // failed to open ends up here too, as the stream is already in a failed state. The old
        // list is then left as it was.
        if (!f.flush()) return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

int usage() {
    std::fprintf(
        stderr,
        "usage: artgen --out DIR [--sheets DIR] [--doc FILE] [--stamp FILE] [--manifest FILE] [--po DIR]\n"
        "              [--labels FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, sheets, doc, stamp, manifest, poDir, labels;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--out") && hasValue)
            out = argv[++i];
        else if (!std::strcmp(argv[i], "--sheets") && hasValue)
            sheets = argv[++i];
        else if (!std::strcmp(argv[i], "--doc") && hasValue)
            doc = argv[++i];
        else if (!std::strcmp(argv[i], "--stamp") && hasValue)
            stamp = argv[++i];
        else if (!std::strcmp(argv[i], "--manifest") && hasValue)
            manifest = argv[++i];
        else if (!std::strcmp(argv[i], "--po") && hasValue)
            poDir = argv[++i];
        else if (!std::strcmp(argv[i], "--labels") && hasValue)
            labels = argv[++i];
        else
            return usage();
    }
    if (out.empty()) return usage();

    const auto start = std::chrono::steady_clock::now();
    art::setFontFile(ARTGEN_FONT);
    const art::Manifest m = art::buildManifest();
    for (const std::string& d : m.duplicates()) {
        std::fprintf(stderr, "artgen: %s is listed twice\n", d.c_str());
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    int failed = 0;
    std::vector<std::string> worded;
    art::takeWordsUsed();
    for (const art::Picture& p : m.pictures()) {
        if (!render(p, out)) ++failed;
        if (art::takeWordsUsed()) worded.push_back(p.name);
    }
    if (failed) {
        std::fprintf(stderr, "artgen: %d pictures failed\n", failed);
        return 1;
    }
    if (!poDir.empty() && renderLanguages(m, worded, poDir, out) != 0) return 1;
    if (missingGlyphs() != 0) return 1;
    if (!labels.empty() && !writeLabels(labels)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", labels.c_str());
        return 1;
    }
    if (!sheets.empty() && !art::writeContactSheets(m, out, sheets)) return 1;
    if (!doc.empty() && !art::updateArtDoc(m, doc)) return 1;
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("artgen: %zu pictures in %.2f s\n", m.pictures().size(), secs);
    if (!manifest.empty() && !writeManifestPart(m, manifest)) return 1;
    if (!stamp.empty()) {
        const std::string tmp = stamp + ".tmp";
        {
            std::ofstream f(tmp, std::ios::trunc);
            f << m.pictures().size() << " pictures\n";
            f.flush();
        }
        if (std::rename(tmp.c_str(), stamp.c_str()) != 0) {
            std::fprintf(stderr, "artgen: cannot write %s\n", stamp.c_str());
            return 1;
        }
    }
    return 0;
}
