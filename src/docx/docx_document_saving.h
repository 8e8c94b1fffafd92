#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/page_numbers/page_num_series.h"
#include "docx/maker/docx_output_inputs.h"
#include "model/page.h"

namespace morvent::conversion::docx {

class DocxMaker;

// What every maker of one conversion shares.
struct DocxSaveSettings {
  std::string language;  // document language tag
  bool overflow_punctuation = true;
  std::optional<nimbel::common::Color> background_colour;
  std::vector<common::PageNumSeries> page_number_series;
  // Asked while the pages are made; true stops the save, which writes nothing (null: never).
  std::function<bool()> cancel_question;
};

// Writes the converter's pages through document makers. A save whose body breaks an emission
// contract writes nothing and is retried once with the baseline vector drawings.
class DocxDocumentSaving {
 public:
  // All pages into `path`; the pages end with the maker that saved last.
  static bool save_all_pages(std::vector<nimbel::common::Page>& pages, DocxOutputInputs& inputs,
                             const DocxSaveSettings& settings, const std::string& path);
  // One file per page in `folder`, named after `stem` with the "(n)" counter. A page that fails
  // does not stop the others; true when every page was written. A cancel removes the pages
  // written before it.
  static bool save_page_by_page(std::vector<nimbel::common::Page>& pages,
                                DocxOutputInputs& inputs, const DocxSaveSettings& settings,
                                const std::string& folder, const std::string& stem);

  // The series with only their members on page `page_index`, re-indexed to page 0; series
  // left without members are dropped.
  static std::vector<common::PageNumSeries> page_series(
      const std::vector<common::PageNumSeries>& series, int page_index);

 private:
  static bool save_page(nimbel::common::Page& page, int page_index, DocxOutputInputs& inputs,
                        const DocxSaveSettings& settings, const std::string& path);
  // `pages` with the drawings of `records`, which are emptied; `series` are the pages' own.
  static bool save_pages(std::vector<nimbel::common::Page>& pages, std::span<DocxPageOutputs> records,
                         const DocxOutputInputs& inputs, const DocxSaveSettings& settings,
                         const std::vector<common::PageNumSeries>& series, bool with_background,
                         const std::string& path);
};

}  // namespace morvent::conversion::docx
