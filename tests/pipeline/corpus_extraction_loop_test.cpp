/*
 * Runs the real extraction over each corpus document and measures how well the extracted words
 * agree with the document's text layer. A converter subclass that saves nothing counts the usable
 * source indexes handed to it, one expected per page. The test then joins the span text of the
 * pages in order, compares it with the text layer and demands a minimum F1 score.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "pipeline/converter.h"
#include "fixtures/corpus_text.h"
#include "fixtures/page_object_spans.h"
#include "morvent/error_code.h"
#include "pdf/reader_test_support.h"
#include "pdf/source/pdf_source_page_objects.h"
#include "api/scratch_folder.h"

namespace corpus_extraction_loop {
namespace {

using morvent::base::InternalConvertOptions;
using nimbel::common::Page;

// Lowest accepted F1 score, as a fraction of 1. It also applies when the comparison is made by
// characters instead of words.
constexpr double kMinWordF1 = 0.95;

// A Word-like format that captures source objects and counts the valid page indexes it gets.
class CorpusConverter : public morvent::common::Converter {
 public:
  CorpusConverter(const std::string& input, const std::string& output,
                  const InternalConvertOptions& options)
      : Converter(input, "", output, nimbel::common::ConvertType::kDocx, options) {}

  int save_document() override { return morvent::base::kSuccess; }
  bool needs_pdf_source_object_index() const override { return true; }
  void capture_page_source_objects_for_format(
      const Page&, int, std::unique_ptr<morvent::base::PdfSourcePageObjects>&& index) override {
    // A null or invalid index is passed over, so a page without a usable one makes the count fall
    // short of the page count.
    if (index != nullptr && index->valid) ++valid_indexes;
  }

  int extract() { return parse_document_original_data(); }
  const std::vector<Page>& pages() const { return document.pages; }

  int valid_indexes = 0;
};

class CorpusExtractionLoopTest : public morvent::base::testing::ReaderTest,
                                 public ::testing::WithParamInterface<std::string> {};

// Every document goes through the whole loop (text, images, paths, source index)
// and its pages' spans, read in order, hold the words of its text layer.
TEST_P(CorpusExtractionLoopTest, EveryPageExtractsWithTheWordsOfItsTextLayer) {
  const std::string path = (morvent::fixtures::corpus_dir() / GetParam()).string();
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(path);
  const morvent::testing::ScratchFolder output;
  InternalConvertOptions options{};
  options.extract_images = true;
  CorpusConverter converter(path, output.path(), options);
  ASSERT_EQ(converter.extract(), 0);
  ASSERT_FALSE(converter.pages().empty());
  EXPECT_EQ(converter.valid_indexes, static_cast<int>(converter.pages().size()));

  std::string text;
  for (const Page& page : converter.pages()) {
    EXPECT_GT(page.page_width, 0.0f) << "page " << page.number;
    text += morvent::fixtures::page_span_text(morvent::fixtures::page_object_spans(page));
  }
  const auto comparison = morvent::fixtures::compare_with_text_layer(GetParam(), text);
  // The skip reason is looked at first, because a skipped comparison need not carry a score. The
  // assertion after it has to stop the test, as the score is dereferenced below.
  if (!comparison.skip.empty()) GTEST_SKIP() << comparison.skip;
  ASSERT_TRUE(comparison.f1.has_value()) << "neither side has words";
  std::printf("%s F1 %-34s %f\n", comparison.by_chars ? "char" : "word", GetParam().c_str(), *comparison.f1);
  EXPECT_GE(*comparison.f1, kMinWordF1);
}

// GoogleTest accepts only letters, digits and underscores in a parameter's test name and requires
// the names to be unique, so a file name cannot be used as it stands.
std::string case_name(const ::testing::TestParamInfo<std::string>& info) {
  return morvent::fixtures::corpus_case_name(info.param);
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusExtractionLoopTest,
                         ::testing::ValuesIn(morvent::fixtures::corpus_files()), case_name);

}  // namespace
}  // namespace corpus_extraction_loop
