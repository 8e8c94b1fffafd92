/*
 * Recognises bullets by the outline of their glyph. glyph_path finds the glyph in the embedded
 * font program and has FreeType decompose it into scaled points; get_list_shape classifies those
 * by their number and side lengths, and cal_symbol_from_glyph_path turns the shape into a code
 * point. GetCharMap takes the engine lock itself, whereas is_maybe_list_symbol leaves that to its
 * caller.
 */
#include "pdf/text/bullet_glyphs.h"

#include "font/ft_library.h"
#include "pdf/engine/engine_lock.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/engine_font_facts.h"
#include "pdf/pdf_manager.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>

namespace morvent::base {
namespace {

// One move, three lines and the closing line that FreeType adds: 1 + 3 + 1, the last point
// repeating the first.
constexpr std::size_t kRhombusPoints = 5;
// One move and eight curves of three points each: 1 + 8 × 3.
constexpr std::size_t kCirclePoints = 25;
constexpr std::size_t kMaxBulletPoints = 25;
// Applied to lengths already scaled to the requested size, not to font units.
constexpr float kSideTolerance = 0.001f;
// An edge runs along an axis when its shorter component is below this share of its length.
constexpr float kAxisShare = 0.001f;

// Collects the outline's points; an allocation failure stops the decomposition through the
// callbacks' error result, so no exception crosses FreeType's frames.
struct PathBuilder {
  GlyphPath path;
  float scale = 1.0f;
  // Kept in unscaled font units, because conic_to combines it with the raw coordinates FreeType
  // passes.
  FT_Vector last{};

  int add(const FT_Vector* v) noexcept {
    try {
      path.points.push_back({static_cast<float>(v->x) * scale, static_cast<float>(v->y) * scale});
    } catch (...) {
      return kOutlineStopped;
    }
    last = *v;
    return 0;
  }
  static constexpr int kOutlineStopped = 1;
};

// Moves are stored like lines, so contours run together and their points add up in the count.
int move_to(const FT_Vector* to, void* user) { return static_cast<PathBuilder*>(user)->add(to); }
int line_to(const FT_Vector* to, void* user) { return static_cast<PathBuilder*>(user)->add(to); }
int conic_to(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto* b = static_cast<PathBuilder*>(user);
  // The cubic of a quadratic: controls at two thirds towards the quadratic's control.
  const FT_Vector from = b->last;
  // Multiplying before dividing keeps the integer rounding under one unit: from 0, control 100 and
  // end 200 give controls at 66 and 134.
  const FT_Vector c1{from.x + 2 * (control->x - from.x) / 3, from.y + 2 * (control->y - from.y) / 3};
  const FT_Vector c2{to->x + 2 * (control->x - to->x) / 3, to->y + 2 * (control->y - to->y) / 3};
  if (const int error = b->add(&c1)) return error;
  if (const int error = b->add(&c2)) return error;
  return b->add(to);
}
int cubic_to(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* b = static_cast<PathBuilder*>(user);
  if (const int error = b->add(c1)) return error;
  if (const int error = b->add(c2)) return error;
  return b->add(to);
}

FT_UInt glyph_index(FT_Face face, std::uint32_t value, bool is_char_code) {
  // A character code skips the Unicode charmap, where it could hit an unrelated glyph.
  if (!is_char_code && FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) {
    if (FT_UInt g = FT_Get_Char_Index(face, value)) return g;
  }
  if (FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0) {
    if (FT_UInt g = FT_Get_Char_Index(face, value)) return g;
    if (value <= 0xFF) {
      // Symbol fonts often place their glyphs from 0xF000 up, so 0xB7 is tried again as 0xF0B7.
      if (FT_UInt g = FT_Get_Char_Index(face, 0xF000 | value)) return g;
    }
  }
  if (is_char_code) {
    for (int m = 0; m < face->num_charmaps; ++m) {
      FT_Set_Charmap(face, face->charmaps[m]);
      if (FT_UInt g = FT_Get_Char_Index(face, value)) return g;
    }
    // A CID font with an identity mapping: the code is the glyph.
    if (face->num_charmaps == 0 && value < static_cast<std::uint32_t>(face->num_glyphs)) return value;
  }
  return 0;
}

// Reads p[0] to p[4] unchecked; get_list_shape tests the size first. The last condition rejects
// points collapsed onto one spot.
bool rhombus(const std::vector<nimbel::common::Point>& p) {
  const float d01 = distance(p[0], p[1]);
  const float d12 = distance(p[1], p[2]);
  const float d23 = distance(p[2], p[3]);
  const float d34 = distance(p[3], p[4]);
  return std::fabs(d01 - d12) < kSideTolerance && std::fabs(d23 - d34) < kSideTolerance &&
         std::fabs(d12 - d23) < kSideTolerance && d01 > 0;
}

bool along_an_axis(const nimbel::common::Point& a, const nimbel::common::Point& b) {
  const float dx = std::fabs(b.x - a.x);
  const float dy = std::fabs(b.y - a.y);
  // An edge 10 wide and 0.005 high passes, as 0.005 is below 0.01. The strict comparison refuses
  // an edge of no length.
  return std::min(dx, dy) < kAxisShare * std::max(dx, dy);
}

}  // namespace

std::optional<GlyphPath> glyph_path(engine::FPDF_FONT font, std::uint32_t value, bool is_char_code,
                                    float size) {
  const MemoryFace face = MemoryFace::open(font_program_bytes(font));
  if (!face) return std::nullopt;
  std::optional<GlyphPath> result;
  const FT_UInt glyph = glyph_index(face.get(), value, is_char_code);
  if (glyph != 0 && FT_Load_Glyph(face.get(), glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) == 0 &&
      face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    PathBuilder builder;
    // FT_LOAD_NO_SCALE leaves font units, so at size 12 in a 2048-unit em an x of 1024 becomes 6.
    builder.scale = face->units_per_EM > 0 ? size / static_cast<float>(face->units_per_EM) : 1.0f;
    const FT_Outline_Funcs funcs{move_to, line_to, conic_to, cubic_to, 0, 0};
    // A partly built path is dropped on error. A blank glyph succeeds with no points, which keeps
    // it apart from a missing one.
    if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &builder) == 0) result = std::move(builder.path);
  }
  return result;
}

