// Native extraction of the loaded page: its text layer, orientation, FreeText, pictures,
// annotations and paths, with the source order of its text when the format captures source
// objects.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "pipeline/converter.h"
#include "pipeline/ocr_page_source_content.h"
#include "pipeline/page_capture.h"
#include "pdf/images/page_pictures.h"
#include "pdf/paths/path_render.h"
#include "pdf/pdf_manager.h"

namespace morvent::common {
namespace {

using base::PDFManager;
using nimbel::common::ConvertType;
using nimbel::common::TextSpan;

// Moves every span whose rotation is not exactly 0 (NaN included) to `rotated`, in order.
void split_rotated_spans(std::vector<TextSpan>& spans, std::vector<TextSpan>& rotated) {
  rotated.clear();
  const auto turned = [](const TextSpan& span) { return !(span.rotation == 0.0f); };
  for (TextSpan& span : spans) {
    if (turned(span)) rotated.push_back(std::move(span));
  }
  std::erase_if(spans, turned);
}

// Pixels per point of the picture that stands in for the vector paths of an OCR page.
constexpr float kOcrPathPictureScale = 2.0f;

// The paths that are not the recognised text's ink, drawn into one picture, behind the
// pictures painted after them. As vector shapes they would regroup the recognised text into
// text boxes around every fill.
void keep_paths_as_picture(nimbel::common::Page& page, nimbel::common::PathComponents paths) {
  nimbel::common::PathGroup group;
  std::uint32_t first_order = nimbel::common::kUnsetPathIndex;
  for (auto* list : {&paths.non_line_paths, &paths.line_segments}) {
    drop_paths_of_ocr_text(*list, page.spans, page.rotated_spans);
    for (nimbel::common::PathObject& path : *list) {
      group.bbox.union_rect(path.bbox, false);
      group.layer_index = std::min(group.layer_index, path.layer_index);
      first_order = std::min(first_order, path.source_paint_order_first);
      group.paths.push_back(std::move(path));
    }
  }
  if (group.paths.empty() || !group.bbox.valid()) return;
  nimbel::common::ImageObject picture = base::PDFPathRender::render_path_group_to_image_object(
      group, base::PDFPathRender::kDefaultRasterBudget, kOcrPathPictureScale);
  if (!picture.has_data()) return;
  picture.min_source_order = static_cast<std::int32_t>(first_order);
  const auto above = std::find_if(page.images.begin(), page.images.end(), [&](const auto& image) {
    return image.min_source_order >= 0 &&
           static_cast<std::uint32_t>(image.min_source_order) > first_order;
  });
  page.images.insert(above, std::move(picture));
}

}  // namespace

base::PagePictures Converter::native_pictures(nimbel::common::Page& page, PageCapture& capture) {
  const bool sheet_like_page = convert_type == ConvertType::kXlsx && analysis_options().visual_sheet();
  const bool track_compositing = convert_type != ConvertType::kSearchablePdf || !options.image_layer;
  return PDFManager::get_page_pictures(page, !sheet_like_page, track_compositing, capture.index.get());
}

void Converter::extract_native_pictures(nimbel::common::Page& page, PageCapture& capture) {
  for (nimbel::common::ImageObject& picture : native_pictures(page, capture).take_all()) {
    page.images.push_back(std::move(picture));
  }
}

void Converter::extract_native_paths(nimbel::common::Page& page, PageCapture& capture) {
  const bool office_output = convert_type == ConvertType::kDocx ||
                             convert_type == ConvertType::kXlsx ||
                             convert_type == ConvertType::kPptx;
  PDFManager::get_page_paths(page, capture.index.get(), capture.ledger.get(), office_output);
}

void Converter::keep_drawn_content_beside_ocr_text(nimbel::common::Page& page,
                                                   PageCapture& capture) {
  if (!options.extract_images) return;
  nimbel::common::Page source;
  source.page_width = page.page_width;
  source.page_height = page.page_height;
  // Only the pictures kept are drawn: the text's own raster goes unseen.
  base::PagePictures pictures = native_pictures(source, capture);
  std::vector<nimbel::common::Rect> boxes;
  for (std::size_t index = 0; index < pictures.size(); ++index) boxes.push_back(pictures.box(index));
  const std::vector<std::size_t> kept = pictures_beside_ocr_text(
      boxes, [&](std::size_t index) { return pictures.paints(index); },
      [&](std::size_t index) { return pictures.shows_ink(index); }, page.spans, page.rotated_spans);
  for (nimbel::common::ImageObject& picture : pictures.take(kept)) page.images.push_back(std::move(picture));
  if (source.has_too_many_paths) return;
  extract_native_paths(source, capture);
  keep_paths_as_picture(page, std::move(source.paths));
}

void Converter::extract_native_page(nimbel::common::Page& page, PageCapture& capture) {
  PDFManager::get_page_text(page, document);
  if (ocr_garbled_text) PDFManager::update_span([this] { return ocr_handle(); }, page);
  if (PDFManager::cal_orientation(page.spans, {}) != 1) page.is_horizontal = false;
  split_rotated_spans(page.spans, page.rotated_spans);
  PDFManager::get_page_freetext(page, document);
  if (capture.index != nullptr) PDFManager::attach_page_text_source_order(page, *capture.index);
  if (options.extract_images) extract_native_pictures(page, capture);
  if (options.extract_annotations) PDFManager::get_page_annots(page, document);
  if (!page.has_too_many_paths) extract_native_paths(page, capture);
  page.spans.shrink_to_fit();
  page.rotated_spans.shrink_to_fit();
  page.paths.line_segments.shrink_to_fit();
  page.paths.non_line_paths.shrink_to_fit();
}

}  // namespace morvent::common
