/*
 * Judges whether a table cell's text, set with its measured fonts, fits the cell, and returns the
 * first reason against it together with whether the cell shows content. judge_docx_table_cell_fit
 * checks the cell's box, unites the grid rectangles it spans, and passes upright text to
 * HorizontalFit or a lone quarter-turned text to judge_vertical. HorizontalFit gathers ink, line
 * boxes and text height over the text objects in order, and settle weighs the totals at the end.
 * Checks stop at the first failure, so their order decides which reason is reported.
 */
#include "docx/evidence/table_cell_fit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "docx/evidence/docx_table_records.h"
#include "font/font_compensation_policy.h"
#include "model/rotation_tolerance.h"
#include "model/span_measures.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::AlignmentType;
using nimbel::common::Char;
using nimbel::common::kRotationTolerance;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using nimbel::common::TextLine;
using nimbel::common::TextLineSpacingType;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

constexpr double kWidthTolerance = 1.5;       // points a line may exceed its room by
constexpr double kBoxTolerance = 0.5;         // points
constexpr double kHeightTolerance = 1.5;      // points
constexpr double kPadShare = 0.08;            // of the largest font size
constexpr double kMinPad = 0.75;
constexpr double kMaxPad = 1.5;
constexpr float kShiftTolerance = 0.01f;  // points of baseline shift that count

bool finite_positive(double value) { return std::isfinite(value) && value > 0.0; }

// White space of the C locale.
bool c_space(std::uint32_t cp) { return cp == 0x20 || (cp >= 0x09 && cp <= 0x0D); }

std::uint32_t code_point_of(const Char& ch) { return ch.alt_code != 0 ? ch.alt_code : ch.code_point; }

// Tests the alternate code where there is one, so a glyph whose alternate code is a space counts
// as blank.
bool visible_char(const Char& ch) {
  const std::uint32_t cp = code_point_of(ch);
  return cp != 0 && cp != 0xA0 && !c_space(cp);
}

// Bytes from 0x80 up count as content, so a no-break space encoded in UTF-8 is content here
// although visible_char rejects it as a glyph.
bool has_non_blank_byte(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || !c_space(byte);
  });
}

bool ocr_span(const TextSpan& span) { return span.is_ocr || utils::has_ocr_layout_provenance(span); }

// target_span_width takes no account of tabs before the span or of overlays, so both judges refuse
// a cell whose spans have them.
bool measures_inline(const TextSpan& span) { return span.tabs_before() > 0 || !span.overlays.empty(); }

