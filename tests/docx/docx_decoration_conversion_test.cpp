// Underlines, strike-throughs and highlights drawn as paths become run properties of the words
// they decorate: no shape is left for them, and a word processor draws them on those words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <opencv2/core.hpp>
#include <pugixml.hpp>

#include "../api/scratch_folder.h"
#include "fixtures/decoration_fixtures.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/output_text.h"
#include "fixtures/pdf_word_boxes.h"
#include "fixtures/shell_command.h"
#include "fixtures/xml_parse.h"
#include "fixtures/zip_reader.h"
#include "morvent/morvent_c.h"
#include "pdf/reader_test_support.h"
#include "utils/image_codecs.h"

namespace docx_decoration_conversion {
namespace {

using morvent::fixtures::words_of;
using morvent::fixtures::DecoratedLine;
using morvent::fixtures::DrawnDecoration;
using morvent::fixtures::WordBox;

// What a word processor shows on the decorated words.
enum class Mark { kUnderline, kDoubleUnderline, kStrike, kDoubleStrike, kBackground };

// The run properties expected on the decorated words; empty texts and false flags are absent.
struct RunMarks {
  std::string underline;         // w:u/@w:val
  std::string underline_colour;  // w:u/@w:color
  bool strike = false;
  bool double_strike = false;
  std::string highlight;  // w:highlight/@w:val
  std::string shading;    // w:shd/@w:fill
};

struct Case {
  const char* name;
  DecoratedLine drawn;
  RunMarks expected;
  Mark shown;
  cv::Scalar background;  // BGR of a background mark
};

RunMarks underlined(const char* value, const char* colour = "") { return {value, colour, false, false, "", ""}; }
RunMarks struck(bool twice) { return {"", "", !twice, twice, "", ""}; }
RunMarks highlighted(const char* name) { return {"", "", false, false, name, ""}; }
RunMarks shaded(const char* fill) { return {"", "", false, false, "", fill}; }

DecoratedLine rule_line(const char* words, DrawnDecoration drawn, float thickness, float r = 0, float g = 0,
                        float b = 0) {
  return {words, drawn, thickness, r, g, b};
}

DecoratedLine box_line(const char* words, float r, float g, float b) {
  return {words, DrawnDecoration::kHighlight, 0.0f, r, g, b};
}

const Case kCases[] = {
    {"underline bar 0.5 pt black", rule_line("thin black bar", DrawnDecoration::kUnderlineBar, 0.5f),
     underlined("single"), Mark::kUnderline, {}},
    {"underline bar 1.5 pt red", rule_line("thick red bar", DrawnDecoration::kUnderlineBar, 1.5f, 0.8f),
     underlined("single", "cc0000"), Mark::kUnderline, {}},
    {"underline stroke 0.5 pt black", rule_line("thin black stroke", DrawnDecoration::kUnderlineStroke, 0.5f),
     underlined("single"), Mark::kUnderline, {}},
    {"underline stroke 1.5 pt blue",
     rule_line("thick blue stroke", DrawnDecoration::kUnderlineStroke, 1.5f, 0, 0, 0.8f), underlined("single", "0000cc"),
     Mark::kUnderline, {}},
    {"double underline", rule_line("twice underlined", DrawnDecoration::kDoubleUnderline, 0.5f), underlined("double"),
     Mark::kDoubleUnderline, {}},
    {"underlines of two runs meeting", rule_line("bold underlined words", DrawnDecoration::kRunUnderlines, 0.6f),
     underlined("single"), Mark::kUnderline, {}},
    {"strike-through", rule_line("struck once", DrawnDecoration::kStrike, 0.6f), struck(false), Mark::kStrike, {}},
    {"double strike-through", rule_line("struck twice", DrawnDecoration::kDoubleStrike, 0.5f), struck(true),
     Mark::kDoubleStrike, {}},
    {"yellow highlight", box_line("yellow marker", 1, 1, 0), highlighted("yellow"), Mark::kBackground, {0, 255, 255}},
    {"bright green highlight", box_line("green marker", 0, 1, 0), highlighted("green"), Mark::kBackground,
     {0, 255, 0}},
    {"magenta highlight", box_line("magenta marker", 1, 0, 1), highlighted("magenta"), Mark::kBackground,
     {255, 0, 255}},
    {"colour no highlight has", box_line("peach shading", 1, 0.8f, 0.6f), shaded("ffcc99"), Mark::kBackground,
     {153, 204, 255}},
};

std::vector<DecoratedLine> drawn_lines() {
  std::vector<DecoratedLine> lines;
  for (const Case& c : kCases) lines.push_back(c.drawn);
  return lines;
}

RunMarks marks_of(pugi::xml_node run) {
  const pugi::xml_node rPr = run.child("w:rPr");
  RunMarks marks;
  marks.underline = rPr.child("w:u").attribute("w:val").value();
  marks.underline_colour = rPr.child("w:u").attribute("w:color").value();
  marks.strike = rPr.child("w:strike");
  marks.double_strike = rPr.child("w:dstrike");
  marks.highlight = rPr.child("w:highlight").attribute("w:val").value();
  marks.shading = rPr.child("w:shd").attribute("w:fill").value();
  return marks;
}

bool operator==(const RunMarks& a, const RunMarks& b) {
  return a.underline == b.underline && a.underline_colour == b.underline_colour && a.strike == b.strike &&
         a.double_strike == b.double_strike && a.highlight == b.highlight && a.shading == b.shading;
}

std::ostream& operator<<(std::ostream& out, const RunMarks& m) {
  return out << "{u=" << m.underline << " colour=" << m.underline_colour << " strike=" << m.strike
             << " dstrike=" << m.double_strike << " highlight=" << m.highlight << " shd=" << m.shading << "}";
}

// One word of the document body with the marks of the run holding it.
struct MarkedWord {
  std::string text;
  RunMarks marks;
};

// The body's words in order; a word split over runs of different marks is marked "mixed".
std::vector<MarkedWord> marked_words(const pugi::xml_document& xml) {
  std::vector<MarkedWord> words;
  for (const pugi::xpath_node& paragraph : xml.select_nodes("//w:p")) {
    bool open = false;  // the last word may go on in the next run
    for (const pugi::xpath_node& run : paragraph.node().select_nodes(".//w:r[w:t]")) {
      const std::string text = run.node().child("w:t").text().get();
      const RunMarks marks = marks_of(run.node());
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') {
          open = false;
          continue;
        }
        if (!open) words.push_back({"", marks});
        if (!(words.back().marks == marks)) words.back().marks = {"mixed", "", false, false, "", ""};
        words.back().text += text[i];
        open = true;
      }
    }
  }
  return words;
}

