#include <span>
#include <vector>

#include "docx/maker/band_drawings.h"
#include "docx/maker/docx_maker.h"
#include "docx/maker/page_path_cover.h"

// Page drawings that run with the header or footer are written in its part, once for all the
// pages that share it, and left out of each page's body.
namespace morvent::conversion::docx {

using razizov::model::DrawingPathGroupProperties;

std::span<const DrawingPathGroupProperties> DocxMaker::page_drawing_path_groups(std::size_t page_index) const {
  if (page_index >= page_outputs_.size()) return {};
  const DocxPageOutputs& outputs = page_outputs_[page_index];
  if (baseline_drawings_ && outputs.baseline_drawing_path_groups) return *outputs.baseline_drawing_path_groups;
  return outputs.drawing_path_groups;
}

std::span<const std::uint64_t> DocxMaker::page_drawing_path_group_tokens(std::size_t page_index) const {
  if (baseline_drawings_ || page_index >= page_outputs_.size()) return {};
  return page_outputs_[page_index].drawing_path_group_tokens;
}

// A page whose body must match an expected emission keeps its drawings; so does a page whose
// raster pictures show some of its paths, which its body drawings are cut against.
bool DocxMaker::page_drawings_may_leave_body(std::size_t page_index) const {
  const int number = pages_[page_index].number;
  for (const WordBodyEmissionContract& contract : contracts_) {
    if (contract.page_number == number) return false;
  }
  return pictured_path_areas(pages_[page_index]).empty();
}

void DocxMaker::find_page_band_drawings() {
  std::vector<std::span<const DrawingPathGroupProperties>> drawings(pages_.size());
  std::vector<bool> movable_page(pages_.size());
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    drawings[i] = page_drawing_path_groups(i);
    movable_page[i] = !drawings[i].empty() && page_drawings_may_leave_body(i);
  }
  band_drawings_ = find_band_drawings(pages_, drawings, [&](std::size_t page, std::size_t group) {
    const std::span<const std::uint64_t> tokens = page_drawing_path_group_tokens(page);
    return movable_page[page] && !(group < tokens.size() && is_suppressed_output(tokens[group]));
  });
}

bool DocxMaker::holds_band_drawings(bool header) const {
  const auto index = static_cast<std::size_t>(current_page_index_);
  if (index >= band_drawings_.size()) return false;
  return !(header ? band_drawings_[index].header : band_drawings_[index].footer).empty();
}

void DocxMaker::append_band_drawings(razizov::model::Paragraph& anchor, bool header) {
  const auto index = static_cast<std::size_t>(current_page_index_);
  if (index >= band_drawings_.size()) return;
  const std::span<const DrawingPathGroupProperties> drawings = page_drawing_path_groups(index);
  for (const std::size_t g : header ? band_drawings_[index].header : band_drawings_[index].footer) {
    anchor.appendDrawingPathGroup(drawings[g]);
  }
}

bool DocxMaker::is_band_drawing(std::size_t group) const {
  const auto index = static_cast<std::size_t>(current_page_index_);
  return index < band_drawings_.size() && band_drawings_[index].holds(group);
}

}  // namespace morvent::conversion::docx
