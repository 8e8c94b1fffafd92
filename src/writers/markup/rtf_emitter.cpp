/*
 * Builds RTF text from the current format structures and appends it to one open file. Opening
 * writes the header and document words, sections and paragraphs follow, and closing adds the final
 * brace that the header's first brace needs. Callers fill a structure through its getter and then
 * call the matching write method. Each write passes through one function that remembers failures,
 * so a caller may ignore single results and ask once at the end.
 */
#include "writers/markup/rtf_emitter.h"

#include <array>

#include "fmt/format.h"
#include "writers/markup/rtf_text.h"

namespace librtf {

namespace {

// Used when no font list is given. The number after "\f" is what a paragraph's font setting refers
// to.
constexpr const char* kDefaultFonts =
    "{\\f0\\froman\\fcharset0\\cpg1252 Times New Roman}"
    "{\\f1\\fswiss\\fcharset0\\cpg1252 Arial}"
    "{\\f2\\fmodern\\fcharset0\\cpg1252 Courier New}"
    "{\\f3\\fscript\\fcharset0\\cpg1252 Cursive}"
    "{\\f4\\fdecor\\fcharset0\\cpg1252 Old English}"
    "{\\f5\\ftech\\fcharset0\\cpg1252 Symbol}"
    "{\\f6\\fbidi\\fcharset0\\cpg1252 Miriam}";
// Colours are numbered by position from 0, so here black is 0 and white is 7. A list passed to
// `open` replaces the table and with it these numbers.
constexpr const char* kDefaultColours =
    "\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green255\\blue0;"
    "\\red0\\green0\\blue255;\\red255\\green255\\blue0;\\red255\\green0\\blue255;"
    "\\red0\\green255\\blue255;\\red255\\green255\\blue255;\\red128\\green0\\blue0;"
    "\\red0\\green128\\blue0;\\red0\\green0\\blue128;\\red128\\green128\\blue0;"
    "\\red128\\green0\\blue128;\\red0\\green128\\blue128;\\red128\\green128\\blue128;";
// Text boxes are drawn 10% taller than their box, so the last line is not cut; the box grows
// from its top, so a box at the page's foot stays on its page.
constexpr double kTextBoxHeightFactor = 1.1;

// In this and the following tables the position is the format's numeric setting, so entries must
// not be reordered.
constexpr std::array<const char*, 5> kSectionBreaks = {"\\sbknone", "\\sbkcol", "\\sbkpage",
                                                       "\\sbkeven", "\\sbkodd"};
constexpr std::array<const char*, 4> kParagraphBreaks = {"", "\\page", "\\column", "\\line"};
constexpr std::array<const char*, 4> kAlignments = {"\\ql", "\\qc", "\\qr", "\\qj"};
constexpr std::array<const char*, 4> kTabKinds = {"", "\\tqc", "\\tqr", "\\tqdec"};
constexpr std::array<const char*, 7> kTabLeaders = {"",        "\\tldot", "\\tlmdot", "\\tlhyph",
                                                    "\\tlul", "\\tlth",  "\\tleq"};
constexpr std::array<const char*, 6> kBorderSides = {"",         "\\brdrt", "\\brdrb",
                                                     "\\brdrl", "\\brdrr", "\\box"};
constexpr std::array<const char*, 18> kUnderlines = {
    "\\ulnone",    "\\ul",        "\\uld",         "\\uldash",     "\\uldashd",  "\\uldashdd",
    "\\uldb",      "\\ulhwave",   "\\ulldash",     "\\ulth",       "\\ulthd",    "\\ulthdash",
    "\\ulthdashd", "\\ulthdashdd", "\\ulthldash", "\\ululdbwave", "\\ulw",      "\\ulwave"};

// Text box properties: no inner margins and no wrapping, so the text keeps its source lines
// within the width its source had.
std::string text_box_fit() {
  return rtf_property("dxTextLeft", 0) + rtf_property("dxTextRight", 0) +
         rtf_property("dyTextTop", 0) + rtf_property("dyTextBottom", 0) +
         rtf_property("WrapText", 2);
}

std::vector<std::string> split(const char* list) {
  std::vector<std::string> pieces;
  std::string piece;
  for (const char* c = list; *c != '\0'; ++c) {
    // Empty pieces are dropped, so "a;;b" gives two pieces, not three, and a trailing semicolon
    // adds none. In a colour list a blank component therefore shifts the ones after it.
    if (*c != ';') {
      piece += *c;
    } else if (!piece.empty()) {
      pieces.push_back(std::move(piece));
      // A moved-from string has an unspecified value, so it is cleared before the next piece is
      // collected.
      piece.clear();
    }
  }
  if (!piece.empty()) pieces.push_back(std::move(piece));
  return pieces;
}

// Gives "\b" for on and "\b0" for off. Writing the off form too makes the run independent of the
// formatting in force before it.
std::string on_off(bool on, const char* word) { return std::string(word) + (on ? "" : "0"); }

std::string character_words(const RTF_PARAGRAPH_FORMAT& p) {
  // Font and colour are positions in the header's tables, and "\fs" counts half points, so 24 is
  // 12-point text.
  std::string out = fmt::format("\\animtext{}\\expndtw{}\\kerning{}\\charscalex{}\\f{}\\fs{}\\cf{}",
                                p.animation, p.expansion, p.kerning, p.horizontal_scale, p.font,
                                p.font_size, p.colour);
  out += on_off(p.bold, "\\b") + on_off(p.all_capitals, "\\caps");
  out += p.double_strike ? "\\striked1" : "\\striked0";
  if (p.emboss) out += "\\embo";
  if (p.engrave) out += "\\impr";
  out += on_off(p.italic, "\\i") + on_off(p.outline, "\\outl") + on_off(p.shadow, "\\shad") +
         on_off(p.small_capitals, "\\scaps") + on_off(p.strike, "\\strike");
  if (p.subscript) out += "\\sub";
  if (p.superscript) out += "\\super";
  out += rtf_word(kUnderlines, p.underline);
  // Right-to-left characters take the associated font, size, bold and italic.
  if (p.right_to_left) {
    out += fmt::format("\\rtlch\\af{}\\afs{}{}{}", p.font, p.font_size, on_off(p.bold, "\\ab"),
                       on_off(p.italic, "\\ai"));
  }
  return out;
}

// The tab stop, numbering, border and shading words of a paragraph, each when switched on.
std::string paragraph_decorations(const RTF_PARAGRAPH_FORMAT& p) {
  std::string out;
  if (p.tab_stop_on) {
    // The kind and leader words apply to the next tab stop, so they must stand before "\tx".
    out += fmt::format("{}{}\\tx{}", rtf_word(kTabKinds, p.tab_kind),
                       rtf_word(kTabLeaders, p.tab_leader), p.tab_position);
  }
  if (p.numbering_on) {
    // Doubled braces come out as single ones, which puts the numbering words into a "{\*\pn ...}"
    // group of their own.
    out += fmt::format("{{\\*\\pn\\pnlvl{}\\pnsp{}\\pntxtb {}}}", p.numbering_level,
                       p.numbering_indent, p.bullet);
  }
  const RTF_BORDER_FORMAT& border = p.border;
  if (border.on) {
    // The side word opens the border definition; the style, width, spacing and colour after it
    // belong to that side.
    out += fmt::format("{}{}\\brdrw{}\\brsp{}\\brdrcf{}", rtf_word(kBorderSides, border.side),
                       Emitter::get_bordername(border.style), border.width, border.spacing,
                       border.colour);
  }
  const RTF_SHADING_FORMAT& shading = p.shading;
  if (shading.on) {
    out += fmt::format("\\shading{}{}\\cfpat{}\\cbpat{}", shading.intensity,
                       Emitter::get_shadingname(shading.pattern, false), shading.pattern_colour,
                       shading.background_colour);
  }
  return out;
}

std::string paragraph_words(const RTF_PARAGRAPH_FORMAT& p) {
  std::string out;
  // "\par" ends the paragraph before this one. "\pard" then resets the paragraph properties, so
  // the alignment, direction and decorations must come after it.
  if (p.new_paragraph) out += "\\par";
  if (p.default_paragraph) out += "\\pard";
  out += p.in_table ? "\\intbl" : "\\plain";
  // The line break ends the last control word and is not text to an RTF reader.
  out += "\\hyphpar\\overflow\\cwrap\n";
  out += rtf_word(kParagraphBreaks, p.break_kind);
  out += rtf_word(kAlignments, p.alignment);
  if (p.right_to_left) out += "\\rtlpar";
  return out + paragraph_decorations(p);
}

}  // namespace

Emitter::Emitter() {
  fonts_ = kDefaultFonts;
  colours_ = kDefaultColours;
}

// Goes through `close` because the file pointer's own deleter would close the file without the
// closing brace.
Emitter::~Emitter() { close(); }

bool Emitter::write(const std::string& bytes) {
  // Writing without an open file also counts as a failure.
  const bool whole =
      file_ && std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) == bytes.size();
  // Once set, the flag stays until the next `open`, so a later good write cannot hide a lost
  // piece.
  failed_ = failed_ || !whole;
  return whole;
}

