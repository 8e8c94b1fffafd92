/*
 * Checks which paths count as font files, how a folder tree is walked, and which folders and files
 * the enumerator reports for this process. The scan tests work on throwaway trees, while the last
 * test reads the fonts installed on the machine. The home folder test edits HOME and XDG_DATA_HOME
 * for the whole process, and both are unset when it ends.
 */
#include "font/font_file_enumerator.h"
#include "font/fontconfig_handles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "fixtures/font_fixtures.h"

namespace morvent::base {
namespace {

namespace fs = std::filesystem;

using fixtures::TempFolder;

TEST(FontFileEnumeratorTest, FontFileTestByExtension) {
  struct Case {
    const char* path;
    bool font;
  };
  // Only the last extension counts, in either case: "font.ttf.bak" fails on ".bak", a dot in a
  // folder name is ignored, and "/a/.ttf" is a hidden file without an extension.
  const Case cases[] = {
      {"/a/Font.TTF", true},        {"/a/font.Woff2", true},   {"/a/x.otc", true},
      {"/a/x.ttc", true},           {"/a/x.woff", true},       {"/a/x.OTF", true},
      {"/a/font.ttf.bak", false},   {"/a/fonts.dfont", false}, {"/a/.ttf", false},
      {"/a/font", false},           {"/a.ttf/font", false},    {"/a/x.pfb", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FontFileEnumerator::is_font_file(c.path), c.font) << c.path;
  }
}

TEST(FontFileEnumeratorTest, ScanFindsNestedFontsAndSurvivesLinkCycles) {
  TempFolder folder;
  folder.touch("a.ttf");
  folder.touch("sub/deeper/b.OTF");
  folder.touch("sub/readme.txt");
  folder.touch("sub/c.ttf.bak");
  // A link back to the root and a second way into "sub".
  fs::create_directory_symlink(folder.path(), folder.file("sub/loop"));
  // A walk that follows links without remembering visited folders would go sub/loop/sub/loop and
  // so on without end.
  fs::create_directory_symlink(folder.file("sub"), folder.file("again"));

  std::vector<std::string> found;
  FontFileEnumerator::scan_directory(folder.path(), found);
  std::set<std::string> names;
  // Bare names in a set make the check independent of scan order and of the route, "sub" or
  // "again", that led to a file.
  for (const std::string& path : found) names.insert(fs::path(path).filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"a.ttf", "b.OTF"}));
}

TEST(FontFileEnumeratorTest, MissingFolderScansNothing) {
  std::vector<std::string> found;
  FontFileEnumerator::scan_directory("/nonexistent/font/folder", found);
  EXPECT_TRUE(found.empty());
}

TEST(FontFileEnumeratorTest, UserFoldersFollowHome) {
  // fontconfig reads its configuration once per process; build it before HOME changes (the
  // folder list may come from the cache without it).
  current_fontconfig();
  TempFolder home;
  home.touch(".fonts/u.ttf");
  home.touch(".local/share/fonts/v.ttf");
  // The expected paths are compared as exact strings, so links in the temporary path are resolved
  // first. canonical() needs existing folders, which the touch() calls have made.
  const std::string fonts = fs::canonical(home.file(".fonts")).string();
  const std::string xdg = fs::canonical(home.file(".local/share/fonts")).string();
  // A set XDG_DATA_HOME would take the place of $HOME/.local/share.
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", home.path().c_str(), 1);

  std::vector<std::string> folders = FontFileEnumerator::font_directories();
  // An absent folder gets position size(). The two assertions must come before the order check,
  // which a missing .fonts would otherwise pass.
  auto position = [&folders](const std::string& folder) {
    return std::find(folders.begin(), folders.end(), folder) - folders.begin();
  };
  ASSERT_LT(position(xdg), static_cast<long>(folders.size()));
  ASSERT_LT(position(fonts), static_cast<long>(folders.size()));
  EXPECT_LT(position(xdg), position(fonts));

  std::vector<std::string> files = FontFileEnumerator::enumerate();
  EXPECT_TRUE(std::binary_search(files.begin(), files.end(), fonts + "/u.ttf"));
  EXPECT_TRUE(std::binary_search(files.begin(), files.end(), xdg + "/v.ttf"));

  unsetenv("HOME");
  folders = FontFileEnumerator::font_directories();
  EXPECT_EQ(std::count(folders.begin(), folders.end(), fonts), 0);
  EXPECT_EQ(std::count(folders.begin(), folders.end(), xdg), 0);
}

TEST(FontFileEnumeratorTest, InstalledFilesAreCanonicalUniqueAndSorted) {
  const std::vector<std::string> files = FontFileEnumerator::enumerate();
  ASSERT_FALSE(files.empty());
  EXPECT_TRUE(std::is_sorted(files.begin(), files.end()));
  // Equal paths are neighbours only in a sorted list, so this finds every duplicate because of the
  // order checked above.
  EXPECT_EQ(std::adjacent_find(files.begin(), files.end()), files.end());
  for (const std::string& path : files) {
    EXPECT_EQ(fs::weakly_canonical(path).string(), path);
  }
  // Type 1 twins of the OpenType faces are not font files here.
  EXPECT_TRUE(std::none_of(files.begin(), files.end(), [](const std::string& path) {
    return path.ends_with(".pfb") || path.ends_with(".t1");
  }));
  const std::vector<std::string> folders = FontFileEnumerator::font_directories();
  EXPECT_NE(std::find(folders.begin(), folders.end(), "/usr/share/fonts"), folders.end());
}

}  // namespace
}  // namespace morvent::base
