#include "writers/ofd/ofd_converter.h"

#include "morvent/error_code.h"

namespace morvent::conversion::ofd {

Ofd::Ofd(const std::string& input, const std::string& password, const std::string& output,
    const base::InternalConvertOptions& options)
    : Converter(input, password, output, nimbel::common::ConvertType::kOfd, options) {}

Ofd::~Ofd() = default;

int Ofd::save_document() { return report_missing_writer("OFD"); }

}  // namespace morvent::conversion::ofd
