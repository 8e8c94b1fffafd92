#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "model/geometry.h"
#include "writers/markup/rtf_formats.h"

namespace librtf {

// Result codes of the writing operations.
enum RtfResult : std::uint16_t {
  kRtfSuccess = 4096,
  kRtfCreateFailed = 1,
  kRtfCloseFailed = 2,
  kRtfHeaderFailed = 3,
  kRtfDocumentFormatFailed = 4,
  kRtfSectionFailed = 5,
  kRtfParagraphFailed = 6,
  kRtfPictureFailed = 7,
  kRtfTableFailed = 8,
  kRtfNothingToDo = 65535,
};

// One RTF document being written: its file, font and colour tables and current formats. Each
// call formats its piece and appends it to the file at once. Every emitter owns its state, so
// emitters on different threads write independent files.
class Emitter {
 public:
  Emitter();
  ~Emitter();
  Emitter(const Emitter&) = delete;
  Emitter& operator=(const Emitter&) = delete;

  // Restores the defaults, takes the font list ("name;name;"), the colour list ("r;g;b;...")
  // and the document format when given, creates the file and writes the header and document
  // format: kRtfSuccess, kRtfCreateFailed, kRtfHeaderFailed or kRtfDocumentFormatFailed.
  std::uint16_t open(const std::string& path, const char* fonts, const char* colours,
                     const RTF_DOCUMENT_FORMAT* format);
  // Ends the document and closes the file: kRtfSuccess (also when none is open) or
  // kRtfCloseFailed.
  std::uint16_t close();
  // True once any write came up short since `open`.
  bool failed() const { return failed_; }

  void set_fonttable(const char* list);
  void set_colortable(const char* list);
  // All five formats back to their defaults; the tables stay.
  void set_defaultformat();
  RTF_SECTION_FORMAT* get_sectionformat() { return &section_; }
  RTF_PARAGRAPH_FORMAT* get_paragraphformat() { return &paragraph_; }
  RTF_TABLECELL_FORMAT* get_tablecellformat() { return &cell_; }

  bool write_sectionformat();
  // Ends the paragraph that the shapes written since the last one are anchored to. Readers
  // that find a picture among them otherwise anchor the rest to the first paragraph of the
  // next section, a page further on.
  bool end_paragraph() { return write("\n\\par"); }
  // Writes the paragraph (in the flow, or in a text box at `box` in points): kRtfSuccess,
  // kRtfParagraphFailed, or kRtfNothingToDo for a null text.
  std::uint16_t start_paragraph(const char* text, bool new_paragraph, bool in_box,
                                nimbel::common::Rect box);
  bool write_paragraphformat();
  bool write_paragraphformat_box(nimbel::common::Rect box);

  // Tables and pictures (rtf_emitter_tables.cpp).
  std::uint16_t start_tablerow();
  std::uint16_t end_tablerow();
  std::uint16_t start_tablecell(int right_edge);
  std::uint16_t end_tablecell();
  // A table of `rows` inside a text box at `box` in points; widths and heights in points, the
  // last width repeating for further columns. A cell spanning columns is one cell as wide as
  // they are together.
  std::uint16_t write_rtf_table_box(const std::vector<int>& column_widths,
                                    const std::vector<int>& row_heights,
                                    const std::vector<std::vector<RtfCell>>& rows,
                                    nimbel::common::Rect box);
  // A PNG of width x height pixels as a picture shape over the edges (points).
  std::uint16_t load_image(const std::vector<std::uint8_t>& png, int width, int height,
                           double left, double top, double right, double bottom);
  static const char* get_bordername(int style);
  static const char* get_shadingname(int pattern, bool cell);

 private:
  // Opens a shape's text. One "\shptxt" word: a reader loses everything after a shape whose
  // text group repeats it.
  static constexpr const char* kShapeTextStart = "{\\shptxt ";

  bool write(const std::string& bytes);
  bool write_header();
  bool write_documentformat();
  std::uint16_t write_rows(const std::vector<int>& column_widths,
                           const std::vector<int>& row_heights,
                           const std::vector<std::vector<RtfCell>>& rows);

  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, FileCloser> file_;
  bool failed_ = false;
  std::string fonts_;
  std::string colours_;
  RTF_DOCUMENT_FORMAT document_;
  RTF_SECTION_FORMAT section_;
  RTF_PARAGRAPH_FORMAT paragraph_;
  RTF_TABLEROW_FORMAT row_;
  RTF_TABLECELL_FORMAT cell_;
};

}  // namespace librtf
