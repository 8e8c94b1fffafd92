#include "writers/spreadsheet/xlsx_converter.h"

#include "morvent/error_code.h"

namespace morvent::conversion::xlsx {

Xlsx::Xlsx(const std::string& input, const std::string& password, const std::string& output,
    const base::InternalConvertOptions& options)
    : Converter(input, password, output, nimbel::common::ConvertType::kXlsx, options) {}

Xlsx::~Xlsx() = default;

int Xlsx::save_document() { return report_missing_writer("XLSX and CSV"); }

}  // namespace morvent::conversion::xlsx
