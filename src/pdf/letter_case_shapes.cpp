/*
 * Decides whether lower-case glyphs look like capitals by rasterising both cases of a few letters
 * on a small grid and measuring the ink they share. Each outline is stretched to the same square,
 * so size and proportions drop out and only shape counts. The mean overlap of the usable pairs is
 * then held against a threshold.
 */
#include "pdf/letter_case_shapes.h"

#include "font/ft_library.h"

#include FT_OUTLINE_H

#include <array>
#include <optional>

namespace morvent::base {
namespace {

constexpr int kGrid = 32;                 // ink cells per side
constexpr unsigned char kInkLevel = 128;  // coverage of a cell counted as ink
constexpr int kLeastPairs = 2;
constexpr double kCapitalShapeOverlap = 0.7;  // text faces' pairs overlap far less
constexpr std::array<char, 7> kDistinctLetters = {'a', 'e', 'g', 'n', 'r', 'd', 'q'};

using InkCells = std::array<bool, kGrid * kGrid>;

// The glyph's outline ink scaled to fill the grid; none without an outline glyph of ink.
std::optional<InkCells> ink_cells(FT_Face face, FT_ULong code_point) {
  // Glyph 0 is the missing-glyph shape; if both cases fell back to it they would match perfectly,
  // so it is refused.
  const FT_UInt glyph = FT_Get_Char_Index(face, code_point);
  if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
      face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
    return std::nullopt;
  }
  FT_Outline& outline = face->glyph->outline;
  FT_BBox box;
  FT_Outline_Get_CBox(&outline, &box);
  const FT_Pos width = box.xMax - box.xMin;
  const FT_Pos height = box.yMax - box.yMin;
  if (width <= 0 || height <= 0) return std::nullopt;
  FT_Outline_Translate(&outline, -box.xMin, -box.yMin);
  // The 16.16 factors turn font units into 26.6 pixels: a box 1024 units wide gets 2048 / 1024 =
  // 2.0 and becomes 2048, which is 32 pixels.
  const FT_Matrix to_grid{FT_DivFix(kGrid * 64, width), 0, 0, FT_DivFix(kGrid * 64, height)};
  FT_Outline_Transform(&outline, &to_grid);
  std::array<unsigned char, kGrid * kGrid> coverage{};
  FT_Bitmap bitmap{};
  bitmap.rows = kGrid;
  bitmap.width = kGrid;
  bitmap.pitch = kGrid;
  bitmap.buffer = coverage.data();
  bitmap.num_grays = 256;
  bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
  if (FT_Outline_Get_Bitmap(thread_ft_library(), &outline, &bitmap) != 0) return std::nullopt;
  InkCells cells{};
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = coverage[i] >= kInkLevel;
  return cells;
}

// Shared ink over the ink of either.
double overlap(const InkCells& a, const InkCells& b) {
  int both = 0, either = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    both += a[i] && b[i];
    either += a[i] || b[i];
  }
  return either == 0 ? 0.0 : static_cast<double>(both) / either;
}

}  // namespace

bool lower_case_draws_capitals(FT_Face face) {
  // The letters are looked up as Unicode code points, which another charmap could map to other
  // glyphs.
  if (face == nullptr || face->charmap == nullptr || face->charmap->encoding != FT_ENCODING_UNICODE) return false;
  int pairs = 0;
  double total = 0.0;
  for (char letter : kDistinctLetters) {
    const std::optional<InkCells> lower = ink_cells(face, static_cast<FT_ULong>(letter));
    const std::optional<InkCells> upper =
        lower ? ink_cells(face, static_cast<FT_ULong>(letter - 'a' + 'A')) : std::nullopt;
    if (!upper) continue;
    ++pairs;
    total += overlap(*lower, *upper);
  }
  // Testing the count first also avoids dividing by zero. Overlaps of 0.8 and 0.7 average 0.75 and
  // pass.
  return pairs >= kLeastPairs && total / pairs >= kCapitalShapeOverlap;
}

}  // namespace morvent::base
