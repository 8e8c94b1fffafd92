/*
 * Gathers recognised text lying inside figures into overlay blocks, one per figure, kept apart
 * from the page's ordinary spans. For each figure, owned spans are taken from the page, built into
 * lines and stored as one-line paragraphs in a block with the figure's rectangle.
 */
#include "analysis/object_union/image_owned_ocr.h"

#include <utility>

#include "analysis/object_union/line_paragraphs.h"
#include "analysis/object_union/loose_span_lines.h"

namespace morvent::core {
namespace {

using nimbel::common::Rect;
using nimbel::common::TextSpan;

// The figure must contain the whole span box, so text straddling its edge stays with the page.
bool owned_by_figure(const TextSpan& span, const Rect& figure) {
  return (span.is_ocr || span.source_font != nullptr) && span.rect.valid() && figure.contain_rect(span.rect);
}

// Moves the spans the figure owns from `spans` to the end of `taken`; the rest keep their order.
void take_figure_spans(const Rect& figure, std::vector<TextSpan>& spans, std::vector<TextSpan>& taken) {
  std::vector<TextSpan> kept;
  for (TextSpan& span : spans) {
    (owned_by_figure(span, figure) ? taken : kept).push_back(std::move(span));
  }
  spans = std::move(kept);
}

}  // namespace

void move_image_owned_ocr_to_overlay_fats(const std::vector<nimbel::common::Object>& objects,
                                          nimbel::common::Page& page) {
  for (const nimbel::common::Object& object : objects) {
    if (object.type != nimbel::common::ObjectType::kFigure || !object.rect.valid()) continue;
    std::vector<TextSpan> taken;
    take_figure_spans(object.rect, page.spans, taken);
    // Taken spans leave the page at once, so where figures overlap the earlier one in the list
    // gets the shared text. Rotated spans follow the others.
    take_figure_spans(object.rect, page.rotated_spans, taken);
    if (taken.empty()) continue;
    nimbel::common::FatObject block;
    block.group_value = 0;
    block.rect = object.rect;
    for (nimbel::common::TextLine& line : build_unmatched_text_lines(taken, page.paths.line_segments, nullptr)) {
      if (line.spans.empty() || !line.rect.valid()) continue;
      block.members.push_back(one_line_paragraph(std::move(line), -1, 0.0f));
    }
    // A figure whose lines were all skipped adds no empty block.
    if (!block.members.empty()) page.fat_objects.push_back(std::move(block));
  }
}

}  // namespace morvent::core
