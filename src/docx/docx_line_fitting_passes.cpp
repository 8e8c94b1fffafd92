// The DOCX converter's line fitting: the document span font plan (every span's catalogue face
// and measured plan), the document's font-pair width samples and scales, and the page step.
#include <cstring>
#include <string>
#include <utility>

#include "docx/line_fitting/document_span_font_plan.h"
#include "docx/line_fitting/docx_font_pair_keys.h"
#include "docx/line_fitting/docx_paragraph_line_fitting.h"
#include "docx/line_fitting/docx_span_faces.h"
#include "docx/line_fitting/docx_width_predictors.h"
#include "analysis/page_layout/page_layout.h"
#include "model/vel_logger.h"
#include "pdf/pdf_font.h"
#include "docx/docx_converter.h"
#include "docx/line_fitting/page_line_fitting.h"

namespace morvent::common {
namespace {

using nimbel::common::ConvertType;
using nimbel::common::PageObject;
using nimbel::common::TextLine;
using nimbel::common::TextObject;

// Samples the width ratios of the font pairs of one page's objects.
class FontPairSampling {
 public:
  FontPairSampling(const DocxSpanFaces& faces, FontPairSamples& samples) : faces_(faces), samples_(samples) {}

  // Walks text, list, catalogue and table objects; other kinds add no samples. The context tells
  // the eligibility test where the lines stand. It is copied before a flag is set, so in_catalogue
  // or in_table_cell does not carry over to the next object of the same page.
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
  // The marker flag goes to the marker lines alone; the list body, the items and the item groups
  // are sampled under the caller's context.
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

  // Eligibility is decided once for the whole list of lines, so a paragraph contributes all its
  // lines or none of them.
  void sample_line_font_pairs(const std::vector<TextLine>& lines, const font::ParagraphContext& context) {
    if (lines.empty() || !uses_docx_shared_font_pair_scale_samples(lines, context)) return;
    for (const TextLine& line : lines) {
      // The script is taken from the whole line and shared by its spans, so a short span is
      // measured under the same script as its neighbours.
      const ::utils::Script script = line_script(line);
      for (const auto& span : line.spans) {
        if (!has_sampled_glyph(span)) continue;
        // A span that yields no measurement is passed over and leaves the samples as they were.
        if (auto sample = measure_font_pair_width_sample(span, script, faces_)) {
          add_font_pair_width_sample(samples_, std::move(*sample));
        }
      }
    }
  }

  // Both members are references: the faces and the sample store must outlive this object. Samples
  // go straight into the caller's store, so they add up over successive pages.
  const DocxSpanFaces& faces_;
  FontPairSamples& samples_;
};

// The configured output face (host option `font_name`) as the catalogue names it: family and
// family key, empty when none is configured or the catalogue lacks it.
std::pair<std::string, std::string> configured_output_face(const base::ConvertOptions& options,
                                                           font::FontManager* fonts) {
  // strnlen stops at the size of font_name, so a name that fills the array without a terminating
  // zero is still read within bounds.
  const std::string configured(options.font_name, strnlen(options.font_name, sizeof(options.font_name)));
  if (configured.empty() || fonts == nullptr) return {};
  const std::string key = font::FontAdjuster::normalize_font_name(configured);
  // The lookup runs on the normalised key with a blank FontInfo. An empty family in the answer
  // means no match, and the caller then gets two empty strings, the same as with no configured
  // name.
  const nimbel::common::FontInfo& face = fonts->get_font_info(nimbel::common::FontInfo{}, key);
  if (face.family.empty()) return {};
  return {face.family, face.normalized_family};
}

}  // namespace
}  // namespace morvent::common

