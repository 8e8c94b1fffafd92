/*
 * Fits the lines of one paragraph to the widths they had in the source. A temporary object takes
 * the caller's lines by reference, records each span's size and scale, samples font-pair scales
 * when sharing is on, and then takes the lines in order. Within a line, the faces come first, then
 * the gaps at the run edges, then the per-span widths handed to the font adjuster. The measured
 * boundary gaps of each line go to a finishing step before the next line starts, and the
 * paragraph-wide spacing passes run last. The object is also the callback interface its fit state
 * holds, so those outside steps reach the same face cache and adjuster.
 */
#include "docx/line_fitting/docx_source_line_fitting.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "docx/line_fitting/docx_east_asian_widths.h"
#include "docx/line_fitting/docx_flow_segment_metrics.h"
#include "docx/line_fitting/docx_font_pair_keys.h"
#include "docx/line_fitting/docx_paragraph_fit.h"
#include "docx/line_fitting/docx_post_fit_passes.h"
#include "docx/line_fitting/docx_run_predicates.h"
#include "docx/line_fitting/docx_source_edge_gaps.h"
#include "docx/line_fitting/docx_span_faces.h"
#include "docx/line_fitting/docx_span_slices.h"
#include "font/positive_finite.h"

namespace morvent::common {
namespace {

using font::FontAdjuster;
using font::FontRendererProfile;
using nimbel::common::Char;
using nimbel::common::FontInfo;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

constexpr float kMeasuredTabGap = 1.0f;  // points

// The TABs of a span and the source gaps they stand for (only gaps above 1 pt count).
struct SpanTabs {
  int count = 0;
  float width = 0.0f;
};

// Counts the tabs of a span and sums the gaps they cover. For a tab after other text the gap runs
// from the previous character's right edge to the tab's left edge: with edges at 50 and 62 it adds
// 12 points, while a gap of exactly 1 adds nothing but the tab is still counted.
SpanTabs measure_tabs(const TextSpan& span) {
  SpanTabs tabs;
  const std::vector<Char>& chars = span.chars;
  if (!chars.empty() && chars.front().code_point == '\t') {
    tabs.count = 1;
    // A leading tab has no earlier character in its span, so the gap that follows it is used. A
    // span holding a lone tab gives count 1 and width 0.
    const float gap = chars.size() >= 2 ? chars[1].box.left - chars[0].box.right : 0.0f;
    if (gap > kMeasuredTabGap) tabs.width = gap;
  }
  for (std::size_t k = 1; k < chars.size(); ++k) {
    if (chars[k].code_point != '\t') continue;
    ++tabs.count;
    const float gap = chars[k].box.left - chars[k - 1].box.right;
    if (gap > kMeasuredTabGap) tabs.width += gap;
  }
  return tabs;
}

bool has_fraction_overlay(const TextSpan& span) {
  return std::any_of(span.overlays.begin(), span.overlays.end(),
                     [](const auto& o) { return o.kind == nimbel::common::kFractionOverlay; });
}

// Text whose runs may not pass the container's right edge in Word.
bool clips_to_container(const font::ParagraphContext& context) {
  return context.in_table_cell || context.in_catalogue || context.is_list_marker || context.in_header_footer;
}

// Holds the state of one paragraph's fitting and implements the core interface by forwarding to
// the free functions of the same names, to the face cache, or to what the services lend. The
// overrides that call a free function need the `common::` prefix, since the unqualified name would
// find the member itself.
class SourceParagraphFitting final : public LineFittingCore {
 public:
  SourceParagraphFitting(std::vector<TextLine>& lines, const Rect& rect, const font::ParagraphContext& context,
                         float* left, float* right, const LineFittingServices& services, bool shared_samples)
      : faces_(services.type, services.fonts),
        scales_(faces_, services.shared_scales, services.type == nimbel::common::ConvertType::kDocx && shared_samples),
        services_(services),
        fit_{lines, rect, context, left, right, services.type, *this},
        shared_samples_(fit_.is_docx() && shared_samples) {}

  void run();

