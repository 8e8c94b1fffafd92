#include "fixtures/word_f1.h"
#include "model/result_type.h"
#include "model/text_code_points.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace morvent::base {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;

constexpr double kMinWordF1 = 0.97;
constexpr float kMinBlankWidth = 0.01f;
// Spans on one line whose gap, in font sizes, lies between these (kerned logos, a comma in
// another font) are one word.
constexpr float kTouchingGap = 0.1f;
constexpr float kKernOverlap = 0.5f;

// Documents whose words cannot be compared with the reference, with the reason; those with a
// text layer are compared character by character instead.
struct Exception {
  const char* reason;
  bool compare_chars;
};

const std::map<std::string, Exception>& word_exceptions() {
  static const std::map<std::string, Exception> exceptions = {
      {"couverture.pdf", {"no text layer: all text is drawn as vector outlines", false}},
      {"exam_with_sexam_ar-DZ.pdf",
       {"right-to-left text: the reference glues directional marks to its words and keeps logical "
        "order, spans keep visual order",
        true}},
      {"firamath-demo.pdf",
       {"display math: super- and subscripts are runs of their own, so words form differently", true}},
  };
  return exceptions;
}

std::filesystem::path corpus_dir() {
  const char* override_dir = std::getenv("MORVENT_CORPUS_DIR");
  return override_dir != nullptr ? override_dir : MORVENT_CORPUS_DIR;
}

std::vector<std::string> corpus_files() {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(corpus_dir(), error)) {
    if (entry.path().extension() == ".pdf") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  if (names.empty()) names.push_back("");  // one case that reports the missing corpus
  return names;
}

bool is_blank(const Char& c) { return utils::is_blank_code_point(c.code_point, utils::BlankSet::kWordSpaces); }

bool is_line_end_hyphen(const TextSpan& s) { return s.chars.size() == 1 && s.chars[0].hyphen; }

// From the end of the advance of `a`'s last char to the origin of `b`'s first char (boxes
// where the advance is unknown), as a reader measures the space between words.
float gap_between(const TextSpan& a, const TextSpan& b) {
  if (a.chars.empty() || b.chars.empty()) return b.rect.left - a.rect.right;
  const Char& last = a.chars.back();
  const Char& first = b.chars.front();
  const float end = std::isfinite(last.char_value) ? last.char_value : last.box.right;
  const float start = std::isfinite(first.origin.x) ? first.origin.x : first.box.left;
  return start - end;
}

// The page's span text in text-page order: spans that touch on one line are one word, other
// neighbours are separated, and a line-end hyphen stays at the end of its line.
std::string page_text(std::vector<TextSpan> spans) {
  std::stable_sort(spans.begin(), spans.end(),
                   [](const TextSpan& a, const TextSpan& b) { return a.source_index < b.source_index; });
  std::string text;
  const TextSpan* previous = nullptr;
  for (const TextSpan& s : spans) {
    if (previous != nullptr && !is_line_end_hyphen(s)) {
      const float size = std::max({previous->style.font_size, s.style.font_size, 1.0f});
      const float gap = gap_between(*previous, s);
      const bool touching = previous->rect.is_overlap_on_y(s.rect, 0.0f) &&
                            gap > -kKernOverlap * size && gap < kTouchingGap * size;
      if (!touching) text += is_line_end_hyphen(*previous) ? "\n" : " ";
    }
    text += s.text;
    previous = &s;
  }
  return text + "\n";
}

struct DocumentText {
  std::string text;
  std::vector<std::string> faults;  // spans that must not come out of the extractor
};

DocumentText extract_document(const std::string& path) {
  DocumentText out;
  if (PDFManager::load_document(path, "") != kReaderSuccess) return out;
  for (int p = 0; p < PDFManager::get_page_count(); ++p) {
    if (PDFManager::load_page(p) == nullptr) continue;
    nimbel::common::Page page;
    nimbel::common::Document document;
    PDFManager::get_page_text(page, document);
    for (const TextSpan& s : page.spans) {
      const bool blank = std::all_of(s.chars.begin(), s.chars.end(), is_blank);
      const bool has_marker = std::any_of(s.chars.begin(), s.chars.end(), [](const Char& c) { return c.code_point == 2; });
      if (has_marker || (blank && s.rect.width() < kMinBlankWidth)) {
        out.faults.push_back("page " + std::to_string(p + 1) + ": \"" + s.text + "\" " +
                             std::to_string(s.rect.width()) + " pt wide");
      }
    }
    out.text += page_text(std::move(page.spans));
  }
  PDFManager::close_document();
  return out;
}

class CorpusTextTest : public testing::ReaderTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(CorpusTextTest, SpanWordsMatchTheTextLayer) {
  if (GetParam().empty()) GTEST_SKIP() << "no PDF in " << corpus_dir();
  const std::string path = (corpus_dir() / GetParam()).string();
  const std::optional<std::string> reference = fixtures::pdftotext(path);
  if (!reference) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const DocumentText extracted = extract_document(path);
  EXPECT_TRUE(extracted.faults.empty()) << extracted.faults.size() << " spans with a line-end marker or a "
                                        << "blank narrower than 0.01 pt, first: " << extracted.faults.front();
  const std::optional<double> f1 = fixtures::word_f1(*reference, extracted.text);
  std::printf("word F1 %-34s %s\n", GetParam().c_str(), f1 ? std::to_string(*f1).c_str() : "-");
  const auto exception = word_exceptions().find(GetParam());
  if (exception == word_exceptions().end()) {
    ASSERT_TRUE(f1.has_value()) << "neither side has words";
    EXPECT_GE(*f1, kMinWordF1);
    return;
  }
  if (!exception->second.compare_chars) GTEST_SKIP() << exception->second.reason;
  const std::optional<double> chars_f1 = fixtures::char_f1(*reference, extracted.text);
  ASSERT_TRUE(chars_f1.has_value()) << "neither side has characters";
  std::printf("char F1 %-34s %f (%s)\n", GetParam().c_str(), *chars_f1, exception->second.reason);
  EXPECT_GE(*chars_f1, kMinWordF1);
}

std::string case_name(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param.empty() ? "none" : info.param.substr(0, info.param.size() - 4);
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusTextTest, ::testing::ValuesIn(corpus_files()), case_name);

}  // namespace
}  // namespace morvent::base
