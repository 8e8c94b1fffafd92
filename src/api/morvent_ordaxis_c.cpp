// The AI group of the C interface. The AI library is not part of this build: every analysis
// call clears its outputs, logs why and returns 41 (the AI model the step needs is not
// loaded); the release calls have nothing to release.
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

int Zorv_Ocr(const char*, COCRLanguage*, int, ox_ocr_det** detections,
             ox_ocr_rec** recognitions, int* count) {
  clear_results(detections, count);
  clear_results(recognitions, count);
  return model_not_loaded("Zorv_Ocr");
}

int Zorv_Ocr0(void*, int, COCRLanguage*, int, ox_ocr_det** detections,
              ox_ocr_rec** recognitions, int* count) {
  clear_results(detections, count);
  clear_results(recognitions, count);
  return model_not_loaded("Zorv_Ocr0");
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

void Zorv_OcrRelease(ox_ocr_det*, ox_ocr_rec*) {}

void Zorv_LayoutAnalysisRelease(ox_detection*) {}

void Zorv_TableRecRelease(ox_table*, int) {}

void Zorv_MagicColorRelease(ox_image*) {}

void Zorv_DewarpRelease(ox_dewarp*) {}

void Zorv_StampDetectionRelease(ox_detection*) {}
