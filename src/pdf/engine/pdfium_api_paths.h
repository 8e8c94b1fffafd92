#pragma once

// Vector paths of page objects: engine functions of this area, in the form of the core list.

#include "pdf/engine/pdfium_types.h"

namespace morvent::base::engine {

// Segment types of FPDFPathSegment_GetType.
constexpr int kFpdfSegmentLineTo = 0;
constexpr int kFpdfSegmentBezierTo = 1;
constexpr int kFpdfSegmentMoveTo = 2;

// Fill modes of FPDFPath_GetDrawMode.
constexpr int kFpdfFillNone = 0;
constexpr int kFpdfFillAlternate = 1;
constexpr int kFpdfFillWinding = 2;

}  // namespace morvent::base::engine

// X(name, return type, parameter list)
#define MORVENT_PDFIUM_PATHS_FUNCTIONS(X)                                                    \
  X(FPDFPageObj_HasTransparency, FPDF_BOOL, (FPDF_PAGEOBJECT object))                      \
  X(FPDFPageObj_GetStrokeWidth, FPDF_BOOL, (FPDF_PAGEOBJECT object, float* width))         \
  X(FPDFPageObj_GetLineCap, int, (FPDF_PAGEOBJECT object))                                 \
  X(FPDFPageObj_GetLineJoin, int, (FPDF_PAGEOBJECT object))                                \
  X(FPDFPageObj_GetDashCount, int, (FPDF_PAGEOBJECT object))                               \
  X(FPDFPageObj_GetDashArray, FPDF_BOOL,                                                   \
    (FPDF_PAGEOBJECT object, float* dash_array, std::size_t dash_count))                   \
  X(FPDFPageObj_GetDashPhase, FPDF_BOOL, (FPDF_PAGEOBJECT object, float* phase))           \
  X(FPDFPath_GetDrawMode, FPDF_BOOL, (FPDF_PAGEOBJECT path, int* fill_mode, FPDF_BOOL* stroke)) \
  X(FPDFPathSegment_GetType, int, (FPDF_PATHSEGMENT segment))                              \
  X(FPDFPathSegment_GetClose, FPDF_BOOL, (FPDF_PATHSEGMENT segment))
