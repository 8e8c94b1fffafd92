/*
 * Copies the current page's size, text and paths from PDFManager into a local Page and runs the
 * model-free layout steps on it. A page must already be loaded.
 */
#pragma once

#include <vector>

#include "analysis/layout/pdf_layout.h"
#include "model/page.h"
#include "pdf/pdf_manager.h"

namespace morvent::testing {

struct PageLayout {
  std::vector<nimbel::common::Rect> lines;
  std::vector<nimbel::common::Object> paragraphs;
  std::vector<nimbel::common::Object> tables;
};

// The loaded page's text and rules, laid out without a model.
inline PageLayout lay_out_loaded_page() {
  using base::PDFManager;
  using core::PDFLayout;
  nimbel::common::Page page;
  nimbel::common::Document document;
  page.page_width = PDFManager::get_page_width();
  page.page_height = PDFManager::get_page_height();
  PDFManager::get_page_text(page, document);
  PDFManager::get_page_paths(page, nullptr, nullptr);
  // The values follow the field order of PageLayout. The spans and paths must be filled in by now,
  // as all three steps read them.
  return {PDFLayout::compose_lines_without_ai(page.spans), PDFLayout::compose_paragraph_without_ai(page),
          PDFLayout::compose_table_without_ai(page.paths.line_segments, page.paths.non_line_paths)};
}

}  // namespace morvent::testing
