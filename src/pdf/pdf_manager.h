#pragma once

#include "model/char_map.h"
#include "pdf/engine/engine_handles.h"
#include "pdf/engine/pdfium_api.h"
#include "pdf/engine_char_info.h"
#include "pdf/pdf_font.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace cv {
class Mat;
}  // namespace cv

namespace nimbel::common {
struct Page;
struct Document;
struct TextSpan;
struct TextLine;
struct PageObject;
struct Outline;
struct ImageObject;
}  // namespace nimbel::common

namespace morvent::base {

class PagePictures;
class PdfPageObjectIndex;
class PathSourceLineageLedger;
struct PdfSourceFileFingerprint;

// Result codes of the reader.
inline constexpr int kReaderSuccess = 0;
inline constexpr int kReaderCannotOpen = 2;

// The single gateway to the source document. Static operations over the calling thread's
// reader state: one open source (a PDF or one image), at most one loaded page of it, that
// page's text page and a cached page raster. Every engine call sequence runs under the
// process-wide engine lock, so conversions on different threads may run at once.
class PDFManager {
 public:
  // Left, bottom, right, top in PDF user space.
  using PageRect = std::array<float, 4>;

  // Starts the engine once per process and requests the font catalogue (built on first need).
  static void init();
  // Closes this thread's source and FreeType library, then stops the engine unless another
  // thread still holds an open document (then the engine stays ready; see the log record).
  static void release();
  static bool engine_ready();

  // Opens a PDF (0, or 2 with a log record when it cannot be opened).
  static int load_document(const std::string& path, const std::string& password);
  // Opens one image as a one-page source: the picture is the page raster, the page its size
  // at its resolution (image_source_page).
  static int load_document(const std::string& path);
  static engine::ScopedPdfDocument take_document();
  static void close_document();
  static engine::FPDF_DOCUMENT get_document();

  static engine::FPDF_PAGE load_page(int index, bool repair_widgets = true);
  // The same, with the page's object index bound to `index_fingerprint` built in the same hold
  // of the engine lock (one wait for the lock instead of two); create_page_object_index hands
  // it out.
  static engine::FPDF_PAGE load_page(int index, bool repair_widgets,
                                     const PdfSourceFileFingerprint* index_fingerprint);
  static void close_page();
  static void close_page(void* page);
  static engine::FPDF_PAGE get_page();
  static engine::FPDF_TEXTPAGE get_text_page();
  // 1-based number of the last loaded page; 0 before the first.
  static int current_page_index();
  // Annotations of the loaded page, counted when it loaded (after widget repair); 0 without a
  // page. Read without the engine.
  static int get_annotation_count();

  static int get_page_count();
  static float get_page_width();
  static float get_page_height();
  static PageRect get_page_rect();
  static PageRect get_ocr_page_rect();
  // The page matrix: PDF user space to display space with y up (crop box moved to the origin,
  // /Rotate applied); identity when no page is loaded.
  static TextMatrix get_page_matrix();
  // The page rectangle mapped through the page matrix; 0, 0, width, height without a page.
  static PageRect get_transform_page_rect();

  // Bounds of any page raster: 2^26 pixels (256 MB as BGRA) and the engine's side limit.
  static constexpr std::int64_t kMaxRasterPixels = std::int64_t{1} << 26;
  static constexpr int kMaxRasterSide = 32767;

  // The loaded page on white at exactly width x height pixels (BGR), annotations and form
  // fields included; empty on failure or when the size is out of bounds.
  static cv::Mat render_page_image(int width, int height, bool no_smooth_image);
  // The same drawing converted into `image` (BGR, rect untouched) over its own pixel storage;
  // false, with `image` emptied, when nothing can be drawn.
  static bool render_page_image(int width, int height, bool no_smooth_image,
                                nimbel::common::ImageObject& image);
  // The longer side of the raster cache, in pixels.
  static constexpr float kHdRasterLongSide = 1536.0f;
  // Fills the raster cache: the longer side at kHdRasterLongSide pixels.
  static void render_page_image();
  struct RasterSize {
    int width = 0;
    int height = 0;
  };
  // The size of the loaded page's raster cache (each side truncated); zero for a page without
  // size.
  static RasterSize hd_raster_size();
  static cv::Mat& get_page_hd_image();
  // The JPEG the cached raster went through when the page was rendered (decoding it gives that
  // raster as rendered); empty for an image source or no raster.
  static const std::vector<unsigned char>& get_page_hd_image_jpeg();
  static cv::Mat get_page_hd_image(float scale);
  // The same; for a loaded page with the bytes of the JPEG its render went through in `jpeg`
  // (decoding them gives exactly the returned pixels), else with `jpeg` empty.
  static cv::Mat get_page_hd_image(float scale, std::vector<unsigned char>& jpeg);
  // Frees the storage the thread draws page renders in, which it otherwise keeps for the next
  // page until the document closes.
  static void release_render_scratch();
  // The loaded page at one pixel per point (ceil of each side), BGRA on opaque white, drawn
  // path-only (kRenderPathOnly): forms and rule-like paths, no text, images or shadings.
  static cv::Mat render_path_only_image();
  // The same drawing into `image` (BGRA, rect untouched) over its own pixel storage, which is
  // reused when it is large enough; false, with `image` emptied, when nothing can be drawn.
  static bool render_path_only_image(nimbel::common::ImageObject& image);
  // The loaded page as render_page_image draws it, kept BGRA (the engine's byte order).
  static cv::Mat render_page_bgra(int width, int height);
  // Every path of the loaded page, those inside forms included, and its annotations at
  // width x height pixels without anti-aliasing, BGRA on opaque white; text, images and
  // shadings are switched off for the rendering only, so the page keeps all its objects.
  static cv::Mat render_paths_image(int width, int height);
  // A page of this thread's document at one pixel per point (each side truncated) with its
  // annotations, BGRA on opaque white; empty for a null page or one out of bounds.
  static cv::Mat render_page_at_point_scale(engine::FPDF_PAGE page);

