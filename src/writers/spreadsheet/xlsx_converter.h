#pragma once

#include <string>

#include "api/converter.h"

namespace morvent::conversion::xlsx {

// The XLSX and CSV converter.
class Xlsx : public morvent::common::Converter {
 public:
  Xlsx(const std::string& input, const std::string& password, const std::string& output,
      const base::InternalConvertOptions& options);
  ~Xlsx() override;

  int save_document() override;
};

}  // namespace morvent::conversion::xlsx
