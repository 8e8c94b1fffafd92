#include "pdf/text/page_text_extractor.h"

#include "analysis/vel_algorithm.h"
#include "font/font_name_normalisation.h"
#include "model/vel_logger.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/engine_char_info.h"
#include "pdf/pdf_manager.h"
#include "pdf/pdf_text_utils.h"
#include "pdf/reader_state.h"
#include "pdf/text/span_font.h"
#include "pdf/text/synthetic_spaces.h"
#include "pdf/text/text_style.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <unordered_map>
#include <unordered_set>

namespace morvent::base {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextSpan;
using utils::PDFUtils;
using utils::VELAlgorithm;

constexpr float kRectMargin = 2.0f;
constexpr float kAngleTolerance = 0.001f;
constexpr float kGapSplit = 10.0f;
constexpr float kWideSpace = 10.0f;
constexpr float kOriginDrift = 50.0f;
constexpr float kDuplicateMinWidth = 15.0f;
constexpr float kTwoPi = 6.283185f;
constexpr int kRenderInvisible = 3;
constexpr int kRenderClipBit = 4;

struct CharEntry {
  EngineCharInfo info;
  Rect box;             // mapped by the page matrix, flipped
  CharRect engine_rect;  // mapped, not flipped
  float angle = 0.0f;
  float font_size = 0.0f;
  bool visible = true;
  bool clip_visible = true;  // the text object's clip path leaves some of it
  bool surrogate = false;
  bool usable = true;
  bool dropped = false;

  bool generated() const { return info.char_type == EngineCharInfo::kGenerated; }
  // Visible, usable, kept, a real code point and not generated.
  bool real() const {
    return visible && usable && !dropped && !surrogate && info.unicode > 0 && !generated();
  }
};

struct RectSpan {
  TextSpan span;
  int first_index = -1;
  int highest_index = -1;
  bool has_rotation = false;
};

bool is_whitespace(std::uint32_t cp) { return cp == 0x09 || cp == 0x20 || cp == 0xA0 || cp == 0x3000; }
bool is_line_end(std::uint32_t cp) { return cp == 0x0A || cp == 0x0D; }

bool is_wide_cjk(std::uint32_t cp) {
  return (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0x3000 && cp <= 0x303F) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x1100 && cp <= 0x11FF) ||
         (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0x3040 && cp <= 0x30FF) ||
         (cp >= 0x3130 && cp <= 0x318F);
}

bool is_ideograph(std::uint32_t cp) {
  return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0x3040 && cp <= 0x30FF) ||
         (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

bool is_significant(std::uint32_t cp) { return cp != 0 && !is_whitespace(cp); }

std::uint32_t first_significant(const TextSpan& span) {
  for (const Char& c : span.chars) {
    if (is_significant(c.code_point)) return c.code_point;
  }
  return 0;
}

std::uint32_t last_significant(const TextSpan& span) {
  for (auto it = span.chars.rbegin(); it != span.chars.rend(); ++it) {
    if (is_significant(it->code_point)) return it->code_point;
  }
  return 0;
}

Rect flip(const CharRect& mapped, float page_height) {
  return {static_cast<float>(mapped.left), static_cast<float>(page_height - mapped.top),
          static_cast<float>(mapped.right), static_cast<float>(page_height - mapped.bottom)};
}

Rect crop_rect() {
  const PDFManager::PageRect mapped = PDFManager::get_transform_page_rect();
  const float height = PDFManager::get_page_height();
  return flip(CharRect{mapped[0], mapped[1], mapped[2], mapped[3]}, height);
}

bool overlaps_vertically(const Rect& a, const Rect& b) { return !(a.top > b.bottom || b.top > a.bottom); }

float baseline_angle(const TextMatrix& m, const TextMatrix& pm, float font_size) {
  float angle = std::atan2(static_cast<float>(-(m.a * pm.b + m.b * pm.d)),
                           static_cast<float>(m.a * pm.a + m.b * pm.c));
  if (font_size < 0) angle += 3.1415925f;
  angle = std::fmod(angle, kTwoPi);
  if (std::fabs(angle) < 1e-6f) angle = 0.0f;
  if (angle < 0) angle += kTwoPi;
  return angle;
}

float angle_difference(float a, float b) {
  float d = std::fmod(std::fabs(a - b), kTwoPi);
  return d > std::numbers::pi_v<float> ? kTwoPi - d : d;
}

bool valid_index(int index, const std::vector<CharEntry>& entries) {
  return index >= 0 && index < static_cast<int>(entries.size());
}

std::vector<CharEntry> read_entries(engine::FPDF_TEXTPAGE text_page, int count,
                                    const TextMatrix& pm, float page_height) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  std::vector<engine::FPDF_PAGEOBJECT>& sources = current_text_char_source_objects();
  sources.assign(static_cast<std::size_t>(count), nullptr);
  std::vector<CharEntry> entries(static_cast<std::size_t>(count));
  std::unordered_map<engine::FPDF_PAGEOBJECT, bool> clip_visible;
  for (int i = 0; i < count; ++i) {
    CharEntry& e = entries[static_cast<std::size_t>(i)];
    e.info = read_char_info(text_page, i);
    e.font_size = static_cast<float>(api->FPDFText_GetFontSize(text_page, i));
    e.engine_rect = e.info.char_box.transformed(pm);
    e.box = flip(e.engine_rect, page_height);
    sources[static_cast<std::size_t>(i)] = e.info.text_object;
    if (e.info.text_object != nullptr) {
      const int mode = api->FPDFTextObj_GetTextRenderMode(e.info.text_object);
      e.visible = (mode & ~kRenderClipBit) != kRenderInvisible;
      auto [it, added] = clip_visible.emplace(e.info.text_object, true);
      if (added) it->second = PDFUtils::is_visible_text(e.info.text_object);
      e.clip_visible = it->second;
    }
    e.surrogate = e.info.unicode >= 0xD800 && e.info.unicode <= 0xDFFF;
    e.angle = baseline_angle(e.info.matrix, pm, e.font_size);
  }
  return entries;
}

