#pragma once

#include "pdf/document_font_caches.h"
#include "pdf/engine/engine_handles.h"
#include "pdf/page_char_records.h"
#include "pdf/pdf_font.h"
#include "pdf/pdf_manager.h"
#include "pdf/text/no_unicode_tables.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace morvent::base {

class PageRenderScratch;
struct CharEntry;

// One thread's reader state, created on the thread's first use and destroyed at its exit.
// Members are declared so that destruction closes the text page, then the page, then the
// document.
struct ReaderState {
  engine::ScopedPdfDocument document;
  engine::ScopedPage page;
  engine::ScopedTextPage text_page;
  int current_page_index = 0;
  int total_page_count = 0;
  float page_width = 0.0f;
  float page_height = 0.0f;
  PDFManager::PageRect page_rect{};
  int rotation = 0;  // quarter turns clockwise
  int annotation_count = 0;  // of the loaded page
  std::unique_ptr<cv::Mat> page_hd_image;  // never null
  // The JPEG the rendered page_hd_image went through; empty for any other raster.
  std::vector<unsigned char> page_hd_jpeg;
  std::unique_ptr<PageRenderScratch> render_scratch;  // never null; released with the document
  font::FontManager font_manager;
  // Changes whenever the thread's document is closed, so per-font caches keyed by engine
  // handles never outlive the document those handles belong to.
  std::uint64_t document_generation = 0;

  // Font facts of the open document (program attributes, nominal widths, face styles,
  // inverted character maps, font numbers); the font readers reset them on a new generation.
  DocumentFontCaches font_caches;

  // Text extraction. The text object that painted each char of the current text page (see
  // current_text_char_source_objects), and the no-Unicode char tables of garbled-text
  // re-recognition, which reset when their generation differs from document_generation.
  std::vector<engine::FPDF_PAGEOBJECT> text_char_source_objects;
  NoUnicodeTables no_unicode_tables;
  // The current text page's char records (see char_record); emptied with the text page.
  PageCharRecords page_chars;
  // The storage of the last page's char entries, emptied, for the next page's text (see
  // keep_char_entry_storage); released with the document.
  std::vector<CharEntry> char_entry_storage;
  // The loaded page's object index when load_page built it, until it is handed out.
  std::unique_ptr<PdfPageObjectIndex> page_object_index;

  ReaderState();
  ReaderState(const ReaderState&) = delete;
  ReaderState& operator=(const ReaderState&) = delete;
  ~ReaderState();

  // Closes the page and its text page (in one hold of the engine lock) and forgets the page's
  // size, rectangle, annotation count and raster.
  void drop_page();
};

ReaderState& reader_state();

}  // namespace morvent::base
