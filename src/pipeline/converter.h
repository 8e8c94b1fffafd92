#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "pipeline/internal_convert_options.h"
#include "analysis/page/title_classification.h"
#include "analysis/utils/analysis_options.h"
#include "model/file_manager.h"
#include "model/ocr_ink_rects.h"
#include "model/result_type.h"
#include "morvent/convert_options.h"
#include "morvent/morvent_records.h"
#include "utils/spill_file_scope.h"

namespace cv {
class Mat;
}  // namespace cv

namespace font {
class FontAdjuster;
class FontManager;
class OcrSourceLineTables;
struct OcrDocumentFontPlan;
}  // namespace font

namespace nimbel::common {
struct FontInfo;
}  // namespace nimbel::common

namespace morvent::base {
class PagePictures;
class PdfSourcePageObjects;
class PathSourceLineageLedger;
struct PathSourceConsumptionEvent;
struct PdfSourceFileFingerprint;
namespace engine {
class ScopedPdfDocument;
}  // namespace engine
}  // namespace morvent::base

namespace morvent::common {

struct ConverterOcrState;

// One conversion from start to end: paths, corrected options, work directory, extracted
// document, the host's callbacks and the converter's OCR model. The driver builds it, wires
// the callbacks and runs the four pipeline steps in order.
class Converter {
 public:
  using CancelFunction = bool (*)();
  using ProgressFunction = void (*)(int done, int total);
  using AIRunFunction = bool (*)(const char* image_path);
  using AIResultFunction = const char* (*)();

  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  virtual ~Converter();

  // The pipeline steps, in the order the driver runs them; each returns a result code.
  virtual int parse_document_original_data();
  virtual int process_pages();
  virtual int prepare_document_for_save();
  virtual int save_document() = 0;

  // Format hooks called by the page loop and document processing; the base does nothing.
  virtual void set_outlines(std::vector<nimbel::common::Outline>&& outlines);
  virtual void drop_buried_source_paths_for_format(int page_index, std::uint32_t backdrop_end);
  virtual bool needs_pdf_source_object_index() const;
  virtual void capture_page_source_objects_for_format(
      const nimbel::common::Page& page, int page_index,
      std::unique_ptr<base::PdfSourcePageObjects>&& objects);
  virtual void capture_page_paths_for_format(
      nimbel::common::Page& page, int page_index,
      const std::vector<base::PathSourceConsumptionEvent>* events,
      std::unique_ptr<base::PathSourceLineageLedger>&& ledger);
  virtual void remove_merged_pages_for_format(const std::vector<std::size_t>& removed);
  virtual int try_handle_page_paths_for_format(nimbel::common::Page& page, int page_index,
                                               const std::vector<nimbel::common::Object>& regions);
  virtual int try_handle_path_group_for_format(nimbel::common::Page& page,
                                               const nimbel::common::PathGroup& group,
                                               int page_index, int path_index,
                                               const std::vector<nimbel::common::Object>& regions);
  virtual void apply_page_layout_scale_for_format(int page_index, float ratio);
  // Before the page loop of `process_pages`, after the bookmarks are collected.
  virtual void begin_page_analysis_for_format();
  // True when the document passes fit the pages' lines, not `process_page`.
  virtual bool finishes_page_lines_in_document_passes() const;
  // The page's layout (`PageLayout::process_page_layout`) for the format.
  virtual void lay_out_page_for_format(nimbel::common::Page& page, const utils::OcrInkRects* ink_rects);
  // Fits the page's text lines to their source widths; the base leaves them.
  virtual void fit_page_lines_for_format(nimbel::common::Page& page);
  // The passes over the whole analysed document: 0, 1 cancelled, or a failure code. The base
  // joins a spreadsheet's tables that run over pages.
  virtual int run_document_passes_for_format();

  void set_progress(ProgressFunction progress);
  void set_cancel(CancelFunction cancel);
  void set_ai_ocr_callback(AIRunFunction run, AIResultFunction result);
  void set_ai_layout_callback(AIRunFunction run, AIResultFunction result);
  void set_ai_table_callback(AIRunFunction run, AIResultFunction result);

