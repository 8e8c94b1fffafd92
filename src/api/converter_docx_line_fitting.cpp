// Converter steps of the DOCX line fitting. The fitting engine (span font plans, font-pair width
// scales, per-line run fitting) is not part of this build: the steps report that and leave the
// spans with the fonts, sizes and scales that extraction and layout gave them. The Word line
// spacing, frame and right-indent policies that follow the fitting of each object still run on
// the unfitted lines.
#include "analysis/lines/glyph_box_union.h"
#include "analysis/page_layout/page_layout.h"
#include "api/converter.h"
#include "api/docx_width_predictors.h"
#include "docx/policies/docx_text_frame_policy.h"
#include "model/vel_logger.h"

namespace morvent::common {
namespace {

using nimbel::common::FatObject;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextObject;
using core::PageLayout;

constexpr int32_t kSingleColumnFrame = 1;

// The DOCX policies that follow the fitting of one page object's text.
class DocxAfterFittingPolicies {
 public:
  DocxAfterFittingPolicies(const Page& page, core::DocxRunWidth width) : page_(page), width_(std::move(width)) {}

  // Each text of the object, in its container; frame text gets the frame policies and returns
  // the width its lines need.
  float apply(PageObject& object, const Rect& rect, bool in_text_frame) {
    float required = 0.0f;
    const auto text_policies = [&](TextObject& text, bool paths) {
      if (in_text_frame) {
        const float width = core::resolve_docx_text_frame_required_width_after_font_metrics(text, width_);
        required = std::max(required, width);
        PageLayout::apply_docx_text_frame_line_spacing_after_font_metrics(&text, width);
      } else {
        PageLayout::apply_docx_terminal_tab_capacity_after_font_metrics(&text, rect, width_);
        PageLayout::apply_docx_line_spacing_after_font_metrics(&text, paths ? &page_.paths : nullptr, true);
      }
    };
    if (TextObject* text = object.get_text()) {
      text_policies(*text, true);
    } else if (auto* list = object.get_list()) {
      for (TextObject& body : list->item_objects) text_policies(body, true);
      for (TextObject& marker : list->marker_objects) text_policies(marker, true);
      PageLayout::apply_docx_list_line_spacing_after_font_metrics(list);
    } else if (auto* catalogue = object.get_catalogue()) {
      for (auto& entry : catalogue->entries) text_policies(entry.text, true);
    } else if (auto* table = object.get_table()) {
      for (std::size_t k = 0; k < table->cell_texts.size(); ++k) {
        for (TextObject& text : table->cell_texts[k]) text_policies(text, false);
        if (k >= table->table_cells.size()) continue;
        const auto& [position, cell] = table->table_cells[k];
        if (position.start_row == position.end_row) {
          PageLayout::normalize_docx_cell_text_layouts(cell, &table->cell_texts[k]);
        } else {
          for (TextObject& text : table->cell_texts[k]) PageLayout::normalize_docx_cell_text_layout(cell, &text);
        }
      }
    }
    return required;
  }

  void apply_frame(FatObject& frame) {
    const bool single_column = frame.group_value == kSingleColumnFrame;
    float required = 0.0f;
    for (PageObject& member : frame.members) {
      const Rect& rect = single_column || !member.rect.valid() ? frame.rect : member.rect;
      required = std::max(required, apply(member, rect, true));
    }
    if (single_column) PageLayout::apply_docx_single_column_text_frame_width_after_font_metrics(&frame, required);
  }

 private:
  const Page& page_;
  core::DocxRunWidth width_;
};

Rect union_of(const std::vector<PageObject>& objects) { return utils::get_max_rect<PageObject>(objects, &PageObject::rect); }

}  // namespace

bool Converter::resolve_document_text_span_fonts(bool final_plan) {
  log_format(kLogDebug, "Document span font plan not available; spans keep their own fonts. final={}", final_plan);
  return true;
}

void Converter::collect_docx_font_pair_widths(const nimbel::common::Page& page) {
  if (convert_type != nimbel::common::ConvertType::kDocx) return;
  log_format(kLogDebug, "Font-pair width samples not available. page={}", page.number);
}

void Converter::finalize_docx_font_pair_scales() {
  log_format(kLogDebug, "Font-pair width scales not available; {} font pair(s) keep their own scale.",
             font_pair_width_samples.size());
}

void Converter::process_textline_layout(nimbel::common::Page& page) {
  log_format(kLogDebug, "Text line fitting not available. page={}", page.number);
  if (convert_type != nimbel::common::ConvertType::kDocx) return;
  DocxAfterFittingPolicies policies(page, DocxWidthPredictors::span_width_predictor(font_manager.get()));
  for (auto& section : page.sections) {
    for (auto& column : section.columns) {
      for (PageObject& object : column.objects) policies.apply(object, column.rect, false);
    }
  }
  for (FatObject& frame : page.fat_objects) policies.apply_frame(frame);
  const Rect page_rect{0.0f, 0.0f, page.page_width, page.page_height};
  for (PageObject& object : page.objects) policies.apply(object, page_rect, false);
  const Rect header = union_of(page.header_objects);
  for (PageObject& object : page.header_objects) policies.apply(object, header, false);
  const Rect footer = union_of(page.footer_objects);
  for (PageObject& object : page.footer_objects) policies.apply(object, footer, false);
}

}  // namespace morvent::common
