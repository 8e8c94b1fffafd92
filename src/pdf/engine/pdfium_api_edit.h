#pragma once

// Making documents: new pages, pictures, fonts and text objects (new documents, imported pages
// and saving are in the forms list); engine functions of this area, in the form of the core list.

#include <cstdint>

#include "pdf/engine/pdfium_types.h"

namespace morvent::base::engine {

// The reader the engine loads a JPEG file through: `m_GetBlock` fills `buffer` with `size`
// bytes from `position` and returns non-zero on success.
struct FPDF_FILEACCESS {
  unsigned long m_FileLen = 0;
  int (*m_GetBlock)(void* param, unsigned long position, unsigned char* buffer, unsigned long size) = nullptr;
  void* m_Param = nullptr;
};

// FPDF_SaveAsCopy flag: a complete copy, not an update appended to the original.
constexpr FPDF_DWORD kFpdfSaveNoIncremental = 2;
// FPDFText_LoadFont font type of a TrueType program.
constexpr int kFpdfFontTrueType = 2;

}  // namespace morvent::base::engine

// X(name, return type, parameter list)
#define MORVENT_PDFIUM_EDIT_FUNCTIONS(X)                                                       \
  X(FPDFPage_New, FPDF_PAGE, (FPDF_DOCUMENT document, int page_index, double width, double height)) \
  X(FPDFPage_InsertObject, void, (FPDF_PAGE page, FPDF_PAGEOBJECT object))                     \
  X(FPDFPage_GenerateContent, FPDF_BOOL, (FPDF_PAGE page))                                     \
  X(FPDFPageObj_Destroy, void, (FPDF_PAGEOBJECT object))                                       \
  X(FPDFPageObj_Transform, void,                                                               \
    (FPDF_PAGEOBJECT object, double a, double b, double c, double d, double e, double f))      \
  X(FPDFPageObj_NewImageObj, FPDF_PAGEOBJECT, (FPDF_DOCUMENT document))                        \
  X(FPDFImageObj_LoadJpegFileInline, FPDF_BOOL,                                                \
    (FPDF_PAGE* pages, int count, FPDF_PAGEOBJECT image_object, FPDF_FILEACCESS* file_access)) \
  X(FPDFImageObj_SetBitmap, FPDF_BOOL,                                                         \
    (FPDF_PAGE* pages, int count, FPDF_PAGEOBJECT image_object, FPDF_BITMAP bitmap))           \
  X(FPDFText_LoadStandardFont, FPDF_FONT, (FPDF_DOCUMENT document, FPDF_BYTESTRING font))      \
  X(FPDFText_LoadFont, FPDF_FONT,                                                              \
    (FPDF_DOCUMENT document, const std::uint8_t* data, std::uint32_t size, int font_type, FPDF_BOOL cid)) \
  X(FPDFFont_Close, void, (FPDF_FONT font))                                                    \
  X(FPDFPageObj_CreateTextObj, FPDF_PAGEOBJECT, (FPDF_DOCUMENT document, FPDF_FONT font, float font_size)) \
  X(FPDFText_SetText, FPDF_BOOL, (FPDF_PAGEOBJECT text_object, FPDF_WIDESTRING text))          \
  X(FPDFTextObj_SetTextRenderMode, FPDF_BOOL, (FPDF_PAGEOBJECT text, int render_mode))
