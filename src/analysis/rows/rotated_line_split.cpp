/*
 * Cuts a rotated span whose glyphs stand on several parallel lines into one piece per line. Each
 * visible glyph is reduced to its coordinate across the reading direction, and these coordinates
 * are sorted and grouped into clusters. A second pass then hands every character, blanks included,
 * to the cluster with the nearest mean, and each cluster is rebuilt as a span. An empty result
 * tells the caller to keep the span as it is.
 */
#include "analysis/rows/rotated_line_split.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "analysis/geometry/rotated_projection.h"
#include "analysis/rows/span_rebuild.h"
#include "model/layout_chars.h"
#include "model/span_measures.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;

// Applied twice: to the raw character count as a cheap exit, then to the visible glyphs that could
// be projected.
constexpr std::size_t kMinLineSplitChars = 4;
// Glyphs whose normal coordinates lie within max(kLineToleranceRatio max(H, 1), kMinLineTolerance)
// of a line's mean belong to it.
constexpr float kLineToleranceRatio = 1.1f;
// The floor governs small text: a median height of 2 gives 2.2 by ratio and so 3, while a height
// of 10 gives 11.
constexpr float kMinLineTolerance = 3.0f;

struct ProjectedChar {
  const Char* c = nullptr;
  float normal = 0.0f;
};

// cluster_lines fills only sum and count; chars stays empty until the split hands the characters
// out. The means therefore do not move during that second pass.
struct NormalCluster {
  std::vector<Char> chars;
  float sum = 0.0f;
  int count = 0;

  float mean() const { return count > 0 ? sum / static_cast<float>(count) : 0.0f; }
};

// The coordinate across the reading direction of the pen, else of the glyph-box centre.
std::optional<float> normal_coordinate(const Char& c, float cos_angle, float sin_angle,
                                       bool box_needs_validity) {
  // The projection helper appends to both vectors. They are local, so back() is the value of the
  // point just projected.
  std::vector<float> along;
  std::vector<float> across;
  if (add_rotated_point_projection(c.origin, cos_angle, sin_angle, along, across)) {
    return across.back();
  }
  if (box_needs_validity && !c.box.valid()) return std::nullopt;
  const nimbel::common::Point centre{(c.box.left + c.box.right) * 0.5f,
                                     (c.box.top + c.box.bottom) * 0.5f};
  if (add_rotated_point_projection(centre, cos_angle, sin_angle, along, across)) {
    return across.back();
  }
  return std::nullopt;
}

std::vector<NormalCluster> cluster_lines(std::vector<ProjectedChar> records, float height) {
  std::sort(records.begin(), records.end(),
            [](const ProjectedChar& a, const ProjectedChar& b) { return a.normal < b.normal; });
  const float tolerance = std::max(std::max(height, 1.0f) * kLineToleranceRatio, kMinLineTolerance);
  std::vector<NormalCluster> clusters;
  for (const ProjectedChar& record : records) {
    // Records arrive in ascending order, so only the last cluster can still take one. The mean
    // moves as glyphs join: with tolerance 11, normals 0 and 10 share a cluster of mean 5, and 20
    // lies 15 away and opens the next.
    if (clusters.empty() || std::fabs(record.normal - clusters.back().mean()) > tolerance) {
      clusters.emplace_back();
    }
    clusters.back().sum += record.normal;
    ++clusters.back().count;
  }
  return clusters;
}

std::size_t nearest_cluster(const std::vector<NormalCluster>& clusters, float normal) {
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < clusters.size(); ++i) {
    // The strict comparison leaves a tie with the earlier cluster, the one of lower coordinate.
    if (std::fabs(clusters[i].mean() - normal) < std::fabs(clusters[nearest].mean() - normal)) {
      nearest = i;
    }
  }
  return nearest;
}

}  // namespace

std::vector<TextSpan> split_rotated_span_by_projected_lines(const TextSpan& span) {
  if (span.chars.size() < kMinLineSplitChars || !span.rect.valid() || !has_nonzero_rotation(span) ||
      span.orientation == nimbel::common::Orientation::kVertical) {
    return {};
  }
  const float cos_angle = std::cos(span.rotation);
  const float sin_angle = std::sin(span.rotation);
  std::vector<ProjectedChar> records;
  std::vector<float> heights;
  for (const Char& c : span.chars) {
    if (!is_meaningful_layout_char(c)) continue;
    // A visible glyph has a valid box, so its centre projects whenever the angle is finite.
    if (const std::optional<float> normal = normal_coordinate(c, cos_angle, sin_angle, false)) {
      records.push_back({&c, *normal});
      heights.push_back(c.box.height());
    }
  }
  if (records.size() < kMinLineSplitChars) return {};
  std::vector<NormalCluster> clusters = cluster_lines(std::move(records), median_value(heights));
  if (clusters.size() < 2) return {};
  for (const Char& c : span.chars) {
    // Blanks took no part in clustering and may have no valid box, so here the box is checked
    // before its centre is used. Walking the span in its own order keeps that order inside each
    // piece.
    const std::optional<float> normal = normal_coordinate(c, cos_angle, sin_angle, true);
    clusters[normal ? nearest_cluster(clusters, *normal) : 0].chars.push_back(c);
  }
  std::vector<TextSpan> pieces;
  for (NormalCluster& cluster : clusters) {
    if (cluster.chars.empty()) continue;
    TextSpan piece = make_rebuilt_piece(span, std::move(cluster.chars));
    // A dropped piece would lose its characters: the span stays whole instead.
    if (!is_retained_piece(piece)) return {};
    pieces.push_back(std::move(piece));
  }
  if (pieces.size() < 2) return {};
  return pieces;
}

}  // namespace morvent::utils