// The text page reports a code point above U+FFFF as two chars, its high and its low
// surrogate, with one box: the first takes the whole code point, the second stays a surrogate
// and is never taken.
void join_surrogate_pairs(std::vector<CharEntry>& entries) {
  for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
    EngineCharInfo& high = entries[i].info;
    const std::uint32_t low = entries[i + 1].info.unicode;
    if (high.unicode < 0xD800 || high.unicode > 0xDBFF || low < 0xDC00 || low > 0xDFFF) continue;
    high.unicode = 0x10000 + ((high.unicode - 0xD800) << 10) + (low - 0xDC00);
    if (!high.code_known) high.char_code = high.unicode;
    entries[i].surrogate = false;
  }
}

// A normal space after two identical ligature pieces whose right edge passes its origin.
void drop_spaces_after_ligature_pieces(std::vector<CharEntry>& entries) {
  for (std::size_t i = 0; i + 3 < entries.size(); ++i) {
    const CharEntry& e0 = entries[i];
    const CharEntry& e1 = entries[i + 1];
    CharEntry& e2 = entries[i + 2];
    const CharEntry& e3 = entries[i + 3];
    const CharRect& b1 = e1.info.char_box;
    const CharRect& b2 = e2.info.char_box;
    const CharRect& b3 = e3.info.char_box;
    const bool pieces = e0.info.char_type == EngineCharInfo::kPiece &&
                        e1.info.char_type == EngineCharInfo::kPiece &&
                        e0.info.char_box.left == b1.left && e0.info.char_box.right == b1.right &&
                        e0.info.char_box.top == b1.top && e0.info.char_box.bottom == b1.bottom;
    const double width = b2.right - b2.left;
    if (pieces && e2.info.char_type == EngineCharInfo::kNormal && e2.info.unicode == 0x20 &&
        e1.info.text_object != nullptr && e1.info.char_code != EngineCharInfo::kGeneratedCode &&
        e2.info.matrix.b == 0 && e2.info.matrix.c == 0 && e3.info.unicode > 0x20 &&
        b1.has_area() && b3.has_area() && b1.bottom < b3.top && b3.bottom < b1.top && width > 0 &&
        b1.right - e2.info.origin_x > width * 0.5) {
      e2.dropped = true;
    }
  }
}

bool within(const Rect& box, const Rect& area) {
  const float left = std::max(area.left - kRectMargin, 0.0f);
  const float top = std::max(area.top - kRectMargin, 0.0f);
  const float right = area.right + kRectMargin;
  const float bottom = area.bottom + kRectMargin;
  return box.left >= left && box.left <= right && box.right >= left && box.right <= right &&
         box.top >= top && box.top <= bottom && box.bottom >= top && box.bottom <= bottom;
}

bool may_take(const CharEntry& e) {
  return e.visible && !e.dropped && e.info.unicode > 0 && !e.surrogate && !e.generated() && e.usable &&
         e.clip_visible;
}

void record_char(RectSpan& r, const CharEntry& e, int index, const TextMatrix& pm, float height) {
  if (r.first_index < 0) r.first_index = index;
  r.highest_index = std::max(r.highest_index, index);
  Char c = PDFUtils::get_text_char(pm, e.info, height);
  c.char_index = index;
  r.span.chars.push_back(c);
}

void assign_chars(std::vector<RectSpan>& rects, std::vector<CharEntry>& entries,
                  std::vector<int>& owner, const TextMatrix& pm, float height) {
  for (std::size_t ri = 0; ri < rects.size(); ++ri) {
    RectSpan& r = rects[ri];
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const CharEntry& e = entries[i];
      if (owner[i] >= 0 || !within(e.box, r.span.rect) || !may_take(e)) continue;
      if (!r.span.unmapped_text) {
        const std::uint32_t u = PDFUtils::normalized_text_unicode(e.info);
        const bool unrepaired = u == e.info.unicode || u == 0;
        const bool no_unicode = e.info.char_type == EngineCharInfo::kNotUnicode ||
                                (e.info.unicode >= 0xE000 && e.info.unicode <= 0xF8FF);
        if (unrepaired && no_unicode) r.span.unmapped_text = true;
      }
      if (!r.has_rotation) {
        r.span.rotation = e.angle;
        r.has_rotation = true;
      } else if (angle_difference(e.angle, r.span.rotation) > kAngleTolerance) {
        continue;
      }
      owner[i] = static_cast<int>(ri);
      record_char(r, e, static_cast<int>(i), pm, height);
    }
  }
}

