#pragma once

#include <string>

#include "api/converter.h"

namespace morvent::conversion {

// The JSON converter.
class Json : public morvent::common::Converter {
 public:
  Json(const std::string& input, const std::string& password, const std::string& output,
      const base::InternalConvertOptions& options);
  ~Json() override;

  int save_document() override;
};

}  // namespace morvent::conversion
