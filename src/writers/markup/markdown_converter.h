#pragma once

#include <string>

#include "api/converter.h"

namespace morvent::conversion::markdown {

// The Markdown converter.
class Markdown : public morvent::common::Converter {
 public:
  Markdown(const std::string& input, const std::string& password, const std::string& output,
      const base::InternalConvertOptions& options);
  ~Markdown() override;

  int save_document() override;
};

}  // namespace morvent::conversion::markdown
