/*
 * Works out angles, boxes and wrapping for text frames from a text's box in points, its rotation
 * in radians and its font sizes. clockwise_degrees gives the angle that frame_rotation,
 * quarter_turn_flow and the two rotated frame functions start from. These two lay out an unturned
 * box and then pass it to expand_rotated_label_text_box_rect, which has to run last because it
 * measures the box it enlarges. widen_by_alignment and frame_wraps both rely on keeps_own_lines,
 * so they must be given the same keep_line_breaks for margin and wrapping to agree.
 */
#include "docx/maker/docx_text_frame_geometry.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "docx/model/docx_units.h"
#include "model/rotation_tolerance.h"
#include "model/utf8.h"

namespace morvent::conversion::docx {

using nimbel::common::AlignmentType;
using nimbel::common::Rect;
using nimbel::common::TextObject;
using razizov::model::RectEmu;

namespace {

constexpr double kPi = 3.14159265;
constexpr double kDegreeTolerance = 0.001;

float first_span_font_size(const TextObject& text) {
  if (text.lines.empty() || text.lines.front().spans.empty()) return 0.0f;
  return text.lines.front().spans.front().style.font_size;
}

float largest_font_size(const TextObject& text) {
  float largest = 0.0f;
  for (const auto& line : text.lines) {
    for (const auto& span : line.spans) largest = std::max(largest, span.style.font_size);
  }
  return largest;
}

bool near_degrees(double angle, double target) { return std::fabs(angle - target) <= kDegreeTolerance; }

// Left, top and bottom of a frame one font size high around the box's centre, and a right
// edge that makes it as long as the text before rotation.
RectEmu upright_length_frame(const Rect& box, float font_size, double degrees) {
  const double centre = (static_cast<double>(box.top) + box.bottom) / 2.0;
  double cosine = std::cos(kPi * degrees / 180.0);
  // Near 90 and 270 degrees the cosine nears zero and the division would make the frame endless,
  // so the width is then used undivided. At 60 degrees the cosine is 0.5 and a box 100 wide gives
  // a frame 200 long.
  if (std::fabs(cosine) < 0.001) cosine = 1.0;
  return RectEmu{to_emu(box.left), to_emu(centre - font_size / 2.0),
                 to_emu((static_cast<double>(box.right) - box.left) / cosine + box.left),
                 to_emu(centre + font_size / 2.0)};
}

// The box before rotation by `degrees`, around the rotated box's centre.
Rect unrotated_box(const Rect& box, double degrees) {
  const double theta = degrees * kPi / 180.0;
  const double c = std::fabs(std::cos(theta));
  const double s = std::fabs(std::sin(theta));
  // A text w by h turned by theta fills a box of w * c + h * s by w * s + h * c; the lines below
  // solve this for w and h. The divisor is zero at 45 degrees, where the two equations become one,
  // and the box is then returned unchanged. At 90 degrees c is 0 and s is 1, so a box 20 by 100
  // comes back as 100 by 20.
  const double divisor = std::cos(theta) * std::cos(theta) - std::sin(theta) * std::sin(theta);
  if (std::fabs(divisor) < 0.0001) return box;
  const double width = static_cast<double>(box.right) - box.left;
  const double height = static_cast<double>(box.bottom) - box.top;
  const double half_width = (width / 2.0 * c - height / 2.0 * s) / divisor;
  const double half_height = (height / 2.0 * c - width / 2.0 * s) / divisor;
  const double cx = (static_cast<double>(box.left) + box.right) / 2.0;
  const double cy = (static_cast<double>(box.top) + box.bottom) / 2.0;
  return Rect{static_cast<float>(cx - half_width), static_cast<float>(cy - half_height),
              static_cast<float>(cx + half_width), static_cast<float>(cy + half_height)};
}

bool is_cjk(char32_t cp) {
  constexpr char32_t kRanges[][2] = {{0x1100, 0x11FF},   {0x2E80, 0x2FFF},   {0x3040, 0x30FF},
                                     {0x31A0, 0x31BF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},
                                     {0xAC00, 0xD7AF},   {0xF900, 0xFAFF},   {0x20000, 0x2A6DF},
                                     {0x2A700, 0x2EBEF}, {0x30000, 0x3134F}};
  return std::any_of(std::begin(kRanges), std::end(kRanges),
                     [cp](const auto& range) { return cp >= range[0] && cp <= range[1]; });
}

bool is_visible(char32_t cp) { return cp != '\t' && cp != '\n' && cp != '\r' && cp != ' ' && cp != 0x3000; }

std::vector<char32_t> decoded_text(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t pos = 0; pos < text.size();) out.push_back(utils::utf8::decode_next(text, &pos));
  return out;
}

// The span's code points: from its characters when they hold CJK, else from its text.
std::vector<char32_t> label_code_points(const nimbel::common::TextSpan& span) {
  std::vector<char32_t> from_chars;
  for (const auto& c : span.chars) from_chars.push_back(c.code_point != 0 ? c.code_point : c.alt_code);
  if (std::any_of(from_chars.begin(), from_chars.end(), is_cjk)) return from_chars;
  return decoded_text(span.text);
}

// The rotation is first brought into one positive turn, so 4.712389 and -1.570796 both match.
bool is_left_quarter_turn(float rotation) {
  constexpr double kTurn = 2.0 * kPi;
  double reduced = std::fmod(static_cast<double>(rotation), kTurn);
  if (reduced < 0.0) reduced += kTurn;
  constexpr double kRadianTolerance = 0.001;
  return std::fabs(reduced - 4.712389) <= kRadianTolerance &&
         std::fabs(reduced - kPi / 2.0) > kRadianTolerance;
}

// The last line's flag is not read, as no line follows it. An empty text has no last line to step
// back from, hence the zero, and counts as broken.
bool all_lines_broken(const TextObject& text) {
  return std::all_of(text.lines.begin(), text.lines.end() - (text.lines.empty() ? 0 : 1),
                     [](const auto& line) { return line.line_end_flag != 0; });
}

// The lines stand as written: a single line, or kept breaks after every line.
bool keeps_own_lines(const TextObject& text, bool keep_line_breaks) {
  return text.lines.size() < 2 || (keep_line_breaks && all_lines_broken(text));
}

}  // namespace

