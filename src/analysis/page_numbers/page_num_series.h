#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morvent::conversion::common {

// Value format of a detected page number.
enum class PageNumValueFormat : std::int32_t { kDecimal = 0, kLowerRoman = 1, kUpperRoman = 2 };

// One running page number on one page.
struct FooterPageNumCandidate {
  int page_index = 0;    // 0-based
  int object_index = 0;  // in the page's header or footer object list
  bool in_header = false;
  bool in_footer = false;
  int kind = 0;  // 1 number alone, 2 number and total
  std::string prefix;
  std::string separator;
  std::string suffix;
  PageNumValueFormat format = PageNumValueFormat::kDecimal;
  int value = 0;
  int total = -1;
  float text_width = 0.0f;  // points
};

// A validated running page-number series and its members in page order.
struct PageNumSeries {
  int kind = 0;
  std::string prefix;
  std::string separator;
  std::string suffix;
  PageNumValueFormat format = PageNumValueFormat::kDecimal;
  int total = -1;
  float font_size = 0.0f;
  std::vector<FooterPageNumCandidate> members;
};

}  // namespace morvent::conversion::common
