#include "font/caches/font_source_stamp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/font_fixtures.h"

namespace morvent::base {
namespace {

namespace fs = std::filesystem;
using fixtures::TempFolder;

std::vector<std::string> paths_of(const std::vector<FontSourceEntry>& entries) {
  std::vector<std::string> paths;
  for (const FontSourceEntry& entry : entries) paths.push_back(entry.path);
  return paths;
}

// Every folder of the tree once, sorted: links to folders are followed, a link back up the
// tree and a second path to a folder already listed are not, files are never listed.
TEST(FontSourceStampsTest, FolderTreeListsEachFolderOnceThroughLinks) {
  TempFolder folder;
  const std::string root = folder.file("fonts");
  folder.touch("fonts/a/b/face.ttf");
  folder.touch("fonts/c/face.otf");
  folder.touch("elsewhere/d/face.ttf");
  fs::create_directory_symlink(folder.file("elsewhere"), root + "/linked");
  fs::create_directory_symlink(root, root + "/a/loop");
  fs::create_directory_symlink(root + "/a/b", root + "/c/again");
  fs::create_symlink(root + "/c/face.otf", root + "/file-link");
  fs::create_symlink(folder.file("missing"), root + "/dangling");

  const std::vector<FontSourceEntry> entries = FontSourceStamps::folders({root});
  std::vector<std::string> paths = paths_of(entries);
  // Which path of the folder reached twice comes first depends on the reading order.
  const auto twice = std::find_if(paths.begin(), paths.end(), [&](const std::string& path) {
    return path == root + "/a/b" || path == root + "/c/again";
  });
  ASSERT_NE(twice, paths.end());
  paths.erase(twice);
  EXPECT_EQ(paths, (std::vector<std::string>{root, root + "/a", root + "/c", root + "/linked", root + "/linked/d"}));
  for (const FontSourceEntry& entry : entries) {
    EXPECT_EQ(FontSourceStamps::entry(entry.path), entry) << entry.path;
  }
}

TEST(FontSourceStampsTest, MissingRootGivesNoEntries) {
  TempFolder folder;
  EXPECT_TRUE(FontSourceStamps::folders({folder.file("absent")}).empty());
}

// A tree deeper than the walk's bound is listed to the bound and no further.
TEST(FontSourceStampsTest, FolderTreeStopsAtItsDepthBound) {
  TempFolder folder;
  std::string deep = "fonts";
  for (int level = 0; level < 40; ++level) deep += "/d";
  folder.touch(deep + "/face.ttf");
  const std::vector<FontSourceEntry> entries = FontSourceStamps::folders({folder.file("fonts")});
  // The root, then folders at walk depths 0 to 32.
  EXPECT_EQ(entries.size(), 34u);
}

}  // namespace
}  // namespace morvent::base
