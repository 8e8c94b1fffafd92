/*
 * Turns positions measured on the page into indents, tab stops and level layouts of lists, counted
 * from the container's left edge. apply_list_level_layout_evidence fills a level, whose values
 * take_list_level_indents copies to a body and resolve_docx_list_item_body_tab_stop uses to place
 * a tab. apply_list_item_layout_evidence gives an item indents of its own for searchable PDF and
 * otherwise mostly clears them. split_docx_detached_list_item_lines takes another way: it breaks
 * an item whose lines look unrelated into separate paragraphs.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/geometry/glyph_box_union.h"
#include "analysis/lists/bullet_geometry.h"
#include "analysis/page_layout/page_layout.h"

namespace morvent::core {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::Char;
using nimbel::common::ConvertType;
using nimbel::common::LevelNumFmt;
using nimbel::common::ListLevelStyle;
using nimbel::common::ListObject;
using nimbel::common::ObjectType;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// A first line must start more than this (pt) right of the body text to be laid out as indented
// rather than hanging.
constexpr float kIndentedFirstLine = 2.0f;
// Small enough not to show, but not zero, so that has_first_line_indent becomes true.
constexpr float kNominalFirstLine = 0.05f;

// The right indent survives for DOCX only; a caller that wants it gone there too has to reset it
// itself.
void clear_item_indents(TextObject& body, ConvertType format) {
  body.left_indent = 0.0f;
  body.first_line_indent = 0.0f;
  body.hanging_indent = 0.0f;
  body.has_first_line_indent = false;
  body.has_hanging_indent = false;
  body.tab_stops.clear();
  if (format != ConvertType::kDocx) body.right_indent = 0.0f;
}

// Only the first-line indent is taken by its size; a negative left or hanging indent counts as
// negligible.
bool indents_negligible(const TextObject& body) {
  return body.left_indent < 1.0f && body.hanging_indent < 1.0f && std::fabs(body.first_line_indent) < 1.0f;
}

// Searchable PDF: the body's own tab stops, the first one just behind the marker.
void set_item_tab_stops(const Rect& container, const ListItemLayoutEvidence& e, TextObject& body) {
  const float c = container.left;
  // The stop lies 1 pt behind the marker or the first line's start, whichever is further right.
  // The body must have a line here, which the caller has checked.
  float first = std::max(e.marker_right_x, body.lines.front().rect.left) - c + 1.0f;
  if (e.body_x > c) {
    const float marker = e.marker_right_x - c + 0.5f;
    const float text = e.body_x - c + 1.0f;
    // A text column between the marker and that stop takes over. With the container at 50, the
    // marker ending at 70, the first line at 90 and body_x at 80, the values are 20.5, 31 and 41,
    // so the stop moves from 41 to 31.
    if (marker < text && text < first) first = text;
  }
  body.tab_stops.insert(first);
  std::vector<Rect> before_tabs;
  for (const TextLine& line : body.lines) {
    for (std::size_t i = 0; i + 1 < line.spans.size(); ++i) {
      // Keeps the box of each run that is followed by a tab; entry k - 1 later sets the least
      // position of stop k.
      if (line.spans[i + 1].tab_count > 0) before_tabs.push_back(line.spans[i].rect);
    }
  }
  const std::vector<float> stops(body.tab_stops.begin(), body.tab_stops.end());
  body.tab_stops.clear();
  body.tab_stops.insert(stops.front());
  // A body of several lines keeps the first stop only.
  if (body.lines.size() >= 2) return;
  for (std::size_t k = 1; k < stops.size() && k <= before_tabs.size(); ++k) {
    // A stop must lie at least 1 pt past the run before its tab. With the container at 50 and a
    // run ending at 200, a stop at 140 moves to 151, while one at 180 stays.
    body.tab_stops.insert(std::max(before_tabs[k - 1].right + 1.0f - c, stops[k]));
  }
}

void set_item_indents(const Rect& container, ConvertType format, const ListItemLayoutEvidence& e,
                      const ListLevelStyle* level, TextObject& body) {
  const float c = container.left;
  // This form needs a level with a first-line indent and at least two lines. With the container at
  // 50, body_x at 80 and the first line at 95, the left indent is 30 and the first-line indent 15.
  if (level != nullptr && level->first_line > 0.0f && e.first_line_left > e.body_x + kIndentedFirstLine &&
      body.lines.size() >= 2) {
    body.left_indent = std::max(e.body_x - c, 0.0f);
    body.first_line_indent = std::max(e.first_line_left - e.body_x, 0.0f);
    body.hanging_indent = 0.0f;
  } else {
    // In the hanging form the left indent reaches the marker and the hang spans from there to the
    // body: a container at 50, a marker at 60 and a body at 80 give 10 and 20.
    body.left_indent = std::max(e.marker_left_x - c, 0.0f);
    body.hanging_indent = std::max(e.body_x - e.marker_left_x, 0.0f);
    body.first_line_indent = 0.0f;
    // When almost no hang was measured but the level has one, the level's three values replace the
    // measured ones together, so the two sources are not mixed.
    if (level != nullptr && body.hanging_indent < 1.0f && level->hanging > 1.0f) {
      body.left_indent = level->indent_left;
      body.hanging_indent = level->hanging;
      body.first_line_indent = level->first_line;
    }
  }
  if (body.left_indent > 0.0f && body.hanging_indent < 1.0f && std::fabs(body.first_line_indent) < 1.0f) {
    body.first_line_indent = kNominalFirstLine;
  }
  // The flags are derived from the final values, so any change to the indents has to come before
  // this step.
  body.has_first_line_indent = body.first_line_indent != 0.0f;
  body.has_hanging_indent = body.hanging_indent != 0.0f;
  if (indents_negligible(body)) clear_item_indents(body, format);
}

// The largest right end of the line's ink glyphs (advance end, else box right); NaN for none.
float ink_right_end(const TextLine& line) {
  float end = NAN;
  for (const TextSpan& span : line.spans) {
    for (const Char& c : span.chars) {
      if (!is_list_ink(c.code_point)) continue;
      // The advance end is preferred because it also holds the space beside the glyph. The first
      // finite end is taken as it is, since std::max with NaN as its first argument would return
      // the NaN.
      const float right = std::isfinite(c.char_value) ? c.char_value : c.box.valid() ? c.box.right : NAN;
      if (std::isfinite(right)) end = std::isfinite(end) ? std::max(end, right) : right;
    }
  }
  return end;
}

// Width of the first ink glyph of the line; 0 without one.
float first_ink_width(const TextLine& line) {
  for (const TextSpan& span : line.spans) {
    for (const Char& c : span.chars) {
      if (!is_list_ink(c.code_point)) continue;
      // An unknown advance, or one not above 0, gives way to the box width and then to the font
      // size.
      const float advance = c.char_value - c.origin.x;
      if (std::isfinite(advance) && advance > 0.0f) return advance;
      return c.box.valid() ? c.box.width() : span.style.font_size;
    }
  }
  return 0.0f;
}

// Whether every two neighbouring lines look like separate paragraphs; a single doubtful pair makes
// the answer false.
bool lines_stand_apart(const Rect& container, const TextObject& body) {
  for (std::size_t k = 0; k + 1 < body.lines.size(); ++k) {
    const TextLine& above = body.lines[k];
    const TextLine& below = body.lines[k + 1];
    const float end = ink_right_end(above);
    const float width = first_ink_width(below);
    // If the next line's first glyph would not have fitted behind the line above, the break may be
    // plain wrapping. A line ending at 495 and a glyph 8 wide pass a right edge of 500. With
    // unknown ink the test is skipped and the gap below decides.
    if (container.valid() && std::isfinite(end) && width > 0.0f && end + width > container.right) return false;
    const float height = std::max(above.rect.height(), below.rect.height());
    if (height >= below.rect.top - above.rect.bottom) return false;
  }
  return true;
}

// Pen x of the first ink glyph of the object's first line (box left when the pen is unknown);
// NaN without one.
float first_ink_x(const TextObject& text) {
  if (text.lines.empty()) return NAN;
  for (const TextSpan& span : text.lines.front().spans) {
    for (const Char& c : span.chars) {
      if (is_list_ink(c.code_point)) return std::isfinite(c.origin.x) ? c.origin.x : c.box.left;
    }
  }
  return NAN;
}

TextObject line_paragraph(const TextObject& shell, TextLine&& line) {
  TextObject paragraph = shell;
  paragraph.rect = line.rect;
  paragraph.lines.clear();
  paragraph.lines.push_back(std::move(line));
  paragraph.type = ObjectType::kParagraph;
  paragraph.line_spacing_type = nimbel::common::TextLineSpacingType::kExact;
  // The exact spacing is the line's own height, with 1 pt as the floor for a flat box.
  paragraph.line_spacing = std::max(paragraph.rect.height(), 1.0f);
  paragraph.space_after = 0.0f;
  return paragraph;
}

}  // namespace

// A level without layout leaves the body as it is. Hanging and first-line indents exclude each
// other, and the hang is held within the left indent: 10 with a hang of 18 gives 10 and 10.
void PageLayout::take_list_level_indents(const ListLevelStyle& level, TextObject* body) {
  if (level.layout_present == 0 || body == nullptr) return;
  body->left_indent = level.indent_left;
  // A level moved left of its export column may start left of it; it hangs by nothing then.
  body->hanging_indent = std::clamp(level.hanging, 0.0f, std::max(level.indent_left, 0.0f));
  body->has_hanging_indent = body->hanging_indent > 0.0f;
  body->first_line_indent = body->has_hanging_indent ? 0.0f : level.first_line;
  body->has_first_line_indent = body->first_line_indent != 0.0f;
}

// The alignment is kept. With layout_present at 0, take_list_level_indents passes the level over.
void PageLayout::clear_list_level_layout(ListLevelStyle* level) {
  if (level == nullptr) return;
  level->indent_left = 0.0f;
  level->hanging = 0.0f;
  level->first_line = 0.0f;
  level->tab_position = 0.0f;
  level->layout_present = 0;
  level->marker_left_offset = 0.0f;
  level->marker_center_offset = 0.0f;
  level->marker_right_offset = 0.0f;
}

void PageLayout::apply_list_level_layout_evidence(const Rect& container, ConvertType format,
                                                  const ListLevelLayoutEvidence& e, ListLevelStyle* level) {
  if (level == nullptr) return;
  const float c = container.left;
  const float h = std::max(e.body_x - c, 0.0f);
  // The hang is measured from the marker edge that the alignment holds in place, so markers of
  // different widths share one reference.
  const float reference = e.marker_alignment == AlignmentType::kRight    ? e.marker_right_x
                          : e.marker_alignment == AlignmentType::kCenter ? e.marker_center_x
                                                                         : e.marker_left_x;
  float first_line = 0.0f;
  float tab = h;
  if (e.first_line_indented) {
    const float f = e.first_line_x - c;
    // With the container at 50, body_x at 80 and first_line_x at 95, both branches give a tab of
    // 45. DOCX keeps the first-line indent at 0, while the other formats also set it to 15.
    if (format == ConvertType::kDocx) {
      tab = std::max(f, h);
    } else {
      first_line = std::max(f - h, 0.0f);
      tab = h + first_line;
    }
  }
  // A marker right of the body column gives a negative distance. That is kept only when first
  // lines are indented, as the marker may then stand right of the continuation text; otherwise it
  // becomes 0.
  const auto kept = [&](float value) { return e.first_line_indented ? value : std::max(value, 0.0f); };
  level->alignment = e.marker_alignment;
  level->indent_left = h;
  level->hanging = kept(e.body_x - reference);
  level->first_line = first_line;
  level->tab_position = tab;
  level->layout_present = 1;
  level->marker_left_offset = kept(e.body_x - e.marker_left_x);
  level->marker_center_offset = kept(e.body_x - e.marker_center_x);
  level->marker_right_offset = kept(e.body_x - e.marker_right_x);
}

void PageLayout::apply_list_item_layout_evidence(const Rect& container, ConvertType format,
                                                 const ListItemLayoutEvidence& e, const ListLevelStyle* level,
                                                 TextObject* body) {
  if (body == nullptr) return;
  if (body->lines.empty()) {
    clear_item_indents(*body, ConvertType::kDocx);
    body->right_indent = 0.0f;
    return;
  }
  // Without a level the body's own indents are kept, unless all of them are under 1 pt.
  if (!e.has_level) {
    if (indents_negligible(*body)) clear_item_indents(*body, format);
    return;
  }
  if (!e.has_marker || format != ConvertType::kSearchablePdf) {
    clear_item_indents(*body, format);
    return;
  }
  // The tab stops come first because set_item_indents may end by clearing the body's layout, stops
  // included; in the reverse order the stops would outlive the indents.
  set_item_tab_stops(container, e, *body);
  set_item_indents(container, format, e, level, *body);
}

// Carries the distance between marker ink and body ink over to the level's own scale; 0 means that
// no usable position was found.
float PageLayout::resolve_docx_list_item_body_tab_stop(const ListObject& list, std::size_t item,
                                                       const ListLevelStyle& level) {
  if (item >= list.item_objects.size() || item >= list.marker_objects.size()) return 0.0f;
  const float marker = first_ink_x(list.marker_objects[item]);
  const float body = first_ink_x(list.item_objects[item]);
  if (!std::isfinite(marker) || !std::isfinite(body)) return 0.0f;
  const float marker_origin = level.hanging != 0.0f ? level.indent_left - level.hanging : level.indent_left + level.first_line;
  // With marker ink at 60, body ink at 85, an indent of 30 and a hang of 20, the marker origin is
  // 10 and the tab 35.
  const float tab = body - marker + marker_origin;
  return std::isfinite(tab) && tab >= 0.0f ? tab : 0.0f;
}

bool PageLayout::split_docx_detached_list_item_lines(const Rect& container, std::size_t item, ListObject* list) {
  if (list == nullptr || item >= list->item_objects.size()) return false;
  TextObject& body = list->item_objects[item];
  if (body.lines.size() < 2 || !body.images.empty() || !lines_stand_apart(container, body)) return false;
  std::vector<TextLine> lines = std::move(body.lines);
  body.lines.clear();
  // The shell is copied once the lines have been moved out, so it carries only the item's settings
  // into each new paragraph.
  TextObject shell = body;
  shell.images.clear();
  std::vector<TextObject> detached;
  for (std::size_t j = 1; j < lines.size(); ++j) {
    // The line is copied, not moved, because its box is still read below and again in the next
    // round. For the same reason the first line is moved out only after the loop.
    TextObject paragraph = line_paragraph(shell, TextLine(lines[j]));
    paragraph.space_before = std::max(lines[j].rect.top - lines[j - 1].rect.bottom, 0.0f);
    paragraph.left_indent = std::max(lines[j].rect.left - container.left, 0.0f);
    paragraph.right_indent = std::max(container.right - lines[j].rect.right, 0.0f);
    paragraph.first_line_indent = paragraph.hanging_indent = 0.0f;
    paragraph.has_first_line_indent = paragraph.has_hanging_indent = false;
    paragraph.tab_stops.clear();
    detached.push_back(std::move(paragraph));
  }
  TextObject first = line_paragraph(body, std::move(lines.front()));
  first.space_before = body.space_before;
  if (item < list->marker_objects.size() && !list->marker_objects[item].lines.empty() &&
      !list->marker_objects[item].lines.front().spans.empty()) {
    TextLine& line = first.lines.front();
    // The marker's runs become ordinary text at the start of the first line, and the marker object
    // is emptied so that the number does not appear twice.
    std::vector<TextSpan> spans = std::move(list->marker_objects[item].lines.front().spans);
    spans.insert(spans.end(), std::make_move_iterator(line.spans.begin()), std::make_move_iterator(line.spans.end()));
    line.spans = std::move(spans);
    line.rect = utils::get_max_rect(line.spans, &TextSpan::rect);
    first.rect = line.rect;
    list->marker_objects[item] = TextObject{};
  }
  body = std::move(first);
  // Level -1 without a number format takes the item out of the numbering, while its place in the
  // list's parallel vectors stays.
  if (item < list->items.size()) list->items[item] = nimbel::common::ListItemInfo{-1, 0, 0, LevelNumFmt::kNone, {}};
  // item_groups may be shorter than the item vector, so it grows before the detached paragraphs
  // are stored at the item's index.
  if (list->item_groups.size() <= item) list->item_groups.resize(item + 1);
  list->item_groups[item] = std::move(detached);
  return true;
}

}  // namespace morvent::core
