#include "font/shaping/glyph_extents_memo.h"

#include <hb.h>

#include <functional>

namespace nimbel::font {

std::size_t GlyphExtentsMemo::KeyHash::operator()(const Key& key) const {
  const uint64_t scales = (static_cast<uint64_t>(static_cast<uint32_t>(key.x_scale)) << 32) |
                          static_cast<uint32_t>(key.y_scale);
  return std::hash<uint64_t>{}((scales * 0x9E3779B97F4A7C15ull) ^ key.glyph);
}

bool GlyphExtentsMemo::read(hb_font_t* font, uint32_t glyph, hb_glyph_extents_t& extents) {
  Key key;
  key.glyph = glyph;
  hb_font_get_scale(font, &key.x_scale, &key.y_scale);
  auto known = entries_.find(key);
  if (known == entries_.end()) {
    if (entries_.size() >= kMaxEntries) entries_.clear();
    hb_glyph_extents_t read{};
    Entry entry;
    entry.found = hb_font_get_glyph_extents(font, glyph, &read) != 0;
    entry.x_bearing = read.x_bearing;
    entry.y_bearing = read.y_bearing;
    entry.width = read.width;
    entry.height = read.height;
    known = entries_.emplace(key, entry).first;
  }
  const Entry& entry = known->second;
  extents.x_bearing = entry.x_bearing;
  extents.y_bearing = entry.y_bearing;
  extents.width = entry.width;
  extents.height = entry.height;
  return entry.found;
}

}  // namespace nimbel::font
