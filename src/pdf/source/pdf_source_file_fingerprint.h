#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace morvent::base {

// Identity of a source file's bytes: its size and SHA-256 digest. An invalid fingerprint has
// every field zero and equals nothing, itself included.
struct PdfSourceFileFingerprint {
  std::uint64_t byte_size = 0;
  std::array<std::uint8_t, 32> sha256{};
  bool valid = false;

  bool operator==(const PdfSourceFileFingerprint& other) const;
};

// Reads the whole file at the UTF-8 `path` in fixed-size blocks; the invalid fingerprint when
// it cannot be opened or a read fails.
PdfSourceFileFingerprint make_pdf_source_file_fingerprint(const std::string& path);

// The digest as 64 lower-case hexadecimal digits; empty for an invalid fingerprint.
std::string pdf_source_file_fingerprint_sha256_hex(const PdfSourceFileFingerprint& fingerprint);

}  // namespace morvent::base
