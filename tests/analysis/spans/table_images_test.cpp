/*
 * Checks that move_image_to_table takes the images lying inside a table's box, grown by a small
 * margin, out of the page list and into the table's list. Images that reach beyond it and
 * annotation images stay on the page.
 */
#include "analysis/spans/table_images.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvent::utils {
namespace {

using nimbel::common::ImageObject;
using nimbel::common::Rect;

// The tests use width as a label to tell images apart after the move; the three pixel bytes show
// whether the data came along.
ImageObject image(Rect rect, int width = 1) {
  ImageObject out;
  out.rect = rect;
  out.width = width;
  out.pixels.assign(3, 7);
  return out;
}

TEST(TableImagesTest, ImagesInsideTheGrownTableMove) {
  ImageObject annotation = image({20, 20, 30, 30});
  annotation.is_annotation = true;
  struct Case {
    const char* name;
    Rect table;
    ImageObject image;
    bool moves;
  };
  // The grown box of the first table runs from 8 to 102: an image at 9 fits and one at 5 does not.
  const Case cases[] = {
      {"within the 2 pt margin", {10, 10, 100, 100}, image({9, 9, 20, 20}), true},
      {"beyond the margin", {10, 10, 100, 100}, image({5, 20, 20, 30}), false},
      {"a picture around the table", {10, 10, 100, 100}, image({0, 0, 120, 120}), false},
      {"an annotation appearance", {10, 10, 100, 100}, annotation, false},
      {"margin clamped at the page corner", {0, 0, 50, 50}, image({0, 0, 10, 10}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ImageObject> page = {c.image};
    std::vector<ImageObject> table;
    move_image_to_table(page, table, c.table);
    EXPECT_EQ(table.size(), c.moves ? 1u : 0u);
    EXPECT_EQ(page.size(), c.moves ? 0u : 1u);
  }
}

TEST(TableImagesTest, MovedImagesKeepTheirOrderAndPixels) {
  std::vector<ImageObject> page = {image({20, 20, 30, 30}, 1), image({200, 200, 210, 210}, 2),
                                   image({40, 40, 50, 50}, 3), image({60, 60, 70, 70}, 4)};
  std::vector<ImageObject> table;
  move_image_to_table(page, table, {10, 10, 100, 100});
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0].width, 1);
  EXPECT_EQ(table[1].width, 3);
  EXPECT_EQ(table[2].width, 4);
  EXPECT_EQ(table[2].pixels.size(), 3u);
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0].width, 2);
}

}  // namespace
}  // namespace morvent::utils
