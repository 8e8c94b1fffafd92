#include "utils/rule_lines.h"
#include "utils/rule_masks.h"

#include "fixtures/corpus_text.h"
#include "model/page.h"
#include "pdf/page_image_export.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace morvent::utils {
namespace {

using base::PDFManager;
using base::testing::ReaderTest;
using nimbel::common::Line;
using nimbel::common::Rect;

// A document of the corpus with a full-grid table.
constexpr const char* kRuledTableDocument = "exam_with_sexam_ar-DZ.pdf";
// Lines found in the raster lie this close (pixels, one per point) to the drawn rules.
constexpr float kTolerance = 2.5f;
constexpr float kMinRuleLength = 10.0f;
constexpr float kMaxRuleThickness = 3.0f;

struct Rule {
  float position;  // y of a horizontal rule, x of a vertical one
  float from, to;  // its extent along the other axis
};

// The page's drawn rules: thin path boxes at least kMinRuleLength long (table rules, fraction
// bars, underlines).
void drawn_rules(const nimbel::common::Page& page, std::vector<Rule>& horizontal,
                 std::vector<Rule>& vertical) {
  for (const auto* list : {&page.paths.line_segments, &page.paths.non_line_paths}) {
    for (const auto& path : *list) {
      const Rect& box = path.bbox;
      if (box.height() <= kMaxRuleThickness && box.width() >= kMinRuleLength) {
        horizontal.push_back({(box.top + box.bottom) * 0.5f, box.left, box.right});
      } else if (box.width() <= kMaxRuleThickness && box.height() >= kMinRuleLength) {
        vertical.push_back({(box.left + box.right) * 0.5f, box.top, box.bottom});
      }
    }
  }
}

// The found line lies on drawn rules: its ends within the extent of the rules at its position.
bool on_drawn_rules(const Rule& found, const std::vector<Rule>& rules) {
  float from = INFINITY;
  float to = -INFINITY;
  for (const Rule& rule : rules) {
    if (std::fabs(rule.position - found.position) > kTolerance) continue;
    from = std::min(from, rule.from);
    to = std::max(to, rule.to);
  }
  return found.from >= from - kTolerance && found.to <= to + kTolerance;
}

// The found lines at the rule's position cover most of it; a rule shorter than the opening's
// kernel (plus the pixel of rounding at each end) cannot be found and counts as covered.
bool found_along(const Rule& rule, const std::vector<Rule>& found, int kernel_length) {
  if (rule.to - rule.from < static_cast<float>(kernel_length + 2)) return true;
  float covered = 0.0f;
  for (const Rule& line : found) {
    if (std::fabs(line.position - rule.position) > kTolerance) continue;
    covered += std::max(0.0f, std::min(line.to, rule.to) - std::max(line.from, rule.from));
  }
  return covered >= 0.8f * (rule.to - rule.from);
}

TEST_F(ReaderTest, RuleLinesOfARenderedRuledTableMatchItsDrawnRules) {
  const std::filesystem::path path = fixtures::corpus_dir() / kRuledTableDocument;
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(path);
  ASSERT_EQ(PDFManager::load_document(path.string(), ""), base::kReaderSuccess);
  int grid_pages = 0;
  for (int index = 0; index < PDFManager::get_page_count(); ++index) {
    SCOPED_TRACE(index);
    ASSERT_NE(PDFManager::load_page(index), nullptr);
    std::vector<Line> horizontal_lines;
    std::vector<Line> vertical_lines;
    const cv::Mat raster = PageImageExport::render_table_path();
    RuleLines::get_lines_from_image(raster, horizontal_lines, vertical_lines);
    nimbel::common::Page page;
    PDFManager::get_page_paths(page, nullptr, nullptr);
    std::vector<Rule> horizontal_rules;
    std::vector<Rule> vertical_rules;
    drawn_rules(page, horizontal_rules, vertical_rules);

    std::vector<Rule> found_horizontal;
    std::vector<Rule> found_vertical;
    for (const Line& line : horizontal_lines) found_horizontal.push_back({line.y1, line.x1, line.x2});
    for (const Line& line : vertical_lines) found_vertical.push_back({line.x1, line.y1, line.y2});
    for (const Rule& line : found_horizontal) {
      EXPECT_TRUE(on_drawn_rules(line, horizontal_rules)) << "horizontal at y " << line.position;
    }
    for (const Rule& line : found_vertical) {
      EXPECT_TRUE(on_drawn_rules(line, vertical_rules)) << "vertical at x " << line.position;
    }
    for (const Rule& rule : horizontal_rules) {
      EXPECT_TRUE(found_along(rule, found_horizontal, horizontal_rule_kernel(raster.size()).width))
          << "drawn horizontal rule at y " << rule.position;
    }
    for (const Rule& rule : vertical_rules) {
      EXPECT_TRUE(found_along(rule, found_vertical, vertical_rule_kernel(raster.size()).height))
          << "drawn vertical rule at x " << rule.position;
    }
    if (found_horizontal.size() >= 4 && found_vertical.size() >= 3) ++grid_pages;
  }
  EXPECT_GE(grid_pages, 1) << "the document's grid table is found";
}

}  // namespace
}  // namespace morvent::utils