bool finite_rect(const Rect& r) {
  return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

// The optional lets the first rectangle start the union; starting from a zero rectangle would
// stretch it to the origin.
void merge(std::optional<Rect>& into, const Rect& r) {
  if (!into) {
    into = r;
    return;
  }
  into->left = std::min(into->left, r.left);
  into->top = std::min(into->top, r.top);
  into->right = std::max(into->right, r.right);
  into->bottom = std::max(into->bottom, r.bottom);
}

// Space before or after in whole twips; negative or not finite as 0.
double rounded_space(float points) {
  if (!std::isfinite(points) || points < 0.0f) return 0.0;
  // A twip is 1/20 point: 6.03 points is 120.6 twips, rounds to 121 and comes back as 6.05.
  return std::round(static_cast<double>(points) * 20.0) / 20.0;
}

// Font sizes 6, 12 and 24 give 0.48, 0.96 and 1.92 before clamping, hence pads of 0.75, 0.96 and
// 1.5.
double pad_for(double font_size) { return std::clamp(kPadShare * font_size, kMinPad, kMaxPad); }

// Adds the span's visible glyph boxes to the ink; false when a visible glyph has no valid box or
// the span has none.
bool merge_visible_ink(const TextSpan& span, std::optional<Rect>& ink, bool require_visible) {
  bool any = false;
  for (const Char& ch : span.chars) {
    if (!visible_char(ch)) continue;
    if (!ch.box.valid()) return false;
    merge(ink, ch.box);
    any = true;
  }
  // Without require_visible, a span that has chars but no visible glyph passes and adds no ink.
  // After a false return the ink may hold part of the span, so callers must stop there.
  return any || (!require_visible && !span.chars.empty());
}

// The upper median of the visible glyphs' origins that have metrics, else the box top plus the
// plan's ascent.
std::optional<double> span_baseline(const TextSpan& span) {
  std::vector<float> origins;
  for (const Char& ch : span.chars) {
    // Glyphs with zero ascent and descent are left out, as their origin comes without metrics.
    if (visible_char(ch) && (ch.ascent != 0.0f || ch.descent != 0.0f)) origins.push_back(ch.origin.y);
  }
  if (!origins.empty()) {
    // A median keeps one stray glyph from moving the baseline: origins 100, 100, 103, 700 give
    // 103, where a mean would give about 251.
    std::nth_element(origins.begin(), origins.begin() + static_cast<std::ptrdiff_t>(origins.size() / 2), origins.end());
    return origins[origins.size() / 2];
  }
  if (!span.rect.valid() || !finite_positive(span.font_plan.ascent)) return std::nullopt;
  return static_cast<double>(span.rect.top) + span.font_plan.ascent;
}

bool baseline_shifted(const TextSpan& span) {
  return span.style.superscript || span.style.subscript || std::fabs(span.style.baseline_shift) > kShiftTolerance;
}

// The room of a line of the text's alignment inside the cell.
double available_width(const TextObject& text, const TextLine& line, const Rect& cell) {
  // Left and undetermined alignment measure from where the line starts, so an indent reduces the
  // room: in a cell from 100 to 200, a line starting at 120 has 80. Right alignment mirrors this,
  // and other alignments get the full width.
  if (!line.rect.valid()) return cell.width();
  switch (text.horizontal_alignment) {
    case AlignmentType::kLeft:
    case AlignmentType::kUndetermined:
      return cell.right - line.rect.left;
    case AlignmentType::kRight:
      return line.rect.right - cell.left;
    default:
      return cell.width();
  }
}

// Only exact spacing states the line pitch in points, which the height sum in HorizontalFit relies
// on.
bool exact_points(const TextObject& text) {
  return text.line_spacing_type == TextLineSpacingType::kExact && finite_positive(text.line_spacing);
}

// The horizontal proof over a cell's text objects, in order.
class HorizontalFit {
 public:
  HorizontalFit(const Rect& cell, const Rect& grid) : cell_(cell), grid_(grid) {}

  DocxCellFit judge(const std::vector<TextObject>& texts) {
    // Space after the last visible text object; empty until there has been one.
    std::optional<double> previous_after;
    for (const TextObject& text : texts) {
      if (const auto exit = text_object(text, previous_after)) return {*exit, visible_seen_};
    }
    // text_object adds only the space above each text, so the space after the last one is added
    // here.
    text_height_ += previous_after.value_or(0.0);
    return {settle(), visible_seen_};
  }

 private:
  std::optional<int> text_object(const TextObject& text, std::optional<double>& previous_after) {
    if (!text.images.empty()) {
      visible_seen_ = true;
      return kCellDoesNotFit;
    }
    float largest_font = 0.0f;
    bool visible = false;
    for (const TextLine& line : text.lines) {
      for (const TextSpan& span : line.spans) {
        // Applies to blank spans too, because a tab or overlay takes up room without visible text.
        if (measures_inline(span)) {
          visible_seen_ = true;
          return kCellDoesNotFit;
        }
        if (!span_has_visible_text(span)) continue;
        visible = true;
        largest_font = std::max(largest_font, span.style.font_size);
      }
    }
    // A blank text object adds no height and leaves previous_after as it was, so the visible texts
    // around it are spaced as neighbours.
    if (!visible) return std::nullopt;
    visible_seen_ = true;
    if (!exact_points(text)) return kCellLineSpacingUnusable;
    for (const TextLine& line : text.lines) {
      if (const auto exit = line_width(text, line)) return exit;
      if (const auto exit = line_boxes(line)) return exit;
    }
    const double before = rounded_space(text.space_before);
    // Adjoining spaces collapse to the larger: 8 after and 10 before make a gap of 10. Two lines
    // at spacing 14 with a 12 point font then add 28, for 38 in all; a font larger than the
    // spacing sets the pitch instead.
    text_height_ += (previous_after ? std::max(before, *previous_after) : before) +
                    std::max<double>(largest_font, text.line_spacing) *
                        static_cast<double>(std::max<std::size_t>(text.lines.size(), 1));
    previous_after = rounded_space(text.space_after);
    return std::nullopt;
  }

  // Blank spans count towards the width as long as they have text or chars, since spaces take up
  // room in the line.
  std::optional<int> line_width(const TextObject& text, const TextLine& line) const {
    if (line.spans.empty()) return kCellDoesNotFit;
    double width = 0.0;
    bool contributed = false;
    for (const TextSpan& span : line.spans) {
      if (span.text.empty() && span.chars.empty()) continue;
      double span_width = target_span_width(span);
      // Zero means the plan has no usable advance; the span's source width stands in for it,
      // provided its rectangle is valid.
      if (!(span_width > 0.0)) {
        if (!span.rect.valid()) return kCellDoesNotFit;
        span_width = span.rect.width();
      }
      width += span_width;
      contributed = true;
    }
    if (!contributed) return kCellDoesNotFit;
    const double room = available_width(text, line, cell_);
    // The isnormal test turns away a room that is zero, infinite or NaN. With a room of 80, a
    // width of 81.4 passes and 81.6 fails.
    if (!std::isfinite(width) || !std::isnormal(room) || room < 0.0 || width > room + kWidthTolerance) {
      return kCellDoesNotFit;
    }
    return std::nullopt;
  }

  // Checks each visible span and adds it to the cell's ink and line box. The plan is checked
  // before its ascent and descent are used, because those figures only apply to a span it matches.
  std::optional<int> line_boxes(const TextLine& line) {
    for (const TextSpan& span : line.spans) {
      if (!span_has_visible_text(span)) continue;
      if (ocr_span(span)) return kCellOcrText;
      if (!merge_visible_ink(span, ink_, true)) return kCellGlyphBoxesMissing;
      if (!resolved_plan_matches_serialized_span(span)) return kCellPlanMismatch;
      const auto baseline = span_baseline(span);
      if (!baseline) return kCellPlanMismatch;
      const double shift = span.style.baseline_shift;
      // y grows downwards and descent is negative below the baseline: baseline 100, ascent 9 and
      // descent -3 give 91 to 103. A baseline shift of 2 raises both to 89 and 101.
      const double top = *baseline - span.font_plan.ascent - shift;
      const double bottom = *baseline - span.font_plan.descent - shift;
      if (!std::isfinite(top) || !std::isfinite(bottom) || !(top < bottom)) return kCellPlanMismatch;
      // line_box_ tells whether the two bounds hold anything yet, so their initial zeros do not
      // enter the minimum.
      line_top_ = line_box_ ? std::min(line_top_, top) : top;
      line_bottom_ = line_box_ ? std::max(line_bottom_, bottom) : bottom;
      line_box_ = true;
      largest_boxed_font_ = std::max<double>(largest_boxed_font_, span.style.font_size);
      shifted_ = shifted_ || baseline_shifted(span);
    }
    return std::nullopt;
  }

  int settle() const {
    if (!visible_seen_) return kRowContentFits;
    if (!ink_) return kCellGlyphBoxesMissing;
    const double pad = pad_for(largest_boxed_font_);
    // The united grid rectangle is preferred as the room, with the cell's own box used when the
    // grid gives none.
    const Rect room = grid_.valid() ? grid_ : cell_;
    const bool in_cell = source_rect_inside(*ink_, cell_);
    const bool in_grid = source_rect_inside(*ink_, grid_);
    if (!line_box_) return in_cell || in_grid ? kCellPlanMismatch : kCellInkOutside;
    if (!in_cell && !in_grid) return kCellInkOutside;
    const double height = line_bottom_ - line_top_;
    // First way to pass: the new line boxes stay within the source ink, give or take half a point.
    const bool fits_ink = line_top_ >= ink_->top - kBoxTolerance && line_bottom_ <= ink_->bottom + kBoxTolerance &&
                          height <= ink_->height() + kBoxTolerance;
    // Second way to pass: the boxes and the pad fit the room by height alone. A room of 20 takes a
    // height of 19.2 with a pad of 0.96, as 20.16 is within 20.5.
    bool fits_cell = room.height() + kBoxTolerance >= height + pad;
    // With raised or lowered text the height alone is not enough; the boxes must also lie within
    // the room where they stand, with half the pad on each side.
    if (shifted_) {
      fits_cell = fits_cell && room.top - kBoxTolerance <= line_top_ - pad / 2.0 &&
                  line_bottom_ + pad / 2.0 <= room.bottom + kBoxTolerance;
    }
    if (!fits_ink && !fits_cell) return kCellLineBoxesMisfit;
    // The stacked height is tested separately, since it includes paragraph spacing and line pitch
    // that the boxes do not show. A room of 30 allows 31.5 including the pad.
    return pad + text_height_ > room.height() + kHeightTolerance ? kCellDoesNotFit : kRowContentFits;
  }

  Rect cell_;
  Rect grid_;
  bool visible_seen_ = false;
  std::optional<Rect> ink_;
  bool line_box_ = false;
  // These bounds span all the cell's visible lines, not one line.
  double line_top_ = 0.0;
  double line_bottom_ = 0.0;
  double largest_boxed_font_ = 0.0;
  bool shifted_ = false;
  double text_height_ = 0.0;
};

// One line of text turned a quarter: its run length against the cell's height, its thickness
// against the width.
DocxCellFit judge_vertical(const TextObject& text, const Rect& cell, const Rect& grid) {
  // Lines of turned text would stack across the width, which is not modelled here, so only a
  // single line is accepted.
  if (!text.images.empty() || text.lines.size() != 1) return {kCellDoesNotFit, true};
  if (!exact_points(text)) return {kCellLineSpacingUnusable, true};
  const TextLine& line = text.lines.front();
  if (line.spans.empty()) return {kRowContentFits, false};
  double length = 0.0;
  double thickness = 0.0;
  double largest_font = 0.0;
  bool accepted = false;
  std::optional<Rect> ink;
  for (const TextSpan& span : line.spans) {
    if (measures_inline(span)) return {kCellDoesNotFit, true};
    // Blank spans add no length here, unlike in line_width.
    if (!span_has_visible_text(span)) continue;
    if (ocr_span(span)) return {kCellOcrText, true};
    // A span can count as visible through its text alone; it passes here if it has chars, and the
    // ink check after the loop catches a line where no span gave a box.
    if (span.chars.empty() || !merge_visible_ink(span, ink, false)) return {kCellGlyphBoxesMissing, true};
    if (!resolved_plan_matches_serialized_span(span)) return {kCellPlanMismatch, true};
    const double width = target_span_width(span);
    const double span_thickness = static_cast<double>(span.font_plan.ascent) - span.font_plan.descent;
    // There is no fallback to the source rectangle as in line_width: a turned span must be
    // measured by its plan.
    if (!finite_positive(width) || !finite_positive(span_thickness)) return {kCellPlanMismatch, true};
    length += width;
    thickness = std::max(thickness, span_thickness);
    largest_font = std::max<double>(largest_font, span.style.font_size);
    accepted = true;
  }
  if (!accepted) return {kRowContentFits, false};
  if (!ink) return {kCellGlyphBoxesMissing, true};
  if (!source_rect_inside(*ink, cell) && !source_rect_inside(*ink, grid)) return {kCellInkOutside, true};
  const double pad = pad_for(largest_font);
  const bool grid_valid = grid.valid();
  // Takes the larger of grid and cell in each direction, where settle prefers the grid.
  const double height = std::max<double>(grid_valid ? grid.height() : 0.0, cell.height());
  const double width = std::max<double>(grid_valid ? grid.width() : 0.0, cell.width());
  // A length of 60 with a pad of 0.96 passes in a height of 59.5, because the tolerance allows 61.
  if (length + pad > height + kHeightTolerance) return {kCellDoesNotFit, true};
  if (thickness + pad > width + kHeightTolerance) return {kCellLineBoxesMisfit, true};
  return {kRowContentFits, true};
}

bool rotated(const TextObject& text) {
  // A non-finite rotation counts as rotated, so it does not reach the horizontal check;
  // quarter_turned then rejects it.
  return !std::isfinite(text.rotation) || std::fabs(text.rotation) > kRotationTolerance;
}

// A rotation a quarter or three quarters of a turn, within the tolerance.
bool quarter_turned(float rotation) {
  if (!std::isfinite(rotation)) return false;
  constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
  float turned = std::fmod(rotation, kTurn);
  // fmod keeps the sign, so a turn of -π/2 becomes 3π/2 here and matches the three-quarter case.
  if (turned < 0.0f) turned += kTurn;
  constexpr float kQuarter = std::numbers::pi_v<float> / 2.0f;
  return std::fabs(turned - kQuarter) <= kRotationTolerance || std::fabs(turned - 3.0f * kQuarter) <= kRotationTolerance;
}

}  // namespace

