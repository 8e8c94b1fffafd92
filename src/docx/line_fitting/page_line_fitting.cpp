/*
 * Walks a page's containers, picks the rectangle and context for each object and sends it through
 * fit_page_object, which branches on the payload. Text, catalogue entries and table cells then
 * take the same steps in the same order: configured font, DOCX tab stops, line fitting, DOCX
 * policies. Lists hand that sequence to ListItemFitting, which calls back through ListSteps.
 * Frames are fitted either member by member in their own boxes or as one column whose width is
 * settled afterwards. The DOCX tab refresh in run() has to pair each object with the container it
 * was fitted in.
 */
#include "docx/line_fitting/page_line_fitting.h"

#include <algorithm>
#include <cmath>

#include "analysis/page_layout/docx/docx_line_box_metrics.h"
#include "analysis/page_layout/page_layout.h"
#include "analysis/paragraphs/text_parser.h"
#include "analysis/tables/table_parser.h"
#include "docx/line_fitting/docx_width_predictors.h"
#include "docx/line_fitting/docx_paragraph_line_fitting.h"
#include "docx/line_fitting/docx_run_predicates.h"
#include "docx/line_fitting/docx_span_faces.h"
#include "docx/line_fitting/list_item_fitting.h"
#include "font/font_adjuster.h"
#include "font/positive_finite.h"
#include "model/vel_logger.h"

