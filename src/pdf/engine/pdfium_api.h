/*
 * Builds the table of engine function pointers that the rest of the program calls through, from
 * one macro list that joins a core list with one list per area. A list says only what a function
 * is called, returns and takes; the macro handed to it as X decides what each entry becomes. The
 * same list is expanded here into the fields of PdfiumApi, and in the library loader into the
 * symbol lookups and into the exception-catching entries, so the three stay in step. Loading must
 * come before use, since the pointers start null. PDFium is not thread-safe, so calls through the
 * table need the engine mutex.
 */
#pragma once

// Our own declarations of the PDF engine's public C interface (the engine ships no headers).
// Only the functions the reader layer calls are listed; each is resolved at load time. Each
// function is declared in exactly one list.

#include "pdf/engine/pdfium_api_annotations.h"
#include "pdf/engine/pdfium_api_edit.h"
#include "pdf/engine/pdfium_api_fonts.h"
#include "pdf/engine/pdfium_api_forms.h"
#include "pdf/engine/pdfium_api_images.h"
#include "pdf/engine/pdfium_api_object_index.h"
#include "pdf/engine/pdfium_api_paths.h"
#include "pdf/engine/pdfium_api_text.h"
#include "pdf/engine/pdfium_types.h"

namespace morvent::base::engine {

// X(name, return type, parameter list)
#define MORVENT_PDFIUM_CORE_FUNCTIONS(X)                                                    \
  X(FPDF_InitLibraryWithConfig, void, (const FPDF_LIBRARY_CONFIG* config))                 \
  X(FPDF_DestroyLibrary, void, ())                                                         \
  X(FPDF_GetLastError, unsigned long, ())                                                  \
  X(FPDF_LoadDocument, FPDF_DOCUMENT, (FPDF_STRING file_path, FPDF_BYTESTRING password))   \
  X(FPDF_LoadMemDocument, FPDF_DOCUMENT,                                                   \
    (const void* data_buf, int size, FPDF_BYTESTRING password))                            \
  X(FPDF_CloseDocument, void, (FPDF_DOCUMENT document))                                    \
  X(FPDF_GetPageCount, int, (FPDF_DOCUMENT document))                                      \
  X(FPDF_LoadPage, FPDF_PAGE, (FPDF_DOCUMENT document, int page_index))                    \
  X(FPDF_ClosePage, void, (FPDF_PAGE page))                                                \
  X(FPDF_GetPageWidthF, float, (FPDF_PAGE page))                                           \
  X(FPDF_GetPageHeightF, float, (FPDF_PAGE page))                                          \
  X(FPDFBitmap_CreateEx, FPDF_BITMAP,                                                      \
    (int width, int height, int format, void* first_scan, int stride))                     \
  X(FPDFBitmap_FillRect, FPDF_BOOL,                                                        \
    (FPDF_BITMAP bitmap, int left, int top, int width, int height, FPDF_DWORD color))      \
  X(FPDFBitmap_GetBuffer, void*, (FPDF_BITMAP bitmap))                                     \
  X(FPDFBitmap_GetWidth, int, (FPDF_BITMAP bitmap))                                        \
  X(FPDFBitmap_GetHeight, int, (FPDF_BITMAP bitmap))                                       \
  X(FPDFBitmap_GetStride, int, (FPDF_BITMAP bitmap))                                       \
  X(FPDFBitmap_Destroy, void, (FPDF_BITMAP bitmap))                                        \
  X(FPDF_RenderPageBitmap, void,                                                           \
    (FPDF_BITMAP bitmap, FPDF_PAGE page, int start_x, int start_y, int size_x, int size_y, \
     int rotate, int flags))                                                               \
  X(FPDFBitmap_Create, FPDF_BITMAP, (int width, int height, int alpha))                    \
  X(FPDFPage_GetCropBox, FPDF_BOOL,                                                        \
    (FPDF_PAGE page, float* left, float* bottom, float* right, float* top))                \
  X(FPDFPage_GetMediaBox, FPDF_BOOL,                                                       \
    (FPDF_PAGE page, float* left, float* bottom, float* right, float* top))                \
  X(FPDFPage_GetRotation, int, (FPDF_PAGE page))                                           \
  X(FPDFPage_CountObjects, int, (FPDF_PAGE page))                                          \
  X(FPDFPage_GetObject, FPDF_PAGEOBJECT, (FPDF_PAGE page, int index))                      \
  X(FPDFPageObj_GetType, int, (FPDF_PAGEOBJECT object))                                    \
  X(FPDFPageObj_GetMatrix, FPDF_BOOL, (FPDF_PAGEOBJECT object, FS_MATRIX* matrix))         \
  X(FPDFPageObj_GetBounds, FPDF_BOOL,                                                      \
    (FPDF_PAGEOBJECT object, float* left, float* bottom, float* right, float* top))        \
  X(FPDFPageObj_GetIsActive, FPDF_BOOL, (FPDF_PAGEOBJECT object, FPDF_BOOL* active))       \
  X(FPDFPageObj_SetIsActive, FPDF_BOOL, (FPDF_PAGEOBJECT object, FPDF_BOOL active))        \
  X(FPDFPageObj_GetClipPath, FPDF_CLIPPATH, (FPDF_PAGEOBJECT object))                      \
  X(FPDFClipPath_CountPaths, int, (FPDF_CLIPPATH clip_path))                               \
  X(FPDFClipPath_CountPathSegments, int, (FPDF_CLIPPATH clip_path, int path_index))        \
  X(FPDFClipPath_GetPathSegment, FPDF_PATHSEGMENT,                                         \
    (FPDF_CLIPPATH clip_path, int path_index, int segment_index))                          \
  X(FPDFPath_CountSegments, int, (FPDF_PAGEOBJECT path))                                   \
  X(FPDFPath_GetPathSegment, FPDF_PATHSEGMENT, (FPDF_PAGEOBJECT path, int index))          \
  X(FPDFPathSegment_GetPoint, FPDF_BOOL, (FPDF_PATHSEGMENT segment, float* x, float* y))   \
  X(FPDFFormObj_CountObjects, int, (FPDF_PAGEOBJECT form_object))                          \
  X(FPDFFormObj_GetObject, FPDF_PAGEOBJECT, (FPDF_PAGEOBJECT form_object, unsigned long index)) \
  X(FPDFText_LoadPage, FPDF_TEXTPAGE, (FPDF_PAGE page))                                    \
  X(FPDFText_ClosePage, void, (FPDF_TEXTPAGE text_page))                                   \
  X(FPDFText_CountChars, int, (FPDF_TEXTPAGE text_page))                                   \
  X(FPDFText_GetUnicode, unsigned int, (FPDF_TEXTPAGE text_page, int index))               \
  X(FPDFText_IsGenerated, int, (FPDF_TEXTPAGE text_page, int index))                       \
  X(FPDFText_IsHyphen, int, (FPDF_TEXTPAGE text_page, int index))                          \
  X(FPDFText_HasUnicodeMapError, int, (FPDF_TEXTPAGE text_page, int index))                \
  X(FPDFText_GetCharBox, FPDF_BOOL,                                                        \
    (FPDF_TEXTPAGE text_page, int index, double* left, double* right, double* bottom,      \
     double* top))                                                                         \
  X(FPDFText_GetLooseCharBox, FPDF_BOOL, (FPDF_TEXTPAGE text_page, int index, FS_RECTF* rect)) \
  X(FPDFText_GetCharOrigin, FPDF_BOOL, (FPDF_TEXTPAGE text_page, int index, double* x, double* y)) \
  X(FPDFText_GetMatrix, FPDF_BOOL, (FPDF_TEXTPAGE text_page, int index, FS_MATRIX* matrix)) \
  X(FPDFText_GetTextObject, FPDF_PAGEOBJECT, (FPDF_TEXTPAGE text_page, int index))         \
  X(FPDFTextObj_GetFont, FPDF_FONT, (FPDF_PAGEOBJECT text))                                \
  X(FPDFTextObj_GetFontSize, FPDF_BOOL, (FPDF_PAGEOBJECT text, float* size))               \
  X(FPDFTextObj_GetTextRenderMode, int, (FPDF_PAGEOBJECT text))                            \
  X(FPDFFont_GetBaseFontName, std::size_t, (FPDF_FONT font, char* buffer, std::size_t length)) \
  X(FPDFFont_GetFontData, FPDF_BOOL,                                                       \
    (FPDF_FONT font, unsigned char* buffer, std::size_t buflen, std::size_t* out_buflen))  \
  X(FPDFFont_GetFlags, int, (FPDF_FONT font))                                              \
  X(FPDFFont_GetIsEmbedded, int, (FPDF_FONT font))                                         \
  X(FPDFFont_GetGlyphWidth, FPDF_BOOL,                                                     \
    (FPDF_FONT font, unsigned int glyph, float font_size, float* width))                                              \
  X(FPDFFont_GetAscent, FPDF_BOOL, (FPDF_FONT font, float font_size, float* ascent))       \
  X(FPDFFont_GetDescent, FPDF_BOOL, (FPDF_FONT font, float font_size, float* descent))     \
  X(FPDFPage_GetAnnotCount, int, (FPDF_PAGE page))                                         \
  X(FPDFPage_GetAnnot, FPDF_ANNOTATION, (FPDF_PAGE page, int index))                       \
  X(FPDFPage_CloseAnnot, void, (FPDF_ANNOTATION annot))                                    \
  X(FPDFAnnot_GetSubtype, int, (FPDF_ANNOTATION annot))                                    \
  X(FPDFAnnot_HasKey, FPDF_BOOL, (FPDF_ANNOTATION annot, FPDF_BYTESTRING key))             \
  X(FPDFAnnot_GetValueType, int, (FPDF_ANNOTATION annot, FPDF_BYTESTRING key))             \
  X(FPDFAnnot_GetFlags, int, (FPDF_ANNOTATION annot))                                      \
  X(FPDFAnnot_SetFlags, FPDF_BOOL, (FPDF_ANNOTATION annot, int flags))                     \
  X(FPDFAnnot_SetAP, FPDF_BOOL,                                                            \
    (FPDF_ANNOTATION annot, int appearance_mode, FPDF_WIDESTRING value))                   \
  X(FPDFDOC_InitFormFillEnvironment, FPDF_FORMHANDLE,                                      \
    (FPDF_DOCUMENT document, FPDF_FORMFILLINFO* form_info))                                \
  X(FPDFDOC_ExitFormFillEnvironment, void, (FPDF_FORMHANDLE handle))                       \
  X(FPDF_FFLDraw, void,                                                                    \
    (FPDF_FORMHANDLE handle, FPDF_BITMAP bitmap, FPDF_PAGE page, int start_x, int start_y, \
     int size_x, int size_y, int rotate, int flags))                                      \
  /* Text extraction */                                                                    \
  X(FPDFText_CountRects, int, (FPDF_TEXTPAGE text_page, int start_index, int count))       \
  X(FPDFText_GetRect, FPDF_BOOL,                                                           \
    (FPDF_TEXTPAGE text_page, int rect_index, double* left, double* top, double* right,    \
     double* bottom))                                                                      \
  X(FPDFText_GetFontSize, double, (FPDF_TEXTPAGE text_page, int index))                    \
  X(FPDFText_GetFontInfo, unsigned long,                                                   \
    (FPDF_TEXTPAGE text_page, int index, void* buffer, unsigned long buflen, int* flags))  \
  X(FPDFText_GetFillColor, FPDF_BOOL,                                                      \
    (FPDF_TEXTPAGE text_page, int index, unsigned int* r, unsigned int* g, unsigned int* b, \
     unsigned int* a))                                                                     \
  X(FPDFPageObj_GetFillColor, FPDF_BOOL,                                                   \
    (FPDF_PAGEOBJECT object, unsigned int* r, unsigned int* g, unsigned int* b,            \
     unsigned int* a))                                                                     \
  X(FPDFPageObj_GetStrokeColor, FPDF_BOOL,                                                 \
    (FPDF_PAGEOBJECT object, unsigned int* r, unsigned int* g, unsigned int* b,            \
     unsigned int* a))                                                                     \
  X(FPDFFont_GetWeight, int, (FPDF_FONT font))                                             \
  X(FPDFFont_GetItalicAngle, FPDF_BOOL, (FPDF_FONT font, int* angle))                      \
  X(FPDFImageObj_GetImagePixelSize, FPDF_BOOL,                                             \
    (FPDF_PAGEOBJECT image_object, unsigned int* width, unsigned int* height))

// Adding a function takes one entry in one of these lists: the field, its lookup and its gateway
// entry all follow. A name listed twice would declare the same field twice and fail to compile. An
// entry the loaded library does not export makes the loader report the whole engine as
// unavailable, not just that function. Parameters stand in their own parentheses so that their
// commas do not split the macro arguments: FPDF_LoadPage passes X three arguments although it
// takes two parameters. A return type has no such shield and must be free of top-level commas.
// Lists with an empty body add nothing.
#define MORVENT_PDFIUM_FUNCTIONS(X)     \
  MORVENT_PDFIUM_CORE_FUNCTIONS(X)      \
  MORVENT_PDFIUM_OBJECT_INDEX_FUNCTIONS(X) \
  MORVENT_PDFIUM_PATHS_FUNCTIONS(X)     \
  MORVENT_PDFIUM_IMAGES_FUNCTIONS(X)    \
  MORVENT_PDFIUM_FORMS_FUNCTIONS(X)     \
  MORVENT_PDFIUM_TEXT_FUNCTIONS(X)       \
  MORVENT_PDFIUM_ANNOTATIONS_FUNCTIONS(X) \
  MORVENT_PDFIUM_EDIT_FUNCTIONS(X)     \
  MORVENT_PDFIUM_FONTS_FUNCTIONS(X)

// One pointer per engine function, named after it.
struct PdfiumApi {
// Since params brings its own parentheses, the FPDF_GetPageCount entry becomes
// int(*FPDF_GetPageCount) (FPDF_DOCUMENT document) = nullptr. The null default gives each field a
// constant initial value, which the loader's constinit table relies on, and marks a function as
// unresolved until its lookup succeeds. The lookup casts an untyped address to the type written
// here, so neither compiler nor linker can notice a signature that differs from the engine's: such
// an entry would resolve normally and then misbehave when called. The macro is undefined right
// after the expansion to keep the helper name out of including files.
#define MORVENT_PDFIUM_POINTER(name, ret, params) ret(*name) params = nullptr;
  // The loader fills two tables of this type: one holds the engine's own addresses, the other,
  // which pdfium_api() hands out, holds wrappers with the same signatures. Each wrapper derives
  // its return and parameter types from the field's type, so a changed entry changes its wrapper
  // too. When an engine call throws, the wrapper returns the value-initialised result, which every
  // return type listed must therefore allow: FPDF_GetPageCount gives 0 and FPDF_LoadPage gives
  // null. A caller sees no exception and has to check the result; output arguments may be left
  // unwritten, so they should be initialised before the call.
  MORVENT_PDFIUM_FUNCTIONS(MORVENT_PDFIUM_POINTER)
#undef MORVENT_PDFIUM_POINTER
};

}  // namespace morvent::base::engine
