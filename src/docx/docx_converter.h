#pragma once

#include <string>

#include "api/converter.h"

namespace morvent::conversion::docx {

// The DOCX converter.
class Docx : public common::Converter {
 public:
  Docx(const std::string& input, const std::string& password, const std::string& output,
      const base::InternalConvertOptions& options);
  ~Docx() override;

  int save_document() override;
  // The DOCX writer ties its output to source objects.
  bool needs_pdf_source_object_index() const override;
};

}  // namespace morvent::conversion::docx
