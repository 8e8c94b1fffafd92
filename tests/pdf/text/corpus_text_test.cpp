#include "analysis/vel_algorithm.h"
#include "fixtures/word_f1.h"
#include "model/result_type.h"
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
constexpr float kTouchingGap = 0.1f;  // of the font size: spans this close are one word

// Documents whose words cannot be read from their text layer, with the reason.
const std::map<std::string, std::string>& documents_without_text_layer() {
  static const std::map<std::string, std::string> reasons = {
      {"couverture.pdf", "all text is drawn as vector outlines, no font"},
  };
  return reasons;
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

bool is_blank(const Char& c) { return c.code_point == 0x20 || c.code_point == 0x09 || c.code_point == 0xA0; }

bool is_line_end_hyphen(const TextSpan& s) { return s.chars.size() == 1 && s.chars[0].hyphen; }

// The page's span text in text-page order: spans that touch on one line are one word, other
// neighbours are separated, and a line-end hyphen stays at the end of its line.
std::string page_text(std::vector<TextSpan> spans) {
  std::stable_sort(spans.begin(), spans.end(),
                   [](const TextSpan& a, const TextSpan& b) { return a.source_index < b.source_index; });
  std::string text;
  const TextSpan* previous = nullptr;
  for (const TextSpan& s : spans) {
    if (previous != nullptr && !is_line_end_hyphen(s)) {
      const float gap = s.rect.left - previous->rect.right;
      const bool touching = utils::VELAlgorithm::is_same_line(previous->rect, s.rect, true) && gap >= -1.0f &&
                            gap < kTouchingGap * std::max(s.style.font_size, 1.0f);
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
  if (const auto reason = documents_without_text_layer().find(GetParam());
      reason != documents_without_text_layer().end()) {
    GTEST_SKIP() << "no usable text layer: " << reason->second;
  }
  ASSERT_TRUE(f1.has_value()) << "neither side has words";
  EXPECT_GE(*f1, kMinWordF1);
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
