// Language tags of converted documents: each run's w:lang names the script of its own letters,
// whatever face it is set in and whatever the process converted before.
#include <gtest/gtest.h>

#include <map>
#include <pugixml.hpp>
#include <string>

#include "../api/scratch_folder.h"
#include "docx_conversion_support.h"
#include "fixtures/named_font_fixtures.h"
#include "pdf/reader_test_support.h"

namespace {

using morvent::testing::ScratchFolder;

// Fonts whose substitutes (Carlito, DejaVu) declare the Thai code page beside Latin.
std::string latin_on_thai_code_page_faces_pdf() {
  return morvent::fixtures::named_fonts_pdf(
      "latin_on_thai_code_page_faces.pdf",
      {{"Calibri", 32, "/usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf", "Numbers of words here"},
       {"DejaVuSans", 32, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "Sans words here"},
       {"DejaVuSansMono", 33, "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", "int code = 1;"}});
}

// The w:lang attributes of every run with text, one "val|eastAsia|bidi" entry per run text.
std::map<std::string, std::string> run_languages(const std::map<std::string, std::string>& parts) {
  pugi::xml_document xml;
  morvent::testing::parse_part(parts, "word/document.xml", xml);
  std::map<std::string, std::string> languages;
  for (const pugi::xpath_node& run : xml.select_nodes("//w:r[w:t]")) {
    const pugi::xml_node lang = run.node().child("w:rPr").child("w:lang");
    languages[run.node().child_value("w:t")] = std::string(lang.attribute("w:val").value()) + "|" +
                                               lang.attribute("w:eastAsia").value() + "|" +
                                               lang.attribute("w:bidi").value();
  }
  return languages;
}

class DocxRunLanguageConversionTest : public morvent::base::testing::ReaderTest {};

TEST_F(DocxRunLanguageConversionTest, LatinRunsOnThaiCodePageFacesAreEnglish) {
  const ScratchFolder scratch;
  const auto languages =
      run_languages(morvent::testing::convert_to_docx(latin_on_thai_code_page_faces_pdf(), scratch.file("latin.docx")));
  ASSERT_FALSE(languages.empty());
  for (const auto& [text, language] : languages) EXPECT_EQ(language, "en-US|en-US|") << text;
}

TEST_F(DocxRunLanguageConversionTest, ThaiAndHebrewLettersTagTheComplexSlot) {
  const ScratchFolder scratch;
  const auto languages = run_languages(
      morvent::testing::convert_to_docx(morvent::fixtures::mixed_script_font_pdf(), scratch.file("mixed.docx")));
  int thai = 0;
  int hebrew = 0;
  for (const auto& [text, language] : languages) {
    if (text.find("\u0E01") != std::string::npos) {
      ++thai;
      EXPECT_NE(language.find("|th-TH"), std::string::npos) << text << ": " << language;
    }
    if (text.find("\u05D0") != std::string::npos) {
      ++hebrew;
      EXPECT_NE(language.find("|he-IL"), std::string::npos) << text << ": " << language;
    }
    EXPECT_NE(language.rfind("th-TH", 0), 0u) << text << ": no Latin slot in Thai";
  }
  EXPECT_EQ(thai, 1);
  EXPECT_EQ(hebrew, 1);
}

// The same document after another gives the same bytes: no cache or process state moves a tag.
TEST_F(DocxRunLanguageConversionTest, TagsDoNotDependOnWhatRanBefore) {
  const ScratchFolder scratch;
  const std::string pdf = latin_on_thai_code_page_faces_pdf();
  const auto first = morvent::testing::convert_to_docx(pdf, scratch.file("first.docx"));
  morvent::testing::convert_to_docx(morvent::fixtures::mixed_script_font_pdf(), scratch.file("between.docx"));
  const auto again = morvent::testing::convert_to_docx(pdf, scratch.file("again.docx"));
  ASSERT_TRUE(first.contains("word/document.xml"));
  EXPECT_EQ(first.at("word/document.xml"), again.at("word/document.xml"));
  EXPECT_EQ(first.at("word/styles.xml"), again.at("word/styles.xml"));
}

}  // namespace