bool DocxTextFrameGeometry::is_upright(float rotation) {
  return std::fabs(rotation) < nimbel::common::kRotationTolerance;
}

double DocxTextFrameGeometry::clockwise_degrees(float rotation) {
  // The negated test also sends NaN to 0. A rotation of 1.570796 gives (2 - 0.5) * 180 = 270
  // degrees; a tiny one such as 0.001 would give about 359.94 and is held at 359.
  if (!(rotation > 0.0f)) return 0.0;
  return std::clamp((2.0 - rotation / kPi) * 180.0, 0.0, 359.0);
}

std::int32_t DocxTextFrameGeometry::frame_rotation(float rotation) {
  constexpr float kUnitsPerDegree = 60000.0f;
  return static_cast<std::int32_t>(
      std::llroundf(static_cast<float>(360.0 - clockwise_degrees(rotation)) * kUnitsPerDegree));
}

std::optional<razizov::model::TextFrameFlow> DocxTextFrameGeometry::quarter_turn_flow(float rotation) {
  constexpr double kQuarterTurnTolerance = 0.1;  // degrees
  const double degrees = clockwise_degrees(rotation);
  if (std::fabs(degrees - 90.0) <= kQuarterTurnTolerance) return razizov::model::TextFrameFlow::kUpward;
  if (std::fabs(degrees - 270.0) <= kQuarterTurnTolerance) return razizov::model::TextFrameFlow::kDownward;
  return std::nullopt;
}

// The margins have lower limits, so small type still gets 2 points at the left and top and 8 at
// the right and bottom. With a largest size of 20 they are 2.4, 2, 11 and 8. The left and top
// edges stop at 0.
RectEmu DocxTextFrameGeometry::vertical_frame_rect(const TextObject& text) {
  const double m = largest_font_size(text);
  const Rect& box = text.rect;
  return RectEmu{to_emu(std::max(0.0, box.left - std::max(2.0, 0.12 * m))),
                 to_emu(std::max(0.0, box.top - std::max(2.0, 0.08 * m))),
                 to_emu(box.right + std::max(8.0, 0.55 * m)),
                 to_emu(box.bottom + std::max(8.0, 0.35 * m))};
}

RectEmu DocxTextFrameGeometry::rotated_frame_rect(const TextObject& text) {
  const float font_size = first_span_font_size(text);
  const double degrees = clockwise_degrees(text.rotation);
  const Rect& box = text.rect;
  RectEmu rect = upright_length_frame(box, font_size, degrees);
  // The cosine gives no usable length at a quarter turn, so the box keeps its own top and bottom
  // and its height is added to the right edge: a box 20 wide and 100 high gives a frame 120 wide.
  if (near_degrees(degrees, 90.0) || near_degrees(degrees, 270.0)) {
    rect.top = to_emu(box.top);
    rect.bottom = to_emu(box.bottom);
    rect.right = to_emu(static_cast<double>(box.right) + (box.bottom - box.top));
  }
  expand_rotated_label_text_box_rect(rect, text, font_size);
  return rect;
}

