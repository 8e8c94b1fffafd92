#pragma once

#include <string>

#include "pipeline/converter.h"

namespace morvent::conversion::image {

// The page-image converter.
class Image : public morvent::common::Converter {
 public:
  Image(const std::string& input, const std::string& password, const std::string& output,
      const base::InternalConvertOptions& options);
  ~Image() override;

  int save_document() override;
  // Page images are exported from the source while it is open, one conversion at a time.
  int parse_document_original_data() override;
  // Page images need no page analysis.
  int process_pages() override;
};

}  // namespace morvent::conversion::image