// The representative char: the first whose doubled, rounded font size is the commonest.
const Char* representative_char(const TextSpan& span, const std::vector<CharEntry>& entries) {
  if (span.chars.empty()) return nullptr;
  if (span.chars.size() == 1) return &span.chars.front();
  std::map<long, int> counts;
  long best_key = 0;
  int best_count = 0;
  for (const Char& c : span.chars) {
    if (!valid_index(c.char_index, entries)) continue;
    const EngineCharInfo& info = entries[static_cast<std::size_t>(c.char_index)].info;
    if (info.text_object == nullptr) continue;
    const long key = std::lround(2.0f * PDFUtils::get_font_size(info));
    if (++counts[key] > best_count) {
      best_count = counts[key];
      best_key = key;
    }
  }
  for (const Char& c : span.chars) {
    if (best_count == 0) break;
    if (!valid_index(c.char_index, entries)) continue;
    const EngineCharInfo& info = entries[static_cast<std::size_t>(c.char_index)].info;
    if (info.text_object != nullptr && std::lround(2.0f * PDFUtils::get_font_size(info)) == best_key) {
      return &c;
    }
  }
  return &span.chars.front();
}

// Where the name in a span's source-font identity comes from.
enum class FontNameSource {
  kStyleFamily,     // the normalised family the style was just given
  kFontDictionary,  // the source font name of the char's font dictionary
};

// Style, source-font identity and document font of a span from one of its chars.
void style_from_char(engine::FPDF_TEXTPAGE text_page, TextSpan& span, const EngineCharInfo& info,
                     FontNameSource name_source) {
  if (info.text_object == nullptr) return;
  update_text_style(text_page, info, span.style);
  const std::string name = name_source == FontNameSource::kStyleFamily
                               ? span.style.font_family
                               : font::FontManager::source_font_name(text_page, info.index);
  span.source_font_identity = font::FontManager::source_font_identity(info.font, name);
  span.extracted_horizontal_scale = span.style.horizontal_scale;
  span.extracted_font_size = span.style.font_size;
  apply_document_font(span, name, reader_state().font_manager);
}

void style_rect_spans(engine::FPDF_TEXTPAGE text_page, std::vector<RectSpan>& rects,
                      const std::vector<CharEntry>& entries) {
  for (RectSpan& r : rects) {
    if (r.span.chars.empty()) continue;
    const Char* rep = representative_char(r.span, entries);
    if (rep != nullptr && valid_index(rep->char_index, entries)) {
      style_from_char(text_page, r.span, entries[static_cast<std::size_t>(rep->char_index)].info,
                      FontNameSource::kStyleFamily);
    }
    r.span.cleanup(true);
  }
}

// Right edge (+0.001) of the char with the largest origin left of x; the last char's when
// none. Spaces without metrics and generated spaces are skipped: the engine puts a generated
// space's origin at the next char's origin, so a placed space would stand in for the char
// after it and the next space would land before that char.
float generated_char_position(const std::vector<Char>& chars, float x) {
  const Char* best = nullptr;
  for (const Char& c : chars) {
    if (c.generated || (c.code_point == 0x20 && c.ascent == 0 && c.descent == 0)) continue;
    if (c.origin.x < x && (best == nullptr || c.origin.x > best->origin.x)) best = &c;
  }
  if (best == nullptr || best->box.right + 0.001f <= 0) {
    return chars.empty() ? NAN : chars.back().box.right + 0.001f;
  }
  return best->box.right + 0.001f;
}

class UnassignedPlacer {
 public:
  UnassignedPlacer(std::vector<RectSpan>& rects, std::vector<CharEntry>& entries,
                   std::vector<int>& owner, const TextMatrix& pm, float height, const Rect& crop)
      : rects_(rects), entries_(entries), owner_(owner), pm_(pm), height_(height), crop_(crop),
        used_(entries.size(), false) {}

