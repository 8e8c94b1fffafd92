#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "font/font_info.h"
#include "font/ocr/ocr_font_size_groups.h"
#include "model/text_model.h"

namespace font {

// One measured OCR line of a page, as the shared-size pass groups and fits it. The line and the
// face belong to the page and the catalogue.
struct OcrLineRef {
  nimbel::common::TextLine* line = nullptr;
  const nimbel::common::FontInfo* face = nullptr;
  float target_size = 0.0f;
  float source_size = 0.0f;
  std::optional<morvent::utils::OcrSizeInterval> fit_range;
  std::optional<morvent::utils::OcrSizeInterval> ink_extent_range;
  std::optional<morvent::utils::OcrSizeInterval> line_box_extent_range;
  float axis_extent = 0.0f;  // the line box along its source line's axis, 0 when unknown
  float available_width = 0.0f;
  int32_t weight = 0;  // visible characters
  bool axes_match = false;
  bool line_box_usable = false;
  uint64_t container_id = 0;
  bool container_grouped = false;
  std::optional<int64_t> inherited_spacing_twips;  // the previous line's spacing, taken over
  bool stable_advances = false;
  bool header_or_footer = false;
};

// Lines by style key ("b|i", "r|u", ...), in walk order.
using OcrLineBuckets = std::map<std::string, std::vector<OcrLineRef>>;

std::vector<morvent::utils::OcrFontSizeEvidence> ocr_size_evidence(const std::vector<OcrLineRef>& lines);

}  // namespace font
