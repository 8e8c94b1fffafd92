#ifndef MORVENT_C_H
#define MORVENT_C_H

/* The library's C interface. Strings are NUL-terminated UTF-8. Every function returning int
 * returns a result code: 0 success, 1 cancelled, 2 rejected input (null paths included),
 * 4 nothing to convert, 7 out of memory, 8 and 9 output not writable, 29 AI models cannot be
 * loaded, 41 AI model not loaded, 60 internal precondition failed (also: the format's writer is
 * not available), 100 any other failure; 20, 21, 26 and 80 to 94 are AI library statuses.
 * No function lets an exception escape. */

#include "morvent/morvent_records.h"
#include "morvent/ordaxis_records.h"

#ifdef __cplusplus
#define MORVENT_C_API extern "C" __attribute__((visibility("default")))
#else
#define MORVENT_C_API __attribute__((visibility("default")))
#endif


/* Lifecycle. Call Zorv_Initialize once before anything else; call Zorv_Release,
 * Zorv_SetOrdaxisModel, Zorv_SetOrdaxisModelCount and Zorv_ReleaseOrdaxisModel only while no
 * conversion runs. */
MORVENT_C_API void Zorv_Initialize(const char* path);
MORVENT_C_API void Zorv_SetLogger(bool info, bool warning);
MORVENT_C_API int Zorv_SetOrdaxisModel(const char* model_path, int gpu_id);
MORVENT_C_API void Zorv_SetOrdaxisModelCount(int layout_models, int table_models);
/* Page count of a PDF; 0 when it cannot be opened, for an image file and for a null path. */
MORVENT_C_API int Zorv_GetPageCount(const char* path, const char* password);
/* Writes exactly six bytes at buffer: "1.2.0" and a NUL. The buffer holds at least six bytes. */
MORVENT_C_API void Zorv_GetVersion(char* buffer);
MORVENT_C_API void Zorv_Release(void);
MORVENT_C_API void Zorv_ReleaseOrdaxisModel(void);

/* Conversions: input PDF or image, password (empty for none), output file or folder. The
 * callback record may be null; its handle field is written while the conversion runs. Each
 * runs synchronously on the calling thread; several may run on different threads at once. */
#define MORVENT_C_CONVERSION(name)                                                  \
  MORVENT_C_API int name(const char* input, const char* password, const char* output, \
                         CConvertOptions options, CConvertCallback* callback)
MORVENT_C_CONVERSION(Zorv_StartPDFToWord);
MORVENT_C_CONVERSION(Zorv_StartPDFToExcel);
MORVENT_C_CONVERSION(Zorv_StartPDFToPpt);
MORVENT_C_CONVERSION(Zorv_StartPDFToHtml);
MORVENT_C_CONVERSION(Zorv_StartPDFToImage);
MORVENT_C_CONVERSION(Zorv_StartPDFToMarkdown);
MORVENT_C_CONVERSION(Zorv_StartPDFToRtf);
MORVENT_C_CONVERSION(Zorv_StartPDFToTxt);
MORVENT_C_CONVERSION(Zorv_StartPDFToJson);
MORVENT_C_CONVERSION(Zorv_StartPDFToSearchablePDF);
MORVENT_C_CONVERSION(Zorv_StartPDFToOfd);
#undef MORVENT_C_CONVERSION

/* AI functions on an image file or on an encoded image in memory (the "0" forms: bytes and
 * byte count). Outputs are set to null and counts to 0 when a call fails. */
MORVENT_C_API int Zorv_Ocr(const char* image_path, COCRLanguage* languages, int language_count,
                           ox_ocr_det** detections, ox_ocr_rec** recognitions, int* count);
MORVENT_C_API int Zorv_Ocr0(void* data, int size, COCRLanguage* languages, int language_count,
                            ox_ocr_det** detections, ox_ocr_rec** recognitions, int* count);
MORVENT_C_API int Zorv_LayoutAnalysis(const char* image_path, ox_detection** detections,
                                      int* count);
MORVENT_C_API int Zorv_LayoutAnalysis0(void* data, int size, ox_detection** detections,
                                       int* count);
MORVENT_C_API int Zorv_StampDetection(const char* image_path, ox_detection** detections,
                                      int* count);
MORVENT_C_API int Zorv_StampDetection0(void* data, int size, ox_detection** detections,
                                       int* count);
MORVENT_C_API int Zorv_TableRec(const char* image_path, ox_table** tables, int* count);
MORVENT_C_API int Zorv_TableRec0(void* data, int size, ox_table** tables, int* count);
MORVENT_C_API int Zorv_MagicColor(const char* image_path, const char* output_path);
MORVENT_C_API int Zorv_MagicColor0(void* data, int size, const char* output_path);
MORVENT_C_API int Zorv_MagicColorToImage(const char* image_path, ox_image* image);
MORVENT_C_API int Zorv_MagicColorToImage0(void* data, int size, ox_image* image);
MORVENT_C_API int Zorv_Dewarp(const char* image_path, ox_dewarp* result, const char* output_path);
MORVENT_C_API int Zorv_Dewarp0(void* data, int size, ox_dewarp* result, const char* output_path);
MORVENT_C_API void Zorv_OcrRelease(ox_ocr_det* detections, ox_ocr_rec* recognitions);
MORVENT_C_API void Zorv_LayoutAnalysisRelease(ox_detection* detections);
MORVENT_C_API void Zorv_TableRecRelease(ox_table* tables, int count);
MORVENT_C_API void Zorv_MagicColorRelease(ox_image* image);
MORVENT_C_API void Zorv_DewarpRelease(ox_dewarp* result);
MORVENT_C_API void Zorv_StampDetectionRelease(ox_detection* detections);

#endif
