#include "writers/spreadsheet/txt_converter.h"

#include "morvent/error_code.h"

namespace morvent::conversion {

Txt::Txt(const std::string& input, const std::string& password, const std::string& output,
    const base::InternalConvertOptions& options)
    : Converter(input, password, output, nimbel::common::ConvertType::kText, options) {}

Txt::~Txt() = default;

int Txt::save_document() { return report_missing_writer("plain-text"); }

}  // namespace morvent::conversion
