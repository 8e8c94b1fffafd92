#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include <opencv2/core.hpp>

#include "docx/ocr_recovery/ocr_layout_gap_region.h"
#include "model/page.h"
#include "pipeline/ocr_source_line_registries.h"

namespace morvent::core {

// Recognises a crop of the page raster: spans in crop pixels, and each line key's reading axis.
using OcrCropRecogniser = std::function<void(const cv::Mat& crop, std::vector<nimbel::common::TextSpan>& spans,
                                             std::unordered_map<std::uint64_t, nimbel::common::Point>& axes)>;

// Recognises every region on its crop of the page raster and appends the lines it accepts to
// the page's spans, in page points, under source-line and line keys above every key of the
// page; their geometry goes into `registries`. Co-located duplicates are dropped at the end.
// Nothing happens without regions, without a raster or for a page numbered below 1. Returns the
// first source-line key the recovered lines may take: the page's spans from that key on are
// the recovered ones (the largest key when nothing was read).
std::uint64_t recover_ocr_layout_gap_lines(nimbel::common::Page& page, const std::vector<OcrLayoutGapRegion>& regions,
                                  const OcrCropRecogniser& recognise,
                                  const common::OcrSourceLineRegistries& registries);

}  // namespace morvent::core
