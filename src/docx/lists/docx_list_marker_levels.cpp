/*
 * Fits one Word level of a list chain to the markers recorded on the page, in two steps. Measuring
 * restyles each recorded marker with the chain level's run style and predicts its advance and ink.
 * Placing turns each prediction into a distance from the number's anchor to the body and gives a
 * list the median of its own distances as its indent. Alignment, scale and spacing are thus shared
 * by the chain, while indents are set per list. The samples passed between the steps point into
 * the evidence table, so that table must stay unchanged until placing is done.
 */
#include "docx/lists/docx_list_marker_levels.h"

#include <cmath>
#include <optional>
#include <unordered_map>

#include "analysis/alignment/vel_align_utils.h"
#include "analysis/page_layout/page_layout.h"
#include "font/docx_measure_span.h"
#include "docx/lists/docx_list_marker_spans.h"
#include "font/font_adjuster.h"
#include "font/font_compensation_policy.h"
#include "font/positive_finite.h"
#include "model/ooxml_units.h"
#include "model/style_font_names.h"
#include "pdf/pdf_font.h"

namespace morvent::core {

namespace {

using font::FontAdjuster;
using font::FontCompensationPolicy;
using nimbel::common::AlignmentType;
using nimbel::common::FontInfo;
using nimbel::common::ListLevelStyle;
using nimbel::common::ListObject;
using nimbel::common::TextSpan;

// Null when the list is null or its numbering has too few levels, so lists of unequal depth can
// share a chain; callers must check. The pointer aims into the list's own levels, so writes
// through it change the list.
ListLevelStyle* level_of(ListObject* list, std::size_t level_index) {
  if (list == nullptr || level_index >= list->numbering.levels.size()) return nullptr;
  return &list->numbering.levels[level_index];
}

// The alignments number_position has a formula for. With any other, place_docx_list_marker_level
// still copies the shared properties but leaves indents and tab alone.
bool is_placed_alignment(AlignmentType alignment) {
  return alignment == AlignmentType::kLeft || alignment == AlignmentType::kCenter ||
         alignment == AlignmentType::kRight;
}

// The recorded marker as Word will draw it with the level's fonts, emphasis and size.
TextSpan marker_as_level_draws_it(const TextSpan& marker, const ListLevelStyle& level) {
  TextSpan copy = marker;
  nimbel::common::Style& style = copy.style;
  // A font the level leaves unnamed keeps the source marker's family, so there is still a face to
  // look up.
  if (!level.ascii_font.empty()) {
    style.font_family = level.ascii_font;
    nimbel::common::normalized_family_name(style) = FontAdjuster::normalize_font_name(level.ascii_font);
  }
  if (!level.east_asia_font.empty()) {
    nimbel::common::alternate_family_name(style, 0) = level.east_asia_font;
    nimbel::common::alternate_family_name(style, 1) = level.east_asia_font;
  }
  style.bold = level.bold;
  style.italic = level.italic;
  style.superscript = style.subscript = false;
  // Fractions of a half-point are cut off, not rounded: 21.7 half-points become 21, so the marker
  // is measured at 10.5 points.
  if (level.size_half_points > 0.0f) style.font_size = std::trunc(level.size_half_points) * 0.5f;
  // Must follow the font change, since the bullet recoding inside depends on the family the span
  // now names.
  prepare_docx_marker_measure_span(copy);
  return copy;
}

bool is_usable(const DocxListMarkerGeometryEvidence& record) {
  return record.marker_box.valid() && std::isfinite(record.body_x);
}

// One marker measured with the face the level names; none when the face has no metrics or the
// measured ink is not usable.
std::optional<DocxListMarkerSample> measure_marker(const ListObject* list, const DocxListMarkerGeometryEvidence& record,
                                                   const ListLevelStyle& level, const font::FontManager& fonts) {
  const TextSpan copy = marker_as_level_draws_it(record.marker_span, level);
  FontInfo query;
  query.bold = copy.style.bold;
  query.italic = copy.style.italic;
  query.font_size = copy.style.font_size;
  const FontInfo& face = fonts.get_font_info(query, FontAdjuster::normalize_font_name(copy.style.font_family));
  // Comes before the emptiness test, so that metrics for this span are asked for before the face
  // is given up.
  common::load_renderer_metrics_for_span(face, copy);
  if (face.char_metrics.empty()) return std::nullopt;
  DocxListMarkerSample sample{list, &record, {}, 1.0f};
  sample.geometry = FontAdjuster::predict_docx_target_run_geometry(
      copy, face, font::GlyphWidthCharFilter::kNonSpace, FontAdjuster::renderer_profile_for_docx_span(copy, false));
  // Kept so that place_samples can divide it out and apply the chain's own scale without measuring
  // again.
  sample.measure_scale = FontAdjuster::effective_docx_horizontal_scale(copy, 100);
  const font::DocxTargetRunGeometry& g = sample.geometry;
  // The scale is a divisor later and the ink edges fix the position, so a zero, negative or
  // non-finite value drops the marker here.
  if (!g.has_ink || !font::is_positive_finite(record.marker_box.width()) ||
      !font::is_positive_finite(g.ink_right - g.ink_left) || !font::is_positive_finite(sample.measure_scale)) {
    return std::nullopt;
  }
  return sample;
}

// Where one list's markers put the number: distances from the number's anchor to the body.
struct ListMarkerPlacement {
  // Positive when the anchor lies left of the body, negative when it lies right of it.
  std::vector<float> distances;
  float largest_advance = 0.0f;
};

// The number's anchor that puts the predicted ink onto the source ink.
float number_position(AlignmentType alignment, const nimbel::common::Rect& box, float advance, float ink_left,
                      float ink_right) {
  // Each case solves for the point Word aligns: the run's start, middle or end. With a box from 70
  // to 80, an advance of 14 and ink from 1 to 11, left gives 69, centre 75 + 7 - 6 = 76 and right
  // 80 + 14 - 11 = 83. The default branch serves right alignment, the only other one that
  // is_placed_alignment lets through.
  switch (alignment) {
    case AlignmentType::kLeft: return box.left - ink_left;
    case AlignmentType::kCenter: return (box.left + box.right) * 0.5f + advance * 0.5f - (ink_left + ink_right) * 0.5f;
    default: return box.right + advance - ink_right;
  }
}

std::unordered_map<const ListObject*, ListMarkerPlacement> place_samples(
    const ListLevelStyle& chain_level, const std::vector<DocxListMarkerSample>& samples) {
  std::unordered_map<const ListObject*, ListMarkerPlacement> placements;
  const float spacing = FontCompensationPolicy::spacing_points(chain_level.spacing_twips);
  const float scale = FontAdjuster::effective_docx_horizontal_scale(TextSpan{}, chain_level.scale_percent);
  for (const DocxListMarkerSample& sample : samples) {
    const font::DocxTargetRunGeometry& g = sample.geometry;
    const float w = scale / sample.measure_scale;
    // Spacing counts once per code point: a two-character marker 10 points wide, with w = 0.9 and
    // 0.5 points of spacing, advances 9 + 1 = 10.
    const float a = g.width * w + static_cast<float>(g.code_point_count) * spacing;
    const float b = g.ink_left * w;
    // The right ink edge moves only by the spacing added before its character, so index 0 adds
    // none.
    const float c = g.ink_right * w + static_cast<float>(g.rightmost_ink_index) * spacing;
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || !(b < c)) continue;
    const float d = number_position(chain_level.alignment, sample.evidence->marker_box, a, b, c);
    if (!std::isfinite(d)) continue;
    // The entry is created only once a distance is ready, so each placement holds at least one and
    // a list without usable samples has no entry.
    ListMarkerPlacement& placement = placements[sample.list];
    placement.distances.push_back(sample.evidence->body_x - d);
    placement.largest_advance = std::max(placement.largest_advance, a);
  }
  return placements;
}

// The suffix tab the items' bodies need: the level's own, raised to every body tab stop of the
// level's items.
float body_tab_position(const ListObject& list, std::size_t level_index, const ListLevelStyle& level) {
  float tab = level.tab_position;
  for (std::size_t n = 0; n < list.item_objects.size(); ++n) {
    // An item with no matching entry in list.items, or with a negative level, counts as being at
    // this level, so its tab stop can still raise the result.
    const bool at_level = n >= list.items.size() || list.items[n].level < 0 ||
                          static_cast<std::size_t>(list.items[n].level) == level_index;
    if (at_level) tab = std::max(tab, PageLayout::resolve_docx_list_item_body_tab_stop(list, n, level));
  }
  return tab;
}

// The caller passes the list's widest advance, so one marker reaching the tab drops it for the
// whole list. The indents must already be set, because the test starts from the marker origin they
// define.
void drop_overrun_tab(const ListObject& list, std::size_t level_index, ListLevelStyle& level, float advance) {
  const float tab = body_tab_position(list, level_index, level);
  if (tab > 0.0f && font::is_positive_finite(advance) && docx_list_marker_reaches_tab(level, advance, tab)) {
    level.tab_position = 0.0f;
  }
}

void apply_placement(const ListObject& list, std::size_t level_index, ListLevelStyle& level,
                     const ListMarkerPlacement& placement) {
  // A median keeps one stray marker from shifting the list: distances of 18, 18 and 30 give 18.
  const float median = utils::VelAlignUtils::median_local(placement.distances).value_or(0.0f);
  // The anchor lies right of the body: a median of -5 becomes a first-line indent of 5. The
  // hanging indent is zeroed with it because docx_list_marker_reaches_tab ignores first_line while
  // hanging is non-zero.
  if (median < 0.0f) {
    level.hanging = 0.0f;
    level.first_line = -median;
    return;
  }
  level.hanging = median;
  level.first_line = 0.0f;
  drop_overrun_tab(list, level_index, level, placement.largest_advance);
}

}  // namespace