RectEmu DocxTextFrameGeometry::rotated_member_frame_rect(const TextObject& text) {
  const float font_size = first_span_font_size(text);
  const double degrees = clockwise_degrees(text.rotation);
  // No quarter-turn case is needed here: at 90 or 270 degrees unrotated_box has already swapped
  // the sides, and upright_length_frame then keeps that length.
  RectEmu rect = upright_length_frame(unrotated_box(text.rect, degrees), font_size, degrees);
  expand_rotated_label_text_box_rect(rect, text, font_size);
  return rect;
}

void DocxTextFrameGeometry::expand_rotated_label_text_box_rect(RectEmu& rect, const TextObject& text,
                                                               float font_size) {
  const Rect& box = text.rect;
  if (text.lines.size() != 1 || !std::isfinite(text.rotation) || !box.valid() ||
      !is_left_quarter_turn(text.rotation) || !(box.bottom - box.top > 1.2f * (box.right - box.left))) {
    return;
  }
  std::size_t cjk = 0;
  std::size_t visible = 0;
  for (const auto& span : text.lines.front().spans) {
    for (const char32_t cp : label_code_points(span)) {
      cjk += is_cjk(cp) ? 1 : 0;
      visible += is_visible(cp) ? 1 : 0;
    }
  }
  constexpr std::size_t kMaxLabelChars = 8;
  // A label without CJK, or with more than eight CJK characters, keeps the frame it came with.
  // Other visible characters do not count towards this limit, but they do add to the width below.
  if (cjk == 0 || cjk > kMaxLabelChars) return;
  // Four visible characters at size 10 need 4.55 * 10 = 45.5 points of width and 1.25 * 10 = 12.5
  // of height; a frame that is already larger keeps its size.
  const double h = static_cast<double>(std::max<std::size_t>(visible, 1)) + 0.55;
  const double width = std::max(emu_to_points(rect.right - rect.left), h * font_size);
  const double height = std::max(emu_to_points(rect.bottom - rect.top), 1.25 * font_size);
  // The middle is read before top and bottom change, so the height grows evenly both ways, while
  // the width grows to the right from a fixed left edge.
  const std::int64_t middle = (rect.top + rect.bottom) / 2;
  const std::int64_t half_height = to_emu(height / 2.0);
  rect.right = rect.left + to_emu(width);
  rect.top = middle - half_height;
  rect.bottom = middle + half_height;
}

void DocxTextFrameGeometry::widen_by_alignment(RectEmu& rect, const TextObject& text,
                                               bool keep_line_breaks) {
  constexpr std::int64_t kWideMargin = 127000;   // 10 pt
  constexpr std::int64_t kNarrowMargin = 25400;  // 2 pt
  if (rect.left >= rect.right) return;
  const AlignmentType alignment = text.horizontal_alignment;
  const bool centre_or_right = alignment == AlignmentType::kCenter || alignment == AlignmentType::kRight;
  const bool own_lines = keeps_own_lines(text, keep_line_breaks);
  if (!centre_or_right && own_lines) return;
  // Centred or right-aligned text on its own lines gets 10 points, and text that may wrap gets 2.
  // Centred text splits the amount, so 127000 becomes 63500 a side. Left-aligned text on its own
  // lines has already returned.
  const std::int64_t widening = centre_or_right && own_lines ? kWideMargin : kNarrowMargin;
  if (alignment == AlignmentType::kRight) {
    rect.left -= widening;
  } else if (alignment == AlignmentType::kCenter) {
    rect.left -= widening / 2;
    rect.right += widening / 2;
  } else {
    rect.right += widening;
  }
}

// Where this returns false, widen_by_alignment leaves the frame as it is.
bool DocxTextFrameGeometry::frame_wraps(const TextObject& text, bool keep_line_breaks) {
  const AlignmentType alignment = text.horizontal_alignment;
  if (alignment == AlignmentType::kCenter || alignment == AlignmentType::kRight) return true;
  return !keeps_own_lines(text, keep_line_breaks);
}

}  // namespace morvent::conversion::docx
