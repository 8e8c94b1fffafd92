#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "model/ooxml_units.h"

// Width compensation: how a width difference between the source and Word becomes a horizontal
// scale (integer percent) and character spacing (twips). Callers measure and pack the widths
// into an evidence record; the policy answers with a small result record. Widths are points.
namespace font {

// Twips per point as a floating-point factor, so that integer twips divide exactly.
inline constexpr double kTwipsPerPoint = nimbel::common::kTwipsPerPoint;

// A reflowed line whose scale and per-slot spacing are solved together.
struct DocxFlowLineMetricEvidence {
  float source_width = 0.0f;
  float natural_width = 0.0f;  // at scale 100 without spacing
  float free_source_width = 0.0f;   // the part of the line whose slots are solved again
  float free_natural_width = 0.0f;  // when some slots are fixed
  float scale_source_width = 0.0f;  // the widths the scale comes from
  float scale_natural_width = 0.0f;
  int32_t slot_count = 0;
  int32_t fixed_slot_count = 0;  // slots whose spacing is kept
  int32_t fallback_scale = 100;
  bool scale_only = false;  // solve the scale, give no spacing
};

struct DocxFlowLineMetrics {
  int32_t horizontal_scale = 100;
  float spacing_points = 0.0f;  // per slot
};

struct DocxFlowLineSpacingEvidence {
  float source_width = 0.0f;
  float natural_width = 0.0f;
  float fallback_spacing = 0.0f;
  int32_t slot_count = 0;
};

struct DocxWordGapSpacingEvidence {
  float source_gap_width = 0.0f;
  float natural_space_width = 0.0f;
  float gap_inset = std::numeric_limits<float>::quiet_NaN();  // taken off the gap when finite
};

struct DocxFlowLineSpacing {
  float spacing_points = 0.0f;
  float width_ratio = 1.0f;
  bool valid = false;
};

// Where a source text cursor ends; a value that is not finite is absent.
struct SourceCursorExtentEvidence {
  float start = std::numeric_limits<float>::quiet_NaN();
  float explicit_end = std::numeric_limits<float>::quiet_NaN();
  float cursor_origin = std::numeric_limits<float>::quiet_NaN();
  float cursor_advance = std::numeric_limits<float>::quiet_NaN();
  float fallback_end = std::numeric_limits<float>::quiet_NaN();
};

struct SourceCursorExtent {
  float end = 0.0f;
  float extent = 0.0f;  // end - start
  int32_t source = 0;   // 1 explicit end, 2 cursor origin plus advance, 3 fallback end
  bool valid = false;
};

// Horizontal ink extent of one OCR source glyph.
struct DocxOcrSourceInkExtent {
  float left = 0.0f;
  float right = 0.0f;
};

// One OCR text segment that becomes one or more runs.
struct DocxOcrSegmentMetricEvidence {
  double source_flow_width = 0.0;
  double source_ink_width = 0.0;
  double natural_width = 0.0;    // at scale 100
  double ink_extension = -1.0;   // width allowed beyond the ink; negative when none
  double available_width = 0.0;  // in a table cell; 0 elsewhere
  int32_t slot_count = 0;
  bool ends_with_punctuation_or_space = false;
  bool condense_only_unless_proven = false;  // positive spacing needs expanded source tracking
  std::vector<float> source_origins;         // glyph x origins in order; not finite: a gap
  std::vector<DocxOcrSourceInkExtent> ink_extents;
};

struct DocxOcrSegmentMetrics {
  int32_t horizontal_scale = 100;
  int64_t spacing_twips = 0;
};

struct DocxTrackingCharacterEvidence {
  bool tracked = false;           // the character carries tracking
  bool receives_surplus = false;  // not a space
  int32_t spacing_twips = 0;
};

struct DocxTrackingDistributionEvidence {
  int32_t surplus_twips = 0;
  std::vector<DocxTrackingCharacterEvidence> characters;
};

struct DocxTrackingDistributionResult {
  std::vector<int32_t> spacing_twips;  // one per character
  std::vector<bool> adjusted;
  bool exact = false;
};

struct DocxWordGapTrackingCharacterEvidence {
  bool word_gap = false;
  bool has_gap_spacing = false;
  float gap_spacing_points = 0.0f;
};

struct DocxWordGapTrackingEvidence {
  float spacing_points = 0.0f;
  bool gaps_only = false;
  bool keep_all = false;
  std::vector<DocxWordGapTrackingCharacterEvidence> characters;
};

struct DocxWordGapTrackingResult {
  std::vector<int32_t> spacing_twips;  // one per character
  bool apply = false;
};

// What a DOCX run carries into the tracking decision.
struct DocxTrackingSerializationEvidence {
  int32_t horizontal_scale = 100;
  int32_t spacing_twips = 0;
  float font_size = 0.0f;
  float natural_advance = 0.0f;  // mean natural glyph advance at scale 100
};

struct DocxTrackingSerialization {
  int32_t horizontal_scale = 100;
  int32_t spacing_twips = 0;
};

// One run of a word, with the characters its spacing applies to.
struct DocxWordTrackingRunEvidence {
  DocxTrackingSerializationEvidence run;
  int32_t character_count = 0;
};

struct DocxTrackingSpanEvidence {
  float spacing_points = 0.0f;
  int32_t character_count = 0;
};

struct DocxUniformLineTrackingEvidence {
  int32_t natural_twips = 0;  // the line's natural width, points x 20 rounded up
  int32_t target_twips = 0;   // the width the line must fill
  float reference_font_size = 0.0f;
  std::vector<float> font_sizes;  // of the line's runs
  std::vector<DocxTrackingSpanEvidence> spans;
};

struct DocxUniformLineTracking {
  float spacing_points = 0.0f;
  bool valid = false;
};

// One glyph of an OCR run, in order; ink relative to the glyph's pen position.
struct DocxOcrGlyphGeometry {
  double natural_advance = 0.0;
  double ink_left = 0.0;
  double ink_right = 0.0;
  bool ink_valid = false;
  bool visible = false;
};

struct LegacyMetricSolution {
  int32_t horizontal_scale = 100;
  float spacing_points = 0.0f;
  bool has_spacing = false;
};

// Stateless; every operation is a pure function of its arguments. Invalid or non-finite input
// gives the neutral result (scale 100 or the fallback, spacing 0, not valid).
class FontCompensationPolicy {
 public:
  FontCompensationPolicy() = delete;

