/*
 * Saves the converted document as RTF, either through one writer fed with all pages or through a
 * new writer for each page. A writer opens its file on construction, takes pages in order and
 * reports the outcome only from its final call.
 */
#include "writers/markup/rtf_converter.h"

#include "pipeline/internal_convert_options.h"
#include "morvent/error_code.h"
#include "writers/markup/markup_output.h"
#include "writers/markup/rtf_document.h"

namespace morvent::conversion::rtf {

Rtf::Rtf(const std::string& input, const std::string& password, const std::string& output,
    const base::InternalConvertOptions& options)
    : Converter(input, password, output, nimbel::common::ConvertType::kRtf, options) {}

Rtf::~Rtf() = default;

int Rtf::save_document() {
  // Tested before a writer exists, because constructing one already creates the output file.
  if (!running) return base::kCancelled;
  if (base::per_page_output_requested(options)) return save_page_by_page();
  velrtf::RTF writer(output_path);
  for (const nimbel::common::Page& page : document.pages) {
    if (cancel_requested()) return base::kCancelled;
    writer.AppendPage(page);
  }
  return writer.Finish();
}

int Rtf::save_page_by_page() {
  return save_pages_apart(document.pages, file_manager, output_path, ".rtf", cancel_question(),
                          [](nimbel::common::Page& page, const std::string& path) {
                            // The writer lives for one page only, so no format or error state
                            // carries over to the next file. Its result decides whether the page
                            // counts as written.
                            velrtf::RTF writer(path);
                            writer.AppendPage(page);
                            return writer.Finish();
                          });
}

}  // namespace morvent::conversion::rtf
