#include "analysis/page_numbers/page_number_series.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>

#include "analysis/page_layout/docx/docx_flow_spacer.h"
#include "analysis/page_numbers/page_number_candidates.h"
#include "analysis/vel_algorithm.h"
#include "model/vel_logger.h"

namespace morvent::conversion::common {

namespace detail {

namespace {

struct SeriesKey {
  int kind = 0;
  std::string prefix;
  std::string separator;
  std::string suffix;
  PageNumValueFormat format = PageNumValueFormat::kArabic;
  int alignment = 0;
  int half_point_size = -1;
  std::string font_family;

  bool operator==(const SeriesKey&) const = default;
};

struct SeriesKeyHash {
  std::size_t operator()(const SeriesKey& key) const {
    std::size_t h = std::hash<std::string>{}(key.prefix);
    for (const std::size_t part :
         {std::hash<std::string>{}(key.separator), std::hash<std::string>{}(key.suffix),
          std::hash<std::string>{}(key.font_family), static_cast<std::size_t>(key.kind),
          static_cast<std::size_t>(key.format), static_cast<std::size_t>(key.alignment),
          static_cast<std::size_t>(key.half_point_size)}) {
      h = h * 31 + part;
    }
    return h;
  }
};

using SeriesAccum = std::vector<FooterPageNumCandidate>;

// OCR sizes and fonts are not trusted: OCR candidates group on wording and place alone.
SeriesKey series_key(const FooterPageNumCandidate& c) {
  SeriesKey key{c.match.kind, c.match.prefix, c.match.separator, c.match.suffix, c.match.format, c.alignment, -1, ""};
  if (!c.has_ocr_source) {
    key.half_point_size = static_cast<int>(std::lround(c.font_size * 2.0f));
    key.font_family = c.font_family;
  }
  return key;
}

// The next member advances by at least one and at most one more than the pages it skips; a
// total, when shown, stays the run's.
bool continues_run(const FooterPageNumCandidate& first, const FooterPageNumCandidate& previous,
                   const FooterPageNumCandidate& next) {
  constexpr int kNumberAndTotal = 2;
  const int step = next.match.page_number - previous.match.page_number;
  const int pages = next.page_index - previous.page_index;
  if (step <= 0 || step > pages + 1) return false;
  return first.match.kind != kNumberAndTotal || next.match.total_pages == first.match.total_pages;
}

PageNumSeries make_series(const SeriesKey& key, SeriesAccum::const_iterator begin, SeriesAccum::const_iterator end) {
  constexpr int kNumberAndTotal = 2;
  PageNumSeries series;
  series.kind = key.kind;
  series.prefix = key.prefix;
  series.separator = key.separator;
  series.suffix = key.suffix;
  series.format = key.format;
  series.total_pages = key.kind == kNumberAndTotal ? begin->match.total_pages : -1;
  series.member_count = static_cast<int>(end - begin);
  series.font_size = begin->font_size;
  series.font_family = begin->font_family;
  series.members.assign(begin, end);
  return series;
}

void cut_into_runs(const SeriesKey& key, SeriesAccum group, std::vector<PageNumSeries>& out) {
  std::stable_sort(group.begin(), group.end(),
                   [](const auto& a, const auto& b) { return a.page_index < b.page_index; });
  auto start = group.cbegin();
  while (start != group.cend()) {
    auto end = start + 1;
    while (end != group.cend() && continues_run(*start, *(end - 1), *end)) ++end;
    if (end - start >= 2) out.push_back(make_series(key, start, end));
    start = end;
  }
}

bool same_number(const FooterPageNumCandidate& a, const FooterPageNumCandidate& b) {
  return a.match.format == b.match.format && a.match.page_number == b.match.page_number;
}

// One page shows one page field value: where series disagree on a page's number, the member of
// the longest series stays and the others' members there are left as printed text. A series
// left with fewer than two members is no series.
void keep_one_number_per_page(std::vector<PageNumSeries>& series) {
  std::vector<const PageNumSeries*> longest_first;
  for (const PageNumSeries& s : series) longest_first.push_back(&s);
  std::stable_sort(longest_first.begin(), longest_first.end(), [](const PageNumSeries* a, const PageNumSeries* b) {
    return a->members.size() > b->members.size();
  });
  std::unordered_map<int, FooterPageNumCandidate> shown;  // by page index
  for (const PageNumSeries* s : longest_first) {
    for (const FooterPageNumCandidate& m : s->members) shown.try_emplace(m.page_index, m);
  }
  for (PageNumSeries& s : series) {
    std::erase_if(s.members,
                  [&shown](const FooterPageNumCandidate& m) { return !same_number(shown.at(m.page_index), m); });
    s.member_count = static_cast<int>(s.members.size());
  }
  std::erase_if(series, [](const PageNumSeries& s) { return s.members.size() < 2; });
}

}  // namespace

std::vector<PageNumSeries> validate_page_number_series(
    const std::vector<std::vector<FooterPageNumCandidate>>& per_page_candidates) {
  std::unordered_map<SeriesKey, SeriesAccum, SeriesKeyHash> groups;
  std::vector<SeriesKey> order;  // first-seen order keeps the result deterministic
  for (const auto& page : per_page_candidates) {
    for (const FooterPageNumCandidate& c : page) {
      SeriesKey key = series_key(c);
      auto [it, created] = groups.try_emplace(key);
      if (created) order.push_back(std::move(key));
      SeriesAccum& group = it->second;
      const bool page_taken = std::any_of(group.begin(), group.end(),
                                          [&c](const auto& member) { return member.page_index == c.page_index; });
      if (!page_taken) group.push_back(c);
    }
  }
  std::vector<PageNumSeries> series;
  for (const SeriesKey& key : order) {
    SeriesAccum& group = groups[key];
    if (group.size() > 1) cut_into_runs(key, std::move(group), series);
  }
  keep_one_number_per_page(series);
  std::stable_sort(series.begin(), series.end(), [](const PageNumSeries& a, const PageNumSeries& b) {
    return a.members.front().page_index < b.members.front().page_index;
  });
  return series;
}

}  // namespace detail

namespace {

using nimbel::common::Page;
using nimbel::common::PageObject;

// The body list holding the member's object and its position there; null when the recorded
// indices do not point inside the page.
std::vector<PageObject>* body_list_of(Page& page, const FooterPageNumCandidate& m, std::size_t& position) {
  const auto inside = [](int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; };
  if (inside(m.section_index, page.sections.size())) {
    auto& columns = page.sections[static_cast<std::size_t>(m.section_index)].columns;
    if (inside(m.column_index, columns.size())) {
      auto& objects = columns[static_cast<std::size_t>(m.column_index)].objects;
      if (inside(m.container_object_index, objects.size())) {
        position = static_cast<std::size_t>(m.container_object_index);
        return &objects;
      }
    }
  }
  if (inside(m.fat_index, page.fat_objects.size())) {
    auto& members = page.fat_objects[static_cast<std::size_t>(m.fat_index)].members;
    if (inside(m.fat_object_index, members.size())) {
      position = static_cast<std::size_t>(m.fat_object_index);
      return &members;
    }
  }
  return nullptr;
}

// After the object at `position` left the member's container, later objects there sit one
// place earlier.
void shift_after_removal(std::vector<PageNumSeries>& series, const FooterPageNumCandidate& moved,
                         std::size_t position) {
  const auto after = [position](int index) { return index > static_cast<int>(position); };
  for (PageNumSeries& s : series) {
    for (FooterPageNumCandidate& m : s.members) {
      if (m.page_index != moved.page_index || m.in_header || m.in_footer) continue;
      if (moved.section_index >= 0 && m.section_index == moved.section_index && m.column_index == moved.column_index &&
          after(m.container_object_index)) {
        --m.container_object_index;
        --m.object_index;
      } else if (moved.section_index < 0 && m.section_index < 0 && m.fat_index == moved.fat_index &&
                 after(m.fat_object_index)) {
        --m.fat_object_index;
        --m.container_object_index;
        --m.object_index;
      }
    }
  }
}

// The spacing and indents the body flow gave the object place it on the page; in a margin
// frame they would push the text out of its frame.
void clear_body_flow(PageObject& object) {
  const auto clear = [](nimbel::common::Object& o) {
    o.space_before = o.space_after = o.left_indent = o.right_indent = 0.0f;
  };
  clear(object);
  if (nimbel::common::TextObject* text = object.get_text()) {
    clear(*text);
    text->first_line_indent = text->hanging_indent = 0.0f;
    text->has_first_line_indent = text->has_hanging_indent = false;
  }
}

bool is_flow_spacer(const PageObject& object) {
  const auto* text = object.get_text();
  return text != nullptr && core::is_docx_flow_spacer(*text);
}

// Spacer paragraphs that kept the place of an object leaving the end of a flow would only push
// the page's flow on: they leave with it.
void drop_trailing_flow_spacers(std::vector<PageObject>& list, std::size_t position) {
  const auto rest = list.begin() + static_cast<std::ptrdiff_t>(position);
  if (!std::all_of(rest, list.end(), is_flow_spacer)) return;
  auto first = rest;
  while (first != list.begin() && is_flow_spacer(*(first - 1))) --first;
  list.erase(first, list.end());
}

// Moves a body member's object to the end of the header (upper half) or footer list.
void move_body_member(Page& page, FooterPageNumCandidate& m, std::vector<PageNumSeries>& series) {
  std::size_t position = 0;
  std::vector<PageObject>* list = body_list_of(page, m, position);
  if (list == nullptr) return;
  const PageObject& object = (*list)[position];
  if (utils::VELAlgorithm::would_page_object_be_occluded_in_header_footer_story(page, object)) return;
  const bool to_header = m.center_y < page.page_height / 2.0f;
  std::vector<PageObject>& band = to_header ? page.header_objects : page.footer_objects;
  band.push_back(std::move((*list)[position]));
  clear_body_flow(band.back());
  list->erase(list->begin() + static_cast<std::ptrdiff_t>(position));
  drop_trailing_flow_spacers(*list, position);
  const FooterPageNumCandidate moved = m;
  m.in_header = to_header;
  m.in_footer = !to_header;
  m.object_index = static_cast<int>(band.size()) - 1;
  m.section_index = m.column_index = m.container_object_index = m.fat_index = m.fat_object_index = -1;
  shift_after_removal(series, moved, position);
}

}  // namespace

std::vector<PageNumSeries> detect_header_footer_page_numbers(std::vector<Page>& pages) {
  if (pages.size() < 2) return {};
  std::vector<std::vector<FooterPageNumCandidate>> per_page;
  per_page.reserve(pages.size());
  for (std::size_t p = 0; p < pages.size(); ++p) {
    per_page.push_back(detail::extract_page_candidates(pages[p], static_cast<int>(p)));
    detail::drop_margin_line_numbers(per_page.back());
  }
  detail::confirm_ocr_ambiguous_candidates(per_page);
  std::vector<PageNumSeries> series = detail::validate_page_number_series(per_page);
  for (PageNumSeries& s : series) {
    for (FooterPageNumCandidate& m : s.members) {
      const auto page = static_cast<std::size_t>(m.page_index);
      if (!m.in_header && !m.in_footer && m.page_index >= 0 && page < pages.size()) {
        move_body_member(pages[page], m, series);
      }
    }
  }
  log_format(kLogDebug, "page-number series={} pages={}", series.size(), pages.size());
  return series;
}

}  // namespace morvent::conversion::common
