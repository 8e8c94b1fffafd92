/*
 * Drives the writing of one OFD package: the constructor hands the marker its options and paths,
 * and save_document feeds it the pages in document order before asking for the package.
 * Cancellation is tested before each page and passed on to the final save.
 */
#include "writers/ofd/ofd_converter.h"

#include <algorithm>
#include <filesystem>

#include "model/string_utils.h"
#include "morvent/error_code.h"
#include "writers/pending_outputs.h"

namespace morvent::conversion::ofd {
namespace {

// Answers of the page path hook.
constexpr int kPathsNotHandled = 0;
constexpr int kPathsHandled = 1;

}  // namespace

Ofd::Ofd(const std::string& input, const std::string& password, const std::string& output,
    const base::InternalConvertOptions& options)
    : Converter(input, password, output, nimbel::common::ConvertType::kOfd, options) {
  // The parameter hides the member of the same name, hence the explicit this. Only the
  // ConvertOptions part is copied, so the fields InternalConvertOptions adds keep their defaults.
  base::InternalConvertOptions corrected;
  static_cast<base::ConvertOptions&>(corrected) = this->options;
  marker_ = ofd_marker(output_path, corrected);
  marker_.set_image_temp_path(get_temporary_image_path());
  marker_.set_font_path(ocr_fallback_font_path());
}

Ofd::~Ofd() = default;

int Ofd::try_handle_page_paths_for_format(nimbel::common::Page& page, int,
                                          const std::vector<nimbel::common::Object>&) {
  const bool pictured = std::any_of(page.images.begin(), page.images.end(), [&](const auto& image) {
    return image.has_data() && ofd_marker::covers_page(image, page);
  });
  return pictured ? kPathsHandled : kPathsNotHandled;
}

int Ofd::save_document() {
  if (!running) return base::kCancelled;
  PendingOutputs pending;
  pending.add_file(output_path);
  for (nimbel::common::Page& page : document.pages) {
    if (cancel_requested()) return base::kCancelled;
    if (!marker_.add_page(page)) return base::kOutputWriteFailed;
  }
  const std::string title = utils::StringUtils::path_to_u8str(utils::StringUtils::u8str_to_path(input_path()).stem());
  // A false result can mean a cancel or a failed write; the flag tells them apart. Both return
  // before keep().
  if (!marker_.save(title, cancel_question())) return cancelled ? base::kCancelled : base::kOutputWriteFailed;
  pending.keep();
  return base::kSuccess;
}

}  // namespace morvent::conversion::ofd
