#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "model/enums.h"
#include "model/geometry.h"

// The text tree of the page model: a line holds spans, a span holds glyphs sharing one style.
namespace nimbel::common {

// One glyph. Trivially copyable so glyph vectors can be sorted and spliced as raw memory.
struct Char {
  uint32_t char_code = 0;         // code in the source font
  uint32_t source_object_id = 0;  // source text object or fragment, 0 none
  int32_t source_order = -1;      // paint order of that source object, -1 none
  float ascent = 0.0f;            // size x font ascent x 0.001
  float descent = 0.0f;           // size x font descent x 0.001
  uint32_t code_point = 0;        // Unicode code point written to output
  uint32_t alt_code = 0;          // non-zero counts as content
  bool keep = false;              // keep even with an empty box
  bool generated = false;         // inserted by extraction (a space between words)
  bool gap_mark = false;
  bool hyphen = false;
  Point origin;
  Rect box;
  float char_value = NAN;   // right edge in points when finite
  int32_t char_index = -1;  // image index of the glyph of an image span
  int32_t char_group = -1;
  bool char_mark = false;

  bool has_source_flow_identity() const { return source_object_id != 0 && source_order != -1; }
};

// Style of a span. Equality compares every field except has_char_spacing. Copies and moves are
// member-wise but leave alone the strings that are empty on both sides, as nearly all are: such
// a style costs a few size checks instead of a buffer copy per string.
struct Style {
  bool join_barrier = false;  // on a line's first span: cleanup does not join the line to the next
  std::array<bool, 2> leading_flags{};
  bool underline = false;
  bool strike_through = false;
  bool double_underline = false;  // with underline: drawn as two rules
  bool double_strike = false;     // with strike_through: drawn as two rules
  bool overline = false;
  bool has_background = false;
  bool bold = false;
  bool italic = false;
  bool small_caps = false;     // lower-case letters drawn as small capitals
  bool hyperlink = false;      // link_target is the URI the span links to
  bool internal_link = false;  // bookmark_link names the place in the document it links to
  bool superscript = false;
  bool subscript = false;
  std::array<bool, 2> trailing_flags{};
  int32_t horizontal_scale = 100;  // percent
  float font_size = 12.0f;
  float char_spacing = 0.0f;
  bool has_char_spacing = false;  // char_spacing is an exact value to be written
  float baseline_shift = 0.0f;
  float line_height = 0.0f;  // Word line height of the span in points
  Color color;
  Color background_color;
  Color underline_color;
  Color decoration_color;
  Color overline_color;
  FontLanguage language = FontLanguage::kLatin;
  std::string link_target;
  std::string bookmark_link;
  std::string font_family;
  std::string source_font_name;
  std::string matched_font_name;
  std::array<std::string, 3> further_font_names;  // travel with the three names above
  std::array<std::string, 11> carried_strings_a;
  bool carried_flag = false;
  std::array<std::string, 10> carried_strings_b;

  Style() = default;
  Style(const Style& other);
  Style(Style&& other) noexcept;
  Style& operator=(const Style& other);
  Style& operator=(Style&& other) noexcept;
  ~Style() = default;

