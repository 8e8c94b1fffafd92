#include "writers/pdf/image_converter.h"

#include "model/vel_logger.h"
#include "morvent/error_code.h"

namespace morvent::conversion::image {

Image::Image(const std::string& input, const std::string& password, const std::string& output,
    const base::InternalConvertOptions& options)
    : Converter(input, password, output, nimbel::common::ConvertType::kImage, options) {}

Image::~Image() = default;

int Image::save_document() { return report_missing_writer("page-image"); }

int Image::process_pages() { return base::kSuccess; }

int Image::parse_document_original_data() {
  if (utils::FileManager::is_image(input_path())) {
    morvent::log_format(morvent::kLogError, "Page images need a PDF source. path={}",
                        input_path());
    return base::kInvalidInput;
  }
  const std::lock_guard lock(mutex_);
  return report_missing_writer("page-image");
}

}  // namespace morvent::conversion::image
