#pragma once

#include <string>

#include "pipeline/converter.h"
#include "writers/pending_outputs.h"

namespace morvent::conversion::image {

// The page-image converter: one image file per selected page of a PDF, rendered at the options'
// scale in their colour mode and file type. The images are written by the first step, which
// holds the process-wide page-image lock; the other steps have nothing left to do.
class Image : public morvent::common::Converter {
 public:
  Image(const std::string& input, const std::string& password, const std::string& output,
      const base::InternalConvertOptions& options);
  ~Image() override;

  // Keeps the written images: the conversion has succeeded.
  int save_document() override;
  // Opens the source, selects its pages and writes each page's image: 0, 1 cancelled, 2 for an
  // image input or an unusable scale, 4 when nothing can be read, 9 when an image cannot be
  // written. Whatever was written is removed again (with the converter) unless the conversion
  // succeeds.
  int parse_document_original_data() override;
  // Page images need no page analysis.
  int process_pages() override;

 private:
  // The pages of the open source: the output path for them, then each page's image.
  int export_selected_pages();
  // The image of page `index` (0-based) of the open source into `path`.
  int export_page(int index, const std::string& path);

  PendingOutputs written_;
};

}  // namespace morvent::conversion::image
