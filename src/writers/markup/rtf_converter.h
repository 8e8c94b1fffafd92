#pragma once

#include <string>

#include "pipeline/converter.h"

namespace morvent::conversion::rtf {

// The RTF converter: all pages into one RTF file, or one file per page with per-page output.
// Each save writes through its own emitter, so conversions on several threads need no lock.
class Rtf : public morvent::common::Converter {
 public:
  Rtf(const std::string& input, const std::string& password, const std::string& output,
      const base::InternalConvertOptions& options);
  ~Rtf() override;

  int save_document() override;

 private:
  int save_page_by_page();
};

}  // namespace morvent::conversion::rtf