  void run() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      const CharEntry& e = entries_[i];
      if (owner_[i] >= 0 || used_[i] || e.dropped || !e.visible || !e.usable || e.info.unicode == 0 ||
          e.surrogate) {
        continue;
      }
      if (drop_generated(static_cast<int>(i)) || drop_space_before_cjk_line_end(static_cast<int>(i))) {
        used_[i] = true;
        continue;
      }
      offer(static_cast<int>(i));
    }
  }

 private:
  const CharEntry& at(int i) const { return entries_[static_cast<std::size_t>(i)]; }
  int count() const { return static_cast<int>(entries_.size()); }

  int nearest_real(int i, int step) const {
    for (int k = i + step; k >= 0 && k < count(); k += step) {
      if (at(k).real()) return k;
    }
    return -1;
  }

  int nearest_real_text(int i, int step) const {
    for (int k = i + step; k >= 0 && k < count(); k += step) {
      if (at(k).real() && !is_whitespace(at(k).info.unicode)) return k;
    }
    return -1;
  }

  bool drop_generated(int i) const {
    const CharEntry& e = at(i);
    if (!e.generated()) return false;
    if (is_line_end(e.info.unicode)) return true;
    if (!is_whitespace(e.info.unicode) || e.info.text_object == nullptr) return false;
    const int p = nearest_real(i, -1);
    const int n = nearest_real(i, 1);
    return p >= 0 && n >= 0 && at(p).info.text_object == e.info.text_object &&
           at(n).info.text_object == e.info.text_object && is_wide_cjk(at(p).info.unicode) &&
           is_wide_cjk(at(n).info.unicode);
  }

  // A space at a line end between wide CJK text.
  bool drop_space_before_cjk_line_end(int i) const {
    if (at(i).info.unicode != 0x20) return false;
    int k = i + 1;
    int line_end = -1;
    for (; k < count(); ++k) {
      const CharEntry& next = at(k);
      if (next.generated() && is_line_end(next.info.unicode)) {
        line_end = k;
        break;
      }
      if (next.real() && !is_whitespace(next.info.unicode)) return false;
    }
    if (line_end < 0) return false;
    const int before = nearest_real_text(i, -1);
    if (before < 0 || !is_wide_cjk(at(before).info.unicode)) return false;
    const int after = nearest_real(line_end, 1);
    return after < 0 || is_wide_cjk(at(after).info.unicode);
  }

  int whitespace_target(int i) const {
    const CharEntry& e = at(i);
    if (!is_whitespace(e.info.unicode)) return -1;
    int p = -1;
    for (int k = i - 1; k >= 0; --k) {
      if ((owner_[static_cast<std::size_t>(k)] >= 0 || used_[static_cast<std::size_t>(k)]) &&
          at(k).real() && !is_whitespace(at(k).info.unicode)) {
        p = k;
        break;
      }
    }
    int n = -1;
    for (int k = i + 1; k < count(); ++k) {
      if (owner_[static_cast<std::size_t>(k)] >= 0 && at(k).real() && !is_whitespace(at(k).info.unicode)) {
        n = k;
        break;
      }
    }
    if (p < 0 || n < 0 || owner_[static_cast<std::size_t>(p)] < 0) return -1;
    if (!overlaps_vertically(at(p).box, at(n).box)) return -1;
    if (e.generated() && is_ideograph(at(p).info.unicode) && is_ideograph(at(n).info.unicode)) return -1;
    return owner_[static_cast<std::size_t>(p)];
  }

  // The next span after `r` (in span order) that has chars, when it is a join partner of the
  // generated space i: it begins after the space on r's line, and the two spans do not meet
  // as ideographs.
  const RectSpan* join_partner(int r, int i) const {
    const CharEntry& e = at(i);
    const RectSpan& span = rects_[static_cast<std::size_t>(r)];
    if (!e.generated() || e.info.unicode != 0x20 || span.highest_index < 0 || i <= span.highest_index) {
      return nullptr;
    }
    for (std::size_t v = static_cast<std::size_t>(r) + 1; v < rects_.size(); ++v) {
      const RectSpan& next = rects_[v];
      if (next.span.chars.empty()) continue;
      if (next.first_index <= i || !VELAlgorithm::is_same_line(span.span.rect, next.span.rect, true)) {
        return nullptr;
      }
      const std::uint32_t last = last_significant(span.span);
      const std::uint32_t first = first_significant(next.span);
      const bool joins = last != 0 && first != 0 && !(is_ideograph(last) && is_ideograph(first));
      return joins ? &next : nullptr;
    }
    return nullptr;
  }

  // The code point of the nearest real non-whitespace char of r placed before entry i; 0 when none.
  std::uint32_t real_text_before(const RectSpan& r, int i) const {
    const Char* nearest = nullptr;
    for (const Char& k : r.span.chars) {
      if (!valid_index(k.char_index, entries_) || k.char_index >= i) continue;
      const CharEntry& entry = at(k.char_index);
      if (!entry.real() || is_whitespace(entry.info.unicode)) continue;
      if (nearest == nullptr || k.char_index > nearest->char_index) nearest = &k;
    }
    return nearest != nullptr ? nearest->code_point : 0;
  }

  // The Unicode value of the first real non-whitespace entry of r's range after i that
  // overlaps `box` vertically; 0 when none.
  std::uint32_t real_text_after(const RectSpan& r, int i, const Rect& box) const {
    for (int k = i + 1; k <= r.highest_index && k < count(); ++k) {
      if (at(k).real() && !is_whitespace(at(k).info.unicode) && overlaps_vertically(at(k).box, box)) {
        return at(k).info.unicode;
      }
    }
    return 0;
  }

  // No generated space inside ideographic text: between ideographs, or at the ideographic
  // edge of a span that has chars on one side of it only (or on neither).
  bool inside_ideographs(const RectSpan& r, int i, const Char& space, const RectSpan* partner) const {
    const std::uint32_t before = real_text_before(r, i);
    const std::uint32_t after =
        partner != nullptr ? first_significant(partner->span) : real_text_after(r, i, space.box);
    if (is_ideograph(before) && is_ideograph(after)) return true;
    const std::vector<Char>& chars = r.span.chars;
    if (chars.empty()) return false;
    const bool left_side = std::any_of(chars.begin(), chars.end(),
                                       [&](const Char& k) { return k.box.right <= space.box.left + 1; });
    const bool right_side = partner != nullptr || std::any_of(chars.begin(), chars.end(), [&](const Char& k) {
                              return k.box.left >= space.box.right - 1;
                            });
    const bool first_ideograph = is_ideograph(chars.front().code_point);
    const bool last_ideograph = is_ideograph(chars.back().code_point);
    if (left_side && !right_side) return last_ideograph;
    if (right_side && !left_side) return first_ideograph;
    if (!left_side && !right_side) return first_ideograph || last_ideograph;
    return false;
  }

  // The generated space of entry i for span r; none when it must not be placed there.
  std::optional<Char> generated_space(const RectSpan& r, int i, const RectSpan* partner) const {
    const CharEntry& e = at(i);
    Char c = PDFUtils::get_text_char(pm_, e.info, height_);
    c.char_code = 0x20;
    c.code_point = 0x20;
    c.keep = true;
    c.generated = true;
    c.char_index = i;
    const Char* earlier_real = nullptr;
    for (const Char& k : r.span.chars) {
      if (valid_index(k.char_index, entries_) && k.char_index < i && at(k.char_index).real()) earlier_real = &k;
    }
    if (c.ascent == 0 && c.descent == 0 && earlier_real != nullptr) {
      c.ascent = earlier_real->ascent;
      c.descent = earlier_real->descent;
    }
    const float origin_x = c.origin.x;
    float left = generated_char_position(r.span.chars, origin_x - 0.001f);
    // This engine reports a generated space as a point at the next char's origin; the space
    // then takes no width after the previous char, so the gap it stands for stays a gap.
    float right = e.box.right > e.box.left ? e.box.right : left;
    if (!(e.box.bottom > e.box.top) && earlier_real != nullptr) {
      c.box.top = earlier_real->box.top;
      c.box.bottom = earlier_real->box.bottom;
    } else {
      c.box.top = e.box.top;
      c.box.bottom = e.box.bottom;
    }
    if (std::isfinite(left) && std::isfinite(right) && right - left > kWideSpace) {
      for (int k = i + 1; k < count(); ++k) {
        const CharEntry& next = at(k);
        if (next.generated() || next.dropped) continue;
        if (next.box.left < right && next.box.is_overlap_on_y(c.box, 0.0f)) {
          right = next.box.left;
          break;
        }
      }
    }
    if (!std::isfinite(left)) {
      left = std::isfinite(origin_x) ? origin_x : 0.0f;
      right = left + 0.001f;
    }
    if (!std::isfinite(right) || right <= left) right = left + 0.001f;
    if (std::fabs(origin_x - left) > kOriginDrift) c.origin.x = left;
    c.box.left = left;
    c.box.right = right;
    if (inside_ideographs(r, i, c, partner)) return std::nullopt;
    return c;
  }

  void offer(int i) {
    const CharEntry& e = at(i);
    const int target = whitespace_target(i);
    for (std::size_t ri = 0; ri < rects_.size(); ++ri) {
      RectSpan& r = rects_[ri];
      const bool is_target = static_cast<int>(ri) == target;
      const bool in_range = r.first_index >= 0 && i > r.first_index && i <= r.highest_index;
      const RectSpan* partner = in_range || is_target ? nullptr : join_partner(static_cast<int>(ri), i);
      const bool join = partner != nullptr;
      if (!in_range && !is_target && !join) continue;
      std::optional<Char> c;
      if (e.generated()) {
        c = generated_space(r, i, partner);
      } else {
        c = PDFUtils::get_text_char(pm_, e.info, height_);
        c->char_index = i;
        if (!is_target && !VELAlgorithm::is_same_line(r.span.rect, c->box, true)) c.reset();
      }
      if (!c) return;
      if (!is_target && !join) {
        const float f = r.span.style.font_size;
        const Rect& b = r.span.rect;
        if (c->box.left < b.left - f || c->box.left > b.right + f || c->box.top < b.top - f ||
            c->box.top > b.bottom + f) {
          continue;
        }
      }
      if (e.box.intersect(crop_, 0.0f)) {
        r.span.chars.push_back(*c);
        owner_[static_cast<std::size_t>(i)] = static_cast<int>(ri);
        r.highest_index = std::max(r.highest_index, i);
        r.span.cleanup(true);
      }
      return;
    }
  }

  std::vector<RectSpan>& rects_;
  std::vector<CharEntry>& entries_;
  std::vector<int>& owner_;
  const TextMatrix& pm_;
  float height_;
  Rect crop_;
  std::vector<bool> used_;  // dropped without being placed
};

