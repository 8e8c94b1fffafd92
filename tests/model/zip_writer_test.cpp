/*
 * Writes archives into a scratch directory and reads them back with minizip to compare names,
 * contents, methods and timestamps. Three ways of writing are covered: entries streamed in pieces,
 * whole entries handed over at once, and a folder packed by one call. The writer remembers a
 * failed step until it is closed, so several tests look at the result of close and not only at the
 * step itself.
 */
#include "model/zip_writer.h"

#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <stdlib.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace morvent::utils::zip_writer_cases {
namespace {

namespace fs = std::filesystem;

// Owns a unique temporary directory and deletes it with its contents. Tests declare it before
// their writers, so the writers are destroyed first.
struct ScratchDir {
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "zip_test_XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer; path takes
    // its own copy before pattern goes away.
    path = mkdtemp(pattern.data());
  }
  ~ScratchDir() {
    std::error_code ignored;
    // The overload with an error code does not throw, which matters in a destructor, where an
    // escaping exception would end the process.
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

struct ReadEntry {
  std::string name;
  std::string data;
  unsigned long dos_date = 0;
  unsigned long extra_size = 0;
  unsigned long method = 0;
};

// Reads every entry back with the unzip side of the same library.
std::vector<ReadEntry> read_zip(const fs::path& zip_path) {
  std::vector<ReadEntry> entries;
  unzFile zip = unzOpen64(zip_path.c_str());
  // An archive that cannot be opened gives an empty list, so callers check the number of entries
  // before looking at any.
  if (zip == nullptr) return entries;
  for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
    unz_file_info64 info{};
    // The zeroed buffer keeps the name terminated for entries shorter than 512 bytes.
    char name[512] = {};
    unzGetCurrentFileInfo64(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0);
    ReadEntry entry{name, std::string(info.uncompressed_size, '\0'), info.dosDate,
                    info.size_file_extra, info.compression_method};
    unzOpenCurrentFile(zip);
    if (!entry.data.empty()) {
      unzReadCurrentFile(zip, entry.data.data(), static_cast<unsigned>(entry.data.size()));
    }
    // minizip compares the CRC on closing, and only if the entry has been read to its end, which
    // is why the whole entry is read in one call first.
    EXPECT_EQ(unzCloseCurrentFile(zip), UNZ_OK) << "CRC check of " << entry.name;
    entries.push_back(std::move(entry));
  }
  unzClose(zip);
  return entries;
}

// A missing file reads as an empty string, so callers must make sure the file was written before
// they compare.
std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  // The temporary stream is closed at the end of the statement, so the bytes are in the file
  // before the caller goes on.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string patterned_bytes(std::size_t size) {
  std::string bytes(size, '\0');
  // The sequence starts 0, 138, 25 and repeats every 251 bytes, so it compresses well yet still
  // reveals shifted or lost data.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919) % 251);
  return bytes;
}

// Once a step fails, ok skips all later ones.
bool write_package(const fs::path& zip_path, const std::string& large) {
  ZipWriter writer;
  bool ok = writer.open(zip_path.string());
  ok = ok && writer.entry_open("[Content_Types].xml");
  ok = ok && writer.entry_write("<Types/>", 8);
  ok = ok && writer.entry_close();
  ok = ok && writer.entry_open("word/empty.xml") && writer.entry_close();
  ok = ok && writer.entry_open("word/media/blob.bin");
  // Written in uneven pieces to cross deflate block boundaries.
  for (std::size_t at = 0; ok && at < large.size(); at += 100003) {
    // For 1 MiB this makes ten pieces of 100003 bytes and a last one of 48546; the minimum keeps
    // that last piece inside the buffer.
    ok = writer.entry_write(large.data() + at, std::min<std::size_t>(100003, large.size() - at));
  }
  ok = ok && writer.entry_close();
  // close comes first in the expression so that it runs even after a failed step.
  return writer.close() && ok;
}

