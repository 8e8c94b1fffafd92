/*
 * Gives the paragraphs of a list with numbering levels their final indents, tab stops and spacing.
 * Each item with a marker takes its layout from its level, while marker-less items and
 * continuation paragraphs mainly have their spaces adjusted. It runs after the general paragraph
 * pass has already rewritten the indents, and it changes the list in place.
 */
#include <algorithm>

#include "analysis/page_layout/docx/docx_line_spacing_policy.h"
#include "analysis/page_layout/docx/list_numbering_styles.h"
#include "analysis/page_layout/page_layout.h"
#include "analysis/page_layout/page_layout_passes.h"

namespace morvent::core {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::ListLevelStyle;
using nimbel::common::ListObject;
using nimbel::common::ObjectType;
using nimbel::common::TextObject;

// The item's level, clamped to the list's levels.
const ListLevelStyle& item_level(const ListObject& list, std::size_t item) {
  const int last = static_cast<int>(list.numbering.levels.size()) - 1;
  // Needs at least one level, which the early return in the list pass ensures. With three levels,
  // an item level of 5 becomes 2 and -1 becomes 0.
  const int level = std::clamp(utils::DocxListNumbering::item_level(list, item), 0, last);
  return list.numbering.levels[static_cast<std::size_t>(level)];
}

void align_left(TextObject& text) {
  if (text.horizontal_alignment == AlignmentType::kCenter || text.horizontal_alignment == AlignmentType::kRight) {
    text.horizontal_alignment = AlignmentType::kLeft;
  }
}

// A one-line paragraph needs no right indent, unless a negative one lets its line reach past
// its container as in the source: a text box is as wide as its text, and the line would wrap.
void keep_only_negative_right_indent(TextObject& text) { text.right_indent = std::min(text.right_indent, 0.0f); }

void finalize_numbered_item(const ListObject& list, std::size_t index, TextObject& item) {
  const ListLevelStyle& level = item_level(list, index);
  // Read before align_left overwrites the alignment: a right-aligned item keeps its positive right
  // indent below, while another one-line item goes from 12 to 0.
  const bool right_aligned = item.horizontal_alignment == AlignmentType::kRight;
  align_left(item);
  PageLayout::take_list_level_indents(level, &item);
  if (level.tab_position > 0.0f) item.tab_stops.insert(level.tab_position);
  const float body_tab = PageLayout::resolve_docx_list_item_body_tab_stop(list, index, level);
  if (body_tab > 0.0f) item.tab_stops.insert(body_tab);
  item.space_after = 0.0f;
  if (!right_aligned && item.lines.size() == 1) keep_only_negative_right_indent(item);
}

// Outside a frame the space after stays, so the gap below a continuation survives in the body
// flow.
void finalize_continuation(TextObject& paragraph, bool in_frame) {
  paragraph.space_before = 0.0f;
  if (in_frame) paragraph.space_after = 0.0f;
  align_left(paragraph);
  if (paragraph.lines.size() == 1) keep_only_negative_right_indent(paragraph);
  finalize_docx_paragraph_spacing(paragraph);
}

}  // namespace

void PageLayoutPasses::finalize_docx_list_paragraph_layout(ListObject& list, bool in_frame) {
  const bool numbered = list.type == ObjectType::kOrderedList || list.type == ObjectType::kUnorderedList;
  // Lists turned away here keep their layout; finalize_frame positions their items itself in
  // frames whose group_value is 0.
  if (!numbered || list.numbering.levels.empty()) return;
  for (std::size_t i = 0; i < list.item_objects.size(); ++i) {
    TextObject& item = list.item_objects[i];
    // A marker-less item keeps its own alignment, indents and tab stops.
    if (utils::DocxListNumbering::is_marker_less_item(list, i)) {
      item.space_before = 0.0f;
      if (in_frame) item.space_after = 0.0f;
    } else {
      finalize_numbered_item(list, i, item);
    }
    finalize_docx_paragraph_spacing(item);
    // item_groups may be shorter than item_objects; later items then have no continuations.
    if (i >= list.item_groups.size()) continue;
    for (TextObject& paragraph : list.item_groups[i]) finalize_continuation(paragraph, in_frame);
  }
}

}  // namespace morvent::core
