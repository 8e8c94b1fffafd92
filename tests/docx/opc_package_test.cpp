/*
 * Checks how a package of parts, content types and relationships is turned into XML strings and
 * then into a .docx zip archive. Tests fill a Package and compare the text of its build methods
 * byte for byte, or pass it to writeToDocx and read the archive back. The failure tests also list
 * the output folder, since a save that fails must leave the earlier file whole and no temporary
 * file behind.
 */
#include "docx/package/package.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "docx/package/docx_file.h"
#include "docx_test_support.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/zip_reader.h"

namespace razizov::testing::opc_package {
namespace {

using opc::Package;
using opc::Relationship;

const std::string kDecl = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
const std::string kRelsNs = "http://schemas.openxmlformats.org/package/2006/relationships";
const std::string kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// These two entries open the content type list even in an empty package, so the expected strings
// below start with them.
const std::string kFixedDefaults =
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)";

// An empty type adds no Override entry, so such a part relies on the Default for its extension.
opc::Part xml_part(const std::string& name, const std::string& text, const std::string& type) {
  return opc::Part{name, std::vector<std::uint8_t>(text.begin(), text.end()), type};
}

// The iterator gives entries in no set order, so a caller that expects more than one name must
// sort the result.
std::vector<std::string> folder_listing(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

TEST(OpcPackage, EmptyPackageZipsToTheTwoFixedEntries) {
  const Package package;
  EXPECT_EQ(package.buildContentTypesXml(),
            kDecl + R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)" +
                kFixedDefaults + "</Types>");
  EXPECT_EQ(package.buildRootRelsXml(), kDecl + R"(<Relationships xmlns=")" + kRelsNs + R"("/>)");
  ScratchDir dir;
  const std::string path = dir.file("empty.docx");
  ASSERT_TRUE(opc::writeToDocx(package, path, 6));
  EXPECT_EQ(morvent::fixtures::zip_entry_names(path),
            (std::vector<std::string>{"[Content_Types].xml", "_rels/.rels"}));
  EXPECT_EQ(folder_listing(dir.path), std::vector<std::string>{"empty.docx"});
}

TEST(OpcPackage, ContentTypeEntriesKeepTheirFirstPosition) {
  Package package;
  package.addDefaultContentType("xml", "text/plain");
  package.addDefaultContentType("rels", "text/plain");
  package.addDefaultContentType("png", "image/png");
  package.addOverrideContentType("/word/a.xml", "type/one");
  package.addDefaultContentType("XML", "text/xml");
  package.addOverrideContentType("/word/a.xml", "type/two");
  package.addPart(xml_part("word/b.xml", "<b/>", "type/b"));
  package.addPart(xml_part("/word/c.xml", "<c/>", "type/c"));
  package.addPart(xml_part("word/media/image1.png", "png", ""));
  package.addPart(xml_part("word/b.xml", "<b/>", "type/b2"));
  // The attempts to change xml and rels are ignored. /word/a.xml takes its second type but stays
  // at its first place, ahead of the XML entry added between the two calls. Extensions compare by
  // case, so XML is an entry apart from xml. Part names get a leading slash if they have none, and
  // the png part has an empty type and so no Override.
  EXPECT_EQ(package.buildContentTypesXml(),
            kDecl + R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)" +
                kFixedDefaults +
                R"(<Default Extension="png" ContentType="image/png"/>)"
                R"(<Override PartName="/word/a.xml" ContentType="type/two"/>)"
                R"(<Default Extension="XML" ContentType="text/xml"/>)"
                R"(<Override PartName="/word/b.xml" ContentType="type/b2"/>)"
                R"(<Override PartName="/word/c.xml" ContentType="type/c"/>)"
                "</Types>");
}