bool span_has_visible_text(const TextSpan& span) {
  return std::any_of(span.chars.begin(), span.chars.end(), visible_char) || has_non_blank_byte(span.text);
}

// Wider than visible text: images, tabs and overlays count as output even where every glyph is
// blank.
bool text_object_has_output_content(const TextObject& text) {
  if (!text.images.empty()) return true;
  return std::any_of(text.lines.begin(), text.lines.end(), [](const TextLine& line) {
    return std::any_of(line.spans.begin(), line.spans.end(),
                       [](const TextSpan& span) { return span_has_visible_text(span) || measures_inline(span); });
  });
}

// The plan's measurements are only usable if they were taken for the style the span now has. Sizes
// are compared in half points, so 10.5 points must match 21; changing the style after the plan was
// made breaks the match.
bool resolved_plan_matches_serialized_span(const TextSpan& span) {
  const auto& plan = span.font_plan;
  const auto& style = span.style;
  return plan.present && plan.finalised && plan.measured_face_verified && !plan.physical_id.empty() &&
         !plan.measured_family.empty() && plan.measured_family == style.font_family &&
         plan.half_points == std::lround(2.0 * style.font_size) && plan.horizontal_scale == style.horizontal_scale &&
         plan.spacing_twips == font::FontCompensationPolicy::quantize_spacing_twips(style.char_spacing) &&
         std::isfinite(plan.ascent) && std::isfinite(plan.descent) && plan.ascent > plan.descent;
}

