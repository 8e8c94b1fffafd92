#include "pdf/text/rect_spans.h"

#include "model/span_measures.h"
#include "pdf/pdf_text_utils.h"
#include "pdf/text/char_style.h"
#include "pdf/text/garbled_codes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace morvent::base {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextSpan;
using utils::PDFUtils;

constexpr float kRectMargin = 2.0f;

// A rectangle widened by the margin (not past the page's top-left corner).
Rect widened(const Rect& area) {
  return {std::max(area.left - kRectMargin, 0.0f), std::max(area.top - kRectMargin, 0.0f),
          area.right + kRectMargin, area.bottom + kRectMargin};
}

bool within(const Rect& box, const Rect& area) {
  return box.left >= area.left && box.left <= area.right && box.right >= area.left &&
         box.right <= area.right && box.top >= area.top && box.top <= area.bottom &&
         box.bottom >= area.top && box.bottom <= area.bottom;
}

bool may_take(const CharEntry& e) {
  return e.visible && !e.dropped && e.info.unicode > 0 && !e.surrogate && !e.generated() && e.usable &&
         e.clip_visible;
}

// The takeable chars as (box top, index), ordered by top; a char without a comparable top
// lies within no rectangle and is left out.
std::vector<std::pair<float, int>> takeable_by_top(const std::vector<CharEntry>& entries) {
  std::vector<std::pair<float, int>> tops;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (may_take(entries[i]) && !std::isnan(entries[i].box.top)) {
      tops.emplace_back(entries[i].box.top, static_cast<int>(i));
    }
  }
  std::sort(tops.begin(), tops.end());
  return tops;
}

// Into `indices`, ascending: the chars not taken yet that lie within `area`, the only ones a
// rectangle of that area may take, in the order the text page gives them.
void free_chars_within(const std::vector<std::pair<float, int>>& tops, const std::vector<CharEntry>& entries,
                       const std::vector<int>& owner, const Rect& area, std::vector<int>& indices) {
  const auto first = std::lower_bound(tops.begin(), tops.end(), area.top,
                                      [](const std::pair<float, int>& t, float value) { return t.first < value; });
  const auto last = std::upper_bound(first, tops.end(), area.bottom,
                                     [](float value, const std::pair<float, int>& t) { return value < t.first; });
  indices.clear();
  for (auto it = first; it != last; ++it) {
    const int i = it->second;
    if (owner[static_cast<std::size_t>(i)] < 0 && within(entries[static_cast<std::size_t>(i)].box, area)) {
      indices.push_back(i);
    }
  }
  std::sort(indices.begin(), indices.end());
}

void record_char(RectSpan& r, const CharEntry& e, int index) {
  if (r.first_index < 0 || index < r.first_index) r.first_index = index;
  r.highest_index = std::max(r.highest_index, index);
  r.span.chars.emplace_back(e.text_char).char_index = index;
}

// The doubled, rounded font size of a char's text; chars in a row that share the size's inputs
// share the key.
class SizeKeys {
 public:
  long key_of(const EngineCharInfo& info) {
    if (!known_ || info.matrix.b != b_ || info.matrix.d != d_ || info.object_font_size != size_) {
      known_ = true;
      b_ = info.matrix.b;
      d_ = info.matrix.d;
      size_ = info.object_font_size;
      key_ = std::lround(2.0f * PDFUtils::get_font_size(info));
    }
    return key_;
  }

 private:
  bool known_ = false;
  double b_ = 0.0, d_ = 0.0;
  float size_ = 0.0f;
  long key_ = 0;
};

// The first char with a text object whose doubled, rounded font size is the commonest (the
// first size to reach the highest count).
const Char* representative_char(const TextSpan& span, const std::vector<CharEntry>& entries) {
  if (span.chars.empty()) return nullptr;
  if (span.chars.size() == 1) return &span.chars.front();
  std::map<long, int> counts;
  auto last = counts.end();  // the previous char's count: neighbours mostly share a size
  SizeKeys keys;
  long best_key = 0;
  int best_count = 0;
  for (const Char& c : span.chars) {
    if (!valid_index(c.char_index, entries)) continue;
    const EngineCharInfo& info = entries[static_cast<std::size_t>(c.char_index)].info;
    if (info.text_object == nullptr) continue;
    const long key = keys.key_of(info);
    if (last == counts.end() || last->first != key) last = counts.try_emplace(key, 0).first;
    if (++last->second > best_count) {
      best_count = last->second;
      best_key = key;
    }
  }
  SizeKeys again;
  for (const Char& c : span.chars) {
    if (best_count == 0) break;
    if (!valid_index(c.char_index, entries)) continue;
    const EngineCharInfo& info = entries[static_cast<std::size_t>(c.char_index)].info;
    if (info.text_object != nullptr && again.key_of(info) == best_key) return &c;
  }
  return &span.chars.front();
}

// The span's chars as the garbled-code test sees them.
std::vector<CodeGlyph> code_glyphs(const TextSpan& span, const std::vector<CharEntry>& entries) {
  std::vector<CodeGlyph> glyphs;
  glyphs.reserve(span.chars.size());
  for (const Char& c : span.chars) {
    CodeGlyph& g = glyphs.emplace_back();
    g.code_point = c.code_point;
    g.left = c.box.left;
    g.right = c.box.right;
    g.height = c.box.bottom - c.box.top;
    if (!valid_index(c.char_index, entries)) continue;
    const EngineCharInfo& info = entries[static_cast<std::size_t>(c.char_index)].info;
    g.em = PDFUtils::get_font_size(info);
    g.font = info.font;
    g.font_size = info.object_font_size;
    g.a = info.matrix.a;
    g.b = info.matrix.b;
    g.c = info.matrix.c;
    g.d = info.matrix.d;
  }
  return glyphs;
}