engine::FPDF_PAGEOBJECT char_source(const Char& c, const std::vector<CharEntry>& entries) {
  return valid_index(c.char_index, entries) ? entries[static_cast<std::size_t>(c.char_index)].info.text_object
                                            : nullptr;
}

void expand_unicode(TextSpan& span, const std::vector<CharEntry>& entries) {
  std::vector<Char> expanded;
  expanded.reserve(span.chars.size());
  for (const Char& c : span.chars) {
    if (!valid_index(c.char_index, entries) || entries[static_cast<std::size_t>(c.char_index)].generated()) {
      expanded.push_back(c);
      continue;
    }
    // The char already holds the first code point as the page shows it (a line-end hyphen,
    // which the engine reports as U+0002, as "-"); only further code points add chars.
    const std::vector<std::uint32_t> cps =
        PDFUtils::normalized_text_unicodes(entries[static_cast<std::size_t>(c.char_index)].info);
    expanded.push_back(c);
    for (std::size_t k = 1; k < cps.size(); ++k) {
      Char copy = c;
      copy.code_point = cps[k];
      copy.keep = true;
      copy.hyphen = false;
      expanded.push_back(copy);
    }
  }
  span.chars = std::move(expanded);
}

void finish_piece(engine::FPDF_TEXTPAGE text_page, TextSpan piece, const std::vector<CharEntry>& entries,
                  std::vector<TextSpan>& out) {
  expand_unicode(piece, entries);
  for (const Char& c : piece.chars) {
    if (!valid_index(c.char_index, entries)) continue;
    const CharEntry& e = entries[static_cast<std::size_t>(c.char_index)];
    if (e.generated() || e.info.text_object == nullptr) continue;
    style_from_char(text_page, piece, e.info, FontNameSource::kFontDictionary);
    break;
  }
  piece.source_index = piece.chars.empty() ? -1 : piece.chars.front().char_index;
  piece.cleanup(true);
  PDFUtils::set_span_text(piece);
  out.push_back(std::move(piece));
}

