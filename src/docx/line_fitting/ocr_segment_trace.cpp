/*
 * Blackens near-black grey text and builds the diagnostic line of one fitted segment, which
 * trace_docx_ocr_segment formats only once its environment check has passed.
 */
#include "docx/line_fitting/ocr_segment_trace.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "model/string_utils.h"

namespace morvent::common {

void snap_docx_ocr_text_colour(nimbel::common::Style& style) {
  constexpr int kBrightestGrey = 175;
  constexpr int kGreySpread = 12;
  nimbel::common::Color& c = style.color;
  const int brightest = std::max({c.r, c.g, c.b});
  const int darkest = std::min({c.r, c.g, c.b});
  // The spread test spares tinted text: (60, 66, 70) spreads 10 and turns black, (60, 66, 80)
  // spreads 20 and stays. Pure black fails the lower bound and needs no change.
  if (brightest >= 1 && brightest <= kBrightestGrey && brightest - darkest <= kGreySpread) c.r = c.g = c.b = 0;
}

std::string ocr_segment_trace_text(const std::vector<nimbel::common::TextSpan>& runs) {
  constexpr std::size_t kTracedChars = 10;
  std::wstring text;
  for (const nimbel::common::TextSpan& run : runs) {
    for (const nimbel::common::Char& c : run.chars) {
      // Leaves only the current run; later runs then stop at their first character, so the text
      // keeps to its limit.
      if (text.size() == kTracedChars) break;
      if (c.code_point != 0) text.push_back(static_cast<wchar_t>(c.code_point));
    }
  }
  return utils::StringUtils::wide_to_utf8(text);
}

std::string format_docx_ocr_segment_trace(const OcrSegmentTrace& t) {
  const char* const pattern = "[C4] cell=%d avail=%.1f indL=%.1f indR=%.1f nat=%.1f flow=%.1f ink=%.1f slots=%d | %s\n";
  // -1.0 in the printed line marks an indent the paragraph does not have.
  const double left = t.left != nullptr ? *t.left : -1.0;
  const double right = t.right != nullptr ? *t.right : -1.0;
  const auto print = [&](char* out, std::size_t size) {
    return std::snprintf(out, size, pattern, t.in_table_cell ? 1 : 0, double(t.available_width), left, right,
                         double(float(t.natural)), double(float(t.target)), double(float(t.ink)), t.slots,
                         t.first_text.c_str());
  };
  // The first call only measures. The buffer takes one byte more for the terminator snprintf
  // writes, and the resize drops it again.
  const int length = print(nullptr, 0);
  if (length <= 0) return {};
  std::string line(static_cast<std::size_t>(length) + 1, '\0');
  print(line.data(), line.size());
  line.resize(static_cast<std::size_t>(length));
  return line;
}

void trace_docx_ocr_segment(const OcrSegmentTrace& trace) {
  if (std::getenv("C4_DBG") == nullptr) return;
  std::fputs(format_docx_ocr_segment_trace(trace).c_str(), stderr);
}

}  // namespace morvent::common
