#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/lines/object_lines.h"
#include "analysis/lines/span_lines.h"
#include "fixtures/corpus_text.h"
#include "fixtures/shell_command.h"
#include "fixtures/word_f1.h"
#include "model/page.h"
#include "model/result_type.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

namespace morvent::base {
namespace {

using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// Neighbouring spans further apart than this share of the font size hold a word break.
constexpr float kWordGapShare = 0.15f;

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The non-empty lines with their words separated by one space.
std::vector<std::string> normalised_lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) {
    std::string joined;
    for (const std::string& w : words(line)) joined += (joined.empty() ? "" : " ") + w;
    if (!joined.empty()) out.push_back(joined);
  }
  return out;
}

std::string line_text(const TextLine& line) {
  std::string text;
  for (std::size_t i = 0; i < line.spans.size(); ++i) {
    const TextSpan& s = line.spans[i];
    if (i > 0 && s.rect.left - line.spans[i - 1].rect.right > kWordGapShare * s.style.font_size) text += ' ';
    text += s.text;
  }
  return text;
}

// The reference text of one page: pdftotext ends every page with a form feed.
std::string reference_page(const std::string& document, int page) {
  std::size_t start = 0;
  for (int p = 0; p < page && start != std::string::npos; ++p) {
    start = document.find('\f', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return {};
  return document.substr(start, document.find('\f', start) - start);
}

class CorpusLinesTest : public testing::ReaderTest {};

using Builder = std::function<std::vector<TextLine>(std::vector<TextSpan>& spans, const nimbel::common::Page& page)>;

std::vector<TextLine> by_object(std::vector<TextSpan>& spans, const nimbel::common::Page&) {
  return utils::ObjectLines::merge_pdf_spans_to_text_lines_by_object(spans, false);
}
std::vector<TextLine> unclaimed(std::vector<TextSpan>& spans, const nimbel::common::Page&) {
  return utils::SpanLines::merge_pdf_spans_to_text_lines(spans, false, nullptr, nullptr);
}
std::vector<TextLine> source_flow(std::vector<TextSpan>& spans, const nimbel::common::Page& page) {
  return utils::SpanLines::merge_pdf_spans_to_text_lines(spans, true, &page.paths.line_segments, &page.spans);
}

// One-column pages of running text give the reference's lines, word for word and in order.
// Unclaimed spans keep bullets and lowered logo letters apart, so their page has neither.
TEST_F(CorpusLinesTest, LinesOfOneColumnPagesReadAsTheReference) {
  const struct {
    const char* document;
    int page;  // 0-based
    const char* builder_name;
    Builder build;
  } cases[] = {
      {"vntex-man.pdf", 1, "one layout object", by_object},
      {"reportlab-userguide.pdf", 5, "unclaimed spans", unclaimed},
      {"reportlab-userguide.pdf", 5, "source flow", source_flow},
  };
  for (const auto& c : cases) {
    const std::string path = (fixtures::corpus_dir() / c.document).string();
    MORVENT_SKIP_WITHOUT_CORPUS_FILE(path);
    MORVENT_SKIP_WITHOUT_TOOLS("pdftotext");
    const std::optional<std::string> reference = fixtures::pdftotext(path);
    ASSERT_TRUE(reference) << "pdftotext cannot read " << path;
    ASSERT_EQ(PDFManager::load_document(path, ""), kReaderSuccess);
    ASSERT_NE(PDFManager::load_page(c.page), nullptr);
    nimbel::common::Page page;
    nimbel::common::Document document;
    PDFManager::get_page_text(page, document);
    PDFManager::close_document();

    // Extraction hands spans over in reading order already; the builders must find it themselves.
    std::reverse(page.spans.begin(), page.spans.end());
    std::vector<TextSpan> spans = page.spans;
    std::string text;
    for (const TextLine& line : c.build(spans, page)) text += line_text(line) + "\n";
    EXPECT_EQ(normalised_lines(text), normalised_lines(reference_page(*reference, c.page))) << c.builder_name;
  }
}

}  // namespace
}  // namespace morvent::base
