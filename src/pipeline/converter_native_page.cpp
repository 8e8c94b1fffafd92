// Native extraction of the loaded page: its text layer, orientation, FreeText, pictures,
// annotations and paths, with the source order of its text when the format captures source
// objects.
#include <algorithm>
#include <cmath>
#include <vector>

#include "pipeline/converter.h"
#include "pipeline/page_capture.h"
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

// True when the centre of a span of `spans` lies in `box`.
bool holds_span_centre(const nimbel::common::Rect& box, const std::vector<TextSpan>& spans) {
  return std::any_of(spans.begin(), spans.end(), [&box](const TextSpan& span) {
    const float x = (span.rect.left + span.rect.right) * 0.5f;
    const float y = (span.rect.top + span.rect.bottom) * 0.5f;
    return box.left <= x && x <= box.right && box.top <= y && y <= box.bottom;
  });
}

}  // namespace

void Converter::extract_native_pictures(nimbel::common::Page& page, PageCapture& capture) {
  const bool sheet_like_page = convert_type == ConvertType::kXlsx && options.sheet_visual_layout &&
                               !options.sheet_csv &&
                               (options.sheet_mode == 1 || options.sheet_mode == 2);
  const bool track_compositing = convert_type != ConvertType::kSearchablePdf || !options.image_layer;
  PDFManager::get_page_images(page, !sheet_like_page, track_compositing, capture.index.get());
}

void Converter::keep_pictures_beside_ocr_text(nimbel::common::Page& page, PageCapture& capture) {
  if (!options.extract_images) return;
  nimbel::common::Page pictures;
  pictures.page_width = page.page_width;
  pictures.page_height = page.page_height;
  extract_native_pictures(pictures, capture);
  for (nimbel::common::ImageObject& picture : pictures.images) {
    const bool holds_text = holds_span_centre(picture.rect, page.spans) ||
                            holds_span_centre(picture.rect, page.rotated_spans);
    if (!holds_text) page.images.push_back(std::move(picture));
  }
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
  if (!page.has_too_many_paths) {
    const bool office_output = convert_type == ConvertType::kDocx ||
                               convert_type == ConvertType::kXlsx ||
                               convert_type == ConvertType::kPptx;
    PDFManager::get_page_paths(page, capture.index.get(), capture.ledger.get(), office_output);
  }
  page.spans.shrink_to_fit();
  page.rotated_spans.shrink_to_fit();
  page.paths.line_segments.shrink_to_fit();
  page.paths.non_line_paths.shrink_to_fit();
}

}  // namespace morvent::common
