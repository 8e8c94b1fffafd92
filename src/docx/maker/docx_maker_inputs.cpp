/*
 * Takes in the pages and settings that the maker works from, and gives the pages back when asked.
 */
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
  // Clearing before the swap leaves the caller with an empty vector instead of the maker's earlier
  // pages.
  pages_.clear();
  pages_.swap(pages);
}

void DocxMaker::add_page(nimbel::common::Page& page) { pages_.push_back(std::move(page)); }

// The exchange leaves pages_ empty, so pages added afterwards start a new set.
std::vector<nimbel::common::Page> DocxMaker::take_pages() { return std::exchange(pages_, {}); }

void DocxMaker::set_page_outputs(std::span<const DocxPageOutputs> pages) {
  // The span owns nothing, so the caller's array must stay alive for as long as the maker reads
  // it.
  page_outputs_ = pages;
  baseline_drawings_ = false;
}

void DocxMaker::set_baseline_page_outputs(std::span<const DocxPageOutputs> pages) {
  page_outputs_ = pages;
  baseline_drawings_ = true;
}

void DocxMaker::set_source_output_suppression_callback(SuppressionCallback callback) {
  suppression_callback_ = std::move(callback);
}

void DocxMaker::set_word_body_emission_contracts(std::vector<WordBodyEmissionContract> contracts) {
  contracts_ = std::move(contracts);
}

void DocxMaker::set_page_number_series(std::vector<common::PageNumSeries> series) {
  page_number_series_ = std::move(series);
  // Worked out from the member, as the parameter has just been moved from.
  page_number_restarts_ = find_page_number_restarts(page_number_series_);
}

void DocxMaker::set_cancel_question(std::function<bool()> question) { cancel_question_ = std::move(question); }

}  // namespace morvent::conversion::docx
