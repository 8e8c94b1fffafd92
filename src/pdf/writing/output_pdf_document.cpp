/*
 * Builds a PDF through the engine from imported pages, image pages and invisible text, and writes
 * it to a file. The document and the fonts loaded for it live together in Handles, and callers
 * refer to a font by the number its add method returned. Text runs are given in the space of the
 * displayed page, measured down from the top, and are mapped back to the page's own space before
 * insertion. Methods take the engine lock around their engine work, and changed pages have their
 * content generated before the method returns.
 */
#include "pdf/writing/output_pdf_document.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include <opencv2/core.hpp>

#include "model/string_utils.h"
#include "model/vel_logger.h"
#include "pdf/engine/engine_handles.h"
#include "pdf/engine/engine_objects.h"
#include "pdf/engine/engine_lock.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/page_box.h"

namespace morvent::base {
namespace {

using engine::FS_MATRIX;

// Pixel formats for FPDFBitmap_CreateEx, chosen by channel count in append_picture_page.
constexpr int kBitmapGray = 1;
constexpr int kBitmapBgr = 2;

// Affine maps in the engine's form: (x, y) to (a·x + c·y + e, b·x + d·y + f).
FS_MATRIX then(const FS_MATRIX& first, const FS_MATRIX& second) {
  // The order of the arguments matters. Doubling x and then shifting by 10 takes 3 to 16, while
  // shifting first and doubling afterwards takes it to 26.
  return {first.a * second.a + first.b * second.c, first.a * second.b + first.b * second.d,
          first.c * second.a + first.d * second.c, first.c * second.b + first.d * second.d,
          first.e * second.a + first.f * second.c + second.e,
          first.e * second.b + first.f * second.d + second.f};
}

// Needs a non-zero determinant, since every term is divided by it. For a pure shift of e = 10 the
// determinant is 1 and the result has e = -10.
FS_MATRIX inverted(const FS_MATRIX& m) {
  const float det = m.a * m.d - m.b * m.c;
  return {m.d / det, -m.b / det, -m.c / det, m.a / det, (m.c * m.f - m.d * m.e) / det,
          (m.b * m.e - m.a * m.f) / det};
}

// The displayed page, y up, back to the page's own space.
FS_MATRIX display_to_user(const engine::PdfiumApi& api, engine::FPDF_PAGE page) {
  // The mask keeps the rotation within 0 to 3 quarter turns.
  return inverted(rotated_page_matrix(api.FPDFPage_GetRotation(page) & 3, visible_page_box(page)));
}

// Bytes in memory for the engine's file reader.
struct MemoryFile {
  // Borrows the bytes, so the vector must outlive the engine's reading.
  const std::vector<std::uint8_t>* bytes = nullptr;
};

int read_block(void* param, unsigned long position, unsigned char* buffer, unsigned long size) {
  const std::vector<std::uint8_t>& bytes = *static_cast<MemoryFile*>(param)->bytes;
  // Testing the position first keeps the subtraction from wrapping. With 10 bytes, reading 2 at
  // position 8 succeeds, while reading 3 there returns 0 and copies nothing.
  if (position > bytes.size() || size > bytes.size() - position) return 0;
  std::copy_n(bytes.data() + position, size, buffer);
  return 1;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The engine's writer into a file; `failed` once a block could not be written.
struct FileSink : engine::FPDF_FILEWRITE {
  std::FILE* file = nullptr;
  bool failed = false;
};

int write_block(engine::FPDF_FILEWRITE* self, const void* data, unsigned long size) {
  auto* sink = static_cast<FileSink*>(self);
  // `failed` is never cleared, so after one short write later blocks also report failure, and
  // save() can still see it at the end.
  if (std::fwrite(data, 1, size, sink->file) != size) sink->failed = true;
  return sink->failed ? 0 : 1;
}

// A new page at the end with one image object over all of it, filled by `fill`.
template <typename Fill>
bool append_image_page(engine::FPDF_DOCUMENT document, float width, float height, Fill&& fill) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (api == nullptr || document == nullptr) return false;
  // Declared before the page, so the page is closed while the lock is still held.
  engine::EngineLock lock;
  engine::ScopedPage page(api->FPDFPage_New(document, api->FPDF_GetPageCount(document), width, height));
  if (!page) return false;
  engine::FPDF_PAGEOBJECT image = api->FPDFPageObj_NewImageObj(document);
  engine::FPDF_PAGE pages[] = {page.get()};
  if (image == nullptr || !fill(*api, pages, image)) {
    // The image has not been inserted yet, so it still belongs to this function and must be
    // destroyed here.
    if (image != nullptr) api->FPDFPageObj_Destroy(image);
    return false;
  }
  // An image object covers the unit square, so scaling by the page size fills the page: at 600 by
  // 800 the corner (1, 1) lands on (600, 800).
  api->FPDFPageObj_Transform(image, width, 0, 0, height, 0, 0);
  api->FPDFPage_InsertObject(page.get(), image);
  // Inserting the image changes the loaded page's object list; generating the content writes it
  // into the page's content stream, without which it would not be saved.
  return api->FPDFPage_GenerateContent(page.get()) != 0;
}

// The run as a text object of `page`, or null.
engine::FPDF_PAGEOBJECT text_object(const engine::PdfiumApi& api, engine::FPDF_DOCUMENT document,
                                    engine::FPDF_FONT font, const InvisibleTextRun& run,
                                    const FS_MATRIX& to_user, float page_height) {
  // FPDFText_SetText is given no length, so the converted text has to end with a zero unit.
  const std::vector<unsigned short> utf16 = utils::StringUtils::utf8_to_utf16(run.text);
  engine::FPDF_PAGEOBJECT object = api.FPDFPageObj_CreateTextObj(document, font, run.font_size);
  if (object == nullptr) return nullptr;
  float left = 0, bottom = 0, right = 0, top = 0;
  // The bounds are measured after the text is set, as they depend on it. Text without width is
  // refused because the width is the divisor for the stretch below; the negated comparison also
  // catches NaN.
  if (!api.FPDFText_SetText(object, utf16.data()) ||
      !api.FPDFTextObj_SetTextRenderMode(object, engine::kFpdfTextRenderInvisible) ||
      !api.FPDFPageObj_GetBounds(object, &left, &bottom, &right, &top) || !(right > left)) {
    api.FPDFPageObj_Destroy(object);
    return nullptr;
  }
  // Stretches the text sideways so its bounds meet the run's edges. Bounds 2 to 82 and a run from
  // 100 to 200 give a stretch of 1.25 and a shift of 97.5, so 2 goes to 100 and 82 to 200.
  // Vertically the baseline is flipped: 100 below the top of an 800 high page becomes y = 700.
  const float stretch = (run.right - run.left) / (right - left);
  const FS_MATRIX placed{stretch, 0, 0, 1, run.left - left * stretch, page_height - run.baseline};
  const FS_MATRIX m = then(placed, to_user);
  api.FPDFPageObj_Transform(object, m.a, m.b, m.c, m.d, m.e, m.f);
  return object;
}

// Keeps NaN and infinite values out of the page's matrices and makes the font number a valid
// index. A run that carries the -1 of a failed font load is refused here as well.
bool placeable(const InvisibleTextRun& run, int font_count) {
  return !run.text.empty() && run.right > run.left && run.font_size > 0.0f && std::isfinite(run.font_size) &&
         std::isfinite(run.left) && std::isfinite(run.right) && std::isfinite(run.baseline) && run.font >= 0 &&
         run.font < font_count;
}

}  // namespace

struct OutputPdfDocument::Handles {
  struct FontCloser {
    void operator()(engine::FpdfFont* font) const {
      // The closer takes the lock itself, because fonts are closed when the Handles object is
      // destroyed, where no lock is taken.
      if (const engine::PdfiumApi* api = engine::pdfium_api()) {
        engine::EngineLock lock;
        api->FPDFFont_Close(font);
      }
    }
  };