// Index of the first word of `phrase` among `words`, or npos.
template <typename Word>
std::size_t find_phrase(const std::vector<Word>& words, const std::string& phrase) {
  const std::vector<std::string> wanted = words_of(phrase);
  for (std::size_t i = 0; i + wanted.size() <= words.size(); ++i) {
    bool all = true;
    for (std::size_t k = 0; k < wanted.size() && all; ++k) all = words[i + k].text == wanted[k];
    if (all) return i;
  }
  return std::string::npos;
}

// The marks expected on the words of `phrase`, and none on the words around it.
void expect_phrase_marks(const std::vector<MarkedWord>& words, const std::string& phrase, const RunMarks& expected) {
  const std::size_t at = find_phrase(words, phrase);
  ASSERT_NE(at, std::string::npos) << phrase << " is missing";
  const std::size_t count = words_of(phrase).size();
  for (std::size_t k = 0; k < count; ++k) EXPECT_EQ(words[at + k].marks, expected) << words[at + k].text;
  if (at > 0) {
    EXPECT_EQ(words[at - 1].marks, RunMarks{}) << "before: " << words[at - 1].text;
  }
  if (at + count < words.size()) {
    EXPECT_EQ(words[at + count].marks, RunMarks{}) << "after: " << words[at + count].text;
  }
}

// Top edges (points) of the page-anchored drawings.
std::vector<double> anchored_drawing_tops(const pugi::xml_document& xml) {
  constexpr double kEmuPerPoint = 12700.0;
  std::vector<double> tops;
  for (const pugi::xpath_node& anchor : xml.select_nodes("//wp:anchor")) {
    const pugi::xml_node vertical = anchor.node().child("wp:positionV");
    tops.push_back(vertical.child("wp:posOffset").text().as_double() / kEmuPerPoint);
  }
  return tops;
}

class DocxDecorationConversionTest : public morvent::base::testing::ReaderTest {
 protected:
  void convert() {
    const std::string pdf = morvent::fixtures::decorations_pdf("decorations.pdf", drawn_lines());
    ASSERT_FALSE(pdf.empty());
    docx_ = scratch_.file("decorations.docx");
    CConvertOptions options{};
    options.layout_mode = 1;  // as the host converts to DOCX
    options.extract_images = true;
    options.extract_annotations = true;
    ASSERT_EQ(Zorv_StartPDFToWord(pdf.c_str(), "", docx_.c_str(), options, nullptr), 0);
    const auto entries = morvent::fixtures::zip_entries(docx_);
    ASSERT_TRUE(entries.count("word/document.xml"));
    ASSERT_TRUE(xml_.load_string(entries.at("word/document.xml").c_str(), morvent::fixtures::kKeepBlanks));
  }

