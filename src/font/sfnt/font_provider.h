#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace nimbel::font {

// Font files held as byte buffers, in the order added.
class FontProvider {
 public:
  // Reads the whole file; false when it cannot be read or is larger than kMaxFontFileBytes.
  bool AddFont(const std::string& path);
  // False for an empty buffer; otherwise keeps a copy.
  bool AddFont(const std::vector<uint8_t>& bytes);
  // Adds every file below the folder, sub-folders included, without filtering by extension;
  // false for an empty path or a folder that cannot be read.
  bool AddFontDirectory(const std::string& path);

  std::size_t GetFontCount() const { return fonts_.size(); }
  // The bytes of font `index` and their count; null when out of range or empty.
  const uint8_t* GetFontData(std::size_t index, std::size_t& size) const;
  void Clear() { fonts_.clear(); }

 private:
  std::vector<std::vector<uint8_t>> fonts_;
};

}  // namespace nimbel::font
