#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "writers/spreadsheet/xlsx_visual_columns.h"

namespace morvent::conversion::xlsx {
namespace {
using nimbel::common::CatalogueObject;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// Contents entries whose leader is drawn with dots.
constexpr int64_t kDotLeader = 2;
// A synthetic leader holds this many dots at most, and at least three.
constexpr std::size_t kMaxLeaderDots = 256;
constexpr std::size_t kMinLeaderDots = 3;
// Width of one leader dot as a share of the font size.
constexpr float kDotWidthShare = 0.28f;

bool is_visible(const TextSpan& span) { return span.rect.valid() && !span.text.empty(); }

bool is_all_dots(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c == '.'; });
}

std::size_t visible_span_count(const std::vector<PageObject*>& objects) {
  std::size_t count = 0;
  for (const PageObject* object : objects) {
    const CatalogueObject* catalogue = object == nullptr ? nullptr : object->get_catalogue();
    if (catalogue == nullptr) continue;
    for (const CatalogueObject::CatalogueBody& entry : catalogue->entries) {
      for (const TextLine& line : entry.text.lines) {
        count += static_cast<std::size_t>(
            std::count_if(line.spans.begin(), line.spans.end(), is_visible));
      }
    }
  }
  return count;
}

// A paragraph of one line holding just the span, cut from the entry's text.
PageObject span_paragraph(const PageObject& source, const nimbel::common::TextObject& entry,
                          const TextLine& line, const TextSpan& span) {
  PageObject paragraph(nimbel::common::ObjectType::kParagraph, span.rect, source.confidence,
                       source.num);
  paragraph.tag = source.tag;
  auto text = std::make_unique<nimbel::common::TextObject>(entry);
  text->rect = span.rect;
  text->images.clear();
  TextLine only = line;
  only.rect = span.rect;
  only.spans = {span};
  text->lines = {std::move(only)};
  paragraph.payload = std::move(text);
  return paragraph;
}

// The dots of a dot leader that the line does not draw as text, between the rightmost visible
// span and the spans before it; none when the gap is not wider than one font size.
std::optional<TextSpan> leader_span(const TextLine& line,
                                    const std::vector<const TextSpan*>& visible) {
  const auto rightmost = std::max_element(
      visible.begin(), visible.end(),
      [](const TextSpan* a, const TextSpan* b) { return a->rect.right < b->rect.right; });
  const TextSpan& last = **rightmost;
  const float size = std::max(last.style.font_size, 1.0f);
  float left = line.rect.left;
  for (const TextSpan* span : visible) {
    if (span != &last) left = std::max(left, span->rect.right);
  }
  left += size * 0.5f;
  const float right = last.rect.left - size * 0.5f;
  if (!(right > left + size)) return std::nullopt;
  TextSpan leader = last;
  leader.rect = {left, line.rect.top, right, line.rect.bottom};
  leader.style.underline = false;
  leader.style.hyperlink = false;
  leader.style.internal_link = false;
  leader.style.link_target.clear();
  leader.style.bookmark_link.clear();
  std::size_t dots =
      std::min(static_cast<std::size_t>((right - left) / (size * kDotWidthShare)), kMaxLeaderDots);
  if (dots <= kMinLeaderDots) dots = kMinLeaderDots;  // too short a leader still shows three
  leader.text.assign(dots, '.');
  leader.char_count = static_cast<int32_t>(dots);
  leader.chars.clear();
  return leader;
}

void expand_entry_line(const PageObject& source, const CatalogueObject::CatalogueBody& entry,
                       const TextLine& line, std::vector<PageObject>& expanded) {
  std::vector<const TextSpan*> visible;
  for (const TextSpan& span : line.spans) {
    if (!is_visible(span)) continue;
    visible.push_back(&span);
    expanded.push_back(span_paragraph(source, entry.text, line, span));
  }
  const bool dots_drawn = std::any_of(visible.begin(), visible.end(),
                                      [](const TextSpan* span) { return is_all_dots(span->text); });
  if (entry.leader_kind != kDotLeader || visible.empty() || dots_drawn) return;
  if (const std::optional<TextSpan> leader = leader_span(line, visible)) {
    expanded.push_back(span_paragraph(source, entry.text, line, *leader));
  }
}

}  // namespace

void VisualColumns::expand_visual_catalogue_objects(std::vector<PageObject*>& objects,
                                                    std::vector<PageObject>& expanded) {
  const std::size_t visible = visible_span_count(objects);
  if (visible == 0) return;
  std::size_t lines = 0;
  for (const PageObject* object : objects) {
    if (const CatalogueObject* catalogue = object == nullptr ? nullptr : object->get_catalogue()) {
      for (const auto& entry : catalogue->entries) lines += entry.text.lines.size();
    }
  }
  // At most one leader per line: no reallocation moves the objects pointed to below.
  expanded.reserve(expanded.size() + visible + lines);
  std::vector<PageObject*> rewritten;
  for (PageObject* object : objects) {
    const CatalogueObject* catalogue = object == nullptr ? nullptr : object->get_catalogue();
    if (catalogue == nullptr) {
      rewritten.push_back(object);
      continue;
    }
    const std::size_t before = expanded.size();
    for (const CatalogueObject::CatalogueBody& entry : catalogue->entries) {
      for (const TextLine& line : entry.text.lines)
        expand_entry_line(*object, entry, line, expanded);
    }
    if (expanded.size() == before) rewritten.push_back(object);
    for (std::size_t i = before; i < expanded.size(); ++i) rewritten.push_back(&expanded[i]);
  }
  objects = std::move(rewritten);
}

}  // namespace morvent::conversion::xlsx
