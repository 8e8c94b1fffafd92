#pragma once

#include <cstddef>
#include <string>

#include "pipeline/converter.h"
#include "morvent/error_code.h"

namespace morvent::bench {

// A DOCX conversion whose save does nothing: the extraction and processing steps on their own.
class ExtractOnlyConverter : public morvent::common::Converter {
 public:
  ExtractOnlyConverter(const std::string& input, const std::string& output,
                       const morvent::base::InternalConvertOptions& options)
      : Converter(input, "", output, nimbel::common::ConvertType::kDocx, options) {}
  int save_document() override { return morvent::base::kSuccess; }
  int extract() { return parse_document_original_data(); }
  std::size_t pages() const { return document.pages.size(); }
};

}  // namespace morvent::bench
