/*
 * Carries out the last stage of a DOCX conversion: it checks that the document is prepared and not
 * cancelled, then writes either one package or one per page. Both ways move the page outputs out
 * of the records, so a document can be serialised only once after preparation.
 */
#include "docx/docx_converter.h"

#include <cstdio>
#include <filesystem>

#include "pipeline/internal_convert_options.h"
#include "docx/docx_document_saving.h"
#include "docx/docx_language.h"
#include "model/vel_logger.h"
#include "morvent/error_code.h"
#include "pdf/pdf_font.h"

namespace morvent::conversion::docx {

Docx::Docx(const std::string& input, const std::string& password, const std::string& output,
    const base::InternalConvertOptions& options)
    : Converter(input, password, output, nimbel::common::ConvertType::kDocx, options) {}

Docx::~Docx() = default;

bool Docx::needs_pdf_source_object_index() const { return true; }

int Docx::save_document() {
  // Both save paths dereference the series, so its absence has to end the call here.
  if (!page_number_series) {
    log_format(kLogError, "DOCX document was not prepared before serialization");
    return base::kInternalPrecondition;
  }
  // A cancelled conversion writes nothing.
  if (!running) return base::kCancelled;
  // Must come before saving, which empties the outputs in the page records.
  set_replaced_page_contracts();
  const std::string language = resolve_docx_document_language(
      font_manager ? font_manager->get_language() : nimbel::common::FontLanguage::kLatin, options,
      document.pages);
  const bool saved = base::per_page_output_requested(options)
                         ? save_page_by_page(language)
                         : save_all_pages_document(output_path, *page_number_series, language);
  // Tested before the result, since a cancelled save also reports false and would otherwise pass
  // for a failed output.
  if (cancelled) return base::kCancelled;
  return saved ? base::kSuccess : base::kOutputCreateFailed;
}

bool Docx::save_all_pages_document(const std::string& path,
                                   const PageNumberSeriesContext& context,
                                   const std::string& language) {
  // Only a decision of 0 turns hanging punctuation off; the initial -1 counts as on.
  DocxSaveSettings settings{language, hanging_punctuation_decision != 0, document_backdrop, context.series,
                            cancel_question()};
  DocxOutputInputs inputs = take_output_inputs();
  const bool saved = DocxDocumentSaving::save_all_pages(document.pages, inputs, settings, path);
  // Packing is not interrupted: a cancel that came meanwhile is honoured once it ends, and the
  // package then goes with the converter.
  return saved && !cancel_requested();
}

// Entries keep the order of the page records, so an input's position is its page's position.
DocxOutputInputs Docx::take_output_inputs() {
  DocxOutputInputs inputs;
  inputs.pages.reserve(page_records.size());
  for (PageRecord& record : page_records) inputs.pages.push_back(std::move(record.outputs));
  inputs.suppressed_source_output_tokens = std::move(suppressed_source_output_tokens);
  return inputs;
}

bool Docx::save_page_by_page(const std::string& language) {
  if (document.pages.empty()) return true;
  // The output name claimed for a single file is not used: pages are named after the stem.
  std::error_code error;
  // Only an empty regular file is removed; one with content stays. The error overloads do not
  // throw, and a failed size query does not return 0, so it removes nothing.
  if (std::filesystem::is_regular_file(output_path, error) &&
      std::filesystem::file_size(output_path, error) == 0) {
    std::filesystem::remove(output_path, error);
  }
  // No document backdrop is passed here, unlike in the single-package save.
  DocxSaveSettings settings{language, hanging_punctuation_decision != 0, std::nullopt,
                            page_number_series->series, cancel_question()};
  DocxOutputInputs inputs = take_output_inputs();
  return DocxDocumentSaving::save_page_by_page(document.pages, inputs, settings,
                                               file_manager.get_parent_directory(),
                                               file_manager.get_file_name());
}

}  // namespace morvent::conversion::docx