std::uint16_t Emitter::open(const std::string& path, const char* fonts, const char* colours,
                            const RTF_DOCUMENT_FORMAT* format) {
  // Finishes a document still open from an earlier call before its tables and formats are
  // replaced.
  close();
  fonts_ = kDefaultFonts;
  colours_ = kDefaultColours;
  set_defaultformat();
  if (fonts != nullptr && *fonts != '\0') set_fonttable(fonts);
  if (colours != nullptr && *colours != '\0') set_colortable(colours);
  // Has to follow `set_defaultformat`, which would otherwise overwrite the caller's document
  // format.
  if (format != nullptr) document_ = *format;
  // Cleared after `close` above, whose last write may have set it for the previous document.
  failed_ = false;
  // Binary mode keeps line breaks as single bytes on Windows too.
  file_.reset(std::fopen(path.c_str(), "wb"));
  if (!file_) return kRtfCreateFailed;
  if (!write_header()) {
    // Drops the file without the closing words; a later `close` then finds nothing open and
    // reports success. The failure remains visible in `failed`.
    file_.reset();
    return kRtfHeaderFailed;
  }
  if (!write_documentformat()) {
    file_.reset();
    return kRtfDocumentFormatFailed;
  }
  return kRtfSuccess;
}

std::uint16_t Emitter::close() {
  paragraph_.text.clear();
  paragraph_.has_text = false;
  if (!file_) return kRtfSuccess;
  write("\n\\par}");
  // The pointer is released first so that its deleter does not close the file a second time.
  // Closing flushes buffered bytes, so it can fail although the writes before it succeeded.
  const bool closed = std::fclose(file_.release()) == 0;
  failed_ = failed_ || !closed;
  return closed ? kRtfSuccess : kRtfCloseFailed;
}