  // Text of the loaded page: spans with their chars and styles replace the page's spans.
  static void get_page_text(nimbel::common::Page& page, nimbel::common::Document& document);
  // The loaded page's source objects bound to `fingerprint`; null without a loaded page. The
  // index load_page built, if it built one for the same fingerprint, else a new one.
  static std::unique_ptr<PdfPageObjectIndex> create_page_object_index(
      const PdfSourceFileFingerprint& fingerprint);
  // Stamps the chars of both span lists with the source id and paint order of the text object
  // that painted them, then empties the text-page source list.
  static void attach_page_text_source_order(nimbel::common::Page& page,
                                            const PdfPageObjectIndex& index);
  // The loaded page's pictures (images, shadings, image-like vector art, groups) in paint
  // order, not yet in the page: those of records rendered alone are drawn only when asked for,
  // so the page must stay loaded while they are used. A page of more than kMaxExtractedPaths
  // paths gets one picture of its vector art instead of the advanced paths and is marked
  // `has_too_many_paths`.
  static PagePictures get_page_pictures(nimbel::common::Page& page, bool capture_advanced_paths,
                                        bool track_compositing, const PdfPageObjectIndex* index);
  // The loaded page's vector paths into `page.paths` (rules merged, the rest decomposed), with
  // source ids, paint orders and lineage when an index (and ledger) are given. With an index and
  // `drop_default_page_backdrops`, the white page fills painted before anything else go.
  static void get_page_paths(nimbel::common::Page& page, const PdfPageObjectIndex* index,
                             PathSourceLineageLedger* ledger,
                             bool drop_default_page_backdrops = false);
  static constexpr int kMaxExtractedPaths = 10000;
  // The loaded page's text-markup, line and square annotations as fills and strokes, its link
  // annotations as hyperlinks (internal targets also into `document.page_points`), and the
  // appearances of the others as annotation images.
  static void get_page_annots(nimbel::common::Page& page, nimbel::common::Document& document);
  // The loaded page's FreeText annotations (those whose appearance paints text only) as
  // paragraphs of one floating block appended to `page.fat_objects`.
  static void get_page_freetext(nimbel::common::Page& page, nimbel::common::Document& document);
  // True when a FreeText annotation's appearance paints anything besides text: an image,
  // shading or form, or a filled or stroked path. Call with the engine mutex held.
  static bool freetext_appearance_has_painted_non_text(engine::FPDF_ANNOTATION annot);
  // The open document's bookmarks (depth, siblings and nodes bounded, cycles cut); empty
  // without a document.
  static std::vector<nimbel::common::Outline> get_outlines();
  // The box of every engine text rectangle inside the page, in page space. Call under the
  // engine lock.
  static std::vector<nimbel::common::Rect> get_text_rects();
  // Decides the page's text orientation (1 horizontal, 2 vertical) and sets every span's.
  static int cal_orientation(std::vector<nimbel::common::TextSpan>& spans,
                            const std::vector<nimbel::common::PageObject>& objects);
  // Shift span and char boxes (and line boxes) by the crop box origin when its left or
  // bottom is above 0: x - left, y + bottom.
  static void apply_cropbox_to_textspans(std::vector<nimbel::common::TextSpan>& spans);
  static void apply_cropbox_to_textlines(std::vector<nimbel::common::TextLine>& lines);

  // True when the loaded page is a scanned page: pictures, negligible real text.
  static bool is_image_page();
  // Pixels per point of the page's dominant image (at least a third of the page), else 0.
  static float get_scan_page_image_density();
  // Re-reads the page's garbled spans (OCR when `ocr_model` gives a model, else replacement
  // bullets); the model is asked for only when a garbled span is read.
  static void update_span(const std::function<void*()>& ocr_model, nimbel::common::Page& page);
  // Maps the loaded page's characters without Unicode to bullet code points by glyph shape.
  static void cal_list_symbol();
  static std::unordered_map<wchar_t, nimbel::common::CharMap> get_no_unicode_map();
  static std::vector<nimbel::common::CharMap> get_no_unicode_group();
  // Replacement 1 when the glyph of `value` (a character code of the font when `is_char_code`,
  // else a code point) in the font's program, at `size` points, has an empty outline or the
  // shape of a square, diamond or circle bullet; every other field 0.
  static nimbel::common::CharMap GetCharMap(engine::FPDF_FONT font, std::uint32_t value, bool is_char_code,
                                            float size);

  // Hands the document's fonts to the caller; the thread keeps none of them.
  static font::FontManager get_font_manager();
  static void finalize_fonts();
};

}  // namespace morvent::base
