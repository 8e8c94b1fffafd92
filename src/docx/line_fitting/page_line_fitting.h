#pragma once

#include <string>
#include <vector>

#include "analysis/page_layout/docx/docx_text_frame_policy.h"
#include "docx/line_fitting/docx_source_line_fitting.h"
#include "docx/line_fitting/paragraph_context.h"
#include "model/page.h"

// The line fitting of one laid-out page: every text-bearing object of its sections, text
// frames, loose objects, header and footer, handed to the paragraph fitting with the rectangle
// it lives in and where it sits; for DOCX the Word layout policies that follow, and a second
// walk that lays the tab stops of OCR text out again once the page is fitted.
namespace morvent::common {

class PageLineFitting {
 public:
  // `configured_family` and its key name the face every span is written in (empty: none).
  PageLineFitting(nimbel::common::Page& page, const LineFittingServices& services, std::string configured_family,
                  std::string configured_family_key);

  virtual ~PageLineFitting() = default;

  void run();

  // Fits one page object against `rect`, by payload kind; other payloads are left alone.
  virtual void fit_page_object(nimbel::common::PageObject& object, const nimbel::common::Rect& rect,
                       const font::ParagraphContext& context);
  // DOCX: the tab stops of each text object that holds OCR text, laid out again.
  void refresh_page_object_tab_stops(nimbel::common::PageObject& object, const nimbel::common::Rect& rect,
                                     bool header_footer);

  // The first-line and continuation indents from the container's left edge, from the text's
  // left indent (none in a frame box of its own) and its first-line and continuation offsets.
  static font::ParagraphContext with_indents(font::ParagraphContext context, const nimbel::common::TextObject& text);
  // The widest source line of a single-column frame's text members, from its offsets.
  float estimate_frame_source_width(const nimbel::common::FatObject& frame) const;

 private:
  class ListSteps;

  bool is_docx() const { return services_.type == nimbel::common::ConvertType::kDocx; }
  void fit_text(nimbel::common::TextObject& text, const nimbel::common::Rect& rect, const font::ParagraphContext& context);
  void fit_text_object(nimbel::common::TextObject& text, nimbel::common::ObjectType type,
                       const nimbel::common::Rect& rect, const font::ParagraphContext& context);
  void fit_list(nimbel::common::ListObject& list, const nimbel::common::Rect& rect, const font::ParagraphContext& context);
  void fit_catalogue(nimbel::common::CatalogueObject& catalogue, const nimbel::common::Rect& rect,
                     const font::ParagraphContext& context);
  void fit_table(nimbel::common::TableObject& table, const font::ParagraphContext& context);
  void apply_after_fitting_policies(nimbel::common::TextObject& text, const nimbel::common::Rect& rect,
                                    const font::ParagraphContext& context, bool paths);
  void apply_configured_output_font(std::vector<nimbel::common::TextLine>& lines) const;
  void lay_out_tab_stops(const nimbel::common::Rect& rect, nimbel::common::TextObject& text, bool first_flag,
                         bool split_explicit_gaps) const;
  void fit_frame(nimbel::common::FatObject& frame);
  float line_source_width(const nimbel::common::TextLine& line) const;

  nimbel::common::Page& page_;
  const LineFittingServices& services_;
  std::string configured_family_;
  std::string configured_family_key_;
  core::DocxRunWidth document_predictor_;
};

}  // namespace morvent::common
