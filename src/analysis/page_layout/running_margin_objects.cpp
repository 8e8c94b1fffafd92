#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analysis/page_layout/page_layout.h"
#include "model/vel_logger.h"

namespace morvent::core {

using nimbel::common::ListObject;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::TextLine;
using nimbel::common::TextObject;

namespace {

// Running headers and footers lie in the top or bottom tenth of the page.
constexpr float kMarginZone = 0.1f;
// A text is running when it recurs on another page with its top this close to the same height.
constexpr float kSameHeight = 2.0f;
// Running headers and footers are one or two lines.
constexpr std::size_t kMaxMarginLines = 2;

enum class MarginZone { kNone, kTop, kBottom };

// The text of the lines without white space, every run of digits as "#": the same on every
// page of a running header or footer whose page number advances.
std::string running_text_key(const std::vector<const TextLine*>& lines) {
  std::string key;
  for (const TextLine* line : lines) {
    for (const nimbel::common::TextSpan& span : line->spans) {
      for (const char c : span.text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isspace(byte) != 0) continue;
        if (std::isdigit(byte) != 0) {
          if (key.empty() || key.back() != '#') key.push_back('#');
          continue;
        }
        key.push_back(c);
      }
    }
  }
  return key;
}

// A list of one item, as a running "1 of 9" may have been read.
const ListObject* single_item_list(const PageObject& object) {
  const ListObject* list = object.get_list();
  if (list == nullptr || list->item_objects.size() != 1 || list->marker_objects.size() != 1) return nullptr;
  return list;
}

// The lines of the object as margin text: a text block's, or a one-item list's marker and body.
std::vector<const TextLine*> margin_lines(const PageObject& object) {
  std::vector<const TextLine*> lines;
  if (const TextObject* text = object.get_text()) {
    for (const TextLine& line : text->lines) lines.push_back(&line);
  } else if (const ListObject* list = single_item_list(object)) {
    for (const TextLine& line : list->marker_objects.front().lines) lines.push_back(&line);
    for (const TextLine& line : list->item_objects.front().lines) lines.push_back(&line);
  }
  return lines;
}

MarginZone margin_zone(const Page& page, const PageObject& object, std::size_t line_count) {
  if (!object.rect.valid() || !(page.page_height > 0.0f)) return MarginZone::kNone;
  const bool text_kind = object.type == ObjectType::kParagraph || object.type == ObjectType::kTitle;
  if (!text_kind && single_item_list(object) == nullptr) return MarginZone::kNone;
  if (line_count == 0 || line_count > kMaxMarginLines) return MarginZone::kNone;
  if (object.rect.bottom < kMarginZone * page.page_height) return MarginZone::kTop;
  if (object.rect.top > (1.0f - kMarginZone) * page.page_height) return MarginZone::kBottom;
  return MarginZone::kNone;
}

using RunningKey = std::pair<MarginZone, std::string>;

struct MarginCandidate {
  std::size_t page;
  PageObject* object;
};

std::map<RunningKey, std::vector<MarginCandidate>> margin_candidates(std::vector<Page>& pages) {
  std::map<RunningKey, std::vector<MarginCandidate>> candidates;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    for (PageObject& object : pages[i].objects) {
      const std::vector<const TextLine*> lines = margin_lines(object);
      const MarginZone zone = margin_zone(pages[i], object, lines.size());
      if (zone == MarginZone::kNone) continue;
      std::string text = running_text_key(lines);
      if (!text.empty()) candidates[{zone, std::move(text)}].push_back({i, &object});
    }
  }
  return candidates;
}

// The object becomes a header or footer text; a list gives up its marker and keeps its lines.
void make_margin_object(PageObject& object, ObjectType type) {
  if (ListObject* list = object.get_list()) {
    auto text = std::make_unique<TextObject>(type, object.rect, object.confidence, object.num);
    text->lines = std::move(list->marker_objects.front().lines);
    for (TextLine& line : list->item_objects.front().lines) text->lines.push_back(std::move(line));
    object.payload = std::move(text);
  }
  object.type = type;
}

// Marks the candidates of one text whose top lies within kSameHeight of a candidate of another
// page; returns how many. The candidates are sorted by top first, so each looks at its
// neighbours only.
int mark_recurring(std::vector<MarginCandidate>& same_text, ObjectType type) {
  std::sort(same_text.begin(), same_text.end(), [](const MarginCandidate& a, const MarginCandidate& b) {
    return a.object->rect.top < b.object->rect.top;
  });
  const auto recurs = [&](std::size_t i) {
    const float top = same_text[i].object->rect.top;
    for (std::size_t j = i + 1; j < same_text.size() && same_text[j].object->rect.top - top <= kSameHeight; ++j) {
      if (same_text[j].page != same_text[i].page) return true;
    }
    for (std::size_t j = i; j-- > 0 && top - same_text[j].object->rect.top <= kSameHeight;) {
      if (same_text[j].page != same_text[i].page) return true;
    }
    return false;
  };
  std::vector<std::size_t> recurring;
  for (std::size_t i = 0; i < same_text.size(); ++i) {
    if (recurs(i)) recurring.push_back(i);
  }
  for (const std::size_t i : recurring) make_margin_object(*same_text[i].object, type);
  return static_cast<int>(recurring.size());
}

}  // namespace

void PageLayout::mark_running_margin_objects(std::vector<Page>& pages) {
  int marked = 0;
  for (auto& [key, same_text] : margin_candidates(pages)) {
    marked += mark_recurring(same_text, key.first == MarginZone::kTop ? ObjectType::kHeader : ObjectType::kFooter);
  }
  if (marked > 0) log_format(kLogDebug, "Running header and footer objects marked: {}", marked);
}

}  // namespace morvent::core