  engine::ScopedPdfDocument document;
  // Declared after the document: fonts are closed before it.
  std::vector<std::unique_ptr<engine::FpdfFont, FontCloser>> fonts;

  // The font's number in `fonts`; -1 for none.
  int keep_font(engine::FPDF_FONT font) {
    // Takes ownership of the font. Fonts are appended and not removed one by one, so a number
    // stays valid as long as the document does.
    if (font == nullptr) return -1;
    fonts.emplace_back(font);
    return static_cast<int>(fonts.size()) - 1;
  }
};

OutputPdfDocument::OutputPdfDocument() : handles_(std::make_unique<Handles>()) {}

// Delegating first makes sure `handles_` exists before the document is moved into it.
OutputPdfDocument::OutputPdfDocument(engine::ScopedPdfDocument source) : OutputPdfDocument() {
  handles_->document = std::move(source);
}

OutputPdfDocument OutputPdfDocument::create_new() {
  OutputPdfDocument created;
  // Without the engine the result holds no document and valid() returns false.
  if (const engine::PdfiumApi* api = engine::pdfium_api()) {
    engine::EngineLock lock;
    created.handles_->document.reset(api->FPDF_CreateNewDocument());
  }
  return created;
}

// Defaulted here, after Handles is defined, because destroying it needs the complete type.
OutputPdfDocument::OutputPdfDocument(OutputPdfDocument&&) noexcept = default;
OutputPdfDocument& OutputPdfDocument::operator=(OutputPdfDocument&&) noexcept = default;
OutputPdfDocument::~OutputPdfDocument() = default;

// A moved-from object has null `handles_`, so that is tested before the document.
bool OutputPdfDocument::valid() const { return handles_ && handles_->document; }

int OutputPdfDocument::page_count() const { return handles_ ? count_pages(handles_->document) : 0; }

int OutputPdfDocument::count_pages(const engine::ScopedPdfDocument& document) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (api == nullptr || !document) return 0;
  engine::EngineLock lock;
  return api->FPDF_GetPageCount(document.get());
}

