// The document span font plan over the corpus: every DOCX conversion keeps result 0, every
// written span ends with a final plan, and the shares of verified plans (a measured catalogue
// face) and legacy plans are printed per document.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "../../api/processing_converter.h"
#include "../../api/scratch_folder.h"
#include "fixtures/corpus_text.h"
#include "fixtures/page_object_spans.h"
#include "font/font_adjuster.h"
#include "morvent/error_code.h"
#include "pdf/reader_test_support.h"

namespace {

using morvent::testing::ProcessingConverter;
using nimbel::common::TextSpan;

// A symbol-charset face draws by glyph code: a bound plan of such a span (a fitted slice of one)
// is kept as bound, not finalised again.
bool bound_symbol_charset_span(const TextSpan& span) {
  return span.font_plan.present && font::FontAdjuster::is_symbol_charset_family(span.style.font_family);
}

struct PlanShares {
  int spans = 0;  // with text
  int verified = 0;
  int legacy = 0;
  std::map<std::string, int> legacy_reasons;
  std::map<std::string, int> unplanned_families;  // by family: spans without a final plan
};

class CorpusSpanFontPlanTest : public morvent::base::testing::ReaderTest,
                               public ::testing::WithParamInterface<std::string> {};

TEST_P(CorpusSpanFontPlanTest, EveryWrittenSpanEndsWithAFinalPlan) {
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(morvent::fixtures::corpus_dir() / GetParam());
  const morvent::testing::ScratchFolder output;
  ProcessingConverter converter((morvent::fixtures::corpus_dir() / GetParam()).string(), output.path(),
                                nimbel::common::ConvertType::kDocx, {});
  ASSERT_EQ(converter.extract(), morvent::base::kSuccess);
  ASSERT_EQ(converter.process_pages(), morvent::base::kSuccess);
  PlanShares shares;
  for (const nimbel::common::Page& page : converter.pages()) {
    for (const TextSpan& span : morvent::fixtures::laid_out_page_spans(page)) {
      if (span.text.empty() || span.chars.empty() || bound_symbol_charset_span(span)) continue;
      ++shares.spans;
      if (font::FontAdjuster::is_legacy_metric_fallback(span)) {
        ++shares.legacy;
        ++shares.legacy_reasons[span.font_plan.reason];
      } else if (span.font_plan.finalised && span.font_plan.measured_face_verified) {
        ++shares.verified;
      } else {
        ++shares.unplanned_families[span.style.font_family];
      }
    }
  }
  const auto share = [&shares](int part) { return shares.spans == 0 ? 0.0 : 100.0 * part / shares.spans; };
  std::printf("span font plans %-30s spans %6d  verified %6d (%.1f %%)  legacy %5d (%.1f %%)\n", GetParam().c_str(),
              shares.spans, shares.verified, share(shares.verified), shares.legacy, share(shares.legacy));
  for (const auto& [reason, spans] : shares.legacy_reasons) std::printf("  legacy: %-52s %d spans\n", reason.c_str(), spans);
  for (const auto& [family, spans] : shares.unplanned_families) {
    ADD_FAILURE() << spans << " spans of " << family << " end without a final plan";
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusSpanFontPlanTest, ::testing::ValuesIn(morvent::fixtures::corpus_files()),
                         [](const auto& info) { return morvent::fixtures::corpus_case_name(info.param); });

}  // namespace
