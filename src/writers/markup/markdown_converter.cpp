#include "writers/markup/markdown_converter.h"

#include "morvent/error_code.h"

namespace morvent::conversion::markdown {

Markdown::Markdown(const std::string& input, const std::string& password, const std::string& output,
    const base::InternalConvertOptions& options)
    : Converter(input, password, output, nimbel::common::ConvertType::kMarkdown, options) {}

Markdown::~Markdown() = default;

int Markdown::save_document() { return report_missing_writer("Markdown"); }

}  // namespace morvent::conversion::markdown
