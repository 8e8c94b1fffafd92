/*
 * Measures the text extracted from each corpus PDF against what pdftotext reads from the same
 * file. All pages of a document are joined into one text, and spans that should not exist are
 * collected on the way. Word F1 then decides, except for files listed as exceptions, which are
 * compared by characters or skipped with a reason. The test needs both the corpus file and the
 * pdftotext tool and is skipped without them.
 */
#include "fixtures/corpus_text.h"
#include "fixtures/shell_command.h"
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

namespace morvent::base::corpus_text {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;

constexpr double kMinWordF1 = 0.97;
constexpr float kMinBlankWidth = 0.01f;

bool is_blank(const Char& c) { return utils::is_blank_code_point(c.code_point, utils::BlankSet::kWordSpaces); }

struct DocumentText {
  std::string text;
  std::vector<std::string> faults;  // spans that must not come out of the extractor
};

DocumentText extract_document(const std::string& path) {
  DocumentText out;
  // A document that does not load gives an empty text and no faults, so it shows up only in the
  // score.
  if (PDFManager::load_document(path, "") != kReaderSuccess) return out;
  for (int p = 0; p < PDFManager::get_page_count(); ++p) {
    // A page that does not load adds nothing, and its missing words lower the score.
    if (PDFManager::load_page(p) == nullptr) continue;
    nimbel::common::Page page;
    nimbel::common::Document document;
    PDFManager::get_page_text(page, document);
    for (const TextSpan& s : page.spans) {
      // This is also true of a span with no characters, so an empty span narrower than 0.01 pt is
      // a fault too.
      const bool blank = std::all_of(s.chars.begin(), s.chars.end(), is_blank);
      // Code point 2 is the line-end marker, a fault at any span width.
      const bool has_marker = std::any_of(s.chars.begin(), s.chars.end(), [](const Char& c) { return c.code_point == 2; });
      if (has_marker || (blank && s.rect.width() < kMinBlankWidth)) {
        out.faults.push_back("page " + std::to_string(p + 1) + ": \"" + s.text + "\" " +
                             std::to_string(s.rect.width()) + " pt wide");
      }
    }
    // The spans are moved out of the page, so the fault check has to come first.
    out.text += fixtures::page_span_text(std::move(page.spans));
  }
  PDFManager::close_document();
  return out;
}

class CorpusTextTest : public testing::ReaderTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(CorpusTextTest, SpanWordsMatchTheTextLayer) {
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(fixtures::corpus_dir() / GetParam());
  const std::string path = (fixtures::corpus_dir() / GetParam()).string();
  MORVENT_SKIP_WITHOUT_TOOLS("pdftotext");
  const std::optional<std::string> reference = fixtures::pdftotext(path);
  ASSERT_TRUE(reference) << "pdftotext cannot read " << path;
  const DocumentText extracted = extract_document(path);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(extracted.faults.empty()) << extracted.faults.size() << " spans with a line-end marker or a "
                                        << "blank narrower than 0.01 pt, first: " << extracted.faults.front();
  const std::optional<double> f1 = fixtures::word_f1(*reference, extracted.text);
  // The score is printed for passing files as well, with a dash when there is none.
  std::printf("word F1 %-34s %s\n", GetParam().c_str(), f1 ? std::to_string(*f1).c_str() : "-");
  const auto exception = fixtures::corpus_text_exceptions().find(GetParam());
  if (exception == fixtures::corpus_text_exceptions().end()) {
    ASSERT_TRUE(f1.has_value()) << "neither side has words";
    EXPECT_GE(*f1, kMinWordF1);
    return;
  }
  // Skipping comes after the fault check, so a fault in a listed file still fails its test.
  if (!exception->second.compare_chars) GTEST_SKIP() << exception->second.reason;
  const std::optional<double> chars_f1 = fixtures::char_f1(*reference, extracted.text);
  ASSERT_TRUE(chars_f1.has_value()) << "neither side has characters";
  std::printf("char F1 %-34s %f (%s)\n", GetParam().c_str(), *chars_f1, exception->second.reason);
  EXPECT_GE(*chars_f1, kMinWordF1);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs each to be
// unique, so a file name with its dot cannot be used as it is.
std::string case_name(const ::testing::TestParamInfo<std::string>& info) {
  return fixtures::corpus_case_name(info.param);
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusTextTest, ::testing::ValuesIn(fixtures::corpus_files()), case_name);

}  // namespace
}  // namespace morvent::base::corpus_text
