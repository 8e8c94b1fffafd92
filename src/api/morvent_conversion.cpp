// The conversion entry points: one driver call per format; XLSX and HTML also offer the
// per-page mode. The wide forms convert their paths and call the UTF-8 forms.
#include "api/conversion_driver.h"
#include "docx/docx_converter.h"
#include "model/string_utils.h"
#include "morvent/zorv_conversion.h"
#include "writers/markup/json_converter.h"
#include "writers/markup/markdown_converter.h"
#include "writers/markup/rtf_converter.h"
#include "writers/ofd/ofd_converter.h"
#include "writers/pdf/image_converter.h"
#include "writers/pdf/pdf_converter.h"
#include "writers/presentation/html_converter.h"
#include "writers/presentation/pptx_converter.h"
#include "writers/spreadsheet/txt_converter.h"
#include "writers/spreadsheet/xlsx_converter.h"

namespace morvent::conversion {
namespace {

using NarrowEntryPoint = int (*)(const char*, const char*, const char*,
                                 const base::ConvertOptions&, CConvertCallback*);

// A wide-form call: the three paths as UTF-8 (a null pointer gives an empty string), then the
// UTF-8 entry point of the same format.
int convert_wide(NarrowEntryPoint entry, const wchar_t* input, const wchar_t* password,
                 const wchar_t* output, const base::ConvertOptions& options,
                 CConvertCallback* callback) noexcept {
  // convert_wide is noexcept, so an exception that got out of it would end the process. Both the
  // text conversions, which allocate, and the entry call are therefore made inside this wrapper.
  return detail::run_reporting_exceptions([&]() -> int {
    const std::string input_text = utils::StringUtils::wstr_to_str(input);
    const std::string password_text = utils::StringUtils::wstr_to_str(password);
    const std::string output_text = utils::StringUtils::wstr_to_str(output);
    // The three strings live until the entry point returns, so the pointers are valid for the
    // whole conversion but not after it. The entry point's result code is returned as it is.
    return entry(input_text.c_str(), password_text.c_str(), output_text.c_str(), options,
                 callback);
  });
}

}  // namespace

// The template argument alone selects the writer; input, password, output, options and callback
// reach the driver unchanged. The other narrow forms follow the same pattern, so a null password
// is handed on as null here, while the wide form turns it into an empty string.
int ZorvConversion::StartPDFToWord(const char* input, const char* password, const char* output,
    const base::ConvertOptions& options, CConvertCallback* callback) {
  return Convert<docx::Docx>(input, password, output, options, callback);
}

int ZorvConversion::StartPDFToExcel(const char* input, const char* password, const char* output,
    const base::ConvertOptions& options, CConvertCallback* callback) {
  // The mode is decided before the driver starts, since each mode has its own driver function.
  // Both use the same writer type and take the same arguments, so the options alone decide between
  // them.
  if (base::per_page_output_requested(options)) {
    return ConvertPerPage<xlsx::Xlsx>(input, password, output, options, callback);
  }
  return Convert<xlsx::Xlsx>(input, password, output, options, callback);
}

int ZorvConversion::StartPDFToPpt(const char* input, const char* password, const char* output,
    const base::ConvertOptions& options, CConvertCallback* callback) {
  return Convert<ppt::Pptx>(input, password, output, options, callback);
}

int ZorvConversion::StartPDFToHtml(const char* input, const char* password, const char* output,
    const base::ConvertOptions& options, CConvertCallback* callback) {
  // The same test as for XLSX, so one set of options selects the per-page mode for both formats.
  // The other formats do not ask and go to Convert even when per-page output is requested.
  if (base::per_page_output_requested(options)) {
    return ConvertPerPage<html::Html>(input, password, output, options, callback);
  }
  return Convert<html::Html>(input, password, output, options, callback);
}

// Image output also runs through the common driver, with a writer type like the document formats,
// and has no per-page branch here.
int ZorvConversion::StartPDFToImage(const char* input, const char* password, const char* output,
    const base::ConvertOptions& options, CConvertCallback* callback) {
  return Convert<image::Image>(input, password, output, options, callback);
}

int ZorvConversion::StartPDFToMarkdown(const char* input, const char* password, const char* output,
    const base::ConvertOptions& options, CConvertCallback* callback) {
  return Convert<markdown::Markdown>(input, password, output, options, callback);
}

int ZorvConversion::StartPDFToRtf(const char* input, const char* password, const char* output,
    const base::ConvertOptions& options, CConvertCallback* callback) {
  return Convert<rtf::Rtf>(input, password, output, options, callback);
}

// Txt, like Json below, is found without a namespace of its own, whereas the other writers are
// named through theirs.
int ZorvConversion::StartPDFToTxt(const char* input, const char* password, const char* output,
    const base::ConvertOptions& options, CConvertCallback* callback) {
  return Convert<Txt>(input, password, output, options, callback);
}

int ZorvConversion::StartPDFToJson(const char* input, const char* password, const char* output,
    const base::ConvertOptions& options, CConvertCallback* callback) {
  return Convert<Json>(input, password, output, options, callback);
}

// The searchable form uses the general PDF writer type; nothing in this call marks the output as
// searchable.
int ZorvConversion::StartPDFToSearchablePdf(const char* input, const char* password, const char* output,
    const base::ConvertOptions& options, CConvertCallback* callback) {
  return Convert<pdf::Pdf>(input, password, output, options, callback);
}

int ZorvConversion::StartPDFToOfd(const char* input, const char* password, const char* output,
    const base::ConvertOptions& options, CConvertCallback* callback) {
  return Convert<ofd::Ofd>(input, password, output, options, callback);
}

// The name stands for two overloads, and the NarrowEntryPoint parameter of convert_wide picks the
// const char* one. That choice keeps the wide form from calling itself. It also requires the entry
// points to be static, because a plain function pointer cannot hold a non-static member. The same
// holds for each wide form below.
int ZorvConversion::StartPDFToWord(const wchar_t* input, const wchar_t* password,
    const wchar_t* output, const base::ConvertOptions& options, CConvertCallback* callback) {
  return convert_wide(&ZorvConversion::StartPDFToWord, input, password, output, options,
                      callback);
}

// The per-page choice is left to the narrow form, so wide callers get it without a second test
// here.
int ZorvConversion::StartPDFToExcel(const wchar_t* input, const wchar_t* password,
    const wchar_t* output, const base::ConvertOptions& options, CConvertCallback* callback) {
  return convert_wide(&ZorvConversion::StartPDFToExcel, input, password, output, options,
                      callback);
}

int ZorvConversion::StartPDFToPpt(const wchar_t* input, const wchar_t* password,
    const wchar_t* output, const base::ConvertOptions& options, CConvertCallback* callback) {
  return convert_wide(&ZorvConversion::StartPDFToPpt, input, password, output, options,
                      callback);
}

// As with XLSX, the options travel by reference to the narrow form, which chooses between
// whole-document and per-page output.
int ZorvConversion::StartPDFToHtml(const wchar_t* input, const wchar_t* password,
    const wchar_t* output, const base::ConvertOptions& options, CConvertCallback* callback) {
  return convert_wide(&ZorvConversion::StartPDFToHtml, input, password, output, options,
                      callback);
}

int ZorvConversion::StartPDFToImage(const wchar_t* input, const wchar_t* password,
    const wchar_t* output, const base::ConvertOptions& options, CConvertCallback* callback) {
  return convert_wide(&ZorvConversion::StartPDFToImage, input, password, output, options,
                      callback);
}

// The callback pointer is handed through untouched, so progress reaches a wide caller in the same
// way as a narrow one.
int ZorvConversion::StartPDFToMarkdown(const wchar_t* input, const wchar_t* password,
    const wchar_t* output, const base::ConvertOptions& options, CConvertCallback* callback) {
  return convert_wide(&ZorvConversion::StartPDFToMarkdown, input, password, output, options,
                      callback);
}

int ZorvConversion::StartPDFToRtf(const wchar_t* input, const wchar_t* password,
    const wchar_t* output, const base::ConvertOptions& options, CConvertCallback* callback) {
  return convert_wide(&ZorvConversion::StartPDFToRtf, input, password, output, options,
                      callback);
}

// Only the paths and the password are converted; the encoding of the written text does not depend
// on which form was called.
int ZorvConversion::StartPDFToTxt(const wchar_t* input, const wchar_t* password,
    const wchar_t* output, const base::ConvertOptions& options, CConvertCallback* callback) {
  return convert_wide(&ZorvConversion::StartPDFToTxt, input, password, output, options,
                      callback);
}

int ZorvConversion::StartPDFToJson(const wchar_t* input, const wchar_t* password,
    const wchar_t* output, const base::ConvertOptions& options, CConvertCallback* callback) {
  return convert_wide(&ZorvConversion::StartPDFToJson, input, password, output, options,
                      callback);
}

// A null password arrives at the narrow form as an empty string, so a document without a password
// can be passed either way.
int ZorvConversion::StartPDFToSearchablePdf(const wchar_t* input, const wchar_t* password,
    const wchar_t* output, const base::ConvertOptions& options, CConvertCallback* callback) {
  return convert_wide(&ZorvConversion::StartPDFToSearchablePdf, input, password, output, options,
                      callback);
}

// A new format needs the same pair: a narrow form that names the writer, and a wide form that
// passes the narrow one's address to convert_wide.
int ZorvConversion::StartPDFToOfd(const wchar_t* input, const wchar_t* password,
    const wchar_t* output, const base::ConvertOptions& options, CConvertCallback* callback) {
  return convert_wide(&ZorvConversion::StartPDFToOfd, input, password, output, options,
                      callback);
}

}  // namespace morvent::conversion
