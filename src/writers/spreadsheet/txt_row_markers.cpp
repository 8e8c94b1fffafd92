#include "writers/spreadsheet/txt_row_markers.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

#include <string>

#include "analysis/text/object_text.h"

namespace morvent::conversion {
namespace {

using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextObject;

// Markers hold at most this many characters.
constexpr int kMaxMarkerChars = 6;
// The marked text starts at most this many line heights right of the marker.
constexpr float kMaxGapLines = 3.0f;
// Boxes this much (points) to the left of the marker's right edge still start right of it.
constexpr float kEdgeTolerance = 1.0f;

std::vector<UChar32> code_points(const std::string& text) {
  std::vector<UChar32> points;
  for (int32_t i = 0; i < static_cast<int32_t>(text.size());) {
    UChar32 c = 0;
    U8_NEXT(text.data(), i, static_cast<int32_t>(text.size()), c);
    points.push_back(c);
  }
  return points;
}

bool is_number_punctuation(UChar32 c) { return c == '.' || c == ')' || c == '(' || c == ':'; }

// A bullet (any one character), a number such as "2.3.1" or "(4)", or a few letters closed by a
// period or parenthesis ("a)", "iv.").
bool is_marker_word(const std::vector<UChar32>& word) {
  if (word.empty() || static_cast<int>(word.size()) > kMaxMarkerChars) return false;
  if (word.size() == 1) return !u_isspace(word.front()) && word.front() != '.' && word.front() != ',';
  if (std::all_of(word.begin(), word.end(), [](UChar32 c) { return u_isdigit(c) || is_number_punctuation(c); })) {
    return std::any_of(word.begin(), word.end(), [](UChar32 c) { return u_isdigit(c); });
  }
  const bool letters = std::all_of(word.begin(), word.end() - 1, [](UChar32 c) { return u_isalpha(c) != 0; });
  return letters && (word.back() == '.' || word.back() == ')');
}

bool is_marker(const TextObject& text) {
  return text.lines.size() == 1 && is_marker_word(code_points(utils::object_reading_text(text, " ")));
}

// How far right of the marker `text` starts, when it is the marker's text; negative otherwise.
float gap_to_text(const Rect& marker, const TextObject& text) {
  if (text.lines.empty()) return -1.0f;
  const Rect& row = text.lines.front().rect;
  const float middle = (marker.top + marker.bottom) / 2.0f;
  const float gap = row.left - marker.right;
  if (middle < row.top || middle > row.bottom || gap < -kEdgeTolerance) return -1.0f;
  return gap <= kMaxGapLines * row.height() ? std::max(gap, 0.0f) : -1.0f;
}

}  // namespace

std::vector<int> marked_texts(const std::vector<const PageObject*>& objects) {
  std::vector<int> marked(objects.size(), -1);
  std::vector<bool> taken(objects.size(), false);
  for (std::size_t m = 0; m < objects.size(); ++m) {
    const TextObject* marker = objects[m]->get_text();
    if (marker == nullptr || taken[m] || !is_marker(*marker)) continue;
    float nearest = -1.0f;
    for (std::size_t t = 0; t < objects.size(); ++t) {
      const TextObject* text = objects[t]->get_text();
      if (t == m || text == nullptr || taken[t]) continue;
      const float gap = gap_to_text(marker->lines.front().rect, *text);
      if (gap >= 0.0f && (nearest < 0.0f || gap < nearest)) {
        nearest = gap;
        marked[m] = static_cast<int>(t);
      }
    }
    if (marked[m] >= 0) taken[static_cast<std::size_t>(marked[m])] = taken[m] = true;
  }
  return marked;
}

}  // namespace morvent::conversion
