#include "docx/line_fitting/docx_flow_segment_metrics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "font/docx_measure_span.h"
#include "docx/line_fitting/docx_run_predicates.h"
#include "font/font_adjuster.h"
#include "font/font_compensation_policy.h"
#include "font/positive_finite.h"
#include "model/code_point_classes.h"
#include "model/span_text.h"

namespace morvent::common {
namespace {

using font::FontAdjuster;
using font::FontCompensationPolicy;
using font::GlyphWidthCharFilter;
using font::is_positive_finite;
using nimbel::common::Char;
using nimbel::common::FontInfo;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

bool is_trailing_blank(uint32_t cp) { return cp == '\t' || cp == ' ' || cp == 0xA0 || cp == 0x3000; }

// Text or a character other than a line control, and not a boundary placeholder.
bool is_content(const TextSpan& span) {
  if (is_boundary_placeholder(span)) return false;
  return !span.text.empty() ||
         std::any_of(span.chars.begin(), span.chars.end(), [](const Char& c) { return is_visible_code_point(c.code_point); });
}

TextSpan emptied(const TextSpan& span) {
  TextSpan copy(span, nimbel::common::kWithoutContent);
  copy.overlays = span.overlays;
  copy.tab_count = 0;
  return copy;
}

void unite(Rect& into, const Rect& box) {
  if (!box.valid()) return;
  if (!into.valid()) {
    into = box;
  } else {
    into.union_rect(box, false);
  }
}

// A sum that stays valid while every term is positive and finite.
struct CheckedSum {
  float value = 0.0f;
  bool valid = true;
  void add(float term) {
    if (is_positive_finite(term)) {
      value += term;
    } else {
      valid = false;
    }
  }
};

struct Segment {
  TextSpan span;
  const FontInfo* source = nullptr;
  int first = -1;
  int last = -1;
  CheckedSum glyph;
  CheckedSum nominal;
  CheckedSum non_space_source;
  float non_space_natural = 0.0f;
  float design_source = 0.0f;
  float design_natural = 0.0f;
  bool design_valid = true;
  float natural = 0.0f;
  int32_t characters = 0;
  int32_t spaces = 0;
};

bool is_ambiguous_width(const Char& c) { return ::utils::is_east_asia_ambiguous_width_codepoint(c.code_point); }

bool holds_ambiguous_width(const TextSpan& span) {
  return std::any_of(span.chars.begin(), span.chars.end(), is_ambiguous_width);
}

// The span's tab count, character count and text are those of its characters: without an
// ambiguous-width character, make_docx_design_scale_span would give it back unchanged.
bool counts_and_text_are_its_chars(const TextSpan& span) {
  const auto tabs = std::count_if(span.chars.begin(), span.chars.end(), [](const Char& c) { return c.code_point == '\t'; });
  return tabs == span.tab_count && static_cast<std::size_t>(span.char_count) == span.chars.size() &&
         (span.chars.empty() || utils::span_text_of_chars(span) == span.text);
}

// Adds the span's widths without its ambiguous-width characters to the segment: in the source
// from nominal advances, in Word from its measure (`rebuilt`, or the span itself when null).
// `non_space_natural` is the measure's non-space Word width, which stands for the design copy's
// when that copy would equal the measure.
void add_design_scale_widths(Segment& s, const TextSpan& span, const TextSpan* rebuilt, const FontInfo& source,
                             const FontInfo& face, font::FontRendererProfile profile, float non_space_natural) {
  const TextSpan& measure = rebuilt != nullptr ? *rebuilt : span;
  // The source width reads only the characters and sizes, which the copy keeps.
  const bool drops_source_chars = holds_ambiguous_width(span);
  std::optional<TextSpan> design_source;
  if (drops_source_chars) design_source = make_docx_design_scale_span(span);
  const TextSpan& design_source_span = design_source ? *design_source : span;
  const bool drops_measure_chars = rebuilt != nullptr ? holds_ambiguous_width(measure) : drops_source_chars;
  const bool measure_is_own_design = !drops_measure_chars && counts_and_text_are_its_chars(measure);
  std::optional<TextSpan> design_measure;
  if (!measure_is_own_design) design_measure = make_docx_design_scale_span(measure);
  const TextSpan& design_measure_span = design_measure ? *design_measure : measure;
  if (design_source_span.chars.empty() || design_measure_span.chars.empty()) return;
  const float ds =
      FontAdjuster::predict_pdf_source_nominal_non_space_glyph_width(design_source_span, source) * design_scale_factor(span);
  const float dn = measure_is_own_design ? non_space_natural
                                         : FontAdjuster::predict_docx_word_compatible_run_width(
                                               design_measure_span, face, GlyphWidthCharFilter::kNonSpace, profile);
  if (is_positive_finite(ds) && is_positive_finite(dn)) {
    s.design_source += ds;
    s.design_natural += dn;
  } else {
    s.design_valid = false;
  }
}

class FlowRunGroup {
 public:
  FlowRunGroup(std::vector<TextLine>& lines, int line_index, const DocxSpanFaces& faces)
      : line_(lines[static_cast<std::size_t>(line_index)]), line_index_(line_index), faces_(faces) {}

