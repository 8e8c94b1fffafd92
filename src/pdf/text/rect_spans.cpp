#include "pdf/text/rect_spans.h"

#include "analysis/geometry/span_measures.h"
#include "pdf/pdf_text_utils.h"
#include "pdf/text/char_style.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace morvent::base {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextSpan;
using utils::PDFUtils;

constexpr float kRectMargin = 2.0f;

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

}  // namespace

void assign_chars(std::vector<RectSpan>& rects, const std::vector<CharEntry>& entries, std::vector<int>& owner,
                  const TextMatrix& pm, float height) {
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
      } else if (utils::normalized_rotation_delta(e.angle, r.span.rotation) > utils::kRotationTolerance) {
        continue;
      }
      owner[i] = static_cast<int>(ri);
      record_char(r, e, static_cast<int>(i), pm, height);
    }
  }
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

}  // namespace morvent::base
