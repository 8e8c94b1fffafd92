#include "analysis/paragraphs/leaderless_contents_entries.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "analysis/paragraphs/catalogue_parser.h"
#include "analysis/paragraphs/catalogue_pattern.h"
#include "analysis/paragraphs/contents_page_labels.h"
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

// The label ends within this many points of where the page's entries end theirs.
constexpr float kLabelEdgeTolerance = 3.0f;
// The entry stands within this many of its line heights of the page's contents, and its title
// starts within this many of the contents' left edge.
constexpr float kNearContentsInLines = 6.0f;
constexpr float kTitleIndentInLines = 4.0f;

bool is_line_blank(wchar_t c) {
  return utils::is_blank_code_point(static_cast<std::uint32_t>(c), utils::BlankSet::kWordSpaces);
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

bool ends_at(const ContentsLabelSplit& split, float right) {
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
      const std::optional<ContentsLabelSplit> split = split_at_page_label(line);
      if (!split || !ends_at(*split, right)) continue;
      CatalogueParser::split_leaderless_line(line, split->title_length, split->label_begin, split->label_length, entry,
                                             entry.text.lines.front());
    }
  }
}

// The objects on the label's row that hold its title (its number among them), left of it beyond
// a wide gap, from the left; none when there is none.
std::vector<std::size_t> titles_beside(const std::vector<PageObject>& objects, std::size_t label,
                                       const ContentsExtent& contents) {
  const Rect& box = objects[label].rect;
  std::vector<std::size_t> titles;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const TextLine* line = i == label ? nullptr : single_line(objects[i]);
    if (line == nullptr || !objects[i].rect.valid() || !shares_contents_row(objects[i].rect, box)) continue;
    if (box.left - objects[i].rect.right < kContentsPairGapInHeights * box.height()) continue;
    const std::wstring text = line->get_wtext();
    if (!text.empty() && !is_catalogue_leader_char(text.back()) && starts_with_contents(objects[i].rect, contents)) {
      titles.push_back(i);
    }
  }
  std::stable_sort(titles.begin(), titles.end(),
                   [&objects](std::size_t a, std::size_t b) { return objects[a].rect.left < objects[b].rect.left; });
  return titles;
}

// The title objects and the page-label object set on one row become one entry line, in the
// place of the leftmost.
void join_title_label_pairs(Page& page, const ContentsExtent& contents) {
  std::vector<std::size_t> taken;
  for (std::size_t i = 0; i < page.objects.size(); ++i) {
    const TextLine* label = single_line(page.objects[i]);
    if (label == nullptr || !page.objects[i].rect.valid() || !near_contents(page.objects[i].rect, contents)) continue;
    if (!is_page_label_line(*label) ||
        std::fabs(LeaderlessContentsEntries::label_right(*label) - contents.label_right) > kLabelEdgeTolerance) {
      continue;
    }
    const std::vector<std::size_t> titles = titles_beside(page.objects, i, contents);
    if (titles.empty()) continue;
    std::vector<const TextLine*> pieces{label};
    PageObject joined = page.objects[titles.front()];
    for (std::size_t title : titles) {
      pieces.push_back(single_line(page.objects[title]));
      joined.rect.union_rect(page.objects[title].rect, false);
    }
    const TextLine line = joined_row_line(pieces);
    const std::optional<ContentsLabelSplit> split = split_at_page_label(line, kContentsPairGapInHeights);
    if (!split) continue;
    joined.rect.union_rect(page.objects[i].rect, false);
    page.objects[titles.front()] = contents_entry_object(joined, line, *split);
    taken.push_back(i);
    taken.insert(taken.end(), titles.begin() + 1, titles.end());
  }
  std::sort(taken.rbegin(), taken.rend());
  taken.erase(std::unique(taken.begin(), taken.end()), taken.end());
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
  return first.horizontal && first.rect.valid() && near_contents(first.rect, contents) && is_page_label_line(first) &&
         !is_page_label_line(text.lines[1]) &&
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
  const std::optional<ContentsLabelSplit> split = split_at_page_label(line);
  return split && ends_at(*split, right);
}

float LeaderlessContentsEntries::label_right(const TextLine& line) {
  float right = 0.0f;
  for (const auto& span : line.spans) {
    for (const Char& c : span.chars) {
      if (c.box.valid() && !is_line_blank(static_cast<wchar_t>(c.code_point))) right = c.box.right;
    }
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
    const std::optional<ContentsLabelSplit> split = split_at_page_label(*line);
    if (!split || !ends_at(*split, contents->label_right)) continue;
    object = contents_entry_object(object, *line, *split);
  }
}

}  // namespace morvent::core
