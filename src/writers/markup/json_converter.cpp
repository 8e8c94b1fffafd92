#include "writers/markup/json_converter.h"

#include "morvent/error_code.h"

namespace morvent::conversion {

Json::Json(const std::string& input, const std::string& password, const std::string& output,
    const base::InternalConvertOptions& options)
    : Converter(input, password, output, nimbel::common::ConvertType::kJson, options) {}

Json::~Json() = default;

int Json::save_document() { return report_missing_writer("JSON"); }

}  // namespace morvent::conversion
