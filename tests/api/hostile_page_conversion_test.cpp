// Pages that once crashed the path rasteriser (SIGSEGV in FreeType's stroker), stalled a
// conversion or left invalid output behind result 0: each converts to every format with
// result 0 into a well-formed output that holds only characters XML allows.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "fixtures/hostile_page_fixtures.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/output_text.h"
#include "fixtures/zip_reader.h"
#include "model/utf8.h"
#include "model/vel_logger.h"
#include "model/xml_chars.h"
#include "morvent/morvent_c.h"
#include "pdf/paths/path_picture_budget.h"
#include "pdf/reader_test_support.h"
#include "scratch_folder.h"

namespace hostile_page_conversion {
namespace {

using ConversionFunction = int (*)(const char*, const char*, const char*, CConvertOptions,
                                   CConvertCallback*);
using morvent::testing::ScratchFolder;

struct Format {
  const char* name;
  ConversionFunction convert;
  const char* output;  // the name given to the conversion
};

const Format kFormats[] = {
    {"docx", Zorv_StartPDFToWord, "out.docx"}, {"xlsx", Zorv_StartPDFToExcel, "out.xlsx"},
    {"pptx", Zorv_StartPDFToPpt, "out.pptx"},  {"html", Zorv_StartPDFToHtml, "out.html"},
    {"md", Zorv_StartPDFToMarkdown, "out.md"}, {"rtf", Zorv_StartPDFToRtf, "out.rtf"},
    {"txt", Zorv_StartPDFToTxt, "out.txt"},    {"json", Zorv_StartPDFToJson, "out.json"},
};

// The options the command-line host converts with: images and annotations kept, but for JSON,
// whose images would turn the result into a zip.
CConvertOptions host_options(const std::string& format = "") {
  CConvertOptions options{};
  options.extract_images = format != "json";
  options.extract_annotations = true;
  options.image_scale = 2.0f;
  options.ocr_mode = 2;
  options.image_type = 3;
  return options;
}

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first character of `text` that XML 1.0 forbids, described; empty when there is none.
std::string forbidden_character(const std::string& name, const std::string& text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t at = pos;
    const char32_t cp = morvent::utils::utf8::decode_next(text, &pos);
    if (!morvent::utils::is_xml_char(cp)) return name + ": code point " + std::to_string(cp) + " at " + std::to_string(at);
  }
  return {};
}

// Every text the output holds: the file itself, or each entry of its package.
std::map<std::string, std::string> output_texts(const Format& format, const ScratchFolder& scratch) {
  const std::string name = format.name;
  if (name == "docx" || name == "xlsx" || name == "pptx") {
    std::map<std::string, std::string> texts;
    for (auto& [entry, bytes] : morvent::fixtures::zip_entries(scratch.file(format.output))) {
      if (entry.ends_with(".xml") || entry.ends_with(".rels")) texts[entry] = bytes;
    }
    return texts;
  }
  if (name == "md") {
    std::map<std::string, std::string> texts;
    for (auto& [entry, bytes] : morvent::fixtures::markdown_outputs(scratch.file(format.output))) {
      if (entry.ends_with(".md")) texts[entry] = bytes;
    }
    return texts;
  }
  return {{format.output, file_text(scratch.file(format.output))}};
}

void expect_well_formed(const Format& format, const ScratchFolder& scratch, const std::string& label) {
  const std::string name = format.name;
  const std::map<std::string, std::string> texts = output_texts(format, scratch);
  ASSERT_FALSE(texts.empty()) << label << ": no output";
  for (const auto& [entry, text] : texts) {
    EXPECT_EQ(forbidden_character(entry, text), "") << label;
  }
  if (name == "docx" || name == "xlsx" || name == "pptx") EXPECT_OOXML_VALID(scratch.file(format.output));
  if (name == "json") {
    rapidjson::Document parsed;
    EXPECT_FALSE(parsed.Parse(texts.begin()->second.c_str()).HasParseError()) << label;
  }
  if (name == "rtf") {
    EXPECT_EQ(texts.begin()->second.rfind("{\\rtf1", 0), 0u) << label;
  }
}

// Converts the fixture to every format, each into a folder of its own.
void expect_clean_conversions(const std::string& fixture, const std::string& label) {
  ASSERT_FALSE(fixture.empty()) << label;
  for (const Format& format : kFormats) {
    const ScratchFolder scratch;
    const std::string what = label + " to " + format.name;
    ASSERT_EQ(format.convert(fixture.c_str(), "", scratch.file(format.output).c_str(), host_options(format.name),
                             nullptr),
              0)
        << what;
    expect_well_formed(format, scratch, what);
  }
}

using HostilePageConversionTest = morvent::base::testing::ReaderTest;

TEST_F(HostilePageConversionTest, HugeAndTinyMatrixBeforeOrdinaryDrawing) {
  expect_clean_conversions(morvent::fixtures::extreme_matrix_pdf("1e30 -1e30 1e-30 0.0000001 1 0"),
                           "1e30 -1e30 1e-30 0.0000001 1 0 cm");
}

TEST_F(HostilePageConversionTest, HugeScaleMatrixBeforeOrdinaryDrawing) {
  expect_clean_conversions(morvent::fixtures::extreme_matrix_pdf("9999999999999 0.0000001 -1 -1 1 0"),
                           "9999999999999 0.0000001 -1 -1 1 0 cm");
}

TEST_F(HostilePageConversionTest, AbsurdCoordinatesStrokedAtANegativeWidth) {
  expect_clean_conversions(morvent::fixtures::hostile_coordinates_pdf(), "hostile coordinates");
}

TEST_F(HostilePageConversionTest, DensePatternOverLongAndShortStrokes) {
  expect_clean_conversions(morvent::fixtures::dense_dash_pdf(), "[0.001 0.001] 99999 d");
}

TEST_F(HostilePageConversionTest, TextWithCharactersXmlForbids) {
  expect_clean_conversions(morvent::fixtures::control_character_text_pdf(), "control characters");
}

TEST_F(HostilePageConversionTest, PageNarrowerThanAnySlideOrWordPage) {
  expect_clean_conversions(morvent::fixtures::sub_point_page_pdf(), "0.000001 pt wide page");
  const ScratchFolder scratch;
  const std::string input = morvent::fixtures::sub_point_page_pdf();
  ASSERT_EQ(Zorv_StartPDFToWord(input.c_str(), "", scratch.file("out.docx").c_str(), host_options(), nullptr), 0);
  const std::string body = morvent::fixtures::zip_entries(scratch.file("out.docx"))["word/document.xml"];
  EXPECT_NE(body.find("<w:pgSz w:w=\"144\""), std::string::npos) << "the narrowest page Word takes";
}

// The formats these pages stalled in, each under the picture budget of its own.
void expect_clean_conversion(const std::string& fixture, const Format& format, const std::string& label) {
  ASSERT_FALSE(fixture.empty()) << label;
  const ScratchFolder scratch;
  ASSERT_EQ(format.convert(fixture.c_str(), "", scratch.file(format.output).c_str(), host_options(format.name),
                           nullptr),
            0)
      << label;
  expect_well_formed(format, scratch, label);
}

const Format& format_named(const std::string& name) {
  for (const Format& format : kFormats) {
    if (format.name == name) return format;
  }
  return kFormats[0];
}

TEST_F(HostilePageConversionTest, FormDrawnTwoHundredTimes) {
  expect_clean_conversion(morvent::fixtures::repeated_form_pdf(200), format_named("docx"), "a form drawn 200 times");
}

TEST_F(HostilePageConversionTest, ImageDrawnTwoHundredTimes) {
  expect_clean_conversion(morvent::fixtures::repeated_image_pdf(200), format_named("docx"), "an image drawn 200 times");
}

TEST_F(HostilePageConversionTest, FiftyThousandSmallRectangles) {
  expect_clean_conversion(morvent::fixtures::many_rectangles_pdf(50000), format_named("json"),
                          "50000 rectangles");
}

// Every pair of these curves overlaps some other; the page's path and proof budgets keep the
// conversion short (its time is in the DOCX conversion benchmark).
TEST_F(HostilePageConversionTest, FiveThousandOverlappingFilledCurves) {
  expect_clean_conversion(morvent::fixtures::overlapping_curves_pdf(5000), format_named("docx"),
                          "5000 overlapping curves");
}

// A page past the path picture budget gets one picture of its paths instead of one per group;
// the log record says so. To plain text, whose conversion draws the pictures too.
void expect_one_page_picture(const std::string& input, const std::string& label) {
  ASSERT_FALSE(input.empty()) << label;
  const auto convert = [&input] {
    morvent::base::testing::run_logged_then_exit([&input] {
      const ScratchFolder scratch;
      const int result =
          Zorv_StartPDFToTxt(input.c_str(), "", scratch.file("out.txt").c_str(), host_options(), nullptr);
      morvent::log_format(morvent::kLogInfo, "conversion result {}", result);
    });
  };
  EXPECT_EXIT(convert(), ::testing::ExitedWithCode(0),
              "Page paths drawn as one picture: [^\n]*\n(.|\n)*conversion result 0\n")
      << label;
}

TEST_F(HostilePageConversionTest, FormDrawnAThousandTimesIsOnePicture) {
  expect_one_page_picture(morvent::fixtures::repeated_form_pdf(1000), "a form drawn 1000 times");
}

// Word output cuts a picture around the texts painted between its paths; a page whose picture
// would be cut into more pieces than a page may have pictures keeps it whole.
TEST_F(HostilePageConversionTest, FormDrawnAThousandTimesInWordKeepsFewPictures) {
  const std::string input = morvent::fixtures::repeated_form_pdf(1000);
  const ScratchFolder scratch;
  ASSERT_EQ(Zorv_StartPDFToWord(input.c_str(), "", scratch.file("out.docx").c_str(), host_options(), nullptr), 0);
  std::size_t media = 0;
  for (const auto& [entry, bytes] : morvent::fixtures::zip_entries(scratch.file("out.docx"))) {
    media += entry.starts_with("word/media/") ? 1 : 0;
  }
  EXPECT_GE(media, 1u);
  EXPECT_LE(media, morvent::base::PathPictureBudget::kMaxPicturesPerPage);
  EXPECT_OOXML_VALID(scratch.file("out.docx"));
}

TEST_F(HostilePageConversionTest, PathOfTwentyThousandSegmentsIsOnePicture) {
  expect_one_page_picture(morvent::fixtures::many_segments_pdf(20000), "one path of 20000 segments");
}

}  // namespace
}  // namespace hostile_page_conversion
