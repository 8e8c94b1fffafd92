/*
 * Fills and resizes the open-addressed table behind the inline lookup. A glyph not found there
 * reaches read_new, which makes room, asks HarfBuzz and keeps the answer. Growing or emptying the
 * table ends the life of extents pointers handed out earlier.
 */
#include "font/shaping/glyph_extents_memo.h"

#include <hb.h>

#include <utility>

namespace nimbel::font {
namespace {

constexpr std::size_t kFirstSlots = 256;

}  // namespace

void GlyphExtentsMemo::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? kFirstSlots : old.size() * 2, Slot{});
  for (const Slot& slot : old) {
    // A slot's place depends on the table's length, so each kept entry is placed anew.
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
  const Extents* kept = extents_of(font, scale_of(font), glyph);
  if (kept == nullptr) return false;
  extents.x_bearing = kept->x_bearing;
  extents.y_bearing = kept->y_bearing;
  extents.width = kept->width;
  extents.height = kept->height;
  return true;
}

const GlyphExtentsMemo::Extents* GlyphExtentsMemo::read_new(hb_font_t* font, Scale scale, uint32_t glyph) {
  if (slots_.empty()) {
    grow();
  } else if (used_ >= kMaxEntries) {
    clear();
    grow();
  } else if (2 * (used_ + 1) > slots_.size()) {
    // At most half used, so probing always ends at a free slot: the 129th entry turns 256 slots
    // into 512.
    grow();
  }
  Slot& slot = slot_of(glyph, scale.x, scale.y);
  hb_glyph_extents_t read{};
  // A glyph without extents is kept too, and not asked for again.
  slot.found = hb_font_get_glyph_extents(font, glyph, &read) != 0;
  slot.used = true;
  slot.glyph = glyph;
  slot.x_scale = scale.x;
  slot.y_scale = scale.y;
  slot.extents = {read.x_bearing, read.y_bearing, read.width, read.height};
  ++used_;
  return slot.found ? &slot.extents : nullptr;
}

}  // namespace nimbel::font
