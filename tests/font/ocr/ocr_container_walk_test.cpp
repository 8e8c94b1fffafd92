#include "font/ocr/ocr_container_walk.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "font/ocr/ocr_face_fixtures.h"
#include "font/substitution/substitution_test_support.h"
#include "model/layout_objects.h"

namespace font {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextObject;

TextObject ocr_text(const std::u32string& text, const Rect& box) {
  TextObject result;
  result.rect = box;
  auto span = testing::ocr_span(text, box, 12.0f);
  span.style.matched_font_name = "bodyface";
  result.lines.push_back(testing::ocr_line({span}, box));
  return result;
}

PageObject text_object(ObjectType type, const std::u32string& text, float top, float width = 100) {
  const Rect box{72, top, 72 + width, top + 12};
  PageObject object(type, box, 1.0f, 0);
  *object.get_text() = ocr_text(text, box);
  object.get_text()->type = type;
  return object;
}

PageObject list_object(int32_t chain, int32_t level, const std::u32string& item, float top) {
  const Rect box{72, top, 172, top + 12};
  PageObject object(ObjectType::kOrderedList, box, 1.0f, 0);
  nimbel::common::ListObject& list = *object.get_list();
  list.chain_id = chain;
  list.item_objects.push_back(ocr_text(item, box));
  list.items.push_back({});
  list.items.back().level = level;
  return object;
}

class OcrContainerWalkTest : public ::testing::Test {
 protected:
  // Every measured line by its text.
  std::map<std::string, OcrLineRef> walk(nimbel::common::Page& page) {
    OcrLineBuckets buckets = collect_ocr_page_line_refs(page, {tables_, 1.0f, nullptr});
    std::map<std::string, OcrLineRef> lines;
    for (auto& [key, refs] : buckets) {
      for (const OcrLineRef& ref : refs) lines[ref.line->get_text()] = ref;
    }
    return lines;
  }

  testing::ScopedCatalogue catalogue_{{testing::metric_face("Body Face", 70, 20, U"abcdefghij", 36, 50, -10)}};
  OcrSourceLineTables tables_;
};

TEST_F(OcrContainerWalkTest, ContainerIds) {
  nimbel::common::Page page;
  page.page_width = 612;
  page.sections.emplace_back();
  const std::pair<std::u32string, std::u32string> columns[] = {{U"ab", U"cd"}, {U"ef", U"gh"}};
  for (const auto& [body, title] : columns) {
    nimbel::common::Column column;
    column.rect = {72, 72, 300, 700};
    column.objects.push_back(text_object(ObjectType::kParagraph, body, 120));
    column.objects.push_back(text_object(ObjectType::kTitle, title, 90));
    page.sections.back().columns.push_back(std::move(column));
  }
  nimbel::common::FatObject fat;
  fat.rect = {300, 300, 500, 400};
  fat.members.push_back(text_object(ObjectType::kTitle, U"aab", 300));
  fat.members.push_back(text_object(ObjectType::kParagraph, U"aac", 320));
  fat.members.push_back(text_object(ObjectType::kTitle, U"aad", 340));
  fat.members.push_back(text_object(ObjectType::kFigureCaption, U"aae", 360));
  page.fat_objects.push_back(std::move(fat));
  // Two lists of chain 3 apart; a list of chain 5 right after the second one.
  page.objects.push_back(list_object(3, 2, U"bba", 400));
  page.objects.push_back(text_object(ObjectType::kParagraph, U"bbb", 420));
  page.objects.push_back(list_object(3, 2, U"bbc", 440));
  page.objects.push_back(list_object(5, 2, U"bbd", 460));
  page.objects.push_back(list_object(5, 1, U"bbe", 480));
  PageObject table(ObjectType::kStandardTable, {72, 600, 300, 650}, 1.0f, 0);
  table.get_table()->cell_texts.push_back({ocr_text(U"ccc", {72, 600, 172, 612})});
  page.objects.push_back(std::move(table));
  page.header_objects.push_back(text_object(ObjectType::kParagraph, U"dda", 20, 200));
  PageObject unplaced = text_object(ObjectType::kParagraph, U"ddb", 40);
  unplaced.rect = {};
  page.header_objects.push_back(std::move(unplaced));

  const auto lines = walk(page);
  for (const char* text : {"ab", "cd", "ef", "gh", "aab", "aac", "aad", "aae", "bba", "bbb", "bbc", "bbd", "bbe", "dda", "ddb"}) {
    ASSERT_EQ(lines.count(text), 1u) << text;
  }
  auto id = [&](const std::string& text) { return lines.at(text).container_id; };
  EXPECT_EQ(id("ab"), 1u) << "body paragraphs share id 1 across columns";
  EXPECT_EQ(id("ef"), 1u);
  EXPECT_EQ(id("bbb"), 1u);
  EXPECT_EQ(id("aac"), 1u);
  EXPECT_NE(id("cd"), id("gh")) << "titles of different columns";
  EXPECT_NE(id("cd"), 1u);
  EXPECT_EQ(id("aab"), id("aad")) << "titles of one FAT object";
  EXPECT_NE(id("aae"), id("aab")) << "a caption is not a title";
  EXPECT_NE(id("aab"), id("cd"));
  EXPECT_EQ(id("bba"), id("bbc")) << "one level of one list chain";
  EXPECT_EQ(id("bbd"), id("bbc")) << "the list run's level, whatever the chain";
  EXPECT_NE(id("bbe"), id("bbd")) << "another level";
  EXPECT_EQ(lines.count("ccc"), 0u) << "table cells are not measured";
  EXPECT_FLOAT_EQ(lines.at("dda").available_width, 208.0f) << "a header object's width plus 8";
  EXPECT_TRUE(lines.at("dda").header_or_footer);
  EXPECT_FLOAT_EQ(lines.at("ddb").available_width, 612.0f) << "an unplaced header object gets the page width";
  EXPECT_EQ(id("dda"), id("ddb")) << "header paragraphs share one id";
  EXPECT_NE(id("dda"), 1u);
  EXPECT_FLOAT_EQ(lines.at("aac").available_width, 200.0f) << "the FAT object's width";
  EXPECT_FLOAT_EQ(lines.at("ab").available_width, 228.0f) << "the column's width";
}

}  // namespace
}  // namespace font
