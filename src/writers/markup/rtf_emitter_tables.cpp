/*
 * Writes tables and pictures as shapes placed on the page. A table is a text box whose rows are
 * written one after another: row definition, then for each cell its definition, text and end mark,
 * then the row's end. Row and cell words come from the emitter's current formats, so borders and
 * shading must be set before the table is written. A picture is a shape holding its PNG bytes as
 * hexadecimal text.
 */
#include <algorithm>
#include <array>

#include "fmt/format.h"
#include "writers/markup/rtf_emitter.h"
#include "writers/markup/rtf_text.h"

namespace librtf {

namespace {

// Indexed by border style for both table cells and paragraphs; style 0 is the single line.
constexpr std::array<const char*, 18> kBorderNames = {
    "\\brdrs",       "\\brdrth",      "\\brdrsh",      "\\brdrdb",         "\\brdrdot",
    "\\brdrdash",    "\\brdrhair",    "\\brdrinset",   "\\brdrdashsm",     "\\brdrdashd",
    "\\brdrdashdd",  "\\brdroutset",  "\\brdrtriple",  "\\brdrwavy",       "\\brdrwavydb",
    "\\brdrdashdotstr", "\\brdremboss", "\\brdrengrave"};
// 0 is a cell on its own, 1 the top cell of a vertical merge and 2 a cell continuing the merge
// above it.
constexpr std::array<const char*, 3> kVerticalMerges = {"", "\\clvmgf", "\\clvmrg"};
constexpr std::array<const char*, 3> kRowAlignments = {"\\trql", "\\trqc", "\\trqr"};
constexpr std::array<const char*, 3> kCellAlignments = {"\\clvertalt", "\\clvertalc",
                                                        "\\clvertalb"};
constexpr std::array<const char*, 5> kTextDirections = {"\\cltxlrtb", "\\cltxtbrl", "\\cltxbtlr",
                                                        "\\cltxlrtbv", "\\cltxtbrlv"};
// A cell's lines are broken within its one paragraph: readers drop a paragraph mark in a cell of
// a table inside a shape, running the lines together.
constexpr std::string_view kCellLineBreak = "\\line ";
// Picture sizes: twips per pixel, and pixels per inch of the goal size.
constexpr int kTwipsPerPixel = 20;
constexpr int kGoalPixelsPerInch = 96;

std::string border_piece(const RTF_BORDER_FORMAT& border, const char* side) {
  // A side that is off adds no words; "\tcelld" has already cleared the cell's earlier settings.
  if (!border.on) return {};
  return fmt::format("{}{}\\brdrw{}\\brsp{}\\brdrcf{}", side, Emitter::get_bordername(border.style),
                     border.width, border.spacing, border.colour);
}

}  // namespace

const char* Emitter::get_bordername(int style) {
  return rtf_word(kBorderNames, style).data();
}

// Patterns 1 to 12.
const char* Emitter::get_shadingname(int pattern, bool cell) {
  // Both lists keep the same order, so a pattern number means the same hatching in a cell and in a
  // paragraph. Pattern 1 is the first entry.
  static constexpr std::array<const char*, 12> kCellNames = {
      "\\clbghoriz",   "\\clbgvert",   "\\clbgfdiag",   "\\clbgbdiag",
      "\\clbgcross",   "\\clbgdcross", "\\clbgdkhoriz", "\\clbgdkvert",
      "\\clbgdkfdiag", "\\clbgdkbdiag", "\\clbgdkcross", "\\clbgdkdcross"};
  static constexpr std::array<const char*, 12> kParagraphNames = {
      "\\bghoriz",   "\\bgvert",    "\\bgfdiag",   "\\bgbdiag",   "\\bgcross",   "\\bgdcross",
      "\\bgdkhoriz", "\\bgdkvert",  "\\bgdkfdiag", "\\bgdkbdiag", "\\bgdkcross", "\\bgdkdcross"};
  return rtf_word(cell ? kCellNames : kParagraphNames, pattern - 1).data();
}

std::uint16_t Emitter::start_tablerow() {
  if (!file_) return kRtfNothingToDo;
  // "\trowd" resets the row properties, so the rest must follow it. The unit code 3 after each
  // padding marks its value as twips.
  const std::string out = fmt::format(
      "\n\\trowd\\trgaph115{}\\trleft{}\\trrh{}\\trpaddb{}\\trpaddfb3\\trpaddl{}\\trpaddfl3"
      "\\trpaddr{}\\trpaddfr3\\trpaddt{}\\trpaddft3",
      rtf_word(kRowAlignments, row_.alignment), row_.left, row_.height, row_.padding_bottom,
      row_.padding_left, row_.padding_right, row_.padding_top);
  return write(out) ? kRtfSuccess : kRtfTableFailed;
}

std::uint16_t Emitter::end_tablerow() {
  if (!file_) return kRtfNothingToDo;
  // "\row" ends the row, and "\pard" clears the table property so that it does not carry into what
  // follows.
  return write("\n\\trgaph115\\row\\pard") ? kRtfSuccess : kRtfTableFailed;
}

std::uint16_t Emitter::start_tablecell(int right_edge) {
  if (!file_) return kRtfNothingToDo;
  // Starts the cell from default properties, so each border and shading word has to be repeated
  // for each cell.
  std::string out = "\n\\tcelld";
  out += rtf_word(kVerticalMerges, cell_.vertical_merge);
  out += rtf_word(kCellAlignments, cell_.vertical_alignment);
  out += rtf_word(kTextDirections, cell_.text_direction);
  out += border_piece(cell_.bottom, "\\clbrdrb") + border_piece(cell_.left, "\\clbrdrl") +
         border_piece(cell_.right, "\\clbrdrr") + border_piece(cell_.top, "\\clbrdrt");
  const RTF_SHADING_FORMAT& shading = cell_.shading;
  if (shading.on) {
    out += fmt::format("{}\\clshdng{}\\clcfpat{}\\clcbpat{}",
                       get_shadingname(shading.pattern, true), shading.intensity,
                       shading.pattern_colour, shading.background_colour);
  }
  // "\cellx" completes the definition, so the properties above must come before it. Its value is
  // the cell's right edge measured across the row, not the cell's width.
  out += fmt::format("\\cellx{}", right_edge);
  return write(out) ? kRtfSuccess : kRtfTableFailed;
}

std::uint16_t Emitter::end_tablecell() {
  if (!file_) return kRtfNothingToDo;
  return write("\n\\cell ") ? kRtfSuccess : kRtfTableFailed;
}

std::uint16_t Emitter::write_rows(const std::vector<int>& column_widths,
                                  const std::vector<int>& row_heights,
                                  const std::vector<std::vector<RtfCell>>& rows) {
  // Both size lists must have at least one entry, since size() - 1 would wrap on an empty one;
  // `write_rtf_table_box` checks this before calling.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Rows past the heights take the last height.
    row_.height = Pt2Twip(row_heights[std::min(i, row_heights.size() - 1)]);
    std::uint16_t result = start_tablerow();
    if (result != kRtfSuccess) return result;
    long long edge = 0;
    std::size_t column = 0;
    for (const RtfCell& cell : rows[i]) {
      // With widths 100 and 50, a first cell spanning two columns ends at 150 points, or 3000
      // twips. A second cell lies past the list, takes 50 again and ends at 200 points, or 4000
      // twips. A span below one counts as one column.
      for (int spanned = 0; spanned < std::max(cell.columns, 1); ++spanned, ++column) {
        edge += column_widths[std::min(column, column_widths.size() - 1)];
      }
      // Only the merge state belongs to the single cell; the other cell settings stay as the
      // caller left them.
      cell_.vertical_merge = cell.vertical_merge;
      if ((result = start_tablecell(Pt2Twip(static_cast<double>(edge)))) != kRtfSuccess) {
        return result;
      }
      // The source's size: at the reader's default a narrow cell breaks its words apart.
      const std::string size = cell.font_size > 0 ? fmt::format("\\fs{}", cell.font_size) : "";
      // The space ends the last control word, so cell text starting with a digit is not read as
      // part of the font size.
      if (!write("\\intbl" + size + " " + to_rtf_unicode(escape_rtf(cell.text, kCellLineBreak)))) {
        return kRtfTableFailed;
      }
      if ((result = end_tablecell()) != kRtfSuccess) return result;
    }
    if ((result = end_tablerow()) != kRtfSuccess) return result;
  }
  return kRtfSuccess;
}

