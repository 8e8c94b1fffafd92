#pragma once

#include "model/fnv1a.h"
#include "pdf/source/pdf_source_object_record.h"

#include <bit>
#include <cstdint>
#include <string_view>

namespace morvent::base {

// 64-bit FNV-1a over values fed as bytes: integers least significant byte first, floats as
// their IEEE-754 bit pattern, counts as 64-bit values, flags as one byte 0 or 1.
class Fnv1aHasher : public utils::Fnv1a64 {
 public:
  void flag(bool value) { byte(value ? 1 : 0); }
  void u32(std::uint32_t value) { little_endian(value, 4); }
  void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
  void u64(std::uint64_t value) { little_endian(value, 8); }
  void count(std::size_t value) { u64(static_cast<std::uint64_t>(value)); }
  void f32(float value) { u32(std::bit_cast<std::uint32_t>(value)); }
  void matrix(const PdfSourceMatrix& m) {
    for (float v : {m.a, m.b, m.c, m.d, m.e, m.f}) f32(v);
  }
  // A rectangle as the engine keeps it: left, bottom, right, top.
  void rect(float left, float bottom, float right, float top) {
    for (float v : {left, bottom, right, top}) f32(v);
  }

 private:
  void little_endian(std::uint64_t value, int byte_count) {
    for (int i = 0; i < byte_count; ++i) byte(static_cast<std::uint8_t>(value >> (8 * i)));
  }
};

}  // namespace morvent::base
