#pragma once

#include <memory>
#include <string>

#include "pipeline/converter.h"

namespace morvent::conversion::ppt {

class pptx_marker;

// The PPTX converter: every analysed page becomes one slide, in one package for the document
// or, with per-page output, in one package per page.
class Pptx : public morvent::common::Converter {
 public:
  Pptx(const std::string& input, const std::string& password, const std::string& output,
      const base::InternalConvertOptions& options);
  ~Pptx() override;

  // 0, 1 when cancelled, or the package writer's failure (8 or 9).
  int save_document() override;

 private:
  int save_page_by_page();

  std::unique_ptr<pptx_marker> marker;
};

}  // namespace morvent::conversion::ppt
