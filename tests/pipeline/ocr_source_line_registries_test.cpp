/*
 * Checks who owns the OCR source-line maps: repeated lookups with one converter return the same
 * maps, another converter gets its own, and a caller's handle outlives the converter. No document
 * is parsed; the test writes the entries itself.
 */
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
  const OcrSourceLineRegistries first = morvent::common::fetch_ocr_source_line_registries(&*converter);
  EXPECT_TRUE(first.axes->empty() && first.normal_extents->empty() && first.ink_rects->empty() &&
              first.ink_normal_extents->empty())
      << "a new converter starts with empty maps";
  (*first.ink_rects)[(1ull << 32) | 1] = {1, 2, 3, 4};
  (*first.axes)[(1ull << 32) | 1] = {1, 0};
  const OcrSourceLineRegistries second = morvent::common::fetch_ocr_source_line_registries(&*converter);
  // These compare the handles, not the contents: equal maps held as separate copies would fail.
  EXPECT_EQ(second.axes, first.axes);
  EXPECT_EQ(second.normal_extents, first.normal_extents);
  EXPECT_EQ(second.ink_rects, first.ink_rects);
  EXPECT_EQ(second.ink_normal_extents, first.ink_normal_extents);
  EXPECT_EQ(morvent::common::get_ocr_source_line_ink_rects(&*converter), first.ink_rects);

  morvent::conversion::Json other("in.pdf", "", process_scratch_folder().path(), InternalConvertOptions{});
  const OcrSourceLineRegistries others = morvent::common::fetch_ocr_source_line_registries(&other);
  // Both converters were built with the same arguments, so the maps must follow the instance, not
  // its input path.
  EXPECT_NE(others.ink_rects, first.ink_rects);
  EXPECT_TRUE(others.ink_rects->empty() && others.axes->empty()) << "another converter has maps of its own";

  // Destroys the converter while first still holds its maps; the entry written above must survive.
  converter.reset();
  EXPECT_EQ(first.ink_rects->size(), 1u) << "a holder keeps its map after the converter is gone";
}

}  // namespace
