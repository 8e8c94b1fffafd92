// The UTF-8 conversion entry points: one driver call per format; XLSX and HTML also offer the
// per-page mode.
#include "api/conversion_driver.h"
#include "docx/docx_converter.h"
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

int ZorvConversion::StartPDFToWord(const char* input, const char* password, const char* output,
    const base::ConvertOptions& options, CConvertCallback* callback) {
  return Convert<docx::Docx>(input, password, output, options, callback);
}

int ZorvConversion::StartPDFToExcel(const char* input, const char* password, const char* output,
    const base::ConvertOptions& options, CConvertCallback* callback) {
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
  if (base::per_page_output_requested(options)) {
    return ConvertPerPage<html::Html>(input, password, output, options, callback);
  }
  return Convert<html::Html>(input, password, output, options, callback);
}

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

int ZorvConversion::StartPDFToTxt(const char* input, const char* password, const char* output,
    const base::ConvertOptions& options, CConvertCallback* callback) {
  return Convert<Txt>(input, password, output, options, callback);
}

int ZorvConversion::StartPDFToJson(const char* input, const char* password, const char* output,
    const base::ConvertOptions& options, CConvertCallback* callback) {
  return Convert<Json>(input, password, output, options, callback);
}

int ZorvConversion::StartPDFToSearchablePdf(const char* input, const char* password, const char* output,
    const base::ConvertOptions& options, CConvertCallback* callback) {
  return Convert<pdf::Pdf>(input, password, output, options, callback);
}

int ZorvConversion::StartPDFToOfd(const char* input, const char* password, const char* output,
    const base::ConvertOptions& options, CConvertCallback* callback) {
  return Convert<ofd::Ofd>(input, password, output, options, callback);
}

}  // namespace morvent::conversion
