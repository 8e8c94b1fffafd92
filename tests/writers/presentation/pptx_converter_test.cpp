/*
 * Runs the slide converter from hand-built pages to a saved package, then unzips the result and
 * inspects its XML. The converter takes an output folder and names the package after the input, so
 * "in.pdf" gives in.pptx. Pages are added first and `save_document` writes the output, which is
 * why cancelling or removing the folder between the two steps shows in its return code. Positions
 * and sizes are checked in EMU, where one point is 12700.
 */
#include "writers/presentation/pptx_converter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../../api/scratch_folder.h"
#include "../markup/markup_test_support.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/zip_reader.h"
#include "morvent/error_code.h"
#include "pptx_test_support.h"

namespace morvent::conversion::ppt::pptx_converter {
namespace {

using markup::testing::folder_names;
using markup::testing::image_of;
using markup::testing::object_of;
using markup::testing::page_of;
using markup::testing::table_of;
using markup::testing::text_of;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using Converter = markup::testing::PagesConverter<Pptx>;

base::InternalConvertOptions with_images(bool extract_images = true, bool per_page = false) {
  base::InternalConvertOptions options{};
  options.extract_images = extract_images;
  options.per_page_output = per_page;
  return options;
}

// A missing or unparsable part gives an empty string, so a search for expected text in it fails
// the test with no separate check. Reprinting from the root element also makes the search
// independent of how the part was laid out.
std::string reprinted(const std::map<std::string, std::string>& entries, const std::string& name) {
  pugi::xml_document document;
  if (!entries.count(name) || !document.load_string(entries.at(name).c_str())) return {};
  return velppt::testing::node_xml(document.document_element());
}

// Names of the shapes of a slide part in order ("TextBox 1000", "Picture 1001", ...).
std::vector<std::string> shape_names(const std::map<std::string, std::string>& entries, const std::string& slide) {
  pugi::xml_document document;
  document.load_string(entries.at(slide).c_str());
  std::vector<std::string> names;
  // A shape keeps its name two levels below the tree, as in p:sp/p:nvSpPr/p:cNvPr. The tree's own
  // entry lies one level higher, so this path leaves it out. pugixml compares the prefixed names
  // literally.
  for (pugi::xpath_node id : document.select_nodes("//p:spTree/*/*/p:cNvPr")) {
    names.push_back(id.node().attribute("name").value());
  }
  return names;
}

TEST(PptxConverterTest, EveryKindOfObjectMakesOneValidSlide) {
  const morvent::testing::ScratchFolder scratch;
  std::vector<PageObject> objects;
  objects.push_back(object_of(text_of(ObjectType::kTitle, "Heading")));
  objects.push_back(object_of(image_of(8, 8, {300, 40, 400, 140})));
  objects.push_back(object_of(table_of(2, 2, {"a", "b", "c", "d"})));
  objects.push_back(object_of(velppt::testing::numbered_list({40, 300, 300, 340}, {"alpha", "beta"})));
  nimbel::common::Page page = page_of(1, std::move(objects));
  // The footer is kept apart from the page's sections, so this shows that it reaches the slide as
  // well.
  page.footer_objects.push_back(object_of(text_of(ObjectType::kFooter, "Footer", {10, 800, 100, 820})));
  {
    // The block ends the converter's life before the package is opened for reading.
    Converter converter("in.pdf", "", scratch.path(), with_images());
    converter.add_page(std::move(page));
    ASSERT_EQ(converter.save_document(), base::kSuccess);
  }
  const std::string path = scratch.file("in.pptx");
  const auto entries = fixtures::zip_entries(path);
  // Shapes are numbered from 1000 in the order they are written, not the order they were added:
  // the picture and the table come before the text boxes although the title was added first.
  // Title, list and footer make one box each, so the list's two items share a box.
  EXPECT_EQ(shape_names(entries, "ppt/slides/slide1.xml"),
            (std::vector<std::string>{"Picture 1000", "Table 1001", "TextBox 1002", "TextBox 1003",
                                      "TextBox 1004"}));
  EXPECT_TRUE(entries.count("ppt/media/image_1_1.jpg"));
  // The page of 595 by 842 pt times 12700 gives 7556500 by 10693400.
  EXPECT_NE(reprinted(entries, "ppt/presentation.xml").find("<p:sldSz cx=\"7556500\" cy=\"10693400\"/>"),
            std::string::npos);
  EXPECT_NE(reprinted(entries, "ppt/slides/slide1.xml").find("<a:buAutoNum type=\"arabicPeriod\"/>"),
            std::string::npos);
  EXPECT_OOXML_VALID(path);
}

TEST(PptxConverterTest, FirstPageSetsTheTruncatedSlideSizeForAll) {
  const morvent::testing::ScratchFolder scratch;
  {
    Converter converter("in.pdf", "", scratch.path(), with_images());
    nimbel::common::Page first = page_of(1, {});
    // Fractions are cut off, not rounded: 595.9 counts as 595, and 595 * 12700 = 7556500. Rounding
    // would give 596 and another size.
    first.page_width = 595.9f;
    first.page_height = 842.6f;
    converter.add_page(std::move(first));
    nimbel::common::Page second = page_of(2, {});
    // A package has a single slide size, so the different width of the second page must leave no
    // trace in it.
    second.page_width = 1000.0f;
    converter.add_page(std::move(second));
    ASSERT_EQ(converter.save_document(), base::kSuccess);
  }
  const auto entries = fixtures::zip_entries(scratch.file("in.pptx"));
  // The second slide's entry is matched right up to the end of the list and the size after it,
  // which also shows that it is the last one.
  EXPECT_NE(reprinted(entries, "ppt/presentation.xml")
                .find("<p:sldId id=\"257\" r:id=\"rId7\"/></p:sldIdLst><p:sldSz cx=\"7556500\" cy=\"10693400\"/>"),
            std::string::npos);
  EXPECT_TRUE(entries.count("ppt/slides/slide2.xml"));
}

TEST(PptxConverterTest, ImagesFollowStackingOrderAndCanBeSwitchedOff) {
  // Builds the same page on each call, in a folder of its own, and returns the x offsets of the
  // shapes in slide order. Each object has its own left edge, so an offset tells which object it
  // is.
  const auto pictures = [](bool extract_images) {
    const morvent::testing::ScratchFolder scratch;
    nimbel::common::ImageObject late = image_of(2, 2, {0, 0, 10, 10});
    // The tags run against the order of adding. Written by rising tag, the header image (-1) comes
    // first, then tag 1, then tag 5.
    late.tag = 5;
    nimbel::common::ImageObject early = image_of(2, 2, {20, 0, 30, 10});
    early.tag = 1;
    std::vector<PageObject> objects;
    objects.push_back(object_of(late));
    objects.push_back(object_of(table_of(1, 1, {"cell"})));
    nimbel::common::Page page = page_of(1, std::move(objects));
    page.images.push_back(early);  // page images come before section images
    page.header_objects.push_back(object_of(image_of(2, 2, {40, 0, 50, 10})));  // tag -1
    {
      Converter converter("in.pdf", "", scratch.path(), with_images(extract_images));
      converter.add_page(std::move(page));
      // EXPECT, because this lambda returns a value and a fatal assertion needs a void function.
      EXPECT_EQ(converter.save_document(), base::kSuccess);
    }
    const auto entries = fixtures::zip_entries(scratch.file("in.pptx"));
    pugi::xml_document slide;
    slide.load_string(entries.at("ppt/slides/slide1.xml").c_str());
    std::vector<std::string> shapes;
    // Two paths are needed because a picture keeps its position inside p:spPr, while a table's
    // frame has the transform as its direct child.
    for (pugi::xpath_node offset : slide.select_nodes("//p:spTree/*/p:spPr/a:xfrm/a:off | //p:graphicFrame/p:xfrm/a:off")) {
      shapes.push_back(offset.node().attribute("x").value());
    }
    return shapes;
  };
  // Header image (x 40), page image (20), section image (0), then the table (50 pt = 635000).
  EXPECT_EQ(pictures(true), (std::vector<std::string>{"508000", "254000", "0", "635000"}));
  // With extraction off the three images disappear and the table keeps its place.
  EXPECT_EQ(pictures(false), (std::vector<std::string>{"635000"}));
}

TEST(PptxConverterTest, CatalogueEntriesBecomeTextBoxes) {
  const morvent::testing::ScratchFolder scratch;
  nimbel::common::CatalogueObject catalogue;
  catalogue.rect = {50, 50, 300, 100};
  for (const char* title : {"One", "Two"}) {
    // `emplace_back` returns the new entry, so its text can be set in place. The entries get no
    // page number here, and each still becomes a text box of its own.
    catalogue.entries.emplace_back().text = text_of(ObjectType::kParagraph, title);
  }
  std::vector<PageObject> objects;
  objects.push_back(object_of(catalogue));
  {
    Converter converter("in.pdf", "", scratch.path(), with_images());
    converter.add_page(page_of(1, std::move(objects)));
    ASSERT_EQ(converter.save_document(), base::kSuccess);
  }
  const auto entries = fixtures::zip_entries(scratch.file("in.pptx"));
  EXPECT_EQ(shape_names(entries, "ppt/slides/slide1.xml"),
            (std::vector<std::string>{"TextBox 1000", "TextBox 1001"}));
}

TEST(PptxConverterTest, PerPageOutputWritesOnePackagePerPage) {
  const morvent::testing::ScratchFolder scratch;
  {
    Converter converter("in.pdf", "", scratch.path(), with_images(true, true));
    for (int number = 1; number <= 3; ++number) {
      nimbel::common::Page page = page_of(number, {});
      // Widths of 100, 200 and 300 pt tell the packages apart by their slide size.
      page.page_width = 100.0f * number;
      converter.add_page(std::move(page));
    }
    ASSERT_EQ(converter.save_document(), base::kSuccess);
  }
  // The first page keeps the plain name and later pages get a counter from 1. The names are in
  // sorted order, where "(" comes before ".", so in.pptx is last although it holds page 1.
  EXPECT_EQ(folder_names(scratch.path()), (std::vector<std::string>{"in(1).pptx", "in(2).pptx", "in.pptx"}));
  const auto third = fixtures::zip_entries(scratch.file("in(2).pptx"));
  // The package in(2) holds page 3: 300 * 12700 = 3810000. Unlike the shared package, each one
  // takes its size from its own page.
  EXPECT_NE(reprinted(third, "ppt/presentation.xml").find("<p:sldSz cx=\"3810000\""), std::string::npos);
  // Slide numbers start again in each package, so the third page is slide1 there and there is no
  // slide2.
  EXPECT_FALSE(third.count("ppt/slides/slide2.xml"));
  // `at` throws when the relationships part is absent, so this line checks that it exists as well
  // as that it has content.
  EXPECT_NE(third.at("ppt/slides/_rels/slide1.xml.rels").size(), 0u);
}

TEST(PptxConverterTest, CancelledOrUnwritableSaveIsNotSuccess) {
  const morvent::testing::ScratchFolder scratch;
  {
    Converter converter("in.pdf", "", scratch.path(), with_images());
    converter.add_page(page_of(1, {}));
    // Cancelling after the page was added and before saving must give the code for cancelled, not
    // success.
    converter.cancel_now();
    EXPECT_EQ(converter.save_document(), base::kCancelled);
  }
  // Accepts no file or an empty one. The existence test has to come first, because `file_size`
  // throws for a missing file.
  EXPECT_FALSE(std::filesystem::exists(scratch.file("in.pptx")) &&
               std::filesystem::file_size(scratch.file("in.pptx")) > 0);
  const std::string folder = scratch.file("gone");
  std::filesystem::create_directory(folder);
  Converter converter("in.pdf", "", folder, with_images());
  converter.add_page(page_of(1, {}));
  // The folder exists while the converter is built and the page is added, and goes only now, so
  // the failure arises in the save itself.
  std::filesystem::remove_all(folder);
  EXPECT_EQ(converter.save_document(), base::kOutputCreateFailed);
}

}  // namespace
}  // namespace morvent::conversion::ppt::pptx_converter
