/*
 * Feeds one group of filled rectangles to a converter with visual layout on and to one with it
 * off, calling the path handlers directly. With layout on, the group is claimed and its paths are
 * stored without a picture, and a near-identical second pass adds nothing. With layout off, the
 * group is declined and nothing is stored, even after the page-level capture runs.
 */
#include <gtest/gtest.h>

#include "../../api/scratch_folder.h"
#include "pdf/paths/path_source_lineage_ledger.h"
#include "sheet_test_support.h"
#include "writers/spreadsheet/xlsx_converter.h"

namespace morvent::conversion::xlsx {
namespace {

using nimbel::common::PathGroup;
using nimbel::common::PathObject;
using nimbel::common::Rect;

// The using-declarations re-expose members inherited from Xlsx, so the test can read the capture
// state after each call.
class CaptureXlsx : public morvent::testing::PageConverter<Xlsx> {
 public:
  using PageConverter::PageConverter;
  using Xlsx::captured_paths;
  using Xlsx::path_group_images;
};

base::InternalConvertOptions options(bool visual) {
  base::InternalConvertOptions out{};
  out.sheet_mode = 1;
  out.sheet_visual_layout = visual;
  return out;
}

PathObject filled_rectangle(const Rect& box, const nimbel::common::Color& colour) {
  PathObject path;
  path.bbox = box;
  path.shape_type = nimbel::common::ShapeType::kRectangle;
  path.has_fill = true;
  path.fill_color = colour;
  return path;
}

TEST(VisualCaptureTest, FilledRectanglesAreKeptOnceAsBackgroundPaths) {
  const morvent::testing::ScratchFolder scratch;
  PathGroup group;
  group.bbox = {50, 50, 300, 200};
  group.paths = {filled_rectangle({50, 50, 300, 100}, {200, 220, 240, 255}),
                 filled_rectangle({50, 100, 300, 150}, {240, 200, 200, 255}),
                 filled_rectangle({50, 150, 300, 200}, {200, 240, 200, 255})};
  nimbel::common::Page page = morvent::testing::page_of(1, {{}});

  CaptureXlsx visual(scratch.file("in.pdf"), "", scratch.file("out.xlsx"), options(true));
  EXPECT_EQ(visual.try_handle_path_group_for_format(page, group, 0, 0, {}), 1);
  // Only the left edge of the first rectangle moves, from 50 to 50.5, so an exact comparison of
  // boxes would store a fourth path and fail the count of 3 below.
  group.paths[0].bbox.left += 0.5f;  // the same rectangle again, within 1 pt
  EXPECT_EQ(visual.try_handle_path_group_for_format(page, group, 0, 3, {}), 1);
  // An assertion that ends the test, because the next lines index element 0.
  ASSERT_EQ(visual.captured_paths.size(), 1u);
  EXPECT_EQ(visual.captured_paths[0].size(), 3u);
  EXPECT_TRUE(visual.path_group_images[0].empty()) << "no picture for background paths";

  CaptureXlsx plain(scratch.file("in.pdf"), "", scratch.file("plain.xlsx"), options(false));
  // The return value 0 means the group was not taken, against 1 for the visual converter above.
  EXPECT_EQ(plain.try_handle_path_group_for_format(page, group, 0, 0, {}), 0);
  plain.capture_page_paths_for_format(page, 0, nullptr, nullptr);
  EXPECT_TRUE(plain.captured_paths.empty());
}

}  // namespace
}  // namespace morvent::conversion::xlsx