  // Marks the conversion cancelled; returns 1, the result of every cancel point.
  int cancel();
  // Marks the conversion complete, then the final progress report: (n, n) for n selected
  // pages, unless cancelled.
  void report_conversion_complete();
  // 1 for an image input; the PDF's page count otherwise (0 when it cannot be opened).
  int get_page_count() const;
  // Counts the table objects in the pages' section columns; true when there is one.
  bool have_table();

  void remove_temp_directory() const;
  std::string get_temporary_path() const;
  std::string get_temporary_image_path() const;
  std::string get_unique_output_name(const std::string& name) const;
  // Chooses the output path again; `output_path` keeps its value.
  void set_output_path(const std::string& output);
  // The options page analysis reads, from the options as corrected for the format.
  utils::AnalysisOptions analysis_options() const;

  // Makes the first pipeline steps of page-image conversions run one at a time.
  static std::mutex mutex_;

  // The conversion's OCR code-point tally, font plan and source-line geometry.
  const ConverterOcrState& ocr_state() const { return *ocr_state_; }
  // The source's outline entries, which name the titles of their pages.
  const std::vector<utils::OutlineTitle>& outline_titles() const { return outline_titles_; }

 protected:
  Converter(const std::string& input, const std::string& password, const std::string& output,
            nimbel::common::ConvertType type, const base::InternalConvertOptions& options);

  // The first step for a PDF input: open the source, select and extract the pages, take over
  // the document's fonts. On success the open source moves into `keep` when given, else it is
  // closed; every other return closes it.
  int parse_pdf_original_data(base::engine::ScopedPdfDocument* keep = nullptr);
  // Selects the pages of the open source (of its `page_count`) that the options ask for: 0, or
  // kNoPage, logged, when the source has no page or the ranges select none.
  int select_source_pages(int page_count);
  // The first step for an image input: the picture as one page.
  int parse_image_input();
  // Brings the page raster to the resolution OCR and the AI models read: 0, or 86 when the page
  // has no size or the raster cannot be made. Nothing happens unless OCR or AI is on.
  int prepare_page_analysis_image(nimbel::common::Page& page);
  // With OCR on: turns the page image upright and flattens it when the options ask for it; a
  // model that fails is logged and the page read as it is. Always 0.
  int preprocess_ocr_image(nimbel::common::Page& page);
  // True when OCR is on and the page images are turned upright or flattened before it.
  bool has_ocr_image_preprocessing() const;
  // Completes a page that is read from pixels: 2 when its raster holds no pixels.
  int parse_image_original_data(nimbel::common::Page& page);
  // Once the page's content is extracted: its layout objects into `objects` (host layout
  // service, layout model or rules, with ruled tables), span clean-up, then its text into page
  // objects against them, and formula crops. Every source path the analysis takes is appended
  // to `events` when given, as the fragments `ledger` (may be null) holds for it. A cancel
  // request returns early; the caller's next cancel check ends the conversion.
  void process_page_image_operations(nimbel::common::Page& page,
                                     std::vector<nimbel::common::Object>& objects,
                                     std::vector<base::PathSourceConsumptionEvent>* events,
                                     const base::PathSourceLineageLedger* ledger);
  // Text that whole-page OCR of a DOCX page missed, read again (`Docx`); the base reads nothing.
  virtual void recover_docx_ocr_layout_gaps(nimbel::common::Page& page,
                                            const std::vector<nimbel::common::Object>& objects);
  // The conversion's OCR model, created on the first call when OCR is on; null without OCR or
  // when the model cannot be created (then the OCR steps find no text).
  void* ocr_handle() const;
  // On an OCR page with image extraction: figures cropped into pictures without the text in
  // them, or, for an image-backed page, its raster with the text erased as the background.
  void process_ocr_image(nimbel::common::Page& page, std::vector<nimbel::common::Object>& objects);
  // True when the host's cancel callback asks to stop, or asked it before; then the conversion
  // is cancelled. Asked per page wherever pages are extracted, analysed or written.
  bool cancel_requested();
  // The same question for the code a step hands its pages to (writers' page and part loops).
  std::function<bool()> cancel_question();
  // Removes the output file when it is empty: a name this conversion claimed and never wrote;
  // once cancelled, also a file partly written (the output path is always a name this
  // conversion chose free, never a file that was there before).
  void discard_unwritten_output() const noexcept;