void Emitter::set_fonttable(const char* list) {
  if (list == nullptr) return;
  // An empty list leaves an empty table, and the header then omits the font group. Changes after
  // `open` do not reach the file, because the header is already written.
  fonts_.clear();
  const std::vector<std::string> names = split(list);
  for (std::size_t n = 0; n < names.size(); ++n) {
    // "Times New Roman;Arial;" gives the groups numbered "\f0" and "\f1".
    fonts_ += fmt::format("{{\\f{}\\fnil\\fcharset0\\cpg1252 {}}}", n, names[n]);
  }
}

// Pieces are read three at a time; an incomplete last triple is left out.
void Emitter::set_colortable(const char* list) {
  if (list == nullptr) return;
  colours_.clear();
  const std::vector<std::string> pieces = split(list);
  // Twelve pieces make four colours, with i at 0, 3, 6 and 9. Fourteen make the same four, because
  // at i = 12 the third piece is absent. Adding to i rather than subtracting from the size avoids
  // unsigned wraparound on a short list.
  for (std::size_t i = 0; i + 2 < pieces.size(); i += 3) {
    colours_ += fmt::format("\\red{}\\green{}\\blue{};", pieces[i], pieces[i + 1], pieces[i + 2]);
  }
}

void Emitter::set_defaultformat() {
  // The document format is reset as well, which is harmless once `open` has written it. The
  // paragraph's stored text goes too, so call this only after the paragraph is out.
  document_ = {};
  section_ = {};
  paragraph_ = {};
  row_ = {};
  cell_ = {};
}

bool Emitter::write_header() {
  // The first brace stays open for the whole document; `close` supplies its partner.
  std::string header = "{\\rtf1\\ansi\\ansicpg65001\\deff0";
  if (!fonts_.empty()) header += "{\\fonttbl" + fonts_ + "}";
  if (!colours_.empty()) header += "{\\colortbl" + colours_ + "}";
  header += "{\\*\\generator librtf v1.2;}\\uc1\n{\\info{\\author none}{\\company none}}";
  return write(header);
}

bool Emitter::write_documentformat() {
  const RTF_DOCUMENT_FORMAT& d = document_;
  std::string out = fmt::format(
      "\\viewkind{}\\viewscale{}\\paperw{}\\paperh{}\\margl{}\\margr{}\\margt{}\\margb{}\\gutter{}",
      d.view_kind, d.view_scale, d.paper_width, d.paper_height, d.margin_left, d.margin_right,
      d.margin_top, d.margin_bottom, d.gutter);
  if (d.facing_pages) out += "\\facingp";
  if (d.annotations_only) out += "\\annotprot";
  return write(out);
}

