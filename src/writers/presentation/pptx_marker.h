#pragma once

#include <string>

#include "pipeline/internal_convert_options.h"
#include "model/page.h"
#include "writers/presentation/pptx_document.h"
#include "writers/presentation/pptx_text_fitting.h"

namespace morvent::conversion::ppt {

// The page maker: one slide per page, images first (by stacking order), then tables, texts
// and lists, then footer and header texts.
class pptx_marker : public velppt::PptDocument {
 public:
  pptx_marker(const std::string& output_path, const base::ConvertOptions& options);

  void set_image_temp_path(const std::string& path) { image_temp_path = path; }
  // The document's source fonts, for the faces and fitting of slide texts; may be null.
  void set_fonts(const font::FontManager* fonts) { text_fitting = velppt::SlideTextFitting(fonts); }
  void AppendPage(nimbel::common::Page* page);

 private:
  std::string image_temp_path;
  base::ConvertOptions options;
  velppt::SlideTextFitting text_fitting;
};

}  // namespace morvent::conversion::ppt
