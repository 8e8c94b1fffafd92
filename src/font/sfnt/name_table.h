#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "font/sfnt/default_table.h"

namespace nimbel::font {

// The 'name' table: name records with their strings as UTF-8.
class NameTable : public DefaultTable {
 public:
  enum class NameID : uint16_t { kFamily = 1, kSubfamily = 2, kFullName = 4 };
  enum class PlatformID : uint16_t { kUnicode = 0, kMacintosh = 1, kWindows = 3 };

  struct NameRecord {
    uint16_t platform_id = 0;
    uint16_t encoding_id = 0;
    uint16_t language_id = 0;
    uint16_t name_id = 0;
    std::string name;  // UTF-8
  };

  NameTable() : DefaultTable("name") {}

  // A table too short for its records is left without records; records whose string lies
  // outside the table are skipped.
  void Parse(std::stringstream& stream) override;
  NameTable* AsNameTable() override { return this; }

  // The first record with the id on the Windows platform, else on Macintosh, else on any.
  std::optional<std::string> getName(NameID id) const;
  std::optional<std::string> getName(NameID id, PlatformID platform) const;
  std::optional<std::string> getFontFamilyName() const { return getName(NameID::kFamily); }
  std::optional<std::string> getFontStyleName() const { return getName(NameID::kSubfamily); }
  // The full name, or the family and style joined by one space.
  std::optional<std::string> getFullFontName() const;

  // UTF-16 big-endian bytes as UTF-8.
  static std::string convertUnicodeToUTF8(std::span<const uint8_t> bytes);

  uint16_t format = 0;
  uint16_t count = 0;
  uint16_t string_offset = 0;
  std::vector<NameRecord> records;
};

}  // namespace nimbel::font