TEST(OpcPackage, RelationshipPartsFollowTheirOwnersForm) {
  Package package;
  package.addPartRelationship("word/document.xml", {"rId1", kRel + "settings", "settings.xml", false});
  package.addPartRelationship("word/document.xml", {"rId2", kRel + "image", "media/image1.png", false});
  package.addPartRelationship("word/document.xml", {"rId3", kRel + "hyperlink", "https://a.b/?x=1&y=2", true});
  package.addPartRelationship("word/document.xml", {"rId4", kRel + "styles", "styles.xml", false});
  package.addPartRelationship("word/header1.xml", {"rId1", kRel + "hyperlink", "https://a.b/", true});
  package.ensurePartRels("word/footer1.xml");
  // Spacing counts in this comparison: the settings and image links end in a space before the
  // slash, the hyperlink and styles links do not. The ampersand of the URL comes out escaped.
  EXPECT_EQ(*package.buildPartRelsXml("word/document.xml"),
            kDecl + R"(<Relationships xmlns=")" + kRelsNs + R"(">)" +
                R"(<Relationship Id="rId1" Type=")" + kRel + R"(settings" Target="settings.xml" />)" +
                R"(<Relationship Id="rId2" Type=")" + kRel + R"(image" Target="media/image1.png" />)" +
                R"(<Relationship Id="rId3" Type=")" + kRel +
                R"(hyperlink" Target="https://a.b/?x=1&amp;y=2" TargetMode="External"/>)" +
                R"(<Relationship Id="rId4" Type=")" + kRel + R"(styles" Target="styles.xml"/>)" +
                "</Relationships>");
  // For the header TargetMode comes before Target, the reverse of the document's order, so the
  // form depends on the owner.
  EXPECT_EQ(*package.buildPartRelsXml("word/header1.xml"),
            kDecl + R"(<Relationships xmlns=")" + kRelsNs + R"(">)" +
                R"(<Relationship Id="rId1" Type=")" + kRel +
                R"(hyperlink" TargetMode="External" Target="https://a.b/"/>)" + "</Relationships>");
  // ensurePartRels records an owner with no links, which gives an empty relationship part with
  // line breaks; an owner that was not recorded gives no value.
  EXPECT_EQ(*package.buildPartRelsXml("word/footer1.xml"),
            kDecl + "\n" + R"(<Relationships xmlns=")" + kRelsNs + R"(" />)" + "\n");
  EXPECT_FALSE(package.buildPartRelsXml("word/styles.xml").has_value());
  EXPECT_TRUE(package.partRelationships("word/styles.xml").empty());
}

TEST(OpcPackage, RelationshipEntryNames) {
  EXPECT_EQ(opc::relationship_part_name("word/document.xml"), "word/_rels/document.xml.rels");
  EXPECT_EQ(opc::relationship_part_name("word/theme/theme1.xml"), "word/theme/_rels/theme1.xml.rels");
  EXPECT_EQ(opc::relationship_part_name("top.xml"), "_rels/top.xml.rels");
}

TEST(OpcPackage, PartsAreFollowedByTheirRelationshipParts) {
  Package package;
  package.addRootRelationship({"rId1", kRel + "officeDocument", "word/document.xml", false});
  package.addPart(xml_part("word/styles.xml", "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"/>",
                           "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"));
  package.addPart(xml_part("word/document.xml",
                           "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body/></w:document>",
                           "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"));
  package.addPartRelationship("word/document.xml", {"rId1", kRel + "styles", "styles.xml", false});
  ScratchDir dir;
  const std::string path = dir.file("parts.docx");
  // Both levels lie outside zlib's range of -1 to 9, and the save must still succeed; the second
  // pass writes over the first file.
  for (int level : {-3, 12}) {
    ASSERT_TRUE(opc::writeToDocx(package, path, level)) << level;
    EXPECT_EQ(morvent::fixtures::zip_entry_names(path),
              (std::vector<std::string>{"[Content_Types].xml", "_rels/.rels", "word/styles.xml",
                                        "word/document.xml", "word/_rels/document.xml.rels"}));
  }
  EXPECT_OOXML_VALID(path);
}

