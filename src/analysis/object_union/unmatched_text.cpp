// Text that no layout object holds: loose spans, the second span list and the one paragraph per
// span of searchable-PDF OCR pages.
#include <utility>

#include "analysis/lines/rotated_lines.h"
#include "analysis/lines/span_lines.h"
#include "analysis/object_union/line_decoration.h"
#include "analysis/object_union/line_paragraphs.h"
#include "analysis/object_union/loose_span_lines.h"
#include "analysis/object_union/object_union.h"
#include "analysis/object_union/span_ownership.h"
#include "model/span_text.h"

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::ConvertType;
using nimbel::common::Page;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// A glyph without a code point is judged by its source character code.
bool is_blank(const Char& c) { return is_blank_code_point(c.code_point != 0 ? c.code_point : c.char_code); }

// The first and last visible glyphs reach out to the span's edges, so the glyph boxes of a
// span written on its own cover the whole span.
void widen_edge_glyphs(TextSpan& span) {
  // Blank glyphs at either end are passed over, so at most two glyphs change; in a span with one
  // visible glyph that glyph can take both edges.
  for (Char& c : span.chars) {
    if (is_blank(c)) continue;
    // The left edge moves only while it stays left of the glyph's right edge: with a span starting
    // at 10, a box from 12 to 18 becomes 10 to 18, while one ending at 9 is kept.
    if (c.box.valid() && span.rect.left < c.box.right) c.box.left = span.rect.left;
    break;
  }
  if (!span.rect.valid()) return;
  for (auto it = span.chars.rbegin(); it != span.chars.rend(); ++it) {
    if (is_blank(*it)) continue;
    if (it->box.valid() && it->box.left < span.rect.right) it->box.right = span.rect.right;
    break;
  }
}

std::vector<TextLine> plain_lines(std::vector<TextSpan>& spans) {
  return utils::SpanLines::merge_pdf_spans_to_text_lines(spans, false, nullptr, nullptr);
}

}  // namespace

// An empty list returns before any page decoration is looked at. The list is emptied once its
// lines are paragraphs, so the same spans cannot be placed twice.
void ObjectUnion::process_unmatched_spans(Page& page, std::vector<TextSpan>& spans, ConvertType type,
                                          const PathConsumedCallback& on_path_consumed,
                                          const std::vector<TextSpan>* snapshot) {
  if (spans.empty()) return;
  // The page's line segments and the snapshot take part in line building for kDocx; the other
  // types merge the spans alone.
  std::vector<TextLine> lines = type == ConvertType::kDocx
                                    ? build_unmatched_text_lines(spans, page.paths.line_segments, snapshot)
                                    : plain_lines(spans);
  // Both steps take whole lines, so they run after the merge and before each line is moved into
  // its paragraph.
  match_page_decorations(lines, page, on_path_consumed);
  apply_page_shapes(lines, page);
  spans.clear();
  for (TextLine& line : lines) {
    if (!line.spans.empty()) page.objects.push_back(one_line_paragraph(std::move(line), -1, 0.0f));
  }
}

void ObjectUnion::process_other_spans(Page& page, std::vector<TextSpan>& spans,
                                      const PathConsumedCallback& on_path_consumed) {
  if (spans.empty()) return;
  std::vector<TextLine> lines = utils::RotatedLines::merge_spans_to_lines(spans, page.page_width, page.page_height);
  match_page_decorations(lines, page, on_path_consumed);
  apply_page_shapes(lines, page);
  utils::RotatedLines::clean_up_lines(lines, page.page_width, page.page_height);
  nimbel::common::FatObject block;
  block.group_value = 1;
  for (TextLine& line : lines) {
    // The rotation is copied out because the line is moved away next; the new text object then
    // gets it explicitly.
    const float rotation = line.rotation;
    block.members.push_back(one_line_paragraph(std::move(line), 1, 1.0f));
    block.members.back().get_text()->rotation = rotation;
    block.rect.union_rect(block.members.back().rect, false);
  }
  page.fat_objects.push_back(std::move(block));
}

// Nothing is merged here: a span with glyphs becomes a line and a paragraph of its own. A span
// without glyphs is dropped, even when it has text.
void ObjectUnion::convert_spans_to_page_objects(std::vector<TextSpan>& spans, Page& page) {
  for (TextSpan& span : spans) {
    if (span.chars.empty()) continue;
    // Widening works along the x axis, so turned spans keep their glyph boxes.
    if (span.rotation == 0.0f && span.rect.valid()) widen_edge_glyphs(span);
    TextLine line;
    line.rotation = span.rotation;
    line.rect = span.rect;
    // The text, like the rotation and box above, must be settled before the span is moved into the
    // line.
    utils::set_span_text(span);
    line.spans.push_back(std::move(span));
    page.objects.push_back(one_line_paragraph(std::move(line), -1, 0.0f));
    page.objects.back().get_text()->rotation = page.objects.back().get_text()->lines.front().rotation;
  }
  spans.clear();
}

}  // namespace morvent::core
