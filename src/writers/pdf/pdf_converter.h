#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pipeline/converter.h"
#include "model/image_object.h"
#include "writers/page_text_layer.h"

namespace morvent::base {
class OutputPdfDocument;
namespace engine {
class ScopedPdfDocument;
}  // namespace engine
}  // namespace morvent::base

namespace morvent::conversion::pdf {

// The searchable-PDF converter. The source pages stay as they are (with their vector content
// and text) and pages read by OCR get an invisible text layer where the recognised words lie;
// an image input, or a conversion asked to keep the rendered page as an image layer, gives
// pages that show the picture with all the page's text invisible over it.
class Pdf : public morvent::common::Converter {
 public:
  Pdf(const std::string& input, const std::string& password, const std::string& output,
      const base::InternalConvertOptions& options);
  ~Pdf() override;

  // Extraction that keeps the source open for the writer; an image input keeps its picture.
  int parse_document_original_data() override;
  // 0, 1 cancelled, 9 when the output cannot be made or written (nothing is left then).
  int save_document() override;

 private:
  // The output's pages: the source's own, the selected ones imported, or one picture page per
  // analysed page; the text layer of each page (empty where it needs none).
  base::OutputPdfDocument source_pages(std::vector<std::vector<TextLayerRun>>& layers);
  base::OutputPdfDocument picture_pages(std::vector<std::vector<TextLayerRun>>& layers);
  // Appends the page's picture (the input image, else the page's full-page image); false when
  // it has none or it cannot be added.
  bool append_page_picture(base::OutputPdfDocument& output, nimbel::common::Page& page);

  // The source kept open by extraction; held by pointer so the header names no engine type.
  std::unique_ptr<base::engine::ScopedPdfDocument> source_;
  nimbel::common::ImageObject input_picture_;
};

}  // namespace morvent::conversion::pdf
