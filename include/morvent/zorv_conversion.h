#pragma once

#include "morvent/convert_options.h"
#include "morvent/export.h"
#include "morvent/morvent_records.h"

namespace morvent::conversion {

// The conversion entry points, one per output format. Each runs synchronously on the calling
// thread and returns a morvent::base::ErrorCode; none throws. Paths are UTF-8 (or UTF-32 in the
// wide forms, where a null pointer stands for an empty string); a null UTF-8 path gives 2 and
// a null UTF-8 password means none. An options record whose ocr_language_count is outside 0 to
// 32 gives 2. `callback` may be null; its `handle` is set while the conversion runs.
// StartPDFToExcel and StartPDFToHtml with per_page_output run one conversion per selected page.
class MORVENT_API ZorvConversion {
 public:
  static int StartPDFToWord(const char* input, const char* password, const char* output,
      const base::ConvertOptions& options, CConvertCallback* callback);
  static int StartPDFToWord(const wchar_t* input, const wchar_t* password, const wchar_t* output,
      const base::ConvertOptions& options, CConvertCallback* callback);
  static int StartPDFToExcel(const char* input, const char* password, const char* output,
      const base::ConvertOptions& options, CConvertCallback* callback);
  static int StartPDFToExcel(const wchar_t* input, const wchar_t* password, const wchar_t* output,
      const base::ConvertOptions& options, CConvertCallback* callback);
  static int StartPDFToPpt(const char* input, const char* password, const char* output,
      const base::ConvertOptions& options, CConvertCallback* callback);
  static int StartPDFToPpt(const wchar_t* input, const wchar_t* password, const wchar_t* output,
      const base::ConvertOptions& options, CConvertCallback* callback);
  static int StartPDFToHtml(const char* input, const char* password, const char* output,
      const base::ConvertOptions& options, CConvertCallback* callback);
  static int StartPDFToHtml(const wchar_t* input, const wchar_t* password, const wchar_t* output,
      const base::ConvertOptions& options, CConvertCallback* callback);
  static int StartPDFToImage(const char* input, const char* password, const char* output,
      const base::ConvertOptions& options, CConvertCallback* callback);
  static int StartPDFToImage(const wchar_t* input, const wchar_t* password, const wchar_t* output,
      const base::ConvertOptions& options, CConvertCallback* callback);
  static int StartPDFToMarkdown(const char* input, const char* password, const char* output,
      const base::ConvertOptions& options, CConvertCallback* callback);
  static int StartPDFToMarkdown(const wchar_t* input, const wchar_t* password, const wchar_t* output,
      const base::ConvertOptions& options, CConvertCallback* callback);
  static int StartPDFToRtf(const char* input, const char* password, const char* output,
      const base::ConvertOptions& options, CConvertCallback* callback);
  static int StartPDFToRtf(const wchar_t* input, const wchar_t* password, const wchar_t* output,
      const base::ConvertOptions& options, CConvertCallback* callback);
  static int StartPDFToTxt(const char* input, const char* password, const char* output,
      const base::ConvertOptions& options, CConvertCallback* callback);
  static int StartPDFToTxt(const wchar_t* input, const wchar_t* password, const wchar_t* output,
      const base::ConvertOptions& options, CConvertCallback* callback);
  static int StartPDFToJson(const char* input, const char* password, const char* output,
      const base::ConvertOptions& options, CConvertCallback* callback);
  static int StartPDFToJson(const wchar_t* input, const wchar_t* password, const wchar_t* output,
      const base::ConvertOptions& options, CConvertCallback* callback);
  static int StartPDFToSearchablePdf(const char* input, const char* password, const char* output,
      const base::ConvertOptions& options, CConvertCallback* callback);
  static int StartPDFToSearchablePdf(const wchar_t* input, const wchar_t* password, const wchar_t* output,
      const base::ConvertOptions& options, CConvertCallback* callback);
  static int StartPDFToOfd(const char* input, const char* password, const char* output,
      const base::ConvertOptions& options, CConvertCallback* callback);
  static int StartPDFToOfd(const wchar_t* input, const wchar_t* password, const wchar_t* output,
      const base::ConvertOptions& options, CConvertCallback* callback);
};

}  // namespace morvent::conversion
