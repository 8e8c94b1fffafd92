// Table titles and captions that the recognizer may have taken into the first row.
#include "analysis/tables/table_captions.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "analysis/tables/source_glyphs.h"
#include "analysis/tables/table_parser.h"

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::ObjectType;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// Share of the narrower width a caption object must overlap the table by.
constexpr float kCaptionOverlapShare = 0.45f;
// How far above the table a caption may end: this many caption heights, at least kCaptionMinReach.
constexpr float kCaptionReachHeights = 1.2f;
constexpr float kCaptionMinReach = 8.0f;
// Slack (points) around caption boxes for centres.
constexpr float kCaptionSlack = 1.0f;
// Share of a caption box the first-row band must cover to own it.
constexpr float kOwnedCaptionShare = 0.8f;

bool is_caption_type(ObjectType type) { return type == ObjectType::kTableTitle || type == ObjectType::kTableCaption; }

bool lies_over_top(const Rect& reference, const Rect& caption, float row_bottom) {
  const float overlap = std::min(reference.right, caption.right) - std::max(reference.left, caption.left);
  const float narrower = std::min(reference.width(), caption.width());
  // Written as negated comparisons so that NaN is refused along with zero, and the division never
  // sees a zero width. A caption 100 wide over a table 400 wide needs 45 points of overlap.
  if (!(overlap > 0.0f) || !(narrower > 0.0f) || overlap / narrower < kCaptionOverlapShare) return false;
  // A caption 12 high may end 14.4 above the reference; one 5 high would get only 6, so the
  // minimum of 8 applies.
  const float reach = std::max(kCaptionReachHeights * caption.height(), kCaptionMinReach);
  return !(caption.bottom < reference.top - reach) && !(caption.top > row_bottom);
}

bool is_blank(uint32_t code_point) { return code_point == '\t' || code_point == ' ' || code_point == 0x3000; }

bool centre_in_captions(Point p, const std::vector<Rect>& caption_rects) {
  return std::any_of(caption_rects.begin(), caption_rects.end(),
                     [&](const Rect& caption) { return point_in_grown(caption, p, kCaptionSlack); });
}

// Only the caption's horizontal range counts, not its height, so a character well above or below
// the caption box still qualifies while it is above the border.
bool above_border_under_caption(Point p, const std::vector<Rect>& caption_rects, float border_y) {
  return p.y < border_y && std::any_of(caption_rects.begin(), caption_rects.end(), [&](const Rect& caption) {
           return p.x >= caption.left - kCaptionSlack && p.x <= caption.right + kCaptionSlack;
         });
}

// The blank lies on the line of its neighbour.
bool on_neighbour_line(const Char& blank, const Char& neighbour) {
  // Without both boxes there is nothing to compare, so the blank is allowed to follow its
  // neighbour.
  if (!blank.box.valid() || !neighbour.box.valid()) return true;
  // With characters 10 high, the centres may differ by 7.5; the floor of 2 points keeps tiny boxes
  // from making the test too strict.
  const float limit = std::max(0.75f * std::max(blank.box.height(), neighbour.box.height()), 2.0f);
  return std::fabs(box_centre(blank.box).y - box_centre(neighbour.box).y) <= limit;
}

// Nearest non-blank character from `i` walking by `step`; -1 when none.
long nearest_non_blank(const std::vector<Char>& chars, long i, long step) {
  // The index is signed because a backward walk ends at -1.
  for (long k = i + step; k >= 0 && k < static_cast<long>(chars.size()); k += step) {
    if (!is_blank(chars[static_cast<std::size_t>(k)].code_point)) return k;
  }
  return -1;
}

// Blanks take their side from the nearest non-blank characters, and a run of blanks looks past
// itself to the same pair. Both neighbours must be marked, so a blank at either end of the text,
// or between a caption character and a cell character, stays unmarked.
void mark_enclosed_blanks(const std::vector<Char>& chars, std::vector<char>& mask) {
  const std::vector<char> marked = mask;
  for (long i = 0; i < static_cast<long>(chars.size()); ++i) {
    const Char& c = chars[static_cast<std::size_t>(i)];
    if (marked[static_cast<std::size_t>(i)] != 0 || !is_blank(c.code_point)) continue;
    const long before = nearest_non_blank(chars, i, -1);
    const long after = nearest_non_blank(chars, i, 1);
    // The checks for -1 come first, since the index is cast to an unsigned type right after.
    if (before < 0 || after < 0 || marked[static_cast<std::size_t>(before)] == 0 ||
        marked[static_cast<std::size_t>(after)] == 0) {
      continue;
    }
    if (on_neighbour_line(c, chars[static_cast<std::size_t>(before)]) &&
        on_neighbour_line(c, chars[static_cast<std::size_t>(after)])) {
      mask[static_cast<std::size_t>(i)] = 1;
    }
  }
}

