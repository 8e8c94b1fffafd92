/*
 * Finds paragraph objects that contain only a list marker and folds each into a paragraph on its
 * row, which grows by the marker's box while the marker object disappears. An index of spans
 * sorted by top serves the marker test. The test's results are kept as one flag per object before
 * any box changes, and the row search then skips flagged objects. The spans themselves are only
 * read.
 */
#include "analysis/object_union/list_marker_objects.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/lists/bullet_geometry.h"
#include "analysis/lists/list_fonts.h"
#include "analysis/lists/numbering_options.h"

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

constexpr float kMaxMarkerGap = 36.0f;
constexpr std::size_t kMaxMarkerChars = 4;

// "1.", "12)", "a.", "iv." : letters or digits closed by a full stop or parenthesis.
bool is_number_marker(const std::vector<std::uint32_t>& cps) {
  // The size test rejects a lone full stop and an empty list, so the range checked below holds at
  // least one character before the closing sign.
  if (cps.size() < 2 || (cps.back() != '.' && cps.back() != ')')) return false;
  return std::all_of(cps.begin(), cps.end() - 1, is_ascii_alnum);
}

// The valid spans by the top of their boxes: a box holds only spans whose top lies within its
// own vertical extent.
class SpansByTop {
 public:
  explicit SpansByTop(const std::vector<TextSpan>& spans) {
    for (std::size_t i = 0; i < spans.size(); ++i) {
      if (spans[i].rect.valid()) order_.push_back({spans[i].rect.top, i});
    }
    std::sort(order_.begin(), order_.end());
  }

  // The indices, in list order, of the valid spans whose top lies within the box's extent.
  std::vector<std::size_t> topped_within(const Rect& box) const {
    // Index 0 makes the search key the smallest pair for this top, so spans whose top equals the
    // box's are included.
    const auto first = std::lower_bound(order_.begin(), order_.end(), std::pair{box.top, std::size_t{0}});
    std::vector<std::size_t> found;
    for (auto it = first; it != order_.end() && it->first <= box.bottom; ++it) found.push_back(it->second);
    // Back to list order, since the marker test reads the glyphs in sequence and expects the
    // closing sign last.
    std::sort(found.begin(), found.end());
    return found;
  }

 private:
  std::vector<std::pair<float, std::size_t>> order_;  // top and index
};

// The object's visible glyphs form one list marker.
bool holds_only_a_marker(const Object& object, const std::vector<TextSpan>& spans, const SpansByTop& by_top,
                         const utils::NumberingOptions& options) {
  std::vector<std::uint32_t> cps;
  std::string font;
  for (const std::size_t index : by_top.topped_within(object.rect)) {
    const TextSpan& span = spans[index];
    if (!object.rect.contain_rect(span.rect)) continue;
    for (const Char& c : span.chars) {
      if (is_list_blank(c.code_point) || is_list_control(c.code_point)) continue;
      cps.push_back(c.code_point);
      // Only the single-glyph test reads the font, so keeping the last one seen is enough.
      font = span.style.font_family;
      // A fifth visible glyph rules the object out, while "iii." with four can still pass.
      if (cps.size() > kMaxMarkerChars) return false;
    }
  }
  if (cps.size() == 1) {
    return utils::IsSafeSingleLineUnorderedBullet(cps.front(), font, &options) || is_list_dash(cps.front()) ||
           (utils::IsSymbolFontForList(font) && !is_ascii_alnum(cps.front()));
  }
  return is_number_marker(cps);
}

bool is_paragraph(const Object& object) { return object.type == ObjectType::kParagraph; }

bool shares_row(const Rect& a, const Rect& b) { return std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > 0.0f; }

// The text object that continues the marker's row; none when there is none.
std::optional<std::size_t> row_text(const std::vector<Object>& objects, std::size_t marker,
                                    const std::vector<bool>& markers) {
  const Rect& m = objects[marker].rect;
  std::optional<std::size_t> best;
  float best_gap = kMaxMarkerGap;
  for (std::size_t j = 0; j < objects.size(); ++j) {
    const Rect& t = objects[j].rect;
    if (j == marker || markers[j] || !is_paragraph(objects[j]) || !t.valid() || !shares_row(m, t)) continue;
    // A text box that holds the marker wins at once, even over a near candidate found earlier.
    if (t.contain_rect(m)) return j;
    const float gap = t.left - m.right;
    // With gaps of 20 and then 12 the second object wins; a gap of exactly 36 still counts, and
    // equal gaps go to the later object.
    if (gap >= 0.0f && gap <= best_gap) {
      best = j;
      best_gap = gap;
    }
  }
  return best;
}

}  // namespace

void join_list_marker_objects(std::vector<Object>& objects, const std::vector<TextSpan>& spans) {
  const utils::NumberingOptions options = utils::MakeListNumberingOptions();
  const SpansByTop by_top(spans);
  std::vector<bool> markers(objects.size(), false);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    markers[i] = is_paragraph(objects[i]) && objects[i].rect.valid() &&
                 holds_only_a_marker(objects[i], spans, by_top, options);
  }
  std::vector<bool> joined(objects.size(), false);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (!markers[i]) continue;
    if (const std::optional<std::size_t> text = row_text(objects, i, markers)) {
      // No span is moved here; the marker's glyphs reach the text object through its widened box.
      objects[*text].rect.union_rect(objects[i].rect, false);
      joined[i] = true;
    }
  }
  std::size_t n = 0;
  // Markers without row text stay as objects, and the survivors keep their order.
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (!joined[i]) objects[n++] = std::move(objects[i]);
  }
  objects.resize(n);
}

}  // namespace morvent::core
