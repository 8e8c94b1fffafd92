#pragma once

#include "morvent/morvent_records.h"
#include "morvent/ordaxis_records.h"

// OCR of an image file (UTF-8 path) or of an encoded image with the shared OCR model. The
// first `language_count` codes are used when the count is above 0 and the array is set;
// otherwise English. On 0 the caller frees the results once with VELSDK_OcrRelease.
extern "C" {
int VELSDK_Ocr(const char* path, const COCRLanguage* languages, int language_count,
               ox_ocr_det** detections, ox_ocr_rec** recognitions, int* count);
int VELSDK_Ocr0(const void* bytes, int length, const COCRLanguage* languages, int language_count,
                ox_ocr_det** detections, ox_ocr_rec** recognitions, int* count);
void VELSDK_OcrRelease(ox_ocr_det* detections, ox_ocr_rec* recognitions);
}