// With a left indent of 36, a hanging indent of 18 and an advance of 20, a left-aligned number
// ends at 38 and reaches a tab at 36. A centred one ends at 28 and a right-aligned one at 18, so
// neither does.
bool docx_list_marker_reaches_tab(const ListLevelStyle& level, float advance, float tab) {
  float end = level.indent_left + (level.hanging != 0.0f ? -level.hanging : level.first_line);
  if (level.alignment == AlignmentType::kCenter) {
    end += advance * 0.5f;
  } else if (level.alignment != AlignmentType::kRight) {
    end += advance;
  }
  // Rounding to twips lets a number that ends a hair short of the tab in float points count as
  // reaching it; a non-finite end never does.
  return std::isfinite(end) &&
         std::lround(end * nimbel::common::kTwipsPerPoint) >= std::lround(tab * nimbel::common::kTwipsPerPoint);
}

std::vector<DocxListMarkerSample> measure_docx_list_marker_samples(const std::vector<ListObject*>& lists,
                                                                   std::size_t level_index,
                                                                   const ListLevelStyle& chain_level,
                                                                   const DocxListMarkerEvidenceTable& evidence,
                                                                   const font::FontManager& fonts) {
  std::vector<DocxListMarkerSample> samples;
  for (const ListObject* list : lists) {
    if (list == nullptr) continue;
    const auto found = evidence.find(list);
    // A list without evidence, or with none this deep, adds no samples and does not stop the
    // others from being measured.
    if (found == evidence.end() || level_index >= found->second.size()) continue;
    for (const DocxListMarkerGeometryEvidence& record : found->second[level_index]) {
      if (!is_usable(record)) continue;
      if (std::optional<DocxListMarkerSample> sample = measure_marker(list, record, chain_level, fonts)) {
        samples.push_back(*sample);
      }
    }
  }
  return samples;
}

