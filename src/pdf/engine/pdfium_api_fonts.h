#pragma once

// The system font interface the engine asks when a document's font is not embedded: engine
// functions of this area, in the form of the core list.

#include "pdf/engine/pdfium_types.h"

namespace morvent::base::engine {

// Character sets of the system font interface (Windows charset numbers).
constexpr int kFxFontAnsiCharset = 0;
constexpr int kFxFontDefaultCharset = 1;
constexpr int kFxFontSymbolCharset = 2;
constexpr int kFxFontShiftJisCharset = 128;
constexpr int kFxFontHangeulCharset = 129;
constexpr int kFxFontGb2312Charset = 134;
constexpr int kFxFontChineseBig5Charset = 136;

// Pitch and family flags of a request.
constexpr int kFxFontFixedPitch = 1;
constexpr int kFxFontRoman = 1 << 4;
constexpr int kFxFontScript = 4 << 4;

// The interface record, layout of version 1. Every callback runs inside an engine call, so under
// the engine mutex.
struct FPDF_SYSFONTINFO {
  int version;
  void (*Release)(FPDF_SYSFONTINFO* self);
  void (*EnumFonts)(FPDF_SYSFONTINFO* self, void* mapper);
  void* (*MapFont)(FPDF_SYSFONTINFO* self, int weight, FPDF_BOOL italic, int charset,
                   int pitch_family, const char* face, FPDF_BOOL* exact);
  void* (*GetFont)(FPDF_SYSFONTINFO* self, const char* face);
  unsigned long (*GetFontData)(FPDF_SYSFONTINFO* self, void* font, unsigned int table,
                               unsigned char* buffer, unsigned long buffer_size);
  unsigned long (*GetFaceName)(FPDF_SYSFONTINFO* self, void* font, char* buffer,
                               unsigned long buffer_size);
  int (*GetFontCharset)(FPDF_SYSFONTINFO* self, void* font);
  void (*DeleteFont)(FPDF_SYSFONTINFO* self, void* font);
};

}  // namespace morvent::base::engine

// X(name, return type, parameter list)
#define MORVENT_PDFIUM_FONTS_FUNCTIONS(X)                                                     \
  X(FPDF_SetSystemFontInfo, void, (FPDF_SYSFONTINFO * font_info))                            \
  X(FPDF_AddInstalledFont, void, (void* mapper, const char* face, int charset))              \
  X(FPDF_GetDefaultSystemFontInfo, FPDF_SYSFONTINFO*, ())                                    \
  X(FPDF_FreeDefaultSystemFontInfo, void, (FPDF_SYSFONTINFO * font_info))
