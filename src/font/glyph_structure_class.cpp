#include "font/glyph_structure_class.h"

#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace font {
namespace {

using substitution::StructureClass;

constexpr FT_UInt kPixelsPerEm = 200;
// Rows a glyph needs before its stems can be told from its serifs.
constexpr int kMinGlyphRows = 24;
// The two heights, as shares of the glyph's height from one end, where a stem is measured:
// above the serifs and below the bar of "H" and the arches of "n", "h" and "m".
constexpr double kNearStemShare = 0.18;
constexpr double kFarStemShare = 0.32;
// A serif reaches past both sides of its stem by at least this share of the stem's width; a
// plain end by less than kPlainReach on either side.
constexpr double kSerifReach = 0.25;
constexpr double kPlainReach = 0.15;
constexpr double kMinSerifPixels = 2.0;
// Stroke contrast (side over top thickness of a round letter): serif faces reach the first,
// sans serif faces stay below the second.
constexpr double kSerifContrast = 1.7;
constexpr double kSansContrast = 1.45;
// Stems leaning more than this (columns per row, about 6 degrees) make an italic, whose
// lower-case stems end in plain strokes or hooks whatever its class.
constexpr double kItalicSlant = 0.1;
// Plain stem ends that tell a sans serif face without help from its contrast, and how many
// plain ends outweigh one serif (a bracket or spur some sans serif faces draw).
constexpr int kMinPlainEnds = 2;
constexpr int kPlainEndsPerSerif = 3;
// The serif ends an italic needs: the ends of slanted stems cut by one row look wider than
// they are.
constexpr int kMinItalicSerifEnds = 3;

// Letters whose stems end on the baseline, and those whose stems also end in a head at the top.
constexpr std::string_view kCapitalFootLetters = "IHT";
constexpr std::string_view kLowerFootLetters = "linhm";
constexpr std::string_view kHeadLetters = "IH";
constexpr std::string_view kRoundLetters = "oOec";

// The glyph of an ASCII letter: through a Unicode character map, else by its glyph name.
FT_UInt letter_glyph(FT_Face face, char letter) {
  const bool unicode_map = face->charmap != nullptr && face->charmap->encoding == FT_ENCODING_UNICODE;
  if (const FT_UInt glyph = unicode_map ? FT_Get_Char_Index(face, static_cast<unsigned char>(letter)) : 0) {
    return glyph;
  }
  if (!FT_HAS_GLYPH_NAMES(face)) return 0;
  char name[2] = {letter, '\0'};
  return FT_Get_Name_Index(face, name);
}

struct InkRun {
  int left = 0;  // columns, inclusive
  int right = 0;
  double width() const { return right - left + 1; }
  double center() const { return (left + right) / 2.0; }
};

// A glyph rendered without hinting; ink where the coverage is at least half. Rows count down.
class GlyphInk {
 public:
  static std::optional<GlyphInk> render(FT_Face face, char letter) {
    const FT_UInt glyph = letter_glyph(face, letter);
    if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0) return std::nullopt;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.rows == 0 || bitmap.width == 0) return std::nullopt;
    GlyphInk ink;
    ink.width_ = static_cast<int>(bitmap.width);
    ink.rows_ = static_cast<int>(bitmap.rows);
    ink.ink_.resize(static_cast<std::size_t>(ink.width_) * ink.rows_);
    for (int y = 0; y < ink.rows_; ++y) {
      const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
      for (int x = 0; x < ink.width_; ++x) ink.ink_[ink.index(x, y)] = row[x] >= 128;
    }
    if (!ink.find_extent()) return std::nullopt;
    return ink;
  }

  int top() const { return top_; }
  int bottom() const { return bottom_; }
  int height() const { return bottom_ - top_ + 1; }

  std::vector<InkRun> runs_in_row(int y) const {
    std::vector<InkRun> runs;
    for (int x = 0; x < width_; ++x) {
      if (!at(x, y)) continue;
      InkRun run{x, x};
      while (run.right + 1 < width_ && at(run.right + 1, y)) ++run.right;
      runs.push_back(run);
      x = run.right;
    }
    return runs;
  }

  // The ink's first run down column `x` from the top; zero length when the column is blank.
  int first_run_down(int x) const {
    int y = 0;
    while (y < rows_ && !at(x, y)) ++y;
    int length = 0;
    while (y + length < rows_ && at(x, y + length)) ++length;
    return length;
  }

  int left() const { return left_; }
  int right() const { return right_; }

 private:
  std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
  bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < rows_ && ink_[index(x, y)]; }

  bool find_extent() {
    top_ = rows_;
    left_ = width_;
    for (int y = 0; y < rows_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (!at(x, y)) continue;
        top_ = std::min(top_, y);
        bottom_ = y;
        left_ = std::min(left_, x);
        right_ = std::max(right_, x);
      }
    }
    return top_ < rows_;
  }

  int width_ = 0;
  int rows_ = 0;
  std::vector<bool> ink_;
  int top_ = 0, bottom_ = 0, left_ = 0, right_ = 0;
};

struct StemEndVotes {
  int serif = 0;
  int plain = 0;
  double slant_sum = 0.0;  // of the stems measured
  int stems = 0;
  bool italic_face = false;  // set once the capitals and the lower case are both read

  bool italic() const { return stems > 0 && slant_sum / stems > kItalicSlant; }
};

// The row `share` of the glyph's height in from its top or bottom end.
int row_from_end(const GlyphInk& ink, bool top_end, double share) {
  const int offset = static_cast<int>(std::lround(share * (ink.height() - 1)));
  return top_end ? ink.top() + offset : ink.bottom() - offset;
}

