#include "docx/docx_converter.h"

#include "morvent/error_code.h"

namespace morvent::conversion::docx {

Docx::Docx(const std::string& input, const std::string& password, const std::string& output,
    const base::InternalConvertOptions& options)
    : Converter(input, password, output, nimbel::common::ConvertType::kDocx, options) {}

Docx::~Docx() = default;

int Docx::save_document() { return report_missing_writer("DOCX"); }

bool Docx::needs_pdf_source_object_index() const { return true; }

}  // namespace morvent::conversion::docx
