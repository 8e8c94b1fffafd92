#include "model/hash_utils.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "model/fnv1a.h"

namespace morvent::utils {
namespace {

constexpr std::size_t kFileBlockSize = 65536;

std::string to_hex(uint64_t value) {
  std::string hex;
  HashUtils::write_hex(value, hex);
  return hex;
}

}  // namespace

// 16 lower-case hexadecimal digits, zero-padded; hashes are taken for every measured plan, so
// the digits are written directly.
void HashUtils::write_hex(uint64_t value, std::string& out) {
  static constexpr char kDigits[] = "0123456789abcdef";
  constexpr std::size_t kHexDigits = 16;
  char digits[kHexDigits];
  for (std::size_t i = kHexDigits; i-- > 0; value >>= 4) digits[i] = kDigits[value & 0xF];
  out.assign(digits, kHexDigits);
}

std::string HashUtils::fnv1a_64(std::string_view text) {
  Fnv1a64 hash;
  hash.bytes(text);
  return to_hex(hash.value());
}

std::string HashUtils::fnv1a_64_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::vector<char> block(kFileBlockSize);
  Fnv1a64 hash;
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    hash.bytes({block.data(), static_cast<std::size_t>(in.gcount())});
  }
  if (in.bad() || !in.eof()) return {};
  return to_hex(hash.value());
}

}  // namespace morvent::utils