bool is_caption_candidate(const TextSpan& span, const std::vector<Rect>& caption_rects, float border_y,
                          bool top_adjusted) {
  if (!span.rect.valid() || span.chars.empty()) return false;
  // With an adjusted top, a span that merely starts above the border is a candidate too, even if
  // no caption is near it. The character mask then decides, and a span with no marked character is
  // kept.
  return is_caption_span(span, caption_rects) || (top_adjusted && span.rect.top < border_y);
}

// Rebuilds one first-row line: caption parts of its candidates go to `out_spans`.
bool extract_from_line(TextLine& line, const std::vector<Rect>& caption_rects, float border_y, bool top_adjusted,
                       std::vector<TextSpan>& out_spans) {
  bool moved = false;
  std::vector<TextSpan> kept;
  for (TextSpan& span : line.spans) {
    if (!is_caption_candidate(span, caption_rects, border_y, top_adjusted)) {
      kept.push_back(std::move(span));
      continue;
    }
    // The caption list must not be empty here: the mask would then be empty, both parts would fail
    // and the span would be lost. The caller returns early in that case.
    const std::vector<char> mask = resolve_caption_char_mask(span.chars, caption_rects, border_y, top_adjusted);
    TextSpan part;
    if (span_part(span, mask, 1, &part)) {
      out_spans.push_back(std::move(part));
      moved = true;
    }
    if (span_part(span, mask, 0, &part)) kept.push_back(std::move(part));
  }
  line.spans = std::move(kept);
  line.cleanup(false);
  return moved;
}

}  // namespace

float first_row_bottom(const TableObject& table) {
  float bottom = table.rect.bottom;
  for (const auto& [position, box] : table.table_cells) {
    // The minimum keeps merged cells from stretching the row: with one cell spanning rows 1 to 3
    // down to 90 and another ending at 30, the result is 30.
    if (position.start_row == 1) bottom = std::min(bottom, box.bottom);
  }
  return bottom;
}

std::vector<Rect> collect_caption_boxes(const Rect& object_rect, const TableObject& table,
                                        const std::vector<nimbel::common::Object>& layout_objects) {
  const Rect& reference = object_rect.valid() ? object_rect : table.rect;
  const float row_bottom = first_row_bottom(table);
  std::vector<Rect> boxes;
  for (const nimbel::common::Object& object : layout_objects) {
    if (is_caption_type(object.type) && object.rect.valid() && lies_over_top(reference, object.rect, row_bottom)) {
      boxes.push_back(object.rect);
    }
  }
  return boxes;
}

bool TableParser::is_caption_owned_by_first_table_row(const Rect& caption, const TableObject& table) {
  if (!caption.valid() || !table.rect.valid()) return false;
  Rect band;
  bool any = false;
  for (const auto& [position, box] : table.table_cells) {
    if (position.start_row != 1 || !box.valid()) continue;
    band.union_rect(box, false);
    any = true;
  }
  if (!any) return false;
  band.top = std::max(band.top, table.rect.top);
  // The union reached down to the deepest merged cell, so the bottom is pulled back to the
  // shallowest first-row cell. This needs a second pass, because a later union would push the
  // bottom down again.
  for (const auto& [position, box] : table.table_cells) {
    if (position.start_row == 1 && box.valid()) band.bottom = std::min(band.bottom, box.bottom);
  }
  if (!band.valid() || !point_in_grown(band, box_centre(caption), 0.0f) || !(box_area(caption) > 0.0f)) return false;
  const Rect overlap = band.get_intersect_rect(caption);
  // The share is taken of the caption's area, so a caption of 1000 square points needs 800 of them
  // inside the band.
  return overlap.valid() && box_area(overlap) >= kOwnedCaptionShare * box_area(caption);
}

bool is_caption_span(const TextSpan& span, const std::vector<Rect>& caption_rects) {
  if (!span.rect.valid()) return false;
  const Point centre = box_centre(span.rect);
  return std::any_of(caption_rects.begin(), caption_rects.end(), [&](const Rect& caption) {
    if (point_in_grown(caption, centre, kCaptionSlack)) return true;
    if (!span.rect.intersect(caption, 0.0f)) return false;
    const Rect overlap = span.rect.get_intersect_rect(caption);
    return overlap.valid() && box_area(overlap) > 0.5f * box_area(span.rect);
  });
}

