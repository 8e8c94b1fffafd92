/*
 * Turns the raw name table into records with UTF-8 strings and looks them up by name id and
 * platform. Parse reads the header, then walks the fixed-size records while fetching each string
 * from the storage area that begins at string_offset. Lookups return the first match in file
 * order, without regard to language or encoding, and give nothing until Parse has filled the
 * records.
 */
#include "font/sfnt/name_table.h"

#include "font/sfnt/big_endian.h"
#include "model/string_utils.h"

namespace nimbel::font {
namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kRecordSize = 12;

// Unicode and Windows strings are read as UTF-16. Macintosh bytes from 0x80 up are dropped because
// they are not ASCII and would not be valid UTF-8 alone; other platforms keep their bytes
// unchanged.
std::string decode_name(uint16_t platform, std::span<const uint8_t> bytes) {
  const auto id = static_cast<NameTable::PlatformID>(platform);
  if (id == NameTable::PlatformID::kUnicode || id == NameTable::PlatformID::kWindows) {
    return NameTable::convertUnicodeToUTF8(bytes);
  }
  std::string name;
  for (uint8_t byte : bytes) {
    if (id != NameTable::PlatformID::kMacintosh || byte < 0x80) name.push_back(static_cast<char>(byte));
  }
  return name;
}

}  // namespace

void NameTable::Parse(std::stringstream& stream) {
  read_raw(stream);
  const std::span<const uint8_t> data(raw_);
  if (data.size() < kHeaderSize) return;
  BigEndianReader reader(data);
  format = reader.u16();
  count = reader.u16();
  string_offset = reader.u16();
  // Three records, for example, need 6 + 3 * 12 = 42 bytes.
  if (count == 0 || data.size() < kHeaderSize + kRecordSize * count) return;
  records.clear();
  for (uint16_t i = 0; i < count; ++i) {
    NameRecord record;
    record.platform_id = reader.u16();
    record.encoding_id = reader.u16();
    record.language_id = reader.u16();
    record.name_id = reader.u16();
    const std::size_t length = reader.u16();
    // The sum is made in size_t, as two 16-bit offsets can exceed 65535.
    const std::size_t start = std::size_t{string_offset} + reader.u16();
    // All 12 bytes of the record are already consumed, so skipping it leaves the reader at the
    // next one. `records` can thus end up shorter than `count`.
    if (start > data.size() || length > data.size() - start) continue;
    record.name = decode_name(record.platform_id, data.subspan(start, length));
    records.push_back(std::move(record));
  }
}

std::optional<std::string> NameTable::getName(NameID id, PlatformID platform) const {
  for (const NameRecord& record : records) {
    if (record.name_id == static_cast<uint16_t>(id) && record.platform_id == static_cast<uint16_t>(platform)) {
      return record.name;
    }
  }
  return std::nullopt;
}

std::optional<std::string> NameTable::getName(NameID id) const {
  for (PlatformID platform : {PlatformID::kWindows, PlatformID::kMacintosh}) {
    if (std::optional<std::string> name = getName(id, platform)) return name;
  }
  for (const NameRecord& record : records) {
    if (record.name_id == static_cast<uint16_t>(id)) return record.name;
  }
  return std::nullopt;
}

std::optional<std::string> NameTable::getFullFontName() const {
  if (std::optional<std::string> full = getName(NameID::kFullName)) return full;
  const std::optional<std::string> family = getFontFamilyName();
  const std::optional<std::string> style = getFontStyleName();
  if (!family || !style) return std::nullopt;
  return *family + " " + *style;
}

std::string NameTable::convertUnicodeToUTF8(std::span<const uint8_t> bytes) {
  std::vector<unsigned short> units;
  units.reserve(bytes.size() / 2);
  // Bytes are taken in pairs, 00 41 giving U+0041, and an odd last byte is ignored.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units.push_back(static_cast<unsigned short>((bytes[i] << 8) | bytes[i + 1]));
  }
  return morvent::utils::StringUtils::utf16_to_utf8(units.data(), static_cast<int>(units.size()));
}

}  // namespace nimbel::font
