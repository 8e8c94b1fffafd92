#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Groups of OCR lines of a page that are to share one font size, from what each line's source
// geometry says about its size.
namespace morvent::utils {

struct OcrSizeInterval {
  float low = 0.0f;
  float high = 0.0f;
};

// One OCR text line as the grouping sees it.
struct OcrFontSizeEvidence {
  std::optional<OcrSizeInterval> fit_size_range;  // sizes at which the text fits its source
  float target_size = 0.0f;                       // the size its ink and line geometry ask for
  int32_t weight = 0;                             // visible characters
  float source_size = 0.0f;                       // its recognised size
  std::optional<OcrSizeInterval> ink_extent_range;
  std::optional<OcrSizeInterval> line_box_extent_range;
  bool line_box_usable = false;  // its source box height admits a half-point size
  uint64_t container_id = 0;     // its text block or list level; 0 none
  bool container_grouped = false;
};

struct OcrFontSizeGroup {
  float size = 0.0f;              // a multiple of 0.5, at least 0.5
  std::vector<uint64_t> members;  // positions in the evidence list, ascending
  bool from_line_box = false;     // the size comes from the line-box vote
};

// The groups: per source container a line-box vote and then size groups, else per source
// style, else by size clusters over the lines' fit ranges. With both switches the containers
// split first; the source-style split needs the first switch.
std::vector<OcrFontSizeGroup> resolve_docx_ocr_font_size_groups_impl(const std::vector<OcrFontSizeEvidence>& evidence,
                                                                     bool split_by_source_style,
                                                                     bool split_by_container);

// The size a strict majority of the lines whose source line boxes share one extent vote for;
// none without such a majority.
std::optional<OcrFontSizeGroup> resolve_docx_ocr_dominant_line_box_group(
    const std::vector<OcrFontSizeEvidence>& evidence);

// The lines partitioned by one-point windows of their source sizes, windows of one container
// with overlapping ink and near sizes merged; lines without a source size come last.
std::vector<std::vector<uint64_t>> resolve_docx_ocr_source_style_groups(
    const std::vector<OcrFontSizeEvidence>& evidence);

}  // namespace morvent::utils
