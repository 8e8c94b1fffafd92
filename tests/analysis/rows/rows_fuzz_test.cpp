/*
 * Feeds the row-analysis functions randomly built pages of malformed spans and rules, and checks
 * what must hold for any input. A seeded generator makes 20 spans and 3 rules for each seed. Each
 * span is first cut on its own by projected lines, then the whole page goes through row split,
 * intrusion split, source-flow split, sort, row grouping and a final sort. These steps change one
 * shared vector in place, so each sees what the previous one left. Glyph counts, span counts,
 * boxes and texts are compared at the end of the stages.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "analysis/rows/internal_rows.h"
#include "analysis/rows/intrusion_split.h"
#include "analysis/rows/rotated_line_split.h"
#include "analysis/rows/source_flow_breaks.h"
#include "analysis/rows/source_flow_path_context.h"
#include "analysis/rows/source_flow_visual_rows.h"
#include "analysis/rows/span_visual_order.h"
#include "model/span_text.h"
#include "pdf/paths/path_builders.h"

namespace morvent::utils::rows_fuzz {
namespace {

using nimbel::common::Char;
using nimbel::common::PathObject;
using nimbel::common::TextSpan;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Hostile values: overlapping glyphs, zero widths, NaN and infinite boxes and pens, negative
// sizes, random rotations and orientations, repeated and missing source identities.
class HostileSpans {
 public:
  explicit HostileSpans(uint32_t seed) : random_(seed) {}

  std::vector<TextSpan> page(int count) {
    std::vector<TextSpan> spans;
    for (int i = 0; i < count; ++i) spans.push_back(span());
    return spans;
  }

  std::vector<PathObject> rules(int count) {
    std::vector<PathObject> paths;
    for (int i = 0; i < count; ++i) {
      const float x = coordinate();
      // One rule in four leans by 1 pt in x, the others are exactly vertical; the last argument is
      // a hundredth of a coordinate, so it too can be NaN, infinite or negative.
      paths.push_back(test::rule(x, coordinate(), pick(4) == 0 ? x + 1.0f : x, coordinate(),
                                 coordinate() * 0.01f));
    }
    return paths;
  }

 private:
  // Uniform over 0 to n - 1. `n` must be at least 1, since the distribution needs its lower bound
  // not above its upper one.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  // NaN, infinity and -5 come up once in twelve draws each; the other nine give an ordinary
  // position from 0 to 200.
  float coordinate() {
    switch (pick(12)) {
      case 0:
        return kNaN;
      case 1:
        return kInf;
      case 2:
        return -5.0f;
      default:
        return std::uniform_real_distribution<float>(0.0f, 200.0f)(random_);
    }
  }

  Char glyph() {
    // The bound in `pick(9)` must match the length of this table. 0x110000 lies one past the last
    // Unicode code point, so it has no valid encoding.
    static constexpr uint32_t kCodes[] = {'a', 'W', ' ', 0x3000, 0, 0xA0, 0x4E2D, 0x110000, '\t'};
    Char c;
    c.code_point = kCodes[pick(9)];
    c.char_code = c.code_point;
    c.keep = pick(8) == 0;
    const float left = coordinate();
    const float top = coordinate();
    const float width = pick(5) == 0 ? 0.0f : coordinate() * 0.1f;
    const float height = pick(5) == 0 ? -1.0f : coordinate() * 0.2f;
    c.box = {left, top, left + width, top + height};
    c.origin = {pick(6) == 0 ? kNaN : left, pick(6) == 0 ? kNaN : top + height};
    c.source_object_id = static_cast<uint32_t>(pick(4));
    // Order and index start at -1, and the few distinct values make glyphs of a span collide
    // often.
    c.source_order = pick(5) - 1;
    c.char_index = pick(4) - 1;
    return c;
  }

  TextSpan span() {
    TextSpan s;
    // Zero glyphs is a possible draw, so empty spans reach the splitters as well.
    const int count = pick(12);
    for (int i = 0; i < count; ++i) s.chars.push_back(glyph());
    s.rotation = pick(4) == 0 ? coordinate() * 0.01f : 0.0f;
    s.orientation = static_cast<nimbel::common::Orientation>(pick(3));
    s.is_ocr = pick(6) == 0;
    s.style.font_size = pick(6) == 0 ? kNaN : coordinate() * 0.1f;
    s.cleanup(false);
    // Replacing the box after cleanup leaves one span in four with a box unrelated to its glyphs.
    if (pick(4) == 0) s.rect = {coordinate(), coordinate(), coordinate(), coordinate()};
    set_span_text(s);
    return s;
  }

  std::mt19937 random_;
};

// Text rebuilt from the characters: what every cut span must carry.
void expect_text_matches_chars(const TextSpan& span) {
  TextSpan rebuilt = span;
  rebuilt.text.clear();
  set_span_text(rebuilt);
  EXPECT_EQ(span.text, rebuilt.text);
}

TEST(RowsFuzz, HostileSpansAreSplitAndSortedIntoNonEmptyMatchingSpans) {
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    HostileSpans generator(seed);
    std::vector<TextSpan> spans = generator.page(20);
    const std::vector<PathObject> paths = generator.rules(3);

    for (const TextSpan& span : spans) {
      const std::vector<TextSpan> pieces = split_rotated_span_by_projected_lines(span);
      // An empty result carries no pieces to count, so only spans that were cut are checked for
      // lost or doubled glyphs.
      if (pieces.empty()) continue;
      TextSpan whole = span;
      // The pieces are measured against a cleaned copy, so glyphs that cleanup removes do not
      // count as lost.
      whole.cleanup(false);
      std::size_t kept = 0;
      for (const TextSpan& piece : pieces) kept += piece.chars.size();
      EXPECT_EQ(kept, whole.chars.size()) << "seed " << seed;
    }

    split_spans_by_internal_visual_rows(spans);
    IntrusionSplit::split_spans_by_internal_intrusion(spans);
    // Collected once the first two splits are done, then shared by the context, the source-flow
    // split and the grouping, so all three judge by the same paint orders.
    const std::vector<uint32_t> orders = collect_text_paint_orders(spans);
    const SourceFlowPathContext context = build_source_flow_path_context(spans, &paths, orders);
    split_spans_by_discontinuous_source_flow(spans, orders, &paths, &context);
    sort_source_flow_spans_in_visual_order(spans);
    std::size_t grouped = 0;
    for (const auto& row : group_source_continuous_visual_rows(spans, orders, &paths, &context)) {
      grouped += row.size();
    }
    EXPECT_EQ(grouped, spans.size()) << "seed " << seed;
    sort_spans_in_visual_order(spans);
    for (const TextSpan& span : spans) {
      // An assertion, not an expectation: the first empty span ends the whole test, later seeds
      // included.
      ASSERT_FALSE(span.chars.empty()) << "seed " << seed;
      EXPECT_TRUE(span.rect.valid()) << "seed " << seed;
      expect_text_matches_chars(span);
    }
  }
}

}  // namespace
}  // namespace morvent::utils::rows_fuzz
