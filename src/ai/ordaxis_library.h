#pragma once

#include "ordaxis/sdk.h"

namespace morvent::model {

// The AI library's functions, resolved from "libordaxis.so" in the folder of the module that
// holds this code. Loaded on first use and kept for the life of the process.
struct OrdaxisApi {
  decltype(&sdk_ocr_ocr_create) ocr_create;
  decltype(&sdk_ocr_ocr_create_with_gpu) ocr_create_with_gpu;
  decltype(&sdk_ocr_ocr_infer) ocr_infer;
  decltype(&sdk_ocr_det_release_result) ocr_det_release_result;
  decltype(&sdk_ocr_rec_release_result) ocr_rec_release_result;
  decltype(&sdk_image_doc_orientation_create) orientation_create;
  decltype(&sdk_image_doc_orientation_create_with_gpu) orientation_create_with_gpu;
  decltype(&sdk_image_doc_orientation_infer) orientation_infer;
  decltype(&sdk_detection_layout_analysis_create) layout_create;
  decltype(&sdk_detection_layout_analysis_create_with_gpu) layout_create_with_gpu;
  decltype(&sdk_detection_layout_analysis_infer) layout_infer;
  decltype(&sdk_detection_layout_analysis_v2_release_result) layout_release_result;
  decltype(&sdk_detection_release_result) detection_release_result;
  decltype(&sdk_table_rec_create) table_create;
  decltype(&sdk_table_rec_create_with_gpu) table_create_with_gpu;
  decltype(&sdk_table_rec_infer) table_infer;
  decltype(&sdk_table_rec_release_result) table_release_result;
  decltype(&sdk_image_magic_color_create) magic_color_create;
  decltype(&sdk_image_magic_color_infer) magic_color_infer;
  decltype(&sdk_detection_seal_create) seal_create;
  decltype(&sdk_detection_seal_infer) seal_infer;
  decltype(&sdk_image_dewarp_create) dewarp_create;
  decltype(&sdk_image_dewarp_infer) dewarp_infer;
  decltype(&sdk_image_dewarp_create_v2) dewarp_v2_create;
  decltype(&sdk_image_dewarp_create_v2_with_gpu) dewarp_v2_create_with_gpu;
  decltype(&sdk_image_dewarp_infer_v2) dewarp_v2_infer;
  decltype(&sdk_handle_release) handle_release;
  decltype(&sdk_image_create) image_create;
  decltype(&sdk_image_decode) image_decode;
  decltype(&sdk_image_save) image_save;
  decltype(&sdk_image_release) image_release;
  decltype(&sdk_live_objects) live_objects;
};

// Null when the library or one of its functions is missing (logged once).
const OrdaxisApi* ordaxis_api();

// The model-metadata reader of the AI library, from the small "libordaxis_info.so" beside it:
// the OCR engine behind the full library takes tens of milliseconds to load, which checking a
// model folder must not pay. OX_MODEL_METADATA_UNREADABLE when that library is missing (logged
// once).
int ordaxis_model_info(const char* folder, void* info);

}  // namespace morvent::model
