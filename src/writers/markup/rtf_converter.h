#pragma once

#include <string>

#include "api/converter.h"

namespace morvent::conversion::rtf {

// The RTF converter.
class Rtf : public morvent::common::Converter {
 public:
  Rtf(const std::string& input, const std::string& password, const std::string& output,
      const base::InternalConvertOptions& options);
  ~Rtf() override;

  int save_document() override;
};

}  // namespace morvent::conversion::rtf