TEST(ZipWriterTest, EntriesReadBackExactlyWithFixedTimeAndNoExtraFields) {
  ScratchDir dir;
  const std::string large = patterned_bytes(1 << 20);
  ASSERT_TRUE(write_package(dir.path / "a.zip", large));

  const std::vector<ReadEntry> entries = read_zip(dir.path / "a.zip");
  // This has to be fatal, because the loop below indexes the three expected pairs by entry number.
  ASSERT_EQ(entries.size(), 3u);
  const std::pair<std::string, std::string> expected[] = {
      {"[Content_Types].xml", "<Types/>"}, {"word/empty.xml", ""}, {"word/media/blob.bin", large}};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].name, expected[i].first);
    EXPECT_EQ(entries[i].data, expected[i].second) << expected[i].first;
    // 1980-01-01 00:00:00 in DOS form: date (0 << 9 | 1 << 5 | 1) in the high word, time 0.
    EXPECT_EQ(entries[i].dos_date, 0x00210000u) << expected[i].first;
    EXPECT_EQ(entries[i].extra_size, 0u) << expected[i].first;
    EXPECT_EQ(entries[i].method, static_cast<unsigned long>(Z_DEFLATED)) << expected[i].first;
  }
}

std::string random_bytes(std::size_t size) {
  // The fixed seed gives the same bytes on every run, and deflate can find nothing to shrink in
  // them.
  std::mt19937 generator(5);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
  return bytes;
}

TEST(ZipWriterTest, WholeEntriesThatWouldNotShrinkAreStored) {
  struct Case {
    const char* name;
    std::string data;
    unsigned long method;
  };
  // Method 0 means stored. Only the large random entry is stored; the 100 KiB random one stays
  // deflated although its bytes compress no better, so poor compression alone does not decide the
  // method.
  const Case cases[] = {
      {"media/random_1MiB.png", random_bytes(1 << 20), 0},
      {"media/patterned_1MiB.png", patterned_bytes(1 << 20), Z_DEFLATED},
      {"media/random_100KiB.bin", random_bytes(100 * 1024), Z_DEFLATED},
      {"media/empty.png", "", Z_DEFLATED},
  };
  ScratchDir dir;
  ZipWriter writer;
  ASSERT_TRUE(writer.open((dir.path / "w.zip").string()));
  for (const Case& c : cases) ASSERT_TRUE(writer.write_entry(c.name, c.data.data(), c.data.size())) << c.name;
  ASSERT_TRUE(writer.close());

  const std::vector<ReadEntry> entries = read_zip(dir.path / "w.zip");
  ASSERT_EQ(entries.size(), std::size(cases));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].name, cases[i].name);
    EXPECT_EQ(entries[i].method, cases[i].method) << cases[i].name;
    // Comparing inside EXPECT_TRUE keeps a failure from printing a megabyte of binary data.
    EXPECT_TRUE(entries[i].data == cases[i].data) << cases[i].name;
    EXPECT_EQ(entries[i].dos_date, 0x00210000u) << cases[i].name;
  }
}

TEST(ZipWriterTest, SameContentGivesIdenticalArchives) {
  ScratchDir dir;
  const std::string large = patterned_bytes(70000);
  ASSERT_TRUE(write_package(dir.path / "a.zip", large));
  ASSERT_TRUE(write_package(dir.path / "b.zip", large));
  // Whole files are compared, so headers and the central directory must match as well as the entry
  // data.
  EXPECT_EQ(file_bytes(dir.path / "a.zip"), file_bytes(dir.path / "b.zip"));
}

TEST(ZipWriterTest, MisuseAndUnwritablePathsAreReported) {
  ScratchDir dir;
  ZipWriter missing_folder;
  EXPECT_FALSE(missing_folder.open((dir.path / "no" / "such" / "a.zip").string()));
  // After a failed open the later calls must report failure too, close included.
  EXPECT_FALSE(missing_folder.entry_open("x"));
  EXPECT_FALSE(missing_folder.close());

  ZipWriter writer;
  ASSERT_TRUE(writer.open((dir.path / "a.zip").string()));
  EXPECT_FALSE(writer.entry_write("x", 1));  // no entry open
  EXPECT_FALSE(writer.entry_open(""));
  EXPECT_TRUE(writer.entry_open("ok.txt"));
  EXPECT_TRUE(writer.entry_write("x", 1));
  // The last entry was opened and written without error; the two rejected calls before it still
  // decide the result.
  EXPECT_FALSE(writer.close()) << "an earlier failed step must fail the archive";
}