std::uint16_t Emitter::write_rtf_table_box(const std::vector<int>& column_widths,
                                           const std::vector<int>& row_heights,
                                           const std::vector<std::vector<RtfCell>>& rows,
                                           nimbel::common::Rect box) {
  // Nothing is opened for an empty table, and `write_rows` can rely on lists that are not empty.
  if (column_widths.empty() || row_heights.empty() || rows.empty()) return kRtfNothingToDo;
  // The table lies behind the text at order 10, so text boxes at 118 are drawn over it and
  // pictures at 0 lie below.
  const std::string opening =
      fmt::format("{{\\shp{{\\*\\shpinst\\shpleft{}\\shptop{}\\shpright{}\\shpbottom{}"
                  "\\shpbxpage\\shpbypage\\shpwr3\\shpfblwtxt1\\shpz10",
                  Pt2Twip(box.left), Pt2Twip(box.top), Pt2Twip(box.right), Pt2Twip(box.bottom)) +
      rtf_property("fBehindDocument", 1) + rtf_property("shapeType", 202) + rtf_property("fFlipH", 0) +
      rtf_property("fFlipV", 0) + rtf_property("txflTextFlow", 0) + "\n" + rtf_property("fLine", 0) +
      rtf_property("posrelh", 1) + "\n" + rtf_property("posrelv", 1) + "\n" + kShapeTextStart;
  if (!write(opening)) return 0;
  const std::uint16_t result = write_rows(column_widths, row_heights, rows);
  if (result != kRtfSuccess) return result;
  return write("}}}\n") ? kRtfSuccess : kRtfNothingToDo;
}

