#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "analysis/page_layout/text_paint_order.h"
#include "fixtures/corpus_text.h"
#include "fixtures/page_object_spans.h"
#include "morvent/error_code.h"
#include "pdf/reader_test_support.h"
#include "processing_converter.h"
#include "scratch_folder.h"

namespace corpus_document_processing {
namespace {

using morvent::base::InternalConvertOptions;
using morvent::testing::ProcessingConverter;
using nimbel::common::ConvertType;
using nimbel::common::Page;
using nimbel::common::PageObject;

constexpr double kMinWordF1 = 0.95;

// The spans of every text object the laid-out page holds: bands, frames and sections.
std::vector<nimbel::common::TextSpan> laid_out_spans(Page& page) {
  std::vector<nimbel::common::TextSpan> spans;
  const auto gather = [&spans](std::vector<PageObject>& objects) {
    for (PageObject& object : objects) {
      if (object.get_list() != nullptr) {
        morvent::fixtures::append_object_spans(object, spans);
        continue;
      }
      morvent::utils::TextPaintOrder::for_each_text_object(object, [&spans](nimbel::common::TextObject& text) {
        for (const auto& line : text.lines) spans.insert(spans.end(), line.spans.begin(), line.spans.end());
      });
    }
  };
  gather(page.header_objects);
  gather(page.footer_objects);
  for (auto& frame : page.fat_objects) gather(frame.members);
  for (auto& section : page.sections) {
    for (auto& column : section.columns) gather(column.objects);
    gather(section.flow_objects);
  }
  return spans;
}

class CorpusDocumentProcessingTest : public morvent::base::testing::ReaderTest,
                                     public ::testing::WithParamInterface<std::string> {};

// Every document is analysed page by page, for DOCX and for plain text, without failing, and
// the laid-out pages still hold the words of its text layer.
TEST_P(CorpusDocumentProcessingTest, LaidOutPagesKeepTheWordsOfTheTextLayer) {
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(morvent::fixtures::corpus_dir() / GetParam());
  const std::string path = (morvent::fixtures::corpus_dir() / GetParam()).string();
  for (const ConvertType type : {ConvertType::kDocx, ConvertType::kText}) {
    SCOPED_TRACE(static_cast<int>(type));
    const morvent::testing::ScratchFolder output;
    InternalConvertOptions options{};
    options.extract_images = true;
    ProcessingConverter converter(path, output.path(), type, options);
    ASSERT_EQ(converter.extract(), morvent::base::kSuccess);
    ASSERT_EQ(converter.process_pages(), morvent::base::kSuccess);
    std::string text;
    for (Page& page : converter.pages()) {
      EXPECT_TRUE(page.objects.empty() && page.spans.empty()) << "page " << page.number;
      text += morvent::fixtures::page_span_text(laid_out_spans(page));
    }
    const auto comparison = morvent::fixtures::compare_with_text_layer(GetParam(), text);
    if (!comparison.skip.empty()) GTEST_SKIP() << comparison.skip;
    ASSERT_TRUE(comparison.f1.has_value()) << "neither side has words";
    std::printf("%s F1 %-34s type %d %f\n", comparison.by_chars ? "char" : "word", GetParam().c_str(),
                static_cast<int>(type), *comparison.f1);
    EXPECT_GE(*comparison.f1, kMinWordF1);
  }
}

std::string case_name(const ::testing::TestParamInfo<std::string>& info) {
  return morvent::fixtures::corpus_case_name(info.param);
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusDocumentProcessingTest,
                         ::testing::ValuesIn(morvent::fixtures::corpus_files()), case_name);

}  // namespace
}  // namespace corpus_document_processing
