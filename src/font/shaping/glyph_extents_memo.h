#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct hb_font_t;
struct hb_glyph_extents_t;

namespace nimbel::font {

// One HarfBuzz font's glyph extents, read once per scale and glyph: the glyphs of measured runs
// repeat, and each read walks the glyph's outline data. The font's face and funcs must stay the
// same while the memo serves it; clear() when they change.
class GlyphExtentsMemo {
 public:
  // Entries held before the memo starts again from empty, so that a face shaped at many sizes
  // stays bounded.
  static constexpr std::size_t kMaxEntries = 8192;

  // hb_font_get_glyph_extents(font, glyph, &extents) at the font's current scale.
  bool read(hb_font_t* font, uint32_t glyph, hb_glyph_extents_t& extents);
  void clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Key {
    int x_scale = 0;
    int y_scale = 0;
    uint32_t glyph = 0;
    bool operator==(const Key& other) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  struct Entry {
    bool found = false;
    int32_t x_bearing = 0;
    int32_t y_bearing = 0;
    int32_t width = 0;
    int32_t height = 0;
  };

  std::unordered_map<Key, Entry, KeyHash> entries_;
};

}  // namespace nimbel::font
