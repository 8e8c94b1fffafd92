/*
 * Follows images and catalogues from page objects to slide XML. add_image saves a file named after
 * the temporary path, the page and a running number, registers a relationship and appends a
 * picture shape; the three numbers do not advance together. collect_table_images writes nothing
 * and only picks the images of a table that belong to a cell, as pointers into the table. A
 * catalogue becomes a single text box with one paragraph for each entry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../api/scratch_folder.h"
#include "../markup/markup_test_support.h"
#include "pptx_test_support.h"

namespace velppt::testing {
namespace {

using morvent::markup::testing::image_of;
using morvent::testing::ScratchFolder;
using nimbel::common::ImageObject;
using nimbel::common::TableObject;

// Coordinates are points times 12700: the left edge 10 gives 127000 and the width 110 - 10 = 100
// gives 1270000. The first picture gets rId2 and shape number 1000.
TEST(SlidePicturesTest, PictureIsWrittenExactlyBesideTheImageFolder) {
  const ScratchFolder scratch;
  SlideHarness h;
  h.slide->page_number = 2;
  // Set before the first add_image, because the files are written beside this path with page and
  // number added: image_2_1 is the first image of page 2.
  h.writer.set_image_temp_path(scratch.file("image"));
  ImageObject rgb = image_of(4, 4, {10, 20, 110, 70});
  // The extra argument makes this the image that is saved as PNG, while the first one is saved as
  // JPEG.
  ImageObject rgba = image_of(4, 4, {0, 0, 5, 5}, 4);
  h.writer.add_image(&rgb);
  h.writer.add_image(&rgba);
  EXPECT_EQ(h.shape(0),
            "<p:pic><p:nvPicPr><p:cNvPr id=\"1000\" name=\"Picture 1000\"/><p:cNvPicPr>"
            "<a:picLocks noChangeAspect=\"1\"/></p:cNvPicPr><p:nvPr/></p:nvPicPr><p:blipFill>"
            "<a:blip r:embed=\"rId2\"/><a:stretch><a:fillRect/></a:stretch></p:blipFill><p:spPr>"
            "<a:xfrm><a:off x=\"127000\" y=\"254000\"/><a:ext cx=\"1270000\" cy=\"635000\"/></a:xfrm>"
            "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></p:spPr></p:pic>");
  EXPECT_NE(h.shape(1).find("name=\"Picture 1001\""), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(scratch.file("image_2_1.jpg")));
  EXPECT_TRUE(std::filesystem::exists(scratch.file("image_2_2.png")));
  // The part name in the package repeats the name of the saved file, so the two must stay in step.
  EXPECT_EQ(h.slide->image_rels.at("rId3"), "ppt/media/image_2_2.png");
}

// The image without pixels uses up file number 1, so the good one is image_1_2.jpg, yet it still
// gets the first shape number and the only relationship. The null pointer uses up nothing, or the
// name would end in 3.
TEST(SlidePicturesTest, UnsavableImageAdvancesOnlyTheFileNumber) {
  const ScratchFolder scratch;
  SlideHarness h;
  h.writer.set_image_temp_path(scratch.file("image"));
  ImageObject empty;
  empty.rect = {0, 0, 10, 10};
  ImageObject good = image_of(2, 2, {0, 0, 10, 10});
  h.writer.add_image(&empty);
  h.writer.add_image(nullptr);
  h.writer.add_image(&good);
  ASSERT_EQ(h.shapes().size(), 1u);
  EXPECT_NE(h.shape(0).find("id=\"1000\""), std::string::npos);
  EXPECT_EQ(h.slide->media_sources.begin()->first, "ppt/media/image_1_2.jpg");
  EXPECT_EQ(h.slide->image_rels.size(), 1u);
}

TEST(SlidePicturesTest, TableImagesAreCollectedInsideCellsAndClearOfText) {
  // A 200 x 100 table of two cells side by side; the left cell holds a text at (10..60, 10..30).
  const auto table_with = [](std::vector<nimbel::common::Rect> images) {
    TableObject table;
    table.rect = {0, 0, 200, 100};
    table.table_cells = {{{1, 1, 1, 1}, {0, 0, 100, 100}}, {{1, 1, 2, 2}, {100, 0, 200, 100}}};
    // Only the left cell has an entry for texts. The right cell has none, so the collector must
    // cope with fewer text entries than cells.
    table.cell_texts.resize(1);
    table.cell_texts[0].emplace_back().rect = {10, 10, 60, 30};
    for (const auto& rect : images) table.images.push_back(image_of(1, 1, rect));
    return table;
  };
  struct Case {
    const char* name;
    nimbel::common::Rect image;
    int collected;  // cell image count, 0 or 1
  };
  // The limits are tested from both sides. The text ends at 30, so an image from 30 is taken and
  // one from 29 is not. A height of 20 - 10 = 10 is too small. The right cell ends at 200: 205
  // lies within the margin of 10, 211 does not.
  const std::vector<Case> cases = {
      {"below the text", {10, 40, 60, 90}, 1},
      {"touching the text", {10, 30, 60, 90}, 1},
      {"overlapping the text", {10, 29, 60, 90}, 0},
      {"short side of 10", {110, 10, 160, 20}, 0},
      {"sticking out 10 pt", {95, 40, 205, 60}, 1},
      {"sticking out further", {110, 40, 211, 60}, 0},
  };
  for (const Case& c : cases) {
    TableObject table = table_with({c.image});
    SlideHarness h;
    std::vector<ImageObject*> images;
    h.writer.collect_table_images(&table, images);
    EXPECT_EQ(static_cast<int>(images.size()), c.collected) << c.name;
  }
  // 72 percent of a table whose frame is 100 x 100 pt.
  TableObject small = table_with({{110, 0, 200, 80}});
  // Only the frame shrinks while the cells stay, so the image still fits the right cell and its
  // share of the table decides: 90 x 80 = 7200 of 10000 is too much, 90 x 70 = 6300 is not.
  small.rect = {0, 0, 100, 100};
  std::vector<ImageObject*> large;
  // The harness may be a temporary, since the collected pointers refer to the table and not to the
  // writer.
  SlideHarness().writer.collect_table_images(&small, large);
  EXPECT_TRUE(large.empty());
  small.images[0].rect = {110, 0, 200, 70};  // 63 percent
  SlideHarness().writer.collect_table_images(&small, large);
  EXPECT_EQ(large.size(), 1u);
  // Fits both cells (by the 10 pt margin) and is taken once, for the first.
  TableObject twice = table_with({{90, 40, 110, 90}, {120, 40, 180, 90}});
  SlideHarness h;
  std::vector<ImageObject*> images;
  h.writer.collect_table_images(&twice, images);
  ASSERT_EQ(images.size(), 2u);
  // Compares addresses, which shows that the images are not copied. The table must therefore
  // outlive the list.
  EXPECT_EQ(images[0], &twice.images[0]);
}

// The entry is written anew from its title, a tab and its page, so the line "Intro 12" does not
// appear. The page is written as the text PAGE12.
TEST(SlidePicturesTest, CatalogueIsOneTextBoxWithRightAlignedPages) {
  SlideHarness h;
  nimbel::common::CatalogueObject catalogue;
  catalogue.rect = {50, 60, 250, 160};
  auto& plain = catalogue.entries.emplace_back();
  // A negative page number marks an entry without a target, whose text is written as an ordinary
  // paragraph.
  plain.page_number = -1;
  plain.text = text_lines({50, 60, 250, 80}, {{span_of("Contents")}});
  auto& entry = catalogue.entries.emplace_back();
  entry.page_number = 12;
  entry.title = L"Intro";
  entry.text = text_lines({50, 80, 250, 100}, {{span_of("Intro 12", 12, 14.6f)}});
  // The indent shows up twice: as the left margin, 10 x 12700 = 127000, and added to the box width
  // in the tab position.
  entry.text.left_indent = 10;
  entry.text.line_spacing = 12;
  h.writer.add_catalogue(&catalogue);
  // Tab at (200 + 10) x 12700; line spacing 100 x int(max(14.6, 12)).
  EXPECT_EQ(h.shape(0),
            "<p:sp><p:nvSpPr><p:cNvPr id=\"1000\" name=\"TextBox 1000\"/><p:cNvSpPr txBox=\"1\"/><p:nvPr/>"
            "</p:nvSpPr><p:spPr><a:xfrm><a:off x=\"635000\" y=\"762000\"/><a:ext cx=\"2540000\" "
            "cy=\"1270000\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom><a:noFill/></p:spPr>"
            "<p:txBody><a:bodyPr wrap=\"square\" lIns=\"0\" tIns=\"0\" rIns=\"0\" bIns=\"0\" rtlCol=\"0\"/>"
            "<a:lstStyle/><a:p>" + plain_run("Contents") +
                "</a:p><a:p><a:pPr algn=\"l\" marL=\"127000\"><a:lnSpc><a:spcPts val=\"1400\"/></a:lnSpc>"
                "<a:tabLst><a:tab pos=\"2667000\" algn=\"r\"/></a:tabLst></a:pPr><a:r><a:rPr/><a:t>Intro</a:t>"
                "</a:r><a:r><a:rPr/><a:t>\t</a:t></a:r><a:r><a:rPr/><a:t>PAGE12</a:t></a:r></a:p>"
                "</p:txBody></p:sp>");
}

}  // namespace
}  // namespace velppt::testing
