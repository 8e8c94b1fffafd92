/*
 * Finds small text objects that read as page numbers and records their reading, place and style.
 * Extraction handles one page at a time: cheap shape tests come first, then the text match, and
 * body finds must also stand near the top or bottom edge. The margin-number filter compares
 * candidates within one page, while the OCR confirmation compares pages with each other and so
 * needs the lists of the whole document. Both filters shrink the lists in place and keep the order
 * of what remains.
 */
#include "analysis/page_numbers/page_number_candidates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/merging/flow_candidates.h"
#include "analysis/page_numbers/page_number_text.h"

namespace morvent::conversion::common::detail {

namespace {

using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::TextObject;

// The match of one object; OCR text falls back on misread digits.
PageNumMatch match_page_number_candidate(const TextObject& text_object, bool& ocr_ambiguous) {
  ocr_ambiguous = false;
  const std::string text = get_text_object_text(text_object);
  PageNumMatch match = match_page_number_text(text);
  // The regular reading wins; the digit fallback is tried only when it fails and some line came
  // from OCR.
  if (match.kind != 0 || !text_object_has_ocr_source(text_object)) return match;
  if (const std::optional<int> value = parse_ambiguous_ocr_arabic(text)) {
    match.kind = 1;
    match.format = PageNumValueFormat::kArabic;
    match.page_number = *value;
    ocr_ambiguous = true;
  }
  return match;
}

// Where an object was found; indices that do not apply stay -1.
struct Place {
  int object_index = -1;
  bool in_header = false;
  bool in_footer = false;
  int section_index = -1;
  int column_index = -1;
  int fat_index = -1;
};

// A line without a digit gives false, so a number above a blank line does not count as stacked.
bool is_bare_number_line(const nimbel::common::TextLine& line) {
  bool digit = false;
  for (const auto& span : line.spans) {
    for (const char c : span.text) {
      if (c >= '0' && c <= '9') {
        digit = true;
      } else if (c != ' ' && c != '\t') {
        return false;
      }
    }
  }
  return digit;
}

// Numbers stacked line over line ("12" over "13") count lines; joined they would read as 1213.
bool is_stacked_numbers(const TextObject& text) {
  return text.lines.size() > 1 && std::all_of(text.lines.begin(), text.lines.end(), is_bare_number_line);
}

void add_candidate(const PageObject& object, const Page& page, int page_index, const Place& place,
                   std::vector<FooterPageNumCandidate>& out) {
  const TextObject* text = object.get_text();
  // Objects without a text payload, such as lists and tables, give no candidate. The stacking test
  // has to run before the match, which sees the lines already joined.
  if (text == nullptr || text->lines.empty() || !is_short_page_number_candidate(*text, page.page_width) ||
      is_stacked_numbers(*text)) {
    return;
  }
  FooterPageNumCandidate c;
  c.match = match_page_number_candidate(*text, c.ocr_ambiguous);
  if (c.match.kind == 0) return;
  c.page_index = page_index;
  c.object_index = place.object_index;
  c.in_header = place.in_header;
  c.in_footer = place.in_footer;
  c.section_index = place.section_index;
  c.column_index = place.column_index;
  c.fat_index = place.fat_index;
  const bool in_body = !place.in_header && !place.in_footer;
  // A fat-object member gets the same position in both container_object_index and
  // fat_object_index; code that shifts one after a removal must shift the other.
  if (in_body) c.container_object_index = place.object_index;
  if (place.fat_index >= 0) c.fat_object_index = place.object_index;
  c.center_x = (text->rect.left + text->rect.right) / 2.0f;
  c.center_y = (text->rect.top + text->rect.bottom) / 2.0f;
  c.width = text->rect.width();
  get_text_object_style(*text, c.font_size, c.font_family);
  c.alignment = estimate_alignment(c.center_x, page.page_width);
  c.has_ocr_source = text_object_has_ocr_source(*text);
  out.push_back(std::move(c));
}

// The place is taken by value, so the index can be set per object. Rejected objects still count,
// which keeps object_index a true position in the list.
void add_list(const std::vector<PageObject>& objects, const Page& page, int page_index, Place place,
              std::vector<FooterPageNumCandidate>& out) {
  for (std::size_t i = 0; i < objects.size(); ++i) {
    place.object_index = static_cast<int>(i);
    add_candidate(objects[i], page, page_index, place, out);
  }
}

// A running page number stands in the top or bottom fifth of the page; a number in between is
// a heading's, a cell's or a line's.
bool in_running_band(const FooterPageNumCandidate& c, float page_height) {
  constexpr float kBandFraction = 0.2f;
  // The centre decides, not the edges: on a page 800 high it must lie above about 160 or below
  // about 640, and a centre exactly on a limit is outside the band.
  return c.center_y < kBandFraction * page_height || c.center_y > (1.0f - kBandFraction) * page_height;
}

void extract_body_fallback_candidates(const Page& page, int page_index, std::vector<FooterPageNumCandidate>& out) {
  // Marks where the body finds begin, so the band filter below spares header and footer candidates
  // already in the list. It is an offset because appending may invalidate iterators.
  const auto first_body = static_cast<std::ptrdiff_t>(out.size());
  for (std::size_t s = 0; s < page.sections.size(); ++s) {
    const auto& columns = page.sections[s].columns;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      add_list(columns[c].objects, page, page_index, {.section_index = static_cast<int>(s),
                                                      .column_index = static_cast<int>(c)}, out);
    }
  }
  for (std::size_t f = 0; f < page.fat_objects.size(); ++f) {
    add_list(page.fat_objects[f].members, page, page_index, {.fat_index = static_cast<int>(f)}, out);
  }
  const float height = page.page_height;
  out.erase(std::remove_if(out.begin() + first_body, out.end(),
                           [height](const FooterPageNumCandidate& c) { return !in_running_band(c, height); }),
            out.end());
}

// Arabic numbers whose centres stand within a number's width of each other across the page.
bool same_number_column(const FooterPageNumCandidate& a, const FooterPageNumCandidate& b) {
  // With widths 12 and 6 and font size 10 the reach is 12: centres 5 apart across and 14 apart
  // down are in one column, but 14 across or 8 down are not. The vertical condition also keeps a
  // candidate from pairing with itself.
  const float reach = std::max({a.width, b.width, a.font_size, b.font_size});
  return a.match.kind == 1 && b.match.kind == 1 && a.match.format == PageNumValueFormat::kArabic &&
         b.match.format == PageNumValueFormat::kArabic && std::abs(a.center_x - b.center_x) <= reach &&
         std::abs(a.center_y - b.center_y) > reach;
}

// Numbers, totals and fonts are left out of the comparison.
bool same_wording_and_place(const FooterPageNumCandidate& a, const FooterPageNumCandidate& b) {
  return a.in_header == b.in_header && a.in_footer == b.in_footer && a.alignment == b.alignment &&
         a.match.kind == b.match.kind && a.match.format == b.match.format && a.match.prefix == b.match.prefix &&
         a.match.separator == b.match.separator && a.match.suffix == b.match.suffix;
}

// `other` lies `direction` (-1 before, +1 after) of `c` with a number that differs by exactly
// the page distance.
bool confirms(const FooterPageNumCandidate& other, const FooterPageNumCandidate& c, int direction) {
  // Multiplying by the direction makes both distances positive on the wanted side. For number 5 on
  // page index 4 and direction -1, number 3 on index 2 gives 2 and 2 and confirms; number 4 there
  // gives 1 and 2 and does not. A candidate that is itself ambiguous confirms nothing, so
  // misreadings cannot support one another.
  const int pages = (other.page_index - c.page_index) * direction;
  const int numbers = (other.match.page_number - c.match.page_number) * direction;
  return !other.ocr_ambiguous && same_wording_and_place(other, c) && pages > 0 && numbers == pages;
}

// The candidate's own page is scanned too, but its page distance of 0 never confirms.
bool confirmed_from(const std::vector<std::vector<FooterPageNumCandidate>>& per_page,
                    const FooterPageNumCandidate& c, int direction) {
  for (const auto& page : per_page) {
    for (const FooterPageNumCandidate& other : page) {
      if (confirms(other, c, direction)) return true;
    }
  }
  return false;
}

}  // namespace