  TextSpan make_span_slice(const TextSpan& span, int begin, int end) const override {
    return common::make_span_slice(span, begin, end);
  }
  void append_span_slice(const TextSpan& span, int begin, int end, std::vector<TextSpan>& out) const override {
    common::append_span_slice(span, begin, end, out);
  }
  void append_taken_span_slice(TextSpan&& span, int begin, int end, std::vector<TextSpan>& out) const override {
    common::append_taken_span_slice(std::move(span), begin, end, out);
  }
  bool distribute_docx_non_space_twips(TextLine& line, int twips, DocxRunOrigins* origins) const override {
    return common::distribute_docx_non_space_twips(line, twips, origins);
  }
  const FontInfo& span_face_for_sampling(const TextSpan& span) override {
    return faces_.span_face_for_sampling(span);
  }
  const FontInfo& span_source_font(const TextSpan& span) override { return faces_.span_source_font(span); }
  bool is_docx_flow_metric_eligible_span(const TextSpan& span) const override {
    return common::is_docx_flow_metric_eligible_span(span);
  }
  bool span_has_non_boundary_visible_text(const TextSpan& span) const override {
    return common::span_has_non_boundary_visible_text(span);
  }
  // Passes this paragraph's face cache along, so the flushed runs reuse faces and loaded metrics
  // instead of looking them up afresh.
  void flush_flow_run_group(int line_index, std::vector<int>& span_indices) override {
    flush_docx_flow_run_group(fit_.lines, line_index, span_indices, faces_);
  }
  int32_t hanging_punctuation_decision() const override { return services_.hanging_punctuation_decision; }
  // The lent adjuster wins; the member one serves only when none was lent. The two accessors below
  // choose in the same way, and a lent object keeps its contents beyond this paragraph while an
  // own one ends with it.
  FontAdjuster& font_adjuster() override {
    return services_.adjuster != nullptr ? *services_.adjuster : default_adjuster_;
  }
  DocxParagraphWordWidths& word_widths() override {
    return services_.word_widths != nullptr ? *services_.word_widths : own_word_widths_;
  }
  DocxPlanMeasures& plan_measures() override {
    return services_.plan_measures != nullptr ? *services_.plan_measures : own_plan_measures_;
  }

 private:
  void capture_design_values();
  std::optional<LineBoundaryGaps> fit_line(TextLine& line);
  void fit_span(TextSpan& span, const nimbel::common::FontInfo& face, const LineEastAsianWidths& east_asian,
                ::utils::Script script, float absorbed);
  float layout_width(const TextSpan& span, float source_width) const;
  float scale_width(const TextSpan& span, const FontInfo& face, FontRendererProfile profile, ::utils::Script script,
                    const SpanTabs& tabs, float source_width);