bool OutputPdfDocument::import_pages(const engine::ScopedPdfDocument& source, const std::vector<int>& indices) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (api == nullptr || !valid() || !source || indices.empty()) return false;
  engine::EngineLock lock;
  engine::FPDF_DOCUMENT document = handles_->document.get();
  // The current page count is the insertion position, so pages go to the end in the order of
  // `indices`. For a document of 3 pages, {4, 0} makes source page 4 the new page 3 and source
  // page 0 the new page 4.
  return api->FPDF_ImportPagesByIndex(document, source.get(), indices.data(),
                                      static_cast<unsigned long>(indices.size()),
                                      api->FPDF_GetPageCount(document)) != 0;
}

bool OutputPdfDocument::append_jpeg_page(float width, float height, const std::vector<std::uint8_t>& jpeg) {
  if (jpeg.empty() || !valid()) return false;
  return append_image_page(handles_->document.get(), width, height,
                           [&](const engine::PdfiumApi& api, engine::FPDF_PAGE* pages, engine::FPDF_PAGEOBJECT image) {
                             MemoryFile memory{&jpeg};
                             engine::FPDF_FILEACCESS access;
                             access.m_FileLen = static_cast<unsigned long>(jpeg.size());
                             access.m_GetBlock = read_block;
                             access.m_Param = &memory;
                             // The inline variant takes in the JPEG data during the call, so
                             // `memory` and `access` may be locals of this lambda.
                             return api.FPDFImageObj_LoadJpegFileInline(pages, 1, image, &access) != 0;
                           });
}

bool OutputPdfDocument::append_picture_page(float width, float height, const cv::Mat& pixels) {
  const int channels = pixels.channels();
  // Accepts 8-bit pixels with one or three channels, matching the two bitmap formats. The row step
  // is passed on as the stride, so a matrix with gaps between its rows works too.
  if (!valid() || pixels.empty() || pixels.depth() != CV_8U || (channels != 1 && channels != 3)) return false;
  return append_image_page(handles_->document.get(), width, height,
                           [&](const engine::PdfiumApi& api, engine::FPDF_PAGE* pages, engine::FPDF_PAGEOBJECT image) {
                             // The engine reads the pixels in place while it copies them into the image.
                             engine::ScopedBitmap bitmap(api.FPDFBitmap_CreateEx(
                                 pixels.cols, pixels.rows, channels == 1 ? kBitmapGray : kBitmapBgr,
                                 const_cast<unsigned char*>(pixels.data), static_cast<int>(pixels.step)));
                             return bitmap && api.FPDFImageObj_SetBitmap(pages, 1, image, bitmap.get()) != 0;
                           });
}

