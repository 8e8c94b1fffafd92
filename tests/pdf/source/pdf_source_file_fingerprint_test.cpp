/*
 * Tests that a file's fingerprint holds its SHA-256 digest and byte size, that a source which
 * cannot be read gives an invalid one, and that equality asks for validity on both sides. Inputs
 * are real files in a scratch folder local to each test, so the folder has to live until they are
 * hashed.
 */
#include "pdf/source/pdf_source_file_fingerprint.h"

#include "api/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace morvent::base {
namespace {

// Files written into `folder`, removed with it.
std::string write_file(const morvent::testing::ScratchFolder& folder, const std::string& name,
                       const std::string& bytes) {
  const std::string path = folder.file(name);
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // a caller hashes the file. Binary mode keeps newline translation from changing them.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string repeated_digits(int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += "0123456789";
  return text;
}

TEST(PdfSourceFileFingerprint, DigestAndSizeMatchSha256sum) {
  // Expected digests from `printf ... | sha256sum`.
  struct Case {
    const char* name;
    std::string bytes;
    const char* sha256;
  };
  const Case cases[] = {
      {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      // 200000 bytes: several read blocks and a partial last one.
      {"multi-block", repeated_digits(20000),
       "8ddf9b2317645923bc681372ebcfc99afec63b3a6870db4b6ee7bc1bd56eb262"},
  };
  const morvent::testing::ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PdfSourceFileFingerprint fingerprint =
        make_pdf_source_file_fingerprint(write_file(folder, c.name, c.bytes));
    // Holds for the empty file too, so a size of 0 does not by itself mean an unreadable source.
    EXPECT_TRUE(fingerprint.valid);
    EXPECT_EQ(fingerprint.byte_size, c.bytes.size());
    EXPECT_EQ(pdf_source_file_fingerprint_sha256_hex(fingerprint), c.sha256);
  }
}

TEST(PdfSourceFileFingerprint, UnreadableSourcesGiveTheAllZeroInvalidFingerprint) {
  const morvent::testing::ScratchFolder folder;
  const std::string directory = folder.file("directory");
  std::filesystem::create_directories(directory);
  // An empty path, a missing file and a directory. On Linux a directory can be opened for reading
  // and fails only at the read, so checking the open alone would miss it.
  for (const std::string& path : {std::string{}, folder.file("no_such_file.pdf"), directory}) {
    SCOPED_TRACE(path);
    const PdfSourceFileFingerprint fingerprint = make_pdf_source_file_fingerprint(path);
    EXPECT_FALSE(fingerprint.valid);
    EXPECT_EQ(fingerprint.byte_size, 0u);
    EXPECT_EQ(fingerprint.sha256, (std::array<std::uint8_t, 32>{}));
    // Empty text, not 64 zeros, which could pass for a digest.
    EXPECT_EQ(pdf_source_file_fingerprint_sha256_hex(fingerprint), "");
  }
}

TEST(PdfSourceFileFingerprint, EqualOnlyWhenBothValidWithTheSameBytes) {
  const morvent::testing::ScratchFolder folder;
  const PdfSourceFileFingerprint a =
      make_pdf_source_file_fingerprint(write_file(folder, "a1", "same bytes"));
  const PdfSourceFileFingerprint a_copy =
      make_pdf_source_file_fingerprint(write_file(folder, "a2", "same bytes"));
  // Ten bytes like `a`, so only the digest can tell the two apart.
  const PdfSourceFileFingerprint other =
      make_pdf_source_file_fingerprint(write_file(folder, "b", "same bytez"));
  const PdfSourceFileFingerprint longer =
      make_pdf_source_file_fingerprint(write_file(folder, "c", "same bytes "));
  const PdfSourceFileFingerprint invalid;
  // Made by hand, to show that the size is compared on its own and not only through the digest.
  PdfSourceFileFingerprint same_digest_other_size = a;
  same_digest_other_size.byte_size += 1;

  EXPECT_TRUE(a == a_copy);
  EXPECT_FALSE(a == other);
  EXPECT_FALSE(a == longer);
  EXPECT_FALSE(a == same_digest_other_size);
  EXPECT_FALSE(a == invalid);
  EXPECT_FALSE(invalid == a);
  // Equality is not reflexive here: two unreadable sources must not count as the same file.
  EXPECT_FALSE(invalid == invalid);
}

}  // namespace
}  // namespace morvent::base
