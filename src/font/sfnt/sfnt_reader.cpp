/*
 * Identifies a font by its first four bytes, reads its table directory and feeds single tables to
 * their parsers. The constructor keeps only entries that fit the data, and LoadTable copies the
 * chosen table into a stream for Parse. The reader refers to the caller's bytes, which must
 * outlive it.
 */
#include "font/sfnt/sfnt_reader.h"

#include <cstring>

#include "font/sfnt/default_table.h"

namespace nimbel::font {
namespace {

constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kRecordSize = 16;

struct Signature {
  const char* bytes;
  int type;
};
// The first signature contains zero bytes, so signatures are compared by a fixed length of four
// and not as C strings.
constexpr Signature kSignatures[] = {
    {"\x00\x01\x00\x00", 1}, {"OTTO", 2}, {"ttcf", 3}, {"wOFF", 4}, {"wOF2", 5},
};

}  // namespace

DirectoryEntry DirectoryEntry::ParseTable(BigEndianReader& reader) {
  DirectoryEntry entry;
  for (char& c : entry.tag) c = static_cast<char>(reader.u8());
  entry.checksum = reader.u32();
  entry.offset = reader.u32();
  entry.length = reader.u32();
  return entry;
}

bool DirectoryEntry::LoadData(std::span<const uint8_t> data, std::stringstream& out) const {
  // Subtracting avoids overflow: offset 0xFFFFFFF0 plus length 0x20 would wrap to 0x10 in 32 bits
  // and seem to fit.
  if (offset > data.size() || length > data.size() - offset) return false;
  out.write(reinterpret_cast<const char*>(data.data() + offset), length);
  return true;
}

std::vector<uint8_t> DirectoryEntry::GetLocalData() const {
  std::vector<uint8_t> bytes(tag.begin(), tag.end());
  for (uint32_t value : {checksum, offset, length}) WriteByte(bytes, value);
  return bytes;
}

int SFNTReader::GetFontType(const uint8_t* data, uint32_t size) {
  if (data == nullptr || size < 4) return 0;
  for (const Signature& signature : kSignatures) {
    if (std::memcmp(data, signature.bytes, 4) == 0) return signature.type;
  }
  return 0;
}

SFNTReader::SFNTReader(std::span<const uint8_t> data) : data_(data) {
  BigEndianReader reader(data);
  version = reader.u32();
  num_tables = reader.u16();
  search_range = reader.u16();
  entry_selector = reader.u16();
  range_shift = reader.u16();
  // ok() is tested first because it proves that the 12 header bytes exist; otherwise the
  // subtraction could wrap.
  if (!reader.ok() || data.size() - kHeaderSize < std::size_t{num_tables} * kRecordSize) return;
  for (uint16_t i = 0; i < num_tables; ++i) {
    const DirectoryEntry entry = DirectoryEntry::ParseTable(reader);
    if (entry.offset > data.size() || entry.length > data.size() - entry.offset) continue;
    // If a tag occurs twice, the later fitting record replaces the earlier one.
    entries_[std::string(entry.tag.begin(), entry.tag.end())] = entry;
  }
  valid_ = true;
}

bool SFNTReader::LoadTable(const std::string& tag, DefaultTable& table) const {
  const auto found = entries_.find(tag);
  if (found == entries_.end()) return false;
  // Each table gets a fresh stream, since read_raw takes the stream's entire content as the table.
  std::stringstream stream;
  if (!found->second.LoadData(data_, stream)) return false;
  table.Parse(stream);
  return true;
}

}  // namespace nimbel::font
