/*
 * Converts PDFs to OFD packages through the C interface, then unzips each result and follows its
 * XML links as an OFD reader would. Helpers turn a package into a map from entry name to bytes,
 * parse single entries from it and resolve names against the folder of the entry that refers to
 * them. The tests check that links, ids and text agree across the package, and that a page's
 * picture covers the page exactly. One test stops after extraction to look at the pages before
 * they are saved, and the last checks the return codes and that failed or cancelled runs leave no
 * output behind.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "../../api/processing_converter.h"
#include "../../api/scratch_folder.h"
#include "fixtures/fixture_paths.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/shell_command.h"
#include "fixtures/word_f1.h"
#include "fixtures/zip_reader.h"
#include "morvent/morvent_c.h"
#include "pdf/reader_test_support.h"

namespace ofd_converter {
namespace {

using morvent::testing::ScratchFolder;
using Entries = std::map<std::string, std::string>;

class OfdConverterTest : public morvent::base::testing::ReaderTest {};

// The options are all zero, and the result is the plain return code: 0 on success, with 1, 8 and 9
// expected further down.
int convert(const std::string& input, const std::string& output, CConvertCallback* callback = nullptr) {
  return Zorv_StartPDFToOfd(input.c_str(), "", output.c_str(), CConvertOptions{}, callback);
}

// The entry `name` parsed; an empty document when it is missing or not well-formed.
pugi::xml_document parsed(const Entries& entries, const std::string& name) {
  pugi::xml_document xml;
  const auto entry = entries.find(name);
  // The size and data are touched only when the entry was found. The reset clears whatever a
  // failed parse left behind, so lookups in the result give null nodes and empty strings, and a
  // test fails on the values it compares.
  if (entry == entries.end() || !xml.load_buffer(entry->second.data(), entry->second.size())) xml.reset();
  return xml;
}

// The folder part of an entry name, with its slash ("" at the top).
std::string folder_of(const std::string& name) {
  // "Doc_0/Document.xml" gives "Doc_0/", which can be put straight before a relative name.
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? "" : name.substr(0, slash + 1);
}

TEST_F(OfdConverterTest, PackageLeadsFromItsEntryToEveryPageWithTheSourceText) {
  const ScratchFolder scratch;
  const std::string output = scratch.file("sample.ofd");
  ASSERT_EQ(convert(morvent::fixtures::sample_pdf(), output), 0);
  const Entries entries = morvent::fixtures::zip_entries(output);

  const pugi::xml_document entry = parsed(entries, "OFD.xml");
  // pugixml returns a null node for a missing child, so a break anywhere in this chain ends as an
  // empty name and stops the test at the assertion.
  const std::string root_name = entry.child("ofd:OFD").child("ofd:DocBody").child_value("ofd:DocRoot");
  ASSERT_EQ(root_name, "Doc_0/Document.xml");
  const std::string doc_folder = folder_of(root_name);
  const pugi::xml_document document = parsed(entries, root_name);
  const pugi::xml_node common = document.child("ofd:Document").child("ofd:CommonData");
  // std::stol throws on empty text, so a document without this element fails here.
  const long max_id = std::stol(common.child_value("ofd:MaxUnitID"));

  // Every picture a page draws is a media file of the document's resources.
  const std::string resources = doc_folder + common.child_value("ofd:DocumentRes");
  const pugi::xml_document media = parsed(entries, resources);
  // Media names are relative to BaseLoc, which is itself relative to the document's folder: a
  // BaseLoc of "Res" and a file "image_3.jpg" give "Doc_0/Res/image_3.jpg", the form used as a key
  // in the entry map.
  const std::string media_folder = doc_folder + media.child("ofd:Res").attribute("BaseLoc").value() + "/";
  std::map<std::string, std::string> media_files;
  for (pugi::xml_node item : media.child("ofd:Res").child("ofd:MultiMedias").children("ofd:MultiMedia")) {
    media_files[item.attribute("ID").value()] = media_folder + item.child_value("ofd:MediaFile");
  }
  std::set<std::string> fonts;
  const pugi::xml_document public_res = parsed(entries, doc_folder + common.child_value("ofd:PublicRes"));
  for (pugi::xml_node font : public_res.child("ofd:Res").child("ofd:Fonts").children("ofd:Font")) {
    fonts.insert(font.attribute("ID").value());
  }

  std::string text;
  // The set is sorted, so its last element is the largest id and one comparison with MaxUnitID is
  // enough.
  std::set<long> ids;
  int pages = 0;
  for (pugi::xml_node page : document.child("ofd:Document").child("ofd:Pages").children("ofd:Page")) {
    ++pages;
    ids.insert(page.attribute("ID").as_llong());
    const pugi::xml_document content = parsed(entries, doc_folder + page.attribute("BaseLoc").value());
    const pugi::xml_node layer = content.child("ofd:Page").child("ofd:Content").child("ofd:Layer");
    ASSERT_TRUE(layer) << page.attribute("BaseLoc").value();
    for (pugi::xml_node object : layer.children()) {
      ids.insert(object.attribute("ID").as_llong());
      // Pictures must lead to a media file that is really in the package. Whatever else the layer
      // holds is taken as text, so a new kind of object would fail the font check.
      if (std::string(object.name()) == "ofd:ImageObject") {
        const auto file = media_files.find(object.attribute("ResourceID").value());
        ASSERT_NE(file, media_files.end());
        EXPECT_EQ(entries.count(file->second), 1u) << file->second;
      } else {
        EXPECT_EQ(fonts.count(object.attribute("Font").value()), 1u);
        // The space keeps the last word of one object from joining the first word of the next,
        // which would lower the word score.
        text += std::string(object.child_value("ofd:TextCode")) + " ";
      }
    }
  }
  EXPECT_EQ(pages, 2);
  EXPECT_FALSE(ids.empty());
  EXPECT_LE(*ids.rbegin(), max_id) << "MaxUnitID covers every id";
  // The skip comes this late so that the checks above run even where pdftotext is not installed.
  MORVENT_SKIP_WITHOUT_TOOLS("pdftotext");
  const std::optional<std::string> reference = morvent::fixtures::pdftotext(morvent::fixtures::sample_pdf());
  ASSERT_TRUE(reference) << "pdftotext cannot read the sample";
  EXPECT_GE(morvent::fixtures::word_f1(*reference, text).value_or(0), 0.95) << text;
  for (const auto& [name, bytes] : entries) {
    // The length test comes first because size() - 4 would wrap around for a shorter name and make
    // compare throw.
    const bool xml = name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0;
    EXPECT_TRUE(!xml || bytes.find("vel_") == std::string::npos) << name << " names the work folder";
  }
}

// Answers yes from the first time it is asked, so the conversion is cancelled at its first check.
bool cancel_now() { return true; }

// Every page is kept until the package is written: its whole-page picture waits on disk, so a
// long document does not hold one render per page in memory.
TEST_F(OfdConverterTest, PagePicturesWaitOnDiskUntilTheSave) {
  const ScratchFolder scratch;
  morvent::base::InternalConvertOptions options{};
  morvent::testing::ProcessingConverter converter(morvent::fixtures::sample_pdf(), scratch.file("out.ofd"),
                                                  nimbel::common::ConvertType::kOfd, options);
  // Only the extraction runs here, so the pages are seen in the state in which they wait for the
  // save.
  ASSERT_EQ(converter.extract(), morvent::base::kSuccess);
  ASSERT_FALSE(converter.pages().empty());
  for (const nimbel::common::Page& page : converter.pages()) {
    ASSERT_FALSE(page.images.empty()) << "page " << page.number;
    const nimbel::common::ImageObject& picture = page.images.front();
    EXPECT_TRUE(picture.spilled) << "page " << page.number;
    // The pixels are gone from memory while has_data() still holds, so code that needs the picture
    // must not take an empty pixel buffer for a missing picture.
    EXPECT_TRUE(picture.pixels.empty()) << "page " << page.number;
    EXPECT_TRUE(picture.has_data()) << "page " << page.number;
    // As the JPEG the render went through, far cheaper to write and read than a PNG.
    EXPECT_EQ(std::filesystem::path(picture.spill_path).extension(), ".jpg") << "page " << page.number;
  }
}

// Slides whose background shapes reach the page edges: each page draws one picture, its render,
// exactly over the page (the shapes get no pictures of their own, which once widened it).
TEST_F(OfdConverterTest, PagePictureLiesExactlyOverThePageUnderEdgeToEdgeDrawings) {
  const std::filesystem::path source = morvent::fixtures::corpus_dir() / "firamath-demo.pdf";
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(source);
  const ScratchFolder scratch;
  const std::string output = scratch.file("slides.ofd");
  ASSERT_EQ(convert(source.string(), output), 0);
  const Entries entries = morvent::fixtures::zip_entries(output);
  const pugi::xml_document document = parsed(entries, "Doc_0/Document.xml");
  int pages = 0;
  for (pugi::xml_node page : document.child("ofd:Document").child("ofd:Pages").children("ofd:Page")) {
    ++pages;
    const pugi::xml_document content = parsed(entries, std::string("Doc_0/") + page.attribute("BaseLoc").value());
    const pugi::xml_node area = content.child("ofd:Page").child("ofd:Area");
    const pugi::xml_node layer = content.child("ofd:Page").child("ofd:Content").child("ofd:Layer");
    const auto pictures = layer.children("ofd:ImageObject");
    // The assertion also guarantees that the picture read in the next check exists.
    ASSERT_EQ(std::distance(pictures.begin(), pictures.end()), 1) << page.attribute("BaseLoc").value();
    // The two boxes are compared as text, so they must match in number format and spacing as well
    // as in value.
    EXPECT_STREQ(layer.child("ofd:ImageObject").attribute("Boundary").value(), area.child_value("ofd:PhysicalBox"))
        << page.attribute("BaseLoc").value();
  }
  // The count also catches an empty page list, for which the loop above would check nothing.
  EXPECT_EQ(pages, 5);
}

TEST_F(OfdConverterTest, FailedOrCancelledWritesLeaveNothing) {
  const ScratchFolder scratch;
  // The folder "missing" is never created, so the output cannot be opened. That gives 8, while an
  // output that opens but cannot be written gives 9 below.
  EXPECT_EQ(convert(morvent::fixtures::sample_pdf(), scratch.file("missing/sample.ofd")), 8);
  // A name that leads to a device where every write fails.
  const std::string full = scratch.file("full.ofd");
  std::filesystem::create_symlink("/dev/full", full);
  EXPECT_EQ(convert(morvent::fixtures::sample_pdf(), full), 9);
  // symlink_status looks at the link itself. A plain exists(full) would follow it to /dev/full and
  // stay true after the link was removed.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(full))) << "the failed output is removed";
  CConvertCallback callback{};
  callback.cancel = cancel_now;
  EXPECT_EQ(convert(morvent::fixtures::sample_pdf(), scratch.file("cancelled.ofd"), &callback), 1);
  // One look at the folder covers all three runs, including any work files they might have put
  // beside the output.
  EXPECT_TRUE(scratch.empty());
}

}  // namespace
}  // namespace ofd_converter
