/*
 * Pictures are followed from the model to the three places they leave a trace: the run in the XML,
 * the media part with its relationship, and the content type for its extension. Most tests use a
 * writer harness that exposes the package and the counters, so a result can be tied to the numbers
 * it was made from; the others call the part registration directly or write a full document.
 * Placement, wrapping, stacking and the handling of missing bytes or sizes are each checked this
 * way.
 */
#include "docx/writer/image_xml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "docx/model/document.h"
#include "ooxml/ooxml_names.h"
#include "docx/writer/flow_dispatch.h"
#include "docx_test_support.h"
#include "drawing_test_support.h"
#include "fixtures/ooxml_validate.h"

namespace razizov::testing {
namespace {

using model::Image;
using model::RectEmu;

// Four bytes are enough, because the tests compare stored data and take the type from the
// extension; the "png" cases use the same bytes.
const std::vector<std::uint8_t> kBytes = {0xFF, 0xD8, 0xFF, 0xD9};

// The result points into package.parts, so it holds only until that list changes; it is null when
// no part has the name.
const opc::Part* find_part(const opc::Package& package, const std::string& name) {
  for (const opc::Part& entry : package.parts) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

TEST(ImageXml, InlineJpegPicture) {
  model::Paragraph paragraph;
  // The last argument asks for an inline picture, placement 0; the anchored test below passes
  // false.
  Image* image = &paragraph.appendImage({kBytes, "jpg"}, RectEmu{0, 0, 12700, 25400}, 0, "embedded", true);
  EXPECT_EQ(image->placement, 0);

  WriterHarness harness;
  // Starting at 5 keeps the relationship number apart from the picture number 1 and the drawing id
  // 1000. The 5 then shows up in r:embed, in the id of pic:cNvPr and in the media file name.
  harness.state.relationshipCounter = 5;
  const std::string run = harness.write(*image);
  EXPECT_EQ(
      run,
      R"(<w:r><w:rPr/><w:drawing><wp:inline xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")"
      R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
      R"( distT="0" distB="0" distL="0" distR="0"><wp:extent cx="12700" cy="25400"/><wp:effectExtent l="0" t="0" r="0" b="0"/>)"
      R"(<wp:docPr id="1000" name="Picture 1"/>)"
      R"(<wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect="1"/></wp:cNvGraphicFramePr>)"
      R"(<a:graphic xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture">)"
      R"(<pic:pic xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:nvPicPr>)"
      R"(<pic:cNvPr id="5" name="Picture 1"/>)"
      R"(<pic:cNvPicPr><a:picLocks noChangeAspect="1"/></pic:cNvPicPr></pic:nvPicPr>)"
      R"(<pic:blipFill><a:blip r:embed="rId5"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>)"
      R"(<pic:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="12700" cy="25400"/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></pic:spPr>)"
      R"(</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>)");
  const opc::Part* media = find_part(harness.package, "word/media/rId5.jpg");
  ASSERT_NE(media, nullptr);
  EXPECT_EQ(media->data, kBytes);
  const auto& rels = harness.package.partRelationships("word/document.xml");
  ASSERT_EQ(rels.size(), 1u);
  // Targets are relative to the folder of the owning part, so "word/" is missing here although the
  // part's name has it.
  EXPECT_EQ(rels[0].target, "media/rId5.jpg");
  EXPECT_EQ(rels[0].type, opc::kRelImage);
  EXPECT_NE(harness.package.buildContentTypesXml().find(
                R"(<Default Extension="jpg" ContentType="image/jpeg"/>)"),
            std::string::npos);
  // The one picture took drawing id 1000.
  EXPECT_EQ(harness.state.drawingIdCounter, 1001);
}

// Each picture is named by its number in the package, body and header alike, and carries a
// description only when it has one.
TEST(ImageXml, PicturesAreNamedByTheirNumberWithoutInventedDescriptions) {
  ScratchDir dir;
  model::Doc doc;
  doc.header().appendParagraph("Head").appendImage({kBytes, "jpg"}, RectEmu{0, 0, 12700, 12700}, 0, "embedded",
                                                    true);
  model::Paragraph& body = doc.appendParagraph("Body");
  body.appendImage({kBytes, "jpg"}, RectEmu{0, 0, 12700, 12700}, 0, "embedded", true);
  body.appendImage({kBytes, "png"}, RectEmu{0, 0, 12700, 12700}, 0, "embedded", true).pathVisualFallback = true;
  const std::string path = dir.file("pictures.docx");
  auto entries = write_and_read(doc, path);
  // Body and header are searched as one text, since the numbering runs across both. Which of them
  // is numbered first is not fixed here, hence the sort below.
  const std::string parts = entries["word/document.xml"] + entries["word/header1.xml"];
  std::vector<std::string> names;
  for (std::size_t at = parts.find("<wp:docPr "); at != std::string::npos; at = parts.find("<wp:docPr ", at + 1)) {
    // Six is the length of name=" including the quote. Only wp:docPr elements are visited, because
    // each picture repeats its name in pic:cNvPr and would otherwise be counted twice.
    const std::size_t name = parts.find("name=\"", at) + 6;
    names.push_back(parts.substr(name, parts.find('"', name) - name));
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Picture 1", "Picture 2", "Picture 3"}));
  EXPECT_EQ(parts.find("\xE5\x9B\xBE"), std::string::npos) << "no Chinese name or description";
  std::size_t descriptions = 0;
  for (std::size_t at = parts.find("descr=\""); at != std::string::npos; at = parts.find("descr=\"", at + 1)) {
    // The 36 characters include the closing quote, so a longer description would not pass.
    EXPECT_EQ(parts.compare(at, 36, "descr=\"morvent-path-visual-fallback\""), 0);
    ++descriptions;
  }
  EXPECT_EQ(descriptions, 2u) << "the fallback picture's docPr and cNvPr";
  EXPECT_OOXML_VALID(path);
}

TEST(ImageXml, AnchoredPictureWrapsAndStacking) {
  struct Case {
    std::string wrap;
    std::int32_t zIndex;
    std::string expected_wrap;
    std::string expected_height;
  };
  // The height is 251658240 + 1024 * zIndex, held at 0 from below: 3 gives 251661312, and -300000
  // would be negative and gives 0. The text "null" means no wrapping, an empty wrap falls back to
  // top and bottom, and an unknown word to a square on both sides. The tight polygon walks the
  // picture's own rectangle from its top left corner down, right, up and back, five points for
  // four corners.
  const Case cases[] = {
      {"null", 3, "<wp:wrapNone/>", "251661312"},
      {"", 0, "<wp:wrapTopAndBottom/>", "251658240"},
      {"largest", 0, R"(<wp:wrapSquare wrapText="largest"/>)", "251658240"},
      {"sideways", 0, R"(<wp:wrapSquare wrapText="bothSides"/>)", "251658240"},
      {"wrapTight", -300000, R"(<wp:wrapTight wrapText="bothSides"><wp:wrapPolygon edited="0">)"
                             R"(<wp:start x="100" y="200"/><wp:lineTo x="100" y="600"/><wp:lineTo x="400" y="600"/>)"
                             R"(<wp:lineTo x="400" y="200"/><wp:lineTo x="100" y="200"/></wp:wrapPolygon></wp:wrapTight>)",
       "0"},
  };
  for (const Case& c : cases) {
    model::Paragraph paragraph;
    Image* image = &paragraph.appendImage({kBytes, "png"}, RectEmu{100, 200, 400, 600}, c.zIndex, c.wrap, false);
    const std::string run = WriterHarness().write(*image);
    // One unbroken string is searched for, from simplePos up to wp:docPr, so an element added or
    // reordered between them fails the test. The rectangle holds edges, not a size: 100 to 400
    // gives cx 300, and 200 to 600 gives cy 400.
    EXPECT_NE(run.find(R"(simplePos="0" relativeHeight=")" + c.expected_height +
                       R"(" behindDoc="1" locked="0" layoutInCell="0" allowOverlap="1">)"
                       R"(<wp:simplePos x="0" y="0"/><wp:positionH relativeFrom="page"><wp:posOffset>100</wp:posOffset></wp:positionH>)"
                       R"(<wp:positionV relativeFrom="page"><wp:posOffset>200</wp:posOffset></wp:positionV>)"
                       R"(<wp:extent cx="300" cy="400"/><wp:effectExtent l="0" t="0" r="0" b="0"/>)" +
                       c.expected_wrap + "<wp:docPr"),
              std::string::npos)
        << c.wrap << "\n" << run;
  }
}