  morvent::testing::ScratchFolder scratch_;
  std::string docx_;
  pugi::xml_document xml_;
};

TEST_F(DocxDecorationConversionTest, DecorationsBecomeRunPropertiesOfTheirWords) {
  ASSERT_NO_FATAL_FAILURE(convert());
  EXPECT_OOXML_VALID(docx_);
  const std::vector<MarkedWord> words = marked_words(xml_);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    expect_phrase_marks(words, c.drawn.words, c.expected);
  }
  expect_phrase_marks(words, morvent::fixtures::kHighlightedCellWords, highlighted("yellow"));
  expect_phrase_marks(words, morvent::fixtures::kWrappedHighlightWords, highlighted("green"));
  expect_phrase_marks(words, morvent::fixtures::kShadedCellText, {});
  expect_phrase_marks(words, morvent::fixtures::kRuledHeading, {});
  for (const char* word : morvent::fixtures::kRuledRowWords) expect_phrase_marks(words, word, {});

  const pugi::xml_node shaded_cell =
      xml_.select_node("//w:tc[contains(., 'shaded cell')]/w:tcPr/w:shd").node();
  EXPECT_STREQ(shaded_cell.attribute("w:fill").value(), "d9d9d9") << "the cell keeps its shading";

  // The decorated lines lie between y = 58 and y = 405 (baselines 70 to 400): no drawing is
  // left there. The rules under the heading (y = 444) and under the borderless table's header
  // row (y = 583), which decorate no words, stay drawings.
  const std::vector<double> tops = anchored_drawing_tops(xml_);
  for (const double top : tops) EXPECT_FALSE(top > 55 && top < 410) << "a drawing at y = " << top;
  const auto drawn_at = [&tops](double y) {
    return std::any_of(tops.begin(), tops.end(), [y](double top) { return std::fabs(top - y) < 3; });
  };
  EXPECT_TRUE(drawn_at(444)) << "the heading's rule";
  EXPECT_TRUE(drawn_at(553)) << "the rule under the header row";
}

// A rendered page: its words and its raster at three pixels per point.
struct RenderedPage {
  std::vector<WordBox> words;
  cv::Mat raster;  // BGR
  static constexpr double kScale = 3.0;
};

// The word's box in raster pixels, without its bottom edge (where a table's rule may run).
cv::Rect pixels_of(const WordBox& word, const cv::Mat& raster) {
  constexpr double kFoot = 0.97;
  const double s = RenderedPage::kScale;
  const cv::Rect box(static_cast<int>(word.left * s), static_cast<int>(word.top * s),
                     static_cast<int>(std::ceil((word.right - word.left) * s)),
                     static_cast<int>(kFoot * word.height() * s));
  return box & cv::Rect(0, 0, raster.cols, raster.rows);
}

// Rows of the word's box that ink covers from end to end, as shares of the box's height from
// its top.
std::vector<double> ruled_rows(const RenderedPage& page, const WordBox& word) {
  constexpr double kCoveredShare = 0.9;
  constexpr int kInk = 140;  // darker than this (the mean of the channels) is ink
  const cv::Rect box = pixels_of(word, page.raster);
  std::vector<double> rows;
  for (int y = box.y; y < box.y + box.height; ++y) {
    int inked = 0;
    for (int x = box.x; x < box.x + box.width; ++x) {
      const cv::Vec3b p = page.raster.at<cv::Vec3b>(y, x);
      if ((p[0] + p[1] + p[2]) / 3 < kInk) ++inked;
    }
    if (inked >= kCoveredShare * box.width) rows.push_back((y - box.y) / (word.height() * RenderedPage::kScale));
  }
  return rows;
}

// Groups of neighbouring ruled rows: the rules drawn over the word.
std::vector<double> rules_over(const RenderedPage& page, const WordBox& word) {
  std::vector<double> rules;
  double last = -1;
  for (const double row : ruled_rows(page, word)) {
    if (rules.empty() || row - last > 1.5 / (word.height() * RenderedPage::kScale)) rules.push_back(row);
    last = row;
  }
  return rules;
}

