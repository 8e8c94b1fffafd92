#pragma once

#include <string>

#include "api/converter.h"

namespace morvent::conversion::ppt {

// The PPTX converter.
class Pptx : public morvent::common::Converter {
 public:
  Pptx(const std::string& input, const std::string& password, const std::string& output,
      const base::InternalConvertOptions& options);
  ~Pptx() override;

  int save_document() override;
};

}  // namespace morvent::conversion::ppt
