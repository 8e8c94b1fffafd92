/*
 * Saves packages straight from `PptDocument`, without the page converter, and checks the parts,
 * numbers and sizes in them. Slides are appended to the document and filled through a
 * `SlideWriter`; images are first noted with their source path and read when `Save` runs. The
 * tests also cover what `Save` returns and leaves on disk when an image or the output file fails.
 * Several packages are run through the schema validation as well.
 */
#include "writers/presentation/pptx_document.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "../../api/scratch_folder.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/zip_reader.h"
#include "morvent/error_code.h"
#include "pptx_test_support.h"

namespace velppt::testing {
namespace {

using morvent::testing::ScratchFolder;

// A part of a written package, reprinted without formatting.
std::string part(const std::map<std::string, std::string>& entries, const std::string& name) {
  // Returns an empty string for a missing or unparsable part. A search for text that should be
  // there then fails, but a search for text that should be absent would succeed, so such checks
  // need a positive match on the same part beside them.
  pugi::xml_document document;
  if (!entries.count(name) || !document.load_string(entries.at(name).c_str())) return {};
  return node_xml(document.document_element());
}

constexpr const char* kSlideType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide";

TEST(PptPackageTest, EmptyPackageHasTheFixedPartsInOrder) {
  const ScratchFolder scratch;
  PptDocument package(scratch.file("empty.pptx"));
  ASSERT_EQ(package.Save(), morvent::base::kSuccess);
  const std::string path = scratch.file("empty.pptx");
  // Compares the full list in archive order, so an added, missing or moved part fails here.
  EXPECT_EQ(morvent::fixtures::zip_entry_names(path),
            (std::vector<std::string>{"_rels/.rels", "[Content_Types].xml", "ppt/presentation.xml",
                                      "ppt/presProps.xml", "ppt/viewProps.xml", "ppt/tableStyles.xml",
                                      "ppt/slideMasters/slideMaster1.xml",
                                      "ppt/slideMasters/_rels/slideMaster1.xml.rels",
                                      "ppt/slideLayouts/slideLayout1.xml",
                                      "ppt/slideLayouts/_rels/slideLayout1.xml.rels",
                                      "ppt/theme/theme1.xml", "ppt/_rels/presentation.xml.rels",
                                      "docProps/core.xml", "docProps/app.xml"}));
  const auto entries = morvent::fixtures::zip_entries(path);
  // `rfind` with position 0 can match only at the start, which makes it a test for a prefix. The
  // raw entry is used because `part` reprints from the root element and drops the XML declaration.
  EXPECT_EQ(entries.at("ppt/presentation.xml").rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<p:presentation", 0), 0u);
  // With no slide and no page size set, the empty slide list is still written and the size is the
  // default 9144000 by 6858000.
  EXPECT_NE(part(entries, "ppt/presentation.xml")
                .find("<p:sldIdLst/><p:sldSz cx=\"9144000\" cy=\"6858000\"/><p:notesSz cx=\"6858000\" "
                      "cy=\"9144000\"/>"),
            std::string::npos);
  EXPECT_EQ(part(entries, "docProps/app.xml"),
            "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
            "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
            "<Application>Morvent Conversion SDK 1.2.0</Application><Slides>0</Slides>"
            "<Template>Office Theme</Template><Company/></Properties>");
  EXPECT_EQ(entries.at("ppt/theme/theme1.xml").rfind(
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<a:theme", 0),
            0u);
  EXPECT_OOXML_VALID(path);
}

// The schema's slide sides run from 914400 to 51206400 EMU (1 to 56 inches); a page outside
// them is clamped.
TEST(PptPackageTest, SlideSizesAreClampedToTheSchemasRange) {
  struct Case {
    const char* name;
    int width, height;
    const char* expected;
  };
  // One point is 12700 EMU, so 792 gives 10058400 and 72 gives exactly the lower limit, 914400.
  // 100000 pt would be 1270000000 and is cut to 51206400; zero and negative sides rise to the
  // lower limit.
  const Case cases[] = {
      {"page of no width", 0, 792, "<p:sldSz cx=\"914400\" cy=\"10058400\"/>"},
      {"one inch", 72, 72, "<p:sldSz cx=\"914400\" cy=\"914400\"/>"},
      {"huge and negative", 100000, -3, "<p:sldSz cx=\"51206400\" cy=\"914400\"/>"},
  };
  for (const Case& c : cases) {
    const ScratchFolder scratch;
    const std::string path = scratch.file("sized.pptx");
    PptDocument package(path);
    SlideWriter writer(package.AppendSlide());
    package.SetPageSize(c.width, c.height);
    ASSERT_EQ(package.Save(), morvent::base::kSuccess) << c.name;
    EXPECT_NE(part(morvent::fixtures::zip_entries(path), "ppt/presentation.xml").find(c.expected),
              std::string::npos)
        << c.name;
  }
}

TEST(PptPackageTest, TwoSlidesAreListedFromIdTwoHundredFiftySixAndRelationshipSix) {
  const ScratchFolder scratch;
  const std::string path = scratch.file("two.pptx");
  PptDocument package(path);
  // Each pass appends a slide and drops its writer at once, leaving two slides without objects.
  for (int i = 0; i < 2; ++i) SlideWriter writer(package.AppendSlide());
  package.SetPageSize(612, 792);
  ASSERT_EQ(package.Save(), morvent::base::kSuccess);
  const auto entries = morvent::fixtures::zip_entries(path);
  // Slide ids start at 256, the smallest value the format allows. Id and relationship number rise
  // together, and the notes size stays as in the empty package although the slide size is now 612
  // by 792 pt.
  EXPECT_NE(part(entries, "ppt/presentation.xml")
                .find("<p:sldIdLst><p:sldId id=\"256\" r:id=\"rId6\"/><p:sldId id=\"257\" r:id=\"rId7\"/>"
                      "</p:sldIdLst><p:sldSz cx=\"7772400\" cy=\"10058400\"/><p:notesSz cx=\"6858000\" "
                      "cy=\"9144000\"/>"),
            std::string::npos);
  const std::string rels = part(entries, "ppt/_rels/presentation.xml.rels");
  // The ids must agree with those in the slide list above, since that is how a slide entry finds
  // its part. The match runs to the closing tag, so the slides come last.
  EXPECT_NE(rels.find(std::string("<Relationship Id=\"rId6\" Type=\"") + kSlideType +
                      "\" Target=\"slides/slide1.xml\"/><Relationship Id=\"rId7\" Type=\"" + kSlideType +
                      "\" Target=\"slides/slide2.xml\"/></Relationships>"),
            std::string::npos);
  const std::string overrides = part(entries, "[Content_Types].xml");
  const std::string slide_type = "application/vnd.openxmlformats-officedocument.presentationml.slide+xml";
  // The match starts at the end of the override for app.xml and runs to the closing tag, which
  // pins the slides after the fixed parts and in order.
  EXPECT_NE(overrides.find("app.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.extended-"
                           "properties+xml\"/><Override PartName=\"/ppt/slides/slide1.xml\" ContentType=\"" +
                           slide_type + "\"/><Override PartName=\"/ppt/slides/slide2.xml\" ContentType=\"" +
                           slide_type + "\"/></Types>"),
            std::string::npos);
  EXPECT_NE(part(entries, "docProps/app.xml").find("<Slides>2</Slides>"), std::string::npos);
  EXPECT_TRUE(entries.count("ppt/slides/_rels/slide2.xml.rels"));
  // Kept in a named variable because the match results below point into this string and are read
  // after the search.
  const std::string core = part(entries, "docProps/core.xml");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(
      core, match,
      std::regex(R"(<dcterms:created xsi:type="dcterms:W3CDTF">(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3})</dcterms:created>)"
                 R"(<dcterms:modified xsi:type="dcterms:W3CDTF">(.*)</dcterms:modified>)")))
      << core;
  // The pattern checks the form of the created time only; this comparison carries it over to the
  // modified time, as both must hold the same value.
  EXPECT_EQ(match[1], match[2]);
  EXPECT_NE(core.find("<dc:description>Powered by Morvent 1.2.0</dc:description>"), std::string::npos);
  EXPECT_OOXML_VALID(path);
}

TEST(PptPackageTest, ImagesAndLinksShareTheSlideRelationshipNumbers) {
  // `Save` is not called in this test. The image paths need not exist either, because appending
  // only records them.
  PptDocument package("unused.pptx");
  auto slide = package.AppendSlide();
  // Numbers given out to images start at rId2 and come from one counter per slide, which stands at
  // 4 after two images. The two maps lead from the relationship id to the part name in the
  // package, and from the part name to the file it is read from.
  EXPECT_EQ(slide->AppendImageToSlide("/w/image_1_1.jpg"), "rId2");
  EXPECT_EQ(slide->AppendImageToSlide("/w/image_1_2.png"), "rId3");
  EXPECT_EQ(slide->image_rels.at("rId3"), "ppt/media/image_1_2.png");
  EXPECT_EQ(slide->media_sources.at("ppt/media/image_1_1.jpg"), "/w/image_1_1.jpg");
  EXPECT_EQ(slide->next_rel_number, 4);
  // A null parent node is reported with false instead of being written to.
  EXPECT_FALSE(PptDocument::AddRelationship(pugi::xml_node(), "rId9", "t", "x"));
}

TEST(PptPackageTest, UnreadableImageIsLeftOutWithItsRelationshipAndPicture) {
  const ScratchFolder scratch;
  const std::string path = scratch.file("images.pptx");
  PptDocument package(path);
  auto slide = package.AppendSlide();
  SlideWriter writer(slide);
  // The path is a prefix, and the slide and image numbers and the extension are added to it,
  // giving image_1_1.jpg and image_1_2.jpg.
  writer.set_image_temp_path(scratch.file("image"));
  nimbel::common::ImageObject kept;
  kept.rect = {10, 10, 50, 50};
  kept.width = kept.height = 4;
  kept.channels = 3;
  // 4 * 4 pixels * 3 channels = 48 bytes, the exact size the image's dimensions call for.
  kept.pixels.assign(48, 200);
  nimbel::common::ImageObject lost = kept;
  writer.add_image(&kept);
  writer.add_image(&lost);
  // Removed after the writer has made the file and before `Save` reads it, so the second image is
  // already on the slide when its source turns out to be missing.
  std::filesystem::remove(scratch.file("image_1_2.jpg"));
  // One unreadable image does not make the save fail.
  ASSERT_EQ(package.Save(), morvent::base::kSuccess);
  const auto entries = morvent::fixtures::zip_entries(path);
  EXPECT_TRUE(entries.count("ppt/media/image_1_1.jpg"));
  EXPECT_FALSE(entries.count("ppt/media/image_1_2.jpg"));
  const std::string rels = part(entries, "ppt/slides/_rels/slide1.xml.rels");
  // Finding the first image shows that the part was read, which gives the absence of the second
  // one its meaning. The same holds for rId2 and rId3 in the slide below.
  EXPECT_NE(rels.find("Target=\"../media/image_1_1.jpg\""), std::string::npos);
  EXPECT_EQ(rels.find("image_1_2"), std::string::npos);
  const std::string slide_xml = part(entries, "ppt/slides/slide1.xml");
  EXPECT_NE(slide_xml.find("r:embed=\"rId2\""), std::string::npos);
  // The picture must go together with its relationship, because a reference to an id that is not
  // defined would leave the package broken.
  EXPECT_EQ(slide_xml.find("rId3"), std::string::npos);
  EXPECT_OOXML_VALID(path);
}

TEST(PptPackageTest, FailedWritesAreReportedAndLeaveNoFile) {
  const ScratchFolder scratch;
  const std::string missing_folder = scratch.file("missing/out.pptx");
  // `Save` does not create missing folders: it reports that the output cannot be created.
  EXPECT_EQ(PptDocument(missing_folder).Save(), morvent::base::kOutputCreateFailed);
  EXPECT_FALSE(std::filesystem::exists(missing_folder));

  // A file size limit makes the writes fail part-way.
  const std::string limited = scratch.file("limited.pptx");
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // Only the soft limit is lowered. An ordinary process may raise that again up to the hard limit,
  // whereas a lowered hard limit could not be restored.
  small.rlim_cur = 2048;
  // By default this signal ends the process when a write passes the limit. When it is ignored, the
  // write returns an error instead, which is what the test needs, so this has to come before the
  // limit is set.
  const sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked later. Limit and signal handling apply to the whole process, so
  // both are put back before the checks and before other code writes files.
  const int result = PptDocument(limited).Save();
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_EQ(result, morvent::base::kOutputWriteFailed);
  // The file could be created, unlike in the first case, and the writing failed afterwards, so a
  // partly written package must have been removed.
  EXPECT_FALSE(std::filesystem::exists(limited));
}

}  // namespace
}  // namespace velppt::testing