// Share of the word box's pixels within a small distance of `colour`.
double background_share(const RenderedPage& page, const WordBox& word, const cv::Scalar& colour) {
  const cv::Rect box = pixels_of(word, page.raster);
  int close = 0;
  for (int y = box.y; y < box.y + box.height; ++y) {
    for (int x = box.x; x < box.x + box.width; ++x) {
      const cv::Vec3b p = page.raster.at<cv::Vec3b>(y, x);
      const double d = std::abs(p[0] - colour[0]) + std::abs(p[1] - colour[1]) + std::abs(p[2] - colour[2]);
      if (d < 60) ++close;
    }
  }
  return box.area() > 0 ? static_cast<double>(close) / box.area() : 0.0;
}

// Words and the mark a rendering must show on them.
struct Shown {
  std::string words;
  Mark mark;
  cv::Scalar background;
};

std::vector<Shown> shown_marks() {
  std::vector<Shown> shown;
  for (const Case& c : kCases) shown.push_back({c.drawn.words, c.shown, c.background});
  shown.push_back({morvent::fixtures::kHighlightedCellWords, Mark::kBackground, {0, 255, 255}});
  shown.push_back({morvent::fixtures::kWrappedHighlightWords, Mark::kBackground, {0, 255, 0}});
  return shown;
}

// The rules and background the rendering shows on one word, as the mark expects them. In a word
// box (the font's ascent to its descent) an underline lies at about 0.8 of the height, below
// the baseline, a strike-through about half way down.
void expect_mark(const RenderedPage& page, const WordBox& word, const Shown& c) {
  const std::vector<double> rules = rules_over(page, word);
  const auto count_between = [&rules](double from, double to) {
    return std::count_if(rules.begin(), rules.end(), [=](double r) { return r >= from && r <= to; });
  };
  switch (c.mark) {
    case Mark::kUnderline:
      EXPECT_EQ(count_between(0.7, 1.0), 1) << word.text;
      break;
    case Mark::kDoubleUnderline:
      EXPECT_EQ(count_between(0.7, 1.0), 2) << word.text;
      break;
    case Mark::kStrike:
      EXPECT_EQ(count_between(0.35, 0.68), 1) << word.text;
      break;
    case Mark::kDoubleStrike:
      EXPECT_EQ(count_between(0.35, 0.68), 2) << word.text;
      break;
    case Mark::kBackground:
      EXPECT_GT(background_share(page, word, c.background), 0.3) << word.text;
      break;
  }
}

// The word shows no rule and none of the mark's background.
void expect_unmarked(const RenderedPage& page, const WordBox& word, const Shown& c) {
  EXPECT_TRUE(rules_over(page, word).empty()) << word.text;
  if (c.mark == Mark::kBackground) {
    EXPECT_LT(background_share(page, word, c.background), 0.05) << word.text;
  }
}

TEST_F(DocxDecorationConversionTest, AWordProcessorDrawsTheDecorationsOnTheSameWords) {
  MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdftoppm", "pdftotext");
  ASSERT_NO_FATAL_FAILURE(convert());
  const std::string profile = "file://" + scratch_.file("profile");
  morvent::fixtures::run_command("timeout 180 soffice -env:UserInstallation=" + profile +
                                 " --headless --norestore --convert-to pdf --outdir '" + scratch_.path() + "' '" +
                                 docx_ + "' 2>&1");
  const std::string pdf = scratch_.file("decorations.pdf");
  morvent::fixtures::run_command("pdftoppm -r 216 -png -f 1 -l 1 '" + pdf + "' '" + scratch_.file("page") + "' 2>&1");
  RenderedPage page;
  page.words = morvent::fixtures::pdf_page_words(pdf, 1).words;
  page.raster = morvent::utils::ImageCodecs::read(scratch_.file("page-1.png"), cv::IMREAD_COLOR);
  ASSERT_FALSE(page.raster.empty()) << "no rendered page";
  for (const Shown& c : shown_marks()) {
    SCOPED_TRACE(c.words);
    const std::size_t at = find_phrase(page.words, c.words);
    ASSERT_NE(at, std::string::npos) << c.words << " is not on the rendered page";
    const std::size_t count = words_of(c.words).size();
    for (std::size_t k = 0; k < count; ++k) expect_mark(page, page.words[at + k], c);
    if (at > 0) expect_unmarked(page, page.words[at - 1], c);
    if (at + count < page.words.size()) expect_unmarked(page, page.words[at + count], c);
  }
}

}  // namespace
}  // namespace docx_decoration_conversion
