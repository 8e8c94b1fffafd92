/*
 * Fits the runs of a line, segment by segment, to the width their glyphs have on the page. A
 * segment ends before a tabbed span or a boundary placeholder. It is measured both ways, as
 * recognised boxes and as predicted Word widths, and the figures go as evidence to the
 * compensation policy, which answers with a scale and a spacing for the segment. Spacing that
 * would tighten the text is first checked against the shapes of neighbouring glyphs, which are
 * kept in a cache owned by the caller.
 */
#include "docx/line_fitting/ocr_segment_metrics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "docx/line_fitting/docx_paragraph_line_fitting.h"
#include "docx/line_fitting/docx_run_predicates.h"
#include "docx/line_fitting/docx_span_slices.h"
#include "docx/line_fitting/ocr_segment_trace.h"
#include "font/font_adjuster.h"
#include "model/code_point_classes.h"

namespace morvent::common {
namespace {

using nimbel::common::Char;
using nimbel::common::FontInfo;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using Policy = font::FontCompensationPolicy;

bool is_control(std::uint32_t cp) { return cp == 0 || cp == '\t' || cp == '\n' || cp == '\r'; }

bool is_visible(std::uint32_t cp) {
  return !is_control(cp) && cp != ' ' && cp != 0xA0 && cp != 0x200B && cp != 0x3000 && cp != 0xFEFF;
}

const FontInfo& face_of(const TextSpan& span, const FontInfo& ocr_face) {
  const FontInfo* own = span.font_plan.physical_id.empty()
                            ? nullptr
                            : font::FontAdjuster::find_resolved_font_face(span.font_plan.physical_id);
  return own != nullptr ? *own : ocr_face;
}

bool has_own_tab(const TextSpan& span) {
  return span.begins_at_tab() || span.tab_count >= 1 ||
         std::any_of(span.chars.begin(), span.chars.end(), [](const Char& c) { return c.code_point == '\t' || c.char_mark; });
}

// What one segment measures: recognised boxes in page coordinates, and widths predicted for Word
// counted from the segment's start.
struct SegmentMeasure {
  Rect ink;
  double natural = 0.0;
  // Furthest right reach of predicted ink, from the segment start; minus infinity until a run has
  // ink.
  double trailing_base = -std::numeric_limits<double>::infinity();
  // Turns false once a run has visible characters but no predicted ink, as the space after the
  // last glyph is then unknown.
  bool trailing_known = true;
  int slots = 0;
  std::uint32_t last_code = 0;
  std::vector<float> glyph_lefts;
  std::vector<font::DocxOcrSourceInkExtent> ink_extents;
};

SegmentMeasure measure_segment(const TextLine& line, std::size_t s, std::size_t e, const FontInfo& ocr_face) {
  SegmentMeasure m;
  for (std::size_t i = s; i < e; ++i) {
    const TextSpan& span = line.spans[i];
    for (const Char& c : span.chars) {
      // A character without a valid box leaves the ink alone but is still counted in `slots`
      // below, unless it is a control.
      if (is_control(c.code_point) || !c.box.valid()) continue;
      grow_box_union(m.ink, c.box);
      if (!is_visible(c.code_point)) continue;
      m.glyph_lefts.push_back(c.box.left);
      m.ink_extents.push_back({c.box.left, c.box.right});
      m.last_code = c.code_point;
    }
    const FontInfo& face = face_of(span, ocr_face);
    const font::FontRendererProfile profile = font::FontAdjuster::renderer_profile_for_docx_span(span, false);
    const float w = font::FontAdjuster::predict_docx_word_compatible_run_width(span, face, font::GlyphWidthCharFilter::kAll, profile);
    m.natural += w;
    const font::DocxTargetRunGeometry g =
        font::FontAdjuster::predict_docx_target_run_geometry(span, face, font::GlyphWidthCharFilter::kAll, profile);
    if (g.has_ink) {
      // `natural` already includes this run, so the run starts at `natural - w`: after runs of 50
      // and 30 points, with the second's ink ending at 28, the reach is 80 - 30 + 28 = 78.
      m.trailing_base = std::max(m.trailing_base, m.natural - w + g.ink_right);
    } else if (std::any_of(span.chars.begin(), span.chars.end(), [](const Char& c) { return is_visible(c.code_point); })) {
      m.trailing_known = false;
    }
    m.slots += static_cast<int>(std::count_if(span.chars.begin(), span.chars.end(),
                                              [](const Char& c) { return !is_control(c.code_point); }));
  }
  return m;
}

bool is_whole_line(const TextLine& line, std::size_t s, std::size_t e) {
  for (std::size_t i = 0; i < line.spans.size(); ++i) {
    if ((i < s || i >= e) && !is_boundary_placeholder(line.spans[i])) return false;
  }
  return true;
}

// The width the segment is fitted to; may raise `ink` when the line's ink reaches further.
double segment_target(const TextLine& line, std::size_t s, std::size_t e, double natural, double& ink,
                      const OcrSegmentContext& context) {
  // Part of a line is fitted to its own ink; the line rectangle speaks for the segment only when
  // nothing but placeholders lies outside it.
  if (!is_whole_line(line, s, e) || line.rect.left == line.rect.right) return ink;
  const double line_width = line.rect.valid() ? line.rect.right - line.rect.left : ink;
  if (!line.rect.valid() || s == e || !line.horizontal) return line_width;
  std::uint64_t key = 0;
  float size = 0.0f;
  for (std::size_t i = s; i < e; ++i) {
    const std::uint64_t k = line.spans[i].source_line_id;
    if (k != 0 && key == 0) key = k;
    // Runs from two source lines have no common ink rectangle to look up. Ids of 0 are passed
    // over.
    if (k != 0 && k != key) return line_width;
    if (size <= 0.0f && line.spans[i].style.font_size > 0.0f) size = line.spans[i].style.font_size;
  }
  if (!(size > 0.0f) || !(natural > line_width)) return line_width;
  double limit = natural;
  const font::ParagraphContext& p = *context.paragraph;
  if (p.available_width > 0.0f) {
    double a = p.available_width;
    if (context.left != nullptr) a -= std::max(0.0f, *context.left);
    if (context.right != nullptr) a -= std::max(0.0f, *context.right);
    if (a > 0.0 && std::isfinite(a)) limit = std::min(a, natural);
  }
  if (context.source_lines == nullptr) return line_width;
  const std::optional<Rect> found = context.source_lines->ink_rect(key);
  if (!found || !found->valid()) return line_width;
  const Rect& r = *found;
  // The limit is now the smallest of the natural width, the paragraph's room where it is known,
  // and the distance to the right end of the source ink.
  limit = std::min(limit, double(r.right) - std::max(double(line.rect.left), double(r.left)));
  // At size 10 and a line width of 100, a limit of 115 is taken, being within 20 points; one of
  // 125 is not. `ink` rises with it so that it is not less than the target.
  if (limit > line_width && limit - line_width <= 2.0 * size) {
    ink = std::max(ink, limit);
    return limit;
  }
  return line_width;
}

// Room of the cell for a segment that fills its line; 0 stands for no such room. The box width of
// the cell is preferred to the available width when it is set.
double cell_width(const TextLine& line, std::size_t s, std::size_t e, const OcrSegmentContext& context) {
  const font::ParagraphContext& p = *context.paragraph;
  if (!is_whole_line(line, s, e) || !p.in_table_cell || !(p.available_width > 0.0f)) return 0.0;
  double c = p.cell_box_width > 0.0f ? p.cell_box_width : p.available_width;
  if (context.left != nullptr) c -= std::max(0.0f, *context.left);
  if (context.right != nullptr) c -= std::max(0.0f, *context.right);
  return c > 0.0 && std::isfinite(c) ? c : 0.0;
}

// Appends the single-glyph geometry of the span's characters; with `stop` only up to and
// including the first visible one, returning true when it was found.
bool collect_glyph_geometry(OcrGlyphGeometryCache& cache, std::vector<font::DocxOcrGlyphGeometry>& glyphs,
                            const TextSpan& span, const FontInfo& ocr_face, bool stop) {
  const FontInfo& face = face_of(span, ocr_face);
  for (std::size_t k = 0; k < span.chars.size(); ++k) {
    const std::uint32_t cp = span.chars[k].code_point;
    if (is_control(cp)) continue;
    // Holds the address of the face, so the face has to stay in place while the cache is used. The
    // size goes in as hundredths, 10.5 as 1050, and the two flags as a number from 0 to 3.
    const OcrGlyphKey key{&face, std::lround(span.style.font_size * 100.0f), span.style.horizontal_scale,
                          int(span.style.superscript) + 2 * int(span.style.subscript), cp};
    auto found = cache.find(key);
    if (found == cache.end()) {
      const TextSpan one = make_span_slice(span, static_cast<int>(k), static_cast<int>(k) + 1);
      const font::FontRendererProfile profile = font::FontAdjuster::renderer_profile_for_docx_span(one, false);
      const font::DocxTargetRunGeometry g =
          font::FontAdjuster::predict_docx_target_run_geometry(one, face, font::GlyphWidthCharFilter::kAll, profile);
      found = cache.emplace(key, font::DocxOcrGlyphGeometry{g.width, g.ink_left, g.ink_right, g.has_ink, is_visible(cp)}).first;
    }
    // With `stop`, spaces before the visible glyph are cached but not appended.
    if (!stop || found->second.visible) glyphs.push_back(found->second);
    if (stop && found->second.visible) return true;
  }
  return false;
}

std::int64_t overlap_safe_spacing(const TextLine& line, std::size_t s, std::size_t e, std::int64_t spacing,
                                  const FontInfo& ocr_face, OcrGlyphGeometryCache& cache) {
  std::vector<font::DocxOcrGlyphGeometry> glyphs;
  for (std::size_t i = s; i < e; ++i) collect_glyph_geometry(cache, glyphs, line.spans[i], ocr_face, false);
  // The last glyph of the segment can also run into what follows, so the next visible glyph of the
  // line joins the list, even from beyond a tab or placeholder.
  for (std::size_t i = e; i < line.spans.size(); ++i) {
    if (collect_glyph_geometry(cache, glyphs, line.spans[i], ocr_face, true)) break;
  }
  const auto visible = std::count_if(glyphs.begin(), glyphs.end(), [](const auto& g) { return g.visible; });
  return Policy::resolve_docx_ocr_run_spacing_twips(spacing, Policy::resolve_docx_ocr_nonoverlap_spacing_floor_twips(glyphs),
                                                    visible >= 2);
}

}  // namespace

float fit_ocr_line_segments(TextLine& line, const OcrSegmentContext& context, OcrGlyphGeometryCache& cache) {
  const FontInfo& ocr_face = *context.ocr_face;
  const std::size_t n = line.spans.size();
  float natural_width = 0.0f;
  std::size_t s = 0;
  while (true) {
    while (s < n && is_boundary_placeholder(line.spans[s])) ++s;
    if (s >= n) break;
    // Starting the search one span later lets a tabbed span open a segment and keeps the loop
    // moving.
    std::size_t e = s + 1;
    while (e < n && !has_own_tab(line.spans[e]) && !is_boundary_placeholder(line.spans[e])) ++e;
    SegmentMeasure m = measure_segment(line, s, e, ocr_face);
    double ink = m.ink.valid() ? m.ink.right - m.ink.left : 0.0;
    // May raise `ink`, so this has to come before the evidence is filled.
    const double target = segment_target(line, s, e, m.natural, ink, context);
    trace_docx_ocr_segment({context.paragraph->in_table_cell, context.paragraph->available_width, context.left,
                            context.right, m.natural, target, ink, m.slots,
                            ocr_segment_trace_text({line.spans.begin() + std::ptrdiff_t(s), line.spans.begin() + std::ptrdiff_t(e)})});
    font::DocxOcrSegmentMetricEvidence evidence;
    evidence.source_flow_width = target;
    evidence.source_ink_width = ink;
    evidence.natural_width = m.natural;
    // Space between the last ink and the end of the advance: a natural width of 80 with ink
    // reaching 78 gives 2. The value -1 marks it as unknown.
    evidence.ink_extension = std::isfinite(m.trailing_base) && m.trailing_known ? std::max(0.0, m.natural - m.trailing_base) : -1.0;
    evidence.available_width = cell_width(line, s, e, context);
    evidence.slot_count = m.slots;
    evidence.ends_with_punctuation_or_space =
        m.last_code != 0 && ::utils::classify_codepoint(m.last_code) == ::utils::Script::kPunctuation;
    evidence.condense_only_unless_proven = context.wrap_control;
    evidence.source_origins = std::move(m.glyph_lefts);
    evidence.ink_extents = std::move(m.ink_extents);
    font::DocxOcrSegmentMetrics metrics = Policy::resolve_docx_ocr_segment_metrics(evidence);
    // Spacing of 0 or more does not pull glyphs together, so only tightening is checked for
    // overlap.
    if (metrics.spacing_twips < 0) metrics.spacing_twips = overlap_safe_spacing(line, s, e, metrics.spacing_twips, ocr_face, cache);
    // A natural width of 80 points with -10 twips over 12 slots adds 80 - 0.5 * 12 = 74.
    natural_width += float(m.natural) + float(metrics.spacing_twips) / 20.0f * float(m.slots);
    for (std::size_t i = s; i < e; ++i) {
      font::FontAdjuster::apply_docx_horizontal_metrics(line.spans[i], metrics.horizontal_scale,
                                                        static_cast<float>(metrics.spacing_twips) / 20.0f, false);
    }
    s = e;
  }
  return natural_width;
}

}  // namespace morvent::common