  // Document processing: one page from its extracted to its laid-out state (0, 1 cancelled,
  // 60 a format hook failed); `deferred` leaves line work to the document passes.
  int process_page(nimbel::common::Page& page, int position, bool deferred);
  // Hands each page the bookmark destinations that point at it.
  static void collect_bookmarks(nimbel::common::Document& document);
  // The paper colour every page paints first, kept once for the document when it is not white.
  void resolve_document_page_backdrop();
  // Removes what the page paints at or under the document's paper colour.
  void drop_document_page_backdrop(nimbel::common::Page& page, int page_index);
  // Joins a table of contents spread over pages into its first page and removes the others.
  void merge_catalogue_pages();
  // The faces of the document's spans for the format (`Docx`: one catalogue face per group of
  // like spans, with `final_plan` a measured font plan); false when a plan fails. The base has
  // nothing to resolve.
  virtual bool resolve_document_text_span_fonts(bool final_plan);
  // Fits every text line of the page to its source width for the output format.
  void process_textline_layout(nimbel::common::Page& page);
  // Line fitting, formula images and bookmark targets of a laid-out page.
  void finish_page_lines(nimbel::common::Page& page);
  // Searchable PDF without an image layer, OFD over the page picture: the edges of the text
  // lines of the page's columns, text frames, header and footer moved to the ink of the page
  // raster (converter_searchable_text_edges.cpp).
  void align_searchable_text_edges(nimbel::common::Page& page) const;
  // The OCR document font plan (converter_ocr_font_plan.cpp): the recognised code points of
  // OCR spans counted, then the one face of the document's OCR text chosen from them in the
  // caller's OCR language (detected when none is given) and bound to the OCR spans.
  // Only spans whose source-line key is at least `first_source_line` are counted.
  void count_ocr_code_points(const std::vector<nimbel::common::TextSpan>& spans, uint64_t first_source_line = 0);
  void resolve_ocr_document_font_plan();
  // The plan's catalogue face; null without OCR or without a face.
  const nimbel::common::FontInfo* ocr_document_face() const;
  // The plan itself; empty until resolve_ocr_document_font_plan runs.
  const font::OcrDocumentFontPlan& ocr_font_plan() const;
  // The OCR source-line geometry recorded so far (ocr_source_line_registries.cpp).
  font::OcrSourceLineTables ocr_source_line_tables() const;
  const std::string& input_path() const { return document.name_a; }
  // The installed sans-serif face that covers the first OCR language (for an OCR text layer);
  // empty with OCR off. Resolved on request: the lookup loads the system font configuration.
  std::string ocr_fallback_font_path() const;
  const std::string& password() const { return document.name_b; }

  bool running = true;
  bool source_is_image = false;
  bool cancelled = false;
  std::int32_t table_count = 0;
  nimbel::common::ConvertType convert_type;
  std::string output_path;
  bool ocr_languages_given = false;
  base::ConvertOptions options;
  bool ocr_garbled_text = false;
  utils::FileManager file_manager;
  // The conversion's spill files go when the converter does, after the document that names them.
  utils::SpillFileScope spill_files;
  nimbel::common::Document document;
  std::vector<int> selected_pages;
  std::vector<std::vector<nimbel::common::Object>> page_layout_objects;
  std::optional<nimbel::common::Color> document_backdrop;
  bool backdrop_resolved = false;
  CancelFunction cancel_callback = nullptr;
  ProgressFunction progress_callback = nullptr;
  AIRunFunction ai_ocr_run = nullptr;
  AIResultFunction ai_ocr_result = nullptr;
  AIRunFunction ai_layout_run = nullptr;
  AIResultFunction ai_layout_result = nullptr;
  AIRunFunction ai_table_run = nullptr;
  AIResultFunction ai_table_result = nullptr;
  // The conversion's OCR model, created by ocr_handle() on first use.
  mutable void* ocr_model = nullptr;
  // The source document's fonts, taken over when its pages are extracted.
  std::unique_ptr<font::FontManager> font_manager;
  // Recognised code points of every OCR page read so far, the plan they choose, the source lines.
  std::unique_ptr<ConverterOcrState> ocr_state_;

