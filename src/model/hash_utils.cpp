#include "model/hash_utils.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include <fmt/format.h>

namespace morvent::utils {
namespace {

constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kPrime = 0x100000001b3ULL;
constexpr std::size_t kFileBlockSize = 65536;

std::uint64_t fnv1a_update(std::uint64_t hash, const char* bytes, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= static_cast<unsigned char>(bytes[i]);
    hash *= kPrime;
  }
  return hash;
}

std::string to_hex(unsigned long long value) { return fmt::format("{:016x}", value); }

}  // namespace

std::string HashUtils::fnv1a_64(std::string_view text) {
  return to_hex(fnv1a_update(kOffsetBasis, text.data(), text.size()));
}

std::string HashUtils::fnv1a_64_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::vector<char> block(kFileBlockSize);
  std::uint64_t hash = kOffsetBasis;
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    hash = fnv1a_update(hash, block.data(), static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad() || !in.eof()) return {};
  return to_hex(hash);
}

}  // namespace morvent::utils
