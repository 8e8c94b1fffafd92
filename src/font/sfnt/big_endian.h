#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace nimbel::font {

// Reads big-endian values from a byte range at a cursor. A read past the end gives 0, leaves the
// cursor at the end and clears ok(); nothing outside the range is ever touched.
class BigEndianReader {
 public:
  explicit BigEndianReader(std::span<const uint8_t> bytes, std::size_t position = 0)
      : bytes_(bytes), position_(position <= bytes.size() ? position : bytes.size()),
        ok_(position <= bytes.size()) {}

  uint8_t u8() { return static_cast<uint8_t>(read(1)); }
  uint16_t u16() { return static_cast<uint16_t>(read(2)); }
  int16_t s16() { return static_cast<int16_t>(u16()); }
  uint32_t u32() { return static_cast<uint32_t>(read(4)); }

  std::size_t position() const { return position_; }
  bool ok() const { return ok_; }

 private:
  uint64_t read(std::size_t count) {
    if (bytes_.size() - position_ < count) {
      position_ = bytes_.size();
      ok_ = false;
      return 0;
    }
    uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value = (value << 8) | bytes_[position_ + i];
    position_ += count;
    return value;
  }

  std::span<const uint8_t> bytes_;
  std::size_t position_;
  bool ok_;
};

// Appends `value` to `out` in big-endian order.
void WriteByte(std::vector<uint8_t>& out, uint32_t value);
void WriteByte(std::vector<uint8_t>& out, uint16_t value);

}  // namespace nimbel::font
