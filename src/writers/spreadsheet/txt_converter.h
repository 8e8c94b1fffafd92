#pragma once

#include <string>

#include "api/converter.h"

namespace morvent::conversion {

// The plain-text converter.
class Txt : public morvent::common::Converter {
 public:
  Txt(const std::string& input, const std::string& password, const std::string& output,
      const base::InternalConvertOptions& options);
  ~Txt() override;

  int save_document() override;
};

}  // namespace morvent::conversion
