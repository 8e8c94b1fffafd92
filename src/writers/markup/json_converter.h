#pragma once

#include <string>

#include "pipeline/converter.h"

namespace morvent::conversion {

// The JSON converter: one result document for all pages, or one per page with per-page
// output; with image extraction each result is a zip archive holding the JSON and the images.
class Json : public morvent::common::Converter {
 public:
  Json(const std::string& input, const std::string& password, const std::string& output,
      const base::InternalConvertOptions& options);
  ~Json() override;

  int save_document() override;

 private:
  int save_page_by_page();
};

}  // namespace morvent::conversion
