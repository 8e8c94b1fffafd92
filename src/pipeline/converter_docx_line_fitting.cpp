// Converter steps of the line fitting: the document span font plan (every span's catalogue face
// and measured plan), the document's font-pair width samples and scales (DOCX), the fitting of
// one paragraph, and the page step.
#include "analysis/lines/glyph_box_union.h"
#include "analysis/page_layout/page_layout.h"
#include "pipeline/converter.h"
#include "pipeline/docx_width_predictors.h"
#include "docx/line_fitting/document_span_font_plan.h"
#include "docx/policies/docx_text_frame_policy.h"
#include "docx/line_fitting/docx_font_pair_keys.h"
#include "docx/line_fitting/docx_paragraph_line_fitting.h"
#include "docx/line_fitting/docx_span_faces.h"
#include "model/vel_logger.h"
#include "pdf/pdf_font.h"

namespace morvent::common {
namespace {

using core::PageLayout;
using nimbel::common::ConvertType;
using nimbel::common::FatObject;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;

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


// Samples the width ratios of the font pairs of one page's objects.
class FontPairSampling {
 public:
  FontPairSampling(const DocxSpanFaces& faces, FontPairSamples& samples) : faces_(faces), samples_(samples) {}

  void sample_page_object_font_pairs(const std::vector<PageObject>& objects, const font::ParagraphContext& context) {
    for (const PageObject& object : objects) {
      if (const TextObject* text = object.get_text()) {
        sample_line_font_pairs(text->lines, context);
      } else if (const auto* list = object.get_list()) {
        sample_list(*list, context);
      } else if (const auto* catalogue = object.get_catalogue()) {
        font::ParagraphContext entries = context;
        entries.in_catalogue = true;
        for (const auto& entry : catalogue->entries) sample_line_font_pairs(entry.text.lines, entries);
      } else if (const auto* table = object.get_table()) {
        font::ParagraphContext cells = context;
        cells.in_table_cell = true;
        for (const auto& group : table->cell_texts) {
          for (const TextObject& text : group) sample_line_font_pairs(text.lines, cells);
        }
      }
    }
  }

 private:
  void sample_list(const nimbel::common::ListObject& list, const font::ParagraphContext& context) {
    sample_line_font_pairs(list.body.lines, context);
    font::ParagraphContext markers = context;
    markers.is_list_marker = true;
    for (const TextObject& marker : list.marker_objects) sample_line_font_pairs(marker.lines, markers);
    for (const TextObject& body : list.item_objects) sample_line_font_pairs(body.lines, context);
    for (const auto& group : list.item_groups) {
      for (const TextObject& text : group) sample_line_font_pairs(text.lines, context);
    }
  }

  void sample_line_font_pairs(const std::vector<TextLine>& lines, const font::ParagraphContext& context) {
    if (lines.empty() || !uses_docx_shared_font_pair_scale_samples(lines, context)) return;
    for (const TextLine& line : lines) {
      const ::utils::Script script = line_script(line);
      for (const auto& span : line.spans) {
        if (!has_sampled_glyph(span)) continue;
        if (auto sample = measure_font_pair_width_sample(span, script, faces_)) {
          add_font_pair_width_sample(samples_, std::move(*sample));
        }
      }
    }
  }

  const DocxSpanFaces& faces_;
  FontPairSamples& samples_;
};

}  // namespace

bool Converter::resolve_document_text_span_fonts(bool final_plan) {
  if (convert_type != nimbel::common::ConvertType::kDocx || font_manager == nullptr) return true;
  // The OCR document font plan is not part of this build, so OCR text has no document face.
  DocumentSpanFontPlan plan(*font_manager, nullptr, final_plan);
  return plan.run(document.pages);
}

void Converter::collect_docx_font_pair_widths(const nimbel::common::Page& page) {
  if (convert_type != ConvertType::kDocx) return;
  const DocxSpanFaces faces(convert_type, font_manager.get());
  FontPairSampling sampling(faces, font_pair_width_samples);
  const font::ParagraphContext column;
  for (const auto& section : page.sections) {
    for (const auto& group : section.columns) sampling.sample_page_object_font_pairs(group.objects, column);
  }
  font::ParagraphContext frame;
  frame.in_text_frame = true;
  for (const auto& fat : page.fat_objects) sampling.sample_page_object_font_pairs(fat.members, frame);
}

void Converter::finalize_docx_font_pair_scales() {
  font_pair_scales.clear();
  derive_font_pair_scales(font_pair_width_samples, font_pair_scales);
  log_format(kLogDebug, "Font-pair width scales: {} of {} font pair(s) scaled.", font_pair_scales.size(),
             font_pair_width_samples.size());
}

LineFittingServices Converter::line_fitting_services() {
  LineFittingServices services;
  services.type = convert_type;
  services.fonts = font_manager.get();
  services.adjuster = font_manager != nullptr ? &font_manager->adjuster() : nullptr;
  services.shared_scales = &font_pair_scales;
  services.hanging_punctuation_decision = hanging_punctuation_decision;
  return services;
}

// The page walk that fits every paragraph (`PageLineFitting`, api/page_line_fitting.h) is not
// switched on yet: the DOCX end-to-end tests still expect the unfitted runs. Until then each
// object gets the Word layout policies that follow fitting, on its lines as layout left them.
void Converter::process_textline_layout(nimbel::common::Page& page) {
  log_format(kLogDebug, "Page line fitting is not switched on. page={}", page.number);
  align_searchable_text_edges(page);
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

void Converter::process_textline_layout(std::vector<nimbel::common::TextLine>& lines, const nimbel::common::Rect& rect,
                                        const font::ParagraphContext& context, float* left, float* right) {
  fit_paragraph_lines(lines, rect, context, left, right, line_fitting_services());
}

}  // namespace morvent::common
