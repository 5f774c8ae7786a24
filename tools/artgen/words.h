// The words drawn in the pictures ("SALT", "Tasty!"), in each language of the
// game's catalogues (po/LANG.po). A picture that draws a word through word()
// is drawn once for each language into locale/LANG/ with the same name; the
// others are drawn once.
#pragma once

#include <cairo.h>

#include <map>
#include <string>
#include <vector>

#include "tools/artgen/draw.h"

namespace art {

// msgid -> msgstr of a .po file: the plain entries, translated and not fuzzy.
// Empty (and one line on stderr) if the file cannot be read.
std::map<std::string, std::string> readCatalogue(const std::string& poFile, bool& ok);

// The language the pictures are drawn in ("en" draws the English words).
void setWordLanguage(const std::string& code, const std::map<std::string, std::string>* catalogue);
const std::string& wordLanguage();

// `english` in the language being drawn (the English when the catalogue
// has none). Marks the picture being drawn as one with words.
const char* word(const char* english);
// Whether a word was asked for since the last call (and forgets it).
bool takeWordsUsed();

struct Plate {
    double x, y, w, h;
};

// What the pictures' words came to: each label's box, its ink and the
// characters the font lacks, for the art checks.
struct LabelReport {
    std::string language, picture, text;
    double size = 0;
    Plate plate{};
    double inkX0 = 0, inkY0 = 0, inkX1 = 0, inkY1 = 0;  // with the outline
    int missingGlyphs = 0;
};
void setPictureName(const std::string& name);
const std::vector<LabelReport>& labelReports();
// Drops the reports after the first `keep`.
void forgetLabelReports(size_t keep);

// The largest size up to `size` at which `s`, centred on `plate`, inks inside
// it with `pad` to spare (its outline, outlineWidth + outlinePerSize * size,
// included); the label is reported.
double fitToPlate(cairo_t* cr, const std::string& s, Plate plate, double size, double outlineWidth,
                  double outlinePerSize, double pad);

// Draws `s` centred on `plate`, at `size` or smaller (its outline shrinking
// with it) so that the ink stays inside it with `pad` to spare, and reports it.
void plateText(cairo_t* cr, const std::string& s, Plate plate, double size, Rgb fill, double outlineWidth,
               double pad = 2);

}  // namespace art
