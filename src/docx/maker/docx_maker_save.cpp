#include <string>
#include <unordered_set>

#include "docx/maker/docx_maker.h"
#include "docx/maker/font_table_entries.h"
#include "docx/package/docx_file.h"
#include "docx/writer/package_assembly.h"
#include "utils/color_text.h"
#include "utils/heap_release.h"

namespace morvent::conversion::docx {

namespace {

constexpr char kDefaultLanguage[] = "en-US";
constexpr int kOverlayZBase = 0x0F000000;
constexpr int kZipLevel = 6;

// The document background as bare hex, empty when there is none.
std::string background_hex(const nimbel::common::Color& colour) {
  std::string hex = utils::ColorText::color_to_hex_string(colour, false, false);
  if (!hex.empty() && hex.front() == '#') hex.erase(0, 1);
  return hex;
}

// A made page is read again only for its page setup and its header and footer (the section and
// band decisions of the page after it), so its body goes once the next page is made.
void release_made_page_body(nimbel::common::Page& page) {
  std::vector<nimbel::common::TextSpan>().swap(page.spans);
  std::vector<nimbel::common::TextSpan>().swap(page.rotated_spans);
  std::vector<nimbel::common::PageObject>().swap(page.objects);
  std::vector<nimbel::common::FatObject>().swap(page.fat_objects);
  std::vector<nimbel::common::ImageObject>().swap(page.images);
  std::vector<nimbel::common::PathGroup>().swap(page.path_groups);
  std::vector<nimbel::common::Section>().swap(page.sections);
  page.paths = {};
}

}  // namespace

bool DocxMaker::save(const std::string& path, const std::string& language) {
  if (pages_.empty()) return true;
  export_chain_numbering_states_.clear();
  language_ = language.empty() ? kDefaultLanguage : language;
  doc_.setDefaultLanguage(language_);
  if (overflow_punctuation) {
    doc_.styleDefaults.paragraphDefaults.overflowPunct = *overflow_punctuation;
  }
  if (background_colour) {
    std::string hex = background_hex(*background_colour);
    if (!hex.empty()) doc_.backgroundColor = std::move(hex);
  }
  collect_export_chain_numbering_states();
  output_tokens_.clear();
  output_containers_.clear();
  table_rects_.clear();
  contract_failure_ = false;

  find_page_band_drawings();
  int z = kOverlayZBase;
  std::unordered_set<int> seen;
  const auto cancelled = [this] { return cancel_question_ && cancel_question_(); };
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    if (cancelled()) return false;
    current_page_index_ = static_cast<int>(i);
    const std::size_t before = doc_.blocks.size();
    make_page(pages_[i]);
    validate_word_body_emission_contract(pages_[i].number, before, doc_.blocks.size(), z, seen);
    // Without contracts no retry can ask for the pages back.
    if (contracts_.empty() && i > 0) release_made_page_body(pages_[i - 1]);
  }
  if (!contracts_.empty() && seen.size() != contracts_.size()) contract_failure_ = true;
  if (contract_failure_ || cancelled()) return false;

  write_final_section();
  doc_.fontTable = resolve_font_table(doc_);
  // The document model holds everything the package needs; the pages go before it is written,
  // and the heap pages they held, when they are many, go back to the system before the parts'
  // XML trees take their place (freed pages inside the heap would otherwise stay resident and
  // raise the peak).
  std::vector<nimbel::common::Page>().swap(pages_);
  morvent::utils::return_free_heap_pages();
  return razizov::opc::writeToDocx(razizov::serialize::buildPackage(doc_), path, kZipLevel);
}

// The body's last section takes its page setup from the last page.
void DocxMaker::write_final_section() {
  const nimbel::common::Page& last = pages_.back();
  razizov::model::SectionPageSetup setup = doc_.finalPageSetup.value_or(doc_.pageSetup);
  setup.sectionType = razizov::model::SectionType::kContinuous;
  fill_page_setup(last, setup);
  doc_.finalPageSetup = std::move(setup);
}

void DocxMaker::validate_word_body_emission_contract(int page_number, std::size_t first_block,
                                                     std::size_t end_block, int& z,
                                                     std::unordered_set<int>& seen) {
  if (contracts_.empty()) return;
  const WordBodyEmissionContract emitted = inspect_word_body_emission_contract(
      doc_.blocks, first_block, end_block, page_number, z,
      [this](const razizov::model::InlineNode& node) {
        const auto found = output_tokens_.find(&node);
        return found == output_tokens_.end() ? std::uint64_t{0} : found->second;
      },
      [this](const razizov::model::InlineNode& node) -> std::optional<SourceOutputContainer> {
        const auto found = output_containers_.find(&node);
        if (found == output_containers_.end()) return std::nullopt;
        return found->second;
      },
      [this](const razizov::model::Table& table) -> std::optional<SourceOutputRect> {
        const auto found = table_rects_.find(&table);
        if (found == table_rects_.end()) return std::nullopt;
        return found->second;
      });
  for (const WordBodyEmissionContract& expected : contracts_) {
    if (expected.page_number != page_number) continue;
    if (!seen.insert(page_number).second ||
        !word_body_emission_contract_matches(expected, emitted)) {
      contract_failure_ = true;
    }
    return;
  }
}

}  // namespace morvent::conversion::docx
