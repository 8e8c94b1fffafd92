#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace morvent::utils {

// FNV-1a 64-bit fingerprints as 16 lower-case hexadecimal digits.
class HashUtils {
 public:
  static std::string fnv1a_64(std::string_view text);
  // Hash of a file's bytes, read in 64 KiB blocks; empty when it cannot be opened or read.
  static std::string fnv1a_64_file(const std::string& path);
  // Sets `out` to the digits of a hash value, as the two above write them, in the storage `out` holds.
  static void write_hex(std::uint64_t value, std::string& out);
};

}  // namespace morvent::utils
