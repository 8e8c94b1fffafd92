/*
 * Parses the post header, and can shorten the raw table before Generate writes it out. Generate
 * copies raw bytes, so changing the public fields alone does not alter the output.
 */
#include "font/sfnt/post_table.h"

#include "font/sfnt/big_endian.h"

namespace nimbel::font {
namespace {

constexpr std::size_t kHeaderSize = 32;

}  // namespace

void PostTable::Parse(std::stringstream& stream) {
  read_raw(stream);
  if (raw_.size() < kHeaderSize) return;
  BigEndianReader reader(raw_);
  version = reader.u32();
  italicAngle = static_cast<int32_t>(reader.u32());
  underlinePosition = reader.s16();
  underlineThickness = reader.s16();
  isFixedPitch = reader.u32();
  minMemType42 = reader.u32();
  maxMemType42 = reader.u32();
  minMemType1 = reader.u32();
  maxMemType1 = reader.u32();
}

void PostTable::Generate(std::vector<uint8_t>& out) { out.insert(out.end(), raw_.begin(), raw_.end()); }

void PostTable::prune_post_subset() {
  if (raw_.size() < kHeaderSize) return;
  raw_[0] = 0x00;
  raw_[1] = 0x03;
  raw_.resize(kHeaderSize);
  // Keeps the field in step with the two patched bytes: 0x00020000 becomes 0x00030000.
  version = (version & 0xFFFFu) | 0x00030000u;
}

}  // namespace nimbel::font
