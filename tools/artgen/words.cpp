/*
 * Looks up translated words, fits them into boxes on a picture and records how each came out. One
 * process-wide state ties this together: the language and picture name held there are stamped on
 * each report that fitToPlate adds, so both must be set before drawing. Looking a word up also
 * raises a flag, which takeWordsUsed reads and clears.
 */
#include "tools/artgen/words.h"

#include <cstdio>
#include <fstream>

namespace art {
namespace {

struct WordState {
    std::string language = "en";
    // Borrowed, not owned: the map must outlive the drawing. Null makes word() return the English
    // unchanged.
    const std::map<std::string, std::string>* catalogue = nullptr;
    bool used = false;
    std::string picture;
    std::vector<LabelReport> reports;
};

WordState& state() {
    static WordState s;
    return s;
}

// The text of a quoted .po string, escapes undone; false if it is not one.
bool unquote(const std::string& line, size_t from, std::string& out) {
    // The closing quote is the last one on the line, so escaped quotes inside the text do not end
    // it early. Text is appended to out, which lets continuation lines join up.
    const size_t a = line.find('"', from), b = line.rfind('"');
    if (a == std::string::npos || b <= a) return false;
    for (size_t i = a + 1; i < b; ++i) {
        char c = line[i];
        if (c == '\\' && i + 1 < b) {
            c = line[++i];
            c = c == 'n' ? '\n' : c == 't' ? '\t' : c;
        }
        out += c;
    }
    return true;
}

}  // namespace

std::map<std::string, std::string> readCatalogue(const std::string& poFile, bool& ok) {
    std::map<std::string, std::string> out;
    std::ifstream in(poFile);
    ok = bool(in);
    if (!ok) {
        std::fprintf(stderr, "artgen: cannot read %s\n", poFile.c_str());
        return out;
    }
    std::string id, str, *into = nullptr;
    bool fuzzy = false, plural = false, context = false;
    auto finish = [&] {
        // An empty id is the catalogue's header and an empty str is an untranslated entry; leaving
        // both out lets word() fall back to English.
        if (!id.empty() && !str.empty() && !fuzzy && !plural && !context) out[id] = str;
        id.clear();
        str.clear();
        into = nullptr;
        fuzzy = plural = context = false;
    };
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("#,", 0) == 0) {
            if (into == &str) finish();
            fuzzy = line.find("fuzzy") != std::string::npos;
        } else if (line.rfind("msgctxt ", 0) == 0) {
            if (into == &str) finish();
            context = true;
            into = nullptr;
        } else if (line.rfind("msgid_plural ", 0) == 0) {
            plural = true;
            into = nullptr;
        } else if (line.rfind("msgid ", 0) == 0) {
            if (into == &str) {
                const bool keepFuzzy = fuzzy, keepContext = context;
                finish();
                fuzzy = keepFuzzy;
                context = keepContext;
            }
            into = &id;
            unquote(line, 5, id);
        } else if (line.rfind("msgstr", 0) == 0) {
            into = &str;
            unquote(line, 6, str);
        } else if (!line.empty() && line[0] == '"' && into) {
            unquote(line, 0, *into);
        } else if (line.empty()) {
            finish();
        }
    }
    finish();
    return out;
}

void setWordLanguage(const std::string& code, const std::map<std::string, std::string>* catalogue) {
    state().language = code;
    state().catalogue = catalogue;
}

const std::string& wordLanguage() {
    return state().language;
}

const char* word(const char* english) {
    WordState& s = state();
    // Set before the lookup, so a word without a translation still counts.
    s.used = true;
    if (!s.catalogue) return english;
    const auto it = s.catalogue->find(english);
    return it == s.catalogue->end() ? english : it->second.c_str();
}

bool takeWordsUsed() {
    const bool used = state().used;
    state().used = false;
    return used;
}

void setPictureName(const std::string& name) {
    state().picture = name;
}

const std::vector<LabelReport>& labelReports() {
    return state().reports;
}

void forgetLabelReports(size_t keep) {
    // Without the test, a larger keep would pad the list with blank reports.
    if (keep < state().reports.size()) state().reports.resize(keep);
}

double fitToPlate(cairo_t* cr, const std::string& s, Plate p, double size, double outlineWidth,
                  double outlinePerSize, double pad) {
    const double cx = p.x + p.w / 2, cy = p.y + p.h / 2;
    double box[4];
    // The outline can grow with the size, so the ink is measured afresh at each step. A plate 100
    // wide with pad 2 leaves 96 for the ink. At 4 or below the search stops, and a label that
    // still does not fit is reported too.
    for (;;) {
        textInk(cr, s, cx, cy, size, outlineWidth + outlinePerSize * size, box);
        const bool fits = box[2] - box[0] <= p.w - 2 * pad && box[3] - box[1] <= p.h - 2 * pad;
        if (fits || size <= 4) break;
        size -= 0.5;
    }
    // The ink in canvas units, wherever the picture's drawing has moved the origin.
    double x0 = box[0], y0 = box[1], x1 = box[2], y1 = box[3], px = p.x, py = p.y, px1 = p.x + p.w,
           py1 = p.y + p.h;
    // Two opposite corners give the whole box as long as the transform moves and scales without
    // rotating.
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    cairo_user_to_device(cr, &px, &py);
    cairo_user_to_device(cr, &px1, &py1);
    WordState& st = state();
    st.reports.push_back(
        {st.language, st.picture, s, size, {px, py, px1 - px, py1 - py}, x0, y0, x1, y1, missingGlyphs(s)});
    return size;
}

// A smaller word keeps its outline in proportion.
void plateText(cairo_t* cr, const std::string& s, Plate plate, double size, Rgb fill, double outlineWidth,
               double pad) {
    // An outline of 3 at size 30 gives 0.1, so a word shrunk to 20 gets an outline of 2.
    const double perSize = outlineWidth / size;
    size = fitToPlate(cr, s, plate, size, 0, perSize, pad);
    text(cr, s, plate.x + plate.w / 2, plate.y + plate.h / 2, size, fill, perSize * size);
}

}  // namespace art
