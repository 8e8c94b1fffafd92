/*
 * Turns a host's options record into one the driver can read, going through raw bytes where a bool
 * may hold something other than 0 or 1. copy_convert_options normalises the whole record, while
 * per_page_output_requested reads its flag straight from the host's record and so needs no copy
 * first. Copying does not check the language count; that is left to has_valid_ocr_language_count.
 */
#include "pipeline/internal_convert_options.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace morvent::base {
namespace {

// Offsets of the bool fields of ConvertOptions (byte 10 and the reserved byte 15 are not bools).
constexpr std::array<std::size_t, 16> kFlagOffsets{
    offsetof(ConvertOptions, ai_layout),           offsetof(ConvertOptions, ai_table),
    offsetof(ConvertOptions, extract_images),      offsetof(ConvertOptions, page_image_mode),
    offsetof(ConvertOptions, structured_tables),   offsetof(ConvertOptions, extract_annotations),
    offsetof(ConvertOptions, sheet_visual_layout), offsetof(ConvertOptions, sheet_csv),
    offsetof(ConvertOptions, ocr),                 offsetof(ConvertOptions, image_layer),
    offsetof(ConvertOptions, image_path_emphasis), offsetof(ConvertOptions, formula),
    offsetof(ConvertOptions, output_subdirectory), offsetof(ConvertOptions, per_page_output),
    offsetof(ConvertOptions, ocr_auto_orientation), offsetof(ConvertOptions, ocr_dewarp),
};

}  // namespace

InternalConvertOptions copy_convert_options(const ConvertOptions& options) {
  unsigned char bytes[sizeof(ConvertOptions)];
  std::memcpy(bytes, &options, sizeof(bytes));
  for (const std::size_t offset : kFlagOffsets) bytes[offset] = bytes[offset] != 0 ? 1 : 0;
  InternalConvertOptions copy;
  // The record is filled only after the flags are normalised, so a host's flag byte of 7 arrives
  // here as 1.
  std::memcpy(static_cast<ConvertOptions*>(&copy), bytes, sizeof(bytes));
  // A text that fills its whole array loses its last character to the terminator.
  copy.font_name[sizeof(copy.font_name) - 1] = '\0';
  copy.page_ranges[sizeof(copy.page_ranges) - 1] = '\0';
  return copy;
}

bool per_page_output_requested(const ConvertOptions& options) {
  unsigned char flag = 0;
  std::memcpy(&flag, reinterpret_cast<const unsigned char*>(&options) +
                         offsetof(ConvertOptions, per_page_output),
              1);
  return flag != 0;
}

bool has_valid_ocr_language_count(const ConvertOptions& options) {
  return options.ocr_language_count >= 0 && options.ocr_language_count <= kMaxOCRLanguages;
}

}  // namespace morvent::base
