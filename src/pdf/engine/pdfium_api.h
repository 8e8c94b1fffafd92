#pragma once

// Our own declarations of the PDF engine's public C interface (the engine ships no headers).
// Only the functions the reader layer calls are listed; each is resolved at load time.

#include <cstddef>

namespace morvent::base::engine {

using FPDF_BOOL = int;
using FPDF_DWORD = unsigned long;
using FPDF_STRING = const char*;
using FPDF_BYTESTRING = const char*;

struct FpdfDocument;
struct FpdfPage;
struct FpdfBitmap;
using FPDF_DOCUMENT = FpdfDocument*;
using FPDF_PAGE = FpdfPage*;
using FPDF_BITMAP = FpdfBitmap*;

// Library configuration, layout of version 2.
struct FPDF_LIBRARY_CONFIG {
  int version;
  const char** m_pUserFontPaths;
  void* m_pIsolate;
  unsigned int m_v8EmbedderSlot;
};

// Error codes of FPDF_GetLastError.
constexpr unsigned long kFpdfErrSuccess = 0;
constexpr unsigned long kFpdfErrUnknown = 1;
constexpr unsigned long kFpdfErrFile = 2;
constexpr unsigned long kFpdfErrFormat = 3;
constexpr unsigned long kFpdfErrPassword = 4;
constexpr unsigned long kFpdfErrSecurity = 5;
constexpr unsigned long kFpdfErrPage = 6;

// Bitmap formats and render flags.
constexpr int kFpdfBitmapBgra = 4;
constexpr int kFpdfRenderAnnot = 0x01;
constexpr int kFpdfRenderLcdText = 0x02;
constexpr int kFpdfRenderNoNativeText = 0x04;
constexpr int kFpdfRenderGrayscale = 0x08;
constexpr int kFpdfRenderPrinting = 0x800;

// X(name, return type, parameter list)
#define MORVENT_PDFIUM_FUNCTIONS(X)                                                         \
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
     int rotate, int flags))

// One pointer per engine function, named after it.
struct PdfiumApi {
#define MORVENT_PDFIUM_POINTER(name, ret, params) ret(*name) params = nullptr;
  MORVENT_PDFIUM_FUNCTIONS(MORVENT_PDFIUM_POINTER)
#undef MORVENT_PDFIUM_POINTER
};

}  // namespace morvent::base::engine
