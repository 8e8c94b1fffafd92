#include "writers/pdf/pdf_converter.h"

#include "morvent/error_code.h"

namespace morvent::conversion::pdf {

Pdf::Pdf(const std::string& input, const std::string& password, const std::string& output,
    const base::InternalConvertOptions& options)
    : Converter(input, password, output, nimbel::common::ConvertType::kSearchablePdf, options) {}

Pdf::~Pdf() = default;

int Pdf::save_document() { return report_missing_writer("searchable-PDF"); }

}  // namespace morvent::conversion::pdf
