/*
 * Builds a font file in memory, one table at a time. The constructor sets aside zeroed room for
 * the header and the full directory, SetEntry appends each table behind it and records its
 * checksum, offset and length, and close fills the room in front from those records. close has to
 * come after the last SetEntry, since a table added later would be missing from the directory.
 */
#include "font/sfnt/sfnt_writer.h"

#include <algorithm>
#include <limits>

namespace nimbel::font {
namespace {

constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kRecordSize = 16;
constexpr std::size_t kChecksumAdjustmentOffset = 8;  // inside 'head'
constexpr uint32_t kChecksumMagic = 0xB1B0AFBA;

uint64_t padded_to_4(uint64_t size) { return (size + 3) & ~uint64_t{3}; }

void put_u32(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

}  // namespace

uint32_t calcChecksum(std::vector<uint8_t> bytes) {
  bytes.resize(padded_to_4(bytes.size()), 0);
  uint32_t sum = 0;
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    sum += (uint32_t{bytes[i]} << 24) | (uint32_t{bytes[i + 1]} << 16) |
           (uint32_t{bytes[i + 2]} << 8) | bytes[i + 3];
  }
  return sum;
}

SFNTWriter::SFNTWriter(uint16_t num_tables, uint32_t version)
    : version_(version), num_tables_(num_tables), size_(kHeaderSize + kRecordSize * num_tables) {
  // The loop finds the largest power of two not above the table count, and its exponent: 10 tables
  // give 8 and 3, so search_range_ is 128 and range_shift_ is 160 - 128 = 32.
  uint32_t power = 1;
  while (power * 2 <= num_tables) {
    power *= 2;
    ++entry_selector_;
  }
  search_range_ = static_cast<uint16_t>(num_tables == 0 ? 0 : 16 * power);
  range_shift_ = static_cast<uint16_t>(16 * num_tables - search_range_);
  font_.assign(size_, 0);
}

uint32_t SFNTWriter::SetEntry(const std::string& tag, const std::vector<uint8_t>& bytes) {
  if (tag.size() != 4 || entries_.size() >= num_tables_ || entries_.count(tag) != 0) return 0;
  const uint64_t end = padded_to_4(size_ + bytes.size());
  if (end > std::numeric_limits<uint32_t>::max()) return 0;
  // The head table is summed with its adjustment field as zero, because close overwrites that
  // field after the checksum has been recorded.
  std::vector<uint8_t> summed = bytes;
  if (tag == "head" && summed.size() >= kChecksumAdjustmentOffset + 4) {
    put_u32(summed, kChecksumAdjustmentOffset, 0);
  }
  DirectoryEntry entry;
  std::copy(tag.begin(), tag.end(), entry.tag.begin());
  entry.checksum = calcChecksum(std::move(summed));
  // size_ is a multiple of 4 here: the header and records are, and each append pads it again. So
  // every table starts on a word boundary.
  entry.offset = static_cast<uint32_t>(size_);
  entry.length = static_cast<uint32_t>(bytes.size());
  entries_[tag] = entry;
  font_.insert(font_.end(), bytes.begin(), bytes.end());
  size_ = end;
  font_.resize(size_, 0);
  return static_cast<uint32_t>(size_);
}

void SFNTWriter::close() {
  std::vector<uint8_t> directory;
  WriteByte(directory, version_);
  for (uint16_t value : {num_tables_, search_range_, entry_selector_, range_shift_}) WriteByte(directory, value);
  uint32_t table_sum = 0;
  for (const auto& [tag, entry] : entries_) {
    const std::vector<uint8_t> record = entry.GetLocalData();
    directory.insert(directory.end(), record.begin(), record.end());
    table_sum += entry.checksum;
  }
  std::copy(directory.begin(), directory.end(), font_.begin());
  const auto head = entries_.find("head");
  if (head == entries_.end() || head->second.length < kChecksumAdjustmentOffset + 4) return;
  // Each part is made of whole words, so the separate checksums add up to the checksum of the
  // whole file with a zero adjustment. The subtraction wraps modulo 2^32.
  const uint32_t adjustment = kChecksumMagic - (table_sum + calcChecksum(std::move(directory)));
  put_u32(font_, head->second.offset + kChecksumAdjustmentOffset, adjustment);
}

}  // namespace nimbel::font
