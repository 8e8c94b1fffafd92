/*
 * Evens out text sizes in two independent passes. The fragment pass reduces a text line to one
 * source-line id, size and weight, collects these by id in a map, and rewrites lines that differ
 * from their group's weighted median. The page pass gathers recognised lines, including those in
 * lists, catalogues and tables, sorts them by size and gives clusters of two or more a common
 * half-point size. Both keep raw pointers into the page's line vectors, so no line may be added or
 * removed between collecting and rewriting.
 */
#include "font/ocr/ocr_fragment_page_fontsize.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "font/ocr/weighted_median.h"

namespace font {
namespace {

using morvent::utils::WeightedSizes;
using morvent::utils::weighted_median_positive;
using nimbel::common::PageObject;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// Sizes closer than this, in points, count as equal: the line is not rewritten and the fragment
// pass does not report it as changed.
constexpr float kUnchangedSize = 0.01f;
// The largest float below 0.5. Added before truncation it rounds to the nearest integer, yet
// 0.49999997 itself still goes to 0, where adding 0.5 would reach 1 in float arithmetic.
constexpr float kHalfPointOffset = 0.49999997f;

bool is_visible(uint32_t cp) {
  return cp != 0 && cp != 0x09 && cp != 0x0A && cp != 0x0D && cp != 0x20 && cp != 0x3000;
}

int32_t visible_count(const TextSpan& span) {
  return static_cast<int32_t>(
      std::count_if(span.chars.begin(), span.chars.end(), [](const auto& c) { return is_visible(c.code_point); }));
}

template <typename Visit>
void for_each_text_object(std::vector<PageObject>& objects, Visit&& visit) {
  // Only what get_text() yields is visited; the list, catalogue and table branches of
  // page_line_refs have no counterpart here.
  for (PageObject& object : objects) {
    if (TextObject* text = object.get_text()) visit(*text);
  }
}

template <typename Visit>
void for_each_page_text_object(nimbel::common::Page& page, Visit&& visit) {
  for (auto& section : page.sections) {
    for (auto& column : section.columns) for_each_text_object(column.objects, visit);
  }
  for (auto& fat : page.fat_objects) for_each_text_object(fat.members, visit);
  for_each_text_object(page.objects, visit);
  for_each_text_object(page.header_objects, visit);
  for_each_text_object(page.footer_objects, visit);
}

struct FragmentLineRef {
  TextLine* line = nullptr;
  float size = 0.0f;
  int32_t weight = 0;
};

// The line's source-line id and its size, when every inked span comes from one source line.
std::optional<std::pair<uint64_t, FragmentLineRef>> fragment_of(TextLine& line) {
  uint64_t id = 0;
  WeightedSizes sizes;
  int32_t weight = 0;
  for (const TextSpan& span : line.spans) {
    const int32_t count = visible_count(span);
    if (count == 0) continue;
    // An inked span with no id, or with a second id, rules out the whole line, since one median
    // could not stand for two source lines. Blank spans were skipped above and cannot rule a line
    // out.
    if (span.source_line_id == 0 || (id != 0 && span.source_line_id != id)) return std::nullopt;
    id = span.source_line_id;
    sizes.emplace_back(span.style.font_size, count);
    weight += count;
  }
  if (id == 0) return std::nullopt;
  const float size = weighted_median_positive(std::move(sizes));
  // Written as a negation so that NaN is rejected along with zero and negative sizes.
  if (!(size > 0.0f)) return std::nullopt;
  return std::make_pair(id, FragmentLineRef{&line, size, weight});
}

void resize_fragment(TextLine& line, float to) {
  for (TextSpan& span : line.spans) {
    // Spacing keeps its proportion to the size: going from 10 to 12 points turns 0.5 into 0.6. The
    // old size must be read before it is overwritten, and a zero size would divide by zero.
    if (span.style.font_size > 0.0f) span.style.char_spacing *= to / span.style.font_size;
    span.style.font_size = to;
  }
}

struct LineRef {
  TextLine* line = nullptr;
  float size = 0.0f;
  int32_t count = 0;
};

void add_line_refs(std::vector<TextLine>& lines, std::vector<LineRef>& refs) {
  for (TextLine& line : lines) {
    // The first span speaks for the line, both for whether it is OCR text and for its size.
    if (line.spans.empty() || !line.spans.front().is_ocr) continue;
    int32_t count = 0;
    for (const TextSpan& span : line.spans) count += static_cast<int32_t>(span.chars.size());
    if (count > 0) refs.push_back({&line, line.spans.front().style.font_size, count});
  }
}

std::vector<LineRef> page_line_refs(std::vector<PageObject>& objects) {
  std::vector<LineRef> refs;
  for (PageObject& object : objects) {
    if (TextObject* text = object.get_text()) {
      add_line_refs(text->lines, refs);
    } else if (auto* list = object.get_list()) {
      for (TextObject& marker : list->marker_objects) add_line_refs(marker.lines, refs);
      for (TextObject& item : list->item_objects) add_line_refs(item.lines, refs);
    } else if (auto* catalogue = object.get_catalogue()) {
      for (auto& entry : catalogue->entries) add_line_refs(entry.text.lines, refs);
    } else if (auto* table = object.get_table()) {
      for (auto& cell : table->cell_texts) {
        for (TextObject& text : cell) add_line_refs(text.lines, refs);
      }
    }
  }
  return refs;
}

// The size of the first line at which the running character count reaches half the total.
float character_median(const std::vector<LineRef>& refs, std::size_t begin, std::size_t end) {
  // Needs a non-empty range already sorted by size. With 5 characters at 10 points and 20 at 11,
  // half of 25 is 12; the running count goes 5, 25, so the result is 11.
  int64_t total = 0;
  for (std::size_t i = begin; i < end; ++i) total += refs[i].count;
  const int64_t half = total / 2;
  int64_t running = 0;
  for (std::size_t i = begin; i < end; ++i) {
    running += refs[i].count;
    if (running >= half) return refs[i].size;
  }
  return refs[end - 1].size;
}

}  // namespace

bool unify_ocr_source_line_fragment_fontsize(nimbel::common::Page& page) {
  std::map<uint64_t, std::vector<FragmentLineRef>> fragments;
  for_each_page_text_object(page, [&fragments](TextObject& text) {
    for (TextLine& line : text.lines) {
      if (auto fragment = fragment_of(line)) fragments[fragment->first].push_back(fragment->second);
    }
  });
  bool changed = false;
  for (const auto& [id, refs] : fragments) {
    if (refs.size() < 2) continue;
    WeightedSizes sizes;
    for (const FragmentLineRef& ref : refs) sizes.emplace_back(ref.size, ref.weight);
    const float h = weighted_median_positive(std::move(sizes));
    if (!(h > 0.0f)) continue;
    for (const FragmentLineRef& ref : refs) {
      // The test uses the line's median, so a line already at the common size keeps any odd span
      // it has.
      if (std::fabs(ref.size - h) < kUnchangedSize) continue;
      resize_fragment(*ref.line, h);
      changed = true;
    }
  }
  return changed;
}

void unify_ocr_page_fontsize(std::vector<PageObject>& objects, float tolerance) {
  std::vector<LineRef> refs = page_line_refs(objects);
  if (refs.size() < 2) return;
  std::stable_sort(refs.begin(), refs.end(), [](const LineRef& a, const LineRef& b) { return a.size < b.size; });
  for (std::size_t begin = 0; begin < refs.size();) {
    // The window is anchored at its smallest size and does not drift: with tolerance 0.5, sizes
    // 10, 10.4 and 10.8 give one cluster of 10 and 10.4, and 10.8 starts the next.
    std::size_t end = begin + 1;
    while (end < refs.size() && refs[end].size <= refs[begin].size + tolerance) ++end;
    if (end - begin >= 2) {
      const float median = character_median(refs, begin, end);
      // Rounds to half points: 10.3 doubles to 20.6, truncates to 21 after the offset, and halves
      // to 10.5.
      const float size = std::trunc(2.0f * median + (median < 0.0f ? -kHalfPointOffset : kHalfPointOffset)) / 2.0f;
      for (std::size_t i = begin; i < end; ++i) {
        if (std::fabs(refs[i].size - size) < kUnchangedSize) continue;
        for (TextSpan& span : refs[i].line->spans) span.style.font_size = size;
      }
    }
    begin = end;
  }
}

}  // namespace font
