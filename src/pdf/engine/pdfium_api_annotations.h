/*
 * Gives callers what they need to follow an outline entry or a link to its target and to read an
 * annotation's colours, values and geometry. Both a bookmark and a link lead either straight to a
 * destination or to an action, whose type decides whether a destination or a URI is asked for
 * next. Text comes back through a caller's buffer, and the returned length tells how large it must
 * be, so a reader usually asks for the length first.
 */
#pragma once

// Outlines, destinations, actions, links and annotation dictionaries: engine functions of this
// area, in the form of the core list.

#include "pdf/engine/pdfium_types.h"

#include <cstddef>

namespace morvent::base::engine {

// Declared but never defined here: the engine alone knows the contents, and distinct types stop a
// bookmark from being passed where a destination is expected. These handles are borrowed from the
// loaded document, have no release function in the list and must not be used after it closes.
struct FpdfBookmark;
struct FpdfDest;
struct FpdfAction;
struct FpdfLink;
using FPDF_BOOKMARK = FpdfBookmark*;
using FPDF_DEST = FpdfDest*;
using FPDF_ACTION = FpdfAction*;
using FPDF_LINK = FpdfLink*;

// Four corners of one annotation quadrilateral.
struct FS_QUADPOINTSF {
  // The engine writes these eight floats through a pointer, so their type and order must match its
  // own record. The corners need not form an upright rectangle.
  float x1, y1, x2, y2, x3, y3, x4, y4;
};

// Action types of FPDFAction_GetType.
constexpr unsigned long kFpdfActionGoTo = 1;
// An action of this type is read with FPDFAction_GetURIPath, a go-to action with
// FPDFAction_GetDest. A call that threw yields 0 and so matches neither.
constexpr unsigned long kFpdfActionUri = 3;
// View kind of FPDFDest_GetView for an "XYZ" destination.
constexpr unsigned long kFpdfDestViewXyz = 1;
// Colour kinds of FPDFAnnot_GetColor: "C" and "IC".
constexpr int kFpdfAnnotColor = 0;
// Selects the fill colour, where the other kind selects the annotation's main colour. The engine
// refuses either request for an annotation that has an appearance stream.
constexpr int kFpdfAnnotInteriorColor = 1;
// Annotation subtypes of FPDFAnnot_GetSubtype.
constexpr int kFpdfAnnotLink = 2;
// A failed subtype call yields 0, which equals neither constant, so it is not mistaken for a link
// or free text.
constexpr int kFpdfAnnotFreeText = 3;

}  // namespace morvent::base::engine

// X(name, return type, parameter list)
#define MORVENT_PDFIUM_ANNOTATIONS_FUNCTIONS(X)                                                 \
  X(FPDFBookmark_GetFirstChild, FPDF_BOOKMARK, (FPDF_DOCUMENT document, FPDF_BOOKMARK bookmark)) \
  X(FPDFBookmark_GetNextSibling, FPDF_BOOKMARK,                                                \
    (FPDF_DOCUMENT document, FPDF_BOOKMARK bookmark))                                          \
  X(FPDFBookmark_GetTitle, unsigned long,                                                      \
    (FPDF_BOOKMARK bookmark, void* buffer, unsigned long buflen))                              \
  X(FPDFBookmark_GetDest, FPDF_DEST, (FPDF_DOCUMENT document, FPDF_BOOKMARK bookmark))        \
  X(FPDFBookmark_GetAction, FPDF_ACTION, (FPDF_BOOKMARK bookmark))                            \
  X(FPDFAction_GetType, unsigned long, (FPDF_ACTION action))                                   \
  X(FPDFAction_GetDest, FPDF_DEST, (FPDF_DOCUMENT document, FPDF_ACTION action))              \
  X(FPDFAction_GetURIPath, unsigned long,                                                      \
    (FPDF_DOCUMENT document, FPDF_ACTION action, void* buffer, unsigned long buflen))          \
  X(FPDFDest_GetDestPageIndex, int, (FPDF_DOCUMENT document, FPDF_DEST dest))                 \
  X(FPDFDest_GetView, unsigned long,                                                           \
    (FPDF_DEST dest, unsigned long* num_params, float* params))                                \
  X(FPDFAnnot_GetLink, FPDF_LINK, (FPDF_ANNOTATION annot))                                     \
  X(FPDFLink_GetDest, FPDF_DEST, (FPDF_DOCUMENT document, FPDF_LINK link))                    \
  X(FPDFLink_GetAction, FPDF_ACTION, (FPDF_LINK link))                                         \
  X(FPDFAnnot_GetColor, FPDF_BOOL,                                                             \
    (FPDF_ANNOTATION annot, int type, unsigned int* r, unsigned int* g, unsigned int* b,       \
     unsigned int* a))                                                                         \
  X(FPDFAnnot_GetNumberValue, FPDF_BOOL,                                                       \
    (FPDF_ANNOTATION annot, FPDF_BYTESTRING key, float* value))                                \
  X(FPDFAnnot_GetStringValue, unsigned long,                                                   \
    (FPDF_ANNOTATION annot, FPDF_BYTESTRING key, FPDF_WCHAR* buffer, unsigned long buflen))    \
  X(FPDFAnnot_CountAttachmentPoints, std::size_t, (FPDF_ANNOTATION annot))                     \
  X(FPDFAnnot_GetAttachmentPoints, FPDF_BOOL,                                                  \
    (FPDF_ANNOTATION annot, std::size_t quad_index, FS_QUADPOINTSF* quad_points))              \
  X(FPDFAnnot_GetRect, FPDF_BOOL, (FPDF_ANNOTATION annot, FS_RECTF* rect))                     \
  X(FPDFAnnot_GetObjectCount, int, (FPDF_ANNOTATION annot))                                    \
  X(FPDFAnnot_GetObject, FPDF_PAGEOBJECT, (FPDF_ANNOTATION annot, int index))
