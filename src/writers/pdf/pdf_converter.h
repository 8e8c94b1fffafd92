#pragma once

#include <string>

#include "pipeline/converter.h"

namespace morvent::conversion::pdf {

// The searchable-PDF converter.
class Pdf : public morvent::common::Converter {
 public:
  Pdf(const std::string& input, const std::string& password, const std::string& output,
      const base::InternalConvertOptions& options);
  ~Pdf() override;

  int save_document() override;
};

}  // namespace morvent::conversion::pdf