// Cuts each rectangle span where the painting text object changes.
std::vector<TextSpan> pieces_by_text_object(engine::FPDF_TEXTPAGE text_page, std::vector<RectSpan>& rects,
                                            const std::vector<CharEntry>& entries) {
  std::vector<TextSpan> out;
  out.reserve(rects.size());
  for (RectSpan& r : rects) {
    TextSpan piece = r.span;
    piece.chars.clear();
    engine::FPDF_PAGEOBJECT current = nullptr;
    for (const Char& c : r.span.chars) {
      engine::FPDF_PAGEOBJECT source = char_source(c, entries);
      if (source != nullptr && current != nullptr && source != current && !piece.chars.empty()) {
        finish_piece(text_page, piece, entries, out);
        piece = r.span;
        piece.chars.clear();
      }
      if (source != nullptr) current = source;
      piece.chars.push_back(c);
    }
    finish_piece(text_page, std::move(piece), entries, out);
  }
  return out;
}

void keep_inside_crop(std::vector<TextSpan>& spans, const Rect& crop) {
  std::erase_if(spans, [&crop](const TextSpan& s) {
    const Rect& b = s.rect;
    const bool inside = b.left >= crop.left && b.right <= crop.right && b.top >= crop.top &&
                        b.bottom <= crop.bottom;
    return !inside || b.width() < 1e-6f || b.height() < 1e-6f;
  });
}

bool is_blank_char(const Char& c) {
  return c.code_point == 0x09 || c.code_point == 0x0A || c.code_point == 0x0D ||
         (c.code_point == 0x20 && c.descent == 0);
}

// A whitespace char without a descent that sits outside or inside its neighbours.
bool is_stray_whitespace(const Char& s, const Char& p, const Char& q) {
  const float h = std::max({p.box.height(), q.box.height(), 0.001f});
  const float t = 0.25f * h;
  const float g = std::max(0.2f * h, 1.5f);
  if (!(q.box.top - t <= p.box.bottom && p.box.top - t <= q.box.bottom)) return false;
  if (is_ideograph(p.code_point) && is_ideograph(q.code_point) &&
      std::max(q.box.left - p.box.right, 0.0f) <= g) {
    return true;
  }
  if (s.box.bottom < std::min(p.box.top, q.box.top) - t || s.box.top > std::max(p.box.bottom, q.box.bottom) + t) {
    return true;
  }
  const float into_p = p.box.right - s.box.left;
  const float into_q = s.box.right - q.box.left;
  return (s.box.left + 0.5f < p.box.right || q.box.left + 0.5f < s.box.right) &&
         std::max(into_p, into_q) >= 0.5f * std::max(s.box.width(), 0.001f);
}

void remove_stray_whitespace(TextSpan& span) {
  if (span.chars.size() < 3) return;
  std::vector<bool> remove(span.chars.size(), false);
  for (std::size_t k = 0; k < span.chars.size(); ++k) {
    const Char& s = span.chars[k];
    if (!is_whitespace(s.code_point) || s.descent != 0) continue;
    const Char* p = nullptr;
    const Char* q = nullptr;
    for (std::size_t j = k; j-- > 0;) {
      if (!is_whitespace(span.chars[j].code_point)) {
        p = &span.chars[j];
        break;
      }
    }
    for (std::size_t j = k + 1; j < span.chars.size(); ++j) {
      if (!is_whitespace(span.chars[j].code_point)) {
        q = &span.chars[j];
        break;
      }
    }
    if (p != nullptr && q != nullptr) remove[k] = is_stray_whitespace(s, *p, *q);
  }
  std::size_t k = 0;
  std::erase_if(span.chars, [&](const Char&) { return remove[k++]; });
}

bool is_layout_blank(std::uint32_t cp) { return cp == 0x09 || cp == 0x0A || cp == 0x0D || cp == 0x20; }

// A span of blanks between two spans of one line joins the one before it (text-page order).
void join_blank_spans(std::vector<TextSpan>& spans) {
  std::vector<std::size_t> order(spans.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&spans](std::size_t a, std::size_t b) {
    return spans[a].source_index < spans[b].source_index;
  });
  for (std::size_t k = 1; k + 1 < order.size(); ++k) {
    TextSpan& blank = spans[order[k]];
    TextSpan& before = spans[order[k - 1]];
    const TextSpan& after = spans[order[k + 1]];
    const bool only_blanks = !blank.chars.empty() && std::all_of(blank.chars.begin(), blank.chars.end(),
                                                                 [](const Char& c) { return is_layout_blank(c.code_point); });
    if (!only_blanks || !blank.rect.valid() || before.chars.empty() ||
        !VELAlgorithm::is_same_line(before.rect, after.rect, true) || after.rect.left < before.rect.right) {
      continue;
    }
    before.chars.insert(before.chars.end(), blank.chars.begin(), blank.chars.end());
    before.char_count = static_cast<int32_t>(before.chars.size());
    before.rect.union_rect(blank.rect, false);
    PDFUtils::set_span_text(before);
    blank.chars.clear();
    blank.text.clear();
  }
}

void clean_whitespace(std::vector<TextSpan>& spans) {
  for (TextSpan& s : spans) {
    const std::size_t before = s.chars.size();
    remove_stray_whitespace(s);
    if (s.chars.size() != before) {
      s.cleanup(true);
      PDFUtils::set_span_text(s);
    }
  }
  join_blank_spans(spans);
  std::erase_if(spans, [](const TextSpan& s) { return std::all_of(s.chars.begin(), s.chars.end(), is_blank_char); });
}

