#pragma once

#include <cstddef>
#include <cstdint>

namespace morvent::base {

// An OCR language code, passed unchanged to the AI library.
using OCRLanguage = std::int32_t;
inline constexpr OCRLanguage kOCRLanguageEnglish = 3;

// File type of exported page images.
enum ImageType : std::int32_t {
  kImageJpg = 0,
  kImageJpeg = 1,
  kImageJp2 = 2,
  kImagePng = 3,
  kImageBmp = 4,
  kImageTiff = 5,
  kImageTga = 6,
  kImageGif = 7,
  kImageWebp = 8,
};

// Options of one conversion (692 bytes, fixed layout shared with hosts). The host fills every
// field; bool fields hold 0 or 1 and the texts are NUL-terminated UTF-8.
struct ConvertOptions {
  bool ai_layout;  // 0: page layout by the AI layout model or the host's layout service; off: rules
  bool ai_table;  // 1: table recognition by the AI table model or the host's table service
  bool extract_images;  // 2: extract the pages' images
  bool page_image_mode;  // 3: treat every page as image-backed
  bool structured_tables;  // 4: JSON output writes tables as structured records
  bool extract_annotations;  // 5: extract the pages' annotations
  bool sheet_visual_layout;  // 6: the spreadsheet mirrors the page's visual layout
  bool sheet_csv;  // 7: the spreadsheet output is CSV text
  bool ocr;  // 8: text recognition on
  bool image_layer;  // 9: searchable PDF and OFD keep the rendered page under the text
  unsigned char txt_table_row_mode;  // 10: plain text writes a table row per line when non-zero
  bool image_path_emphasis;  // 11: page images combine the raster with an eroded path rendering
  bool formula;  // 12: formula regions are prepared as images for recognition
  bool output_subdirectory;  // 13: multi-file outputs go into a folder named after the input
  bool per_page_output;  // 14: XLSX and HTML: one conversion per selected page
  unsigned char reserved_byte15;  // 15: not read
  float image_scale;  // 16: page-image export resolution in pixels per point
  std::int32_t layout_mode;  // 20: DOCX: 0 groups objects; HTML: 1 flow layout, else fixed page layout
  std::int32_t sheet_mode;  // 24: 0 a worksheet per table, 1 per page, 2 one for the document
  std::int32_t html_output_mode;  // 28: 1 navigation frame, 2 a file per page, 3 both, else one document
  std::int32_t ocr_mode;  // 32: 0 garbled text only, 1 image-only pages, 2 both, 3 every page
  std::int32_t image_color_mode;  // 36: page images: 0 colour, 1 grey, else black and white
  std::int32_t image_type;  // 40: an ImageType; unknown values mean ".jpg"
  char font_name[256];  // 44: output font family; empty means none
  char page_ranges[256];  // 300: 1-based pages and ranges, for example "1-3,5"; empty selects all
  std::int32_t ocr_language_count;  // 556: valid entries of ocr_languages, 0 to 32
  OCRLanguage ocr_languages[32];  // 560: the first is the document's main OCR language
  bool ocr_auto_orientation;  // 688: classify and correct the page orientation before OCR
  bool ocr_dewarp;  // 689: dewarp the page image before OCR
};

inline constexpr int kMaxOCRLanguages = 32;

static_assert(sizeof(ConvertOptions) == 692, "ConvertOptions is 692 bytes");
static_assert(alignof(ConvertOptions) == 4, "ConvertOptions aligns to 4");
static_assert(offsetof(ConvertOptions, ai_layout) == 0, "ai_layout at 0");
static_assert(offsetof(ConvertOptions, ai_table) == 1, "ai_table at 1");
static_assert(offsetof(ConvertOptions, extract_images) == 2, "extract_images at 2");
static_assert(offsetof(ConvertOptions, page_image_mode) == 3, "page_image_mode at 3");
static_assert(offsetof(ConvertOptions, structured_tables) == 4, "structured_tables at 4");
static_assert(offsetof(ConvertOptions, extract_annotations) == 5, "extract_annotations at 5");
static_assert(offsetof(ConvertOptions, sheet_visual_layout) == 6, "sheet_visual_layout at 6");
static_assert(offsetof(ConvertOptions, sheet_csv) == 7, "sheet_csv at 7");
static_assert(offsetof(ConvertOptions, ocr) == 8, "ocr at 8");
static_assert(offsetof(ConvertOptions, image_layer) == 9, "image_layer at 9");
static_assert(offsetof(ConvertOptions, txt_table_row_mode) == 10, "txt_table_row_mode at 10");
static_assert(offsetof(ConvertOptions, image_path_emphasis) == 11, "image_path_emphasis at 11");
static_assert(offsetof(ConvertOptions, formula) == 12, "formula at 12");
static_assert(offsetof(ConvertOptions, output_subdirectory) == 13, "output_subdirectory at 13");
static_assert(offsetof(ConvertOptions, per_page_output) == 14, "per_page_output at 14");
static_assert(offsetof(ConvertOptions, reserved_byte15) == 15, "reserved_byte15 at 15");
static_assert(offsetof(ConvertOptions, image_scale) == 16, "image_scale at 16");
static_assert(offsetof(ConvertOptions, layout_mode) == 20, "layout_mode at 20");
static_assert(offsetof(ConvertOptions, sheet_mode) == 24, "sheet_mode at 24");
static_assert(offsetof(ConvertOptions, html_output_mode) == 28, "html_output_mode at 28");
static_assert(offsetof(ConvertOptions, ocr_mode) == 32, "ocr_mode at 32");
static_assert(offsetof(ConvertOptions, image_color_mode) == 36, "image_color_mode at 36");
static_assert(offsetof(ConvertOptions, image_type) == 40, "image_type at 40");
static_assert(offsetof(ConvertOptions, font_name) == 44, "font_name at 44");
static_assert(offsetof(ConvertOptions, page_ranges) == 300, "page_ranges at 300");
static_assert(offsetof(ConvertOptions, ocr_language_count) == 556, "ocr_language_count at 556");
static_assert(offsetof(ConvertOptions, ocr_languages) == 560, "ocr_languages at 560");
static_assert(offsetof(ConvertOptions, ocr_auto_orientation) == 688, "ocr_auto_orientation at 688");
static_assert(offsetof(ConvertOptions, ocr_dewarp) == 689, "ocr_dewarp at 689");

}  // namespace morvent::base