TEST(OpcPackage, RelativeAndLongOutputNames) {
  ScratchDir dir;
  // The working directory belongs to the whole process, so it is put back before the result is
  // checked, and the result waits in a bool.
  const auto saved = std::filesystem::current_path();
  std::filesystem::current_path(dir.path);
  const bool relative_ok = opc::writeToDocx(Package(), "relative.docx", 6);
  std::filesystem::current_path(saved);
  EXPECT_TRUE(relative_ok);
  // On Linux the limit is 255 bytes, so adding more than 5 characters to this 250-character name
  // would make it too long to create.
  const std::string long_name(250, 'n');  // the temporary name must not grow past NAME_MAX
  EXPECT_TRUE(opc::writeToDocx(Package(), dir.file(long_name), 6));
  std::vector<std::string> listing = folder_listing(dir.path);
  std::sort(listing.begin(), listing.end());
  EXPECT_EQ(listing, (std::vector<std::string>{long_name, "relative.docx"}));
}

TEST(OpcPackage, UnwritableOutputFailsWithoutLeavingAFile) {
  ScratchDir dir;
  const Package package;
  // The missing parent folder is not created, so the listing stays empty.
  EXPECT_FALSE(opc::writeToDocx(package, dir.file("missing/out.docx"), 6));
  EXPECT_TRUE(folder_listing(dir.path).empty());
  // A folder in the way: the archive is built, the rename fails, the folder stays.
  std::filesystem::create_directory(dir.path / "taken.docx");
  EXPECT_FALSE(opc::writeToDocx(package, dir.file("taken.docx"), 6));
  EXPECT_EQ(folder_listing(dir.path), std::vector<std::string>{"taken.docx"});
  EXPECT_TRUE(std::filesystem::is_directory(dir.path / "taken.docx"));
}

// Runs writeToDocx with the process's file-size limit lowered to `limit` bytes, so the
// archive fails part way; the limit and the signal it raises are restored afterwards.
bool write_with_size_limit(const Package& package, const std::string& path, rlim_t limit) {
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  // By default SIGXFSZ ends the process; once it is ignored, a write past the limit fails with
  // EFBIG and writeToDocx can report it.
  const auto previous_handler = ::signal(SIGXFSZ, SIG_IGN);
  // A soft limit may not exceed the hard one, hence the min; the hard limit is kept so that the
  // soft one can be raised again afterwards.
  const rlimit lowered{std::min(limit, saved.rlim_max), saved.rlim_max};
  ::setrlimit(RLIMIT_FSIZE, &lowered);
  const bool ok = opc::writeToDocx(package, path, 6);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous_handler);
  return ok;
}

TEST(OpcPackage, FailedSaveLeavesThePreviousFileAndNoPartialArchive) {
  std::mt19937 random(7);
  std::string noise(200000, '\0');
  // The 200000 bytes stay near that size after deflate, well past the 65536-byte limit, so the
  // write must fail; the fixed seed repeats the same bytes on each run.
  for (char& c : noise) c = static_cast<char>(random());  // does not compress
  Package package;
  package.addPart(xml_part("word/media/noise.bin", noise, "application/octet-stream"));
  ScratchDir dir;
  const std::string path = dir.file("out.docx");
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the save.
  std::ofstream(path) << "previous";
  EXPECT_FALSE(write_with_size_limit(package, path, 64 * 1024));
  EXPECT_EQ(folder_listing(dir.path), std::vector<std::string>{"out.docx"});
  std::ifstream in(path);
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "previous");
  // With the limit restored the same package replaces the old file, which shows that size was the
  // cause of the failure.
  EXPECT_TRUE(opc::writeToDocx(package, path, 6));
  EXPECT_EQ(morvent::fixtures::zip_entries(path)["word/media/noise.bin"], noise);
}

}  // namespace
}  // namespace razizov::testing::opc_package
