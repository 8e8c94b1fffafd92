#include "font/shaping/glyph_extents_memo.h"

#include <hb.h>

#include <utility>

namespace nimbel::font {
namespace {

constexpr std::size_t kFirstSlots = 256;

std::size_t slot_hash(uint32_t glyph, int32_t x_scale, int32_t y_scale) {
  const uint64_t scales = (static_cast<uint64_t>(static_cast<uint32_t>(x_scale)) << 32) | static_cast<uint32_t>(y_scale);
  const uint64_t mixed = (scales * 0x9E3779B97F4A7C15ull) ^ (glyph * 0xC2B2AE3D27D4EB4Full);
  return static_cast<std::size_t>(mixed ^ (mixed >> 29));
}

}  // namespace

GlyphExtentsMemo::Slot& GlyphExtentsMemo::slot_of(uint32_t glyph, int32_t x_scale, int32_t y_scale) {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = slot_hash(glyph, x_scale, y_scale) & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (!slot.used || (slot.glyph == glyph && slot.x_scale == x_scale && slot.y_scale == y_scale)) return slot;
  }
}

void GlyphExtentsMemo::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? kFirstSlots : old.size() * 2, Slot{});
  for (const Slot& slot : old) {
    if (slot.used) slot_of(slot.glyph, slot.x_scale, slot.y_scale) = slot;
  }
}

void GlyphExtentsMemo::clear() {
  slots_.clear();
  used_ = 0;
}

GlyphExtentsMemo::Scale GlyphExtentsMemo::scale_of(hb_font_t* font) {
  int x_scale = 0;
  int y_scale = 0;
  hb_font_get_scale(font, &x_scale, &y_scale);
  return {x_scale, y_scale};
}

bool GlyphExtentsMemo::read(hb_font_t* font, uint32_t glyph, hb_glyph_extents_t& extents) {
  return read(font, scale_of(font), glyph, extents);
}

bool GlyphExtentsMemo::read(hb_font_t* font, Scale scale, uint32_t glyph, hb_glyph_extents_t& extents) {
  const int32_t x_scale = scale.x;
  const int32_t y_scale = scale.y;
  if (slots_.empty()) grow();
  Slot* slot = &slot_of(glyph, x_scale, y_scale);
  if (!slot->used) {
    if (used_ >= kMaxEntries) {
      clear();
      grow();
    } else if (2 * (used_ + 1) > slots_.size()) {
      grow();
    }
    slot = &slot_of(glyph, x_scale, y_scale);
    hb_glyph_extents_t read{};
    slot->found = hb_font_get_glyph_extents(font, glyph, &read) != 0;
    slot->used = true;
    slot->glyph = glyph;
    slot->x_scale = x_scale;
    slot->y_scale = y_scale;
    slot->x_bearing = read.x_bearing;
    slot->y_bearing = read.y_bearing;
    slot->width = read.width;
    slot->height = read.height;
    ++used_;
  }
  extents.x_bearing = slot->x_bearing;
  extents.y_bearing = slot->y_bearing;
  extents.width = slot->width;
  extents.height = slot->height;
  return slot->found;
}

}  // namespace nimbel::font
