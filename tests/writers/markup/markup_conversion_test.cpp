/*
 * Runs the C conversion functions on a corpus PDF from end to end and checks each output as a
 * whole: the Markdown against its own package, the JSON by parsing it, and the RTF by comparing
 * two simultaneous runs. Each test skips itself when the engine or the corpus file is absent.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <rapidjson/document.h>

#include "../../api/scratch_folder.h"
#include "fixtures/corpus_text.h"
#include "fixtures/output_text.h"
#include "markup_test_support.h"
#include "morvent/morvent_c.h"
#include "pdf/reader_test_support.h"

namespace markup_conversion {
namespace {

using ConversionFunction = int (*)(const char*, const char*, const char*, CConvertOptions,
                                   CConvertCallback*);
using morvent::markup::testing::read_text;

class MarkupConversionTest : public morvent::base::testing::ReaderTest {
 protected:
  // Converts the three-page corpus document into `output`; the conversion's result.
  static std::filesystem::path input() { return morvent::fixtures::corpus_dir() / "Sample.pdf"; }
  static int convert(ConversionFunction function, const std::string& output) {
    // The temporary path from input() lives until the full expression ends, so its characters stay
    // valid for the whole call.
    return function(input().c_str(), "", output.c_str(), CConvertOptions{}, nullptr);
  }
};

// The Markdown names its images; they stand in its package, which it is written to when it has
// any.
TEST_F(MarkupConversionTest, MarkdownHoldsEveryImageItNames) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(input());
  const morvent::testing::ScratchFolder scratch;
  ASSERT_EQ(convert(Zorv_StartPDFToMarkdown, scratch.file("out.md")), 0);
  const std::map<std::string, std::string> entries =
      morvent::fixtures::markdown_outputs(scratch.file("out.md"));
  ASSERT_EQ(entries.count("out.md"), 1u);
  const std::string& text = entries.at("out.md");
  EXPECT_NE(text.find("[page3]"), std::string::npos);
  const std::regex source("<img src=\"([^\"]+)\"");
  // Group 1 is the src value without its quotes and must be an entry name. The matches point into
  // the text, which the entries map keeps alive during the loop.
  for (std::sregex_iterator it(text.begin(), text.end(), source), end; it != end; ++it) {
    EXPECT_EQ(entries.count((*it)[1]), 1u) << (*it)[1];
  }
}

TEST_F(MarkupConversionTest, JsonResultParses) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(input());
  const morvent::testing::ScratchFolder scratch;
  ASSERT_EQ(convert(Zorv_StartPDFToJson, scratch.file("out.json")), 0);
  rapidjson::Document parsed;
  // Parse copies the strings it needs, so the temporary text may go away before the values are
  // read.
  ASSERT_FALSE(parsed.Parse(read_text(scratch.file("out.json")).c_str()).HasParseError());
  EXPECT_EQ(parsed["success_count"].GetInt(), 3);
  EXPECT_GT(parsed["detail"].Size(), 3u);
}

// Two RTF conversions at once write the same complete file each.
TEST_F(MarkupConversionTest, RtfConversionsOnTwoThreads) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(input());
  const morvent::testing::ScratchFolder scratch;
  // Starting at -1 makes a result that was never stored fail the checks. Each thread writes only
  // its own element, and both are read after the joins.
  int results[2] = {-1, -1};
  std::thread first([&] { results[0] = convert(Zorv_StartPDFToRtf, scratch.file("a.rtf")); });
  std::thread second([&] { results[1] = convert(Zorv_StartPDFToRtf, scratch.file("b.rtf")); });
  // Join both threads before any ASSERT: an early return with a joinable thread would terminate
  // the program.
  first.join();
  second.join();
  ASSERT_EQ(results[0], 0);
  ASSERT_EQ(results[1], 0);
  const std::string a = read_text(scratch.file("a.rtf"));
  EXPECT_EQ(a, read_text(scratch.file("b.rtf")));
  EXPECT_EQ(a.rfind("{\\rtf1", 0), 0u);
  EXPECT_EQ(a.substr(a.size() - 6), "\n\\par}");
  int depth = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Skips the character after a backslash, so the escaped braces \{ and \} do not count as
    // groups. For a control word this only passes over its first letter.
    if (a[i] == '\\') {
      ++i;
    } else {
      depth += a[i] == '{' ? 1 : a[i] == '}' ? -1 : 0;
      // Checked at each step because "}{" would also end at depth 0.
      ASSERT_GE(depth, 0) << i;
    }
  }
  EXPECT_EQ(depth, 0);
}

}  // namespace
}  // namespace markup_conversion
