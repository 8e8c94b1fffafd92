#include "docx/evidence/word_body_emission_contract.h"

#include <gtest/gtest.h>

#include <map>

#include "docx/model/document.h"
#include "docx/model/text_frame.h"

namespace morvent::conversion::docx {
namespace {

using razizov::model::InlineNode;

constexpr std::uint64_t kToken1 = (std::uint64_t{3} << 32) | 1;
constexpr std::uint64_t kToken2 = (std::uint64_t{3} << 32) | 2;

// A body of a spacer, a paragraph with two recorded nodes and one unrecorded node, a text
// frame with one recorded node inside, and a table with a source rectangle.
struct Body {
  razizov::model::Doc doc;
  std::map<const InlineNode*, std::pair<std::uint64_t, SourceOutputContainer>> outputs;
  std::map<const razizov::model::Table*, SourceOutputRect> tables;

  Body() {
    doc.appendParagraph();
    auto& paragraph = doc.appendParagraph();
    outputs[&paragraph.appendText("a")] = {kToken1, SourceOutputContainer::kImageObject};
    paragraph.appendText("not recorded");
    auto& frame = paragraph.appendTextFrame({0, 0, 100, 100}, false, "", "", false);
    outputs[&frame.appendParagraph().appendText("b")] = {kToken2, SourceOutputContainer::kFatImage};
    auto& framed = paragraph.appendTextFrame({0, 0, 100, 100}, false, "", "", false);
    framed.zOrder = 5;
    tables[&doc.appendTable(1, 1)] = {1, 2, 3, 4};
  }

  WordBodyEmissionContract inspect(std::size_t first, std::size_t end, int& z) const {
    return inspect_word_body_emission_contract(
        doc.blocks, first, end, 3, z,
        [this](const InlineNode& node) {
          auto found = outputs.find(&node);
          return found == outputs.end() ? std::uint64_t{0} : found->second.first;
        },
        [this](const InlineNode& node) -> std::optional<SourceOutputContainer> {
          auto found = outputs.find(&node);
          if (found == outputs.end()) return std::nullopt;
          return found->second.second;
        },
        [this](const razizov::model::Table& table) -> std::optional<SourceOutputRect> {
          auto found = tables.find(&table);
          if (found == tables.end()) return std::nullopt;
          return found->second;
        });
  }
};

TEST(WordBodyEmissionContractTest, InspectionCollectsRecordedOutputsInBodyOrder) {
  const Body body;
  int z = 0x0F000000;
  const WordBodyEmissionContract emitted = body.inspect(0, body.doc.blocks.size(), z);
  EXPECT_EQ(emitted.page_number, 3);
  const std::vector<WordBodyEmittedOutput> expected = {
      {kToken1, SourceOutputContainer::kImageObject}, {kToken2, SourceOutputContainer::kFatImage}};
  EXPECT_EQ(emitted.outputs, expected);
  ASSERT_EQ(emitted.tables.size(), 1u);
  EXPECT_EQ(emitted.tables[0].right, 3);
  EXPECT_EQ(z, 0x0F000000 + 1024);  // only the frame without its own relativeHeight counts

  int z2 = 0;
  const WordBodyEmissionContract part = body.inspect(0, 1, z2);
  EXPECT_TRUE(part.outputs.empty());
  EXPECT_TRUE(part.tables.empty());
}

TEST(WordBodyEmissionContractTest, MatchingComparesPageOutputsAndTables) {
  const Body body;
  int z = 0;
  const WordBodyEmissionContract emitted = body.inspect(0, body.doc.blocks.size(), z);
  WordBodyEmissionContract expected = emitted;
  EXPECT_TRUE(word_body_emission_contract_matches(expected, emitted));
  std::swap(expected.outputs[0], expected.outputs[1]);
  EXPECT_FALSE(word_body_emission_contract_matches(expected, emitted)) << "order";
  expected = emitted;
  expected.outputs[0].container = SourceOutputContainer::kPathVisual;
  EXPECT_FALSE(word_body_emission_contract_matches(expected, emitted)) << "container";
  expected = emitted;
  expected.tables[0].left = 0;
  EXPECT_FALSE(word_body_emission_contract_matches(expected, emitted)) << "table";
  expected = emitted;
  expected.page_number = 4;
  EXPECT_FALSE(word_body_emission_contract_matches(expected, emitted)) << "page";
}

}  // namespace
}  // namespace morvent::conversion::docx
