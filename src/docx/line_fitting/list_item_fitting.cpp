/*
 * Fits the bodies and markers of a list into its page rectangle and feeds the look of the markers
 * back into the list's level styles. For each item the body goes first, at an offset that keeps it
 * clear of its marker; the marker then takes the body's style if it is OCR text, is fitted into
 * the gap before the body's first glyph, and supplies the run style of the item. The item loop
 * shares one level table, so a run style or dropped tab written by an earlier item is what later
 * items of that level read.
 */
#include "docx/line_fitting/list_item_fitting.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "analysis/geometry/visible_glyphs.h"
#include "analysis/page_layout/docx/list_numbering_styles.h"
#include "analysis/page_layout/page_layout.h"
#include "analysis/paragraphs/text_parser.h"
#include "font/docx_measure_span.h"
#include "docx/lists/docx_list_marker_levels.h"
#include "docx/lists/docx_list_marker_run_style.h"
#include "docx/lists/docx_list_marker_spans.h"
#include "font/font_adjuster.h"
#include "font/font_compensation_policy.h"
#include "font/positive_finite.h"
#include "model/code_point_classes.h"
#include "model/span_measures.h"
#include "model/style_font_names.h"
#include "pdf/pdf_font.h"

namespace font {

namespace {

using morvent::core::DocxListMarkerGeometryEvidence;
using nimbel::common::Char;
using nimbel::common::FontInfo;
using nimbel::common::LevelNumFmt;
using nimbel::common::ListLevelStyle;
using nimbel::common::ListObject;
using nimbel::common::Rect;
using nimbel::common::Style;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// Word's East Asian font slot (classify_sw_script_codepoint).
constexpr std::uint8_t kEastAsianSlot = 1;

// Spans are visited line by line from the front. marker_run_sources relies on that order, since it
// keeps the first match it meets.
template <typename Visit>
void for_each_span(const TextObject& text, Visit&& visit) {
  for (const TextLine& line : text.lines) {
    for (const TextSpan& span : line.spans) visit(span);
  }
}

// The overload for writing: a non-const text lands here and the visitor may change the span, but
// it must not add or remove spans or lines during the walk.
template <typename Visit>
void for_each_span(TextObject& text, Visit&& visit) {
  for (TextLine& line : text.lines) {
    for (TextSpan& span : line.spans) visit(span);
  }
}

// The item's level, within the list's levels; 0 for a list without levels.
int item_level(const ListObject& list, std::size_t item) {
  const std::size_t levels = list.numbering.levels.size();
  // std::clamp needs a lower bound no greater than the upper one, and without levels the upper
  // bound would be -1.
  if (levels == 0) return 0;
  // The clamp makes the result usable as an index: with three levels, a stored level of 5 becomes
  // 2 and a stored -1 becomes 0.
  return std::clamp(morvent::utils::DocxListNumbering::item_level(list, item), 0, static_cast<int>(levels) - 1);
}

// Null for an item beyond the markers, which lets the body be fitted without one.
const TextObject* marker_of(const ListObject& list, std::size_t item) {
  return item < list.marker_objects.size() ? &list.marker_objects[item] : nullptr;
}

// Where the body's lines start: the level's indent, at least the body's own distance from the
// marker's first glyph.
float body_offset(const TextObject& body, const TextObject* marker, const ListLevelStyle* level) {
  // A level's indent replaces the body's own indents entirely; they count only when there is no
  // level. Negative sums become 0.
  float offset = level != nullptr ? std::max(0.0f, level->indent_left)
                                  : std::max(0.0f, body.left_indent + body.hanging_indent);
  float body_x = 0.0f;
  float marker_x = 0.0f;
  if (marker != nullptr && morvent::utils::VisibleGlyphs::get_first_visible_text_origin_x(body, &body_x) &&
      morvent::utils::VisibleGlyphs::get_first_visible_text_origin_x(*marker, &marker_x) && body_x > marker_x) {
    // The measured distance can only widen the offset. With an indent of 18, a marker glyph at 100
    // and a body glyph at 130 give 30, while a body glyph at 110 leaves 18.
    offset = std::max(offset, body_x - marker_x);
  }
  return offset;
}

// The output font is set before the lines are laid out, so that the widths are fitted with the
// family that is kept. Tab stops are settled between the two, and the after-fitting policies need
// the finished lines and come last.
void fit_body(ListObject& list, TextObject& body, const TextObject* marker, const ListLevelStyle* level,
              const Rect& rect, const ParagraphContext& context, ListItemFitting::Steps& steps) {
  steps.apply_configured_output_font(body.lines);
  if (steps.docx()) {
    morvent::core::TextParser::process_docx_tab_stops_after_object_merges(rect, &body, steps.tab_predictor(), true,
                                                                          true);
  }
  ParagraphContext body_context = context;
  body_context.is_list_body = true;
  body_context.alignment = body.horizontal_alignment;
  body_context.object_type = list.type;
  // First and continuation lines get the same indent because the marker is a separate text object:
  // no room has to be left for it in the first line.
  body_context.first_line_indent = body_context.continuation_indent = body_offset(body, marker, level);
  steps.process_textline_layout(body.lines, rect, body_context, &body.left_indent, &body.right_indent);
  if (steps.docx()) steps.apply_docx_after_fitting_policies(body, rect, context, true);
}

// The first span of the body with text and characters.
const Style* body_style(const TextObject& body) {
  for (const TextLine& line : body.lines) {
    for (const TextSpan& span : line.spans) {
      if (!span.text.empty() && !span.chars.empty()) return &span.style;
    }
  }
  // Null makes the caller skip take_body_fonts for this item.
  return nullptr;
}

// A recognised marker is printed like its body: every marker span takes the style of the body's
// first span. False when the marker is not OCR text or the body has no first span.
bool restyle_ocr_marker(TextObject& marker, const TextObject& body) {
  if (marker.lines.empty() || marker.lines.front().spans.empty()) return false;
  // The marker's first span answers for the whole marker. All checks come before the first write,
  // so a false result leaves the marker as it was.
  if (!morvent::utils::has_ocr_layout_provenance(marker.lines.front().spans.front())) return false;
  if (body.lines.empty() || body.lines.front().spans.empty()) return false;
  const Style& style = body.lines.front().spans.front().style;
  for_each_span(marker, [&style](TextSpan& span) { span.style = style; });
  return true;
}

// A recognised number takes the body's fonts and drops its plan.
void take_body_fonts(TextObject& marker, const Style& style) {
  for_each_span(marker, [&style](TextSpan& span) {
    // This style can differ from the one restyle_ocr_marker copied: that one is the very first
    // span's, this one belongs to the first span that has both text and characters.
    nimbel::common::copy_font_names(span.style, style);
    // measure_face asks the plan before the style, so a plan kept from the earlier fonts could
    // have the marker measured in the wrong face.
    span.font_plan = nimbel::common::ResolvedFontPlanSnapshot{};
  });
}

// Unites the boxes of the visible characters only, so that blanks around a number do not widen it.
// Without a visible character the box stays as constructed, which is why users test valid() first.
Rect marker_ink_box(const TextObject& marker) {
  Rect box;
  for_each_span(marker, [&box](const TextSpan& span) {
    for (const Char& c : span.chars) {
      if (morvent::core::is_visible_marker_char(c)) box.union_rect(c.box, false);
    }
  });
  return box;
}

// Where the body's first line starts: its first visible glyph with a valid box, else the line.
float body_start_x(const TextLine& line) {
  for (const TextSpan& span : line.spans) {
    for (const Char& c : span.chars) {
      if (!morvent::core::is_visible_marker_char(c) || !c.box.valid()) continue;
      // A NaN or infinite origin would spread into the marker's available width, so the box edge
      // takes its place.
      return std::isfinite(c.origin.x) ? c.origin.x : c.box.left;
    }
  }
  return line.rect.left;
}

// The marker is fitted into the gap between its ink and the body's first glyph.
void fit_marker(ListObject& list, TextObject& marker, const TextObject& body, const Rect& ink, const Rect& rect,
                const ParagraphContext& context, ListItemFitting::Steps& steps, Rect& marker_rect) {
  ParagraphContext marker_context = context;
  marker_context.is_list_marker = true;
  marker_context.object_type = list.type;
  // Set before the checks, because the caller passes this rectangle on to the after-fitting
  // policies even when no gap is found.
  marker_rect = rect;
  if (!body.lines.empty() && !marker.lines.empty() && !marker.lines.front().spans.empty()) {
    const float body_x = body_start_x(body.lines.front());
    const float marker_x = ink.valid() ? ink.left : marker.rect.left;
    // With the marker's ink at 72 and the body at 90, the marker gets a width of 18 and a
    // rectangle from 72 to 90. A body that starts at or left of the marker leaves the full
    // rectangle and the incoming width.
    if (body_x - marker_x > 0.0f) {
      marker_context.available_width = body_x - marker_x;
      marker_rect.left = marker_x;
      marker_rect.right = body_x;
    }
  }
  steps.process_textline_layout(marker.lines, marker_rect, marker_context, &marker.left_indent, &marker.right_indent);
}

// The spans a marker's run style is taken from.
struct MarkerRunSources {
  // The pointers here look into the marker's own spans, so they hold only until its lines or spans
  // are rebuilt. That is why they are gathered after fitting and used before the last policies
  // run.
  const TextSpan* lead = nullptr;  // the first span with a visible character
  bool several_families = false;
  const Style* east_asia = nullptr;  // the first such span holding East Asian text
};

// One visible East Asian character is enough, whatever else the span holds.
bool holds_east_asian_text(const TextSpan& span) {
  return std::any_of(span.chars.begin(), span.chars.end(), [](const Char& c) {
    return morvent::core::is_visible_marker_char(c) && utils::classify_sw_script_codepoint(c.code_point) == kEastAsianSlot;
  });
}

MarkerRunSources marker_run_sources(const TextObject& marker) {
  MarkerRunSources sources;
  std::set<std::string> families;
  for_each_span(marker, [&](const TextSpan& span) {
    // A span of blanks alone must neither lead the marker nor add its family to the count.
    if (!morvent::core::has_visible_marker_char(span)) return;
    if (sources.lead == nullptr) sources.lead = &span;
    families.insert(span.style.font_family);
    if (sources.east_asia == nullptr && holds_east_asian_text(span)) sources.east_asia = &span.style;
  });
  // Families are compared as exact strings: two spans in "Arial" count once, "Arial" and "arial"
  // count as two.
  sources.several_families = families.size() >= 2;
  return sources;
}

// The item's marker style, and the level's from the first marker of the level.
void settle_marker_run_styles(ListObject& list, std::size_t item, ListLevelStyle& level, const MarkerRunSources& sources,
                              std::vector<bool>& settled, std::size_t level_index) {
  // level_styles has one entry per marker, so the item must have a marker; the caller skips those
  // without.
  ListLevelStyle& own = list.level_styles[item];
  // The copy brings along the numbering settings and whatever the level already took from an
  // earlier marker. This item's own marker is then laid over it.
  own = level;
  morvent::core::apply_docx_list_marker_run_style(sources.lead->style, own.num_fmt, own, sources.several_families,
                                                  sources.east_asia);
  // The first marker with a visible character decides the level. Later markers of the level change
  // only their item's entry.
  if (settled[level_index]) return;
  morvent::core::apply_docx_list_marker_run_style(sources.lead->style, level.num_fmt, level, sources.several_families,
                                                  sources.east_asia);
  settled[level_index] = true;
}

// The face already resolved for the source span wins. Otherwise the fonts are searched by
// normalised family name with the weight, slant and size of the prepared copy. Null means there is
// neither a resolved face nor a font manager.
const FontInfo* measure_face(const TextSpan& span, const TextSpan& copy, const FontManager* fonts) {
  if (const FontInfo* face = FontAdjuster::find_resolved_font_face(span.font_plan.physical_id)) return face;
  if (fonts == nullptr) return nullptr;
  FontInfo request;
  request.bold = copy.style.bold;
  request.italic = copy.style.italic;
  request.font_size = copy.style.font_size;
  return &fonts->get_font_info(request, FontAdjuster::normalize_font_name(copy.style.font_family));
}

// The marker's width as Word draws it with the level's scale and spacing; none when a face has
// no metrics to measure with.
std::optional<float> predict_marker_width(const TextObject& marker, const ListLevelStyle& level,
                                          const FontManager* fonts) {
  float width = 0.0f;
  for (const TextLine& line : marker.lines) {
    for (const TextSpan& span : line.spans) {
      // Measuring works on a copy, as the preparation and the renderer metrics change the span.
      TextSpan copy = morvent::core::make_visible_marker_span(span);
      if (copy.chars.empty()) continue;
      morvent::core::prepare_docx_marker_measure_span(copy);
      const FontInfo* face = measure_face(span, copy, fonts);
      if (face == nullptr) return std::nullopt;
      morvent::common::load_renderer_metrics_for_span(*face, copy);
      // One span that cannot be measured voids the whole prediction, since a partial sum would
      // make the marker look shorter than it is.
      if (face->char_metrics.empty()) return std::nullopt;
      const DocxTargetRunGeometry geometry = FontAdjuster::predict_docx_target_run_geometry(
          copy, *face, GlyphWidthCharFilter::kAll, FontAdjuster::renderer_profile_for_docx_span(copy, false));
      // The scale applies to the glyph widths but not to the spacing, which is added once per code
      // point, the last included. A width of 12 at a factor of 0.9 with 0.5 points of spacing over
      // two code points gives 10.8 + 1 = 11.8.
      width += geometry.width * FontAdjuster::effective_docx_horizontal_scale(copy, level.scale_percent) +
               FontCompensationPolicy::spacing_points(level.spacing_twips) *
                   static_cast<float>(geometry.code_point_count);
    }
  }
  return width;
}

// Word follows the number with no tab when the predicted marker reaches the level's tab.
void drop_overrun_tab(const ListObject& list, std::size_t item, const TextObject& marker, ListLevelStyle& level,
                      const FontManager* fonts) {
  const std::optional<float> width = predict_marker_width(marker, level, fonts);
  const float tab = morvent::core::PageLayout::resolve_docx_list_item_body_tab_stop(list, item, level);
  // A marker made of blanks predicts a width of 0 and is turned away here, as is a failed
  // measurement; the tab then stays.
  if (!width || !is_positive_finite(*width)) return;
  // The farther of the two stops counts: with a body stop of 18 and a level tab of 24, the marker
  // has to reach 24.
  const float stop = std::max(tab, level.tab_position);
  // A zero tab also ends the checks for this level, because the caller measures only while the tab
  // is positive. One overrunning marker thus settles it for the rest of the list.
  if (stop > 0.0f && morvent::core::docx_list_marker_reaches_tab(level, *width, stop)) level.tab_position = 0.0f;
}

void record_marker_evidence(const ListObject& list, const TextObject& marker, const Rect& ink, const TextSpan& lead,
                            const Rect& rect, const ListLevelStyle* level, std::size_t level_index,
                            morvent::core::DocxListMarkerEvidenceTable& table) {
  std::vector<Char> visible;
  for_each_span(marker, [&visible](const TextSpan& span) {
    // Characters are gathered across the spans, so a number split into several runs is recorded as
    // one span built from the lead.
    std::copy_if(span.chars.begin(), span.chars.end(), std::back_inserter(visible), morvent::core::is_visible_marker_char);
  });
  DocxListMarkerGeometryEvidence record;
  record.marker_span = morvent::core::make_visible_marker_span(lead, std::move(visible));
  record.marker_box = ink;
  // The body position comes from the level's indent, not from the fitted body glyphs; without a
  // level it is the rectangle's left edge.
  record.body_x = rect.left + (level != nullptr ? level->indent_left : 0.0f);
  // The table is keyed by the list's address, so the list must stay where it is for as long as the
  // table is read.
  std::vector<std::vector<DocxListMarkerGeometryEvidence>>& levels = table[&list];
  // Levels not seen yet stay as empty entries: a first record at level 2 also creates levels 0 and
  // 1.
  if (levels.size() <= level_index) levels.resize(level_index + 1);
  levels[level_index].push_back(std::move(record));
}

}  // namespace

void ListItemFitting::fit_list_object(ListObject& list, const Rect& rect, const ParagraphContext& context,
                                      Steps& steps) {
  std::vector<ListLevelStyle>& levels = list.numbering.levels;
  // Entries from an earlier fitting are discarded, and each marker gets a default one. It stays
  // default if the marker shows no visible character or the list has no levels.
  list.level_styles.assign(list.marker_objects.size(), ListLevelStyle{});
  std::vector<bool> settled(levels.size(), false);
  for (std::size_t i = 0; i < list.item_objects.size(); ++i) {
    const auto level_index = static_cast<std::size_t>(item_level(list, i));
    // Points into the level table, so the table must not be resized inside this loop.
    ListLevelStyle* level = levels.empty() ? nullptr : &levels[level_index];
    TextObject& body = list.item_objects[i];
    // The body is fitted before its marker because the marker takes its style, its fonts and its
    // right edge from the body.
    fit_body(list, body, marker_of(list, i), level, rect, context, steps);
    if (i >= list.marker_objects.size()) continue;
    TextObject& marker = list.marker_objects[i];
    const Style* style = body_style(body);
    const bool restyled = restyle_ocr_marker(marker, body);
    // Must follow the restyling, which replaces whole styles and would overwrite the configured
    // family.
    steps.apply_configured_output_font(marker.lines);
    // Taken before fit_marker, which may move the characters, so that the gap and the evidence
    // rest on the marker's incoming position.
    const Rect ink = marker_ink_box(marker);
    // An item without a level counts as numbered. A bullet skips take_body_fonts and the evidence,
    // though restyle_ocr_marker may already have given it the body's style.
    const bool numbered = level == nullptr || level->num_fmt != LevelNumFmt::kBullet;
    const bool body_fonts = restyled && style != nullptr && numbered;
    if (body_fonts) take_body_fonts(marker, *style);
    Rect marker_rect;
    fit_marker(list, marker, body, ink, rect, context, steps, marker_rect);
    const MarkerRunSources sources = marker_run_sources(marker);
    if (sources.lead != nullptr && level != nullptr) {
      settle_marker_run_styles(list, i, *level, sources, settled, level_index);
      if (level->tab_position > 0.0f) drop_overrun_tab(list, i, marker, *level, steps.font_manager());
    }
    if (body_fonts && ink.valid() && steps.docx()) {
      record_marker_evidence(list, marker, ink, *sources.lead, rect, level, level_index, steps.marker_evidence());
    }
    // Runs after the run styles and the evidence have been read, as it may change the marker. It
    // gets the narrowed rectangle, not the list's.
    if (steps.docx()) steps.apply_docx_after_fitting_policies(marker, marker_rect, context, true);
  }
  // Runs once, when every item has its final fonts.
  steps.apply_docx_list_line_spacing_after_font_metrics(list);
}

}  // namespace font