bool Emitter::write_sectionformat() {
  const RTF_SECTION_FORMAT& s = section_;
  std::string out = "\n";
  // "\sect" ends the section before, and "\sectd" resets the properties for the new one. Both must
  // precede the words below, or the reset would undo them.
  if (s.new_section) out += "\\sect";
  if (s.default_section) out += "\\sectd";
  if (s.page_number_on) out += fmt::format("\\pgnx{}\\pgny{}", s.page_number_x, s.page_number_y);
  out += rtf_word(kSectionBreaks, s.break_kind);
  if (s.columns_on) {
    out += fmt::format("\\cols{}\\colsx{}", s.column_count, s.column_spacing);
    if (s.line_between_columns) out += "\\linebetcol";
  }
  out += fmt::format(
      "\\pgwsxn{}\\pghsxn{}\\marglsxn{}\\margrsxn{}\\margtsxn{}\\margbsxn{}\\guttersxn{}"
      "\\headery{}\\footery{}",
      s.page_width, s.page_height, s.margin_left, s.margin_right, s.margin_top, s.margin_bottom,
      s.gutter, s.header_distance, s.footer_distance);
  return write(out);
}

std::uint16_t Emitter::start_paragraph(const char* text, bool new_paragraph, bool in_box,
                                       nimbel::common::Rect box) {
  paragraph_.text.clear();
  paragraph_.has_text = text != nullptr;
  // A null text writes nothing, while an empty string still writes its format and, if asked, its
  // box.
  if (text == nullptr) return kRtfNothingToDo;
  paragraph_.text = text;
  paragraph_.new_paragraph = new_paragraph;
  const bool written = in_box ? write_paragraphformat_box(box) : write_paragraphformat();
  return written ? kRtfSuccess : kRtfParagraphFailed;
}

bool Emitter::write_paragraphformat() {
  const RTF_PARAGRAPH_FORMAT& p = paragraph_;
  // Without text nothing is written, and the result only tells whether a file is open.
  if (!p.has_text) return static_cast<bool>(file_);
  if (p.tab_only) return write("\\tab " + p.text);
  // The indents and spacing follow the "\pard" among the paragraph words, which would reset them.
  // The single space before the text ends the last control word and is not shown.
  return write('\n' + paragraph_words(p) +
               fmt::format("\\fi{}\\li{}\\ri{}\\sb{}\\sa{}\\sl{}", p.first_line_indent,
                           p.left_indent, p.right_indent, p.space_before, p.space_after,
                           p.line_spacing) +
               character_words(p) + " " + p.text);
}

bool Emitter::write_paragraphformat_box(nimbel::common::Rect box) {
  const int top = Pt2Twip(box.top);
  // Only the height is stretched. A box from 100 to 120 points runs from 2000 to 2400 twips and is
  // written as 2000 to 2440.
  const int bottom = top + static_cast<int>((Pt2Twip(box.bottom) - top) * kTextBoxHeightFactor);
  // Order 118 puts text boxes above tables (10) and pictures (0). The shape is positioned from the
  // page's corner, so the margins do not move it.
  const std::string opening =
      fmt::format("{{\\shp{{\\*\\shpinst\\shpleft{}\\shptop{}\\shpright{}\\shpbottom{}"
                  "\\shpbxpage\\shpbypage\\shpwr3\\shpfblwtxt0\\shpz118",
                  Pt2Twip(box.left), top, Pt2Twip(box.right), bottom) +
      rtf_property("fBehindDocument", 0) + rtf_property("shapeType", 202) +
      rtf_property("fFlipH", 0) + rtf_property("fFlipV", 0) + rtf_property("txflTextFlow", 0) +
      "\n" + rtf_property("fLine", 0) + rtf_property("fFilled", 0) + text_box_fit() +
      rtf_property("posrelh", 1) + "\n" + rtf_property("posrelv", 1) + "\n" + kShapeTextStart;
  if (!write(opening)) return false;
  // The box already places the text, so indents would shift it. A leading "\par" would put an
  // empty line at its top, which is why the caller's `new_paragraph` has no effect in a box.
  paragraph_.left_indent = 0;
  paragraph_.right_indent = 0;
  paragraph_.new_paragraph = false;
  paragraph_.default_paragraph = true;
  paragraph_.in_table = false;
  // The three braces close the shape text, the shape instructions and the shape, in that order.
  return write_paragraphformat() && write("}}}\n");
}

}  // namespace librtf
