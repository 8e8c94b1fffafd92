#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "../api/processing_converter.h"
#include "../api/scratch_folder.h"
#include "fixtures/corpus_text.h"
#include "fixtures/installed_faces.h"
#include "fixtures/page_object_spans.h"
#include "font/font_adjuster.h"
#include "font/font_data_base.h"
#include "font/font_scanner.h"
#include "model/code_point_classes.h"
#include "morvent/error_code.h"
#include "pdf/reader_test_support.h"

namespace {

using morvent::fixtures::installed_face;
using morvent::testing::ProcessingConverter;
using nimbel::common::FontInfo;
using nimbel::common::TextSpan;

// The face has a glyph for every character of the span that needs one, and for the control
// characters a span may hold (U+0097, say): the run measurement is given those too.
bool face_covers(const FontInfo& face, const TextSpan& span) {
  nimbel::common::CodePointValues wanted;
  for (const auto& c : span.chars) {
    const bool control = c.code_point < 0x20 || (c.code_point >= 0x7F && c.code_point <= 0x9F);
    if (c.code_point != 0 && (control || utils::requires_independent_font_glyph(c.code_point))) {
      wanted.emplace(c.code_point, 1.0f);
    }
  }
  return wanted.empty() || morvent::base::FontScanner::compute_glyph_coverage(face, wanted) >= 1.0f;
}

struct PlanCounts {
  int spans = 0;      // with text
  int with_face = 0;  // whose family is installed or aliased
  int verified = 0;
  int uncovered = 0;  // the face lacks a glyph of the span
  std::map<std::string, int> failures;  // any other failure, by reason
  std::map<std::string, int> families_without_face;
};

class CorpusFontPlansTest : public morvent::base::testing::ReaderTest,
                            public ::testing::WithParamInterface<std::string> {};

// Every extracted span whose face is installed or aliased finalises a verified plan, unless the
// face lacks one of its glyphs; the share per document is printed.
TEST_P(CorpusFontPlansTest, SpansWithAnInstalledFaceGetVerifiedPlans) {
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(morvent::fixtures::corpus_dir() / GetParam());
  const morvent::testing::ScratchFolder output;
  ProcessingConverter converter((morvent::fixtures::corpus_dir() / GetParam()).string(), output.path(),
                                nimbel::common::ConvertType::kDocx, {});
  ASSERT_EQ(converter.extract(), morvent::base::kSuccess);
  PlanCounts counts;
  for (const nimbel::common::Page& page : converter.pages()) {
    for (const TextSpan& span : morvent::fixtures::page_object_spans(page)) {
      if (span.text.empty()) continue;
      ++counts.spans;
      const FontInfo* face = installed_face(span);
      if (face == nullptr) {
        ++counts.families_without_face[span.style.font_family];
        continue;
      }
      ++counts.with_face;
      TextSpan planned = span;
      if (font::FontAdjuster::finalize_resolved_font_plan(planned, *face)) {
        ++counts.verified;
      } else if (!face_covers(*face, span)) {
        ++counts.uncovered;
      } else {
        ++counts.failures[planned.font_plan.reason];
      }
    }
  }
  const auto share = [](int part, int whole) { return whole == 0 ? 0.0 : 100.0 * part / whole; };
  std::printf("font plans %-30s spans %5d  with face %5d  verified %5d (%.1f %% of all, %.1f %% of those with a "
              "face)  face lacks a glyph %d  families without face %zu\n",
              GetParam().c_str(), counts.spans, counts.with_face, counts.verified, share(counts.verified, counts.spans),
              share(counts.verified, counts.with_face), counts.uncovered, counts.families_without_face.size());
  for (const auto& [family, spans] : counts.families_without_face) {
    std::printf("  no face: %-40s %d spans\n", family.c_str(), spans);
  }
  for (const auto& [reason, spans] : counts.failures) ADD_FAILURE() << spans << " spans not verified: " << reason;
  EXPECT_EQ(counts.verified + counts.uncovered, counts.with_face);
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusFontPlansTest, ::testing::ValuesIn(morvent::fixtures::corpus_files()),
                         [](const auto& info) { return morvent::fixtures::corpus_case_name(info.param); });

}  // namespace