std::vector<char> resolve_caption_char_mask(const std::vector<Char>& chars, const std::vector<Rect>& caption_rects,
                                            float border_y, bool top_adjusted) {
  // An empty mask differs from one full of zeros: span_part then finds no characters for either
  // flag, so callers have to treat it as "no split".
  if (caption_rects.empty()) return {};
  std::vector<char> mask(chars.size(), 0);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    // Blanks are left for the pass below. Any other character without a valid box keeps 0 and
    // stays with the table.
    if (is_blank(chars[i].code_point) || !chars[i].box.valid()) continue;
    const Point centre = box_centre(chars[i].box);
    if (centre_in_captions(centre, caption_rects) ||
        (top_adjusted && above_border_under_caption(centre, caption_rects, border_y))) {
      mask[i] = 1;
    }
  }
  // Runs after the loop because a blank depends on the character behind it as well as the one
  // before.
  mark_enclosed_blanks(chars, mask);
  return mask;
}

bool span_part(const TextSpan& span, const std::vector<char>& mask, char flag, TextSpan* part) {
  std::vector<Char> chars;
  for (std::size_t i = 0; i < span.chars.size() && i < mask.size(); ++i) {
    if (mask[i] == flag) chars.push_back(span.chars[i]);
  }
  // The output is left untouched when no character matches, so a caller may use it only after
  // true.
  if (chars.empty()) return false;
  *part = span;
  // The copy brings style and other properties along, but its text and box describe the whole span
  // and must be reset before the cleanup.
  part->text.clear();
  part->rect = Rect{};
  part->chars = std::move(chars);
  part->cleanup(true);
  return true;
}

bool extract_caption_chars_from_first_row_cells(TableObject* table, const std::vector<Rect>& caption_rects,
                                                float border_y, bool top_adjusted, std::vector<TextSpan>* out_spans) {
  // Cells and their texts are matched by index, so unequal sizes leave the table unchanged.
  if (table == nullptr || out_spans == nullptr || caption_rects.empty() || table->table_cells.empty() ||
      table->cell_texts.size() != table->table_cells.size()) {
    return false;
  }
  bool moved = false;
  for (std::size_t i = 0; i < table->table_cells.size(); ++i) {
    if (table->table_cells[i].first.start_row != 1) continue;
    std::vector<TextObject>& paragraphs = table->cell_texts[i];
    for (TextObject& paragraph : paragraphs) {
      for (TextLine& line : paragraph.lines) {
        // The call stands before the "or" so that it still runs for the remaining lines once
        // something has moved.
        moved = extract_from_line(line, caption_rects, border_y, top_adjusted, *out_spans) || moved;
      }
      std::erase_if(paragraph.lines, [](const TextLine& line) { return line.spans.empty(); });
      paragraph.cleanup(false);
    }
    // Only paragraphs are removed; the cell keeps its entry, even an empty one, so the indices of
    // cell_texts still match table_cells.
    std::erase_if(paragraphs, [](const TextObject& p) { return p.lines.empty() || !p.rect.valid(); });
  }
  return moved;
}

// The two span lists must be different vectors, since one grows while the other is being walked.
void move_caption_spans(std::vector<TextSpan>& spans, const std::vector<Rect>& caption_rects, float border_y,
                        bool top_adjusted, std::vector<TextSpan>& page_spans) {
  for (TextSpan& span : spans) {
    if (!is_caption_candidate(span, caption_rects, border_y, top_adjusted)) continue;
    const std::vector<char> mask = resolve_caption_char_mask(span.chars, caption_rects, border_y, top_adjusted);
    TextSpan caption;
    TextSpan rest;
    // Both parts must exist for a split. A span wholly on one side is left intact for the
    // partition below, which judges it by its box.
    if (span_part(span, mask, 1, &caption) && span_part(span, mask, 0, &rest)) {
      page_spans.push_back(std::move(caption));
      span = std::move(rest);
    }
  }
  // Stable, so both the remaining spans and the moved ones keep their order. What is left of a
  // split span is tested again here.
  auto captions = std::stable_partition(spans.begin(), spans.end(),
                                        [&](const TextSpan& span) { return !is_caption_span(span, caption_rects); });
  std::move(captions, spans.end(), std::back_inserter(page_spans));
  spans.erase(captions, spans.end());
}

}  // namespace morvent::core
