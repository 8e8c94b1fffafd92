/*
 * Computes a file's identity by streaming its bytes through OpenSSL's SHA-256 while counting them,
 * and renders the digest as text. Failures return a default fingerprint, whose `valid` is false;
 * the flag is set only after the digest is complete. An empty file that reads without error still
 * gets a valid fingerprint, of size 0.
 */
#include "pdf/source/pdf_source_file_fingerprint.h"

#include "model/string_utils.h"

#include <openssl/evp.h>

#include <fstream>
#include <limits>
#include <memory>
#include <vector>

namespace morvent::base {
namespace {

constexpr std::size_t kReadBlockBytes = 65536;

struct DigestContextDeleter {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextDeleter>;

}  // namespace

bool PdfSourceFileFingerprint::operator==(const PdfSourceFileFingerprint& other) const {
  // Requiring both flags keeps two failed reads from passing as the same file.
  return valid && other.valid && byte_size == other.byte_size && sha256 == other.sha256;
}

PdfSourceFileFingerprint make_pdf_source_file_fingerprint(const std::string& path) {
  std::ifstream file(utils::StringUtils::u8str_to_path(path), std::ios::binary);
  if (!file.good()) return {};
  DigestContext context(EVP_MD_CTX_new());
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return {};

  std::vector<char> buffer(kReadBlockBytes, 0);
  std::uint64_t total = 0;
  while (file.good()) {
    file.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // The last read usually hits the end and fails while still delivering bytes, so the count
    // decides. 70000 bytes arrive as 65536, then 4464.
    const std::streamsize count = file.gcount();
    if (count <= 0) continue;
    const auto bytes = static_cast<std::uint64_t>(count);
    if (bytes > std::numeric_limits<std::uint64_t>::max() - total) return {};
    total += bytes;
    if (EVP_DigestUpdate(context.get(), buffer.data(), static_cast<std::size_t>(count)) != 1) {
      return {};
    }
  }
  // Reaching the end also sets the fail bit; only the bad bit signals a real read error.
  if (file.bad()) return {};

  PdfSourceFileFingerprint fingerprint;
  unsigned int digest_length = 0;
  if (EVP_DigestFinal_ex(context.get(), fingerprint.sha256.data(), &digest_length) != 1 ||
      digest_length != fingerprint.sha256.size()) {
    return {};
  }
  fingerprint.byte_size = total;
  fingerprint.valid = true;
  return fingerprint;
}

std::string pdf_source_file_fingerprint_sha256_hex(const PdfSourceFileFingerprint& fingerprint) {
  if (!fingerprint.valid) return {};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(fingerprint.sha256.size() * 2);
  for (std::uint8_t byte : fingerprint.sha256) {
    // High half first: 0xA7 becomes "a7".
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

}  // namespace morvent::base
