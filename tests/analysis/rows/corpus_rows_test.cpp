#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "model/layout_chars.h"
#include "analysis/geometry/span_baseline.h"
#include "model/span_measures.h"
#include "analysis/rows/internal_rows.h"
#include "analysis/rows/intrusion_split.h"
#include "analysis/rows/source_flow_breaks.h"
#include "analysis/rows/source_flow_path_context.h"
#include "analysis/rows/span_rebuild.h"
#include "analysis/rows/vertical_rule.h"
#include "fixtures/corpus_text.h"
#include "model/page.h"
#include "model/text_geometry.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"
#include "pdf/source/pdf_page_object_index.h"
#include "pdf/source/pdf_source_file_fingerprint.h"

namespace morvent::utils {
namespace {

using base::PDFManager;
using nimbel::common::Char;
using nimbel::common::PathObject;
using nimbel::common::TextSpan;

// Bins (1 pt wide) covered by at most this many glyphs belong to a column gap, which is at
// least kMinGutterWidth wide, lies in the middle of the page and has at least
// kMinColumnCoverage glyphs over some bin on either side.
constexpr int kMaxGutterCoverage = 1;
constexpr int kMinGutterWidth = 6;
constexpr int kMinColumnCoverage = 10;
constexpr float kMiddleStart = 0.35f;
constexpr float kMiddleEnd = 0.65f;

// The gap between two columns: its x range and the y range of the column text beside it
// (running headers and footers above and below span the page and do not count).
struct Gutter {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};
// Glyphs ending or starting this close to the gap stand beside it.
constexpr float kBesideGutter = 10.0f;

std::vector<int> glyph_coverage(const std::vector<TextSpan>& spans, int width) {
  std::vector<int> coverage(static_cast<std::size_t>(width), 0);
  for (const TextSpan& span : spans) {
    if (has_nonzero_rotation(span)) continue;
    for (const Char& c : span.chars) {
      if (!is_meaningful_layout_char(c)) continue;
      const int from = std::clamp(static_cast<int>(std::floor(c.box.left)), 0, width);
      const int to = std::clamp(static_cast<int>(std::ceil(c.box.right)), 0, width);
      for (int x = from; x < to; ++x) ++coverage[static_cast<std::size_t>(x)];
    }
  }
  return coverage;
}

// The widest run of nearly empty bins in the middle of the page between two columns of text.
std::optional<Gutter> find_gutter(const std::vector<TextSpan>& spans, float page_width) {
  const int width = static_cast<int>(page_width);
  const std::vector<int> coverage = glyph_coverage(spans, width);
  int best_start = 0;
  int best_width = 0;
  for (int x = static_cast<int>(kMiddleStart * page_width);
       x < static_cast<int>(kMiddleEnd * page_width);) {
    int end = x;
    while (end < width && coverage[static_cast<std::size_t>(end)] <= kMaxGutterCoverage) ++end;
    if (end - x > best_width) {
      best_start = x;
      best_width = end - x;
    }
    x = std::max(end, x + 1);
  }
  if (best_width < kMinGutterWidth) return std::nullopt;
  const auto peak = [&](int from, int to) {
    return *std::max_element(coverage.begin() + from, coverage.begin() + to);
  };
  if (best_start == 0 || peak(0, best_start) < kMinColumnCoverage ||
      best_start + best_width >= width ||
      peak(best_start + best_width, width) < kMinColumnCoverage) {
    return std::nullopt;
  }
  Gutter gutter{static_cast<float>(best_start), static_cast<float>(best_start + best_width), 1e30f,
                -1e30f};
  for (const TextSpan& span : spans) {
    for (const Char& c : span.chars) {
      if (!is_meaningful_layout_char(c)) continue;
      const bool beside =
          (c.box.right <= gutter.left && c.box.right >= gutter.left - kBesideGutter) ||
          (c.box.left >= gutter.right && c.box.left <= gutter.right + kBesideGutter);
      if (!beside) continue;
      gutter.top = std::min(gutter.top, c.box.top);
      gutter.bottom = std::max(gutter.bottom, c.box.bottom);
    }
  }
  return gutter;
}

bool crosses_gutter(const Char& l, const Char& r, const Gutter& gutter) {
  const auto beside = [&gutter](const Char& c) {
    const float y = (c.box.top + c.box.bottom) * 0.5f;
    return y >= gutter.top && y <= gutter.bottom;
  };
  return l.box.right <= gutter.left && r.box.left >= gutter.right && beside(l) && beside(r);
}

std::vector<const Char*> visible_by_left(const TextSpan& span) {
  std::vector<const Char*> chars;
  for (const Char& c : span.chars) {
    if (is_meaningful_layout_char(c)) chars.push_back(&c);
  }
  std::stable_sort(chars.begin(), chars.end(),
                   [](const Char* a, const Char* b) { return a->box.left < b->box.left; });
  return chars;
}

// What a span must not do: hold glyphs on both sides of the gutter or of a vertical rule.
std::vector<std::string> crossings(const std::vector<TextSpan>& spans,
                                   const std::vector<PathObject>& rules,
                                   const std::optional<Gutter>& gutter) {
  std::vector<std::string> found;
  for (const TextSpan& span : spans) {
    if (has_nonzero_rotation(span)) continue;
    const std::vector<const Char*> chars = visible_by_left(span);
    for (std::size_t i = 0; i + 1 < chars.size(); ++i) {
      const Char& l = *chars[i];
      const Char& r = *chars[i + 1];
      if (gutter && crosses_gutter(l, r, *gutter)) {
        found.push_back("column gap in \"" + span.text + "\"");
      }
      for (const PathObject& rule : rules) {
        if (vertical_path_separates(l, r, rule)) found.push_back("rule in \"" + span.text + "\"");
      }
    }
  }
  return found;
}

// Spans whose baselines lie within kJoinTolerance of each other joined into one span per row,
// as an extractor that ran one span across the whole row would leave them: the passes must
// cut them again at column gaps and rules.
constexpr float kJoinTolerance = 1.0f;

std::vector<TextSpan> join_rows(const std::vector<TextSpan>& spans) {
  std::vector<std::pair<float, const TextSpan*>> keyed;
  std::vector<TextSpan> joined;
  for (const TextSpan& span : spans) {
    float baseline = 0.0f;
    if (!has_nonzero_rotation(span) && get_span_baseline_y(span, &baseline)) {
      keyed.emplace_back(baseline, &span);
    } else {
      joined.push_back(span);
    }
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size();) {
    TextSpan row = *keyed[i].second;
    std::size_t j = i + 1;
    for (; j < keyed.size() && keyed[j].first - keyed[i].first <= kJoinTolerance; ++j) {
      row.chars.insert(row.chars.end(), keyed[j].second->chars.begin(),
                       keyed[j].second->chars.end());
    }
    std::stable_sort(row.chars.begin(), row.chars.end(), [](const Char& a, const Char& b) {
      return nimbel::common::text_geometry::sort_key(a.box.left) <
             nimbel::common::text_geometry::sort_key(b.box.left);
    });
    finalize_source_flow_span(row);
    joined.push_back(std::move(row));
    i = j;
  }
  return joined;
}

// The passes in the order line building runs them, source flow with the page's rules.
void run_row_passes(std::vector<TextSpan>& spans, const std::vector<PathObject>& rules) {
  split_spans_by_internal_visual_rows(spans);
  IntrusionSplit::split_spans_by_internal_intrusion(spans);
  const std::vector<uint32_t> orders = collect_text_paint_orders(spans);
  const SourceFlowPathContext context = build_source_flow_path_context(spans, &rules, orders);
  split_spans_by_discontinuous_source_flow(spans, orders, &rules, &context);
}

struct CorpusPages {
  const char* file;
  int first_page;          // 0-based
  int page_count;          // -1: to the end
  bool joined_rows_cross;  // false where the gutter finder sees no column gap and no rule cuts
};

class CorpusRowsTest : public base::testing::ReaderTest,
                       public ::testing::WithParamInterface<CorpusPages> {};

TEST_P(CorpusRowsTest, NoSpanCrossesAColumnGapOrAVerticalRule) {
  const std::string path = (fixtures::corpus_dir() / GetParam().file).string();
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(path);
  const base::PdfSourceFileFingerprint fingerprint = base::make_pdf_source_file_fingerprint(path);
  ASSERT_EQ(PDFManager::load_document(path, ""), base::kReaderSuccess) << path;
  const int count = PDFManager::get_page_count();
  const int end = GetParam().page_count < 0
                      ? count
                      : std::min(count, GetParam().first_page + GetParam().page_count);
  int gutters = 0;
  std::size_t joined_crossings = 0;
  for (int p = GetParam().first_page; p < end; ++p) {
    ASSERT_NE(PDFManager::load_page(p), nullptr) << "page " << p + 1;
    nimbel::common::Page page;
    nimbel::common::Document document;
    page.page_width = PDFManager::get_page_width();
    PDFManager::get_page_text(page, document);
    const auto index = PDFManager::create_page_object_index(fingerprint);
    if (index != nullptr) PDFManager::attach_page_text_source_order(page, *index);
    PDFManager::get_page_paths(page, index.get(), nullptr);
    const std::optional<Gutter> gutter = find_gutter(page.spans, page.page_width);
    gutters += gutter.has_value() ? 1 : 0;
    std::vector<TextSpan> spans = join_rows(page.spans);
    joined_crossings += crossings(spans, page.paths.line_segments, gutter).size();
    run_row_passes(spans, page.paths.line_segments);
    const std::vector<std::string> found = crossings(spans, page.paths.line_segments, gutter);
    EXPECT_TRUE(found.empty()) << GetParam().file << " page " << p + 1 << ": " << found.size()
                               << " crossings, first: " << found.front();
  }
  std::printf("%-28s %d of %d pages with a column gap, %zu crossings in joined rows\n",
              GetParam().file, gutters, end - GetParam().first_page, joined_crossings);
  PDFManager::close_document();
  EXPECT_EQ(joined_crossings > 0, GetParam().joined_rows_cross)
      << "joined rows must give the passes work";
}

INSTANTIATE_TEST_SUITE_P(TwoColumnAndTableDocuments, CorpusRowsTest,
                         ::testing::Values(CorpusPages{"tb133chernoff-widows.pdf", 0, -1, true},
                                           CorpusPages{"tb88henderson.pdf", 0, -1, true},
                                           CorpusPages{"Sample.pdf", 0, -1, false},
                                           CorpusPages{"eskdx.pdf", 0, -1, true},
                                           CorpusPages{"exam_with_sexam_ar-DZ.pdf", 0, -1, true},
                                           CorpusPages{"reportlab-userguide.pdf", 84, 6, true}),
                         [](const ::testing::TestParamInfo<CorpusPages>& info) {
                           return fixtures::corpus_case_name(info.param.file);
                         });

}  // namespace
}  // namespace morvent::utils