namespace morvent::conversion::docx {

using morvent::common::DocumentSpanFontPlan;
using morvent::common::DocxSpanFaces;
using morvent::common::DocxWidthPredictors;
using morvent::common::LineFittingServices;
using morvent::common::PageLineFitting;
using nimbel::common::ConvertType;

// Runs the plan over all pages of the document. Without a font manager there is nothing to plan,
// and that counts as success; otherwise the result is the plan's own.
bool Docx::resolve_document_text_span_fonts(bool final_plan) {
  if (font_manager == nullptr) return true;
  DocumentSpanFontPlan plan(*font_manager, ocr_document_face(), final_plan);
  return plan.run(document.pages);
}

// Adds one page's samples to font_pair_width_samples without clearing it, so calling it twice for
// a page would count that page twice. The pages to be considered have to be sampled before
// finalize_docx_font_pair_scales derives the scales.
void Docx::collect_docx_font_pair_widths(const nimbel::common::Page& page) {
  const DocxSpanFaces faces(convert_type, font_manager.get());
  morvent::common::FontPairSampling sampling(faces, font_pair_width_samples);
  // Column content is sampled under a default context, while the members of fat objects below get
  // the text-frame flag.
  const font::ParagraphContext column;
  for (const auto& section : page.sections) {
    for (const auto& group : section.columns) sampling.sample_page_object_font_pairs(group.objects, column);
  }
  font::ParagraphContext frame;
  frame.in_text_frame = true;
  for (const auto& fat : page.fat_objects) sampling.sample_page_object_font_pairs(fat.members, frame);
}

void Docx::finalize_docx_font_pair_scales() {
  // Starting from an empty map keeps scales of an earlier derivation from lingering for pairs that
  // no longer earn one.
  font_pair_scales.clear();
  derive_font_pair_scales(font_pair_width_samples, font_pair_scales);
  log_format(kLogDebug, "Font-pair width scales: {} of {} font pair(s) scaled.", font_pair_scales.size(),
             font_pair_width_samples.size());
}

// Bundles what line fitting needs from the converter. Several fields are raw pointers to members
// of this object, so the bundle must not outlive the converter. shared_scales points at the live
// map, which means fitting sees the scales as they stand then, and they should be finalised first.
LineFittingServices Docx::line_fitting_services() {
  LineFittingServices services;
  services.type = convert_type;
  services.fonts = font_manager.get();
  // The adjuster belongs to the font manager, so it is null exactly when the manager is missing.
  services.adjuster = font_manager != nullptr ? &font_manager->adjuster() : nullptr;
  services.shared_scales = &font_pair_scales;
  services.hanging_punctuation_decision = hanging_punctuation_decision;
  services.marker_evidence = &docx_list_marker_evidence;
  services.plan_measures = &docx_plan_measures;
  services.word_widths = &docx_word_widths;
  // Without OCR the field keeps the default that LineFittingServices gives it, and ocr_font_plan
  // is not called.
  if (options.ocr) services.ocr_plan = &ocr_font_plan();
  services.ocr_document_face = ocr_document_face();
  services.ocr_source_lines = ocr_source_line_tables();
  return services;
}

void Docx::lay_out_page_for_format(nimbel::common::Page& page, const utils::OcrInkRects* ink_rects) {
  // The layout step receives the address of this local, so the measure is valid for the duration
  // of that call and must not be kept by it.
  const core::PageLayout::LineWidthMeasure line_width = DocxWidthPredictors::line_width_predictor(font_manager.get());
  core::PageLayout::process_page_layout(convert_type, page, options.ocr && options.page_image_mode, ink_rects,
                                        &line_width);
}

// Every paragraph and list is fitted to the source's line widths (`PageLineFitting`), then the
// Word layout policies that follow fitting apply.
void Docx::fit_page_lines_for_format(nimbel::common::Page& page) {
  // The face is looked up anew for each page, and the two strings are then moved into a temporary
  // PageLineFitting that runs at once. Both are empty when no configured face was found.
  auto [family, family_key] = morvent::common::configured_output_face(options, font_manager.get());
  PageLineFitting(page, line_fitting_services(), std::move(family), std::move(family_key)).run();
}

}  // namespace morvent::conversion::docx
