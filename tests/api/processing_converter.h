#pragma once

#include <string>
#include <vector>

#include "pipeline/converter.h"
#include "morvent/error_code.h"

namespace morvent::testing {

// A converter that runs extraction and document processing only, for the given format.
class ProcessingConverter : public morvent::common::Converter {
 public:
  ProcessingConverter(const std::string& input, const std::string& output, nimbel::common::ConvertType type,
                      const morvent::base::InternalConvertOptions& options)
      : Converter(input, "", output, type, options) {}

  int save_document() override { return morvent::base::kSuccess; }
  bool needs_pdf_source_object_index() const override { return true; }
  int extract() { return parse_document_original_data(); }
  std::vector<nimbel::common::Page>& pages() { return document.pages; }
  const font::FontManager* fonts() const { return font_manager.get(); }
};

}  // namespace morvent::testing