  // The range of horizontal scales Word accepts.
  static constexpr int32_t SERIALIZED_SCALE_MIN = 1;
  static constexpr int32_t SERIALIZED_SCALE_MAX = 600;

  // Scales.
  static int32_t quantize_scale(double ratio_percent);
  static int32_t quantized_median_scale(std::vector<double> values);
  static int32_t project_serialized_scale(double percent);
  // The largest integer strictly below the value, clamped.
  static int32_t project_serialized_scale_inward(double percent);
  static bool is_serializable_scale(int32_t scale);
  static bool same_source_horizontal_scale(int32_t a, int32_t b);
  static int32_t resolve_numbering_scale(int32_t scale);
  static LegacyMetricSolution solve_legacy_metrics(float source_width, float natural_width,
                                                   int32_t fallback_scale, int32_t slot_count,
                                                   float unused);

  // Spacing. Twips are floor(points x 20), saturating at the 64-bit limits.
  static float exact_spacing(float points);
  static int64_t quantize_spacing_twips(double points);
  static int64_t floor_spacing_twips(double points);
  static float spacing_points(int64_t twips);

  // Flow lines, word gaps and cursors.
  static DocxFlowLineMetrics resolve_docx_flow_line_metrics(const DocxFlowLineMetricEvidence& evidence);
  static DocxFlowLineSpacing resolve_docx_flow_line_spacing(const DocxFlowLineSpacingEvidence& evidence);
  static DocxFlowLineSpacing resolve_docx_word_gap_spacing(const DocxWordGapSpacingEvidence& evidence);
  static SourceCursorExtent resolve_source_cursor_extent(const SourceCursorExtentEvidence& evidence);

  // OCR runs (font_compensation_ocr.cpp).
  static DocxOcrSegmentMetrics natural_docx_ocr_metrics();
  static DocxOcrSegmentMetrics resolve_docx_ocr_segment_metrics(const DocxOcrSegmentMetricEvidence& evidence);
  static int64_t resolve_ocr_source_line_spacing_twips(double source_width, double natural_width,
                                                       int32_t slot_count);
  // Every rise of the finite origins exceeds the natural advance per slot (two rises at least).
  static bool source_advances_prove_expanded_tracking(const std::vector<float>& origins,
                                                      double natural_width, int32_t slot_count);
  static bool has_stable_ocr_inline_advance_series(const std::vector<float>& series);
  // The most negative per-slot spacing (twips, at most 0) that keeps inked glyphs apart.
  static int64_t resolve_docx_ocr_nonoverlap_spacing_floor_twips(
      const std::vector<DocxOcrGlyphGeometry>& glyphs);
  static int64_t resolve_docx_ocr_run_spacing_twips(int64_t computed_twips, int64_t floor_twips,
                                                    bool enforce_floor);

  // Tracking of runs and lines (font_compensation_tracking.cpp).
  static DocxTrackingDistributionResult resolve_docx_tracking_distribution(
      const DocxTrackingDistributionEvidence& evidence);
  static DocxWordGapTrackingResult resolve_docx_word_gap_tracking(const DocxWordGapTrackingEvidence& evidence);
  // Negative tracking of at least 2.5 % of the size becomes a narrower scale (kept above 32),
  // the over-shoot of the whole percent step as non-negative twips; otherwise unchanged.
  // Tracking of 10 % of the size or more that the scale cannot absorb above 32 would overlap
  // glyphs: the scale stops at 33 and no negative spacing is left.
  static DocxTrackingSerialization resolve_docx_tracking_serialization(
      const DocxTrackingSerializationEvidence& evidence);
  // The same for the runs of one word, so its pieces keep one glyph width: the step comes from
  // the word's mean spacing, advance and size and applies to every run, each keeping the rest
  // of its own tracking as signed twips, rounded down. A run tracked by 10 % of its size or
  // more, or one the step would take to the floor, is resolved alone.
  static std::vector<DocxTrackingSerialization> resolve_docx_word_tracking_serialization(
      const std::vector<DocxWordTrackingRunEvidence>& runs);
  static DocxUniformLineTracking resolve_docx_uniform_line_tracking(
      const DocxUniformLineTrackingEvidence& evidence);
  // A run of visible glyphs as far as it still reads as its face: the scale within 80 to 125
  // percent of the source's own horizontal scale (100 when not positive) and the spacing within
  // 8 % of the size either way. A run whose face needs more to fill its source width comes out
  // narrower or wider than the source, and Word wraps its line again rather than print
  // distorted text. A size that is not positive and finite keeps the spacing.
  static DocxTrackingSerialization limit_docx_run_distortion(const DocxTrackingSerialization& run,
                                                             float font_size, int32_t source_scale);
};

}  // namespace font