// Follows each stem crossing the glyph near one end (its width and slant from two rows) to the
// end, and votes for a serif when the ink there reaches past both sides of the stem, for a
// plain end when it reaches past neither.
void vote_stem_ends(const GlyphInk& ink, bool top_end, StemEndVotes& votes) {
  if (ink.height() < kMinGlyphRows) return;
  const int near_row = row_from_end(ink, top_end, kNearStemShare);
  const int far_row = row_from_end(ink, top_end, kFarStemShare);
  const std::vector<InkRun> near = ink.runs_in_row(near_row);
  const std::vector<InkRun> far = ink.runs_in_row(far_row);
  if (near.empty() || near.size() != far.size()) return;
  const int end_row = row_from_end(ink, top_end, 1.5 / ink.height());
  const std::vector<InkRun> ends = ink.runs_in_row(end_row);
  for (std::size_t i = 0; i < near.size(); ++i) {
    const double stem = (near[i].width() + far[i].width()) / 2.0;
    const double slant = (near[i].center() - far[i].center()) / (near_row - far_row);
    const double center = near[i].center() + slant * (end_row - near_row);
    votes.slant_sum += std::fabs(slant);
    ++votes.stems;
    const auto end = std::find_if(ends.begin(), ends.end(),
                                  [&](const InkRun& run) { return run.left <= center && center <= run.right; });
    if (end == ends.end()) continue;
    const double left_reach = center - stem / 2.0 - end->left;
    const double right_reach = end->right - (center + stem / 2.0);
    if (std::min(left_reach, right_reach) >= std::max(kSerifReach * stem, kMinSerifPixels)) {
      ++votes.serif;
    } else if (std::max(left_reach, right_reach) < kPlainReach * stem) {
      ++votes.plain;
    }
  }
}

// A round letter's side thickness (below the bar of "e") over its thickness at the top.
std::optional<double> stroke_contrast(const GlyphInk& ink) {
  if (ink.height() < kMinGlyphRows) return std::nullopt;
  const std::vector<InkRun> runs = ink.runs_in_row(row_from_end(ink, false, 0.4));
  const int top = ink.first_run_down((ink.left() + ink.right()) / 2);
  if (runs.size() < 2 || top == 0) return std::nullopt;
  return runs.front().width() / top;
}

std::optional<double> median_contrast(FT_Face face) {
  std::vector<double> contrasts;
  for (const char letter : kRoundLetters) {
    if (const std::optional<GlyphInk> ink = GlyphInk::render(face, letter)) {
      if (const std::optional<double> contrast = stroke_contrast(*ink)) contrasts.push_back(*contrast);
    }
  }
  if (contrasts.empty()) return std::nullopt;
  std::nth_element(contrasts.begin(), contrasts.begin() + contrasts.size() / 2, contrasts.end());
  return contrasts[contrasts.size() / 2];
}

StemEndVotes stem_end_votes(FT_Face face, std::string_view letters) {
  StemEndVotes votes;
  for (const char letter : letters) {
    const std::optional<GlyphInk> ink = GlyphInk::render(face, letter);
    if (!ink) continue;
    vote_stem_ends(*ink, false, votes);
    if (kHeadLetters.find(letter) != std::string_view::npos) vote_stem_ends(*ink, true, votes);
  }
  return votes;
}

// The stem ends of the capitals, and of the lower-case letters unless they lean.
StemEndVotes telling_stem_ends(FT_Face face) {
  StemEndVotes votes = stem_end_votes(face, kCapitalFootLetters);
  const StemEndVotes lower = stem_end_votes(face, kLowerFootLetters);
  votes.italic_face = votes.stems > 0 ? votes.italic() : lower.italic();
  if (!votes.italic_face) {
    votes.serif += lower.serif;
    votes.plain += lower.plain;
  }
  return votes;
}

// Serifs where the stems show them; else the stroke contrast, which also tells the serif
// italics whose stems end in plain strokes or hooks.
StructureClass outline_class(FT_Face face) {
  if (FT_Set_Pixel_Sizes(face, 0, kPixelsPerEm) != 0) return substitution::kUnclassified;
  const StemEndVotes votes = telling_stem_ends(face);
  const int min_serifs = votes.italic_face ? kMinItalicSerifEnds : 1;
  if (votes.serif > votes.plain && votes.serif >= min_serifs) return substitution::kSerif;
  if (votes.plain >= std::max(kMinPlainEnds, kPlainEndsPerSerif * votes.serif)) return substitution::kSansSerif;
  const std::optional<double> contrast = median_contrast(face);
  if (contrast && *contrast >= kSerifContrast) return substitution::kSerif;
  if (contrast && *contrast < kSansContrast && votes.serif == 0) return substitution::kSansSerif;
  return substitution::kUnclassified;
}

// The class of the IBM font family class (the high byte of the OS/2 sFamilyClass).
StructureClass os2_family_class(FT_Face face) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 == nullptr) return substitution::kUnclassified;
  switch (os2->sFamilyClass >> 8) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
      return substitution::kSerif;
    case 8:
      return substitution::kSansSerif;
    case 10:
      return substitution::kScript;
    default:
      return substitution::kUnclassified;
  }
}

}  // namespace

StructureClass program_structure_class(FT_Face face) {
  if (face == nullptr) return substitution::kUnclassified;
  if (FT_IS_FIXED_WIDTH(face)) return substitution::kMonospaced;
  if (const StructureClass declared = os2_family_class(face); declared != substitution::kUnclassified) return declared;
  return glyph_structure_class(face);
}

StructureClass glyph_structure_class(FT_Face face) {
  if (face == nullptr || !FT_IS_SCALABLE(face)) return substitution::kUnclassified;
  return outline_class(face);
}

}  // namespace font
