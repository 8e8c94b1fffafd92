/*
 * Appends 32-bit and 16-bit values most significant byte first, so the 32-bit value 0x00010000 is
 * written as 00 01 00 00.
 */
#include "font/sfnt/big_endian.h"

namespace nimbel::font {

void WriteByte(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void WriteByte(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value));
}

}  // namespace nimbel::font
