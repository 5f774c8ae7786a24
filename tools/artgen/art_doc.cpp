/*
 * Brings a picture table inside a document up to date: it builds the table text from the manifest,
 * splices it into the document in memory, and swaps the file through a temporary copy.
 */
#include "tools/artgen/art_doc.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace art {

namespace {
const char* kBegin = "<!-- art-table -->";
const char* kEnd = "<!-- /art-table -->";

// A heading is written whenever the group changes, so a group's pictures must be adjacent to share
// one.
std::string table(const Manifest& m) {
    std::ostringstream o;
    o << kBegin << "\n\n";
    std::string group;
    for (const Picture& p : m.pictures()) {
        if (p.group != group) {
            group = p.group;
            o << "\n### " << group << "\n\n| Picture | Size | Why this size |\n|---|---|---|\n";
        }
        o << "| `" << p.name << "` | " << p.w << " x " << p.h << " | " << p.reason << " |\n";
    }
    o << "\n" << kEnd;
    return o.str();
}
}  // namespace

bool updateArtDoc(const Manifest& m, const std::string& path) {
    std::ifstream in(path);
    std::stringstream buf;
    buf << in.rdbuf();
    std::string doc = buf.str();
    // The replaced span includes both markers because table() writes them again, which lets the
    // next run find them.
    const size_t b = doc.find(kBegin), e = doc.find(kEnd);
    if (b == std::string::npos || e == std::string::npos || e < b)
        doc += "\n" + table(m) + "\n";
    else
        doc.replace(b, e + std::string(kEnd).size() - b, table(m));
    const std::string tmp = path + ".tmp";
    {
        // This inner scope closes the file before the rename.
        std::ofstream out(tmp, std::ios::trunc);
        out << doc;
        out.flush();
        if (!out) {
            std::fprintf(stderr, "artgen: cannot write %s\n", tmp.c_str());
            return false;
        }
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace art