 private:
  struct PageCapture;
  // Extracts the selected page `index` into `document`: 0, or the code that ends the loop.
  int extract_pdf_page(int index, const base::PdfSourceFileFingerprint& fingerprint, bool kept);
  // The page's first raster and, for a page that reads pixels (`ocr_route`, garbled text read
  // again, AI models), its analysis raster; 0 or the code of the analysis raster.
  int render_page_rasters(nimbel::common::Page& page, bool ocr_route);
  // The page's text, pictures and paths by OCR (`ocr_route`) or from the loaded page. An OCR
  // page keeps the pictures that hold none of its recognised text; one where nothing is
  // recognised is read from the loaded page instead. A page whose content cannot be extracted
  // is logged and kept empty. 0 or the code of the OCR route.
  int extract_page_content(nimbel::common::Page& page, PageCapture& capture, bool ocr_route);
  // True when the page is read by OCR instead of from its text layer.
  bool takes_ocr_route() const;
  // Text, orientation, pictures and paths of the loaded page, with its source capture.
  void extract_native_page(nimbel::common::Page& page, PageCapture& capture);
  // The loaded page's pictures into the page's images.
  void extract_native_pictures(nimbel::common::Page& page, PageCapture& capture);
  // The same pictures as extract_native_pictures draws, those rendered alone still pending.
  base::PagePictures native_pictures(nimbel::common::Page& page, PageCapture& capture);
  void extract_native_paths(nimbel::common::Page& page, PageCapture& capture);
  // The loaded page's pictures and paths that are not the ink its recognised text was read from,
  // into the page: photographs, drawings and fills beside or behind the text stay, the scan goes.
  void keep_drawn_content_beside_ocr_text(nimbel::common::Page& page, PageCapture& capture);
  // True when the format keeps the page raster once the page is extracted.
  bool retains_page_image() const;
  // The loaded page's line paths at one pixel per point, for ruled-table recognition, drawn
  // into the page's second image over line_path_storage_; the second image is left as it was
  // when nothing can be drawn.
  void render_line_path_raster(nimbel::common::Page& page);
  // Empties the page's second image, keeping its storage for the next page's line paths.
  void release_line_path_raster(nimbel::common::Page& page);
  // Draws the raster owed to a Word page's formula pictures into the page's image, once, while
  // the page is still loaded; nothing when none is owed.
  void render_owed_formula_raster(nimbel::common::Page& page);
  // The raster a Word page's formula pictures are cut from, exact inside `crops` (its pixels):
  // while it is owed, the loaded page's raster as the reader renders it, taken through the JPEG
  // only around the crops unless the formula option cuts every formula from it; else the page's
  // image.
  cv::Mat formula_raster(const nimbel::common::Page& page, const std::vector<nimbel::common::Rect>& crops) const;
  // Page analysis steps (converter_page_analysis.cpp).
  bool keeps_page_level_images() const;
  std::vector<nimbel::common::Object> take_layout_regions(int page_index);
  int render_page_paths(nimbel::common::Page& page, int page_index,
                        const std::vector<nimbel::common::Object>& regions);
  void lay_out_page(nimbel::common::Page& page, int page_index);
  // True for the formats that keep the page's image under its text (searchable PDF, OFD).
  static bool keeps_image_layer(nimbel::common::ConvertType type);
  // The page's layout objects by the host layout service (or the layout model), de-duplicated,
  // in page points, behind the page's ruled tables.
  std::vector<nimbel::common::Object> ai_layout_objects(nimbel::common::Page& page);

  void apply_format_corrections(nimbel::common::ConvertType type);
  // True for the formats written as running text, which keep running heads out of the body.
  bool writes_running_text() const;
  // True for the formats that mark titles and their levels.
  bool writes_titles() const;

  // Set when all four steps succeeded; otherwise the destructor discards an unwritten output.
  bool conversion_complete_ = false;
  // Pixel storage of the line-path raster, handed from one page to the next.
  std::vector<std::uint8_t> line_path_storage_;
  // Set while the loaded page's raster is owed to its formula pictures: a Word page with math
  // glyphs is drawn only once a formula on it is cropped.
  bool formula_raster_owed_ = false;
  // Languages of the OCR model, created on the first page that recognises text: loading the
  // AI library is most of a short conversion's start-up.
  std::vector<base::OCRLanguage> ocr_model_languages_;
  mutable std::once_flag ocr_model_once_;
  void set_up_ocr();
  std::vector<utils::OutlineTitle> outline_titles_;
};

}  // namespace morvent::common
