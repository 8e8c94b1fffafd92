/*
 * Converts the C options record into the internal one, mixing byte copies for flags with
 * assignments for the other fields. The language array is checked before the first write, so a
 * rejected call leaves the target untouched.
 */
#include "api/c_convert_options.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "model/vel_logger.h"
#include "morvent/error_code.h"

namespace morvent::common {
namespace {

// The fifteen flag and reserved bytes at the start of both records.
constexpr std::size_t kLeadingBytes = 15;
// OCR auto-orientation and dewarp.
constexpr std::size_t kTrailingFlagBytes = 2;

template <std::size_t N>
void copy_text(char (&target)[N], const char (&source)[N]) {
  // Both arrays must have the same size N to compile; at most N - 1 characters survive.
  std::memcpy(target, source, N);
  target[N - 1] = '\0';
}

}  // namespace

int copy_c_convert_options(const CConvertOptions& source, base::ConvertOptions& target) {
  // Only the upper end is capped: 40 becomes 32, while -1 stays -1.
  const int count = std::min(source.ocr_language_count, base::kMaxOCRLanguages);
  if (count > 0 && source.ocr_languages == nullptr) {
    log_format(kLogError, "Conversion rejected: {} OCR languages announced without an array",
               count);
    return base::kInvalidInput;
  }
  // Relies on both records starting with the same fifteen bytes in the same order; a field added
  // there must go into both.
  std::memcpy(&target, &source, kLeadingBytes);
  target.ocr_language_count = count;
  target.image_scale = source.image_scale;
  target.layout_mode = source.layout_mode;
  target.sheet_mode = source.sheet_mode;
  target.html_output_mode = source.html_output_mode;
  target.ocr_mode = source.ocr_mode;
  target.image_color_mode = source.image_color_mode;
  target.image_type = source.image_type;
  copy_text(target.font_name, source.font_name);
  copy_text(target.page_ranges, source.page_ranges);
  // Clears codes left from earlier use of the target: with a count of 2, entries 2 to 31 are zero.
  std::fill(std::begin(target.ocr_languages), std::end(target.ocr_languages), 0);
  if (count > 0) std::copy_n(source.ocr_languages, count, target.ocr_languages);
  // The two OCR flags are copied as bytes; the driver's copy makes them 0 or 1.
  std::memcpy(reinterpret_cast<unsigned char*>(&target) +
                  offsetof(base::ConvertOptions, ocr_auto_orientation),
              reinterpret_cast<const unsigned char*>(&source) +
                  offsetof(CConvertOptions, ocr_auto_orientation),
              kTrailingFlagBytes);
  return base::kSuccess;
}

}  // namespace morvent::common
