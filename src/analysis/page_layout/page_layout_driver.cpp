#include "analysis/merging/inline_row_merge.h"
#include "analysis/merging/text_flow_merge.h"
#include "analysis/oversize_span_splitter/oversize_span_splitter.h"
#include "analysis/page_layout/margin_measures.h"
#include "analysis/page_layout/page_layout.h"
#include "analysis/page_layout/page_layout_passes.h"

namespace morvent::core {
namespace {

using nimbel::common::ConvertType;
using nimbel::common::Page;
using nimbel::common::Rect;

// The rectangle the DOCX merges keep the text flow in: the content rectangle when valid, else
// the union of all objects (all zero for an empty page).
Rect flow_rect_of(const Page& page) {
  if (page.content_rect.valid()) return page.content_rect;
  Rect flow;
  for (const auto& object : page.objects) flow.union_rect(object.rect, false);
  return flow;
}

// The DOCX passes between the margin bands and the sections: contents into the flow, page
// numbers to the margins, merges, clause repairs, oversized spans and measured line extents.
void prepare_docx_objects(Page& page, const utils::OcrInkRects* ink,
                          const PageLayout::LineWidthMeasure* line_width) {
  PageLayoutPasses::release_docx_contents_from_frames(page);
  PageLayoutPasses::move_docx_page_numbers_to_margins(page);
  trim_ocr_margin_text_boundaries(page.header_objects);
  trim_ocr_margin_text_boundaries(page.footer_objects);
  const auto* segments = &page.paths.line_segments;
  utils::InlineRowMerge::merge_adjacent_horizontal_inline_text_objects(page.objects, segments);
  PageLayoutPasses::merge_docx_aligned_rows_in_gutter_columns(page);
  const Rect flow = flow_rect_of(page);
  utils::TextFlowMerge::merge_adjacent_horizontal_text_flow_objects(page.objects, &flow, ink, segments);
  PageLayoutPasses::repair_docx_clause_lists(page.objects, flow);
  OversizeSpanSplitter::split_to_fat(page);
  if (line_width != nullptr && *line_width) PageLayoutPasses::expand_docx_native_line_extents(page, *line_width);
}

}  // namespace

void PageLayout::process_page_layout(ConvertType type, Page& page, bool margin_objects_as_paragraphs,
                                     const utils::OcrInkRects* ink_rects, const LineWidthMeasure* line_width) {
  PageLayoutPasses::remove_empty_objects(page.objects);
  if (margin_objects_as_paragraphs) PageLayoutPasses::make_margin_objects_paragraphs(page.objects);
  duplicate_header_footer(page);
  process_header_footer(page);
  PageLayoutPasses::join_page_number_dots(page.objects);
  const bool docx = type == ConvertType::kDocx;
  if (docx) prepare_docx_objects(page, ink_rects, line_width);
  PageLayoutPasses::frame_page_sections(type, page);
  PageLayoutPasses::distribute_and_lay_out_columns(type, page, ink_rects);
  if (docx) PageLayoutPasses::extend_docx_bottom_margin_to_frames(page);
  PageLayoutPasses::attach_leftover_images(page);
  PageLayoutPasses::lay_out_frames(type, page, ink_rects);
  if (docx) {
    PageLayoutPasses::scale_docx_page(page);
    PageLayoutPasses::align_docx_column_texts(page);
  }
  PageLayoutPasses::frame_unplaced_images(page);
}

}  // namespace morvent::core
