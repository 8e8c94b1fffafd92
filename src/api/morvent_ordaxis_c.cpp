// The AI group of the C interface. OCR runs on the AI library's shared OCR model; the other
// analyses have no model yet: each clears its outputs, logs why and returns 41 (the AI model
// the step needs is not loaded), and their release calls have nothing to release.
#include "ai/velsdk_ocr.h"
#include "api/exception_guard.h"
#include "model/vel_logger.h"
#include "morvent/error_code.h"
#include "morvent/morvent_c.h"

namespace {

int model_not_loaded(const char* call) noexcept {
  try {
    morvent::log_format(morvent::kLogError, "{}: the AI library is not available in this build",
                        call);
  } catch (...) {
  }
  return morvent::base::kAIModelNotLoaded;
}

template <typename Record>
void clear_results(Record** records, int* count) {
  if (records != nullptr) *records = nullptr;
  if (count != nullptr) *count = 0;
}

}  // namespace

int Zorv_Ocr(const char* image_path, COCRLanguage* languages, int language_count,
             ox_ocr_det** detections, ox_ocr_rec** recognitions, int* count) {
  return morvent::common::call_guarded("Zorv_Ocr", int{morvent::base::kUnknownFailure}, [&] {
    return VELSDK_Ocr(image_path, languages, language_count, detections, recognitions, count);
  });
}

int Zorv_Ocr0(void* data, int size, COCRLanguage* languages, int language_count,
              ox_ocr_det** detections, ox_ocr_rec** recognitions, int* count) {
  return morvent::common::call_guarded("Zorv_Ocr0", int{morvent::base::kUnknownFailure}, [&] {
    return VELSDK_Ocr0(data, size, languages, language_count, detections, recognitions, count);
  });
}

int Zorv_LayoutAnalysis(const char*, ox_detection** detections, int* count) {
  clear_results(detections, count);
  return model_not_loaded("Zorv_LayoutAnalysis");
}

int Zorv_LayoutAnalysis0(void*, int, ox_detection** detections, int* count) {
  clear_results(detections, count);
  return model_not_loaded("Zorv_LayoutAnalysis0");
}

int Zorv_StampDetection(const char*, ox_detection** detections, int* count) {
  clear_results(detections, count);
  return model_not_loaded("Zorv_StampDetection");
}

int Zorv_StampDetection0(void*, int, ox_detection** detections, int* count) {
  clear_results(detections, count);
  return model_not_loaded("Zorv_StampDetection0");
}

int Zorv_TableRec(const char*, ox_table** tables, int* count) {
  clear_results(tables, count);
  return model_not_loaded("Zorv_TableRec");
}

int Zorv_TableRec0(void*, int, ox_table** tables, int* count) {
  clear_results(tables, count);
  return model_not_loaded("Zorv_TableRec0");
}

int Zorv_MagicColor(const char*, const char*) { return model_not_loaded("Zorv_MagicColor"); }

int Zorv_MagicColor0(void*, int, const char*) { return model_not_loaded("Zorv_MagicColor0"); }

int Zorv_MagicColorToImage(const char*, ox_image*) {
  return model_not_loaded("Zorv_MagicColorToImage");
}

int Zorv_MagicColorToImage0(void*, int, ox_image*) {
  return model_not_loaded("Zorv_MagicColorToImage0");
}

int Zorv_Dewarp(const char*, ox_dewarp*, const char*) { return model_not_loaded("Zorv_Dewarp"); }

int Zorv_Dewarp0(void*, int, ox_dewarp*, const char*) { return model_not_loaded("Zorv_Dewarp0"); }

void Zorv_OcrRelease(ox_ocr_det* detections, ox_ocr_rec* recognitions) {
  morvent::common::call_guarded("Zorv_OcrRelease",
                                [&] { VELSDK_OcrRelease(detections, recognitions); });
}

void Zorv_LayoutAnalysisRelease(ox_detection*) {}

void Zorv_TableRecRelease(ox_table*, int) {}

void Zorv_MagicColorRelease(ox_image*) {}

void Zorv_DewarpRelease(ox_dewarp*) {}

void Zorv_StampDetectionRelease(ox_detection*) {}
