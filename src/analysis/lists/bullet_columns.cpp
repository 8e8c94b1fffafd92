/*
 * Finds the two columns, bullet and text, that the largest group of like bullet lines in a block
 * shares, and tests single lines against them. Each line is reduced to its geometry, lines that
 * cannot be bullets are dropped, and the rest are grouped around each line in turn. The medians of
 * the winning group become the columns, with tolerances widened to fit its members. The later line
 * test uses the same geometry extraction and bullet identity, so both steps judge a line alike.
 */
#include "analysis/lists/bullet_columns.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "analysis/alignment/vel_align_utils.h"
#include "analysis/lists/list_fonts.h"

namespace morvent::core {
namespace {

using nimbel::common::TextLine;

// One accepted bullet line, with the column tolerance that follows from its own marker's height.
struct Candidate {
  BulletBodyGeom geometry;
  float tolerance = 0.0f;
};

// Takes a copy, so the caller's list is intact for the tolerance step that follows. No values give
// 0.
float median(std::vector<float> values) { return utils::VelAlignUtils::median_local(std::move(values)).value_or(0.0f); }

bool same_columns(const Candidate& a, const Candidate& b) {
  // The more generous tolerance of the two applies, which keeps the test symmetric. It is not
  // transitive: A may match B and B match C while A and C stand too far apart.
  const float t = std::max(a.tolerance, b.tolerance);
  return SameBulletIdentity(a.geometry, b.geometry) && std::fabs(a.geometry.marker_x - b.geometry.marker_x) <= t &&
         std::fabs(a.geometry.body_x - b.geometry.body_x) <= t;
}

// A letter O heads every member in a font other than its body's.
bool letter_o_set_apart(const BulletBodyGeom& g) {
  // Source font keys settle the matter when both are known; otherwise the normalised names must
  // both exist and differ, so an unknown font counts as not set apart.
  if (!g.marker_font_key.empty() && !g.body_font_key.empty()) return g.marker_font_key != g.body_font_key;
  const std::string marker = utils::NormalizeFontNameForList(g.marker_font);
  const std::string body = utils::NormalizeFontNameForList(g.body_font);
  return !marker.empty() && !body.empty() && marker != body;
}

// Covers the farthest member plus 0.15, at least the largest member tolerance, within 0.75 to 1.5.
// For xs 10.0, 10.4 and 11.2 with column 10.4 the deviation is 0.8, giving 0.95 if the largest
// tolerance is 0.75.
float column_tolerance(const std::vector<float>& xs, float column, float largest) {
  float deviation = 0.0f;
  for (const float x : xs) deviation = std::max(deviation, std::fabs(x - column));
  return std::clamp(std::max(deviation + 0.15f, largest), 0.75f, 1.5f);
}

}  // namespace

std::optional<float> first_visible_x(const TextLine& line) {
  for (const auto& span : line.spans) {
    for (const auto& c : span.chars) {
      if (!is_list_blank(c.code_point) && !is_list_control(c.code_point)) return c.origin.x;
    }
  }
  return std::nullopt;
}

std::optional<BulletColumnEvidence> InferBulletColumnEvidence(const std::vector<TextLine>& lines,
                                                              const utils::NumberingOptions* options) {
  std::vector<Candidate> candidates;
  for (const TextLine& line : lines) {
    Candidate c;
    if (!ExtractBulletBodyGeom(line, c.geometry) || c.geometry.marker.code_point == 0 || !c.geometry.has_body ||
        !(c.geometry.marker_right < c.geometry.body_x) || !IsSafeMultiLineBulletCandidate(c.geometry, options)) {
      continue;
    }
    c.tolerance = bullet_alignment_tolerance(c.geometry.marker);
    candidates.push_back(std::move(c));
  }
  std::vector<std::size_t> best;
  // Each candidate serves as anchor once, and members are compared with the anchor, not with each
  // other. The work grows with the square of the number of candidates.
  for (const Candidate& anchor : candidates) {
    std::vector<std::size_t> group;
    for (std::size_t j = 0; j < candidates.size(); ++j) {
      if (same_columns(anchor, candidates[j])) group.push_back(j);
    }
    // Strictly larger, so among groups of equal size the one with the earliest anchor stays.
    if (group.size() > best.size()) best = std::move(group);
  }
  if (best.size() < 2) return std::nullopt;
  // Indices were added in ascending order, so this is the topmost member, not necessarily the
  // anchor.
  const BulletBodyGeom& representative = candidates[best.front()].geometry;
  const std::uint32_t cp = representative.marker.code_point;
  std::vector<float> marker_xs;
  std::vector<float> body_xs;
  float largest = 0.0f;
  for (const std::size_t j : best) {
    const Candidate& member = candidates[j];
    // One letter O in its body's font rejects the whole group, since it may be ordinary text; no
    // smaller group is tried instead.
    if ((cp == 'O' || cp == 'o') && !letter_o_set_apart(member.geometry)) return std::nullopt;
    marker_xs.push_back(member.geometry.marker_x);
    body_xs.push_back(member.geometry.body_x);
    largest = std::max(largest, member.tolerance);
  }
  BulletColumnEvidence evidence;
  evidence.columns.marker_column_x = median(marker_xs);
  evidence.columns.body_column_x = median(body_xs);
  evidence.columns.marker_tolerance = column_tolerance(marker_xs, evidence.columns.marker_column_x, largest);
  evidence.columns.body_tolerance = column_tolerance(body_xs, evidence.columns.body_column_x, largest);
  evidence.geometry = representative;
  evidence.marker = representative.marker;
  // The marker reports the column's x rather than that of its own line; its box is left as it was.
  evidence.marker.origin.x = evidence.columns.marker_column_x;
  return evidence;
}

bool is_bullet_column_item(const BulletColumnEvidence& evidence, const TextLine& line) {
  if (line.spans.empty()) return false;
  BulletBodyGeom g;
  if (!ExtractBulletBodyGeom(line, g) || !g.has_body || !SameBulletIdentity(g, evidence.geometry)) return false;
  // A body that begins under or before the marker's right edge is refused even if both columns
  // fit.
  if (!(g.body_x > g.marker_right)) return false;
  const BulletColumns& c = evidence.columns;
  return std::fabs(g.marker_x - c.marker_column_x) <= c.marker_tolerance &&
         std::fabs(g.body_x - c.body_column_x) <= c.body_tolerance;
}

}  // namespace morvent::core
