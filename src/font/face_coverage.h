#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "font/font_info.h"

namespace morvent::base {

// Which code points one face has a glyph for, read from the face once: the code points of its
// character map as ascending ranges, and the answers of the code points the symbol map can also
// give (without a symbol map, those of the character map). An empty coverage shows nothing.
class FaceCoverage {
 public:
  // First and last code point of a run of mapped code points.
  using Ranges = std::vector<std::pair<uint32_t, uint32_t>>;
  // U+0000..U+00FF, then U+F000..U+F0FF.
  static constexpr std::size_t kSymbolAreaAnswers = 512;
  using SymbolAreaAnswers = std::bitset<kSymbolAreaAnswers>;

  FaceCoverage() : FaceCoverage(Ranges{}, {}) {}
  FaceCoverage(Ranges ranges, SymbolAreaAnswers symbol_area)
      : FaceCoverage(std::make_shared<const Ranges>(std::move(ranges)), symbol_area) {}
  // Faces whose character maps are alike share one list of ranges.
  FaceCoverage(std::shared_ptr<const Ranges> ranges, SymbolAreaAnswers symbol_area)
      : ranges_(std::move(ranges)), symbol_area_(symbol_area) {}

  // The face's coverage; nullopt when the face does not open.
  static std::optional<FaceCoverage> read(const nimbel::common::FontInfo& face);

  bool has_glyph(uint32_t code_point) const;
  const Ranges& ranges() const { return *ranges_; }
  const SymbolAreaAnswers& symbol_area() const { return symbol_area_; }
  bool operator==(const FaceCoverage& other) const {
    return *ranges_ == *other.ranges_ && symbol_area_ == other.symbol_area_;
  }

 private:
  bool in_ranges(uint32_t code_point) const;

  std::shared_ptr<const Ranges> ranges_;  // never null
  SymbolAreaAnswers symbol_area_;
};

}  // namespace morvent::base