std::string get_text_object_text(const TextObject& text_object) {
  std::string text;
  for (const auto& line : text_object.lines) {
    for (const auto& span : line.spans) text += span.text;
  }
  return text;
}

bool get_text_object_style(const TextObject& text_object, float& size, std::string& family) {
  for (const auto& line : text_object.lines) {
    if (line.spans.empty()) continue;
    size = line.spans.front().style.font_size;
    family = line.spans.front().style.font_family;
    return true;
  }
  return false;
}

int estimate_alignment(float center_x, float page_width) {
  // On a page 600 wide, centres below 200 are left and above 400 right; 200 and 400 themselves
  // count as middle.
  const float third = page_width / 3.0f;
  if (center_x < third) return 0;
  return center_x > 2.0f * third ? 2 : 1;
}

// One OCR line is enough to mark the whole object.
bool text_object_has_ocr_source(const TextObject& text_object) {
  return std::any_of(text_object.lines.begin(), text_object.lines.end(), utils::line_has_ocr_provenance);
}

bool is_short_page_number_candidate(const TextObject& text_object, float page_width) {
  constexpr std::size_t kMostLines = 2;
  constexpr std::size_t kMostSpans = 6;
  constexpr float kMostWidth = 0.4f;  // of the page width
  const std::size_t lines = text_object.lines.size();
  if (lines == 0 || lines > kMostLines) return false;
  // Blank spans are not counted: the line fitting gives the spaces between words runs of their own.
  const auto has_ink = [](const nimbel::common::TextSpan& span) {
    return span.text.find_first_not_of(" \t") != std::string::npos;
  };
  std::size_t spans = 0;
  for (const auto& line : text_object.lines) {
    spans += static_cast<std::size_t>(std::count_if(line.spans.begin(), line.spans.end(), has_ink));
  }
  return spans <= kMostSpans && text_object.rect.width() <= kMostWidth * page_width;
}

