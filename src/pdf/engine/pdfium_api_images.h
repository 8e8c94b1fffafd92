#pragma once

// Image objects, their rasters and compositing: engine functions of this area, in the form of the core list.

#include "pdf/engine/pdfium_types.h"

namespace morvent::base::engine {

// Facts of an image object as FPDFImageObj_GetImageMetadata reports them.
struct FPDF_IMAGEOBJ_METADATA {
  unsigned int width;
  unsigned int height;
  float horizontal_dpi;
  float vertical_dpi;
  unsigned int bits_per_pixel;
  int colorspace;
  int marked_content_id;
};

// Colour space families of FPDF_IMAGEOBJ_METADATA::colorspace.
constexpr int kFpdfColorspaceUnknown = 0;
constexpr int kFpdfColorspaceDeviceGray = 1;
constexpr int kFpdfColorspaceDeviceRgb = 2;
constexpr int kFpdfColorspaceDeviceCmyk = 3;

}  // namespace morvent::base::engine

// X(name, return type, parameter list)
#define MORVENT_PDFIUM_IMAGES_FUNCTIONS(X)                                                    \
  X(FPDFPage_HasTransparency, FPDF_BOOL, (FPDF_PAGE page))                                   \
  X(FPDFImageObj_GetImageDataRaw, unsigned long,                                             \
    (FPDF_PAGEOBJECT image_object, void* buffer, unsigned long buflen))                      \
  X(FPDFImageObj_GetImageFilterCount, int, (FPDF_PAGEOBJECT image_object))                   \
  X(FPDFImageObj_GetImageFilter, unsigned long,                                              \
    (FPDF_PAGEOBJECT image_object, int index, void* buffer, unsigned long buflen))           \
  X(FPDFImageObj_GetImageMetadata, FPDF_BOOL,                                                \
    (FPDF_PAGEOBJECT image_object, FPDF_PAGE page, FPDF_IMAGEOBJ_METADATA* metadata))
