/*
 * Pairs currency signs with the numbers beside them. Tolerances are first derived from the token
 * heights and the table width, and signs that share a left edge are gathered into columns. For
 * each sign the nearest number on its right and on its left is then sought, and both results are
 * returned for the caller to choose from.
 */
#include <algorithm>
#include <cmath>

#include "analysis/tables/stream_grid_types.h"
#include "analysis/tables/stream_tokens.h"

namespace veltable::detail {
namespace {

using nimbel::common::Rect;

// Distances that grow with the text height or the table width, shared by the matches of one call.
struct MatchMeasures {
  float v_tol = 2.0f;
  float x_tol = 2.0f;
  float free_limit = 0.0f;
  float near_gap = 0.0f;
  float column_limit = 0.0f;
  std::vector<float> columns;  // positions of sign columns holding two or more signs
};

// Never below 1, also when no token has a valid box with a height.
float unit_height(const std::vector<StreamToken>& tokens) {
  std::vector<float> heights;
  for (const StreamToken& t : tokens) {
    if (t.rect.valid() && t.rect.height() > 0.0f) heights.push_back(t.rect.height());
  }
  return heights.empty() ? 1.0f : std::max(1.0f, upper_median(heights));
}

struct SignCluster {
  float position = 0.0f;
  int count = 0;
};

// Each sign joins the first cluster within x_tol of its left edge, else starts one. The position
// is a running mean: signs at 100 and 102 give (100 * 1 + 102) / 2 = 101.
std::vector<float> sign_columns(const std::vector<StreamToken>& tokens, float x_tol) {
  std::vector<SignCluster> clusters;
  for (const StreamToken& t : tokens) {
    if (t.kind != kCurrencyToken) continue;
    const auto it = std::find_if(clusters.begin(), clusters.end(),
                                 [&](const SignCluster& c) { return std::fabs(c.position - t.rect.left) <= x_tol; });
    if (it == clusters.end()) {
      clusters.push_back({t.rect.left, 1});
    } else {
      it->position = (it->position * static_cast<float>(it->count) + t.rect.left) / static_cast<float>(it->count + 1);
      ++it->count;
    }
  }
  std::vector<float> columns;
  for (const SignCluster& c : clusters) {
    if (c.count > 1) columns.push_back(c.position);
  }
  // Clusters arise in token order; the distances taken between neighbouring columns need ascending
  // positions.
  std::sort(columns.begin(), columns.end());
  return columns;
}

// For height 10 and width 600, v_tol is 3.5, x_tol 5, free_limit 40 and near_gap 30. Sign columns
// at 100 and 300 raise column_limit to 0.65 * 200 = 130, so a sign in a column may look further
// for its number.
MatchMeasures measures_of(const std::vector<StreamToken>& tokens, float width) {
  const float u = unit_height(tokens);
  MatchMeasures m;
  m.v_tol = std::max(2.0f, 0.35f * u);
  m.x_tol = std::max(2.0f, 0.5f * u);
  m.free_limit = std::max(0.06f * width, 4.0f * u);
  m.near_gap = std::max(0.035f * width, 3.0f * u);
  m.columns = sign_columns(tokens, m.x_tol);
  m.column_limit = m.free_limit;
  if (m.columns.size() >= 2) {
    std::vector<float> distances;
    for (std::size_t i = 1; i < m.columns.size(); ++i) distances.push_back(m.columns[i] - m.columns[i - 1]);
    m.column_limit = std::max(m.free_limit, 0.65f * upper_median(distances));
  }
  return m;
}

// Touching exactly at the tolerance is no overlap for two valid boxes, but is one when either is
// invalid.
bool overlaps_vertically(const Rect& number, const Rect& sign, float v_tol) {
  if (number.valid() && sign.valid()) {
    return !(number.top - v_tol >= sign.bottom) && !(sign.top >= number.bottom + v_tol);
  }
  return !(number.top - v_tol > sign.bottom) && !(sign.top > number.bottom + v_tol);
}

// Counts numbers whose right edges line up with the amount's. The amount counts itself, so a
// support of 2 means one other number agrees.
int32_t support_of(const std::vector<StreamToken>& tokens, const Rect& amount, float x_tol) {
  return static_cast<int32_t>(std::count_if(tokens.begin(), tokens.end(), [&](const StreamToken& t) {
    return t.kind == kNumberToken && std::fabs(t.rect.right - amount.right) <= x_tol;
  }));
}

CurrencyMatch match_side(const std::vector<StreamToken>& tokens, const Rect& sign, bool in_column, bool prefix,
                         const MatchMeasures& m) {
  CurrencyMatch best;
  best.limit = in_column ? m.column_limit : m.free_limit;
  int32_t best_index = -1;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Rect& amount = tokens[i].rect;
    if (tokens[i].kind != kNumberToken || !overlaps_vertically(amount, sign, m.v_tol)) continue;
    // The gap is negative when the number overlaps the sign or lies on the other side; the test
    // below drops it.
    const float gap = prefix ? amount.left - sign.right : sign.left - amount.right;
    if (gap >= 0.0f && gap <= best.limit && gap < best.gap) {
      best.gap = gap;
      best_index = static_cast<int32_t>(i);
    }
  }
  if (best_index < 0) return best;
  const int32_t support = support_of(tokens, tokens[static_cast<std::size_t>(best_index)].rect, m.x_tol);
  // Only the nearest number is tried, with no fall back to the next. With the measures 40 and 30,
  // a lone number 35 away from a sign outside the columns is in reach but refused.
  if (support >= 2 || in_column || best.gap <= m.near_gap) {
    best.number_index = best_index;
    best.support = support;
  } else {
    best.gap = std::numeric_limits<float>::max();
  }
  return best;
}

}  // namespace

std::vector<SignMatches> match_currency_signs(const std::vector<StreamToken>& tokens, float width) {
  const MatchMeasures m = measures_of(tokens, width);
  std::vector<SignMatches> matches;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != kCurrencyToken) continue;
    const Rect& sign = tokens[i].rect;
    const bool in_column = std::any_of(m.columns.begin(), m.columns.end(),
                                       [&](float x) { return std::fabs(sign.left - x) <= m.x_tol; });
    // The match with prefix true looks for a number right of the sign, the other for one left of
    // it.
    matches.push_back({i, match_side(tokens, sign, in_column, true, m), match_side(tokens, sign, in_column, false, m)});
  }
  return matches;
}

}  // namespace veltable::detail