ListShape get_list_shape(const GlyphPath& path) {
  const std::vector<nimbel::common::Point>& p = path.points;
  if (p.size() == kCirclePoints) return kCircle;
  if (p.size() != kRhombusPoints || !rhombus(p)) return kNoListShape;
  // Two adjacent sides suffice once all four are equal. (0,0), (4,0), (4,4), (0,4) is a square;
  // (2,0), (4,2), (2,4), (0,2) has slanted sides and is a diamond.
  return along_an_axis(p[0], p[1]) && along_an_axis(p[1], p[2]) ? kSquare : kDiamond;
}

bool cal_symbol_from_glyph_path(const GlyphPath& path, std::uint32_t& code) {
  if (path.points.empty()) {
    code = 0x20;
    return true;
  }
  switch (get_list_shape(path)) {
    case kSquare:
      code = 0x25A0;
      return true;
    case kDiamond:
      code = 0x2666;
      return true;
    case kCircle:
      code = 0x25CF;
      return true;
    case kNoListShape:
      break;
  }
  // Leaves `code` untouched.
  return false;
}

bool is_maybe_list_symbol(engine::FPDF_FONT font, std::uint32_t value, bool is_char_code, float size) {
  const std::optional<GlyphPath> path = glyph_path(font, value, is_char_code, size);
  if (!path || path->points.size() > kMaxBulletPoints) return false;
  const std::size_t n = path->points.size();
  // Looser than get_list_shape: five points with unequal sides pass here.
  return n == 0 || n == kRhombusPoints || n == kCirclePoints;
}

nimbel::common::CharMap PDFManager::GetCharMap(engine::FPDF_FONT font, std::uint32_t value, bool is_char_code,
                                               float size) {
  engine::EngineLock lock;
  nimbel::common::CharMap map;
  const std::optional<GlyphPath> path = glyph_path(font, value, is_char_code, size);
  // A blank glyph counts too, matching the 0x20 of cal_symbol_from_glyph_path.
  if (path && (path->points.empty() || get_list_shape(*path) != kNoListShape)) map.replacement = 1;
  return map;
}

nimbel::common::Rect GetRect(int height, const TextMatrix& matrix, const CharRect& rect) {
  const CharRect mapped = rect.transformed(matrix);
  // Flips after mapping: with height 800, a top of 700 becomes 100 and a bottom of 690 becomes
  // 110.
  return {static_cast<float>(mapped.left), static_cast<float>(height - mapped.top),
          static_cast<float>(mapped.right), static_cast<float>(height - mapped.bottom)};
}

float distance(const nimbel::common::Point& a, const nimbel::common::Point& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

}  // namespace morvent::base
