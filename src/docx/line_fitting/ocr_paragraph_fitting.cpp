/*
 * Carries one recognised paragraph through its fitting, with steps that feed each other through
 * the spans and the shared left and right spaces. Sizes come first, since widths depend on them.
 * For DOCX with an OCR face the right space is set next, the runs go back to natural metrics and
 * the segments of the lines are fitted. Wrap control then measures the fitted runs, and its
 * changes are measured again before the plans are finalised.
 */
#include "docx/line_fitting/ocr_paragraph_fitting.h"

#include <algorithm>
#include <cmath>

#include "analysis/paragraphs/text_parser.h"
#include "font/docx_measure_span.h"
#include "docx/line_fitting/ocr_paragraph_right_space.h"
#include "docx/line_fitting/ocr_paragraph_sizes.h"
#include "docx/line_fitting/ocr_paragraph_wrap_control.h"
#include "docx/line_fitting/ocr_segment_metrics.h"
#include "docx/line_fitting/ocr_segment_trace.h"
#include "font/font_adjuster.h"
#include "font/font_compensation_policy.h"

namespace morvent::common {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::FontInfo;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

bool takes_spacing(std::uint32_t cp) { return cp != 0 && cp != '\t' && cp != '\n' && cp != '\r'; }

// The span's own face, else the OCR document face.
const FontInfo& span_face(const TextSpan& span, const FontInfo& ocr_face) {
  // The lookup can come back empty for a physical id that is set, hence the second check below.
  const FontInfo* own = span.font_plan.physical_id.empty()
                            ? nullptr
                            : font::FontAdjuster::find_resolved_font_face(span.font_plan.physical_id);
  return own != nullptr ? *own : ocr_face;
}

// Word width of the run with its spacing, in points; 0 for a width that is not usable.
float predicted_ocr_run_width(const TextSpan& span, const FontInfo& ocr_face) {
  const float w = font::FontAdjuster::predict_docx_word_compatible_run_width(
      span, span_face(span, ocr_face), font::GlyphWidthCharFilter::kAll,
      font::FontAdjuster::renderer_profile_for_docx_span(span, false));
  // The negated test catches a NaN as well as a negative width, so one bad run cannot spoil the
  // sum of its line.
  if (!(w >= 0.0f) || !std::isfinite(w)) return 0.0f;
  using Policy = font::FontCompensationPolicy;
  // Spacing goes through the twip quantisation before it is counted, then comes on top of the
  // predicted width: 10 slots at 0.5 points add 5 points.
  const float spacing = Policy::spacing_points(Policy::quantize_spacing_twips(span.style.char_spacing));
  const auto slots = std::count_if(span.chars.begin(), span.chars.end(),
                                   [](const nimbel::common::Char& c) { return takes_spacing(c.code_point); });
  return w + spacing * static_cast<float>(slots);
}

bool has_tab_structure(const TextSpan& span) {
  return span.begins_at_tab() || span.tab_count >= 1 ||
         std::any_of(span.chars.begin(), span.chars.end(),
                     [](const nimbel::common::Char& c) { return c.code_point == '\t' || c.char_mark; });
}

// Wrapped lines of a left, justified or undetermined paragraph of flowing text: a list body
// (list wrap control) or text without tabs (wrap control) are kept wrapping where the source
// wraps.
struct WrapControl {
  // Handed on to the segment fitting as its wrap control flag; cannot be true together with
  // `list`.
  bool text = false;
  bool list = false;
};

WrapControl wrap_control_of(const std::vector<TextLine>& lines, const font::ParagraphContext& context) {
  const bool aligned = context.alignment == AlignmentType::kLeft || context.alignment == AlignmentType::kJustify ||
                       context.alignment == AlignmentType::kUndetermined;
  if (!aligned || lines.size() < 2 || context.in_table_cell || context.in_catalogue || context.is_list_marker ||
      context.in_header_footer) {
    return {};
  }
  // One tab anywhere rules out control of plain text for the whole paragraph; a list body is
  // controlled with or without tabs.
  const bool tabs = std::any_of(lines.begin(), lines.end(), [](const TextLine& line) {
    return std::any_of(line.spans.begin(), line.spans.end(), has_tab_structure);
  });
  return {!context.is_list_body && !tabs, context.is_list_body};
}

void clear_vertical_alignment(std::vector<TextLine>& lines) {
  for (TextLine& line : lines) {
    for (TextSpan& span : line.spans) {
      if (span.source_font == nullptr) continue;
      span.style.superscript = false;
      span.style.subscript = false;
    }
  }
}

// Natural metrics on every run; returns each line's allowance, its largest font size.
std::vector<float> apply_natural_metrics(std::vector<TextLine>& lines, const FontInfo& ocr_face) {
  const font::DocxOcrSegmentMetrics natural = font::FontCompensationPolicy::natural_docx_ocr_metrics();
  std::vector<float> allowances;
  for (TextLine& line : lines) {
    // A line without spans still gets an entry of 0, so the allowances keep the index of their
    // line.
    float allowance = 0.0f;
    for (TextSpan& span : line.spans) {
      // Scale and spacing left on the run are overwritten here, because the segment fitting
      // measures these spans and corrects from their natural width.
      font::FontAdjuster::apply_docx_horizontal_metrics(span, natural.horizontal_scale,
                                                        static_cast<float>(natural.spacing_twips) / 20.0f, false);
      load_renderer_metrics_for_span(span_face(span, ocr_face), span);
      snap_docx_ocr_text_colour(span.style);
      allowance = std::max(allowance, span.style.font_size);
    }
    allowances.push_back(allowance);
  }
  return allowances;
}

void finalize_plans(std::vector<TextLine>& lines, const FontInfo& ocr_face) {
  for (TextLine& line : lines) {
    for (TextSpan& span : line.spans) {
      // The fitting has changed scale and spacing, so metrics held by the plan are dropped before
      // it is finalised.
      font::FontAdjuster::invalidate_resolved_font_plan_metrics(span);
      font::FontAdjuster::finalize_resolved_font_plan(span, span_face(span, ocr_face));
    }
  }
}

void clamp_table_cell_left_space(const std::vector<TextLine>& lines, const font::ParagraphContext& context,
                                 float* left, const FontInfo& ocr_face) {
  if (!context.in_table_cell || left == nullptr || !(context.available_width > 0.0f) || !(*left > 0.0f)) return;
  const float limit = ocr_table_cell_left_space_limit(lines, context.available_width, *left, [&](const TextSpan& span) {
    return font::FontAdjuster::predict_docx_word_compatible_run_width(
        span, ocr_face, font::GlyphWidthCharFilter::kAll, font::FontAdjuster::renderer_profile_for_docx_span(span, false));
  });
  // When no closing line needs room the limit is the largest float and nothing changes; a line
  // wider than the cell gives a negative limit, which becomes 0.
  if (std::isfinite(limit) && *left > limit) *left = std::max(limit, 0.0f);
}

}  // namespace

