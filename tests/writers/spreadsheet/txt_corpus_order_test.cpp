// Plain text of a two-column journal page follows its reading order.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../api/scratch_folder.h"
#include "fixtures/fixture_paths.h"
#include "fixtures/shell_command.h"
#include "../markup/markup_test_support.h"

namespace morvent::conversion {
namespace {

// The article's first page: the layout cuts it into bands across both columns, and the left
// column's headings come before the right column's.
TEST(TxtCorpusOrderTest, AJournalPageIsReadColumnByColumn) {
  const std::filesystem::path input = fixtures::corpus_dir() / "tb133chernoff-widows.pdf";
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(input);
  const morvent::testing::ScratchFolder scratch;
  const std::string output = scratch.file("page.txt");
  const std::string host = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "morvent").string();
  fixtures::run_command("'" + host + "' convert --to txt --pages 1 '" + input.string() + "' '" + output +
                        "' >/dev/null 2>&1");
  const std::string text = markup::testing::read_text(output);
  ASSERT_FALSE(text.empty());
  const auto at = [&](const char* heading) { return text.find(heading); };
  for (const char* heading : {"1 Motivation", "2.1 Widows", "2.2 Orphans", "3.1 Widows"}) {
    ASSERT_NE(at(heading), std::string::npos) << heading << " in:\n" << text;
  }
  EXPECT_LT(at("1 Motivation"), at("2.1 Widows"));
  EXPECT_LT(at("2.1 Widows"), at("2.2 Orphans"));
  EXPECT_LT(at("2.2 Orphans"), at("3.1 Widows"));
}

}  // namespace
}  // namespace morvent::conversion
