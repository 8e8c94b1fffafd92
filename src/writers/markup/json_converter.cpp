/*
 * Writes the converted pages as JSON, through one VELJson that gathers all pages and is saved
 * once, or through a new VELJson for each page handed to save_pages_apart.
 */
#include "writers/markup/json_converter.h"

#include "pipeline/internal_convert_options.h"
#include "morvent/error_code.h"
#include "writers/markup/json_document.h"
#include "writers/markup/markup_output.h"

namespace morvent::conversion {

Json::Json(const std::string& input, const std::string& password, const std::string& output,
    const base::InternalConvertOptions& options)
    : Converter(input, password, output, nimbel::common::ConvertType::kJson, options) {}

Json::~Json() = default;

int Json::save_document() {
  if (!running) return base::kCancelled;
  if (base::per_page_output_requested(options)) return save_page_by_page();
  veljson::VELJson result(options);
  result.SetOutputPath(output_path);
  for (const nimbel::common::Page& page : document.pages) {
    // Asked before each page: a cancel returns without Save, so no JSON text is written.
    if (cancel_requested()) return base::kCancelled;
    result.AppendPage(page);
  }
  return result.Save();
}

int Json::save_page_by_page() {
  // The extension agrees with SetOutputPath, which switches to .zip when images are extracted.
  return save_pages_apart(document.pages, file_manager, output_path,
                          options.extract_images ? ".zip" : ".json", cancel_question(),
                          [this](nimbel::common::Page& page, const std::string& path) {
                            // A new object per page, since Save moves the gathered pages out and
                            // cannot be repeated on one object.
                            veljson::VELJson result(options);
                            result.SetOutputPath(path);
                            result.AppendPage(page);
                            return result.Save();
                          });
}

}  // namespace morvent::conversion