float ocr_line_available_width(const nimbel::common::Rect& rect, const font::ParagraphContext& context,
                               const float* left, const float* right, std::size_t index) {
  const double room = context.available_width > 0.0f ? context.available_width : rect.right - rect.left;
  const double indent = index == 0 ? context.first_line_indent : context.continuation_indent;
  const double l = left != nullptr ? *left : 0.0;
  const double r = right != nullptr ? *right : 0.0;
  if (!std::isfinite(room) || !std::isfinite(indent) || !std::isfinite(l) || !std::isfinite(r)) return 0.0f;
  return static_cast<float>(std::max(0.0, room - std::max(std::max(l, 0.0), indent) - std::max(r, 0.0)));
}

void fit_ocr_paragraph_lines(std::vector<TextLine>& lines, const nimbel::common::Rect& rect,
                             const font::ParagraphContext& context, float* left, float* right,
                             const LineFittingServices& services) {
  const bool docx = services.type == nimbel::common::ConvertType::kDocx;
  if (docx) clear_vertical_alignment(lines);
  fit_ocr_line_sizes(lines, rect, context, services);
  // Other formats stop after the sizes; the steps below write DOCX metrics and need a face to
  // measure with.
  if (!docx || services.ocr_document_face == nullptr) return;
  const FontInfo& face = *services.ocr_document_face;
  // Kept before the flow step overwrites the right space; both expansions below reserve this
  // earlier value for lines that wrap.
  const float initial_right = right != nullptr ? *right : 0.0f;
  const OcrParagraphWrap flow = ocr_paragraph_wrap(lines, rect);
  const WrapControl wrap = wrap_control_of(lines, context);
  apply_ocr_flow_right_space(lines, rect, left, right, flow);
  OcrLineWidths widths;
  widths.allowance = apply_natural_metrics(lines, face);
  OcrGlyphGeometryCache glyphs;
  // Holds pointers to the spaces, so the segments see the right space the flow step has just set.
  const OcrSegmentContext segments{&face, &context, left, right, wrap.text, &services.ocr_source_lines};
  for (TextLine& line : lines) widths.natural.push_back(fit_ocr_line_segments(line, segments, glyphs));
  // The right space must be settled before the rooms for wrap control are taken from it.
  expand_ocr_paragraph_right_space(lines, context, left, right, flow, initial_right, widths);
  const OcrRunWidth width = [&](const TextSpan& span) { return predicted_ocr_run_width(span, face); };
  if (wrap.text || wrap.list) {
    std::vector<float> available;
    for (std::size_t i = 0; i < lines.size(); ++i) available.push_back(ocr_line_available_width(rect, context, left, right, i));
    apply_ocr_wrap_control(lines, available, width);
    // The tracking may have changed the widths that the second expansion relies on. They are taken
    // before the seam spaces go in, so those are not counted.
    for (std::size_t i = 0; i < lines.size(); ++i) widths.natural[i] = ocr_line_width(lines[i], width);
    core::TextParser::append_docx_ocr_seam_spaces(lines);
  }
  finalize_plans(lines, face);
  clamp_table_cell_left_space(lines, context, left, face);
  // Runs once more, as the widths may differ after wrap control and the cell limit may have
  // lowered the left space.
  expand_ocr_paragraph_right_space(lines, context, left, right, flow, initial_right, widths);
}

}  // namespace morvent::common
