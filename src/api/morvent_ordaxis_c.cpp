// The AI group of the C interface, over the exported AI facade; OCR passes its language array
// straight to the shared OCR model.
#include "ai/velsdk_ocr.h"
#include "api/exception_guard.h"
#include "morvent/error_code.h"
#include "morvent/morvent_c.h"
#include "morvent/zorv_ordaxis.h"

using morvent::ordaxis::ZorvOrdaxis;

// The facade's Ocr wants a vector of languages, while C callers pass an array and a count. Calling
// the shared function directly avoids building a vector, but also leaves the facade's guard out,
// so this function brings its own.
int Zorv_Ocr(const char* image_path, COCRLanguage* languages, int language_count,
             ox_ocr_det** detections, ox_ocr_rec** recognitions, int* count) {
  return morvent::common::call_guarded("Zorv_Ocr", int{morvent::base::kUnknownFailure}, [&] {
    return VELSDK_Ocr(image_path, languages, language_count, detections, recognitions, count);
  });
}

// Guarded here for the same reason as Zorv_Ocr.
int Zorv_Ocr0(void* data, int size, COCRLanguage* languages, int language_count,
              ox_ocr_det** detections, ox_ocr_rec** recognitions, int* count) {
  return morvent::common::call_guarded("Zorv_Ocr0", int{morvent::base::kUnknownFailure}, [&] {
    return VELSDK_Ocr0(data, size, languages, language_count, detections, recognitions, count);
  });
}

// Needs no guard of its own, because the facade method runs its work inside one.
int Zorv_LayoutAnalysis(const char* image_path, ox_detection** detections, int* count) {
  return ZorvOrdaxis::LayoutAnalysis(image_path, detections, count);
}

// The buffer and size arguments select the facade overload that works on memory instead of a path.
int Zorv_LayoutAnalysis0(void* data, int size, ox_detection** detections, int* count) {
  return ZorvOrdaxis::LayoutAnalysis(data, size, detections, count);
}

int Zorv_StampDetection(const char* image_path, ox_detection** detections, int* count) {
  return ZorvOrdaxis::StampDetection(image_path, detections, count);
}

int Zorv_StampDetection0(void* data, int size, ox_detection** detections, int* count) {
  return ZorvOrdaxis::StampDetection(data, size, detections, count);
}

// The caller must keep the count, since Zorv_TableRecRelease needs it along with the array.
int Zorv_TableRec(const char* image_path, ox_table** tables, int* count) {
  return ZorvOrdaxis::TableRec(image_path, tables, count);
}

int Zorv_TableRec0(void* data, int size, ox_table** tables, int* count) {
  return ZorvOrdaxis::TableRec(data, size, tables, count);
}

// The type of the last argument picks the overload: a path makes the facade write the image and
// free it, whereas the ox_image pointer of Zorv_MagicColorToImage hands the image to the caller.
int Zorv_MagicColor(const char* image_path, const char* output_path) {
  return ZorvOrdaxis::MagicColor(image_path, output_path);
}

int Zorv_MagicColor0(void* data, int size, const char* output_path) {
  return ZorvOrdaxis::MagicColor(data, size, output_path);
}

int Zorv_MagicColorToImage(const char* image_path, ox_image* image) {
  return ZorvOrdaxis::MagicColor(image_path, image);
}

int Zorv_MagicColorToImage0(void* data, int size, ox_image* image) {
  return ZorvOrdaxis::MagicColor(data, size, image);
}

// The result is filled for the caller in addition to any file written, so it still has to go to
// Zorv_DewarpRelease.
int Zorv_Dewarp(const char* image_path, ox_dewarp* result, const char* output_path) {
  return ZorvOrdaxis::Dewarp(image_path, result, output_path);
}

int Zorv_Dewarp0(void* data, int size, ox_dewarp* result, const char* output_path) {
  return ZorvOrdaxis::Dewarp(data, size, result, output_path);
}

void Zorv_OcrRelease(ox_ocr_det* detections, ox_ocr_rec* recognitions) {
  ZorvOrdaxis::OcrRelease(detections, recognitions);
}

void Zorv_LayoutAnalysisRelease(ox_detection* detections) { ZorvOrdaxis::LayoutAnalysisRelease(detections); }

// The facade takes the address of the array pointer, which here is the address of the local
// parameter. The caller's own pointer therefore keeps its old value and must not be used
// afterwards.
void Zorv_TableRecRelease(ox_table* tables, int count) { ZorvOrdaxis::TableRecRelease(&tables, count); }

// Meant for images from the ToImage functions; the variants that write a file leave the caller
// nothing to release.
void Zorv_MagicColorRelease(ox_image* image) { ZorvOrdaxis::MagicColorRelease(image); }

void Zorv_DewarpRelease(ox_dewarp* result) { ZorvOrdaxis::DewarpRelease(result); }

void Zorv_StampDetectionRelease(ox_detection* detections) { ZorvOrdaxis::StampDetectionRelease(detections); }
