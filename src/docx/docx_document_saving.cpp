/*
 * Writes the prepared pages either as one document or as one file per page, and both ways end in
 * save_pages. That method has make_package run a document maker and, after a broken body contract,
 * a second one, then empties the drawing records of the saved pages. Pages are handed over to the
 * maker, so a caller cannot save the same ones twice. Cancelling is asked for through the shared
 * settings, both inside the makers and between single pages.
 */
#include "docx/docx_document_saving.h"

#include <span>
#include <utility>

#include "docx/maker/docx_maker.h"
#include "model/file_manager.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::Page;

// Used for both the first maker and the retry, so that the two differ in their drawings and not in
// their settings.
void apply_settings(DocxMaker& maker, const DocxSaveSettings& settings, bool with_background) {
  maker.overflow_punctuation = settings.overflow_punctuation;
  maker.set_cancel_question(settings.cancel_question);
  if (with_background) maker.background_colour = settings.background_colour;
}

// `pages` with the drawings of `records` written to `path`; after a broken body contract once
// more with the baseline drawings.
bool make_package(std::vector<Page>& pages, std::span<const DocxPageOutputs> records,
                  const DocxOutputInputs& inputs, const DocxSaveSettings& settings,
                  const std::vector<common::PageNumSeries>& series, bool with_background,
                  const std::string& path) {
  DocxMaker maker;
  apply_settings(maker, settings, with_background);
  maker.set_page_outputs(records);
  maker.set_source_output_suppression_callback(
      [&inputs](std::uint64_t token) { return inputs.is_suppressed(token); });
  maker.set_word_body_emission_contracts(replaced_page_contracts(records));
  maker.set_page_number_series(series);
  maker.set_pages(pages);
  const bool saved = maker.save(path, settings.language);
  // Only a broken contract earns a retry; any other failure, such as a cancelled save, is returned
  // as it is.
  if (saved || !maker.contract_failed()) return saved;

  // The first maker holds the pages by now, so they must be taken back from it. Without any there
  // is nothing to retry.
  std::vector<Page> returned = maker.take_pages();
  if (returned.empty()) return false;
  DocxMaker retry;
  apply_settings(retry, settings, with_background);
  // The retry reads the same records but takes their baseline drawings. It gets neither the
  // suppression callback nor the contracts, which go with the replaced drawings.
  retry.set_baseline_page_outputs(records);
  retry.set_page_number_series(series);
  retry.set_pages(returned);
  return retry.save(path, settings.language);
}

}  // namespace

std::vector<common::PageNumSeries> DocxDocumentSaving::page_series(
    const std::vector<common::PageNumSeries>& series, int page_index) {
  std::vector<common::PageNumSeries> result;
  for (const common::PageNumSeries& whole : series) {
    common::PageNumSeries copy = whole;
    copy.members.clear();
    for (const common::FooterPageNumCandidate& member : whole.members) {
      if (member.page_index != page_index) continue;
      copy.members.push_back(member);
      // Each page is saved as a one-page document, where its position is 0. For page_index 3, a
      // member on page 3 is kept and becomes 0, while members on other pages are left out.
      copy.members.back().page_index = 0;
    }
    if (!copy.members.empty()) result.push_back(std::move(copy));
  }
  return result;
}

bool DocxDocumentSaving::save_all_pages(std::vector<Page>& pages, DocxOutputInputs& inputs,
                                        const DocxSaveSettings& settings,
                                        const std::string& path) {
  if (path.empty()) return false;
  return save_pages(pages, inputs.pages, inputs, settings, settings.page_number_series, true, path);
}

// Cancelling is asked before each page and once more after the loop. A cancel that arrives after
// the last page therefore still removes the files and returns false.
bool DocxDocumentSaving::save_page_by_page(std::vector<Page>& pages, DocxOutputInputs& inputs,
                                           const DocxSaveSettings& settings,
                                           const std::string& folder, const std::string& stem) {
  const auto cancelled = [&settings] { return settings.cancel_question && settings.cancel_question(); };
  bool all_written = true;
  std::vector<std::string> written;
  for (std::size_t n = 0; n < pages.size() && !cancelled(); ++n) {
    std::string name = stem;
    const std::string path = utils::FileManager::get_unique_filename(folder, name, ".docx");
    // No folder to write into: the page fails instead of taking the folder's name.
    const bool saved = !path.empty() && save_page(pages[n], static_cast<int>(n), inputs, settings, path);
    if (saved) written.push_back(path);
    all_written = saved && all_written;
  }
  // The pages that were saved have been moved from, so the whole vector is emptied, including
  // pages a cancel never reached.
  pages.clear();
  if (!cancelled()) return all_written;
  for (const std::string& path : written) utils::FileManager::remove_file(path);
  return false;
}

bool DocxDocumentSaving::save_page(Page& page, int page_index, DocxOutputInputs& inputs,
                                   const DocxSaveSettings& settings, const std::string& path) {
  const auto n = static_cast<std::size_t>(page_index);
  // The span refers to the caller's own record, so emptying it in save_pages frees that page's
  // drawings at once. A page without a record gets an empty span.
  const std::span<DocxPageOutputs> record =
      n < inputs.pages.size() ? std::span<DocxPageOutputs>(&inputs.pages[n], 1) : std::span<DocxPageOutputs>();
  std::vector<Page> pages;
  pages.push_back(std::move(page));
  return save_pages(pages, record, inputs, settings, page_series(settings.page_number_series, page_index), false,
                    path);
}

bool DocxDocumentSaving::save_pages(std::vector<Page>& pages, std::span<DocxPageOutputs> records,
                                    const DocxOutputInputs& inputs, const DocxSaveSettings& settings,
                                    const std::vector<common::PageNumSeries>& series, bool with_background,
                                    const std::string& path) {
  // The records may be emptied only after this call, because a retry inside it reads them a second
  // time.
  const bool saved = make_package(pages, records, inputs, settings, series, with_background, path);
  // Written or not, the pages' drawings are done with.
  for (DocxPageOutputs& record : records) record = {};
  return saved;
}

}  // namespace morvent::conversion::docx
