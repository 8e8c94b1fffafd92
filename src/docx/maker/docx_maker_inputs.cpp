#include <utility>

#include "docx/maker/docx_maker.h"

namespace morvent::conversion::docx {

namespace {
constexpr float kMapLoadFactor = 1.0f;
}  // namespace

DocxMaker::DocxMaker() {
  output_tokens_.max_load_factor(kMapLoadFactor);
  output_containers_.max_load_factor(kMapLoadFactor);
  table_rects_.max_load_factor(kMapLoadFactor);
}

DocxMaker::~DocxMaker() = default;

void DocxMaker::set_pages(std::vector<nimbel::common::Page>& pages) {
  pages_.clear();
  pages_.swap(pages);
}

void DocxMaker::add_page(nimbel::common::Page& page) { pages_.push_back(std::move(page)); }

std::vector<nimbel::common::Page> DocxMaker::take_pages() { return std::exchange(pages_, {}); }

void DocxMaker::set_temp_path(const std::string& folder) { temp_path_ = folder; }

void DocxMaker::set_drawing_path_groups_for_pages(
    PerPage<razizov::model::DrawingPathGroupProperties> groups) {
  drawing_path_groups_ = std::move(groups);
  borrowed_drawing_path_groups_ = nullptr;
}

void DocxMaker::set_drawing_path_groups_for_pages(
    const PerPage<razizov::model::DrawingPathGroupProperties>* groups) {
  borrowed_drawing_path_groups_ = groups;
}

void DocxMaker::set_drawing_path_group_tokens_for_pages(PerPage<std::uint64_t> tokens) {
  drawing_path_group_tokens_ = std::move(tokens);
  borrowed_drawing_path_group_tokens_ = nullptr;
}

void DocxMaker::set_drawing_path_group_tokens_for_pages(const PerPage<std::uint64_t>* tokens) {
  borrowed_drawing_path_group_tokens_ = tokens;
}

void DocxMaker::set_drawing_groups_for_pages(
    const PerPage<razizov::model::DrawingGroupProperties>* groups) {
  drawing_groups_ = groups;
}

void DocxMaker::set_drawing_group_tokens_for_pages(const PerPage<std::uint64_t>* tokens) {
  drawing_group_tokens_ = tokens;
}

void DocxMaker::set_path_visual_images_for_pages(
    const PerPage<nimbel::common::ImageObject>* images) {
  path_visual_images_ = images;
}

void DocxMaker::set_vml_path_shapes_for_pages(
    PerPage<razizov::model::VmlPathShapeProperties> shapes) {
  vml_path_shapes_ = std::move(shapes);
}

void DocxMaker::set_source_output_suppression_callback(SuppressionCallback callback) {
  suppression_callback_ = std::move(callback);
}

void DocxMaker::set_word_body_emission_contracts(std::vector<WordBodyEmissionContract> contracts) {
  contracts_ = std::move(contracts);
}

void DocxMaker::set_page_number_series(std::vector<common::PageNumSeries> series) {
  page_number_series_ = std::move(series);
}

}  // namespace morvent::conversion::docx