double target_span_width(const TextSpan& span) {
  const auto& plan = span.font_plan;
  // The larger of the two measured advances is used, so the fit is judged on the wider one.
  const double natural = std::max(plan.harfbuzz_advance, plan.core_text_advance);
  if (!finite_positive(natural)) return 0.0;
  const double scale = plan.horizontal_scale < 2 ? 1.0 : plan.horizontal_scale;
  std::int64_t positions = 0;
  if (!span.style.has_char_spacing) {
    auto breaks = [](std::uint32_t cp) { return cp == '\t' || cp == '\n' || cp == '\r'; };
    for (std::size_t i = 0; i < span.chars.size(); ++i) {
      const Char& ch = span.chars[i];
      if (breaks(code_point_of(ch))) continue;
      // Neighbouring chars of the same non-negative group share one position, while negative
      // groups do not join: groups 5, 5, -1, -1 make three positions. At 4 twips each, that adds
      // 0.6 points.
      if (i == 0 || ch.char_group < 0 || ch.char_group != span.chars[i - 1].char_group) ++positions;
    }
  }
  return natural * scale / 100.0 + static_cast<double>(plan.spacing_twips) * static_cast<double>(positions) / 20.0;
}

// Unites the grid rectangles under a logical cell, whose rows and columns are counted from 1 with
// both ends included. A span outside the table gives a default rectangle, so callers check valid()
// before taking its size.
Rect physical_grid_rect_for_logical_cell(const TableObject& table, std::size_t cell) {
  if (cell >= table.table_cells.size()) return {};
  const auto& p = table.table_cells[cell].first;
  if (p.start_row < 1 || p.end_row < p.start_row || p.end_row > table.rows || p.start_col < 1 ||
      p.end_col < p.start_col || p.end_col > table.cols) {
    return {};
  }
  const auto& grid = grid_rects(table);
  std::optional<Rect> united;
  for (int r = p.start_row - 1; r < p.end_row; ++r) {
    for (int c = p.start_col - 1; c < p.end_col; ++c) {
      // The grid is stored row by row: in a table of 4 columns, rows 2 to 3 and columns 1 to 2 are
      // positions 4, 5, 8 and 9.
      const auto position = static_cast<std::size_t>(r) * static_cast<std::size_t>(table.cols) + static_cast<std::size_t>(c);
      // One unusable piece voids the whole result, since a partial union would pass for a smaller
      // cell.
      if (position >= grid.size() || !grid[position].valid()) return {};
      merge(united, grid[position]);
    }
  }
  return united.value_or(Rect{});
}