void repair_spans(std::vector<TextSpan>& spans) {
  std::vector<TextSpan> added;
  for (TextSpan& s : spans) {
    if (s.chars.size() == 1 && (s.chars[0].code_point == 0x201C || s.chars[0].code_point == 0x201D)) {
      s.rect.bottom += s.style.font_size * 0.5f;
    }
    std::vector<TextSpan> pieces = split_span_at_gaps(s);
    TextSpan& last = pieces.empty() ? s : pieces.back();
    std::optional<TextSpan> hyphen = split_hyphen(last);
    for (TextSpan& p : pieces) added.push_back(std::move(p));
    if (hyphen) added.push_back(std::move(*hyphen));
  }
  for (TextSpan& s : added) spans.push_back(std::move(s));
}

void remove_invalid(std::vector<TextSpan>& spans) {
  std::erase_if(spans, [](const TextSpan& s) { return !s.rect.valid(); });
}

Rect union_of_char_boxes(const std::vector<Char>& chars) {
  Rect box;
  for (const Char& c : chars) box.union_rect(c.box, false);
  return box;
}

TextSpan piece_like(const TextSpan& span) {
  TextSpan piece = span;
  piece.chars.clear();
  piece.text.clear();
  return piece;
}

std::vector<std::uint32_t> visible_code_points(const TextSpan& span) {
  std::vector<std::uint32_t> cps;
  for (const Char& c : span.chars) {
    if (c.code_point > 0x20) cps.push_back(c.code_point);
  }
  return cps;
}

}  // namespace

std::vector<engine::FPDF_PAGEOBJECT>& current_text_char_source_objects() {
  thread_local std::vector<engine::FPDF_PAGEOBJECT> objects;
  return objects;
}

std::vector<TextSpan> split_span_at_gaps(TextSpan& span) {
  std::vector<TextSpan> pieces;
  if (span.unmapped_text || span.chars.size() < 2 || std::fabs(span.rotation) >= kAngleTolerance) {
    return pieces;
  }
  std::vector<Char> kept;
  TextSpan* current = nullptr;
  for (std::size_t k = 0; k < span.chars.size(); ++k) {
    const Char& c = span.chars[k];
    if (k > 0 && c.box.left > span.chars[k - 1].box.right + kGapSplit) {
      pieces.push_back(piece_like(span));
      current = &pieces.back();
    }
    (current ? current->chars : kept).push_back(c);
  }
  if (pieces.empty()) return pieces;
  span.chars = std::move(kept);
  span.char_count = static_cast<int32_t>(span.chars.size());
  span.rect = union_of_char_boxes(span.chars);
  PDFUtils::set_span_text(span);
  for (TextSpan& p : pieces) {
    p.source_index = p.chars.front().char_index;
    p.cleanup(true);
    PDFUtils::set_span_text(p);
  }
  return pieces;
}

std::optional<TextSpan> split_hyphen(TextSpan& span) {
  if (span.chars.size() < 2 || !span.chars.back().hyphen) return std::nullopt;
  TextSpan hyphen = piece_like(span);
  hyphen.style.trailing_flags[0] = true;  // the hyphen-span flag
  hyphen.chars.push_back(span.chars.back());
  hyphen.source_index = hyphen.chars.front().char_index;
  hyphen.cleanup(true);
  PDFUtils::set_span_text(hyphen);
  span.chars.pop_back();
  span.char_count = static_cast<int32_t>(span.chars.size());
  span.rect = union_of_char_boxes(span.chars);
  PDFUtils::set_span_text(span);
  return hyphen;
}

void sort_spans(std::vector<TextSpan>& spans) {
  std::vector<std::size_t> by_top(spans.size());
  for (std::size_t i = 0; i < by_top.size(); ++i) by_top[i] = i;
  std::stable_sort(by_top.begin(), by_top.end(),
                   [&spans](std::size_t a, std::size_t b) { return spans[a].rect.top < spans[b].rect.top; });
  std::vector<std::size_t> line_of(spans.size(), 0);
  std::size_t line = 0;
  Rect line_box;
  for (std::size_t k = 0; k < by_top.size(); ++k) {
    const Rect& box = spans[by_top[k]].rect;
    if (k > 0 && !VELAlgorithm::is_same_line(line_box, box, true)) {
      ++line;
      line_box = box;
    } else if (k == 0) {
      line_box = box;
    }
    line_of[by_top[k]] = line;
  }
  std::vector<std::size_t> order = by_top;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (line_of[a] != line_of[b]) return line_of[a] < line_of[b];
    return spans[a].rect.left < spans[b].rect.left;
  });
  std::vector<TextSpan> sorted;
  sorted.reserve(spans.size());
  for (std::size_t i : order) sorted.push_back(std::move(spans[i]));
  spans = std::move(sorted);
}