namespace morvent::common {
namespace {

using core::PageLayout;
using nimbel::common::FatObject;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// The FatObject::group_value of a frame whose members share the frame's rectangle; fit_frame and
// the tab refresh in run() must both test against it.
constexpr int32_t kSingleColumnFrame = 1;

bool is_header_or_footer(ObjectType type) { return type == ObjectType::kHeader || type == ObjectType::kFooter; }

// Header and footer objects come as plain lists, so their container is the union of their boxes.
// An empty list leaves the default Rect, which no object is then fitted against.
Rect union_of(const std::vector<PageObject>& objects) {
  Rect running;
  for (const PageObject& object : objects) grow_box_union(running, object.rect);
  return running;
}

bool holds_ocr_span(const TextObject& text) { return core::has_ocr_keyed_span(text); }

// A box whose edges are finite and valid.
bool is_measurable_box(const Rect& box) {
  // Zero-width boxes are refused too, and only the horizontal edges are tested for finiteness
  // because line_source_width reads no others.
  return box.valid() && box.left != box.right && std::isfinite(box.left) && std::isfinite(box.right);
}

// Sets width and column count only. Indents, alignment and the placement flags keep their defaults
// until the caller fills them in.
font::ParagraphContext context_with_width(float width, int32_t columns) {
  font::ParagraphContext context;
  context.available_width = width;
  context.column_count = columns;
  return context;
}

}  // namespace

// Page and services are held by reference, so both must outlive this object; the two font strings
// are owned.
PageLineFitting::PageLineFitting(nimbel::common::Page& page, const LineFittingServices& services,
                                 std::string configured_family, std::string configured_family_key)
    : page_(page),
      services_(services),
      configured_family_(std::move(configured_family)),
      configured_family_key_(std::move(configured_family_key)) {
  if (is_docx()) document_predictor_ = DocxWidthPredictors::span_width_predictor(services.fonts);
}

// Works out where the first line and the later lines start. With left 20 and hanging 10, base is
// 30, so the first line starts at 20 and the others at 30. With left 20, a first-line offset of 15
// and no hanging, they start at 35 and 20. Neither result goes below zero.
font::ParagraphContext PageLineFitting::with_indents(font::ParagraphContext context, const TextObject& text) {
  const float left = context.in_own_frame_box ? 0.0f : text.left_indent;
  const float first = text.first_line_indent;
  const float hanging = text.hanging_indent;
  float base = left;
  // A negative first-line offset is tested before the hanging one, so an outdent given both ways
  // counts once: left 20, first -10 and hanging 10 give a continuation of 30, not 40, and a first
  // line at 20.
  if (first < 0.0f) {
    base = left - first;
  } else if (hanging > 0.0f) {
    base = left + hanging;
  }
  context.first_line_indent = std::max(0.0f, std::max(first, 0.0f) + base - std::max(hanging, 0.0f));
  context.continuation_indent = std::max(0.0f, base);
  return context;
}

// Overwrites the source and matched names along with the family, so later steps that look a span
// up by any of them find the configured face. It therefore has to run before tab layout and
// fitting. An empty family leaves the spans as they are.
void PageLineFitting::apply_configured_output_font(std::vector<TextLine>& lines) const {
  if (configured_family_.empty()) return;
  for (TextLine& line : lines) {
    for (TextSpan& span : line.spans) {
      span.style.font_family = configured_family_;
      span.style.source_font_name = configured_family_;
      span.style.matched_font_name = configured_family_key_;
    }
  }
}

void PageLineFitting::lay_out_tab_stops(const Rect& rect, TextObject& text, bool first_flag,
                                        bool split_explicit_gaps) const {
  // The OCR document face measures tab advances; without one tab stops are laid out unmeasured.
  core::TextParser::process_docx_tab_stops_after_object_merges(rect, &text, nullptr, first_flag, split_explicit_gaps);
}

void PageLineFitting::fit_text(TextObject& text, const Rect& rect, const font::ParagraphContext& context) {
  // The text's own indents go in by address, while the context carries the values with_indents
  // derived from them earlier.
  fit_paragraph_lines(text.lines, rect, context, &text.left_indent, &text.right_indent, services_);
}

void PageLineFitting::apply_after_fitting_policies(TextObject& text, const Rect& rect,
                                                   const font::ParagraphContext& context, bool paths) {
  if (!is_docx()) return;
  // Text in a frame gets line spacing for the width it needs after fitting and leaves here, so the
  // tab capacity and path-aware spacing below apply only to text outside frames.
  if (context.in_text_frame) {
    const float width = core::resolve_docx_text_frame_required_width_after_font_metrics(text, document_predictor_);
    PageLayout::apply_docx_text_frame_line_spacing_after_font_metrics(&text, width);
    return;
  }
  PageLayout::apply_docx_terminal_tab_capacity_after_font_metrics(&text, rect, document_predictor_);
  PageLayout::apply_docx_line_spacing_after_font_metrics(&text, paths ? &page_.paths : nullptr, true);
}

void PageLineFitting::fit_text_object(TextObject& text, ObjectType type, const Rect& rect,
                                      const font::ParagraphContext& incoming) {
  apply_configured_output_font(text.lines);
  const bool header_footer = incoming.in_header_footer || is_header_or_footer(type);
  if (is_docx()) lay_out_tab_stops(rect, text, header_footer, true);
  // Indents are read after the tab step because that step works on the text object itself.
  font::ParagraphContext context = with_indents(incoming, text);
  context.alignment = text.horizontal_alignment;
  context.object_type = type;
  context.in_header_footer = header_footer;
  fit_text(text, rect, context);
  // The policies read only the frame flag, which the incoming context already holds.
  apply_after_fitting_policies(text, rect, incoming, true);
}

// What list item fitting uses of the page fitting. Without the document's marker evidence table
// the list's evidence is kept for the list alone.
class PageLineFitting::ListSteps final : public font::ListItemFitting::Steps {
 public:
  explicit ListSteps(PageLineFitting& fitting) : fitting_(fitting) {}

  bool docx() const override { return fitting_.is_docx(); }
  // The OCR document face measures tab advances; without one tab stops are laid out unmeasured.
  const core::DocxTabAdvancePredictor* tab_predictor() const override { return nullptr; }
  const font::FontManager* font_manager() const override { return fitting_.services_.fonts; }
  core::DocxListMarkerEvidenceTable& marker_evidence() override {
    return fitting_.services_.marker_evidence != nullptr ? *fitting_.services_.marker_evidence : own_evidence_;
  }
  void apply_configured_output_font(std::vector<TextLine>& lines) override {
    fitting_.apply_configured_output_font(lines);
  }
  void process_textline_layout(std::vector<TextLine>& lines, const Rect& rect, const font::ParagraphContext& context,
                               float* left, float* right) override {
    // Bypasses fit_text because the list code supplies its own indent pointers instead of those of
    // a TextObject.
    fit_paragraph_lines(lines, rect, context, left, right, fitting_.services_);
  }
  void apply_docx_after_fitting_policies(TextObject& text, const Rect& rect, const font::ParagraphContext& context,
                                         bool paths) override {
    fitting_.apply_after_fitting_policies(text, rect, context, paths);
  }
  void apply_docx_list_line_spacing_after_font_metrics(nimbel::common::ListObject& list) override {
    if (fitting_.is_docx()) PageLayout::apply_docx_list_line_spacing_after_font_metrics(&list);
  }