void place_docx_list_marker_level(const std::vector<ListObject*>& lists, std::size_t level_index,
                                  ListLevelStyle& chain_level, const std::vector<DocxListMarkerSample>& samples) {
  // Resolved first, because the lists copy this value and place_samples scales the advances with
  // it.
  chain_level.scale_percent = FontCompensationPolicy::resolve_numbering_scale(chain_level.scale_percent);
  // Covers lists without samples too, so the whole chain shares these three properties.
  for (ListObject* list : lists) {
    if (ListLevelStyle* level = level_of(list, level_index)) {
      level->alignment = chain_level.alignment;
      level->scale_percent = chain_level.scale_percent;
      level->spacing_twips = chain_level.spacing_twips;
    }
  }
  if (!is_placed_alignment(chain_level.alignment)) return;
  const auto placements = place_samples(chain_level, samples);
  for (ListObject* list : lists) {
    ListLevelStyle* level = level_of(list, level_index);
    const auto placement = placements.find(list);
    // A list whose markers all dropped out keeps the indents and tab it had.
    if (level != nullptr && placement != placements.end()) apply_placement(*list, level_index, *level, placement->second);
  }
}

void resolve_docx_list_marker_chain_level(const std::vector<ListObject*>& lists, std::size_t level_index,
                                          ListLevelStyle& chain_level, const DocxListMarkerEvidenceTable& evidence,
                                          const font::FontManager& fonts) {
  const std::vector<DocxListMarkerSample> samples =
      measure_docx_list_marker_samples(lists, level_index, chain_level, evidence, fonts);
  if (!samples.empty()) place_docx_list_marker_level(lists, level_index, chain_level, samples);
}

}  // namespace morvent::core