  void flush(const std::vector<int>& indices);

 private:
  bool add(int index, bool opens);
  bool close();
  float placeholder_width() const;
  bool line_has_other_content() const;
  float source_extent() const;
  bool line_final(int index) const;

  TextLine& line_;
  int line_index_;
  const DocxSpanFaces& faces_;
  std::vector<int> indices_;
  std::optional<Segment> segment_;
  std::vector<font::DocxFlowLineMetricEvidence> records_;
  std::size_t group_characters_ = 0;
};

bool FlowRunGroup::line_final(int index) const {
  for (std::size_t k = static_cast<std::size_t>(index) + 1; k < line_.spans.size(); ++k) {
    if (is_content(line_.spans[k])) return false;
  }
  return true;
}

bool FlowRunGroup::add(int index, bool opens) {
  const TextSpan& span = line_.spans[static_cast<std::size_t>(index)];
  const FontInfo& source = faces_.span_source_font(span);
  if (opens) {
    if (segment_ && !close()) return false;
    segment_.emplace();
    segment_->span = emptied(span);
    segment_->source = &source;
    segment_->first = segment_->last = index;
  } else {
    unite(segment_->span.rect, span.rect);
  }
  Segment& s = *segment_;
  s.first = std::min(s.first, index);
  s.last = std::max(s.last, index);
  const FontInfo& face = faces_.span_face_for_sampling(span);
  if (!has_metrics(face)) return false;
  std::optional<TextSpan> measure_storage;
  const TextSpan& measure = docx_flow_metric_measure_of(span, measure_storage);
  const font::FontRendererProfile profile = FontAdjuster::renderer_profile_for_docx_span(measure, false);
  const float scale = design_scale_factor(span);
  s.glyph.add(FontAdjuster::predict_pdf_source_glyph_width(span, source));
  s.nominal.add(FontAdjuster::predict_pdf_source_nominal_glyph_width(span, source) * scale);
  float non_space = FontAdjuster::predict_pdf_source_non_space_glyph_width(span, source);
  if (!is_positive_finite(non_space)) non_space = FontAdjuster::predict_pdf_source_nominal_non_space_glyph_width(span, source) * scale;
  s.non_space_source.add(non_space);
  const float non_space_natural =
      FontAdjuster::predict_docx_word_compatible_run_width(measure, face, GlyphWidthCharFilter::kNonSpace, profile);
  add_design_scale_widths(s, span, measure_storage ? &measure : nullptr, source, face, profile, non_space_natural);
  const bool final = line_final(index);
  const bool trailing_blank = !measure.chars.empty() && is_trailing_blank(measure.chars.back().code_point);
  const auto filter = final && trailing_blank ? GlyphWidthCharFilter::kTrimTrailingSpace : GlyphWidthCharFilter::kAll;
  // Without a character the non-space filter leaves out, the full width is the non-space one.
  const bool measured_in_full = filter == GlyphWidthCharFilter::kAll && non_space_filter_drops_nothing_more(measure);
  const float width = measured_in_full ? non_space_natural
                                       : FontAdjuster::predict_docx_word_compatible_run_width(measure, face, filter, profile);
  if (!is_positive_finite(width)) return false;
  if (is_positive_finite(non_space_natural)) s.non_space_natural += non_space_natural;
  std::size_t counted = measure.chars.size();
  while (final && counted > 0 && is_trailing_blank(measure.chars[counted - 1].code_point)) --counted;
  for (std::size_t k = 0; k < counted; ++k) {
    const uint32_t cp = measure.chars[k].code_point;
    if (cp != '\t') ++s.characters;
    if (is_space_character(cp)) ++s.spaces;
  }
  s.natural += width;
  s.span.chars.insert(s.span.chars.end(), span.chars.begin(), span.chars.end());
  group_characters_ += span.chars.size();
  return true;
}

float FlowRunGroup::placeholder_width() const {
  float total = 0.0f;
  const auto end = std::min(static_cast<std::size_t>(segment_->last) + 2, line_.spans.size());
  for (auto k = static_cast<std::size_t>(segment_->first); k < end; ++k) {
    const TextSpan& span = line_.spans[k];
    if (!is_boundary_placeholder(span)) continue;
    const float width = FontAdjuster::predict_docx_word_compatible_run_width(
        span, faces_.span_face_for_sampling(span), GlyphWidthCharFilter::kAll,
        FontAdjuster::renderer_profile_for_docx_span(span, false));
    if (is_positive_finite(width)) total += width;
  }
  return total;
}

bool FlowRunGroup::line_has_other_content() const {
  for (std::size_t k = 0; k < line_.spans.size(); ++k) {
    const bool in_group = std::find(indices_.begin(), indices_.end(), static_cast<int>(k)) != indices_.end();
    if (!in_group && is_content(line_.spans[k])) return true;
  }
  return false;
}

float FlowRunGroup::source_extent() const {
  const TextSpan& span = segment_->span;
  font::SourceCursorExtentEvidence evidence;
  const Char* last_glyph = nullptr;
  for (const Char& c : span.chars) {
    if (!is_visible_code_point(c.code_point)) continue;
    if (std::isfinite(c.origin.x)) {
      evidence.start = std::isfinite(evidence.start) ? std::min(evidence.start, c.origin.x) : c.origin.x;
      if (last_glyph == nullptr || c.origin.x > last_glyph->origin.x) last_glyph = &c;
    }
    if (c.box.valid() && std::isfinite(c.box.right)) {
      evidence.fallback_end = std::isfinite(evidence.fallback_end) ? std::max(evidence.fallback_end, c.box.right) : c.box.right;
    }
  }
  if (!std::isfinite(evidence.start) || last_glyph == nullptr) return 0.0f;
  evidence.cursor_origin = last_glyph->origin.x;
  const float size = is_positive_finite(span.extracted_font_size) ? span.extracted_font_size : span.style.font_size;
  float advance = FontAdjuster::predict_pdf_source_nominal_glyph_advance(last_glyph->code_point, size,
                                                                         faces_.span_source_font(span));
  const float scale = design_scale_factor(span);
  if (is_positive_finite(scale)) advance *= scale;
  evidence.cursor_advance = advance;
  for (auto k = static_cast<std::size_t>(segment_->last) + 1; k < line_.spans.size(); ++k) {
    const TextSpan& next = line_.spans[k];
    if (next.tab_count > 0) break;
    const auto glyph = std::find_if(next.chars.begin(), next.chars.end(), [](const Char& c) { return is_visible_code_point(c.code_point); });
    if (glyph == next.chars.end()) continue;
    if (std::isfinite(glyph->origin.x) && glyph->origin.x > evidence.cursor_origin) evidence.explicit_end = glyph->origin.x;
    break;
  }
  const font::SourceCursorExtent extent = FontCompensationPolicy::resolve_source_cursor_extent(evidence);
  return extent.valid ? extent.extent : 0.0f;
}

bool FlowRunGroup::close() {
  Segment& s = *segment_;
  if (s.source == nullptr || s.span.chars.empty()) return false;
  const float placeholders = placeholder_width();
  if (placeholders > 0.0f) s.natural += placeholders;
  float source = source_extent();
  if (!(source > 0.0f)) {
    if (!line_has_other_content() && line_.rect.valid()) {
      source = line_.rect.width();
    } else if (s.glyph.valid) {
      source = s.glyph.value;
    }
  }
  if (!is_positive_finite(source)) source = FontAdjuster::predict_pdf_source_glyph_width(s.span, *s.source);
  if (!is_positive_finite(source) || !is_positive_finite(s.natural) || s.characters <= 0) return false;
  float nominal = s.nominal.valid && is_positive_finite(s.nominal.value)
                      ? s.nominal.value
                      : FontAdjuster::predict_pdf_source_nominal_glyph_width(s.span, *s.source);
  if (!is_positive_finite(nominal)) nominal = source;
  font::DocxFlowLineMetricEvidence evidence;
  evidence.source_width = source;
  evidence.natural_width = s.natural;
  const bool non_space = s.non_space_source.valid && is_positive_finite(s.non_space_source.value) &&
                         is_positive_finite(s.non_space_natural);
  evidence.free_source_width = non_space ? s.non_space_source.value : nominal;
  evidence.free_natural_width = non_space ? s.non_space_natural : s.natural;
  if (s.design_valid) {
    evidence.scale_source_width = is_positive_finite(s.design_source) ? s.design_source : 0.0f;
    evidence.scale_natural_width = is_positive_finite(s.design_natural) ? s.design_natural : 0.0f;
  }
  evidence.slot_count = s.characters;
  evidence.fixed_slot_count = s.spaces;
  evidence.fallback_scale = s.span.extracted_horizontal_scale > 0 ? s.span.extracted_horizontal_scale
                            : s.span.style.horizontal_scale > 0    ? s.span.style.horizontal_scale
                                                                   : kNaturalHorizontalScale;
  utils::set_span_text(s.span);
  evidence.scale_only = is_single_glyph_metric_span(s.span);
  records_.push_back(evidence);
  segment_.reset();
  return true;
}

void FlowRunGroup::flush(const std::vector<int>& indices) {
  for (int index : indices) {
    if (index < 0 || static_cast<std::size_t>(index) >= line_.spans.size()) return;
  }
  indices_ = indices;
  for (std::size_t k = 0; k < indices.size(); ++k) {
    const TextSpan& span = line_.spans[static_cast<std::size_t>(indices[k])];
    if (!add(indices[k], k == 0 || span.begins_at_tab() || span.tab_count > 0)) return;
  }
  if (!segment_ || !close() || group_characters_ == 0 || records_.empty()) return;
  const font::DocxFlowLineMetrics metrics = FontCompensationPolicy::resolve_docx_flow_line_metrics(records_.front());
  for (int index : indices) {
    FontAdjuster::apply_docx_horizontal_metrics(line_.spans[static_cast<std::size_t>(index)], metrics.horizontal_scale,
                                                metrics.spacing_points, false);
  }
}

}  // namespace

void flush_docx_flow_run_group(std::vector<TextLine>& lines, int line_index, std::vector<int>& span_indices,
                               const DocxSpanFaces& faces) {
  if (faces.is_docx() && line_index >= 0 && static_cast<std::size_t>(line_index) < lines.size() && !span_indices.empty()) {
    FlowRunGroup(lines, line_index, faces).flush(span_indices);
  }
  span_indices.clear();
}

TextSpan make_docx_design_scale_span(const TextSpan& span) {
  TextSpan design = span;
  design.chars.erase(std::remove_if(design.chars.begin(), design.chars.end(),
                                    [](const Char& c) { return ::utils::is_east_asia_ambiguous_width_codepoint(c.code_point); }),
                     design.chars.end());
  design.tab_count = static_cast<int32_t>(
      std::count_if(design.chars.begin(), design.chars.end(), [](const Char& c) { return c.code_point == '\t'; }));
  design.char_count = static_cast<int32_t>(design.chars.size());
  utils::set_span_text(design);
  return design;
}

bool is_single_glyph_metric_span(const TextSpan& span) {
  return std::count_if(span.chars.begin(), span.chars.end(), [](const Char& c) {
           return ::utils::requires_independent_font_glyph(c.code_point) && !is_layout_whitespace(c.code_point);
         }) == 1;
}

}  // namespace morvent::common
