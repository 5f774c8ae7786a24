// artgen: draws the game's pictures into the assets folder.
//   artgen --out DIR [--sheets DIR] [--doc docs/ART.md] [--stamp FILE] [--manifest FILE]
// --sheets writes labelled contact sheets, --doc refreshes the size table in ART.md,
// --manifest lists every picture written ("picture NAME W H" a line) for the
// art set's manifest.
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/artgen/art_doc.h"
#include "tools/artgen/contact_sheet.h"
#include "tools/artgen/draw.h"
#include "tools/artgen/manifest.h"

namespace {

bool render(const art::Picture& p, const std::string& dir) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.w, p.h);
    cairo_t* cr = cairo_create(s);
    p.draw(cr, p.w, p.h);
    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    if (!ok)
        std::fprintf(stderr, "artgen: drawing %s failed: %s\n", p.name.c_str(),
                     cairo_status_to_string(cairo_status(cr)));
    cairo_destroy(cr);
    cairo_surface_flush(s);
    ok = ok && art::writePng(s, dir + "/" + p.name);
    cairo_surface_destroy(s);
    return ok;
}

// Written under a temporary name and renamed, like the stamp.
bool writeManifestPart(const art::Manifest& m, const std::string& path) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::trunc);
        for (const art::Picture& p : m.pictures())
            f << "picture " << p.name << ' ' << p.w << ' ' << p.h << '\n';
        if (!f.flush()) return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

int usage() {
    std::fprintf(stderr,
                 "usage: artgen --out DIR [--sheets DIR] [--doc FILE] [--stamp FILE] [--manifest FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, sheets, doc, stamp, manifest;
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
    for (const art::Picture& p : m.pictures())
        if (!render(p, out)) ++failed;
    if (failed) {
        std::fprintf(stderr, "artgen: %d pictures failed\n", failed);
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
