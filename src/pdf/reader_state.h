#pragma once

#include "pdf/engine/pdfium_api.h"
#include "pdf/pdf_font.h"
#include "pdf/pdf_manager.h"
#include "pdf/scoped_pdf_document.h"
#include "pdf/text/no_unicode_tables.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <vector>

#include <opencv2/core.hpp>

namespace morvent::base {

// One thread's reader state, created on the thread's first use and destroyed at its exit.
struct ReaderState {
  ScopedPdfDocument document;
  engine::FPDF_PAGE page = nullptr;
  engine::FPDF_TEXTPAGE text_page = nullptr;
  int current_page_index = 0;
  int total_page_count = 0;
  float page_width = 0.0f;
  float page_height = 0.0f;
  PDFManager::PageRect page_rect{};
  int rotation = 0;  // quarter turns clockwise
  cv::Mat page_hd_image;
  font::FontManager font_manager;
  FT_Library ft_library = nullptr;
  // Changes whenever the thread's document is closed, so per-font caches keyed by engine
  // handles never outlive the document those handles belong to.
  std::uint64_t document_generation = 0;

  // Text extraction. The text object that painted each char of the current text page (see
  // current_text_char_source_objects), and the no-Unicode char tables of garbled-text
  // re-recognition, which reset when their generation differs from document_generation.
  std::vector<engine::FPDF_PAGEOBJECT> text_char_source_objects;
  NoUnicodeTables no_unicode_tables;

  ReaderState() = default;
  ReaderState(const ReaderState&) = delete;
  ReaderState& operator=(const ReaderState&) = delete;
  ~ReaderState();

  // Closes the page and its text page and forgets the page's size, rectangle and raster.
  void drop_page();
  void drop_ft_library();
};

ReaderState& reader_state();

}  // namespace morvent::base
