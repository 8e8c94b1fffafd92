/*
 * Turns font cache data into bytes and back, and frames a finished payload so that damage or a
 * foreign file shows. The writer appends to one string; the reader walks a view with a position
 * and a failure flag that nothing resets, so a caller may read a whole record and test ok() once.
 * Reads must repeat the writes in the same order and widths, because the bytes carry no field
 * tags.
 */
#include "font/caches/cache_file_codec.h"

#include <zlib.h>

#include <bit>
#include <cmath>

namespace morvent::base {
namespace {

// After the magic text: version (4 bytes), payload size (8) and CRC-32 (4).
constexpr std::size_t kFrameFieldBytes = 4 + 8 + 4;

uint32_t payload_crc(std::string_view payload) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes at most 4 GiB per call; payloads are bounded far below that.
  return static_cast<uint32_t>(
      crc32(crc, reinterpret_cast<const Bytef*>(payload.data()), static_cast<uInt>(payload.size())));
}

}  // namespace

void CacheFileWriter::f32(float value) { u32(std::bit_cast<uint32_t>(value)); }

void CacheFileWriter::text(const std::string& value) {
  u32(static_cast<uint32_t>(value.size()));
  bytes_ += value;
}

void CacheFileWriter::little_endian(uint64_t value, int count) {
  // Lowest byte first, whatever the host's byte order: 0x0102 with a count of 2 gives the bytes 02
  // 01.
  for (int i = 0; i < count; ++i) u8(static_cast<uint8_t>(value >> (8 * i)));
}

void write_source_entries(CacheFileWriter& out, const std::vector<FontSourceEntry>& entries) {
  out.u32(static_cast<uint32_t>(entries.size()));
  for (const FontSourceEntry& entry : entries) {
    out.text(entry.path);
    out.i64(entry.size);
    out.i64(entry.modified_ns);
  }
}

std::vector<FontSourceEntry> read_source_entries(CacheFileReader& in) {
  // A failed or too large count arrives as 0 and gives an empty list. If the bytes run out later,
  // the list keeps its length with empty entries, so the caller has to check ok().
  std::vector<FontSourceEntry> entries(in.count(kMaxSourceEntries));
  for (FontSourceEntry& entry : entries) {
    entry.path = in.text();
    entry.size = in.i64();
    entry.modified_ns = in.i64();
  }
  return entries;
}

float CacheFileReader::f32() {
  const float value = std::bit_cast<float>(u32());
  if (!std::isfinite(value)) fail();
  return ok_ ? value : 0.0f;
}

std::string CacheFileReader::text() {
  const uint32_t size = u32();
  // The length is checked before the string is built, so a damaged prefix cannot cause a large
  // allocation.
  if (!ok_ || size > kMaxStringBytes || size > remaining()) {
    fail();
    return {};
  }
  std::string value(bytes_.substr(position_, size));
  position_ += size;
  return value;
}

std::string_view CacheFileReader::bytes(std::size_t count) {
  if (!ok_ || count > remaining()) {
    fail();
    return {};
  }
  const std::string_view value = bytes_.substr(position_, count);
  position_ += count;
  return value;
}

uint32_t CacheFileReader::count(uint32_t limit) {
  const uint32_t value = u32();
  if (ok_ && value > limit) fail();
  return ok_ ? value : 0;
}

uint64_t CacheFileReader::little_endian(int count) {
  if (!ok_ || remaining() < static_cast<std::size_t>(count)) {
    fail();
    return 0;
  }
  uint64_t value = 0;
  for (int i = 0; i < count; ++i) {
    // The cast to uint8_t keeps a byte of 0x80 or more from being sign-extended into the higher
    // bits.
    value |= static_cast<uint64_t>(static_cast<uint8_t>(bytes_[position_ + i])) << (8 * i);
  }
  position_ += static_cast<std::size_t>(count);
  return value;
}

std::string framed_cache_bytes(std::string_view magic, uint32_t version, const std::string& payload) {
  CacheFileWriter header;
  for (char c : magic) header.u8(static_cast<uint8_t>(c));
  header.u32(version);
  header.u64(payload.size());
  header.u32(payload_crc(payload));
  return header.take() + payload;
}

std::optional<std::string_view> cache_payload(std::string_view magic, uint32_t version,
                                              std::string_view bytes, std::size_t max_bytes) {
  const std::size_t header_bytes = magic.size() + kFrameFieldBytes;
  // Tested first, so that the cuts below stay inside the buffer and the header reads cannot run
  // short.
  if (bytes.size() < header_bytes || bytes.size() > max_bytes) return std::nullopt;
  if (bytes.substr(0, magic.size()) != magic) return std::nullopt;
  CacheFileReader header(bytes.substr(magic.size(), kFrameFieldBytes));
  const uint32_t stored_version = header.u32();
  const uint64_t payload_size = header.u64();
  const uint32_t crc = header.u32();
  const std::string_view payload = bytes.substr(header_bytes);
  if (stored_version != version || payload_size != payload.size() || crc != payload_crc(payload)) {
    return std::nullopt;
  }
  // A view into `bytes`, valid only as long as the caller's buffer is.
  return payload;
}

}  // namespace morvent::base
