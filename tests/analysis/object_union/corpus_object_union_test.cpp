#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/layout/pdf_layout.h"
#include "analysis/object_union/object_union.h"
#include "fixtures/corpus_text.h"
#include "model/page.h"
#include "model/result_type.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

namespace morvent::base::corpus_object_union {
namespace {

using nimbel::common::ConvertType;
using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::TextSpan;

// Visible characters by code point: what no step may lose or double.
using CharCount = std::map<uint32_t, int>;

bool visible(uint32_t code_point) { return code_point > 32 && code_point != 0x3000; }

void count_spans(const std::vector<TextSpan>& spans, CharCount& count) {
  for (const TextSpan& span : spans) {
    for (const auto& c : span.chars) {
      if (visible(c.code_point)) ++count[c.code_point];
    }
  }
}

void count_text(const nimbel::common::TextObject& text, CharCount& count) {
  for (const auto& line : text.lines) count_spans(line.spans, count);
}

// A list's characters are in its markers and item texts; its own block is a copy of them. A
// contents entry keeps its title and page label, its leader dropped: returns whether the
// objects hold contents.
bool count_objects(const std::vector<PageObject>& objects, CharCount& count) {
  bool contents = false;
  for (const PageObject& object : objects) {
    if (const auto* list = object.get_list()) {
      for (const auto& marker : list->marker_objects) count_text(marker, count);
      for (const auto& item : list->item_objects) count_text(item, count);
      continue;
    }
    if (const auto* catalogue = object.get_catalogue()) {
      count_text(catalogue->heading, count);
      for (const auto& entry : catalogue->entries) count_text(entry.text, count);
      contents = true;
      continue;
    }
    EXPECT_NE(object.get_text(), nullptr) << "only text, list and contents objects come out of the pass";
    if (object.get_text() != nullptr) count_text(*object.get_text(), count);
  }
  return contents;
}

// Leader chars, which contents entries drop.
void erase_leader_chars(CharCount& count) {
  for (const char32_t leader : {U'.', U'-', U'_', U'\u00B7', U'\u2026', U'\u30FB', U'\uFF65'}) count.erase(leader);
}

// A layout of the kind the models give: a title band, two overlapping columns of paragraphs
// and a table in the lower right; spans cross every border.
std::vector<Object> column_layout(float width, float height) {
  return {Object(ObjectType::kTitle, {0, 0, width, height * 0.15f}, 0.9f, 0),
          Object(ObjectType::kParagraph, {0, height * 0.15f, width * 0.52f, height}, 0.9f, 1),
          Object(ObjectType::kParagraph, {width * 0.48f, height * 0.15f, width, height * 0.7f}, 0.9f, 2),
          Object(ObjectType::kStandardTable, {width * 0.48f, height * 0.7f, width, height}, 0.9f, 3),
          Object(ObjectType::kFigure, {width * 0.1f, height * 0.3f, width * 0.3f, height * 0.4f}, 0.9f, 4)};
}

Page page_copy(const Page& source) {
  Page page;
  page.page_width = source.page_width;
  page.page_height = source.page_height;
  page.spans = source.spans;
  page.rotated_spans = source.rotated_spans;
  page.paths.line_segments = source.paths.line_segments;
  page.paths.non_line_paths = source.paths.non_line_paths;
  return page;
}

class CorpusObjectUnionTest : public testing::ReaderTest, public ::testing::WithParamInterface<std::string> {};

// Every visible character of every page ends in exactly one page object, with no layout, with a
// layout whose borders cut lines and with the page's own paragraph blocks, on the DOCX path and
// on the plain one.
TEST_P(CorpusObjectUnionTest, EverySpanEndsInExactlyOnePageObject) {
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(fixtures::corpus_dir() / GetParam());
  const std::string path = (fixtures::corpus_dir() / GetParam()).string();
  ASSERT_EQ(PDFManager::load_document(path, ""), kReaderSuccess);
  const int pages = PDFManager::get_page_count();
  std::size_t characters = 0;
  for (int index = 0; index < pages; ++index) {
    ASSERT_NE(PDFManager::load_page(index), nullptr);
    Page source;
    nimbel::common::Document document;
    source.page_width = PDFManager::get_page_width();
    source.page_height = PDFManager::get_page_height();
    PDFManager::get_page_text(source, document);
    PDFManager::close_page();
    std::erase_if(source.spans, [&](TextSpan& s) {
      if (s.rotation == 0.0f) return false;
      source.rotated_spans.push_back(s);
      return true;
    });
    CharCount expected;
    count_spans(source.spans, expected);
    count_spans(source.rotated_spans, expected);
    for (const auto& [code_point, n] : expected) characters += static_cast<std::size_t>(n);
    const std::vector<std::vector<Object>> layouts = {{}, column_layout(source.page_width, source.page_height),
                                                      core::PDFLayout::compose_paragraph_without_ai(source)};
    for (std::size_t layout = 0; layout < layouts.size(); ++layout) {
      for (const ConvertType type : {ConvertType::kDocx, ConvertType::kHtml}) {
        Page page = page_copy(source);
        std::vector<Object> objects = layouts[layout];
        core::ObjectUnion::object_union(objects, type, utils::AnalysisOptions{}, page, nullptr, nullptr, "", {});
        CharCount found;
        bool contents = count_objects(page.objects, found);
        for (const auto& block : page.fat_objects) contents = count_objects(block.members, found) || contents;
        CharCount compared = expected;
        if (contents) {
          erase_leader_chars(found);
          erase_leader_chars(compared);
        }
        EXPECT_EQ(found, compared) << GetParam() << " page " << index + 1 << " layout " << layout << ", format " << static_cast<int>(type);
      }
    }
  }
  PDFManager::close_document();
  const auto exception = fixtures::corpus_text_exceptions().find(GetParam());
  const bool text_layer = exception == fixtures::corpus_text_exceptions().end() || exception->second.compare_chars;
  if (text_layer) {
    EXPECT_GT(characters, 0u) << "the document's text was not read";
  }
}

std::string case_name(const ::testing::TestParamInfo<std::string>& info) {
  return fixtures::corpus_case_name(info.param);
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusObjectUnionTest, ::testing::ValuesIn(fixtures::corpus_files()), case_name);

}  // namespace
}  // namespace morvent::base::corpus_object_union
