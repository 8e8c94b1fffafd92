#include "ai/velsdk_ocr.h"

#include <vector>

#include "ai/ordaxis_model.h"
#include "morvent/error_code.h"

namespace {

std::vector<morvent::base::OCRLanguage> to_ocr_languages(const COCRLanguage* languages,
                                                         int count) {
  if (languages == nullptr || count <= 0) return {};
  return {languages, languages + count};
}

}  // namespace

int VELSDK_Ocr(const char* path, const COCRLanguage* languages, int language_count,
               ox_ocr_det** detections, ox_ocr_rec** recognitions, int* count) {
  if (path == nullptr) return morvent::base::kInvalidInput;
  return morvent::model::OrdaxisModel::get_instance().ocr(
      path, to_ocr_languages(languages, language_count), detections, recognitions, count);
}

int VELSDK_Ocr0(const void* bytes, int length, const COCRLanguage* languages, int language_count,
                ox_ocr_det** detections, ox_ocr_rec** recognitions, int* count) {
  if (bytes == nullptr) return morvent::base::kInvalidInput;
  return morvent::model::OrdaxisModel::get_instance().ocr(
      bytes, length, to_ocr_languages(languages, language_count), detections, recognitions, count);
}

void VELSDK_OcrRelease(ox_ocr_det* detections, ox_ocr_rec* recognitions) {
  morvent::model::OrdaxisModel::get_instance().ocr_result_release(detections, recognitions);
}
