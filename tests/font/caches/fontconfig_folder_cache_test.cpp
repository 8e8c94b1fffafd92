/*
 * Checks the stored list of fontconfig's font folders, which is used until the configuration, the
 * environment or the cache file changes. The fixture's reader returns the same two folders each
 * time, so the results alone cannot tell a stored answer from a new one; the read count does.
 * Tests ask once, change something, ask again and expect a second read, and mostly ask a third
 * time to see that the new list was stored. The last test runs against the system's real
 * configuration.
 */
#include "font/caches/fontconfig_folder_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "fixtures/cache_file_bytes.h"
#include "fixtures/font_fixtures.h"
#include "font/font_file_enumerator.h"

namespace morvent::base {
namespace {

namespace fs = std::filesystem;
using fixtures::TempFolder;

const std::vector<std::string> kConfiguredFolders = {"/fonts/one", "/fonts/two"};

// A configuration folder with a file and an optional one that does not exist yet, and a cache
// path in a folder of its own; the configuration counts how often it is read.
class FolderCacheFixture {
 public:
  // Only the main file is written. The optional one stays absent, so that its later creation can
  // be tested as a change.
  FolderCacheFixture() { fixtures::write_file_text(configuration_file(), "<fontconfig/>"); }
  std::string configuration_file() const { return folder_.file("fonts.conf"); }
  std::string optional_file() const { return folder_.file("local.conf"); }
  std::string cache_path() const { return cache_home_.file("morvent/font-folders"); }
  std::vector<std::string> folders() {
    return FontconfigFolderCache::folders(cache_path(), [this] {
      ++reads_;
      // The stamps cover a file that exists, one that does not, and the folder holding both. The
      // optional around the result lets a reader report that there is no configuration.
      return std::optional(FontconfigFolderCache::stamped(
          kConfiguredFolders, {configuration_file(), optional_file(), folder_.path()}));
    });
  }
  int reads() const { return reads_; }

