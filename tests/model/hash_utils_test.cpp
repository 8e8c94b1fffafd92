/*
 * Checks the 64-bit FNV-1a hash as 16 lowercase hex digits, from text and from files. The known
 * vectors fix the text hash first, and the file test then uses that hash as its reference. A
 * readable empty file gives the offset basis, while a path that cannot be read gives an empty
 * string, so callers can tell the two apart.
 */
#include "model/hash_utils.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace morvent::utils {
namespace {

namespace fs = std::filesystem;

TEST(HashUtilsTest, Fnv1a64KnownVectors) {
  struct Case {
    const char* name;
    std::string text;
    const char* hex;
  } cases[] = {
      {"empty is the offset basis", "", "cbf29ce484222325"},
      {"a", "a", "af63dc4c8601ec8c"},
      {"foobar", "foobar", "85944171f73967e8"},
      {"leading zero digits", "baa", "0039231913392937"},
      // A byte above 0x7F is taken unsigned: (basis ^ 0x80) * prime mod 2^64.
      {"high byte", "\x80", "af643d4c8602915f"},
  };
  for (const Case& c : cases) EXPECT_EQ(HashUtils::fnv1a_64(c.text), c.hex) << c.name;
}

TEST(HashUtilsTest, HexOfAValueReplacesWhatTheTextHeld) {
  std::string out = "a longer text than sixteen digits";
  // The value has 14 significant digits, so two zeros must be padded in front.
  HashUtils::write_hex(0x39231913392937ULL, out);
  EXPECT_EQ(out, "0039231913392937");
  HashUtils::write_hex(0, out);
  EXPECT_EQ(out, "0000000000000000");
}

TEST(HashUtilsTest, FileHashEqualsTextHashAcrossBlocks) {
  std::string pattern = (fs::temp_directory_path() / "hash_test_XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  // 76800 bytes: one full 64 KiB block and a short one.
  std::string bytes;
  // 256 rounds fill the first 65536 bytes and 44 rounds leave 11264 for the second read, so the
  // hash state has to carry over between blocks.
  for (int i = 0; i < 300; ++i) {
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  }
  // The temporary stream closes at the end of the statement, so the data is on file before it is
  // hashed.
  std::ofstream(dir / "data.bin", std::ios::binary) << bytes;
  std::ofstream(dir / "empty.bin", std::ios::binary).flush();

  EXPECT_EQ(HashUtils::fnv1a_64_file((dir / "data.bin").string()), HashUtils::fnv1a_64(bytes));
  EXPECT_EQ(HashUtils::fnv1a_64_file((dir / "empty.bin").string()), "cbf29ce484222325");
  EXPECT_EQ(HashUtils::fnv1a_64_file((dir / "missing.bin").string()), "");
  EXPECT_EQ(HashUtils::fnv1a_64_file(dir.string()), "") << "a folder cannot be read";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace morvent::utils
