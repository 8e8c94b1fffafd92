/*
 * Picks one line height for a text object: spans vote for their own height with their character
 * count, and the height with the most votes wins.
 */
#include "analysis/paragraphs/dominant_line_height.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace morvent::utils {
namespace {

using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// How many characters vote for the span's height; 0 when the span has none and no text.
int span_weight(const TextSpan& span) {
  if (span.char_count > 0) return span.char_count;
  if (!span.chars.empty()) return static_cast<int>(span.chars.size());
  // A span that has text but neither a count nor chars casts one vote, however long the text is.
  return span.text.empty() ? 0 : 1;
}

}  // namespace

float resolve_dominant_metric_single_line_height(const nimbel::common::TextObject& text) {
  std::vector<std::pair<float, long long>> votes;  // in order of first appearance
  float largest = 0.0f;
  for (const TextLine& line : text.lines) {
    for (const TextSpan& span : line.spans) {
      const float m = span.style.line_height;
      if (!(std::isfinite(m) && m > 0.0f)) continue;
      if (m > largest) largest = m;
      const int weight = span_weight(span);
      if (weight <= 0) continue;
      // Heights must match exactly, so 12.0 and 12.01 gather votes apart.
      auto vote = std::find_if(votes.begin(), votes.end(), [m](const auto& v) { return v.first == m; });
      if (vote == votes.end()) {
        votes.emplace_back(m, weight);
      } else {
        vote->second += weight;
      }
    }
  }
  if (votes.empty()) return largest;
  auto best = votes.begin();
  for (auto it = votes.begin(); it != votes.end(); ++it) {
    // With 10 characters at 12.0 and two spans of 5 at 14.0, both heights hold 10 votes and 14.0
    // is returned.
    if (it->second > best->second || (it->second == best->second && it->first > best->first)) best = it;
  }
  return best->first;
}

}  // namespace morvent::utils