 private:
  TempFolder folder_;
  // Kept apart because folder_ is itself stamped: a cache created inside it would change that
  // folder and could cause another read.
  TempFolder cache_home_;
  int reads_ = 0;
};

// Sets an environment variable for one scope and puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    // The text is copied at once, since the setenv below may invalidate the pointer from getenv.
    // old_ stays empty for a variable that was not set, which is how the destructor knows to unset
    // it instead of giving it an empty value.
    if (old) old_ = old;
    ::setenv(name, value, 1);
  }
  ~ScopedVariable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(FontconfigFolderCacheTest, UnchangedConfigurationIsNotReadAgain) {
  FolderCacheFixture fixture;
  EXPECT_EQ(fixture.folders(), kConfiguredFolders);
  EXPECT_EQ(fixture.folders(), kConfiguredFolders);
  EXPECT_EQ(fixture.reads(), 1);
  struct stat status {};
  ASSERT_EQ(::stat(fixture.cache_path().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(FontconfigFolderCacheTest, ChangedConfigurationOrEnvironmentIsReadAgain) {
  struct Case {
    const char* name;
    void (*change)(const FolderCacheFixture& fixture);
  };
  // The rewritten text grows from 13 to 25 bytes, so that case does not depend on the file's time
  // moving on. The optional file's case shows that absence is part of what was stamped.
  const Case cases[] = {
      {"file rewritten", [](const FolderCacheFixture& f) { fixtures::write_file_text(f.configuration_file(), "<fontconfig></fontconfig>"); }},
      {"file removed", [](const FolderCacheFixture& f) { fs::remove(f.configuration_file()); }},
      {"absent file created", [](const FolderCacheFixture& f) { fixtures::write_file_text(f.optional_file(), "<fontconfig/>"); }},
  };
  for (const Case& c : cases) {
    FolderCacheFixture fixture;
    fixture.folders();
    c.change(fixture);
    EXPECT_EQ(fixture.folders(), kConfiguredFolders) << c.name;
    EXPECT_EQ(fixture.reads(), 2) << c.name;
    fixture.folders();
    EXPECT_EQ(fixture.reads(), 2) << c.name << ": the new stamps were not stored";
  }
  // The cache path is passed in explicitly, so changing these variables alters what the stored
  // list is valid for, not where it is looked up.
  for (const char* variable : {"FONTCONFIG_FILE", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
    FolderCacheFixture fixture;
    fixture.folders();
    {
      ScopedVariable changed(variable, "/elsewhere");
      fixture.folders();
      EXPECT_EQ(fixture.reads(), 2) << variable;
    }
    // The read inside the scope replaced the list made under the old value. Going back is
    // therefore one more change, and the count goes from 2 to 3.
    fixture.folders();
    EXPECT_EQ(fixture.reads(), 3) << variable << " restored";
  }
}

TEST(FontconfigFolderCacheTest, DamagedOrForeignCacheIsReadAgainAndReplaced) {
  struct Case {
    const char* name;
    void (*damage)(const std::string& path);
  };
  // The catalogue case is an undamaged file of another kind, so it has to be refused for what it
  // is and not for broken bytes.
  const Case cases[] = {
      {"empty", [](const std::string& p) { fixtures::write_file_text(p, ""); }},
      {"truncated", [](const std::string& p) { fixtures::write_file_text(p, fixtures::read_file_text(p).substr(0, fixtures::read_file_text(p).size() / 2)); }},
      {"payload byte flipped", [](const std::string& p) {
         std::string bytes = fixtures::read_file_text(p);
         bytes[bytes.size() - 3] ^= 0x40;
         fixtures::write_file_text(p, bytes);
       }},
      {"a catalogue in its place", [](const std::string& p) { fixtures::write_file_text(p, FontCatalogueCodec::encode({})); }},
      {"others may write", [](const std::string& p) { ::chmod(p.c_str(), 0666); }},
  };
  for (const Case& c : cases) {
    FolderCacheFixture fixture;
    fixture.folders();
    c.damage(fixture.cache_path());
    EXPECT_EQ(fixture.folders(), kConfiguredFolders) << c.name;
    EXPECT_EQ(fixture.reads(), 2) << c.name;
    // The file written after the damage must be accepted, which leaves the count at 2.
    fixture.folders();
    EXPECT_EQ(fixture.reads(), 2) << c.name << ": not replaced";
  }
}

TEST(FontconfigFolderCacheTest, NoConfigurationGivesNoFoldersAndStoresNothing) {
  TempFolder folder;
  const std::string cache_path = folder.file("cache/morvent/font-folders");
  // A reader without a result leads to an empty list and no file, so a later call finds no stored
  // answer saying there are no folders.
  EXPECT_TRUE(FontconfigFolderCache::folders(cache_path, [] { return std::optional<StoredFontFolders>(); }).empty());
  EXPECT_FALSE(fs::exists(cache_path));
}

// The stored list is fontconfig's own: a process that reads it gets what loading fontconfig gave.
TEST(FontconfigFolderCacheTest, SystemFoldersReadBackAsConfigured) {
  TempFolder cache_home;
  // Keeps the test out of the user's own cache. The variable is declared after the folder, so it
  // is restored before the folder object is destroyed.
  ScopedVariable cache("XDG_CACHE_HOME", cache_home.path().c_str());
  const std::vector<std::string> configured = FontconfigFolderCache::system_folders();
  // Without the file the second call would load fontconfig again, and the equality below would
  // prove nothing about reading back.
  ASSERT_TRUE(fs::exists(cache_home.file("morvent/font-folders")));
  EXPECT_NE(std::find(configured.begin(), configured.end(), "/usr/share/fonts"), configured.end());
  EXPECT_EQ(FontconfigFolderCache::system_folders(), configured);
}

}  // namespace
}  // namespace morvent::base
