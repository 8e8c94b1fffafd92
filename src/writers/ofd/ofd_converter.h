#pragma once

#include <string>

#include "pipeline/converter.h"

namespace morvent::conversion::ofd {

// The OFD converter.
class Ofd : public morvent::common::Converter {
 public:
  Ofd(const std::string& input, const std::string& password, const std::string& output,
      const base::InternalConvertOptions& options);
  ~Ofd() override;

  int save_document() override;
};

}  // namespace morvent::conversion::ofd
