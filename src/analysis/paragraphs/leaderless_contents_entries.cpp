#include "analysis/paragraphs/leaderless_contents_entries.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "analysis/paragraphs/catalogue_parser.h"
#include "analysis/paragraphs/catalogue_pattern.h"
#include "model/text_code_points.h"

namespace morvent::core {
namespace {

using nimbel::common::CatalogueObject;
using nimbel::common::Char;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;

// A title and its page label stand at least this many label heights apart; less when the block
// building already set them apart as two objects on one row.
constexpr float kMinGapInHeights = 2.5f;
constexpr float kMinPairGapInHeights = 1.0f;
// A label set this much smaller than the title's last glyph needs no gap, only no overlap
// beyond this many points.
constexpr float kSmallLabelShare = 0.8f;
constexpr float kTouchTolerance = 0.5f;
// The label ends within this many points of where the page's entries end theirs.
constexpr float kLabelEdgeTolerance = 3.0f;
// The entry stands within this many of its line heights of the page's contents, and its title
// starts within this many of the contents' left edge.
constexpr float kNearContentsInLines = 6.0f;
constexpr float kTitleIndentInLines = 4.0f;

bool is_label_char(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

bool is_blank(wchar_t c) {
  return utils::is_blank_code_point(static_cast<std::uint32_t>(c), utils::BlankSet::kWordSpaces);
}

// Decimal digits, or a roman numeral's letters.
bool is_page_label(std::wstring_view label) {
  const bool digits = std::all_of(label.begin(), label.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
  const bool roman = std::all_of(label.begin(), label.end(), [](wchar_t c) {
    return std::wstring_view(L"ivxlcdmIVXLCDM").find(c) != std::wstring_view::npos;
  });
  return !label.empty() && label.size() <= 9 && (digits || roman);
}

std::vector<const Char*> line_chars(const TextLine& line) {
  std::vector<const Char*> chars;
  for (const auto& span : line.spans) {
    for (const Char& c : span.chars) chars.push_back(&c);
  }
  return chars;
}

struct LabelSplit {
  std::size_t title_length = 0;
  std::size_t label_begin = 0;
  std::size_t label_length = 0;
  Rect label_box;
};

// Set apart from the title: by a gap of `min_gap` label heights, or by a smaller size.
bool label_set_apart(const Rect& title_end, const Rect& label, float min_gap) {
  const float gap = label.left - title_end.right;
  return gap >= min_gap * label.height() || 
         (gap > -kTouchTolerance && label.height() < kSmallLabelShare * title_end.height());
}

// The title and the page label that ends the line, set apart from each other; none for any other
// line.
std::optional<LabelSplit> split_at_label(const TextLine& line, float min_gap = kMinGapInHeights) {
  const std::wstring text = line.get_wtext();
  const std::vector<const Char*> chars = line_chars(line);
  std::size_t end = text.size();
  while (end > 0 && is_blank(text[end - 1])) --end;
  // The label's chars run back to the title's blank or to the wide gap before the label.
  const auto close = [&](std::size_t i) {
    return !chars[i]->box.valid() || !chars[i + 1]->box.valid() ||
           !label_set_apart(chars[i]->box, chars[i + 1]->box, min_gap);
  };
  std::size_t begin = end;
  while (begin > 0 && is_label_char(text[begin - 1]) && (begin == end || close(begin - 1))) --begin;
  std::size_t title_end = begin;
  while (title_end > 0 && is_blank(text[title_end - 1])) --title_end;
  if (title_end == 0 || begin == end || !is_page_label(std::wstring_view(text).substr(begin, end - begin))) {
    return std::nullopt;
  }
  if (is_catalogue_leader_char(text[title_end - 1])) return std::nullopt;
  Rect label;
  for (std::size_t i = begin; i < end; ++i) label.union_rect(chars[i]->box, false);
  const Rect& last_title = chars[title_end - 1]->box;
  if (!label.valid() || !last_title.valid()) return std::nullopt;
  if (!label_set_apart(last_title, label, min_gap)) return std::nullopt;
  return LabelSplit{title_end, begin, end - begin, label};
}

struct ContentsExtent {
  Rect box;
  float label_right = 0.0f;
};

// Where the page's contents entries stand, and the median right edge of their page labels.
std::optional<ContentsExtent> contents_extent(const Page& page) {
  ContentsExtent extent;
  std::vector<float> rights;
  for (const PageObject& object : page.objects) {
    const CatalogueObject* catalogue = object.get_catalogue();
    if (catalogue == nullptr) continue;
    extent.box.union_rect(object.rect, false);
    for (const auto& entry : catalogue->entries) {
      if (entry.text.lines.empty() || entry.text.lines.front().spans.empty()) continue;
      const Rect& label = entry.text.lines.front().spans.back().rect;
      if (label.valid() && (entry.page_number >= 0 || !entry.page_text.empty())) rights.push_back(label.right);
    }
  }
  if (rights.empty() || !extent.box.valid()) return std::nullopt;
  std::sort(rights.begin(), rights.end());
  extent.label_right = rights[rights.size() / 2];
  return extent;
}

const TextLine* single_line(const PageObject& object) {
  if (object.type != ObjectType::kParagraph && object.type != ObjectType::kTitle) return nullptr;
  const TextObject* text = object.get_text();
  if (text == nullptr || text->lines.size() != 1 || !text->lines.front().horizontal) return nullptr;
  return &text->lines.front();
}

// Stands within a few lines above or below the contents.
bool near_contents(const Rect& box, const ContentsExtent& contents) {
  const float reach = kNearContentsInLines * box.height();
  return box.bottom > contents.box.top - reach && box.top < contents.box.bottom + reach;
}

// Starts where the contents start, give or take an indent: not a word of a form or title block.
bool starts_with_contents(const Rect& title, const ContentsExtent& contents) {
  return std::fabs(title.left - contents.box.left) <= kTitleIndentInLines * title.height();
}

PageObject entry_object(const PageObject& object, const TextLine& line, const LabelSplit& split) {
  CatalogueObject::CatalogueBody entry;
  TextLine cut = line;
  CatalogueParser::split_leaderless_line(line, split.title_length, split.label_begin, split.label_length, entry, cut);
  entry.text = *object.get_text();
  entry.text.lines = {std::move(cut)};
  CatalogueObject catalogue;
  catalogue.rect = object.rect;
  catalogue.entries.push_back(std::move(entry));
  PageObject contents(ObjectType::kCatalogue, object.rect, object.confidence, object.num);
  contents.tag = object.tag;
  *contents.get_catalogue() = std::move(catalogue);
  return contents;
}

bool ends_at(const LabelSplit& split, float right) {
  return std::fabs(split.label_box.right - right) <= kLabelEdgeTolerance;
}

// Entries of the page's contents that came without a page label take one from a line that ends
// in a set-apart label.
void fill_unlabelled_entries(Page& page, float right) {
  for (PageObject& object : page.objects) {
    CatalogueObject* catalogue = object.get_catalogue();
    if (catalogue == nullptr) continue;
    for (auto& entry : catalogue->entries) {
      if (entry.page_number >= 0 || !entry.page_text.empty() || entry.text.lines.size() != 1) continue;
      const TextLine line = entry.text.lines.front();
      const std::optional<LabelSplit> split = split_at_label(line);
      if (!split || !ends_at(*split, right)) continue;
      CatalogueParser::split_leaderless_line(line, split->title_length, split->label_begin, split->label_length, entry,
                                             entry.text.lines.front());
    }
  }
}

// The whole line is a page label.
bool is_label_line(const TextLine& line) {
  std::wstring text = line.get_wtext();
  while (!text.empty() && is_blank(text.back())) text.pop_back();
  const std::size_t begin = text.find_first_not_of(L" \t\u00A0\u3000");
  return begin != std::wstring::npos && is_page_label(std::wstring_view(text).substr(begin));
}

bool shares_row(const Rect& a, const Rect& b) {
  const float overlap = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return overlap > 0.5f * std::min(a.height(), b.height());
}

// The title object on the label's row, left of it beyond a wide gap; none when there is none.
std::optional<std::size_t> title_beside(const std::vector<PageObject>& objects, std::size_t label,
                                        const ContentsExtent& contents) {
  const Rect& box = objects[label].rect;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const TextLine* line = i == label ? nullptr : single_line(objects[i]);
    if (line == nullptr || !objects[i].rect.valid() || !shares_row(objects[i].rect, box)) continue;
    if (box.left - objects[i].rect.right < kMinPairGapInHeights * box.height()) continue;
    const std::wstring text = line->get_wtext();
    if (!text.empty() && !is_catalogue_leader_char(text.back()) && starts_with_contents(objects[i].rect, contents)) {
      return i;
    }
  }
  return std::nullopt;
}

// A title object and a page-label object set on one row become one entry line.
void join_title_label_pairs(Page& page, const ContentsExtent& contents) {
  std::vector<std::size_t> taken;
  for (std::size_t i = 0; i < page.objects.size(); ++i) {
    const TextLine* label = single_line(page.objects[i]);
    if (label == nullptr || !page.objects[i].rect.valid() || !near_contents(page.objects[i].rect, contents)) continue;
    if (!is_label_line(*label) || std::fabs(LeaderlessContentsEntries::label_right(*label) - contents.label_right) >
                                      kLabelEdgeTolerance) {
      continue;
    }
    const std::optional<std::size_t> title = title_beside(page.objects, i, contents);
    if (!title) continue;
    TextLine line = *single_line(page.objects[*title]);
    line.spans.insert(line.spans.end(), label->spans.begin(), label->spans.end());
    line.rect.union_rect(label->rect, false);
    const std::optional<LabelSplit> split = split_at_label(line, kMinPairGapInHeights);
    if (!split) continue;
    PageObject joined = page.objects[*title];
    joined.rect.union_rect(page.objects[i].rect, false);
    page.objects[*title] = entry_object(joined, line, *split);
    taken.push_back(i);
  }
  std::sort(taken.rbegin(), taken.rend());
  for (std::size_t i : taken) page.objects.erase(page.objects.begin() + static_cast<std::ptrdiff_t>(i));
}

Rect lines_box(const std::vector<TextLine>& lines) {
  Rect box;
  for (const TextLine& line : lines) box.union_rect(line.rect, false);
  return box;
}

// A paragraph that opens with a line holding only a page label at the entries' edge, followed by
// a line that is more than a label (not a column of numbers).
bool opens_with_label(const TextObject& text, const ContentsExtent& contents) {
  if (text.lines.size() < 2) return false;
  const TextLine& first = text.lines.front();
  return first.horizontal && first.rect.valid() && near_contents(first.rect, contents) && is_label_line(first) &&
         !is_label_line(text.lines[1]) &&
         std::fabs(LeaderlessContentsEntries::label_right(first) - contents.label_right) <= kLabelEdgeTolerance;
}

// A page label that the block building put on top of the paragraph below its row stands on its
// own again, so that it can join the title on its row.
void split_off_label_heads(Page& page, const ContentsExtent& contents) {
  std::vector<PageObject> objects;
  for (PageObject& object : page.objects) {
    TextObject* text = object.type == ObjectType::kParagraph ? object.get_text() : nullptr;
    if (text != nullptr && opens_with_label(*text, contents)) {
      PageObject head = object;
      TextObject& head_text = *head.get_text();
      head_text.lines.resize(1);
      head_text.rect = head.rect = head_text.lines.front().rect;
      text->lines.erase(text->lines.begin());
      text->rect = object.rect = lines_box(text->lines);
      objects.push_back(std::move(head));
    }
    objects.push_back(std::move(object));
  }
  page.objects = std::move(objects);
}

}  // namespace

bool LeaderlessContentsEntries::is_leaderless_entry(const TextLine& line, float right) {
  const std::optional<LabelSplit> split = split_at_label(line);
  return split && ends_at(*split, right);
}

float LeaderlessContentsEntries::label_right(const TextLine& line) {
  float right = 0.0f;
  for (const Char* c : line_chars(line)) {
    if (c->box.valid() && !is_blank(static_cast<wchar_t>(c->code_point))) right = c->box.right;
  }
  return right;
}

void LeaderlessContentsEntries::take_leaderless_entries(Page& page) {
  const std::optional<ContentsExtent> contents = contents_extent(page);
  if (!contents) return;
  split_off_label_heads(page, *contents);
  fill_unlabelled_entries(page, contents->label_right);
  join_title_label_pairs(page, *contents);
  for (PageObject& object : page.objects) {
    const TextLine* line = single_line(object);
    if (line == nullptr || !object.rect.valid() || !near_contents(object.rect, *contents) ||
        !starts_with_contents(line->rect, *contents)) {
      continue;
    }
    const std::optional<LabelSplit> split = split_at_label(*line);
    if (!split || !ends_at(*split, contents->label_right)) continue;
    object = entry_object(object, *line, *split);
  }
}

}  // namespace morvent::core
