#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "analysis/alignment/align_settings.h"
#include "analysis/alignment/visible_glyph_rect.h"
#include "model/enums.h"
#include "model/text_object.h"

namespace morvent::utils {

// Horizontal alignment of one paragraph inside its container: robust statistics of the
// lines' visible left edges, right edges and centres, a few flags derived from them, and a
// fixed chain of tests of which the first that decides gives the answer. One classifier per
// paragraph; it keeps nothing between calls.
class VelAlignUtils {
 public:
  // Everything one classify call measures; W is container_width.
  struct RunContext {
    const nimbel::common::Rect* container = nullptr;
    const nimbel::common::TextObject* text = nullptr;
    std::size_t line_count = 0;
    float container_width = 1.0f;
    float glyph_width = 1.0f;  // width of the paragraph's visible glyph rectangle, at least 1
    bool narrow = false;
    bool wide_gap = false;                              // some line has a wide gap between two spans
    std::vector<nimbel::common::Rect> visible_lines;    // per line, visible glyph rectangles
    std::vector<float> lefts, rights, centers, widths;  // per line, visible extents
    float median_left = 0.0f, median_right = 0.0f, median_center = 0.0f;
    float mad_left = 0.0f, mad_right = 0.0f, mad_center = 0.0f;
    float range_left = 0.0f, range_right = 0.0f, range_center = 0.0f;
    bool first_line_indent = false;
    bool left_stable = false, right_stable = false, center_stable = false;
    float max_width = 0.0f;
    int32_t full_line_count = 0;  // among all lines but the last
    bool full_share_ok = false;
    bool body_gap_stretched = false;
    bool all_gap_wide = false;
  };

  struct SideDispersion {
    float left_mad = 0.0f;
    float left_range = 0.0f;
    float right_mad = 0.0f;
    float right_range = 0.0f;
  };

  // The run context as the centre-subset search sees it.
  struct CenterSubsetContext {
    const std::vector<float>& centers;
    const std::vector<float>& lefts;
    const std::vector<float>& rights;
    const nimbel::common::Rect& container;
    float container_width;
    std::size_t line_count;
    const AlignSettings& settings;
  };

  // A window of lines whose centres agree: positions first..end (exclusive) of the lines in
  // ascending centre-offset order.
  struct CenterSubsetCluster {
    int32_t first = 0;
    int32_t end = 0;
    float score = -1.0f;  // -1 when rejected
    float share = 0.0f;   // window lines / all lines
    float median_offset = 0.0f;
    float mad = 0.0f;
  };

  explicit VelAlignUtils(const AlignSettings& settings) : settings_(settings) {}

  // 0 left, 1 centre, 2 right, 3 justified, 6 undetermined. The flag is not read.
  nimbel::common::AlignmentType classify(const nimbel::common::Rect& container, const nimbel::common::TextObject* text,
                                         bool flag) const;
  // The same for a paragraph whose visible glyph rectangles are known.
  nimbel::common::AlignmentType classify(const nimbel::common::Rect& container, const nimbel::common::TextObject& text,
                                         const VisibleGlyphRects& visible) const;

  // Feature steps, in the order classify runs them.
  void prepare_vectors(RunContext& ctx) const;
  void compute_trim_stats(RunContext& ctx) const;
  void detect_first_line_indent(RunContext& ctx) const;
  void compute_space_features(RunContext& ctx) const;

  bool is_side_stable(float mad, float range, float mad_tol, float range_tol, std::size_t line_count) const;
  // Whether some line has two consecutive spans at least wide_gap_min apart, and that threshold.
  std::pair<bool, float> scan_internal_gaps(const nimbel::common::TextObject& text) const;

