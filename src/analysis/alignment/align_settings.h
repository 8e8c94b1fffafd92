#pragma once

#include <cstdint>

namespace morvent::utils {

// Thresholds of the paragraph alignment classifier, the paragraph indents and the three-zone
// alignment. Lengths in points; ratios are fractions of the container width W unless noted.
// Every paragraph starts from these defaults.
struct AlignSettings {
  float wide_gap_min = 8.0f;     // a span gap this wide marks the line as gapped
  float left_range_tol = 10.0f;  // left edges spreading this much are still stable
  float right_range_tol = 8.0f;
  float center_range_tol = 6.0f;
  float left_mad_tol = 3.0f;  // left edges with this median absolute deviation are stable
  float right_mad_tol = 2.5f;
  float center_mad_tol = 3.0f;
  float symmetry_tol = 0.015f;   // margin difference of a symmetric paragraph
  float full_line_ratio = 0.9f;  // of the widest line
  float body_gap_ratio = 1.25f;  // stretched word spacing of the lines but the last
  float all_gap_ratio = 1.2f;    // wide word spacing of all lines
  float trim_ratio = 0.1f;       // cut from each end of a sorted sample
  float min_indent = 4.0f;
  float abs_center_tol = 4.0f;  // equal margins of a line, equal centres of two lines
  float indent_min_ratio = 0.01f;
  float indent_max_ratio = 0.12f;
  float narrow_ratio = 0.35f;
  float flush_ratio = 0.01f;  // of the reference width
  float single_asymmetry_ratio = 0.12f;
  float center_offset_ratio = 0.02f;
  float wide_line_ratio = 0.8f;
  float justify_fill_ratio = 0.95f;
  bool single_line_enabled = false;
  int32_t indent_baseline_method = 0;  // 0 median, 1 mean, 2 trimmed mean, 3 histogram mode, 4 minimum
  float indent_trim_ratio = 0.1f;
  float indent_bin_width = 2.0f;
  float side_score_margin = 0.15f;
  float center_left_range_max = 0.18f;
  int32_t min_justify_lines = 3;
  float justify_range_ratio = 0.08f;
  float full_share_min = 0.7f;
  float range_balance_tol = 0.05f;
  float center_right_range_max = 0.18f;
  float last_line_min_ratio = 0.3f;  // of the widest line
  float short_last_line_ratio = 0.75f;
  float raw_left_range_ratio = 0.12f;
  float raw_right_range_ratio = 0.12f;
  float raw_range_growth_max = 1.6f;  // untrimmed over trimmed spread
  float outlier_mad_factor = 3.0f;
  float outlier_share_max = 0.1f;
  float body_width_ratio = 0.85f;
  int32_t max_tail_lines = 3;
  float tail_width_ratio = 0.85f;
  int32_t min_center_lines = 3;
  float window_share_min = 0.6f;
  float window_span = 0.03f;
  float window_mad_scale = 0.008f;
  float window_offset_max = 0.02f;
  float tightness_weight = 0.45f;
  float coverage_weight = 0.35f;
  float balance_weight = 0.15f;
  float cluster_score_min = 0.65f;
  float cluster_score_margin = 0.2f;
  float multi_coverage_min = 0.75f;
  float multi_score_min = 0.7f;
  float multi_score_margin = 0.1f;
  float block_deviation_factor = 0.5f;
  float block_share_max = 0.22f;
  int32_t block_run_max = 3;
  float block_gain_min = 0.25f;
  float side_tie_tol = 0.015f;
  bool tie_undetermined = true;   // a tie of the final side decision is undetermined
  bool indent_body_check = true;  // a short last line stays out of the indent body
  float indent_body_width_ratio = 0.85f;
  int32_t indent_body_min_lines = 3;
  bool indent_auto_method = true;  // choose the indent baseline method from the data
  int32_t indent_trim_min_lines = 8;
  float indent_outlier_factor = 4.0f;
  float indent_median_outlier_share = 0.3f;
  float indent_trim_outlier_share = 0.1f;
  float indent_mean_spread = 2.0f;
  float indent_peak_share = 0.45f;
  float indent_second_peak_share = 0.25f;
  float indent_min_run_share = 0.6f;
  float indent_min_run_tol = 0.5f;
  float zone_tight_ratio = 0.03f;
  float zone_tight_gap = 12.0f;
  bool zone_single_line_rule = false;  // set for spreadsheet output
  float zone_fill_ratio = 0.05f;
  float zone_width_split = 20.0f;
  float zone_low_narrow = 0.4f;
  float zone_high_narrow = 0.6f;
  float zone_low_wide = 0.45f;
  float zone_high_wide = 0.65f;
  int32_t stability_line_limit = 4;  // above it either stability test suffices
  float range_cap_factor = 2.0f;     // of the spread tolerance; no cap when not positive
  bool clamp_to_container = true;
  bool center_rescue = false;
  float rescue_ragged_factor = 2.0f;
  float rescue_balance_tol = 0.03f;
};

}  // namespace morvent::utils
