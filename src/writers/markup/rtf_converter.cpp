#include "writers/markup/rtf_converter.h"

#include "morvent/error_code.h"

namespace morvent::conversion::rtf {

Rtf::Rtf(const std::string& input, const std::string& password, const std::string& output,
    const base::InternalConvertOptions& options)
    : Converter(input, password, output, nimbel::common::ConvertType::kRtf, options) {}

Rtf::~Rtf() = default;

int Rtf::save_document() { return report_missing_writer("RTF"); }

}  // namespace morvent::conversion::rtf
