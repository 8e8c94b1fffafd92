#pragma once

#include <vector>

#include "morvent/convert_options.h"
#include "morvent/export.h"
#include "morvent/ordaxis_records.h"

namespace morvent::ordaxis {

// The AI models run directly on an image file (UTF-8 path) or an encoded image in memory,
// without a conversion. Results are result codes; on 0 the caller owns the returned records
// and frees each once with the matching release function. None throws.
class MORVENT_API ZorvOrdaxis {
 public:
  // Text lines; an empty language list recognises English.
  static int Ocr(const char* path, const std::vector<base::OCRLanguage>& languages,
                 ox_ocr_det** detections, ox_ocr_rec** recognitions, int* count);
  static int Ocr(const void* data, int size, const std::vector<base::OCRLanguage>& languages,
                 ox_ocr_det** detections, ox_ocr_rec** recognitions, int* count);
  // Layout regions labelled with object-type names.
  static int LayoutAnalysis(const char* path, ox_detection** detections, int* count);
  static int LayoutAnalysis(const void* data, int size, ox_detection** detections, int* count);
  // Table structure; 41 while no table model is loaded.
  static int TableRec(const char* path, ox_table** tables, int* count);
  static int TableRec(const void* data, int size, ox_table** tables, int* count);

  // The colour-enhanced image, or the enhanced image written to `output_path` by its extension
  // (0 also when it could not be written; logged).
  static int MagicColor(const char* path, ox_image* result);
  static int MagicColor(const void* data, int size, ox_image* result);
  static int MagicColor(const char* path, const char* output_path);
  static int MagicColor(const void* data, int size, const char* output_path);
  // The flattened page, also written to `output_path` when that is set and the page has pixels;
  // the caller releases the result whatever the code.
  static int Dewarp(const char* path, ox_dewarp* result, const char* output_path);
  static int Dewarp(const void* data, int size, ox_dewarp* result, const char* output_path);
  // Red and blue seal or stamp regions.
  static int StampDetection(const char* path, ox_detection** detections, int* count);
  static int StampDetection(const void* data, int size, ox_detection** detections, int* count);

  static void OcrRelease(ox_ocr_det* detections, ox_ocr_rec* recognitions);
  static void LayoutAnalysisRelease(ox_detection* detections);
  // `tables` is the address of the array, cleared on return.
  static void TableRecRelease(ox_table** tables, int count);
  static void MagicColorRelease(ox_image* result);
  static void DewarpRelease(ox_dewarp* result);
  static void StampDetectionRelease(ox_detection* detections);
};

}  // namespace morvent::ordaxis
