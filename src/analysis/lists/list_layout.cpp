/*
 * Measures where a list's markers and bodies sit and hands the results to PageLayout, which
 * applies them to levels and items. Levels come first: each is cleared, its member items are
 * gathered, and medians over them become its evidence. Items follow in order, each using its
 * level's record from the first pass and the bottom of the body before it, so the two passes
 * cannot be swapped.
 */
#include <algorithm>
#include <cmath>
#include <cwctype>
#include <optional>
#include <vector>

#include "analysis/alignment/vel_align_utils.h"
#include "analysis/lists/bullet_geometry.h"
#include "analysis/lists/list_parser.h"
#include "analysis/page_layout/page_layout.h"
#include "analysis/paragraphs/text_parser.h"

namespace morvent::core {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::Char;
using nimbel::common::ConvertType;
using nimbel::common::LevelNumFmt;
using nimbel::common::ListObject;
using nimbel::common::ObjectType;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

constexpr float kIndentedFirstLine = 2.0f;
constexpr float kContinuationReach = 4.0f;

struct MarkerExtent {
  float left = 0.0f;
  float right = 0.0f;
};

// A recorded level wins; otherwise the depth of the number path decides, so a path of three
// numbers gives level 2. The value -1 matches no level, and such an item gets no style.
int effective_level(const ListObject& list, std::size_t i) {
  if (i >= list.items.size()) return 0;
  const auto& record = list.items[i];
  if (record.level >= 0) return record.level;
  if (!record.number_path.empty()) return static_cast<int>(record.number_path.size()) - 1;
  return record.num_fmt == LevelNumFmt::kNone ? -1 : 0;
}

float first_glyph_x(const TextLine& line) {
  for (const TextSpan& span : line.spans) {
    for (const Char& c : span.chars) {
      if (c.code_point != 0 && c.code_point != 9 && c.code_point != 32 && c.code_point != 0x3000) return c.origin.x;
    }
  }
  return line.rect.left;
}

bool is_white(std::uint32_t cp) { return std::iswspace(static_cast<wint_t>(cp)) != 0; }

// The left edge is the origin of the first ink; the right edge is the first blank after it that
// has a valid box, otherwise the farthest ink box. Ink from 72 to 80 with a blank at 81 gives 72
// to 81, and without the blank 72 to 80.
std::optional<MarkerExtent> marker_extent(const ListObject& list, std::size_t i) {
  if (i >= list.marker_objects.size()) return std::nullopt;
  const TextObject& marker = list.marker_objects[i];
  std::optional<float> left;
  std::optional<float> blank_left;
  float ink_right = NAN;
  for (const TextLine& line : marker.lines) {
    for (const TextSpan& span : line.spans) {
      for (const Char& c : span.chars) {
        if (is_list_ink(c.code_point)) {
          if (!left) left = c.origin.x;
          if (c.box.valid()) ink_right = std::isfinite(ink_right) ? std::max(ink_right, c.box.right) : c.box.right;
        } else if (left && !blank_left && is_white(c.code_point) && c.box.valid()) {
          blank_left = c.box.left;
        }
      }
    }
  }
  if (!left) {
    if (!marker.rect.valid()) return std::nullopt;
    return MarkerExtent{marker.rect.left, marker.rect.right};
  }
  if (blank_left) return MarkerExtent{*left, *blank_left};
  return MarkerExtent{*left, std::isfinite(ink_right) && ink_right > *left ? ink_right : marker.rect.right};
}

float median(std::vector<float> values) { return utils::VelAlignUtils::median_local(std::move(values)).value_or(0.0f); }

// Sums the distances from the median without dividing, so results compare only between vectors of
// equal length; the three offset vectors in level_evidence grow together for this.
float spread(const std::vector<float>& values) {
  if (values.empty()) return 0.0f;
  const float m = median(values);
  float sum = 0.0f;
  for (const float v : values) sum += std::fabs(v - m);
  return sum;
}

// The edge that varies least is the aligned one. For "9." and "10." set flush right, spreads of 6,
// 3 and 0 give kRight. A tie for the smallest, as with a single item where all are 0, stays
// undetermined.
AlignmentType marker_alignment(float dl, float dc, float dr) {
  if (dc > dl && dr > dl) return AlignmentType::kLeft;
  if (dl > dc && dr > dc) return AlignmentType::kCenter;
  if (dr < dc && dr < dl) return AlignmentType::kRight;
  return AlignmentType::kUndetermined;
}

// The level's statistics over its members; none without a measured marker.
std::optional<ListLevelLayoutEvidence> level_evidence(const ListObject& list, const std::vector<std::size_t>& members) {
  std::vector<float> firsts, seconds, lefts, centres, rights, off_l, off_c, off_r, continuation, first_lines;
  std::size_t multi = 0;
  std::size_t indented = 0;
  for (const std::size_t i : members) {
    const TextObject& body = list.item_objects[i];
    const float f = body.lines.empty() ? body.rect.left : first_glyph_x(body.lines.front());
    const float s = body.lines.size() < 2 ? f : first_glyph_x(body.lines[1]);
    firsts.push_back(f);
    seconds.push_back(s);
    if (const std::optional<MarkerExtent> m = marker_extent(list, i)) {
      const float centre = (m->left + m->right) / 2.0f;
      lefts.push_back(m->left);
      centres.push_back(centre);
      rights.push_back(m->right);
      // Offsets are taken from the body's own text position, so a body shifted sideways together
      // with its marker adds nothing to the spread.
      off_l.push_back(m->left - s);
      off_c.push_back(centre - s);
      off_r.push_back(m->right - s);
    }
    if (body.lines.size() < 2) continue;
    ++multi;
    if (f > s + kIndentedFirstLine) {
      ++indented;
      continuation.push_back(s);
      first_lines.push_back(f);
    }
  }
  if (lefts.empty() || firsts.empty()) return std::nullopt;
  ListLevelLayoutEvidence e;
  e.marker_left_x = median(lefts);
  e.marker_center_x = median(centres);
  e.marker_right_x = median(rights);
  e.first_line_x = median(firsts);
  e.body_x = median(seconds);
  e.marker_alignment = marker_alignment(spread(off_l), spread(off_c), spread(off_r));
  // Only bodies with a second line vote, and one that is not indented by more than 2 is enough to
  // make this false.
  e.first_line_indented = multi > 0 && indented == multi;
  if (e.first_line_indented) {
    // Single-line bodies put their first line into the body positions, which misleads in an
    // indented level: positions 100, 100 and 80 have the median 100, while the one real
    // continuation line gives 80.
    e.body_x = median(continuation);
    e.first_line_x = median(first_lines);
  }
  return e;
}

void lay_out_levels(const Rect& container, ConvertType format, ListObject& list) {
  for (std::size_t c = 0; c < list.numbering.levels.size(); ++c) {
    auto* level = &list.numbering.levels[c];
    PageLayout::clear_list_level_layout(level);
    std::vector<std::size_t> members;
    // Records are matched to bodies by index, so with unequal counts no item is assigned, and only
    // level 0 is measured, from the first item.
    if (list.item_objects.size() == list.items.size()) {
      for (std::size_t i = 0; i < list.item_objects.size(); ++i) {
        if (effective_level(list, i) == static_cast<int>(c)) members.push_back(i);
      }
    }
    if (members.empty() && c == 0 && !list.item_objects.empty()) members.push_back(0);
    if (const std::optional<ListLevelLayoutEvidence> e = level_evidence(list, members)) {
      PageLayout::apply_list_level_layout_evidence(container, format, *e, level);
    }
  }
}

// Where the body's text starts on its continuation lines.
float continuation_x(const TextObject& body) {
  // Needs at least two lines, which item_evidence checks. Lines starting more than 4 from this
  // glyph are left out: with the glyph at 80 and lefts of 80, 81, 80 and 95, the result is 80.
  const float r = first_glyph_x(body.lines[1]);
  std::vector<float> lefts;
  for (std::size_t k = 1; k < body.lines.size(); ++k) {
    if (std::fabs(body.lines[k].rect.left - r) <= kContinuationReach) lefts.push_back(body.lines[k].rect.left);
  }
  return lefts.empty() ? r : median(lefts);
}

ListItemLayoutEvidence item_evidence(const ListObject& list, std::size_t i, int level) {
  ListItemLayoutEvidence e;
  e.has_level = level >= 0;
  const TextObject& body = list.item_objects[i];
  if (!e.has_level || body.lines.empty()) return e;
  e.first_line_left = e.body_x = body.lines.front().rect.left;
  if (body.lines.size() >= 2) e.body_x = continuation_x(body);
  if (const std::optional<MarkerExtent> m = marker_extent(list, i)) {
    e.marker_left_x = m->left;
    e.marker_right_x = m->right;
    e.has_marker = true;
  }
  return e;
}

void lay_out_items(const Rect& container, float previous_bottom, ConvertType format, ListObject& list) {
  for (auto& group : list.item_groups) group.clear();
  list.item_groups.resize(list.item_objects.size());
  float bottom = previous_bottom;
  for (std::size_t i = 0; i < list.item_objects.size(); ++i) {
    TextObject& body = list.item_objects[i];
    const int level = effective_level(list, i);
    body.type = ObjectType::kOrderedList;
    TextParser::process_layout(container, bottom, format, &body, false);
    const ListItemLayoutEvidence e = item_evidence(list, i, level);
    const bool named = level >= 0 && level < static_cast<int>(list.numbering.levels.size());
    const auto* style = named ? &list.numbering.levels[static_cast<std::size_t>(level)] : nullptr;
    PageLayout::apply_list_item_layout_evidence(container, format, e, style, &body);
    if (format == ConvertType::kDocx && style != nullptr) PageLayout::take_list_level_indents(*style, &body);
    // Read before the split below, which receives the whole list and may change it; the body
    // reference should not be used after that call.
    bottom = body.rect.bottom;
    if (format == ConvertType::kDocx) PageLayout::split_docx_detached_list_item_lines(container, i, &list);
  }
}

}  // namespace

void ListParser::process_layout(const Rect& container, float previous_bottom, ConvertType format, ListObject* list) {
  if (list == nullptr) return;
  lay_out_levels(container, format, *list);
  lay_out_items(container, previous_bottom, format, *list);
}

}  // namespace morvent::core