// The picture does not wrap the text: readers that let it push the flow move the shapes written
// after it to the next page.
std::uint16_t Emitter::load_image(const std::vector<std::uint8_t>& png, int width, int height,
                                  double left, double top, double right, double bottom) {
  if (!file_) return kRtfNothingToDo;
  // Widened before multiplying, so a large pixel count cannot overflow an int.
  const long long picture_width = static_cast<long long>(width) * kTwipsPerPixel;
  const long long picture_height = static_cast<long long>(height) * kTwipsPerPixel;
  // The line break after the last size word matters: the hexadecimal data follows directly, and
  // its leading digits would otherwise be read as part of that number.
  const std::string opening =
      fmt::format("\n{{\\shp{{\\*\\shpinst\\shpleft{}\\shptop{}\\shpright{}\\shpbottom{}"
                  "\\shpbxpage\\shpbypage\\shpfhdr0\\shpwr3\\shpwrk0\\shpz0",
                  Pt2Twip(left), Pt2Twip(top), Pt2Twip(right), Pt2Twip(bottom)) +
      rtf_property("shapeType", 1) + rtf_property("fBehindDocument", 1) + rtf_property("fFilled", 0) +
      rtf_property("fLine", 0) +
      fmt::format("{{\\sp{{\\sn pib}}{{\\sv{{\\pict\\pngblip"
                  "\\picw{}\\pich{}\\picwgoal{}\\pichgoal{}\n",
                  picture_width, picture_height, picture_width / kGoalPixelsPerInch,
                  picture_height / kGoalPixelsPerInch);
  // A failed step skips the rest. The five braces close the picture, the property value, the
  // property, the shape instructions and the shape.
  const bool written = write(opening) && write(bin_to_hex(png)) && write("}}}}}\n");
  return written ? kRtfSuccess : kRtfPictureFailed;
}

}  // namespace librtf
