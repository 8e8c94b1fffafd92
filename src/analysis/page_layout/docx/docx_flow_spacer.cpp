/*
 * Condenses one flowing object into the measurements spacer sizing needs, and builds the empty
 * exact-height paragraph that serves as a spacer. The summary finds the object's first and last
 * text blocks, resolves the Word line boxes of their edge lines, and fills in the leading from
 * glyph measurements where it can. What is still unset then comes from ink gaps when the page has
 * OCR ink boxes, or from source baselines when it has none. Those fallbacks test the flags set by
 * the glyph step, so the order matters.
 */
#include "analysis/page_layout/docx/docx_flow_spacer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/page_layout/docx/docx_flow_geometry.h"
#include "analysis/page_layout/docx/docx_flow_height.h"
#include "analysis/page_layout/docx/docx_line_metrics.h"
#include "model/span_measures.h"

namespace morvent::core {
namespace {

using nimbel::common::PageObject;
using nimbel::common::TextLine;
using nimbel::common::TextObject;

bool has_lines(const TextObject& text) { return !text.lines.empty(); }

// A text block of the object, with the index of the list item it is (when it is one).
struct Block {
  // Points into the inspected object, so it is valid only while that object's text vectors stay
  // unchanged; null when no block qualifies.
  const TextObject* text = nullptr;
  // Set only for an item of the list, not for its body; the same index selects the item's marker.
  std::optional<std::size_t> item;
};

template <typename Range, typename Get>
std::optional<std::size_t> find_with_lines(const Range& range, Get get, bool from_end) {
  // Counts upwards in both directions so the unsigned index cannot wrap below zero: three entries
  // from the end are visited as 2, 1, 0. An empty range never reaches the subtraction.
  for (std::size_t k = 0; k < range.size(); ++k) {
    const std::size_t i = from_end ? range.size() - 1 - k : k;
    if (has_lines(get(range[i]))) return i;
  }
  return std::nullopt;
}

// The first (or, with `from_end`, last) text block of the object that has lines; a text
// object is its own block. Tables give their caption or first cell text, only as first block.
Block text_block(const PageObject& object, bool from_end) {
  // A text object is returned even without lines, so a non-null block does not prove that there is
  // a line.
  if (const auto* text = object.get_text()) return {text, std::nullopt};
  // The explicit reference return type keeps the search from copying each item.
  const auto itself = [](const TextObject& t) -> const TextObject& { return t; };
  if (const auto* list = object.get_list()) {
    if (const auto i = find_with_lines(list->item_objects, itself, from_end)) return {&list->item_objects[*i], i};
    return {has_lines(list->body) ? &list->body : nullptr, std::nullopt};
  }
  if (const auto* catalogue = object.get_catalogue()) {
    const auto entry_text = [](const auto& entry) -> const TextObject& { return entry.text; };
    if (const auto i = find_with_lines(catalogue->entries, entry_text, from_end)) return {&catalogue->entries[*i].text, {}};
    return {has_lines(catalogue->heading) ? &catalogue->heading : nullptr, std::nullopt};
  }
  const auto* table = object.get_table();
  // With no last block, a table can never count as an exact OCR flow.
  if (table == nullptr || from_end) return {};
  if (has_lines(table->caption)) return {&table->caption, std::nullopt};
  for (const auto& row : table->cell_texts) {
    for (const auto& cell : row) {
      if (has_lines(cell)) return {&cell, std::nullopt};
    }
  }
  return {};
}

bool holds_ocr_run(const TextObject& text) {
  return std::any_of(text.lines.begin(), text.lines.end(), [](const TextLine& line) {
    return std::any_of(line.spans.begin(), line.spans.end(), utils::has_ocr_layout_provenance);
  });
}

bool is_exact_ocr(const TextObject* text) {
  return text != nullptr && text->line_spacing_type == nimbel::common::TextLineSpacingType::kExact &&
         holds_ocr_run(*text);
}

// An absent value leaves both the field and its flag as they were, so a failed conversion cannot
// erase an earlier result.
void set(int64_t* field, bool* flag, std::optional<int64_t> value) {
  if (!value) return;
  *field = *value;
  *flag = true;
}

// The list item's marker paragraph, when the block is an item that has one.
const TextObject* marker_of(const PageObject& object, const Block& block) {
  const auto* list = object.get_list();
  // The marker list may be shorter than the item list, hence the bounds check.
  if (list == nullptr || !block.item || *block.item >= list->marker_objects.size()) return nullptr;
  return &list->marker_objects[*block.item];
}

std::optional<int64_t> baseline_twips(const TextLine* line) {
  float y = 0.0f;
  if (line == nullptr || !resolve_docx_source_line_baseline(*line, &y)) return std::nullopt;
  return docx_twips(y);
}

bool took_glyph_path(const TextLine* line, const utils::OcrInkRects& ink) {
  bool from_glyphs = false;
  // Only the flag matters here; the returned rectangle is dropped. A null line counts as not
  // measured from glyphs.
  if (line != nullptr) get_text_line_source_ink_rect(*line, ink, &from_glyphs);
  return from_glyphs;
}

void add_source_offsets(const PageObject& object, const utils::OcrInkRects& ink, DocxFlowSpacerContext* context) {
  // Offsets are taken from the object's own box when it is valid, otherwise from its flow
  // geometry. A flow top of 100 pt with ink starting at 102.5 pt gives 50 twips; ink that starts
  // above the flow top gives a negative offset.
  const float flow_top = object.rect.valid() ? object.rect.top : get_docx_flow_top(object);
  const float flow_bottom = object.rect.valid() ? object.rect.bottom : get_docx_flow_bottom(object);
  const DocxFlowSourceInk source = get_docx_flow_source_ink(object, ink);
  context->source_ink_top = source.top;
  set(&context->source_ink_top_offset_twips, &context->has_source_ink_top_offset,
      docx_twips(source.top - flow_top));
  set(&context->source_ink_bottom_offset_twips, &context->has_source_ink_bottom_offset,
      docx_twips(flow_bottom - source.bottom));
}

// The line boxes of the first and last lines, as Word will draw them.
struct EdgeLines {
  const TextLine* first = nullptr;
  const TextLine* last = nullptr;
  DocxLineBoxLeading first_box;
  DocxLineBoxLeading last_box;
};

// The ink gaps need only a valid line box. The em gaps, baselines and line extents also require
// that the line's source ink was measured from glyphs; otherwise the leading flags stay unset for
// the later fallbacks.
void add_glyph_leading(const EdgeLines& edges, const utils::OcrInkRects& ink, DocxFlowSpacerContext* c) {
  if (edges.first_box.valid) {
    set(&c->first_ink_top_gap_twips, &c->has_first_ink_top_gap, edges.first_box.ink_top_gap);
  }
  if (edges.last_box.valid) {
    set(&c->last_ink_bottom_gap_twips, &c->has_last_ink_bottom_gap, edges.last_box.ink_bottom_gap);
  }
  if (edges.first_box.valid && took_glyph_path(edges.first, ink)) {
    set(&c->top_leading_twips, &c->has_top_leading, edges.first_box.em_top_gap);
    set(&c->first_baseline_twips, &c->has_first_baseline, baseline_twips(edges.first));
    set(&c->first_line_above_twips, &c->has_first_line_above, edges.first_box.above);
    // The pitch is in twips and line_height in points: 276 twips become 13.8 pt.
    c->line_height = static_cast<float>(edges.first_box.line_pitch) / 20.0f;
  }
  if (edges.last_box.valid && took_glyph_path(edges.last, ink)) {
    set(&c->bottom_leading_twips, &c->has_bottom_leading, edges.last_box.em_bottom_gap);
    set(&c->last_baseline_twips, &c->has_last_baseline, baseline_twips(edges.last));
    set(&c->last_line_below_twips, &c->has_last_line_below, edges.last_box.below);
  }
}

// Falls back to the ink gaps for whichever edge has no glyph-based leading yet, then works out the
// extra height of a lone OCR glyph.
void add_ink_leading(const PageObject& object, const EdgeLines& edges, const utils::OcrInkRects& ink,
                     bool single_block_correction, DocxFlowSpacerContext* c) {
  if (edges.first_box.valid && !c->has_top_leading) {
    set(&c->top_leading_twips, &c->has_top_leading, edges.first_box.ink_top_gap);
    c->line_height = static_cast<float>(edges.first_box.line_pitch) / 20.0f;
  }
  if (edges.last_box.valid && !c->has_bottom_leading) {
    set(&c->bottom_leading_twips, &c->has_bottom_leading, edges.last_box.ink_bottom_gap);
  }
  int64_t glyph = 0;
  // The resolver comes last in the condition, so it runs only when the correction is wanted and
  // both boxes are valid.
  if (!single_block_correction || !edges.first_box.valid || !edges.last_box.valid ||
      !resolve_single_glyph_ocr_source_ink_height(object, ink, &glyph)) {
    return;
  }
  // The ink height Word will draw: a pitch of 240 with gaps of 40 and 50 leaves 150 twips. A
  // source glyph of 180 then needs 30 more, while one of 140 records a known extra of 0.
  const int64_t word_ink = edges.last_box.line_pitch - edges.first_box.ink_top_gap - edges.last_box.ink_bottom_gap;
  if (word_ink > 0) set(&c->single_glyph_extra_twips, &c->has_single_glyph_extra, std::max<int64_t>(glyph - word_ink, 0));
}

void add_baseline_leading(const EdgeLines& edges, DocxFlowSpacerContext* c) {
  if (!c->has_top_leading) {
    c->has_top_leading = resolve_docx_source_baseline_line_leading(edges.first, edges.first_box, &c->top_leading_twips,
                                                                   &c->bottom_leading_twips);
    if (c->has_top_leading) {
      c->line_height = static_cast<float>(edges.first_box.line_pitch) / 20.0f;
    } else {
      // Without a usable baseline, the leading is what the line height leaves over the visible
      // text: 14 pt less 11 pt gives 60 twips. Missing, non-finite or non-positive measurements
      // give 0, still flagged as known.
      const float visual = edges.first != nullptr ? resolve_docx_flow_visual_height(*edges.first) : 0.0f;
      const float gap = c->line_height - visual;
      const bool usable = edges.first != nullptr && std::isfinite(c->line_height) && c->line_height > 0.0f &&
                          std::isfinite(visual) && visual > 0.0f && gap > 0.0f;
      set(&c->top_leading_twips, &c->has_top_leading, docx_twips(usable ? gap : 0.0f));
    }
  }
  if (!c->has_bottom_leading) {
    // Receives the last line's top leading, which must not replace the one found for the first
    // line.
    int64_t scratch = 0;
    c->has_bottom_leading =
        resolve_docx_source_baseline_line_leading(edges.last, edges.last_box, &scratch, &c->bottom_leading_twips);
    if (!c->has_bottom_leading) set(&c->bottom_leading_twips, &c->has_bottom_leading, 0);
  }
}

}  // namespace

DocxFlowSpacerContext make_docx_flow_spacer_context(const PageObject& object, const utils::OcrInkRects& ink,
                                                    bool single_glyph_correction) {
  DocxFlowSpacerContext c;
  c.text_like = object.get_text() != nullptr || object.get_list() != nullptr || object.get_catalogue() != nullptr;
  const Block first = text_block(object, false);
  const Block last = text_block(object, true);
  c.exact_ocr_flow = is_exact_ocr(first.text) && is_exact_ocr(last.text);
  if (first.text != nullptr) {
    // The first run may sit below lines without spans, so those are skipped.
    const auto with_runs = std::find_if(first.text->lines.begin(), first.text->lines.end(),
                                        [](const TextLine& line) { return !line.spans.empty(); });
    if (with_runs != first.text->lines.end()) {
      c.span = with_runs->spans.front();
      c.has_span = true;
    }
  }
  // A starting value from the block; the first line box's pitch replaces it when that box supplies
  // the top leading.
  c.line_height = resolve_docx_flow_line_height(first.text);
  add_source_offsets(object, ink, &c);
  if (const auto* list = object.get_list()) {
    c.has_list_baseline_drift = resolve_docx_list_internal_baseline_drift_twips(*list, &c.list_baseline_drift_twips);
  }
  // Images and tables have no Word line box around their edges, so their gaps are a known zero
  // rather than unknown. The flag also lets them act as page-top anchors and section starts.
  if (object.get_image() != nullptr || object.get_table() != nullptr) {
    c.has_top_leading = c.has_bottom_leading = c.has_first_ink_top_gap = c.has_last_ink_bottom_gap = true;
    return c;
  }
  if (!c.text_like) return c;
  EdgeLines edges;
  if (first.text != nullptr && has_lines(*first.text)) edges.first = &first.text->lines.front();
  if (last.text != nullptr && has_lines(*last.text)) edges.last = &last.text->lines.back();
  const bool one_line_last = last.text != nullptr && edges.last == &last.text->lines.front();
  edges.first_box = resolve_docx_line_box_leading(first.text, edges.first, marker_of(object, first));
  // A block of one line is its own last block: the same line, with the same marker.
  const bool same_line = first.text == last.text && edges.first == edges.last;
  // A marker stands beside the first line of its item, so it affects the last line's box only when
  // the item has a single line.
  edges.last_box = same_line ? edges.first_box
                             : resolve_docx_line_box_leading(last.text, edges.last,
                                                             one_line_last ? marker_of(object, last) : nullptr);
  add_glyph_leading(edges, ink, &c);
  if (ink.empty()) {
    add_baseline_leading(edges, &c);
  } else {
    // The lone-glyph correction needs the object to begin and end in the same text block.
    add_ink_leading(object, edges, ink, single_glyph_correction && first.text == last.text, &c);
  }
  return c;
}

nimbel::common::PageObject make_docx_flow_spacer_object(const nimbel::common::Column& column,
                                                        const PageObject& reference,
                                                        const DocxFlowSpacerContext& context, float top,
                                                        float height) {
  const auto& across = column.rect.valid() ? column.rect : reference.rect;
  const nimbel::common::Rect box{across.left, top, across.right, top + height};
  PageObject spacer(nimbel::common::ObjectType::kParagraph, box, reference.confidence, reference.num);
  spacer.horizontal_alignment = nimbel::common::AlignmentType::kLeft;
  TextObject* text = spacer.get_text();
  text->rect = box;
  text->horizontal_alignment = nimbel::common::AlignmentType::kLeft;
  // This mark keeps the spacer from being taken for a one-line exact paragraph of real text when
  // stacked lines are accounted.
  text->option_a = 1;
  text->line_spacing_type = nimbel::common::TextLineSpacingType::kExact;
  text->line_spacing = height;
  TextLine line;
  line.horizontal = true;
  line.rotation = 0.0f;
  line.rect = box;
  // Starts from the object's first run to keep its style; everything tied to the source text is
  // reset below, so the spacer neither repeats text nor counts as OCR.
  nimbel::common::TextSpan run = context.has_span ? context.span : nimbel::common::TextSpan{};
  run.rect = box;
  run.text.clear();
  run.chars.clear();
  run.overlays.clear();
  run.is_split_piece = false;
  run.is_ocr = false;
  run.tab_count = 0;
  run.clear_leading_tab();
  run.char_count = 0;
  run.source_index = -1;
  // Font value and line height follow the spacer's height, not the copied run's size.
  run.max_font_value = height;
  run.style.line_height = height;
  line.spans.push_back(std::move(run));
  text->lines.push_back(std::move(line));
  return spacer;
}

}  // namespace morvent::core
