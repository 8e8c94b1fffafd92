// The conversion group of the C interface: copies the C options record and forwards to the
// UTF-8 entry point of the same format, which catches every exception itself.
#include "api/c_convert_options.h"
#include "api/exception_guard.h"
#include "morvent/error_code.h"
#include "morvent/morvent_c.h"
#include "morvent/zorv_conversion.h"

namespace {

using morvent::conversion::ZorvConversion;
using EntryPoint = int (*)(const char*, const char*, const char*,
                           const morvent::base::ConvertOptions&, CConvertCallback*);

// The exported functions own the by-value options record for the whole call, so a reference to it
// is enough here.
int forward_conversion(const char* call, EntryPoint entry, const char* input,
                       const char* password, const char* output, const CConvertOptions& source,
                       CConvertCallback* callback) {
  // The guard also covers the copying of the options, which runs before the entry point and so
  // outside the entry point's own exception handling.
  return morvent::common::call_guarded(call, int{morvent::base::kUnknownFailure}, [&] {
    morvent::base::ConvertOptions options{};
    const int result = morvent::common::copy_c_convert_options(source, options);
    // A failed copy ends the call with the copy's own code, so the entry point never sees
    // half-filled options.
    if (result != morvent::base::kSuccess) return result;
    return entry(input, password, output, options, callback);
  });
}

}  // namespace

// #c_name turns the exported name into the text the guard receives, so the name reported for a
// call cannot drift from the function's name.
#define MORVENT_FORWARD_CONVERSION(c_name, entry_name)                                       \
  int c_name(const char* input, const char* password, const char* output,                    \
             CConvertOptions options, CConvertCallback* callback) {                          \
    return forward_conversion(#c_name, &ZorvConversion::entry_name, input, password, output, \
                              options, callback);                                            \
  }

// The two names are given separately because they can differ in more than the prefix:
// Zorv_StartPDFToSearchablePDF forwards to StartPDFToSearchablePdf.
MORVENT_FORWARD_CONVERSION(Zorv_StartPDFToWord, StartPDFToWord)
MORVENT_FORWARD_CONVERSION(Zorv_StartPDFToExcel, StartPDFToExcel)
MORVENT_FORWARD_CONVERSION(Zorv_StartPDFToPpt, StartPDFToPpt)
MORVENT_FORWARD_CONVERSION(Zorv_StartPDFToHtml, StartPDFToHtml)
MORVENT_FORWARD_CONVERSION(Zorv_StartPDFToImage, StartPDFToImage)
MORVENT_FORWARD_CONVERSION(Zorv_StartPDFToMarkdown, StartPDFToMarkdown)
MORVENT_FORWARD_CONVERSION(Zorv_StartPDFToRtf, StartPDFToRtf)
MORVENT_FORWARD_CONVERSION(Zorv_StartPDFToTxt, StartPDFToTxt)
MORVENT_FORWARD_CONVERSION(Zorv_StartPDFToJson, StartPDFToJson)
MORVENT_FORWARD_CONVERSION(Zorv_StartPDFToSearchablePDF, StartPDFToSearchablePdf)
MORVENT_FORWARD_CONVERSION(Zorv_StartPDFToOfd, StartPDFToOfd)