 private:
  PageLineFitting& fitting_;
  core::DocxListMarkerEvidenceTable own_evidence_;
};

void PageLineFitting::fit_list(nimbel::common::ListObject& list, const Rect& rect,
                               const font::ParagraphContext& incoming) {
  // The adapter lives for this one call, and with it the fallback evidence table it owns.
  ListSteps steps(*this);
  font::ListItemFitting::fit_list_object(list, rect, incoming, steps);
}

void PageLineFitting::fit_catalogue(nimbel::common::CatalogueObject& catalogue, const Rect& rect,
                                    const font::ParagraphContext& incoming) {
  for (auto& entry : catalogue.entries) {
    apply_configured_output_font(entry.text.lines);
    if (is_docx()) lay_out_tab_stops(rect, entry.text, true, true);
    // A fresh context without with_indents: the entry is fitted to the full width of the
    // rectangle, with default indents.
    font::ParagraphContext context = context_with_width(rect.right - rect.left, incoming.column_count);
    context.in_catalogue = true;
    fit_text(entry.text, rect, context);
    // Passing the incoming context matters here, since the fresh one above has lost the
    // in_text_frame flag that selects the frame policies.
    apply_after_fitting_policies(entry.text, rect, incoming, true);
  }
}

void PageLineFitting::fit_table(nimbel::common::TableObject& table, const font::ParagraphContext& incoming) {
  // cell_texts and table_cells run in parallel: index k names the same cell in both.
  for (std::size_t k = 0; k < table.cell_texts.size(); ++k) {
    // A group without a cell record is fitted in the table's box, with no cell box to keep to.
    const bool recorded = k < table.table_cells.size();
    Rect box = table.rect;
    float cell_width = 0.0f;
    if (recorded) {
      // DOCX fits against a box derived for the cell, which may differ from the recorded
      // rectangle; cell_width comes from the recorded one for either output.
      box = is_docx() ? core::TableParser::docx_cell_fitting_box(table, k) : table.table_cells[k].second;
      cell_width = table.table_cells[k].second.width();
      if (is_docx()) core::TableParser::fit_docx_table_cell_text(table, k);
    }
    for (TextObject& text : table.cell_texts[k]) {
      apply_configured_output_font(text.lines);
      if (is_docx()) lay_out_tab_stops(box, text, false, true);
      font::ParagraphContext context = context_with_width(box.right - box.left, incoming.column_count);
      context.cell_box_width = cell_width;
      context.in_table_cell = true;
      fit_text(text, box, context);
      // False keeps the page's vector paths out of the line spacing of cell text.
      apply_after_fitting_policies(text, box, incoming, false);
    }
    if (!is_docx() || !recorded) continue;
    const auto& [position, cell] = table.table_cells[k];
    // Runs once all texts of the cell are fitted. A cell within one row, say start 2 and end 2,
    // has its texts normalised together; one spanning rows 2 to 3 has each text normalised by
    // itself.
    if (position.start_row == position.end_row) {
      PageLayout::normalize_docx_cell_text_layouts(cell, &table.cell_texts[k]);
    } else {
      for (TextObject& text : table.cell_texts[k]) PageLayout::normalize_docx_cell_text_layout(cell, &text);
    }
  }
}

// Both run() and fit_frame come through this virtual, so an override sees the members of frames as
// well as the objects of the page.
void PageLineFitting::fit_page_object(PageObject& object, const Rect& rect, const font::ParagraphContext& context) {
  if (TextObject* text = object.get_text()) {
    fit_text_object(*text, object.type, rect, context);
  } else if (auto* list = object.get_list()) {
    fit_list(*list, rect, context);
  } else if (auto* catalogue = object.get_catalogue()) {
    fit_catalogue(*catalogue, rect, context);
  } else if (auto* table = object.get_table()) {
    fit_table(*table, context);
  }
}

void PageLineFitting::refresh_page_object_tab_stops(PageObject& object, const Rect& rect, bool header_footer) {
  const auto refresh = [&](TextObject& text, const Rect& box, bool first_flag) {
    // Text without an OCR span keeps the tab stops of the first pass. Explicit gaps are not split
    // this time, unlike before fitting.
    if (holds_ocr_span(text)) lay_out_tab_stops(box, text, first_flag, false);
  };
  if (TextObject* text = object.get_text()) {
    refresh(*text, rect, header_footer || is_header_or_footer(object.type));
  } else if (auto* list = object.get_list()) {
    for (TextObject& body : list->item_objects) refresh(body, rect, true);
  } else if (auto* catalogue = object.get_catalogue()) {
    for (auto& entry : catalogue->entries) refresh(entry.text, rect, true);
  } else if (auto* table = object.get_table()) {
    // Stops at the shorter list, so a text group without a cell record is fitted by fit_table but
    // not refreshed here.
    for (std::size_t k = 0; k < table->cell_texts.size() && k < table->table_cells.size(); ++k) {
      for (TextObject& cell_text : table->cell_texts[k]) refresh(cell_text, table->table_cells[k].second, false);
    }
  }
}

// Prefers the extent of the visible glyph boxes, gaps included: boxes 10 to 40 and 45 to 80 give
// 70. Only when no usable box exists does it add up widths predicted from the source fonts. An
// empty line gives 0.
float PageLineFitting::line_source_width(const TextLine& line) const {
  if (line.spans.empty()) return 0.0f;
  float left = 0.0f;
  float right = 0.0f;
  bool inked = false;
  for (const TextSpan& span : line.spans) {
    if (is_boundary_placeholder(span)) continue;
    for (const auto& c : span.chars) {
      if (!is_visible_code_point(c.code_point) || !is_measurable_box(c.box)) continue;
      // The first box sets both edges; taking the minimum with the initial 0 would stretch a line
      // starting at 72 back to the origin.
      left = inked ? std::min(left, c.box.left) : c.box.left;
      right = inked ? std::max(right, c.box.right) : c.box.right;
      inked = true;
    }
  }
  if (inked && font::is_positive_finite(right - left)) return right - left;
  const DocxSpanFaces faces(services_.type, services_.fonts);
  float sum = 0.0f;
  for (const TextSpan& span : line.spans) {
    if (is_boundary_placeholder(span)) continue;
    const auto& source = faces.span_source_font(span);
    const float glyph = font::FontAdjuster::predict_pdf_source_glyph_width(span, source);
    const float non_space = font::FontAdjuster::predict_pdf_source_non_space_glyph_width(span, source);
    float width = font::is_positive_finite(non_space) ? std::max(glyph, non_space) : glyph;
    if (!font::is_positive_finite(width)) {
      // The extracted scale wins over the style's when positive. Scales are percentages, so a
      // nominal width of 50 at 80 gives 40, and a scale below 1 counts as 1.
      const int32_t scale = span.extracted_horizontal_scale > 0 ? span.extracted_horizontal_scale : span.style.horizontal_scale;
      width = font::FontAdjuster::predict_pdf_source_nominal_glyph_width(span, source) *
              static_cast<float>(std::max(1, scale)) / 100.0f;
    }
    if (font::is_positive_finite(width)) sum += width;
  }
  return sum;
}

float PageLineFitting::estimate_frame_source_width(const FatObject& frame) const {
  float widest = 0.0f;
  for (const PageObject& member : frame.members) {
    const TextObject* text = member.get_text();
    if (text == nullptr) continue;
    for (std::size_t i = 0; i < text->lines.size(); ++i) {
      const float offset = i == 0 ? text->first_line_indent : text->hanging_indent;
      widest = std::max(widest, std::max(offset, 0.0f) + line_source_width(text->lines[i]));
    }
  }
  return widest;
}

void PageLineFitting::fit_frame(FatObject& frame) {
  font::ParagraphContext context = context_with_width(frame.rect.right - frame.rect.left, 1);
  context.in_text_frame = true;
  if (frame.group_value != kSingleColumnFrame) {
    for (PageObject& member : frame.members) {
      // A member without a valid box falls back to the frame's; the tab refresh in run() makes the
      // same choice.
      const Rect& rect = member.rect.valid() ? member.rect : frame.rect;
      font::ParagraphContext own = context;
      own.available_width = rect.right - rect.left;
      // Makes with_indents drop the left indent, since the member is measured from its own box.
      own.in_own_frame_box = true;
      fit_page_object(member, rect, own);
    }
    return;
  }
  // Has to be measured before the members are fitted, because fitting can replace the font names
  // the source width prediction works from.
  float required = estimate_frame_source_width(frame);
  for (PageObject& member : frame.members) fit_page_object(member, frame.rect, context);
  for (PageObject& member : frame.members) {
    if (const TextObject* text = member.get_text()) {
      // The frame must hold the widest of the source estimate and every text member's need after
      // fitting, hence a separate loop once all members are done.
      required = std::max(required, core::resolve_docx_text_frame_required_width_after_font_metrics(*text, document_predictor_));
    }
  }
  if (is_docx()) PageLayout::apply_docx_single_column_text_frame_width_after_font_metrics(&frame, required);
}

void PageLineFitting::run() {
  for (auto& section : page_.sections) {
    const auto columns = static_cast<int32_t>(section.columns.size());
    for (auto& column : section.columns) {
      // Comes before the column's objects are fitted, because fit_text passes each text's right
      // indent on to the line fitting.
      if (is_docx()) PageLayout::refresh_docx_flow_right_space_to_column(column.rect, column.objects);
      const font::ParagraphContext context = context_with_width(column.rect.right - column.rect.left, columns);
      for (PageObject& object : column.objects) fit_page_object(object, column.rect, context);
    }
  }
  for (FatObject& frame : page_.fat_objects) fit_frame(frame);
  // Loose objects have no container of their own, so they are fitted against the whole page as a
  // single column.
  const Rect page_rect{0.0f, 0.0f, page_.page_width, page_.page_height};
  const font::ParagraphContext loose = context_with_width(page_.page_width, 1);
  for (PageObject& object : page_.objects) fit_page_object(object, page_rect, loose);
  font::ParagraphContext margin = loose;
  margin.in_header_footer = true;
  // Taken once before fitting and used again for the refresh, so both passes measure from the same
  // box.
  const Rect header = union_of(page_.header_objects);
  for (PageObject& object : page_.header_objects) fit_page_object(object, header, margin);
  const Rect footer = union_of(page_.footer_objects);
  for (PageObject& object : page_.footer_objects) fit_page_object(object, footer, margin);
  if (!is_docx()) return;

  // Begins only after every container has been fitted, and repeats the first walk with the same
  // rectangles.
  for (auto& section : page_.sections) {
    for (auto& column : section.columns) {
      for (PageObject& object : column.objects) refresh_page_object_tab_stops(object, column.rect, false);
    }
  }
  for (FatObject& frame : page_.fat_objects) {
    for (PageObject& member : frame.members) {
      const bool own = frame.group_value != kSingleColumnFrame && member.rect.valid();
      refresh_page_object_tab_stops(member, own ? member.rect : frame.rect, false);
    }
  }
  for (PageObject& object : page_.objects) refresh_page_object_tab_stops(object, page_rect, false);
  for (PageObject& object : page_.header_objects) refresh_page_object_tab_stops(object, header, true);
  for (PageObject& object : page_.footer_objects) refresh_page_object_tab_stops(object, footer, true);
  // Works on the page as a whole and so comes last, when no later step here lays out tab stops
  // again.
  PageLayout::normalize_docx_ocr_upright_vertical_captions(page_);
}

}  // namespace morvent::common