TEST(ImageXml, MediaFoldersFollowTheOwnerPart) {
  struct Case {
    std::string owner;
    std::string part;
  };
  // Each part counts its relationships from its own start, so rId1.png can occur in several of
  // them; a folder per header or footer keeps those files apart. The empty extension passed below
  // becomes png.
  const Case cases[] = {
      {"word/header2.xml", "word/media/header2/rId1.png"},
      {"word/footer10.xml", "word/media/footer10/rId1.png"},
      {"word/document.xml", "word/media/rId1.png"},
  };
  for (const Case& c : cases) {
    opc::Package package;
    std::int32_t rels = 1;
    std::int32_t images = 1;
    EXPECT_EQ(serialize::detail::register_image_part(package, c.owner, rels, images, kBytes, ""),
              "rId1");
    ASSERT_EQ(package.parts.size(), 1u);
    EXPECT_EQ(package.parts[0].name, c.part);
    EXPECT_EQ(images, 2);
  }
}

TEST(ImageXml, EveryMediaExtensionGetsOneDefaultComparedWithoutCase) {
  opc::Package package;
  std::int32_t rels = 2;
  std::int32_t images = 1;
  // The two spellings of webp must share one Default entry, since package extensions are compared
  // without case. An extension with no known type is stored as a plain octet stream.
  for (const char* ext : {"WEBP", "webp", "Gif", "tiff", "xyz"}) {
    serialize::detail::register_image_part(package, "word/document.xml", rels, images, kBytes, ext);
  }
  const std::string types = package.buildContentTypesXml();
  EXPECT_NE(types.find(R"(<Default Extension="webp" ContentType="image/webp"/>)"), std::string::npos);
  EXPECT_EQ(types.find("WEBP"), std::string::npos);
  EXPECT_NE(types.find(R"(<Default Extension="gif" ContentType="image/gif"/>)"), std::string::npos);
  EXPECT_NE(types.find(R"(<Default Extension="tiff" ContentType="image/tiff"/>)"), std::string::npos);
  EXPECT_NE(types.find(R"(<Default Extension="xyz" ContentType="application/octet-stream"/>)"),
            std::string::npos);
  EXPECT_EQ(package.parts[0].name, "word/media/rId2.webp");
  EXPECT_EQ(package.parts[1].name, "word/media/rId3.webp") << "same picture stored per use";
}