void merge_duplicate_spans(std::vector<TextSpan>& spans) {
  const auto centre_inside = [](const Rect& inner, const Rect& outer) {
    const float cx = (inner.left + inner.right) * 0.5f;
    const float cy = (inner.top + inner.bottom) * 0.5f;
    return cx >= outer.left && cx <= outer.right && cy >= outer.top && cy <= outer.bottom;
  };
  for (std::size_t i = 0; i < spans.size(); ++i) {
    for (std::size_t j = i + 1; j < spans.size() && spans[j].rect.top <= spans[i].rect.bottom; ++j) {
      Rect& a = spans[i].rect;
      Rect& b = spans[j].rect;
      if (!a.valid() || !b.valid() || !VELAlgorithm::is_same_line(a, b, true) ||
          !a.is_overlap_on_x(b, 0.0f) || spans[i].rotation != spans[j].rotation) {
        continue;
      }
      if (centre_inside(b, a) || centre_inside(a, b)) {
        const std::vector<std::uint32_t> text = visible_code_points(spans[i]);
        if (a.width() >= kDuplicateMinWidth && b.width() >= kDuplicateMinWidth && !text.empty() &&
            text == visible_code_points(spans[j])) {
          Rect merged = a;
          merged.union_rect(b, false);
          if (a.width() > b.width()) {
            a = merged;
            b = Rect{};
          } else {
            b = merged;
            a = Rect{};
          }
        }
      } else if (b.left > a.left) {
        a.right = b.left;
      } else {
        a.left = b.right;
      }
    }
  }
}

std::vector<TextSpan> PDFManager::get_text_spans() {
  std::vector<TextSpan> spans;
  engine::FPDF_TEXTPAGE text_page = get_text_page();
  if (text_page == nullptr) return spans;
  const engine::PdfiumApi* api = engine::pdfium_api();
  const TextMatrix pm = get_page_matrix();
  const float height = get_page_height();
  const Rect page = crop_rect();
  const int count = api->FPDFText_CountRects(text_page, 0, -1);
  spans.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int k = 0; k < count; ++k) {
    double left = 0, top = 0, right = 0, bottom = 0;
    if (!api->FPDFText_GetRect(text_page, k, &left, &top, &right, &bottom)) continue;
    const Rect box = flip(CharRect{left, bottom, right, top}.transformed(pm), height);
    if (!box.valid() || !box.intersect(page, 0.0f)) continue;
    TextSpan span;
    span.rect = box;
    spans.push_back(std::move(span));
  }
  return spans;
}

void PDFManager::get_page_text(nimbel::common::Page& page, nimbel::common::Document& /*document*/) {
  std::lock_guard<std::recursive_mutex> lock(engine::engine_mutex());
  current_text_char_source_objects().clear();
  page.spans = get_text_spans();
  engine::FPDF_TEXTPAGE text_page = get_text_page();
  const int count = text_page ? engine::pdfium_api()->FPDFText_CountChars(text_page) : 0;
  if (count <= 0) return;
  const TextMatrix pm = get_page_matrix();
  const float height = get_page_height();
  std::vector<CharEntry> entries = read_entries(text_page, count, pm, height);
  join_surrogate_pairs(entries);
  drop_spaces_after_ligature_pieces(entries);

  std::vector<RectSpan> rects;
  rects.reserve(page.spans.size());
  for (TextSpan& s : page.spans) rects.push_back(RectSpan{std::move(s)});
  std::vector<int> owner(entries.size(), -1);
  assign_chars(rects, entries, owner, pm, height);
  style_rect_spans(text_page, rects, entries);
  const Rect crop = crop_rect();
  UnassignedPlacer(rects, entries, owner, pm, height, crop).run();

  std::vector<TextSpan> spans = pieces_by_text_object(text_page, rects, entries);
  keep_inside_crop(spans, crop);
  const std::vector<engine::FPDF_PAGEOBJECT>& sources = current_text_char_source_objects();
  const std::unordered_set<engine::FPDF_PAGEOBJECT> painted(sources.begin(), sources.end());
  insert_synthetic_spaces(spans, whitespace_object_spaces(get_page(), painted, pm, height));
  for (TextSpan& s : spans) font::FontAdjuster::normalize_ocr_span_horizontal_scale(s);
  clean_whitespace(spans);
  repair_spans(spans);
  sort_spans(spans);
  merge_duplicate_spans(spans);
  remove_invalid(spans);
  page.spans = std::move(spans);
}

int PDFManager::cal_orietation(std::vector<TextSpan>& spans,
                               const std::vector<nimbel::common::PageObject>& objects) {
  using nimbel::common::Orientation;
  if (get_text_page() == nullptr) return 1;
  // The engine's public interface does not report the text page's line direction: unknown.
  int start = 0;
  for (const nimbel::common::PageObject& object : objects) {
    if (object.type == nimbel::common::ObjectType::kStandardTable ||
        object.type == nimbel::common::ObjectType::kUnstandardTable) {
      start = 1;
    }
  }
  int horizontal = 0;
  int vertical = 0;
  for (const TextSpan& s : spans) {
    const Orientation a = VELAlgorithm::cal_text_span_orientation(s, Orientation::kHorizontal);
    const Orientation b = VELAlgorithm::cal_text_span_orientation(s, Orientation::kVertical);
    if (a != b) continue;
    if (a == Orientation::kHorizontal) ++horizontal;
    if (a == Orientation::kVertical) ++vertical;
  }
  int result = 1;
  if (horizontal == 0 && vertical == 0) {
    result = start == 2 ? 2 : 1;
  } else if (horizontal < vertical) {
    result = 2;
  }
  const Orientation fallback = result == 2 ? Orientation::kVertical : Orientation::kHorizontal;
  for (TextSpan& s : spans) s.orientation = VELAlgorithm::cal_text_span_orientation(s, fallback);
  return result;
}

}  // namespace morvent::base
