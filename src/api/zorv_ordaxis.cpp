/*
 * Runs the recognition and image functions of the C model layer behind an exception guard, so that
 * a throw inside them does not travel through these methods. Work on a path and work on a buffer
 * are overloads of one method, and lead to the C function without and with a trailing 0. Where an
 * image file is wanted, two templates take the model call as a lambda and let the shared
 * OrdaxisModel instance write the pixels. Results handed out through pointers belong to the caller
 * until they go to the matching release method.
 */
#include "morvent/zorv_ordaxis.h"

#include "ai/ordaxis_model.h"
#include "ai/velsdk_analysis.h"
#include "ai/velsdk_ocr.h"
#include "api/exception_guard.h"
#include "morvent/error_code.h"

namespace morvent::ordaxis {
namespace {

// Held as a plain int so that the guard's fallback has the same type as the codes the lambdas
// return.
constexpr int kFailure = base::kUnknownFailure;

// Runs the colour enhancement into a local image and writes it to the path.
template <typename Enhance>
int enhance_to_file(const Enhance& enhance, const char* output_path) {
  // The image lives only inside this function, so it has to be released here; the caller gets just
  // the file and the code.
  ox_image result{};
  const int code = enhance(&result);
  // A failed enhancement returns its own code and writes no file.
  if (code != 0) return code;
  model::OrdaxisModel& holder = model::OrdaxisModel::get_instance();
  holder.save_image(result, output_path);
  // Must follow save_image, which still reads the pixels.
  holder.magic_color_result_release(&result);
  return 0;
}

// Runs the dewarp and writes a result with pixels to the path when there is one.
template <typename Flatten>
int dewarp_to_file(const Flatten& flatten, ox_dewarp* result, const char* output_path) {
  // Has to run before the test below, because the lambda fills the same object that result points
  // to.
  const int code = flatten();
  // A null output path is allowed and means that the caller wants the result only. The size and
  // pixel tests keep an empty image from reaching save_image.
  if (result != nullptr && result->image.data != nullptr && result->image.height > 0 &&
      result->image.width > 0 && output_path != nullptr) {
    model::OrdaxisModel::get_instance().save_image(result->image, output_path);
  }
  // The pixels stay in result after saving, unlike in enhance_to_file, and the caller frees them
  // through DewarpRelease.
  return code;
}

// The list as the C functions take it: null with count 0 when empty.
const COCRLanguage* language_array(const std::vector<base::OCRLanguage>& languages) {
  // data() of an empty vector may or may not be null, so the empty case is spelled out.
  return languages.empty() ? nullptr : languages.data();
}

}  // namespace

// The C function gets a pointer into the caller's vector, which stays valid because the vector
// outlives this synchronous call.
int ZorvOrdaxis::Ocr(const char* path, const std::vector<base::OCRLanguage>& languages,
                     ox_ocr_det** detections, ox_ocr_rec** recognitions, int* count) {
  return common::call_guarded("ZorvOrdaxis::Ocr", kFailure, [&] {
    return VELSDK_Ocr(path, language_array(languages), int(languages.size()), detections,
                      recognitions, count);
  });
}

int ZorvOrdaxis::Ocr(const void* data, int size, const std::vector<base::OCRLanguage>& languages,
                     ox_ocr_det** detections, ox_ocr_rec** recognitions, int* count) {
  return common::call_guarded("ZorvOrdaxis::Ocr", kFailure, [&] {
    return VELSDK_Ocr0(data, size, language_array(languages), int(languages.size()), detections,
                       recognitions, count);
  });
}

int ZorvOrdaxis::LayoutAnalysis(const char* path, ox_detection** detections, int* count) {
  return common::call_guarded("ZorvOrdaxis::LayoutAnalysis", kFailure,
                              [&] { return VELSDK_LayoutAnalysis(path, detections, count); });
}

int ZorvOrdaxis::LayoutAnalysis(const void* data, int size, ox_detection** detections, int* count) {
  return common::call_guarded("ZorvOrdaxis::LayoutAnalysis", kFailure,
                              [&] { return VELSDK_LayoutAnalysis0(data, size, detections, count); });
}

int ZorvOrdaxis::TableRec(const char* path, ox_table** tables, int* count) {
  return common::call_guarded("ZorvOrdaxis::TableRec", kFailure,
                              [&] { return VELSDK_TableRec(path, tables, count); });
}

int ZorvOrdaxis::TableRec(const void* data, int size, ox_table** tables, int* count) {
  return common::call_guarded("ZorvOrdaxis::TableRec", kFailure,
                              [&] { return VELSDK_TableRec0(data, size, tables, count); });
}

// Fills the caller's image, which must later go to MagicColorRelease.
int ZorvOrdaxis::MagicColor(const char* path, ox_image* result) {
  return common::call_guarded("ZorvOrdaxis::MagicColor", kFailure, [&] { return VELSDK_MagicColor(path, result); });
}

int ZorvOrdaxis::MagicColor(const void* data, int size, ox_image* result) {
  return common::call_guarded("ZorvOrdaxis::MagicColor", kFailure,
                              [&] { return VELSDK_MagicColor0(data, size, result); });
}

// The inner lambda receives the image local to enhance_to_file as its argument, so this overload
// has nothing to hand out. The guard spans the saving as well as the enhancement.
int ZorvOrdaxis::MagicColor(const char* path, const char* output_path) {
  return common::call_guarded("ZorvOrdaxis::MagicColor", kFailure, [&] {
    return enhance_to_file([&](ox_image* result) { return VELSDK_MagicColor(path, result); }, output_path);
  });
}

int ZorvOrdaxis::MagicColor(const void* data, int size, const char* output_path) {
  return common::call_guarded("ZorvOrdaxis::MagicColor", kFailure, [&] {
    return enhance_to_file([&](ox_image* result) { return VELSDK_MagicColor0(data, size, result); }, output_path);
  });
}

// result is passed twice on purpose: the lambda captures it to be filled, and dewarp_to_file reads
// it afterwards to decide on saving.
int ZorvOrdaxis::Dewarp(const char* path, ox_dewarp* result, const char* output_path) {
  return common::call_guarded("ZorvOrdaxis::Dewarp", kFailure, [&] {
    return dewarp_to_file([&] { return VELSDK_Dewarp(path, result); }, result, output_path);
  });
}

int ZorvOrdaxis::Dewarp(const void* data, int size, ox_dewarp* result, const char* output_path) {
  return common::call_guarded("ZorvOrdaxis::Dewarp", kFailure, [&] {
    return dewarp_to_file([&] { return VELSDK_Dewarp0(data, size, result); }, result, output_path);
  });
}

int ZorvOrdaxis::StampDetection(const char* path, ox_detection** detections, int* count) {
  return common::call_guarded("ZorvOrdaxis::StampDetection", kFailure,
                              [&] { return VELSDK_StampDetection(path, detections, count); });
}

int ZorvOrdaxis::StampDetection(const void* data, int size, ox_detection** detections, int* count) {
  return common::call_guarded("ZorvOrdaxis::StampDetection", kFailure,
                              [&] { return VELSDK_StampDetection0(data, size, detections, count); });
}

// The release methods return nothing, so they use the form of the guard that takes no fallback
// code.
void ZorvOrdaxis::OcrRelease(ox_ocr_det* detections, ox_ocr_rec* recognitions) {
  common::call_guarded("ZorvOrdaxis::OcrRelease", [&] { VELSDK_OcrRelease(detections, recognitions); });
}

void ZorvOrdaxis::LayoutAnalysisRelease(ox_detection* detections) {
  common::call_guarded("ZorvOrdaxis::LayoutAnalysisRelease",
                       [&] { VELSDK_LayoutAnalysisRelease(detections); });
}

// Takes the address of the array pointer and the number of tables, while the detection releases
// take the bare pointer alone.
void ZorvOrdaxis::TableRecRelease(ox_table** tables, int count) {
  common::call_guarded("ZorvOrdaxis::TableRecRelease", [&] { VELSDK_TableRecRelease(tables, count); });
}

void ZorvOrdaxis::MagicColorRelease(ox_image* result) {
  common::call_guarded("ZorvOrdaxis::MagicColorRelease", [&] { VELSDK_MagicColorRelease(result); });
}

void ZorvOrdaxis::DewarpRelease(ox_dewarp* result) {
  common::call_guarded("ZorvOrdaxis::DewarpRelease", [&] { VELSDK_DewarpRelease(result); });
}

void ZorvOrdaxis::StampDetectionRelease(ox_detection* detections) {
  common::call_guarded("ZorvOrdaxis::StampDetectionRelease", [&] { VELSDK_StampDetectionRelease(detections); });
}

}  // namespace morvent::ordaxis