// The order matters later: series building keeps the first candidate per page and series key, so a
// header or footer number wins over a body number with the same key.
std::vector<FooterPageNumCandidate> extract_page_candidates(const Page& page, int page_index) {
  std::vector<FooterPageNumCandidate> out;
  add_list(page.header_objects, page, page_index, {.in_header = true}, out);
  add_list(page.footer_objects, page, page_index, {.in_footer = true}, out);
  extract_body_fallback_candidates(page, page_index, out);
  return out;
}

void drop_margin_line_numbers(std::vector<FooterPageNumCandidate>& page) {
  constexpr long kColumnNumbers = 3;  // a page prints its number at most twice in one place
  std::vector<bool> in_column(page.size());
  for (std::size_t i = 0; i < page.size(); ++i) {
    const auto beside = std::count_if(page.begin(), page.end(), [&](const FooterPageNumCandidate& other) {
      return same_number_column(page[i], other);
    });
    // The count leaves out the number itself, hence the plus one: numbers at heights 100, 114 and
    // 128 with reach 12 have two neighbours each and go, while a pair stays.
    in_column[i] = beside + 1 >= kColumnNumbers;
  }
  // Removal waits until every number is judged, because dropping one earlier would lower its
  // neighbours' counts.
  std::vector<FooterPageNumCandidate> kept;
  for (std::size_t i = 0; i < page.size(); ++i) {
    if (!in_column[i]) kept.push_back(std::move(page[i]));
  }
  page = std::move(kept);
}

void confirm_ocr_ambiguous_candidates(std::vector<std::vector<FooterPageNumCandidate>>& per_page) {
  // Verdicts are gathered before anything changes. The second pass clears the ambiguous flags, and
  // a misread number with its flag cleared could otherwise confirm others.
  std::vector<std::vector<bool>> survives(per_page.size());
  for (std::size_t p = 0; p < per_page.size(); ++p) {
    for (const FooterPageNumCandidate& c : per_page[p]) {
      // Support is needed on both sides, so an ambiguous number with no confirming page before it,
      // or none after it, is dropped.
      survives[p].push_back(!c.ocr_ambiguous || (confirmed_from(per_page, c, -1) && confirmed_from(per_page, c, 1)));
    }
  }
  for (std::size_t p = 0; p < per_page.size(); ++p) {
    for (std::size_t i = 0; i < per_page[p].size(); ++i) {
      FooterPageNumCandidate& c = per_page[p][i];
      if (!survives[p][i]) c.match.kind = 0;
      c.ocr_ambiguous = false;
    }
    // Erasing comes after the inner loop, since survives is indexed by the original positions. The
    // page lists themselves stay, even when empty.
    std::erase_if(per_page[p], [](const FooterPageNumCandidate& c) { return c.match.kind == 0; });
  }
}

}  // namespace morvent::conversion::common::detail
