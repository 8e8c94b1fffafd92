#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct hb_font_t;
struct hb_glyph_extents_t;

namespace nimbel::font {

// One HarfBuzz font's glyph extents, read once per scale and glyph: the glyphs of measured runs
// repeat, and each read walks the glyph's outline data. The key holds the glyph and the scale
// only: the font's face, funcs, variation coordinates and synthetic bold or slant must stay the
// same while the memo serves it; clear() when one of them changes.
class GlyphExtentsMemo {
 public:
  // Entries held before the memo starts again from empty, so that a face shaped at many sizes
  // stays bounded.
  static constexpr std::size_t kMaxEntries = 4096;

  // A font's scale, as hb_font_get_scale gives it.
  struct Scale {
    int32_t x = 0;
    int32_t y = 0;
  };
  static Scale scale_of(hb_font_t* font);

  // A glyph's extents as hb_font_get_glyph_extents gives them.
  struct Extents {
    int32_t x_bearing = 0;
    int32_t y_bearing = 0;
    int32_t width = 0;
    int32_t height = 0;
  };

  // hb_font_get_glyph_extents(font, glyph, &extents) at the font's current scale.
  bool read(hb_font_t* font, uint32_t glyph, hb_glyph_extents_t& extents);
  // The same, with the font's current scale already taken by scale_of (a run's glyphs are read
  // at one scale); null when HarfBuzz finds none. Valid until the next read. Inline for a kept
  // glyph, as it runs for every shaped glyph.
  const Extents* extents_of(hb_font_t* font, Scale scale, uint32_t glyph) {
    if (!slots_.empty()) {
      const Slot& slot = slot_of(glyph, scale.x, scale.y);
      if (slot.used) return slot.found ? &slot.extents : nullptr;
    }
    return read_new(font, scale, glyph);
  }
  void clear();
  std::size_t size() const { return used_; }

 private:
  // An open-addressed slot: a lookup reads one slot, mostly, and divides nothing.
  struct Slot {
    bool used = false;
    bool found = false;
    uint32_t glyph = 0;
    int32_t x_scale = 0;
    int32_t y_scale = 0;
    Extents extents;
  };

  static std::size_t slot_hash(uint32_t glyph, int32_t x_scale, int32_t y_scale) {
    const uint64_t scales =
        (static_cast<uint64_t>(static_cast<uint32_t>(x_scale)) << 32) | static_cast<uint32_t>(y_scale);
    const uint64_t mixed = (scales * 0x9E3779B97F4A7C15ull) ^ (glyph * 0xC2B2AE3D27D4EB4Full);
    return static_cast<std::size_t>(mixed ^ (mixed >> 29));
  }

  // The glyph's slot at that scale, or the free slot where it would go; slots_ is not empty.
  Slot& slot_of(uint32_t glyph, int32_t x_scale, int32_t y_scale) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = slot_hash(glyph, x_scale, y_scale) & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (!slot.used || (slot.glyph == glyph && slot.x_scale == x_scale && slot.y_scale == y_scale)) return slot;
    }
  }

  // Reads a glyph the memo does not hold from HarfBuzz and keeps it.
  const Extents* read_new(hb_font_t* font, Scale scale, uint32_t glyph);
  void grow();

  std::vector<Slot> slots_;  // a power of two long, at most half used
  std::size_t used_ = 0;
};

}  // namespace nimbel::font
