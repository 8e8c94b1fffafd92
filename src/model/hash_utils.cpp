#include "model/hash_utils.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include <fmt/format.h>

#include "model/fnv1a.h"

namespace morvent::utils {
namespace {

constexpr std::size_t kFileBlockSize = 65536;

std::string to_hex(unsigned long long value) { return fmt::format("{:016x}", value); }

}  // namespace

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