  // Members are initialised in this order, which matters: the scales are built on the faces, and
  // the sharing flag asks the fit for its document type.
  ParagraphSpanFaces faces_;
  DocxParagraphFontPairScales scales_;
  // A reference, not a copy: the services must outlive this object.
  const LineFittingServices& services_;
  DocxParagraphFit fit_;
  bool shared_samples_;
  FontAdjuster default_adjuster_;
  DocxParagraphWordWidths own_word_widths_;
  DocxPlanMeasures own_plan_measures_;
};

// Keeps the size and scale each span came with, since fitting goes on to alter the span's metrics.
// Only values not yet set are filled in, so figures recorded earlier survive a second fitting. A
// span with no recorded scale and a style scale of 95 records 95; with a style scale of 0 it
// records the natural scale.
void SourceParagraphFitting::capture_design_values() {
  for (TextLine& line : fit_.lines) {
    for (TextSpan& span : line.spans) {
      if (span.extracted_horizontal_scale < 1) {
        span.extracted_horizontal_scale =
            span.style.horizontal_scale >= 1 ? span.style.horizontal_scale : kNaturalHorizontalScale;
      }
      // Written as a negated comparison so that a NaN size is replaced as well as zero or a
      // negative one.
      if (!(span.extracted_font_size > 0.0f)) span.extracted_font_size = span.style.font_size;
    }
  }
}

void SourceParagraphFitting::run() {
  capture_design_values();
  // Sampling covers the whole paragraph before the first line is fitted, so the scales are drawn
  // from spans that still have their source metrics and the first line can use samples from later
  // ones.
  if (shared_samples_) scales_.sample(fit_.lines);
  for (std::size_t i = 0; i < fit_.lines.size(); ++i) {
    const std::optional<LineBoundaryGaps> gaps = fit_line(fit_.lines[i]);
    // Runs for a line without spans too; the gaps are then empty.
    finish_line_fitting_turn(fit_, i, gaps);
  }
  run_post_fit_spacing_passes(fit_);
}

std::optional<LineBoundaryGaps> SourceParagraphFitting::fit_line(TextLine& line) {
  const LineEastAsianWidths east_asian = measure_line_east_asian_widths(line, fit_.is_docx());
  // This may change the line's run list. The faces, gaps and deficits below are matched to runs by
  // position, so it has to come before they are gathered.
  if (fit_.is_docx()) split_narrow_ambiguous_width_characters(line, east_asian.mostly_fullwidth, faces_);
  // Each span's fitting face, looked up once per line (binding its plan does not change it).
  std::vector<const FontInfo*> faces;
  faces.reserve(line.spans.size());
  for (TextSpan& span : line.spans) {
    const FontInfo& face = faces_.span_face_for_fitting(span);
    faces.push_back(&face);
    // Binding is limited to DOCX runs with characters, text and a face that has a file path. From
    // then on the span's plan names the face, and later lookups go by that id.
    if (fit_.is_docx() && !span.chars.empty() && !span.text.empty() && !face.path.empty()) {
      FontAdjuster::bind_resolved_font_plan_identity(span, face);
    }
  }
  // Must precede the gap measuring, whose first and last entries are read at once.
  if (line.spans.empty()) return std::nullopt;
  std::vector<float> gaps = measure_source_edge_gaps(line, fit_.rect);
  // Copied before the loop below hands the gaps out for absorption, so the caller gets the gaps as
  // first measured. There is one more gap than there are runs: gaps[i] lies left of run i and
  // gaps[i + 1] right of it.
  const LineBoundaryGaps boundary{gaps.front(), gaps.back()};
  std::vector<BoundaryGlyphDeficit> deficits(line.spans.size());
  // Without a positive gap there is no room to absorb anything, so the measuring is skipped and
  // the deficits keep their default values. Runs without text or metrics keep the default as well.
  if (std::any_of(gaps.begin(), gaps.end(), [](float g) { return g > 0.0f; })) {
    for (std::size_t i = 0; i < line.spans.size(); ++i) {
      const TextSpan& span = line.spans[i];
      if (has_metrics(*faces[i]) && !span.text.empty()) deficits[i] = measure_boundary_glyph_deficit(span, *faces[i]);
    }
  }
  const ::utils::Script script = line_script(line);
  for (std::size_t i = 0; i < line.spans.size(); ++i) {
    TextSpan& span = line.spans[i];
    // Neighbouring runs share an entry: the gap right of run i is the one left of run i + 1.
    const float absorbed = span.rect.valid() ? absorb_boundary_glyph_deficit(deficits[i], gaps[i], gaps[i + 1]) : 0.0f;
    fit_span(span, *faces[i], east_asian, script, absorbed);
  }
  return boundary;
}

// Fits one span. For DOCX it first picks the renderer profile, then works out two separate widths,
// one for layout and one for the scale; for other types both are the source width.
void SourceParagraphFitting::fit_span(TextSpan& span, const FontInfo& face, const LineEastAsianWidths& east_asian,
                                      ::utils::Script script, float absorbed) {
  FontRendererProfile profile = FontRendererProfile::kNominal;
  if (fit_.is_docx()) {
    profile = FontAdjuster::renderer_profile_for_docx_span(span, east_asian.mostly_fullwidth);
    if (profile == FontRendererProfile::kEastAsian) apply_east_asian_hint(span, east_asian);
    // A span with a fraction overlay is put back to its extracted scale with no baseline shift,
    // and returns here so that the width fitting below does not touch it.
    if (has_fraction_overlay(span)) {
      FontAdjuster::apply_docx_horizontal_metrics(span, span.extracted_horizontal_scale, 0.0f, false);
      span.style.baseline_shift = 0.0f;
      return;
    }
  }
  if (!has_metrics(face) || span.text.empty()) return;
  const SpanTabs tabs = measure_tabs(span);
  // The room absorbed at the edges counts as part of the run: a 48 point box with 1.5 absorbed is
  // fitted to 49.5. An invalid box gives 0, and the absorbed part is dropped.
  const float source_width = span.rect.valid() ? span.rect.width() + absorbed : 0.0f;
  float layout = source_width;
  float scale = source_width;
  if (fit_.is_docx()) {
    layout = layout_width(span, source_width);
    scale = scale_width(span, face, profile, script, tabs, source_width);
  }
  font_adjuster().adjust_span_metrics(span, face, layout, scale, tabs.count, tabs.width, span.style.bold, profile);
}

// Limits the layout width to the room left in the container where text may not overrun it. With
// the container's right edge at 300, a run starting at 260 and 55 wide gets 40. A run that starts
// at or past the edge has no such room and keeps its source width.
float SourceParagraphFitting::layout_width(const TextSpan& span, float source_width) const {
  if (!(source_width > 0.0f) || !span.rect.valid() || !fit_.rect.valid() || !clips_to_container(fit_.context)) {
    return source_width;
  }
  const float inside = fit_.rect.right - span.rect.left;
  return inside > 0.0f ? std::min(source_width, inside) : source_width;
}

// The width the span's scale is fitted to: for a flow-metric run without tabs its font pair's
// scale on its Word width, for another run without tabs its nominal source width, else (and
// when neither is usable) its source width.
float SourceParagraphFitting::scale_width(const TextSpan& span, const FontInfo& face, FontRendererProfile profile,
                                          ::utils::Script script, const SpanTabs& tabs, float source_width) {
  // The gaps that tabs cover are part of the source width but not of any glyph's advance, so a
  // glyph-based width would not be comparable for such a run.
  if (tabs.count > 0 || tabs.width != 0.0f) return source_width;
  const FontInfo& source = faces_.span_source_font(span);
  if (common::is_docx_flow_metric_eligible_span(span)) {
    // An empty result means the font pair has no usable scale for this run.
    return scales_.scale_width(span, source, face, profile, script).value_or(source_width);
  }
  const float nominal = FontAdjuster::predict_pdf_source_nominal_glyph_width(span, source);
  return font::is_positive_finite(nominal) ? nominal : source_width;
}

}  // namespace

void fit_source_paragraph_lines(std::vector<TextLine>& lines, const Rect& rect, const font::ParagraphContext& context,
                                float* left, float* right, const LineFittingServices& services, bool shared_samples) {
  // The object lives for this one call, so its face cache and own fallbacks never carry over to
  // another paragraph.
  SourceParagraphFitting(lines, rect, context, left, right, services, shared_samples).run();
}

}  // namespace morvent::common