// Each side may stick out by half a point: ink from 99.6 to 200.4 is inside 100 to 200.
bool source_rect_inside(const Rect& inner, const Rect& outer) {
  return inner.valid() && inner.left >= outer.left - kBoxTolerance && inner.top >= outer.top - kBoxTolerance &&
         inner.right <= outer.right + kBoxTolerance && inner.bottom <= outer.bottom + kBoxTolerance;
}

DocxCellFit judge_docx_table_cell_fit(const TableObject& table, std::size_t cell) {
  if (cell >= table.cell_texts.size() || table.cell_texts[cell].empty() || cell >= table.table_cells.size()) return {};
  const std::vector<TextObject>& texts = table.cell_texts[cell];
  const bool content = std::any_of(texts.begin(), texts.end(), text_object_has_output_content);
  const Rect& box = table.table_cells[cell].second;
  // Without a usable box nothing can be measured, so it is reported only if the cell has something
  // to show.
  if (!box.valid() || !finite_rect(box)) return content ? DocxCellFit{kCellOutsideGrid, true} : DocxCellFit{};
  const Rect grid = physical_grid_rect_for_logical_cell(table, cell);
  // The rotation of a text object without output is ignored when choosing the path.
  const bool turned = std::any_of(texts.begin(), texts.end(), [](const TextObject& text) {
    return text_object_has_output_content(text) && rotated(text);
  });
  if (turned) {
    // One turned text is enough to refuse a cell with several text objects, even if the others are
    // blank, because judge_vertical handles just one.
    if (texts.size() > 1) return {kCellDoesNotFit, content};
    if (!quarter_turned(texts.front().rotation)) return {kCellDoesNotFit, true};
    return judge_vertical(texts.front(), box, grid);
  }
  return HorizontalFit(box, grid).judge(texts);
}

}  // namespace morvent::conversion::docx
