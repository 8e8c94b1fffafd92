#include "writers/presentation/pptx_converter.h"

#include "morvent/error_code.h"

namespace morvent::conversion::ppt {

Pptx::Pptx(const std::string& input, const std::string& password, const std::string& output,
    const base::InternalConvertOptions& options)
    : Converter(input, password, output, nimbel::common::ConvertType::kPptx, options) {}

Pptx::~Pptx() = default;

int Pptx::save_document() { return report_missing_writer("PPTX"); }

}  // namespace morvent::conversion::ppt