  // Decision chain; each try_ test returns true when it decided and writes out.
  nimbel::common::AlignmentType single_line(const RunContext& ctx) const;
  bool try_double_line(RunContext& ctx, nimbel::common::AlignmentType& out, bool flag) const;
  bool try_strict_justify(RunContext& ctx, nimbel::common::AlignmentType& out) const;
  bool try_traditional_tail_justify(RunContext& ctx, nimbel::common::AlignmentType& out) const;
  bool try_tail_narrow_center(RunContext& ctx, nimbel::common::AlignmentType& out) const;
  bool try_short_last_line_center(RunContext& ctx, nimbel::common::AlignmentType& out) const;
  bool try_symmetric_center(RunContext& ctx, nimbel::common::AlignmentType& out) const;
  bool try_center_subset(RunContext& ctx, nimbel::common::AlignmentType& out) const;
  bool apply_side_block_suppression(RunContext& ctx, bool& suppressed) const;
  bool try_weak_justify(RunContext& ctx, nimbel::common::AlignmentType& out, float left_spread, float right_spread,
                        float full_share) const;
  // Always decides; the two floats are not read.
  nimbel::common::AlignmentType final_side_decision(RunContext& ctx, float, float) const;

  // Statistics over samples of per-line values.
  static std::optional<float> median_local(std::vector<float> sample);
  static float mad_local(const std::vector<float>& sample, float center);
  static float clamp01_local(float x);
  static float average_gap_local(const nimbel::common::TextLine& line);
  static float median_gap_local(std::span<const nimbel::common::TextLine> lines);
  // Scores in 0..1 for each side, 1 for a perfectly aligned edge.
  static void compute_side_scores_local(const SideDispersion& dispersion, const AlignSettings& settings,
                                        float& left_score, float& right_score);

  // Centre-subset search.
  static std::vector<CenterSubsetCluster> find_center_clusters_local(const CenterSubsetContext& ctx);
  static CenterSubsetCluster evaluate_center_window_local(int first, int end, const std::vector<int>& order,
                                                          const std::vector<float>& offsets,
                                                          const CenterSubsetContext& ctx);
  static bool aggregate_multi_center_clusters_local(const std::vector<CenterSubsetCluster>& clusters,
                                                    const CenterSubsetContext& ctx, float left_score, float right_score,
                                                    std::string& reason);

  // Paragraph indents: (first-line indent, hanging indent), at most one of them non-zero.
  static std::pair<float, float> compute_indents(const nimbel::common::TextObject& text,
                                                 nimbel::common::AlignmentType alignment,
                                                 const AlignSettings& settings);
  // The same with the lines' visible glyph rectangles already measured, one per line.
  static std::pair<float, float> compute_indents(const nimbel::common::TextObject& text,
                                                 const std::vector<nimbel::common::Rect>& visible,
                                                 nimbel::common::AlignmentType alignment,
                                                 const AlignSettings& settings);
  // Indent baseline method (0 median, 1 mean, 2 trimmed mean, 3 histogram mode, 4 minimum)
  // chosen from the body's line starts, and the baseline by settings.indent_baseline_method.
  static int select_indent_baseline_method_local(const std::vector<float>& sample, const AlignSettings& settings);
  static float compute_indent_baseline_local(const std::vector<float>& sample, const AlignSettings& settings);

 private:
  void set_up(RunContext& ctx, const nimbel::common::Rect& container, const nimbel::common::TextObject& text,
              const VisibleGlyphRects& visible) const;
  bool indented_body_is_left(const RunContext& ctx) const;

  AlignSettings settings_;
};

// Ascending order with NaN after every number: a strict weak ordering also for malformed
// coordinates.
bool value_before(float a, float b);
void sort_values(std::vector<float>& values);

// Sample helpers shared by the classifier's files: the sample sorted with trim_ratio cut
// from each end (unchanged below five values or without a positive ratio), and its spread.
std::vector<float> trimmed_sample(std::vector<float> sample, float trim_ratio);
float sample_spread(const std::vector<float>& sample);
// The sample's median, or fallback for an empty sample.
float median_or(const std::vector<float>& sample, float fallback);
// Margins up to this many points are flush whatever the container width.
inline constexpr float kFlushMarginPoints = 2.0f;

// Line i's visible width over the widest line's; 0 when the widest is not positive.
float width_share(const VelAlignUtils::RunContext& ctx, std::size_t i);

// Stands for a ratio whose tolerance is not positive.
inline constexpr float kUnboundedRatio = 1000000.0f;
// How far an edge is dispersed against its tolerances: the smaller of range / range_tol and
// mad / mad_tol.
float dispersion_ratio(float range, float mad, float range_tol, float mad_tol);

}  // namespace morvent::utils
