// OCR layout-gap recovery of DOCX pages.
#include "ai/ordaxis_model.h"
#include "docx/ocr_recovery/ocr_gap_recovery.h"
#include "docx/ocr_recovery/ocr_row_gaps.h"
#include "docx/ocr_recovery/unclaimed_ink.h"
#include "docx/docx_converter.h"
#include "pipeline/ocr_source_line_registries.h"

namespace morvent::conversion::docx {

// Host OCR counts as present when both its run and its result are set. The model handle is asked
// for last, so pages ruled out by an earlier condition never request it.
bool Docx::recovers_docx_ocr_layout_gaps(const nimbel::common::Page& page) const {
  const bool host_ocr = ai_ocr_run != nullptr && ai_ocr_result != nullptr;
  return options.ocr && page.is_ocr_page && !source_is_image && !options.ocr_auto_orientation &&
         !options.ocr_dewarp && !host_ocr && ocr_handle() != nullptr;
}

void Docx::recover_docx_ocr_layout_gaps(nimbel::common::Page& page,
                                        const std::vector<nimbel::common::Object>& objects) {
  // The guard sits here too, so a page that does not qualify is left unchanged when this is
  // called.
  if (!recovers_docx_ocr_layout_gaps(page)) return;
  std::vector<core::OcrLayoutGapRegion> regions = core::detect_docx_ocr_layout_gaps(objects, page.spans);
  // Unclaimed-ink regions are appended after the layout gaps, so a single recovery pass handles
  // both.
  for (core::OcrLayoutGapRegion& region : core::detect_unclaimed_ink_regions(page, objects)) {
    regions.push_back(std::move(region));
  }
  void* const model = ocr_handle();
  // The handle is captured by value, so the recogniser does not refer to the local variable.
  const core::OcrCropRecogniser recognise = [model](const cv::Mat& crop, std::vector<nimbel::common::TextSpan>& spans,
                                                    model::OrdaxisModel::OcrAxisMap& axes) {
    model::OrdaxisModel::get_instance().ocr(model, crop, spans, &axes);
  };
  const uint64_t first_recovered =
      core::recover_ocr_layout_gap_lines(page, regions, recognise, fetch_ocr_source_line_registries(this));
  count_ocr_code_points(page.spans, first_recovered);
}

}  // namespace morvent::conversion::docx
