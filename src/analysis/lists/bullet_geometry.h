#pragma once

#include <cstdint>
#include <string>

#include "analysis/lists/numbering_options.h"
#include "model/list_object.h"
#include "model/text_model.h"

// Where a line's bullet and its text stand, whether two lines carry one bullet, whether a
// line-start glyph may be a bullet, and where a cut-off marker object stands.
namespace morvent::core {

struct BulletBodyGeom {
  nimbel::common::Char marker;
  bool has_body = false;
  float marker_x = 0.0f;
  float marker_right = 0.0f;
  float body_x = 0.0f;
  bool gap_after_marker = false;
  std::string marker_font;
  std::string body_font;
  std::string marker_font_key;
  std::string body_font_key;
};

struct BulletColumns {
  float marker_column_x = 0.0f;
  float body_column_x = 0.0f;
  float marker_tolerance = 0.0f;
  float body_tolerance = 0.0f;
};

struct BulletColumnEvidence {
  nimbel::common::Char marker;
  BulletBodyGeom geometry;
  BulletColumns columns;
};

// Tab, space or ideographic space.
bool is_list_blank(std::uint32_t cp);
// Below U+0020, U+007F, or U+0080 to U+009F.
bool is_list_control(std::uint32_t cp);
bool is_ascii_alnum(std::uint32_t cp);
// U+2010 to U+2015, hyphen-minus, minus sign and the full-width hyphen-minus.
bool is_list_dash(std::uint32_t cp);
// Not U+0000, not white space, not the ideographic space.
bool is_list_ink(std::uint32_t cp);

// The first visible character of the line as marker, the next visible one as body. True when a
// marker was found.
bool ExtractBulletBodyGeom(const nimbel::common::TextLine& line, BulletBodyGeom& geometry);
// Same code point and blank flag, and the same source font (by key, else by family key).
bool SameBulletIdentity(const BulletBodyGeom& a, const BulletBodyGeom& b);
// The line-start glyph may head an item of a multi-line bullet list.
bool IsSafeMultiLineBulletCandidate(const BulletBodyGeom& geometry, const utils::NumberingOptions* options);

// Horizontal extent of the non-blank glyphs of a marker object; `trailing_blank` when a blank
// with a box follows the last of them. False when it has none.
bool GetListMarkerGeometry(const nimbel::common::TextObject& marker, float& right, float& left, bool& trailing_blank);
// Every marker stands inside the container and ends before its item's text (enclosed decimal
// markers with room to spare).
bool HasListMarkerBeforeBodyColumn(const nimbel::common::ListObject& list, const nimbel::common::Rect& container);

// 0.12 x the marker glyph's height, clamped to 0.75..1.5 pt.
float bullet_alignment_tolerance(const nimbel::common::Char& marker);

}  // namespace morvent::core
