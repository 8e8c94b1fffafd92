#pragma once

// Page object index and source fingerprints: engine functions of this area, in the form of the core list.

#include "pdf/engine/pdfium_types.h"

#include <cstddef>

namespace morvent::base::engine {

// Segment types of FPDFPathSegment_GetType.
constexpr int kFpdfSegmentUnknown = -1;
constexpr int kFpdfSegmentLineTo = 0;
constexpr int kFpdfSegmentBezierTo = 1;
constexpr int kFpdfSegmentMoveTo = 2;

// Fill modes of FPDFPath_GetDrawMode.
constexpr int kFpdfFillModeNone = 0;
constexpr int kFpdfFillModeAlternate = 1;
constexpr int kFpdfFillModeWinding = 2;

}  // namespace morvent::base::engine

// X(name, return type, parameter list)
#define MORVENT_PDFIUM_OBJECT_INDEX_FUNCTIONS(X)                                             \
  X(FPDFPageObj_HasTransparency, FPDF_BOOL, (FPDF_PAGEOBJECT page_object))                  \
  X(FPDFPath_GetDrawMode, FPDF_BOOL, (FPDF_PAGEOBJECT path, int* fillmode, FPDF_BOOL* stroke)) \
  X(FPDFPathSegment_GetType, int, (FPDF_PATHSEGMENT segment))                               \
  X(FPDFPathSegment_GetClose, FPDF_BOOL, (FPDF_PATHSEGMENT segment))                        \
  X(FPDFPageObj_GetStrokeWidth, FPDF_BOOL, (FPDF_PAGEOBJECT page_object, float* width))     \
  X(FPDFPageObj_GetLineCap, int, (FPDF_PAGEOBJECT page_object))                             \
  X(FPDFPageObj_GetLineJoin, int, (FPDF_PAGEOBJECT page_object))                            \
  X(FPDFPageObj_GetDashPhase, FPDF_BOOL, (FPDF_PAGEOBJECT page_object, float* phase))       \
  X(FPDFPageObj_GetDashCount, int, (FPDF_PAGEOBJECT page_object))                           \
  X(FPDFPageObj_GetDashArray, FPDF_BOOL,                                                    \
    (FPDF_PAGEOBJECT page_object, float* dash_array, std::size_t dash_count))
