#ifndef ORDAXIS_SDK_H
#define ORDAXIS_SDK_H

/* The AI library: OCR, orientation and image models behind opaque handles. Every call returns
 * a status, 0 on success. A model is created into a handle slot the caller owns, used for any
 * number of inferences (one at a time per handle) and released with sdk_handle_release. Every
 * result array and image is freed only by its matching release call. */

#include "morvent/ordaxis_records.h"

#ifdef __cplusplus
#define ORDAXIS_API extern "C" __attribute__((visibility("default")))
#else
#define ORDAXIS_API __attribute__((visibility("default")))
#endif

enum {
  OX_OK = 0,
  OX_NULL_ARGUMENT = -2,
  OX_INVALID_ARGUMENT = -4,
  OX_MODEL_METADATA_UNREADABLE = -21,
  OX_MODEL_UNAVAILABLE = -22,
  OX_LANGUAGE_UNAVAILABLE = -23,
  OX_EMPTY_IMAGE = -40,
  OX_IMAGE_UNREADABLE = -41,
  OX_IMAGE_TOO_LARGE = -42,
  OX_BAD_OUTPUT = -43,
  OX_INFERENCE_FAILED = -60,
  OX_OUT_OF_MEMORY = -61
};

/* Largest image the library reads or accepts, in pixels (decompression bombs are refused). */
#define OX_MAX_IMAGE_PIXELS (16384LL * 16384LL)
/* Size of the scratch record sdk_model_info fills. */
#define OX_MODEL_INFO_SIZE 4096

/* Reads the model folder's metadata ("ordaxis_models.txt"); fills the scratch record with its
 * data folder and languages as NUL-terminated text. */
ORDAXIS_API int sdk_model_info(const char* folder, void* info);

ORDAXIS_API int sdk_ocr_ocr_create(const char* folder, void** handle, const int* languages,
                                   int language_count);
ORDAXIS_API int sdk_ocr_ocr_create_with_gpu(const char* folder, void** handle,
                                            const int* languages, int language_count,
                                            int gpu_id);
ORDAXIS_API int sdk_ocr_ocr_infer(void** handle, const ox_image* image, ox_ocr_det** detections,
                                  ox_ocr_rec** recognitions, int* count);
ORDAXIS_API int sdk_ocr_det_release_result(ox_ocr_det* detections);
ORDAXIS_API int sdk_ocr_rec_release_result(ox_ocr_rec* recognitions);

ORDAXIS_API int sdk_image_doc_orientation_create(const char* folder, void** handle);
ORDAXIS_API int sdk_image_doc_orientation_create_with_gpu(const char* folder, void** handle,
                                                          int gpu_id);
/* The page's clockwise rotation in degrees (0, 90, 180 or 270) and its confidence. */
ORDAXIS_API int sdk_image_doc_orientation_infer(void** handle, const ox_image* image,
                                                int* orientation, float* score);

/* Layout regions labelled with object-type names ("paragraph", "title", "figure",
 * "standard_table", "formula", "figure_caption"). */
ORDAXIS_API int sdk_detection_layout_analysis_create(const char* folder, void** handle);
ORDAXIS_API int sdk_detection_layout_analysis_create_with_gpu(const char* folder, void** handle,
                                                              int gpu_id);
ORDAXIS_API int sdk_detection_layout_analysis_infer(void** handle, const ox_image* image,
                                                    ox_detection** detections, int* count);
ORDAXIS_API int sdk_detection_layout_analysis_v2_release_result(ox_detection* detections);
ORDAXIS_API int sdk_detection_release_result(ox_detection* detections);

/* Table recognition: this library holds no table model; creation reports
 * OX_MODEL_UNAVAILABLE, so no handle exists to infer with. */
ORDAXIS_API int sdk_table_rec_create(const char* folder, void** handle, int a, int b, int c);
ORDAXIS_API int sdk_table_rec_create_with_gpu(const char* folder, void** handle, int a, int b,
                                              int c, int gpu_id);
ORDAXIS_API int sdk_table_rec_infer(void** handle, const ox_image* image, ox_table** tables,
                                    int* count, int a, int b, int page_path);
/* Frees the array of `count` tables (given by address) and clears the pointer. */
ORDAXIS_API int sdk_table_rec_release_result(ox_table** tables, int count);

/* Colour enhancement: the background flattened to white and the contrast stretched; the
 * result is a BGR image freed with sdk_image_release. */
ORDAXIS_API int sdk_image_magic_color_create(const char* folder, void** handle);
ORDAXIS_API int sdk_image_magic_color_infer(void** handle, const ox_image* image, ox_image* result);

/* Red and blue seal or stamp regions, labelled "seal"; freed with sdk_detection_release_result. */
ORDAXIS_API int sdk_detection_seal_create(const char* folder, void** handle);
ORDAXIS_API int sdk_detection_seal_infer(void** handle, const ox_image* image,
                                         ox_detection** detections, int* count);

/* Dewarping: the flattened page as a BGR image (inside the ox_dewarp for the first form), freed
 * with sdk_image_release; a page with too few text lines to model comes back unchanged. */
ORDAXIS_API int sdk_image_dewarp_create(const char* folder, void** handle);
ORDAXIS_API int sdk_image_dewarp_create_v2(const char* folder, void** handle);
ORDAXIS_API int sdk_image_dewarp_create_v2_with_gpu(const char* folder, void** handle, int gpu_id);
ORDAXIS_API int sdk_image_dewarp_infer(void** handle, const ox_image* image, ox_dewarp* result);
ORDAXIS_API int sdk_image_dewarp_infer_v2(void** handle, const ox_image* image, ox_image* result);

ORDAXIS_API int sdk_handle_release(void** handle);

/* Images: 1, 3 (BGR) or 4 (BGRA) channels. */
ORDAXIS_API int sdk_image_create(const char* path, ox_image* image);
ORDAXIS_API int sdk_image_decode(const void* bytes, int length, ox_image* image);
ORDAXIS_API int sdk_image_save(const ox_image* image, const char* path);
/* Frees the pixels, whoever allocated them with malloc, and zeroes the record. */
ORDAXIS_API int sdk_image_release(ox_image* image);

/* Handles, result arrays and images alive now; a test of release balance reads it. */
ORDAXIS_API long long sdk_live_objects(void);

#endif
