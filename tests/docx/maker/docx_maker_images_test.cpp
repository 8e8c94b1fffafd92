/*
 * Turns page images into pictures of a saved Word package and checks both results of the save: the
 * document model that the maker keeps and the package parts read back from disk. SavedPage does
 * the whole save in its constructor, so a test describes its images, constructs one and then
 * inspects it through images_of, groups_of and parts. Plain pictures are expected as image nodes
 * in body paragraphs, annotation and path-visual images as drawing groups in the page anchor
 * paragraph. The inline offset test calls make_image on a paragraph of its own, and the two layer
 * tests call the plane and height rules directly, without a document.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "../docx_test_support.h"
#include "docx/evidence/docx_image_layer.h"
#include "docx/model/drawing_group.h"
#include "docx/model/image.h"
#include "docx_maker_test_support.h"
#include "fixtures/ooxml_validate.h"

namespace morvent::conversion::docx::testing::docx_maker_images_cases {
namespace {

using nimbel::common::ImageObject;
using nimbel::common::ImageWrapType;
using nimbel::common::Page;
using razizov::model::Image;
using razizov::model::Paragraph;
using razizov::testing::ScratchDir;

// The rectangle is left, top, right, bottom in points, so the default is 200 wide and 100 high. It
// is independent of the 8 by 4 pixel size: the size in the document comes from the rectangle
// alone.
ImageObject image_of(int channels, nimbel::common::Rect rect = {100, 200, 300, 300}) {
  ImageObject image;
  image.rect = rect;
  image.width = 8;
  image.height = 4;
  image.channels = channels;
  // The buffer length has to agree with the dimensions and the channel count: 8 * 4 * 3 gives 96
  // bytes for a three-channel image.
  image.pixels.assign(static_cast<std::size_t>(image.width * image.height * channels), 128);
  return image;
}

// The cast is unchecked, so the caller must know that the block is a paragraph. A position past
// the end throws from at().
const Paragraph& paragraph_at(const DocxMaker& maker, std::size_t block) {
  return static_cast<const Paragraph&>(*maker.document().blocks.at(block));
}

// The pictures of the body, with the position of the block that holds each.
std::vector<std::pair<std::size_t, const Image*>> images_of(const DocxMaker& maker) {
  // The pointers are borrowed from the maker's document and must not outlive it. Only direct
  // inlines of top-level paragraphs are searched, so a picture inside a drawing group is not found
  // here.
  std::vector<std::pair<std::size_t, const Image*>> found;
  const auto& blocks = maker.document().blocks;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i]->kind() != razizov::model::BlockKind::kParagraph) continue;
    for (const auto& node : static_cast<const Paragraph&>(*blocks[i]).inlines) {
      if (node->kind() == razizov::model::InlineKind::kImage) found.emplace_back(i, static_cast<const Image*>(node.get()));
    }
  }
  return found;
}

std::vector<std::string> folder_names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(folder)) names.push_back(item.path().filename().string());
  // Directory iteration has no specified order; sorting makes the result comparable with a fixed
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

// One page holding `images` as its floating images, saved into `dir`.
struct SavedPage {
  // The directory and the maker are members, not locals of the constructor, so that the written
  // file and the model can still be examined once the save is over.
  ScratchDir dir;
  DocxMaker maker;
  std::map<std::string, std::string> parts;

  // Images travel by two routes: those in the first argument belong to the page itself, those in
  // the last to the page outputs handed to the maker beside it.
  explicit SavedPage(std::vector<ImageObject> images, DocxMaker::SuppressionCallback suppress = {},
                     std::vector<ImageObject> path_visuals = {})
      : outputs(1) {
    outputs[0].path_visual_images = std::move(path_visuals);
    std::vector<Page> pages;
    pages.push_back(page_of(1));
    pages[0].images = std::move(images);
    // An empty function is never installed, so a test that passes {} runs with no suppression
    // callback set by this fixture.
    if (suppress) maker.set_source_output_suppression_callback(std::move(suppress));
    maker.set_page_outputs(outputs);
    maker.set_pages(pages);
    // Everything that shapes the output is set before this call. The result is stored rather than
    // asserted, because a fatal assertion cannot be used in a constructor.
    saved = maker.save(dir.file("out.docx"), "");
    parts = morvent::fixtures::zip_entries(dir.file("out.docx"));
  }
  std::vector<DocxPageOutputs> outputs;  // the page's path-visual images
  bool saved = false;
};

// Each wrap type is followed from the page image through the model node to the written XML. The
// value 7 names no wrap type of the table and must give the same result as text wrapped behind.
TEST(DocxMakerImagesTest, WrapTypesGiveTheirAnchoringPlaneAndParagraph) {
  struct Case {
    const char* name;
    ImageWrapType wrap;
    bool own_paragraph;  // a paragraph after the page's opening blocks
    bool anchored;
    const char* wrap_text;
    bool in_front;
    const char* behind_doc;  // behindDoc of the written anchor; null for an inline picture
  };
  const Case cases[] = {
      {"behind text", ImageWrapType::kBehindText, false, true, "null", false, "behindDoc=\"1\""},
      {"in front of text", ImageWrapType::kInFrontOfText, false, true, "null", true, "behindDoc=\"0\""},
      {"inline", ImageWrapType::kInline, false, false, "embedded", false, nullptr},
      {"top and bottom", ImageWrapType::kTopAndBottom, true, true, "", true, "behindDoc=\"0\""},
      {"unknown value as 0", static_cast<ImageWrapType>(7), false, true, "null", false, "behindDoc=\"1\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImageObject image = image_of(3);
    image.wrap_type = c.wrap;
    image.space_before = 6;
    const SavedPage page({image});
    ASSERT_TRUE(page.saved);
    const auto found = images_of(page.maker);
    ASSERT_EQ(found.size(), 1u);
    const Image& node = *found[0].second;
    // Block 0 is the page anchor; block 1 the current paragraph that opens the section.
    const std::size_t expected_block = c.own_paragraph ? 3 : c.wrap == ImageWrapType::kInline ? 1 : 0;
    EXPECT_EQ(found[0].first, expected_block);
    EXPECT_EQ(node.placement == 1, c.anchored);
    EXPECT_EQ(node.wrap, c.wrap_text);
    EXPECT_EQ(node.inFrontOfText, c.in_front);
    EXPECT_EQ(node.verticalFromParagraph, c.wrap == ImageWrapType::kTopAndBottom);
    EXPECT_EQ(node.relativeHeight, 0x0F000000);  // z index -1 counts as paint order 0
    // Sizes are in EMU, 12700 to the point: the width 300 - 100 = 200 points becomes 2540000.
    EXPECT_EQ(node.cx, 200 * 12700);
    EXPECT_EQ(node.cy, 100 * 12700);
    const std::string& body = page.parts.at("word/document.xml");
    // An inline picture has no anchor element to carry behindDoc, so the check turns round and
    // requires that the body holds no anchor at all.
    if (c.behind_doc != nullptr) {
      EXPECT_NE(body.find(c.behind_doc), std::string::npos);
    } else {
      EXPECT_EQ(body.find("<wp:anchor"), std::string::npos);
    }
    if (c.own_paragraph) {
      // Paragraph spacing is counted in twentieths of a point, so the 6 points set above become
      // 120.
      EXPECT_EQ(paragraph_at(page.maker, expected_block).style.spacingBefore, 120);
    }
    EXPECT_OOXML_VALID(page.dir.file("out.docx"));
  }
}

// Pictures are encoded in memory: the folder holds the package alone.
TEST(DocxMakerImagesTest, ChannelsChooseThePictureFormat) {
  // Four channels give PNG, three and one give JPEG. The expectations below are matched by
  // position, so they also require the pictures to keep the order of the page images.
  const SavedPage page({image_of(3), image_of(4), image_of(1)});
  ASSERT_TRUE(page.saved);
  EXPECT_EQ(folder_names(page.dir.path), std::vector<std::string>{"out.docx"});
  const auto found = images_of(page.maker);
  ASSERT_EQ(found.size(), 3u);
  const struct {
    const char* extension;
    std::string signature;
  } expected[] = {{"jpg", "\xFF\xD8\xFF"}, {"png", "\x89PNG"}, {"jpg", "\xFF\xD8\xFF"}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Image& image = *found[i].second;
    EXPECT_EQ(image.extension, expected[i].extension);
    const std::size_t size = expected[i].signature.size();
    // This must be fatal: the next line reads that many bytes from the start of the buffer and
    // would run past the end of a shorter one.
    ASSERT_GE(image.bytes.size(), size);
    EXPECT_EQ(std::string(image.bytes.begin(), image.bytes.begin() + size), expected[i].signature);
  }
  // Matching the prefix at position 0 counts media parts whatever their names are; three pictures
  // must give three separate parts.
  EXPECT_EQ(std::count_if(page.parts.begin(), page.parts.end(),
                          [](const auto& part) { return part.first.rfind("word/media/", 0) == 0; }),
            3);
  EXPECT_OOXML_VALID(page.dir.file("out.docx"));
}

// What the thread wrote before does not show in a document: the same page saved again gives
// a byte-identical package.
TEST(DocxMakerImagesTest, TheSamePageSavedAgainOnTheThreadGivesTheSamePackage) {
  // The two saves use separate makers and directories, so a difference could only come from state
  // that outlives a maker or from the surroundings, such as a counter or the output path.
  const SavedPage first({image_of(3), image_of(4)});
  const SavedPage second({image_of(3), image_of(4)});
  ASSERT_TRUE(first.saved && second.saved);
  EXPECT_EQ(first.parts, second.parts);
}

// Three ways to drop a picture are combined on one page: the skip flag, a suppressed token on a
// plain image and a suppressed token on a path-visual image that arrives among the page images.
TEST(DocxMakerImagesTest, SkippedAndSuppressedImagesGiveNoPicture) {
  ImageObject skipped = image_of(3);
  skipped.skip = true;
  ImageObject suppressed = image_of(3);
  // The token also uses bit 32, above the part the callback below looks at. Masking leaves 7 here
  // and 8 for the path-visual image, and both meet the limit of 7.
  suppressed.source_output_token = (1ull << 32) | 7;
  ImageObject path_visual = image_of(4);
  path_visual.path_visual_fallback = true;
  path_visual.source_output_token = (1ull << 32) | 8;
  const SavedPage page({skipped, suppressed, path_visual},
                       [](std::uint64_t token) { return (token & 0xFFFFFFFFu) >= 7; });
  ASSERT_TRUE(page.saved);
  EXPECT_TRUE(images_of(page.maker).empty());
}

TEST(DocxMakerImagesTest, TopAndBottomImagesShareAParagraphOnlyWhenAsked) {
  for (const bool second_opens : {true, false}) {
    SCOPED_TRACE(second_opens ? "new paragraph" : "shared paragraph");
    ImageObject first = image_of(3);
    first.wrap_type = ImageWrapType::kTopAndBottom;
    ImageObject second = first;
    // This flag on the second image alone decides the outcome: when set, the two pictures lie in
    // different blocks, and when clear, in the same one.
    second.new_paragraph = second_opens;
    const SavedPage page({first, second});
    const auto found = images_of(page.maker);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].first != found[1].first, second_opens);
  }
}

TEST(DocxMakerImagesTest, InlineOffsetsRaiseTheRunInHalfPoints) {
  struct Case {
    const char* name;
    float offset;
    int position;
  };
  // The offset is in points and the result in half points, rounded with halves away from zero:
  // 1.25 * 2 = 2.5 gives 3, and -2.5 gives -3. An offset of 0.004 is only 0.008 half points and
  // leaves no shift.
  const Case cases[] = {{"negligible", 0.004f, 0}, {"lowered", -1.25f, -3}, {"raised", 1.25f, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchDir dir;
    std::vector<Page> pages;
    pages.push_back(page_of(1));
    DocxMaker maker;
    maker.set_pages(pages);
    ASSERT_TRUE(maker.save(dir.file("out.docx"), ""));
    Paragraph paragraph;
    ImageObject image = image_of(3);
    image.wrap_type = ImageWrapType::kInline;
    // The target paragraph stands outside the saved document, so the picture is read straight from
    // its inlines, where it must be the only node.
    maker.make_image(&image, SourceOutputContainer::kInlineRun, &paragraph, c.offset);
    ASSERT_EQ(paragraph.inlines.size(), 1u);
    EXPECT_EQ(static_cast<const Image&>(*paragraph.inlines[0]).baselineShift, c.position);
  }
}

// The drawing groups of the page anchor paragraph.
std::vector<const razizov::model::DrawingGroup*> groups_of(const DocxMaker& maker) {
  std::vector<const razizov::model::DrawingGroup*> found;
  // Block 0 alone is searched, so a group placed in another paragraph would count as missing.
  for (const auto& node : paragraph_at(maker, 0).inlines) {
    if (node->kind() == razizov::model::InlineKind::kDrawingGroup) {
      found.push_back(static_cast<const razizov::model::DrawingGroup*>(node.get()));
    }
  }
  return found;
}

// Both kinds of image end up as a floating group with one picture, whatever their wrap type. Wrap
// only selects the plane: inline lands behind the text, and top and bottom in front of it.
TEST(DocxMakerImagesTest, AnnotationAndPathVisualImagesBecomeOnePictureGroups) {
  struct Case {
    const char* name;
    int channels;
    ImageWrapType wrap;
    const char* picture_name;
    const char* group_name;
    const char* extension;
    bool behind;
  };
  const Case cases[] = {
      {"annotation behind text", 3, ImageWrapType::kBehindText, "PDF annotation", "PDF annotation overlay", "jpg", true},
      {"annotation in front", 4, ImageWrapType::kInFrontOfText, "PDF annotation", "PDF annotation overlay", "png", false},
      {"path visual inline", 3, ImageWrapType::kInline, "PDF path visual", "PDF path visual group", "jpg", true},
      {"path visual top and bottom", 4, ImageWrapType::kTopAndBottom, "PDF path visual", "PDF path visual group", "png",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImageObject image = image_of(c.channels);
    image.wrap_type = c.wrap;
    image.tag = 5;
    // The names are C strings, so one side is made a std::string to compare the text and not the
    // pointers.
    const bool annotation = std::string(c.picture_name) == "PDF annotation";
    image.is_annotation = annotation;
    image.path_visual_fallback = !annotation;
    // An annotation goes in with the page images and a path visual with the page outputs; the
    // other list stays empty, so the single group found must come from the route under test.
    const SavedPage page(annotation ? std::vector<ImageObject>{image} : std::vector<ImageObject>{}, {},
                         annotation ? std::vector<ImageObject>{} : std::vector<ImageObject>{image});
    ASSERT_TRUE(page.saved);
    EXPECT_TRUE(images_of(page.maker).empty());
    const auto groups = groups_of(page.maker);
    ASSERT_EQ(groups.size(), 1u);
    const auto& group = groups[0]->properties;
    EXPECT_EQ(group.name, c.group_name);
    EXPECT_EQ(group.frame.left, 100 * 12700);
    EXPECT_EQ(group.frame.bottom, 300 * 12700);
    EXPECT_EQ(group.inlineMode, 0);
    // Each paint order step is 1024 above the overlay base, so tag 5 gives 0x0F001400.
    EXPECT_EQ(group.relativeHeight, 0x0F000000 + 5 * 1024);
    EXPECT_EQ(group.behindDoc, c.behind);
    EXPECT_FALSE(group.layoutInCell);
    EXPECT_EQ(group.wrap, "none");
    ASSERT_EQ(group.children.size(), 1u);
    // If the child were of another kind, std::get would throw and fail the test.
    const auto& picture = std::get<razizov::model::DrawingGroupPicture>(group.children[0]);
    EXPECT_EQ(picture.name, c.picture_name);
    EXPECT_EQ(picture.extension, c.extension);
    EXPECT_EQ(picture.frame.right, group.frame.right);
    const std::string& body = page.parts.at("word/document.xml");
    EXPECT_NE(body.find("<pic:cNvPr id=\"" ), std::string::npos);
    EXPECT_NE(body.find(std::string("name=\"") + c.group_name + "\""), std::string::npos);
    EXPECT_EQ(std::count_if(page.parts.begin(), page.parts.end(),
                            [&](const auto& part) { return part.first.ends_with(std::string(".") + c.extension); }),
              1);
    EXPECT_OOXML_VALID(page.dir.file("out.docx"));
  }
}

TEST(DocxMakerImagesTest, SuppressedPictureGroupsAreHandledWithoutOutput) {
  ImageObject annotation = image_of(3);
  annotation.is_annotation = true;
  annotation.source_output_token = 9;
  // The copy keeps token 9, so one callback suppresses both images although they reach the maker
  // by different routes.
  ImageObject path_visual = annotation;
  path_visual.is_annotation = false;
  path_visual.path_visual_fallback = true;
  const SavedPage page({annotation}, [](std::uint64_t token) { return token == 9; },
                       std::vector<ImageObject>{path_visual});
  ASSERT_TRUE(page.saved);
  EXPECT_TRUE(groups_of(page.maker).empty());
  EXPECT_TRUE(images_of(page.maker).empty());
}

// Header and footer placement override the wrap type: a footer is in front even when inline, and a
// header is behind even for top and bottom. Only body images are decided by their wrap.
TEST(DocxImageLayerTest, PlaneAndFrontRulesFollowPlacementThenWrap) {
  struct Case {
    const char* name;
    ImageWrapType wrap;
    SourceOutputPlacement placement;
    WordLayerPlane plane;
  };
  const Case cases[] = {
      {"footer over any wrap", ImageWrapType::kInline, SourceOutputPlacement::kFooter, WordLayerPlane::kInFrontOfText},
      {"header over any wrap", ImageWrapType::kTopAndBottom, SourceOutputPlacement::kHeader, WordLayerPlane::kBehindText},
      {"inline", ImageWrapType::kInline, SourceOutputPlacement::kBody, WordLayerPlane::kTextLayer},
      {"in front", ImageWrapType::kInFrontOfText, SourceOutputPlacement::kBody, WordLayerPlane::kInFrontOfText},
      {"top and bottom", ImageWrapType::kTopAndBottom, SourceOutputPlacement::kBody, WordLayerPlane::kInFrontOfText},
      {"behind", ImageWrapType::kBehindText, SourceOutputPlacement::kBody, WordLayerPlane::kBehindText},
      {"unknown", static_cast<ImageWrapType>(9), SourceOutputPlacement::kBody, WordLayerPlane::kBehindText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(docx_image_layer_plane(c.wrap, c.placement), c.plane);
    // The front rule must agree with the plane rule. It is false for the text layer as well as for
    // the plane behind the text.
    EXPECT_EQ(docx_image_front_of_text(c.wrap, c.placement), c.plane == WordLayerPlane::kInFrontOfText);
  }
}

TEST(DocxImageLayerTest, RelativeHeightPrefersStoredOverlayThenPathVisualZ) {
  struct Case {
    const char* name;
    std::int32_t stored;
    std::int32_t z;
    bool path_visual;
    std::int32_t expected;
  };
  // A stored value wins even over a usable z: 5 would otherwise give 0x0F001400. A path-visual z
  // already in the overlay range is kept without scaling. In the last case 0x1C4000 * 1024 is
  // 0x71000000, and adding the base gives 0x80000000, one more than a signed 32-bit value holds,
  // so the result is capped.
  const Case cases[] = {
      {"stored overlay value", 0x0F000400, 5, false, 0x0F000400},
      {"path visual with overlay z", 0, 0x0F001000, true, 0x0F001000},
      {"paint order 5", 0, 5, false, 0x0F000000 + 5 * 1024},
      {"unset z", 0, -1, false, 0x0F000000},
      {"order past the overlay range", 0, 0x1C4000, false, 0x7FFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImageObject image;
    image.overlay_z_order = c.stored;
    image.tag = c.z;
    image.path_visual_fallback = c.path_visual;
    EXPECT_EQ(docx_image_relative_height(image), c.expected);
  }
}

}  // namespace
}  // namespace morvent::conversion::docx::testing::docx_maker_images_cases
