/*
 * Fills the columns of a page and lays them out in order, carrying the end of one column over to
 * the next. For DOCX, a column is first prepared by lifting images and captions and merging text.
 * The image rectangles and the flow state live for the whole page, so they also pass from one
 * section to the next.
 */
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "analysis/merging/aligned_row_merge.h"
#include "analysis/merging/text_flow_merge.h"
#include "analysis/page_layout/page_layout_passes.h"

namespace morvent::core {
namespace {

using nimbel::common::Column;
using nimbel::common::ConvertType;
using nimbel::common::ImageWrapType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::Section;

// What the columns laid out so far leave to the next one.
struct FlowState {
  bool had_objects = false;
  bool ends_in_flow_image = false;
  Rect image_rect;
  float last_top = 0.0f;
};

void prepare_docx_column(Page& page, Column& column, std::vector<Rect>& image_rects,
                         const utils::OcrInkRects* ink) {
  PageLayoutPasses::lift_docx_inline_images(page, column, image_rects);
  // Captions are looked for after the images, because the test and the call both need the
  // rectangles gathered so far.
  if (!image_rects.empty()) PageLayoutPasses::lift_docx_image_captions(page, column, image_rects);
  const auto* segments = &page.paths.line_segments;
  utils::AlignedRowMerge::merge_aligned_horizontal_text_rows_in_column(column.objects, column.rect, segments);
  utils::TextFlowMerge::merge_adjacent_horizontal_text_flow_objects(column.objects, &column.rect, ink, segments);
}

void remember_column_end(const Column& column, FlowState& state) {
  // An empty column leaves the state as it was, so the next column still sees the end of the last
  // one that had objects.
  if (column.objects.empty()) return;
  const PageObject& last = column.objects.back();
  const auto* image = last.get_image();
  state.had_objects = true;
  state.ends_in_flow_image = image != nullptr && image->wrap_type == ImageWrapType::kTopAndBottom;
  state.image_rect = image != nullptr ? image->rect : Rect{};
  state.last_top = last.rect.top;
}

}  // namespace

bool PageLayoutPasses::apart_horizontally(const Rect& a, const Rect& b) {
  // Valid rectangles that merely touch count as apart: a right edge of 300 and a left edge of 300
  // pass here, but not in the strict fallback below.
  if (a.valid() && b.valid()) return a.right <= b.left || a.left >= b.right;
  return a.right < b.left || a.left > b.right;
}

void PageLayoutPasses::distribute_and_lay_out_columns(ConvertType type, Page& page, const utils::OcrInkRects* ink) {
  PageLayout::distribute_objects_to_columns(page);
  std::vector<Rect> image_rects;
  FlowState state;
  for (Section& section : page.sections) {
    float start = section.rect.top;
    float lowest = section.rect.top;
    for (Column& column : section.columns) {
      if (type == ConvertType::kDocx) prepare_docx_column(page, column, image_rects, ink);
      float position = start;
      // Beside a flowing image that ended the column before, the flow restarts at the image.
      if (state.had_objects && state.ends_in_flow_image && apart_horizontally(state.image_rect, column.rect)) {
        position = state.last_top;
        // Later columns of this section start below the lowest flow end reached so far, while this
        // one starts at the image's top.
        start = lowest;
      }
      lowest = std::max(lowest, PageLayout::process_column_layout(type, column, position, ink));
      // This must follow the layout, which can merge or split objects and so change which one is
      // last.
      remember_column_end(column, state);
    }
    section.section_value = static_cast<std::int32_t>(section.columns.size());
  }
}

}  // namespace morvent::core
