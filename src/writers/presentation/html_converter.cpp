#include "writers/presentation/html_converter.h"

#include <utility>

#include "morvent/error_code.h"

namespace morvent::conversion::html {

Html::Html(const std::string& input, const std::string& password, const std::string& output,
    const base::InternalConvertOptions& options)
    : Converter(input, password, output, nimbel::common::ConvertType::kHtml, options) {
  navigation_ = options.html_output_mode == 1 || options.html_output_mode == 3;
  split_pages_ = options.html_output_mode == 2 || options.html_output_mode == 3;
  layout_ = options.layout_mode == 1 ? 1 : 0;
}

Html::~Html() = default;

int Html::save_document() { return report_missing_writer("HTML"); }

void Html::set_outlines(std::vector<nimbel::common::Outline>&& outlines) {
  outlines_ = std::move(outlines);
}

}  // namespace morvent::conversion::html