// The free takeable chars of each text object.
using ObjectChars = std::unordered_map<engine::FPDF_PAGEOBJECT, int>;

ObjectChars chars_per_object(const std::vector<std::pair<float, int>>& tops, const std::vector<CharEntry>& entries) {
  ObjectChars counts;
  for (const auto& [top, i] : tops) ++counts[entries[static_cast<std::size_t>(i)].info.text_object];
  return counts;
}

// How many of `candidates` each text object has.
std::vector<std::pair<engine::FPDF_PAGEOBJECT, int>> count_by_object(const std::vector<int>& candidates,
                                                                     const std::vector<CharEntry>& entries) {
  std::vector<std::pair<engine::FPDF_PAGEOBJECT, int>> counts;
  for (const int i : candidates) {
    const engine::FPDF_PAGEOBJECT object = entries[static_cast<std::size_t>(i)].info.text_object;
    auto it = std::find_if(counts.begin(), counts.end(), [object](const auto& c) { return c.first == object; });
    if (it == counts.end()) {
      counts.emplace_back(object, 1);
    } else {
      ++it->second;
    }
  }
  return counts;
}

// Takes char `i` into the rectangle span unless its baseline angle is not the span's.
bool take_char(RectSpan& r, const CharEntry& e, int i) {
  if (!r.span.unmapped_text) {
    const bool no_unicode =
        e.info.char_type == EngineCharInfo::kNotUnicode || (e.info.unicode >= 0xE000 && e.info.unicode <= 0xF8FF);
    if (no_unicode) {
      const std::uint32_t u = PDFUtils::normalized_text_unicode(e.info);
      if (u == e.info.unicode || u == 0) r.span.unmapped_text = true;
    }
  }
  if (!r.has_rotation) {
    r.span.rotation = e.angle;
    r.has_rotation = true;
  } else if (utils::normalized_rotation_delta(e.angle, r.span.rotation) > utils::kRotationTolerance) {
    return false;
  }
  record_char(r, e, i);
  return true;
}

// Gives rectangle `ri` the free chars within it. With `whole`, only those of the text objects
// whose free chars all lie within it (whose counts `whole` keeps): a rectangle that reaches into
// another line (a code line running into the next column's line on its baseline) leaves that
// line to its own rectangle rather than cut it in two. Returns how many it left for that reason.
int take_chars(std::vector<RectSpan>& rects, std::size_t ri, const std::vector<std::pair<float, int>>& tops,
               const std::vector<CharEntry>& entries, std::vector<int>& owner, ObjectChars* whole,
               std::vector<int>& candidates) {
  RectSpan& r = rects[ri];
  // The loop below takes each candidate at most once, so leaving out the chars taken already
  // beforehand is the same as skipping them in it.
  free_chars_within(tops, entries, owner, widened(r.span.rect), candidates);
  std::vector<std::pair<engine::FPDF_PAGEOBJECT, int>> within;
  if (whole != nullptr) {
    within = count_by_object(candidates, entries);
    std::erase_if(within, [whole](const auto& c) { return c.first != nullptr && c.second < (*whole)[c.first]; });
  }
  r.span.chars.reserve(r.span.chars.size() + candidates.size());  // room for all it may take
  const std::size_t taken_before = r.span.chars.size();
  int left = 0;
  for (const int i : candidates) {
    const CharEntry& e = entries[i];
    const engine::FPDF_PAGEOBJECT object = e.info.text_object;
    if (whole != nullptr &&
        std::none_of(within.begin(), within.end(), [object](const auto& c) { return c.first == object; })) {
      ++left;
      continue;
    }
    if (!take_char(r, e, i)) continue;
    owner[i] = static_cast<int>(ri);
    if (whole != nullptr) --(*whole)[object];
  }
  // Chars taken in the second round join those of the first in the text page's order.
  if (taken_before > 0 && r.span.chars.size() > taken_before) {
    std::stable_sort(r.span.chars.begin(), r.span.chars.end(),
                     [](const Char& a, const Char& b) { return a.char_index < b.char_index; });
  }
  return left;
}

}  // namespace

void assign_chars(std::vector<RectSpan>& rects, const std::vector<CharEntry>& entries, std::vector<int>& owner) {
  const std::vector<std::pair<float, int>> tops = takeable_by_top(entries);
  std::vector<int> candidates;
  // The rectangles take whole text objects first; the chars left over then go to the
  // rectangles they lie within.
  ObjectChars free_chars = chars_per_object(tops, entries);
  int left = 0;
  for (std::size_t ri = 0; ri < rects.size(); ++ri) {
    left += take_chars(rects, ri, tops, entries, owner, &free_chars, candidates);
  }
  if (left > 0) {
    for (std::size_t ri = 0; ri < rects.size(); ++ri) take_chars(rects, ri, tops, entries, owner, nullptr, candidates);
  }
  for (RectSpan& r : rects) {
    if (!r.span.unmapped_text && codes_are_not_text(code_glyphs(r.span, entries))) r.span.unmapped_text = true;
  }
}

void style_rect_spans(std::vector<RectSpan>& rects, const std::vector<CharEntry>& entries) {
  for (RectSpan& r : rects) {
    if (r.span.chars.empty()) continue;
    const Char* rep = representative_char(r.span, entries);
    if (rep != nullptr && valid_index(rep->char_index, entries)) {
      style_from_char(r.span, entries[static_cast<std::size_t>(rep->char_index)], FontNameSource::kStyleFamily);
    }
    r.span.cleanup(true);
  }
}

}  // namespace morvent::base
