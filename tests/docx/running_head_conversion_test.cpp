#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "../api/scratch_folder.h"
#include "docx_conversion_support.h"
#include "fixtures/page_number_fixtures.h"
#include "fixtures/xml_parse.h"
#include "pdf/reader_test_support.h"

namespace morvent::conversion::docx::testing::running_head_conversion {
namespace {

// The host's layout of every page, in pixels of the 1536 px high A4 raster (1.8242 px/pt): the
// running head between 20 and 50 pt from the top, the body paragraph between 130 and 165 pt.
constexpr const char* kHeadAndBody =
    R"({"objects":[{"type":"header","confidence":0.9,"rect":{"left":109,"top":36,"right":730,"bottom":91}},)"
    R"({"type":"paragraph","confidence":0.9,"rect":{"left":109,"top":237,"right":730,"bottom":301}}]})";

bool layout_run(const char*) { return true; }
const char* layout_result() { return kHeadAndBody; }

// The text of a part as a word processor shows it (fallback copies of text boxes left out).
std::string text_of(const std::string& xml) {
  pugi::xml_document document;
  document.load_string(xml.c_str(), morvent::fixtures::kKeepBlanks);
  std::string text;
  for (const auto& node : document.select_nodes("//w:t[not(ancestor::mc:Fallback)]")) text += node.node().text().get();
  return text;
}

class RunningHeadConversionTest : public base::testing::ReaderTest {};

// Running heads that differ between odd and even pages stay apart: every page's section refers
// to the header part holding its own head (one part per head, so two here), and the heads leave
// the body.
TEST_F(RunningHeadConversionTest, OddAndEvenHeadsKeepTheirOwnHeaderPart) {
  const morvent::testing::ScratchFolder scratch;
  const std::string input = morvent::fixtures::odd_even_running_heads_pdf();
  ASSERT_FALSE(input.empty());
  CConvertOptions options = morvent::testing::host_docx_options();
  options.ai_layout = true;
  CConvertCallback callback{};
  callback.ai_layout_run = layout_run;
  callback.ai_layout_result = layout_result;
  const auto parts = morvent::testing::convert_to_docx(input, scratch.file("heads.docx"), options, &callback);
  ASSERT_FALSE(parts.empty());

  pugi::xml_document rels;
  rels.load_string(parts.at("word/_rels/document.xml.rels").c_str());
  std::map<std::string, std::string> targets;
  for (const auto& node : rels.select_nodes("//*[local-name()='Relationship']")) {
    targets[node.node().attribute("Id").value()] = node.node().attribute("Target").value();
  }
  pugi::xml_document body;
  body.load_string(parts.at("word/document.xml").c_str(), morvent::fixtures::kKeepBlanks);
  std::vector<std::string> heads;
  for (const auto& node : body.select_nodes("//w:sectPr/w:headerReference")) {
    EXPECT_STREQ(node.node().attribute("w:type").value(), "default");
    heads.push_back(text_of(parts.at("word/" + targets[node.node().attribute("r:id").value()])));
  }
  EXPECT_EQ(heads, (std::vector<std::string>{"Annual Report", "Results Chapter", "Annual Report", "Results Chapter"}));
  int header_parts = 0;
  for (const auto& [name, xml] : parts) header_parts += name.rfind("word/header", 0) == 0 ? 1 : 0;
  EXPECT_EQ(header_parts, 2) << "each head is one part, referenced again where it comes back";
  const std::string body_text = text_of(parts.at("word/document.xml"));
  EXPECT_EQ(body_text.find("Annual Report"), std::string::npos) << body_text;
  EXPECT_NE(body_text.find("Body text of sheet D."), std::string::npos) << body_text;
}

}  // namespace
}  // namespace morvent::conversion::docx::testing::running_head_conversion
