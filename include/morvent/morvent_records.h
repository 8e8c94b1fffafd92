#ifndef MORVENT_RECORDS_H
#define MORVENT_RECORDS_H

/* Records shared by the C and the C++ interface. Their layout is fixed: hosts built
 * separately rely on every offset checked below. */

#ifdef __cplusplus
#include <cstddef>
#include <cstdint>
#define MORVENT_RECORD_ASSERT(condition, text) static_assert(condition, text)
#define MORVENT_ALIGNOF(type) alignof(type)
#else
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#define MORVENT_RECORD_ASSERT(condition, text) _Static_assert(condition, text)
#define MORVENT_ALIGNOF(type) _Alignof(type)
#endif

/* An OCR language code, passed unchanged to the AI library; 3 is English. */
typedef int32_t COCRLanguage;

/* The host's callbacks for one conversion; every function pointer may be null. A host
 * service (OCR, layout, table) is used only when both its run and result functions are set. */
typedef struct CConvertCallback {
  /* Written by the library: the running conversion while it runs, null after it ends. */
  void* handle;
  /* Asked at the pipeline's cancel points; true ends the conversion with result 1. */
  bool (*cancel)(void);
  /* Extracted pages so far and the number of selected pages. */
  void (*progress)(int done, int total);
  /* Run on a PNG written into the conversion's work folder; true when a result is ready. */
  bool (*ai_ocr_run)(const char* image_path);
  bool (*ai_layout_run)(const char* image_path);
  bool (*ai_table_run)(const char* image_path);
  /* JSON text of the last run, or null. */
  const char* (*ai_ocr_result)(void);
  const char* (*ai_layout_result)(void);
  const char* (*ai_table_result)(void);
} CConvertCallback;

/* The options of the C conversion functions, passed by value (576 bytes). Bool fields hold
 * 0 or 1; the texts are NUL-terminated UTF-8. */
typedef struct CConvertOptions {
  bool ai_layout;
  bool ai_table;
  bool extract_images;
  bool page_image_mode;
  bool structured_tables;
  bool extract_annotations;
  bool sheet_visual_layout;
  bool sheet_csv;
  bool ocr;
  bool image_layer;
  unsigned char txt_table_row_mode;
  bool image_path_emphasis;
  bool formula;
  bool output_subdirectory;
  bool per_page_output;
  unsigned char padding15;
  /* 0 to 32 entries of ocr_languages are read; more are clamped to 32. */
  int32_t ocr_language_count;
  float image_scale;
  int32_t layout_mode;
  int32_t sheet_mode;
  int32_t html_output_mode;
  int32_t ocr_mode;
  int32_t image_color_mode;
  int32_t image_type;
  char font_name[256];
  char page_ranges[256];
  /* Must hold ocr_language_count codes when that count is above 0. */
  const COCRLanguage* ocr_languages;
  bool ocr_auto_orientation;
  bool ocr_dewarp;
} CConvertOptions;

MORVENT_RECORD_ASSERT(sizeof(CConvertCallback) == 72, "CConvertCallback is 72 bytes");
MORVENT_RECORD_ASSERT(offsetof(CConvertCallback, handle) == 0, "handle at 0");
MORVENT_RECORD_ASSERT(offsetof(CConvertCallback, cancel) == 8, "cancel at 8");
MORVENT_RECORD_ASSERT(offsetof(CConvertCallback, progress) == 16, "progress at 16");
MORVENT_RECORD_ASSERT(offsetof(CConvertCallback, ai_ocr_run) == 24, "ai_ocr_run at 24");
MORVENT_RECORD_ASSERT(offsetof(CConvertCallback, ai_layout_run) == 32, "ai_layout_run at 32");
MORVENT_RECORD_ASSERT(offsetof(CConvertCallback, ai_table_run) == 40, "ai_table_run at 40");
MORVENT_RECORD_ASSERT(offsetof(CConvertCallback, ai_ocr_result) == 48, "ai_ocr_result at 48");
MORVENT_RECORD_ASSERT(offsetof(CConvertCallback, ai_layout_result) == 56,
                      "ai_layout_result at 56");
MORVENT_RECORD_ASSERT(offsetof(CConvertCallback, ai_table_result) == 64,
                      "ai_table_result at 64");

MORVENT_RECORD_ASSERT(sizeof(CConvertOptions) == 576, "CConvertOptions is 576 bytes");
MORVENT_RECORD_ASSERT(MORVENT_ALIGNOF(CConvertOptions) == 8, "CConvertOptions aligns to 8");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, ai_layout) == 0, "ai_layout at 0");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, ai_table) == 1, "ai_table at 1");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, extract_images) == 2, "extract_images at 2");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, page_image_mode) == 3, "page_image_mode at 3");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, structured_tables) == 4,
                      "structured_tables at 4");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, extract_annotations) == 5,
                      "extract_annotations at 5");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, sheet_visual_layout) == 6,
                      "sheet_visual_layout at 6");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, sheet_csv) == 7, "sheet_csv at 7");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, ocr) == 8, "ocr at 8");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, image_layer) == 9, "image_layer at 9");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, txt_table_row_mode) == 10, "txt_table_row_mode at 10");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, image_path_emphasis) == 11,
                      "image_path_emphasis at 11");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, formula) == 12, "formula at 12");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, output_subdirectory) == 13,
                      "output_subdirectory at 13");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, per_page_output) == 14, "per_page_output at 14");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, ocr_language_count) == 16,
                      "ocr_language_count at 16");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, image_scale) == 20, "image_scale at 20");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, layout_mode) == 24, "layout_mode at 24");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, sheet_mode) == 28, "sheet_mode at 28");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, html_output_mode) == 32,
                      "html_output_mode at 32");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, ocr_mode) == 36, "ocr_mode at 36");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, image_color_mode) == 40,
                      "image_color_mode at 40");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, image_type) == 44, "image_type at 44");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, font_name) == 48, "font_name at 48");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, page_ranges) == 304, "page_ranges at 304");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, ocr_languages) == 560, "ocr_languages at 560");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, ocr_auto_orientation) == 568,
                      "ocr_auto_orientation at 568");
MORVENT_RECORD_ASSERT(offsetof(CConvertOptions, ocr_dewarp) == 569, "ocr_dewarp at 569");

#endif
