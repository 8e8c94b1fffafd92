/*
 * Runs the JSON converter on hand-made pages and checks the files it leaves in a scratch folder.
 * Pages are added in order, then the save writes them out and returns a result code. The converter
 * lives in an inner block, so the folder is inspected after its destructor has run.
 */
#include "writers/markup/json_converter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../api/scratch_folder.h"
#include "fixtures/zip_reader.h"
#include "markup_test_support.h"
#include "morvent/error_code.h"

namespace morvent::conversion::json_converter {
namespace {

using markup::testing::folder_names;
using markup::testing::read_text;
using markup::testing::page_of;
using Converter = markup::testing::PagesConverter<Json>;

TEST(JsonConverterTest, PerPageOutputNamesEachResult) {
  for (bool extract : {false, true}) {
    const morvent::testing::ScratchFolder scratch;
    {
      base::InternalConvertOptions options{};
      options.per_page_output = true;
      options.extract_images = extract;
      Converter converter("in.pdf", "", scratch.path(), options);
      for (int n = 1; n <= 3; ++n) converter.add_page(page_of(n, {}));
      EXPECT_EQ(converter.save_document(), base::kSuccess);
    }
    const std::string ext = extract ? ".zip" : ".json";
    // The expected names are in sorted order: '(' precedes '.' in ASCII, so in(1) stands before
    // the plain name.
    ASSERT_EQ(folder_names(scratch.path()),
              (std::vector<std::string>{"in(1)" + ext, "in(2)" + ext, "in" + ext}));
    // In page order the plain name comes first, so page 3 is in in(2).
    const char* stems[] = {"in", "in(1)", "in(2)"};
    for (int n = 0; n < 3; ++n) {
      const std::string file = scratch.file(stems[n] + ext);
      const std::string json =
          extract ? fixtures::zip_entries(file).at(std::string(stems[n]) + ".json") : read_text(file);
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test.
      EXPECT_EQ(json.rfind("{\"success_count\":1,", 0), 0u) << file;
      EXPECT_NE(json.find("\"page_id\":" + std::to_string(n + 1) + ","), std::string::npos);
    }
  }
}

TEST(JsonConverterTest, CancelledConversionWritesNothing) {
  const morvent::testing::ScratchFolder scratch;
  {
    Converter converter("in.pdf", "", scratch.path(), {});
    converter.add_page(page_of(1, {}));
    converter.cancel_now();
    EXPECT_EQ(converter.save_document(), base::kCancelled);
  }
  EXPECT_TRUE(scratch.empty());
}

}  // namespace
}  // namespace morvent::conversion::json_converter
