#include "pipeline/ocr_source_line_registries.h"

#include <gtest/gtest.h>

#include <optional>

#include "api/scratch_folder.h"
#include "writers/markup/json_converter.h"

namespace {

using morvent::testing::process_scratch_folder;
using morvent::base::InternalConvertOptions;
using morvent::common::OcrSourceLineRegistries;

TEST(OcrSourceLineRegistriesTest, OneMapPerConverterUntilItIsDestroyed) {
  std::optional<morvent::conversion::Json> converter;
  converter.emplace("in.pdf", "", process_scratch_folder().path(), InternalConvertOptions{});
  const morvent::common::Converter* key = &*converter;
  const OcrSourceLineRegistries first = morvent::common::fetch_ocr_source_line_registries(key);
  EXPECT_TRUE(first.axes->empty() && first.normal_extents->empty() && first.ink_rects->empty() &&
              first.ink_normal_extents->empty())
      << "first use creates empty maps";
  (*first.ink_rects)[(1ull << 32) | 1] = {1, 2, 3, 4};
  (*first.axes)[(1ull << 32) | 1] = {1, 0};
  const OcrSourceLineRegistries second = morvent::common::fetch_ocr_source_line_registries(key);
  EXPECT_EQ(second.axes, first.axes);
  EXPECT_EQ(second.normal_extents, first.normal_extents);
  EXPECT_EQ(second.ink_rects, first.ink_rects);
  EXPECT_EQ(second.ink_normal_extents, first.ink_normal_extents);

  converter.reset();
  EXPECT_EQ(first.ink_rects->size(), 1u) << "a holder keeps its map after the converter is gone";
  const OcrSourceLineRegistries after = morvent::common::fetch_ocr_source_line_registries(key);
  EXPECT_NE(after.ink_rects, first.ink_rects) << "the destructor erased the entry";
  EXPECT_TRUE(after.ink_rects->empty() && after.axes->empty()) << "the same address starts empty";
  morvent::common::erase_ocr_source_line_registries(key);
}

}  // namespace
