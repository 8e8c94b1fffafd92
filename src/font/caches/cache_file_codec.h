#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "font/caches/font_source_stamp.h"

namespace morvent::base {

// Builds the payload of a font cache file: little-endian integers, IEEE floats,
// length-prefixed strings.
class CacheFileWriter {
 public:
  void u8(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
  void u16(uint16_t value) { little_endian(value, 2); }
  void u32(uint32_t value) { little_endian(value, 4); }
  void u64(uint64_t value) { little_endian(value, 8); }
  void i32(int32_t value) { u32(static_cast<uint32_t>(value)); }
  void i64(int64_t value) { u64(static_cast<uint64_t>(value)); }
  void f32(float value);
  void text(const std::string& value);
  std::string take() { return std::move(bytes_); }

 private:
  void little_endian(uint64_t value, int count);
  std::string bytes_;
};

// Reads a payload from a bounded buffer; any read past its end or of an out-of-range value
// fails the reader, and every later read gives zeros.
class CacheFileReader {
 public:
  // Longer names or paths are not written by this library.
  static constexpr uint32_t kMaxStringBytes = 16384;

  explicit CacheFileReader(std::string_view bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  bool at_end() const { return position_ == bytes_.size(); }
  std::size_t remaining() const { return bytes_.size() - position_; }
  void fail() { ok_ = false; }

  uint8_t u8() { return static_cast<uint8_t>(little_endian(1)); }
  uint16_t u16() { return static_cast<uint16_t>(little_endian(2)); }
  uint32_t u32() { return static_cast<uint32_t>(little_endian(4)); }
  uint64_t u64() { return little_endian(8); }
  int32_t i32() { return static_cast<int32_t>(u32()); }
  int64_t i64() { return static_cast<int64_t>(u64()); }
  // A finite float.
  float f32();
  std::string text();
  // The next `count` bytes; empty when fewer are left.
  std::string_view bytes(std::size_t count);
  // A list length of at most `limit`.
  uint32_t count(uint32_t limit);

 private:
  uint64_t little_endian(int count);
  std::string_view bytes_;
  std::size_t position_ = 0;
  bool ok_ = true;
};

// The longest list of files or folders a font cache file holds: far beyond any installed font
// set, and what a hostile file can make the reader allocate.
constexpr uint32_t kMaxSourceEntries = 200000;

// A list of stamped files or folders, and the list read back (empty and the reader failed when
// longer than kMaxSourceEntries).
void write_source_entries(CacheFileWriter& out, const std::vector<FontSourceEntry>& entries);
std::vector<FontSourceEntry> read_source_entries(CacheFileReader& in);

// A font cache file's bytes: `magic`, the format version (4 bytes), the payload's size (8) and
// CRC-32 (4), then the payload.
std::string framed_cache_bytes(std::string_view magic, uint32_t version, const std::string& payload);
// The payload of one whole, intact frame with `magic` and `version` of at most `max_bytes`.
std::optional<std::string_view> cache_payload(std::string_view magic, uint32_t version,
                                              std::string_view bytes, std::size_t max_bytes);

}  // namespace morvent::base