bool OutputPdfDocument::has_invisible_text(int page) const {
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (api == nullptr || !valid()) return false;
  engine::EngineLock lock;
  const engine::ScopedPage loaded = engine::load_page(handles_->document.get(), page);
  for (engine::FPDF_PAGEOBJECT object : engine::page_holder(loaded.get()).objects()) {
    // Text modes may also add the text to the clipping path. Masking that bit makes mode 7
    // (invisible, with clipping) count like mode 3. The check covers the page's direct objects and
    // does not enter forms.
    if (object != nullptr && api->FPDFPageObj_GetType(object) == engine::kFpdfPageObjText &&
        (api->FPDFTextObj_GetTextRenderMode(object) & ~engine::kFpdfTextRenderClipBit) ==
            engine::kFpdfTextRenderInvisible) {
      return true;
    }
  }
  return false;
}

// Returns the number to put in InvisibleTextRun::font, or -1 when the font cannot be loaded.
int OutputPdfDocument::add_standard_font(const std::string& name) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (api == nullptr || !valid()) return -1;
  engine::EngineLock lock;
  return handles_->keep_font(api->FPDFText_LoadStandardFont(handles_->document.get(), name.c_str()));
}

int OutputPdfDocument::add_truetype_font(const std::vector<std::uint8_t>& program) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (api == nullptr || !valid() || program.empty()) return -1;
  engine::EngineLock lock;
  // A composite font, so that every character of the program can be written.
  return handles_->keep_font(api->FPDFText_LoadFont(handles_->document.get(), program.data(), static_cast<std::uint32_t>(program.size()),
                                          engine::kFpdfFontTrueType, 1));
}

int OutputPdfDocument::add_invisible_text(int page, const std::vector<InvisibleTextRun>& runs) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (api == nullptr || !valid() || runs.empty()) return 0;
  engine::EngineLock lock;
  const engine::ScopedPage loaded = engine::load_page(handles_->document.get(), page);
  if (!loaded) return 0;
  // The matrix and the displayed height depend on the page alone, so they are worked out once for
  // all runs.
  const FS_MATRIX to_user = display_to_user(*api, loaded.get());
  const float height = api->FPDF_GetPageHeightF(loaded.get());
  int placed = 0;
  for (const InvisibleTextRun& run : runs) {
    // An unusable run is skipped without stopping the others, so the result can be smaller than
    // `runs`.
    if (!placeable(run, static_cast<int>(handles_->fonts.size()))) continue;
    engine::FPDF_PAGEOBJECT object =
        text_object(*api, handles_->document.get(), handles_->fonts[static_cast<std::size_t>(run.font)].get(), run, to_user, height);
    if (object == nullptr) continue;
    // The page owns the object from here on, so it is not destroyed in this method.
    api->FPDFPage_InsertObject(loaded.get(), object);
    ++placed;
  }
  // The content is generated once after all insertions; if that fails, 0 is returned even though
  // objects were inserted.
  if (placed > 0 && !api->FPDFPage_GenerateContent(loaded.get())) return 0;
  return placed;
}

bool OutputPdfDocument::save(const std::string& path) const {
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (api == nullptr || !valid()) return false;
  // Opening with "wb" empties an existing file at once, before the engine has written anything.
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(utils::StringUtils::u8str_to_path(path).c_str(), "wb"));
  if (file == nullptr) {
    log_format(kLogError, "Cannot create the PDF output. path={}", path);
    return false;
  }
  FileSink sink;
  sink.WriteBlock = write_block;
  sink.file = file.get();
  bool saved = false;
  {
    // The lock covers the engine's writing and is released before the file is closed.
    engine::EngineLock lock;
    saved = api->FPDF_SaveAsCopy(handles_->document.get(), &sink, engine::kFpdfSaveNoIncremental) != 0;
  }
  // Taken out of the smart pointer because its closer would discard the result of fclose.
  std::FILE* written = file.release();
  saved = saved && !sink.failed && !std::ferror(written);
  // Closing flushes buffered data and can be the first step to report a full disk. fclose stands
  // on the left so that it runs even when `saved` is already false.
  saved = std::fclose(written) == 0 && saved;
  if (!saved) log_format(kLogError, "Cannot write the PDF output. path={}", path);
  return saved;
}

}  // namespace morvent::base
