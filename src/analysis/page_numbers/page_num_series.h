#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morvent::conversion::common {

// How a page number is written.
enum class PageNumValueFormat : std::int32_t { kArabic = 0, kLowerRoman = 1, kUpperRoman = 2 };

// A text read as a running page number, with the literal texts around it.
struct PageNumMatch {
  int kind = 0;           // 0 none, 1 number alone, 2 number and total
  std::string prefix;     // before the number
  std::string separator;  // between number and total (kind 2); after the number (kind 1)
  std::string suffix;     // after the total (kind 2)
  PageNumValueFormat format = PageNumValueFormat::kArabic;
  int page_number = -1;
  int total_pages = -1;
};

// One page-number object on one page; -1 marks an index that does not apply.
struct FooterPageNumCandidate {
  int page_index = 0;     // position in the page list
  int object_index = 0;   // in the header, footer, column or fat-object list it sits in
  bool in_header = false;
  bool in_footer = false;
  int section_index = -1;  // body objects of a column
  int column_index = -1;
  int container_object_index = -1;  // position in the column or fat object
  int fat_index = -1;               // body objects of a fat object
  int fat_object_index = -1;
  PageNumMatch match;
  float center_y = 0.0f;  // page points
  float center_x = 0.0f;
  float width = 0.0f;
  float font_size = 0.0f;  // of the first span; 0 without one
  std::string font_family;
  int alignment = 0;  // 0 left, 1 centre, 2 right
  bool has_ocr_source = false;
  bool ocr_ambiguous = false;  // read only by the OCR digit fallback
};

// A validated running page-number series; members in page order, at most one per page.
struct PageNumSeries {
  int kind = 0;
  std::string prefix;
  std::string separator;
  std::string suffix;
  PageNumValueFormat format = PageNumValueFormat::kArabic;
  int total_pages = -1;  // kind 2 only
  int member_count = 0;
  float font_size = 0.0f;
  std::string font_family;
  std::vector<FooterPageNumCandidate> members;
};

}  // namespace morvent::conversion::common
