#pragma once

#include <cstdint>
#include <string_view>

namespace morvent::utils {

// 64-bit FNV-1a, fed byte by byte.
class Fnv1a64 {
 public:
  static constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325ULL;
  static constexpr std::uint64_t kPrime = 0x100000001b3ULL;

  void byte(std::uint8_t value) {
    hash_ ^= value;
    hash_ *= kPrime;
  }
  void bytes(std::string_view data) {
    for (char c : data) byte(static_cast<std::uint8_t>(c));
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = kOffsetBasis;
};

}  // namespace morvent::utils
