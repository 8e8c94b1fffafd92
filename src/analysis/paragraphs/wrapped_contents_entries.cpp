#include "analysis/paragraphs/wrapped_contents_entries.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "analysis/paragraphs/catalogue_pattern.h"
#include "model/string_utils.h"

namespace morvent::core {
namespace {

using nimbel::common::CatalogueObject;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using CatalogueBody = CatalogueObject::CatalogueBody;

// The second line starts at most this many line heights below the first one's bottom...
constexpr float kMaxLeadingInHeights = 0.6f;
// ...and at most this many right of its left edge (a hanging continuation).
constexpr float kMaxIndentInHeights = 3.0f;
// Lines of one title differ in height by at most this share.
constexpr float kHeightTolerance = 0.25f;
// A wrapped first line reaches at least this share of the way to the entry's right edge.
constexpr float kMinHeadWidthShare = 0.6f;
// Left edges within this many points count as one.
constexpr float kEdgeTolerance = 2.0f;

bool has_page_label(const CatalogueBody& entry) { return entry.page_number >= 0 || !entry.page_text.empty(); }

bool is_single_horizontal_line(const TextObject& text) {
  return text.lines.size() == 1 && text.lines.front().horizontal && text.lines.front().rect.valid();
}

// The entry takes `head` as the first line of its title.
void prepend_title_line(CatalogueObject& catalogue, CatalogueBody& entry, TextLine head) {
  std::wstring title = head.get_wtext();
  std::vector<std::wstring> parts;
  for (const auto& span : head.spans) parts.push_back(utils::StringUtils::get_span_wstring(span));
  entry.title = title + L" " + entry.title;
  entry.parts.insert(entry.parts.begin(), parts.begin(), parts.end());
  entry.text.rect.union_rect(head.rect, false);
  catalogue.rect.union_rect(head.rect, false);
  head.line_end_flag = 0;
  entry.text.lines.insert(entry.text.lines.begin(), std::move(head));
}

// Entries of one contents whose title line came without a page label, joined to the entry below.
void join_within(CatalogueObject& catalogue) {
  auto& entries = catalogue.entries;
  for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
    CatalogueBody& head = entries[i];
    CatalogueBody& tail = entries[i + 1];
    if (has_page_label(head) || !has_page_label(tail) || !is_single_horizontal_line(head.text) ||
        !is_single_horizontal_line(tail.text) ||
        !WrappedContentsEntries::continues_title(head.text.lines.front(), tail.text.lines.front())) {
      continue;
    }
    prepend_title_line(catalogue, tail, std::move(head.text.lines.front()));
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// A paragraph whose last line begins the title of the contents' first entry gives up that line.
void join_from_paragraph(Page& page, CatalogueObject& catalogue) {
  if (catalogue.entries.empty()) return;
  CatalogueBody& first = catalogue.entries.front();
  if (!has_page_label(first) || !is_single_horizontal_line(first.text)) return;
  for (std::size_t i = 0; i < page.objects.size(); ++i) {
    PageObject& object = page.objects[i];
    TextObject* text = object.type == ObjectType::kParagraph ? object.get_text() : nullptr;
    if (text == nullptr || text->lines.empty() || !text->lines.back().horizontal ||
        !WrappedContentsEntries::continues_title(text->lines.back(), first.text.lines.front())) {
      continue;
    }
    prepend_title_line(catalogue, first, std::move(text->lines.back()));
    text->lines.pop_back();
    if (text->lines.empty()) {
      page.objects.erase(page.objects.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
    text->rect = Rect{};
    for (const TextLine& line : text->lines) text->rect.union_rect(line.rect, false);
    object.rect = text->rect;
    return;
  }
}

}  // namespace

bool WrappedContentsEntries::continues_title(const TextLine& head, const TextLine& tail) {
  const nimbel::common::Rect& a = head.rect;
  const nimbel::common::Rect& b = tail.rect;
  if (!a.valid() || !b.valid() || !head.horizontal || !tail.horizontal) return false;
  const float height = a.height();
  const float leading = b.top - a.bottom;
  if (leading < -kHeightTolerance * height || leading > kMaxLeadingInHeights * height) return false;
  if (std::fabs(b.height() - height) > kHeightTolerance * height) return false;
  if (b.left < a.left - kEdgeTolerance || b.left - a.left > kMaxIndentInHeights * height) return false;
  if (a.right - a.left < kMinHeadWidthShare * (b.right - a.left) || a.right > b.right - height) return false;
  return !match_catalogue_entry(head.get_wtext());
}

void WrappedContentsEntries::join_wrapped_entries(Page& page) {
  std::vector<CatalogueObject*> catalogues;
  for (PageObject& object : page.objects) {
    if (CatalogueObject* catalogue = object.get_catalogue()) catalogues.push_back(catalogue);
  }
  for (CatalogueObject* catalogue : catalogues) {
    join_within(*catalogue);
    join_from_paragraph(page, *catalogue);
  }
  for (PageObject& object : page.objects) {
    if (const CatalogueObject* catalogue = object.get_catalogue()) object.rect.union_rect(catalogue->rect, false);
  }
}

}  // namespace morvent::core
