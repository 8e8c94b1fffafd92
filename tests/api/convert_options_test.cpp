#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <numeric>
#include <string>

#include "api/ai_status.h"
#include "api/c_convert_options.h"
#include "pipeline/internal_convert_options.h"
#include "morvent/convert_options.h"
#include "morvent/morvent_records.h"

namespace {

using morvent::base::ConvertOptions;
using morvent::common::copy_c_convert_options;

CConvertOptions filled_c_record() {
  CConvertOptions record;
  std::memset(&record, 0, sizeof(record));
  return record;
}

TEST(CConvertOptionsCopyTest, LanguageCountAndArray) {
  std::array<COCRLanguage, 40> codes;
  std::iota(codes.begin(), codes.end(), 100);  // 100, 101, ... 139
  struct Case {
    const char* name;
    int count;
    const COCRLanguage* array;
    int expected_result;
    int expected_count;
    int expected_copied;  // leading entries equal to 100, 101, ...
  };
  const Case cases[] = {
      {"forty clamped to 32", 40, codes.data(), 0, 32, 32},
      {"exactly 32", 32, codes.data(), 0, 32, 32},
      {"three", 3, codes.data(), 0, 3, 3},
      {"zero copies nothing", 0, codes.data(), 0, 0, 0},
      {"zero with a null array", 0, nullptr, 0, 0, 0},
      {"negative kept for the driver", -3, codes.data(), 0, -3, 0},
      {"positive with a null array", 2, nullptr, 2, 0, 0},
  };
  for (const Case& c : cases) {
    CConvertOptions source = filled_c_record();
    source.ocr_language_count = c.count;
    source.ocr_languages = c.array;
    ConvertOptions target;
    std::memset(&target, 0x5A, sizeof(target));
    EXPECT_EQ(copy_c_convert_options(source, target), c.expected_result) << c.name;
    if (c.expected_result != 0) continue;
    EXPECT_EQ(target.ocr_language_count, c.expected_count) << c.name;
    for (int i = 0; i < 32; ++i) {
      const int expected = i < c.expected_copied ? 100 + i : 0;
      EXPECT_EQ(target.ocr_languages[i], expected) << c.name << " entry " << i;
    }
  }
}

TEST(CConvertOptionsCopyTest, TextsEndInNulAtTheirLastByte) {
  CConvertOptions source = filled_c_record();
  std::memset(source.font_name, 'F', sizeof(source.font_name));
  std::memset(source.page_ranges, '1', sizeof(source.page_ranges));
  ConvertOptions target{};
  ASSERT_EQ(copy_c_convert_options(source, target), 0);
  EXPECT_EQ(std::string(target.font_name), std::string(255, 'F'));
  EXPECT_EQ(std::string(target.page_ranges), std::string(255, '1'));

  std::strcpy(source.font_name, "Arial");
  std::strcpy(source.page_ranges, "1-3,5");
  ASSERT_EQ(copy_c_convert_options(source, target), 0);
  EXPECT_STREQ(target.font_name, "Arial");
  EXPECT_STREQ(target.page_ranges, "1-3,5");
}

TEST(CConvertOptionsCopyTest, FieldsLandAtTheirOffsets) {
  CConvertOptions source = filled_c_record();
  source.ai_table = true;
  source.ocr = true;
  source.txt_table_row_mode = 7;
  source.per_page_output = true;
  source.padding15 = 9;
  source.image_scale = 2.5f;
  source.layout_mode = 11;
  source.sheet_mode = 12;
  source.html_output_mode = 13;
  source.ocr_mode = 14;
  source.image_color_mode = 15;
  source.image_type = 16;
  source.ocr_dewarp = true;
  ConvertOptions target{};
  ASSERT_EQ(copy_c_convert_options(source, target), 0);
  EXPECT_FALSE(target.ai_layout);
  EXPECT_TRUE(target.ai_table);
  EXPECT_TRUE(target.ocr);
  EXPECT_EQ(target.txt_table_row_mode, 7);
  EXPECT_TRUE(target.per_page_output);
  EXPECT_EQ(target.reserved_byte15, 0) << "the padding byte is not copied";
  EXPECT_EQ(target.image_scale, 2.5f);
  EXPECT_EQ(target.layout_mode, 11);
  EXPECT_EQ(target.sheet_mode, 12);
  EXPECT_EQ(target.html_output_mode, 13);
  EXPECT_EQ(target.ocr_mode, 14);
  EXPECT_EQ(target.image_color_mode, 15);
  EXPECT_EQ(target.image_type, 16);
  EXPECT_FALSE(target.ocr_auto_orientation);
  EXPECT_TRUE(target.ocr_dewarp);
}

TEST(InternalConvertOptionsTest, CopyMakesFlagsBooleanAndTextsTerminated) {
  unsigned char bytes[sizeof(ConvertOptions)];
  std::memset(bytes, 0, sizeof(bytes));
  bytes[offsetof(ConvertOptions, ocr)] = 2;
  bytes[offsetof(ConvertOptions, per_page_output)] = 0xFF;
  bytes[offsetof(ConvertOptions, txt_table_row_mode)] = 0xFF;
  std::memset(bytes + offsetof(ConvertOptions, page_ranges), '7', 256);
  ConvertOptions options;
  std::memcpy(&options, bytes, sizeof(bytes));

  EXPECT_TRUE(morvent::base::per_page_output_requested(options));
  const morvent::base::InternalConvertOptions copy = morvent::base::copy_convert_options(options);
  unsigned char copied[sizeof(ConvertOptions)];
  std::memcpy(copied, &copy, sizeof(copied));
  EXPECT_EQ(copied[offsetof(ConvertOptions, ocr)], 1);
  EXPECT_EQ(copied[offsetof(ConvertOptions, per_page_output)], 1);
  EXPECT_EQ(copied[offsetof(ConvertOptions, txt_table_row_mode)], 0xFF) << "not a flag";
  EXPECT_EQ(std::strlen(copy.page_ranges), 255u);
}

TEST(AIStatusTest, MapsTheLibraryStatuses) {
  struct Case {
    int status;
    int code;
  };
  const Case cases[] = {{0, 0},     {-2, 80},   {-3, 81},   {-4, 2},    {-20, 93},  {-21, 82},
                        {-22, 83},  {-23, 84},  {-24, 85},  {-40, 86},  {-41, 87},  {-42, 88},
                        {-43, 89},  {-60, 90},  {-61, 26},  {-62, 91},  {-100, 20}, {-101, 21},
                        {-103, 92}, {-200, 94}, {-1, 100},  {-102, 100}, {5, 100}};
  for (const Case& c : cases) {
    EXPECT_EQ(morvent::base::ai_status_to_error_code(c.status), c.code) << "status " << c.status;
  }
}

}  // namespace
