#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/geometry.h"

namespace cv {
class Mat;
}  // namespace cv

namespace morvent::base {

namespace engine {
class ScopedPdfDocument;
}  // namespace engine

// A run of a page's invisible text layer, in page points (origin top-left, y down, the page as
// it is displayed): the text, the horizontal extent it is stretched or squeezed to, its
// baseline and font size, and a font of the document it goes into.
struct InvisibleTextRun {
  std::string text;  // UTF-8
  float left = 0.0f;
  float right = 0.0f;
  float baseline = 0.0f;
  float font_size = 0.0f;
  int font = -1;
};

// A PDF made through the engine: the source document with its pages as they are, or a new
// document of imported pages and pages that show one picture each; pages get invisible text
// runs, and the whole document is written to a file. Every call takes the engine lock; an
// owner is used by one thread at a time.
class OutputPdfDocument {
 public:
  // The open source document itself; its pages keep their content.
  explicit OutputPdfDocument(engine::ScopedPdfDocument source);
  // A new document without pages; not valid when the engine cannot make one.
  static OutputPdfDocument create_new();
  OutputPdfDocument(OutputPdfDocument&&) noexcept;
  OutputPdfDocument& operator=(OutputPdfDocument&&) noexcept;
  ~OutputPdfDocument();

  bool valid() const;
  int page_count() const;
  // The page count of an open document; 0 for none.
  static int count_pages(const engine::ScopedPdfDocument& document);

  // Appends the pages `indices` (0-based, in that order) of `source`.
  bool import_pages(const engine::ScopedPdfDocument& source, const std::vector<int>& indices);
  // Appends a page of width x height points covered by one picture: the bytes of a JPEG file
  // (kept as they are), or pixels (8 bits, 1 or 3 channels).
  bool append_jpeg_page(float width, float height, const std::vector<std::uint8_t>& jpeg);
  bool append_picture_page(float width, float height, const cv::Mat& pixels);

  // True when page `page` already carries invisible text, such as an earlier OCR layer.
  bool has_invisible_text(int page) const;

  // A standard-14 font by its name, or a TrueType program; the font's number, -1 when the
  // engine refuses it.
  int add_standard_font(const std::string& name);
  int add_truetype_font(const std::vector<std::uint8_t>& program);
  // Puts the runs on page `page` as invisible text, each scaled along its baseline to span its
  // extent; returns how many were placed (runs without text, extent, size or a font are not).
  int add_invisible_text(int page, const std::vector<InvisibleTextRun>& runs);

  // Writes the document as a complete file at `path`; false when the engine or the file fails.
  bool save(const std::string& path) const;

 private:
  // The engine document and the fonts loaded into it; null once moved from.
  struct Handles;

  OutputPdfDocument();

  std::unique_ptr<Handles> handles_;
};

}  // namespace morvent::base