TEST(ImageXml, PictureWithoutBytesIsLeftOut) {
  WriterHarness harness;
  EXPECT_EQ(harness.write(Image({}, "png", 10, 10)), "");
  EXPECT_TRUE(harness.package.parts.empty());
  EXPECT_TRUE(harness.package.partRelationships("word/document.xml").empty());
  // The counter is still at its starting value: the picture is dropped before a relationship id is
  // taken, so no gap or dangling id remains.
  EXPECT_EQ(harness.state.relationshipCounter, 2);
}

TEST(ImageModel, ConstructionDefaults) {
  // Zero and negative sizes are both replaced by 914400 EMU, one inch, and an empty extension by
  // png.
  const Image image({1}, "", 0, -5);
  EXPECT_EQ(image.extension, "png");
  EXPECT_EQ(image.cx, 914400);
  EXPECT_EQ(image.cy, 914400);
  model::Paragraph paragraph;
  // Each side is judged by itself: left and right are both 50, so the width falls back to 914400,
  // while the height of 20 is kept.
  const Image& appended = paragraph.appendImage({kBytes, ""}, RectEmu{50, 0, 50, 20}, 0, "embedded", true);
  EXPECT_EQ(appended.extension, "png");
  EXPECT_EQ(appended.cx, 914400);
  EXPECT_EQ(appended.cy, 20);
}

}  // namespace
}  // namespace razizov::testing
