#include "analysis/paragraphs/contents_page_rows.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/paragraphs/catalogue_parser.h"
#include "analysis/paragraphs/contents_page_labels.h"
#include "analysis/text/contents_titles.h"

namespace morvent::core {
namespace {

using nimbel::common::CatalogueObject;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;

// Labels of one contents end (or start) within this many points of each other.
constexpr float kLabelAlignTolerance = 3.0f;
// Rows of one contents stand at most this many row heights apart.
constexpr float kRowGapInHeights = 2.0f;

struct LineRef {
  std::size_t object = 0;
  std::size_t line = 0;
};

// One row of the page below the contents title: its lines left to right, or a contents object.
struct Row {
  Rect box;
  std::vector<LineRef> members;
  const CatalogueObject* catalogue = nullptr;
  TextLine joined;
  std::optional<ContentsLabelSplit> split;
  std::optional<long> order;
};

bool is_text_kind(const PageObject& object) {
  return object.type == ObjectType::kParagraph || object.type == ObjectType::kTitle ||
         object.type == ObjectType::kUnknown;
}

const TextObject* row_text(const PageObject& object) { return is_text_kind(object) ? object.get_text() : nullptr; }

bool is_row_line(const TextLine& line) { return line.horizontal && line.rect.valid() && !line.spans.empty(); }

// No other line of the page shares the line's row.
bool stands_alone(const Page& page, const TextLine& line) {
  for (const PageObject& object : page.objects) {
    const TextObject* text = row_text(object);
    if (text == nullptr) continue;
    for (const TextLine& other : text->lines) {
      if (&other != &line && is_row_line(other) && shares_contents_row(other.rect, line.rect)) return false;
    }
  }
  return true;
}

// The box of the topmost contents title on a line of its own; none when the page has none.
std::optional<Rect> contents_title_box(const Page& page) {
  std::optional<Rect> title;
  for (const PageObject& object : page.objects) {
    const TextObject* text = row_text(object);
    if (text == nullptr) continue;
    for (const TextLine& line : text->lines) {
      if (!is_row_line(line) || (title && line.rect.top >= title->top)) continue;
      if (is_contents_title(line.get_wtext()) && stands_alone(page, line)) title = line.rect;
    }
  }
  return title;
}

const TextLine& line_at(const Page& page, const LineRef& ref) {
  return page.objects[ref.object].get_text()->lines[ref.line];
}

bool has_catalogue(const Page& page) {
  return std::any_of(page.objects.begin(), page.objects.end(),
                     [](const PageObject& object) { return object.get_catalogue() != nullptr; });
}

// The lines and contents objects from `top` down, in rows top to bottom.
std::vector<Row> rows_below(const Page& page, float top) {
  std::vector<Row> items;
  for (std::size_t i = 0; i < page.objects.size(); ++i) {
    const PageObject& object = page.objects[i];
    if (const CatalogueObject* catalogue = object.get_catalogue(); catalogue != nullptr && object.rect.valid()) {
      if (object.rect.top >= top) items.push_back(Row{object.rect, {}, catalogue, {}, {}, {}});
      continue;
    }
    const TextObject* text = row_text(object);
    if (text == nullptr) continue;
    for (std::size_t k = 0; k < text->lines.size(); ++k) {
      const TextLine& line = text->lines[k];
      if (is_row_line(line) && line.rect.top >= top) items.push_back(Row{line.rect, {{i, k}}, nullptr, {}, {}, {}});
    }
  }
  std::stable_sort(items.begin(), items.end(), [](const Row& a, const Row& b) { return a.box.top < b.box.top; });
  std::vector<Row> rows;
  for (Row& item : items) {
    const bool joins = !rows.empty() && item.catalogue == nullptr && rows.back().catalogue == nullptr &&
                       shares_contents_row(line_at(page, rows.back().members.front()).rect, item.box);
    if (!joins) {
      rows.push_back(std::move(item));
      continue;
    }
    rows.back().members.push_back(item.members.front());
    rows.back().box.union_rect(item.box, false);
  }
  return rows;
}

// The row's lines as one line, left to right; the members in that order.
TextLine joined_line(const Page& page, std::vector<LineRef>& members) {
  std::sort(members.begin(), members.end(), [&page](const LineRef& a, const LineRef& b) {
    return line_at(page, a).rect.left < line_at(page, b).rect.left;
  });
  std::vector<const TextLine*> lines;
  for (const LineRef& member : members) lines.push_back(&line_at(page, member));
  return joined_row_line(std::move(lines));
}

// Reads the row as an entry: its title and page label, the label's place among the pages. Two
// entries side by side (a label ending a line before the last) are none.
void read_entry(const Page& page, Row& row) {
  if (row.catalogue != nullptr) return;
  row.joined = joined_line(page, row.members);
  for (std::size_t m = 0; m + 1 < row.members.size(); ++m) {
    if (split_at_page_label(line_at(page, row.members[m]))) return;
  }
  const bool label_apart = row.members.size() > 1 && is_page_label_line(line_at(page, row.members.back()));
  row.split = split_at_page_label(row.joined, label_apart ? kContentsPairGapInHeights : kContentsLabelGapInHeights);
  if (!row.split) return;
  const std::wstring text = row.joined.get_wtext();
  row.order =
      contents_page_label_order(std::wstring_view(text).substr(row.split->label_begin, row.split->label_length));
  if (!row.order) row.split.reset();
}

float median(std::vector<float> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Rows whose label is out of line with the others' (at their right or their left edge) are no
// entries.
void keep_aligned_labels(std::vector<Row>& rows) {
  std::vector<float> rights;
  std::vector<float> lefts;
  for (const Row& row : rows) {
    if (!row.split) continue;
    rights.push_back(row.split->label_box.right);
    lefts.push_back(row.split->label_box.left);
  }
  if (rights.empty()) return;
  const float right = median(rights);
  const float left = median(lefts);
  for (Row& row : rows) {
    if (row.split && std::fabs(row.split->label_box.right - right) > kLabelAlignTolerance &&
        std::fabs(row.split->label_box.left - left) > kLabelAlignTolerance) {
      row.split.reset();
    }
  }
}

// The place among the pages of the last entry of a contents object that has one.
std::optional<long> last_page_order(const CatalogueObject& catalogue) {
  for (auto entry = catalogue.entries.rbegin(); entry != catalogue.entries.rend(); ++entry) {
    if (const std::optional<long> order = contents_page_label_order(entry->page_text)) return order;
  }
  return std::nullopt;
}

// The rows of the contents: those taken as entries and the box of all the rows they run over.
struct ContentsRun {
  std::vector<const Row*> taken;
  Rect box;
};

// The rows taken as entries: from `first` down while the labels do not fall, past a row that is
// no entry only when an entry follows it; rows before the first entry or contents object are
// passed over.
ContentsRun entry_rows(const std::vector<Row>& rows, std::size_t first) {
  ContentsRun run;
  std::optional<long> previous;
  bool started = false;
  for (std::size_t i = first; i < rows.size(); ++i) {
    const Row& row = rows[i];
    if (row.catalogue != nullptr) {
      if (const std::optional<long> order = last_page_order(*row.catalogue)) previous = order;
    } else if (row.split) {
      if (previous && *row.order < *previous) break;
      run.taken.push_back(&row);
      previous = row.order;
    } else {
      const bool entry_follows = i + 1 < rows.size() && (rows[i + 1].split || rows[i + 1].catalogue != nullptr);
      if (!started) continue;
      if (!entry_follows) break;
    }
    started = true;
    run.box.union_rect(row.box, false);
  }
  return run;
}

// Entries of contents continued from the page before may stand above its first contents object:
// rows that read as entries, each close above the next. The first such row, or the contents
// object's.
std::size_t first_continued_row(const std::vector<Row>& rows) {
  std::size_t first = 0;
  while (first < rows.size() && rows[first].catalogue == nullptr) ++first;
  while (first > 0 && first < rows.size() && rows[first - 1].split &&
         rows[first].box.top - rows[first - 1].box.bottom <= kRowGapInHeights * rows[first - 1].box.height()) {
    --first;
  }
  return first;
}

// A list of one item whose marker and text share one row ("7 Known Issues"): on a contents page
// it reads as a row of text, the number first.
std::optional<PageObject> one_row_list_as_text(const PageObject& object) {
  const nimbel::common::ListObject* list = object.get_list();
  if (list == nullptr || list->marker_objects.size() != 1 || list->item_objects.size() != 1) return std::nullopt;
  const TextObject& marker = list->marker_objects.front();
  const TextObject& item = list->item_objects.front();
  if (marker.lines.size() != 1 || item.lines.size() != 1 || !is_row_line(marker.lines.front()) ||
      !is_row_line(item.lines.front()) || !shares_contents_row(marker.lines.front().rect, item.lines.front().rect)) {
    return std::nullopt;
  }
  PageObject text_object(ObjectType::kParagraph, object.rect, object.confidence, object.num);
  text_object.tag = object.tag;
  TextObject& text = *text_object.get_text();
  text = item;
  text.lines = {joined_row_line({&marker.lines.front(), &item.lines.front()})};
  text.rect = text_object.rect = text.lines.front().rect;
  return text_object;
}

// One-row lists from `top` down as text objects in their places; the lists replaced, by index.
std::vector<std::pair<std::size_t, PageObject>> lists_as_text(Page& page, float top) {
  std::vector<std::pair<std::size_t, PageObject>> replaced;
  for (std::size_t i = 0; i < page.objects.size(); ++i) {
    if (page.objects[i].rect.top < top) continue;
    if (std::optional<PageObject> text = one_row_list_as_text(page.objects[i])) {
      replaced.emplace_back(i, std::move(page.objects[i]));
      page.objects[i] = std::move(*text);
    }
  }
  return replaced;
}

// The lists outside the contents rows come back.
void restore_lists_outside(Page& page, std::vector<std::pair<std::size_t, PageObject>>& lists, const Rect& contents) {
  for (auto& [index, list] : lists) {
    if (!contents.valid() || list.rect.bottom <= contents.top || list.rect.top >= contents.bottom) {
      page.objects[index] = std::move(list);
    }
  }
}

PageObject entry_object(const Page& page, const Row& row) {
  PageObject model = page.objects[row.members.front().object];
  model.rect = row.box;
  model.get_text()->rect = row.box;
  return contents_entry_object(model, row.joined, *row.split);
}

// The object without the lines `taken` marks, cut into one object per run of kept lines.
void append_kept_runs(PageObject& object, const std::vector<bool>& taken, std::vector<PageObject>& out) {
  TextObject& text = *object.get_text();
  for (std::size_t begin = 0; begin < text.lines.size();) {
    if (taken[begin]) {
      ++begin;
      continue;
    }
    std::size_t end = begin;
    while (end < text.lines.size() && !taken[end]) ++end;
    PageObject piece = object;
    TextObject& piece_text = *piece.get_text();
    piece_text.lines.assign(std::make_move_iterator(text.lines.begin() + static_cast<std::ptrdiff_t>(begin)),
                            std::make_move_iterator(text.lines.begin() + static_cast<std::ptrdiff_t>(end)));
    piece_text.rect = Rect{};
    for (const TextLine& line : piece_text.lines) piece_text.rect.union_rect(line.rect, false);
    piece.rect = piece_text.rect;
    out.push_back(std::move(piece));
    begin = end;
  }
}

void replace_taken_lines(Page& page, const std::vector<const Row*>& taken) {
  std::vector<std::vector<bool>> marks(page.objects.size());
  std::vector<PageObject> entries;
  for (const Row* row : taken) {
    entries.push_back(entry_object(page, *row));
    for (const LineRef& ref : row->members) {
      auto& object_marks = marks[ref.object];
      object_marks.resize(page.objects[ref.object].get_text()->lines.size(), false);
      object_marks[ref.line] = true;
    }
  }
  std::vector<PageObject> objects;
  for (std::size_t i = 0; i < page.objects.size(); ++i) {
    if (marks[i].empty()) {
      objects.push_back(std::move(page.objects[i]));
    } else {
      append_kept_runs(page.objects[i], marks[i], objects);
    }
  }
  std::move(entries.begin(), entries.end(), std::back_inserter(objects));
  page.objects = std::move(objects);
}

}  // namespace

void ContentsPageRows::take_entry_rows(Page& page) {
  const std::optional<Rect> title = contents_title_box(page);
  if (!title && !has_catalogue(page)) return;
  const float top = title ? title->bottom : -std::numeric_limits<float>::infinity();
  std::vector<std::pair<std::size_t, PageObject>> lists = lists_as_text(page, top);
  std::vector<Row> rows = rows_below(page, top);
  for (Row& row : rows) read_entry(page, row);
  keep_aligned_labels(rows);
  const ContentsRun run = entry_rows(rows, title ? 0 : first_continued_row(rows));
  restore_lists_outside(page, lists, run.box);
  if (run.taken.empty()) return;
  replace_taken_lines(page, run.taken);
  CatalogueParser::assign_page_levels(page);
}

}  // namespace morvent::core
