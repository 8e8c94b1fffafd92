#pragma once

// Types and constants of the PDF engine's public C interface, declared by us (the engine ships
// no headers).

#include <cstddef>

namespace morvent::base::engine {

using FPDF_BOOL = int;
using FPDF_DWORD = unsigned long;
using FPDF_STRING = const char*;
using FPDF_BYTESTRING = const char*;

using FPDF_WCHAR = unsigned short;
using FPDF_WIDESTRING = const FPDF_WCHAR*;

struct FpdfDocument;
struct FpdfPage;
struct FpdfBitmap;
struct FpdfTextPage;
struct FpdfPageObject;
struct FpdfFont;
struct FpdfPathSegment;
struct FpdfClipPath;
struct FpdfAnnotation;
struct FpdfFormHandle;
using FPDF_DOCUMENT = FpdfDocument*;
using FPDF_PAGE = FpdfPage*;
using FPDF_BITMAP = FpdfBitmap*;
using FPDF_TEXTPAGE = FpdfTextPage*;
using FPDF_PAGEOBJECT = FpdfPageObject*;
using FPDF_FONT = FpdfFont*;
using FPDF_PATHSEGMENT = FpdfPathSegment*;
using FPDF_CLIPPATH = FpdfClipPath*;
using FPDF_ANNOTATION = FpdfAnnotation*;
using FPDF_FORMHANDLE = FpdfFormHandle*;

// Matrix (a, b, c, d, e, f) and rectangle of the interface.
struct FS_MATRIX {
  float a, b, c, d, e, f;
};
struct FS_RECTF {
  float left, top, right, bottom;
};

// Form-fill information. Version 1 reads only the callbacks below `version`; all of ours are
// null, so the record is the version followed by enough null slots for any version-1 reader.
struct FPDF_FORMFILLINFO {
  int version = 1;
  void* callbacks[48] = {};
};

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
constexpr int kFpdfRenderNoSmoothText = 0x1000;
constexpr int kFpdfRenderNoSmoothImage = 0x2000;
constexpr int kFpdfRenderNoSmoothPath = 0x4000;

// Page object types of FPDFPageObj_GetType.
constexpr int kFpdfPageObjText = 1;
constexpr int kFpdfPageObjPath = 2;
constexpr int kFpdfPageObjImage = 3;
constexpr int kFpdfPageObjShading = 4;
constexpr int kFpdfPageObjForm = 5;

// Text render modes of FPDFTextObj_GetTextRenderMode; the clip bit adds the glyphs to the clip.
constexpr int kFpdfTextRenderFill = 0;
constexpr int kFpdfTextRenderStroke = 1;
constexpr int kFpdfTextRenderFillStroke = 2;
constexpr int kFpdfTextRenderInvisible = 3;
constexpr int kFpdfTextRenderClipBit = 4;

// Annotation subtypes, flags, value types and appearance modes.
constexpr int kFpdfAnnotWidget = 20;
constexpr int kFpdfAnnotFlagHidden = 2;
constexpr int kFpdfObjectDictionary = 6;
constexpr int kFpdfAnnotAppearanceNormal = 0;  // then rollover 1, down 2
constexpr int kFpdfAnnotAppearanceModeCount = 3;

}  // namespace morvent::base::engine