TEST(ZipWriterTest, MovedWriterOwnsTheArchive) {
  ScratchDir dir;
  ZipWriter first;
  ASSERT_TRUE(first.open((dir.path / "a.zip").string()));
  ASSERT_TRUE(first.entry_open("a.txt"));
  // The move happens while an entry is open, so that half-written entry has to move along with the
  // archive.
  ZipWriter second = std::move(first);
  EXPECT_FALSE(first.is_open());
  EXPECT_TRUE(second.entry_write("abc", 3));
  // No entry_close came before, so close must finish the open entry itself for "abc" to be
  // readable below.
  EXPECT_TRUE(second.close());
  const std::vector<ReadEntry> entries = read_zip(dir.path / "a.zip");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].data, "abc");
}

TEST(ZipFolderTest, FolderTreeAndSingleFile) {
  ScratchDir dir;
  const fs::path source = dir.path / "pack";
  write_file(source / "b.md", "# title\n");
  // The explicit length of 6 keeps the NUL and the byte after it, which a plain literal conversion
  // would cut off.
  write_file(source / "images" / "p1.png", std::string("\x89PNG\0\1", 6));
  write_file(source / "images" / "deep" / "\xE5\x9B\xBE.txt", "");
  // An empty folder leaves no entry: the expected list for the folder holds just the three files.
  fs::create_directories(source / "empty_folder");

  struct Case {
    const char* name;
    fs::path source;
    std::vector<std::pair<std::string, std::string>> entries;
  } cases[] = {
      {"folder",
       source,
       {{"b.md", "# title\n"},
        {"images/deep/\xE5\x9B\xBE.txt", ""},
        {"images/p1.png", std::string("\x89PNG\0\1", 6)}}},
      {"single file", source / "b.md", {{"b.md", "# title\n"}}},
  };
  for (const Case& c : cases) {
    const fs::path zip_path = dir.path / (std::string(c.name) + ".zip");
    ASSERT_TRUE(zip_folder(c.source, zip_path)) << c.name;
    const std::vector<ReadEntry> entries = read_zip(zip_path);
    ASSERT_EQ(entries.size(), c.entries.size()) << c.name;
    // Entries are compared by position, so files must come out in path order, with "images/deep/"
    // ahead of "images/p1.png". Names are relative to the packed folder and use forward slashes.
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].name, c.entries[i].first) << c.name;
      EXPECT_EQ(entries[i].data, c.entries[i].second) << c.name;
    }
  }
}

TEST(ZipFolderTest, ArchiveInsideTheFolderIsNotPackedIntoItself) {
  ScratchDir dir;
  write_file(dir.path / "a.txt", "a");
  // The archive lies in the very folder being packed, so it must be left out of its own entries.
  ASSERT_TRUE(zip_folder(dir.path, dir.path / "self.zip"));
  const std::vector<ReadEntry> entries = read_zip(dir.path / "self.zip");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "a.txt");
}

TEST(ZipFolderTest, UnreadableFileFailsAndLeavesNoArchive) {
  ScratchDir dir;
  const fs::path source = dir.path / "pack";
  write_file(source / "a.txt", "a");
  // A regular file that opens but whose first read fails (EIO), even for root.
  fs::create_symlink("/proc/self/mem", source / "b.bin");
  EXPECT_FALSE(zip_folder(source, dir.path / "out.zip"));
  // A failure part of the way through must also remove whatever had been written to the output
  // path.
  EXPECT_FALSE(fs::exists(dir.path / "out.zip"));

  // A source that does not exist fails in the same way and leaves no empty archive behind.
  EXPECT_FALSE(zip_folder(dir.path / "missing", dir.path / "out.zip"));
  EXPECT_FALSE(fs::exists(dir.path / "out.zip"));
}

}  // namespace
}  // namespace morvent::utils::zip_writer_cases
