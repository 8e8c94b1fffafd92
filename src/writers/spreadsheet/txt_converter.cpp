#include "writers/spreadsheet/txt_converter.h"

#include "pipeline/internal_convert_options.h"
#include "model/file_manager.h"
#include "morvent/error_code.h"

namespace morvent::conversion {

Txt::Txt(const std::string& input, const std::string& password, const std::string& output,
    const base::InternalConvertOptions& options)
    : Converter(input, password, output, nimbel::common::ConvertType::kText, options),
      maker(this->options.txt_table_row_mode != 0) {}

Txt::~Txt() = default;

int Txt::save_document() {
  if (!running) return base::kCancelled;
  return base::per_page_output_requested(options) ? save_page_by_page() : save_whole_document();
}

int Txt::save_whole_document() {
  for (const nimbel::common::Page& page : document.pages) {
    if (cancel_requested()) return base::kCancelled;
    maker.make_page(page);
  }
  return maker.save(output_path) ? base::kSuccess : base::kOutputCreateFailed;
}

int Txt::save_page_by_page() {
  // The name claimed for a single file is not used: pages are named after the stem.
  discard_unwritten_output();
  std::vector<std::string> written;
  int result = base::kSuccess;
  for (const nimbel::common::Page& page : document.pages) {
    if (cancel_requested()) {
      for (const std::string& path : written) utils::FileManager::remove_file(path);
      return base::kCancelled;
    }
    std::string stem = file_manager.get_file_name();
    const std::string path =
        utils::FileManager::get_unique_filename(file_manager.get_parent_directory(), stem, ".txt");
    if (path.empty()) {
      result = base::kOutputCreateFailed;
      continue;
    }
    maker.make_page(page);
    if (maker.save(path)) {
      written.push_back(path);
    } else {
      result = base::kOutputCreateFailed;
    }
  }
  return result;
}

}  // namespace morvent::conversion