  friend bool operator==(const Style& a, const Style& b);
};

// The underline is drawn in a colour of its own, not in the text's (alpha aside).
inline bool has_own_underline_colour(const Style& style) {
  const Color& line = style.underline_color;
  return line.r != style.color.r || line.g != style.color.g || line.b != style.color.b;
}

// The part of a resolved output-font plan that a span keeps.
struct ResolvedFontPlanSnapshot {
  bool present = false;    // the span carries a plan
  bool finalised = false;  // a finalised plan is not resolved again
  bool measured_face_verified = false;
  std::string profile_id;       // id of the Word target profile
  std::string physical_id;      // physical id of the chosen face
  std::string measured_family;  // must equal the style's font_family for the plan to match
  std::string code_point_hash;
  std::string hash;
  std::string reason;
  int32_t half_points = 0;
  int32_t horizontal_scale = 100;
  int32_t spacing_twips = 0;
  int32_t line_height_milli = 0;  // style line_height x 1000, rounded
  float mean_natural_advance = 0.0f;
  float harfbuzz_advance = 0.0f;
  float core_text_advance = 0.0f;
  float word_ascent = 0.0f;
  float word_descent = 0.0f;
  float word_line_gap = 0.0f;
  float ascent = 0.0f;
  float descent = 0.0f;
  float line_gap = 0.0f;
  float ink_top = 0.0f;
  float ink_bottom = 0.0f;
};

// Kinds of an inline overlay: a box, a text box with its own fitted run, and a stacked
// fraction that takes its host span's metrics.
inline constexpr int32_t kBoxOverlay = 0;
inline constexpr int32_t kTextBoxOverlay = 1;
inline constexpr int32_t kFractionOverlay = 2;

// An inline overlay of a span, e.g. a stacked fraction drawn over the line.
struct TextInlineOverlay {
  int32_t kind = kBoxOverlay;
  Rect rect;
  int32_t order = 0;
  std::string text;  // or the numerator of a fraction
  std::string denominator;
  std::string open_delimiter;
  std::string close_delimiter;
  Style style;
  int32_t horizontal_scale = 100;
  int32_t spacing_twips = 0;
  Color fill_color;
  bool has_fill = false;
  Color line_color;
  bool has_line = false;
};

// Everything of a span but its glyphs, text and overlays.
struct TextSpanAttributes {
  bool is_split_piece = false;  // later piece of a split OCR running-margin span; also a tab-stop mark
  bool is_ocr = false;
  const void* source_font = nullptr;  // not owned; OCR spans hold their line key here
  uint64_t source_line_id = 0;
  std::string font_name;
  float rotation = 0.0f;  // radians
  float max_font_value = -1.0f;
  int32_t tab_count = 0;  // 0 in split pieces
  int32_t split_piece = 0;
  uint8_t leading_tab = 0;        // a table column tab precedes the span in Word output
  int32_t leading_tab_count = 0;  // tabs of that column mark
  Style style;
  Rect rect;
  Rect line_rect;  // box of the OCR source line; may be invalid
  int32_t source_index = -1;
  int32_t image_index = -1;  // position of the inline image this span stands for
  int32_t char_count = 0;
  Orientation orientation = Orientation::kHorizontal;
  bool unmapped_text = false;
  std::string source_font_identity;
  int32_t extracted_horizontal_scale = 0;
  float extracted_font_size = 0.0f;
  ResolvedFontPlanSnapshot font_plan;
};

// Selects the span constructor that copies a span's attributes and leaves its content empty.
struct WithoutContent {};
inline constexpr WithoutContent kWithoutContent{};

// A run of glyphs with one style.
struct TextSpan : TextSpanAttributes {
  std::string text;
  std::vector<Char> chars;
  std::vector<TextInlineOverlay> overlays;

  TextSpan() = default;
  // The source's attributes with no text, glyphs or overlays.
  TextSpan(const TextSpan& source, WithoutContent) : TextSpanAttributes(source) {}

  // Span operations (span_operations.cpp).
  void cleanup(bool keep_blanks = true);
  std::vector<TextSpan> split(const Rect& band) const;
  void merge(TextSpan& other);
  bool is_all_for_char(unsigned int cp) const;
  // Tabs written before the span: its tab-stop tabs and its column-tab mark.
  int32_t tabs_before() const;
  // The span starts at a tab: a tab-stop mark, tab-stop tabs or a column tab.
  bool begins_at_tab() const;
  bool has_leading_tab() const;
  void clear_leading_tab();
};

struct TextLine {
  int32_t line_end_flag = 0;  // 0 in lines made by splitting
  float rotation = 0.0f;      // radians
  bool horizontal = true;
  Rect rect;
  int32_t layout_mark = 0;  // reset by cleanup and splitting
  std::vector<TextSpan> spans;
  std::vector<float> marks;

  // Line operations (line_operations.cpp).
  void cleanup(bool keep_blanks = true);
  bool split_x(float x0, float x1, std::vector<TextLine>* out);
  std::string get_text() const;
  std::wstring get_wtext() const;
  bool empty() const;
};

}  // namespace nimbel::common

namespace nimbel::common {

// Hash consistent with Style equality (hashes a subset of the compared fields).
struct StyleHash {
  std::size_t operator()(const Style& style) const;
};

}  // namespace nimbel::common
