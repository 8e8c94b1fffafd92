/*
 * Writes line spacing into paragraphs, either as a policy's decision or, for table cells, as an
 * exact height measured from the source lines. In a cell, each paragraph is first fitted on its
 * own, and then the space before all of them is reduced together if their sum is too tall.
 * Elsewhere an unresolved decision leaves the paragraph's spacing as it was. Boxes that depend on
 * the spacing, such as a list's extent and a frame's final rectangle, are computed after it has
 * been stored.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/page_layout/docx/docx_line_spacing_policy.h"
#include "analysis/page_layout/docx/docx_section_topology_policy.h"
#include "analysis/page_layout/docx/docx_text_frame_policy.h"
#include "analysis/page_layout/page_layout.h"
#include "model/span_measures.h"
#include "model/text_code_points.h"

// DOCX line spacing once Word metrics are known: the export policies' decisions stored into
// paragraphs, list items and text frames, and the exact lines of table-cell paragraphs.
namespace morvent::core {
namespace {

using nimbel::common::ListObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextLineSpacingType;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// NaN fails the comparison and infinity the finite test, so both are refused along with zero and
// negative values.
bool positive_finite(float value) { return value > 0.0f && std::isfinite(value); }

void store(const DocxLineSpacingDecision& decision, TextObject& text) {
  text.line_spacing_type = decision.type;
  text.line_spacing = decision.value;
  // Runs last, once the paragraph holds its new type and value.
  finalize_docx_paragraph_spacing(text);
}

// U+FEFF counts as ink here, so a native run holding it keeps a cell from being taken as OCR text.
bool is_inkless(uint32_t cp) { return utils::is_blank_code_point(cp, utils::BlankSet::kInklessBlanks) && cp != 0xFEFF; }

// Every line holds OCR text and no native run shows a glyph: the cell's text came from the
// page image.
bool is_ocr_cell_text(const TextObject& text) {
  if (text.lines.empty()) return false;
  for (const TextLine& line : text.lines) {
    // A line without spans also fails here, because none_of is true for an empty range.
    if (std::none_of(line.spans.begin(), line.spans.end(), utils::has_ocr_layout_provenance)) return false;
    for (const TextSpan& span : line.spans) {
      if (utils::has_ocr_layout_provenance(span)) continue;
      if (std::any_of(span.chars.begin(), span.chars.end(), [](const auto& c) { return !is_inkless(c.code_point); })) {
        return false;
      }
    }
  }
  return true;
}

// The Word height of a list's paragraphs stacked, when every one of them is an exact paragraph.
std::optional<float> exact_list_height(const ListObject& list) {
  // Three lines at 12 points with 6 points before them add up to 42. Negative spaces count as
  // zero. An empty list gives 0, which the caller rejects.
  float height = 0.0f;
  const auto add = [&height](const TextObject& paragraph) {
    if (paragraph.line_spacing_type != TextLineSpacingType::kExact || !positive_finite(paragraph.line_spacing) ||
        paragraph.lines.empty()) {
      return false;
    }
    height += std::max(paragraph.space_before, 0.0f) + std::max(paragraph.space_after, 0.0f) +
              paragraph.line_spacing * static_cast<float>(paragraph.lines.size());
    return true;
  };
  for (const TextObject& body : list.item_objects) {
    if (!add(body)) return std::nullopt;
  }
  for (const auto& group : list.item_groups) {
    for (const TextObject& paragraph : group) {
      if (!add(paragraph)) return std::nullopt;
    }
  }
  return height;
}

}  // namespace

// The height is the median distance between neighbouring lines, else the tallest line box, else
// the text box divided by its lines. It is never below the largest font size, since Word cuts off
// glyphs taller than an exact line. When nothing usable remains the result is 1.
float PageLayout::resolve_docx_cell_exact_line_height(const TextObject& text) {
  float largest_font = 0.0f;
  for (const TextLine& line : text.lines) {
    for (const TextSpan& span : line.spans) largest_font = std::max(largest_font, span.style.font_size);
  }
  std::vector<float> samples;
  for (std::size_t i = 1; i < text.lines.size(); ++i) {
    const Rect& a = text.lines[i - 1].rect;
    const Rect& b = text.lines[i].rect;
    if (!a.valid() || !b.valid()) continue;
    const float top = b.top - a.top;
    const float bottom = b.bottom - a.bottom;
    // Averaging the top and bottom distances evens out boxes of different heights. If only one of
    // them is positive, that one is used; lines side by side, with neither positive, give no
    // sample.
    if (top > 0.0f && bottom > 0.0f) {
      samples.push_back((top + bottom) / 2.0f);
    } else if (top > 0.0f || bottom > 0.0f) {
      samples.push_back(top > 0.0f ? top : bottom);
    }
  }
  float candidate = 0.0f;
  if (!samples.empty()) {
    std::sort(samples.begin(), samples.end());
    // The median keeps one wide gap from stretching the rest: distances of 12, 12 and 26 give 12.
    // An even count takes the upper middle value, so 12 and 14 give 14.
    candidate = samples[samples.size() / 2];
  }
  if (!(candidate > 0.0f)) {
    for (const TextLine& line : text.lines) {
      if (line.rect.valid()) candidate = std::max(candidate, line.rect.height());
    }
    if (!(candidate > 0.0f)) {
      const float count = static_cast<float>(std::max<std::size_t>(text.lines.size(), 1));
      candidate = text.rect.valid() ? text.rect.height() / count : 0.0f;
    }
  }
  const float height = std::max(largest_font, candidate);
  return positive_finite(height) ? height : 1.0f;
}

int PageLayout::resolve_docx_cell_serialized_line_count(const TextObject& text) {
  std::size_t line_feeds = 0;
  std::size_t returns = 0;
  for (const TextLine& line : text.lines) {
    for (const TextSpan& span : line.spans) {
      line_feeds += static_cast<std::size_t>(std::count(span.text.begin(), span.text.end(), '\n'));
      returns += static_cast<std::size_t>(std::count(span.text.begin(), span.text.end(), '\r'));
    }
  }
  // Taking the larger count makes a "\r\n" pair one break: two lines with one such pair inside
  // count as three.
  return static_cast<int>(text.lines.size() + std::max(line_feeds, returns));
}

void PageLayout::normalize_docx_cell_text_layout(const Rect& cell, TextObject* text) {
  if (text == nullptr || text->lines.empty()) return;
  float height = resolve_docx_cell_exact_line_height(*text);
  const int lines = resolve_docx_cell_serialized_line_count(*text);
  if (is_ocr_cell_text(*text) && cell.valid() && lines > 0) {
    // OCR text has to fit its cell, even if this goes below the font size: four lines of 12 in a
    // cell 40 high are set at 10.
    height = std::min(height, cell.height() / static_cast<float>(lines));
  }
  text->line_spacing_type = TextLineSpacingType::kExact;
  text->line_spacing = height;
  text->space_after = 0.0f;
  if (!cell.valid()) return;
  // A cell 60 high with three lines of 12 leaves 24, so a space before of 30 is cut to 24. Without
  // a valid cell the space before stays as it is.
  const float room = std::max(cell.height() - height * static_cast<float>(lines), 0.0f);
  text->space_before = text->space_before < 0.0f ? 0.0f : std::min(text->space_before, room);
}

void PageLayout::normalize_docx_cell_text_layouts(const Rect& cell, std::vector<TextObject>* texts) {
  if (texts == nullptr || texts->empty()) return;
  float before = 0.0f;
  float lines = 0.0f;
  for (TextObject& text : *texts) {
    // Each paragraph is fitted as if it had the cell to itself, so the sum over several can still
    // be too tall.
    normalize_docx_cell_text_layout(cell, &text);
    if (text.space_before > 0.0f) before += text.space_before;
    if (!text.lines.empty()) {
      lines += text.line_spacing * static_cast<float>(resolve_docx_cell_serialized_line_count(text));
    }
  }
  const float room = std::max(cell.height() - lines, 0.0f);
  if (!cell.valid() || !(before > 0.0f) || !(before > room)) return;
  // Scaling keeps the proportions between paragraphs. In a cell 60 high, two paragraphs with one
  // line of 12 and 30 before each leave room for 36, so each gets 30 * 36 / 60 = 18. The check
  // above also rules out division by zero.
  for (TextObject& text : *texts) text.space_before = std::max(text.space_before, 0.0f) * room / before;
}

void PageLayout::apply_docx_line_spacing_after_font_metrics(TextObject* text,
                                                            const nimbel::common::PathComponents* paths,
                                                            bool first_line_ink) {
  if (text == nullptr) return;
  // When the source paths settle the spacing, the metrics decision is not consulted and cannot
  // overwrite it.
  if (paths != nullptr && constrain_docx_line_spacing_to_source_paths(*text, *paths)) return;
  const DocxLineSpacingDecision decision = resolve_docx_line_spacing_after_font_metrics(*text, first_line_ink);
  if (decision.resolved) store(decision, *text);
}

void PageLayout::apply_docx_list_line_spacing_after_font_metrics(ListObject* list) {
  if (list == nullptr) return;
  const auto decisions = resolve_docx_list_body_line_spacing_after_font_metrics(*list);
  // Decisions and items are paired by index, and the loop ends with the shorter of the two.
  for (std::size_t i = 0; i < decisions.size() && i < list->item_objects.size(); ++i) {
    if (decisions[i].resolved) store(decisions[i], list->item_objects[i]);
  }
  if (!list->rect.valid() || list->item_objects.empty()) return;
  const auto height = exact_list_height(*list);
  if (!height || !positive_finite(*height)) return;
  const Rect& r = list->rect;
  // Needs the spacing stored above, as the height exists only if every paragraph is exact. The
  // extent can only grow downwards: a list from 100 to 140 with a height of 42 ends at 142, one
  // with a height of 30 stays at 140.
  list->list_extent = {r.left, r.top, r.right, std::max(r.top + *height, r.bottom)};
}

void PageLayout::apply_docx_text_frame_line_spacing_after_font_metrics(TextObject* text, float width) {
  if (text == nullptr) return;
  text->frame_rect = resolve_docx_horizontal_text_frame_rect_after_font_metrics(*text, width);
  const DocxLineSpacingDecision decision = resolve_docx_text_frame_line_spacing_after_font_metrics(*text);
  if (!decision.resolved) return;
  store(decision, *text);
  // Replaces the first rectangle, now that the text carries its new spacing; an unresolved
  // decision keeps the first one.
  text->frame_rect = resolve_docx_baseline_aligned_horizontal_text_frame_rect_after_font_metrics(*text);
}

void PageLayout::apply_docx_single_column_text_frame_width_after_font_metrics(nimbel::common::FatObject* frame,
                                                                              float width) {
  constexpr int32_t kSingleColumn = 1;
  if (frame == nullptr || frame->group_value != kSingleColumn || !frame->rect.valid() || !std::isfinite(width)) return;
  const Rect base = frame->second_rect.valid() ? frame->second_rect : frame->rect;
  // The frame is only ever widened; a width that already fits leaves second_rect unchanged.
  if (!(width > base.width())) return;
  // Rounds up to a whole twip so the text is not left short of room: 100.03 points is 2000.6
  // twips, which becomes 2001, or 100.05 points. The left edge stays in place.
  frame->second_rect = {base.left, base.top, static_cast<float>(base.left + std::ceil(width * 20.0) / 20.0), base.bottom};
}

void PageLayout::apply_docx_terminal_tab_capacity_after_font_metrics(TextObject* text, const Rect& column,
                                                                     const DocxRunWidth& width) {
  if (text != nullptr) text->right_indent = resolve_docx_terminal_tab_right_space(*text, column, width);
}

}  // namespace morvent::core
