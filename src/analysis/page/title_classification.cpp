#include "analysis/page/title_classification.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string_view>

#include "analysis/text/object_text.h"
#include "model/utf8.h"

namespace morvent::utils {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// A title is set at least 15 % larger than the body text.
constexpr float kLargerThanBody = 1.15f;
// A bold line at the body size is a title only where the body is mostly not bold; sizes are
// told apart to half a point.
constexpr double kBoldBodyShare = 0.5;
constexpr float kSameSizeSlack = 0.5f;
constexpr std::size_t kMaxTitleLines = 2;
constexpr std::size_t kMaxOutlineTitleLines = 3;
constexpr std::size_t kMaxTitleBytes = 200;
constexpr int kMinTitleLetters = 2;
// Section numbers have at most this many digits in each part ("2024 Report" is no number).
constexpr std::size_t kMaxSectionNumberDigits = 3;

std::string collapse_blanks(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (std::isspace(static_cast<unsigned char>(c)) != 0) {
      if (!out.empty() && out.back() != ' ') out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

void append_outline(const std::vector<nimbel::common::Outline>& entries, int32_t level,
                    std::vector<OutlineTitle>& out) {
  for (const nimbel::common::Outline& entry : entries) {
    out.push_back({entry.page_index, collapse_blanks(entry.title), level});
    append_outline(entry.children, level + 1, out);
  }
}

// Characters of the span that are not blanks: its weight among the document's text.
double span_weight(const TextSpan& span) {
  double weight = 0.0;
  for (const char c : span.text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80 && std::isspace(byte) == 0) weight += 1.0;
  }
  return weight;
}

float size_key(float size) { return std::round(size * 2.0f) / 2.0f; }

// Calls visit(page, object, text) for the texts with lines of the pages' section columns.
template <typename Visit>
void for_each_text(std::vector<Page>& pages, Visit visit) {
  for (Page& page : pages) {
    for (nimbel::common::Section& section : page.sections) {
      for (nimbel::common::Column& column : section.columns) {
        for (PageObject& object : column.objects) {
          TextObject* text = object.get_text();
          if (text != nullptr && !text->lines.empty()) visit(page, object, *text);
        }
      }
    }
  }
}

template <typename Visit>
void for_each_paragraph(std::vector<Page>& pages, Visit visit) {
  for_each_text(pages, [&](Page& page, PageObject& object, TextObject& text) {
    if (object.type == ObjectType::kParagraph) visit(page, object, text);
  });
}

std::string reading_text(const TextObject& text) { return collapse_blanks(object_reading_text(text, " ", true)); }

// The type size most of the text is set in, and the share of it set bold.
struct TextProfile {
  float size = 0.0f;
  double bold_share = 0.0;
};

TextProfile profile_of(const std::vector<const TextObject*>& texts) {
  std::map<float, double> by_size;
  double total = 0.0;
  double bold = 0.0;
  for (const TextObject* text : texts) {
    for (const nimbel::common::TextLine& line : text->lines) {
      for (const TextSpan& span : line.spans) {
        const double weight = span_weight(span);
        by_size[size_key(span.style.font_size)] += weight;
        total += weight;
        if (span.style.bold) bold += weight;
      }
    }
  }
  TextProfile profile;
  double best = 0.0;
  for (const auto& [size, weight] : by_size) {
    if (weight > best) {
      best = weight;
      profile.size = size;
    }
  }
  profile.bold_share = total > 0.0 ? bold / total : 0.0;
  return profile;
}

int letter_count(std::string_view text) {
  int letters = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    if (u_isalpha(static_cast<UChar32>(utf8::decode_next(text, &pos)))) ++letters;
  }
  return letters;
}

bool ends_like_sentence(const std::string& text) {
  return !text.empty() && std::string_view(".,;:").find(text.back()) != std::string_view::npos;
}

// A heading opens with a capital, a letter of a script without case, a digit or a quotation
// mark: not with a lower-case word, a bracket or a symbol, as labels of drawings and formulas do.
bool opens_like_a_heading(std::string_view text) {
  std::size_t pos = 0;
  if (text.empty()) return false;
  const auto first = static_cast<UChar32>(utf8::decode_next(text, &pos));
  if (u_islower(first)) return false;
  return u_isalpha(first) || u_isdigit(first) || u_hasBinaryProperty(first, UCHAR_QUOTATION_MARK);
}

bool larger_than_body(const TextObject& text, const TextProfile& body) {
  return profile_of({&text}).size >= body.size * kLargerThanBody;
}

bool stands_out(const TextObject& text, const TextProfile& body) {
  if (text.lines.size() > kMaxTitleLines) return false;
  if (larger_than_body(text, body)) return true;
  const TextProfile own = profile_of({&text});
  return text.lines.size() == 1 && own.bold_share == 1.0 && body.bold_share < kBoldBodyShare &&
         own.size + kSameSizeSlack >= body.size;
}

// The outline entries by the page they point at; -1 holds those without a page.
class OutlineIndex {
 public:
  explicit OutlineIndex(const std::vector<OutlineTitle>& outline) {
    for (const OutlineTitle& entry : outline) by_page_[std::max(entry.page_index, -1)].push_back(&entry);
  }
  bool empty() const { return by_page_.empty(); }
  // The first entry of the page, or without a page, whose title is the text.
  const OutlineTitle* find(int32_t page_index, const std::string& text) const {
    for (const int32_t page : {page_index, -1}) {
      const auto entries = by_page_.find(page);
      if (entries == by_page_.end()) continue;
      for (const OutlineTitle* entry : entries->second) {
        if (entry->title == text) return entry;
      }
    }
    return nullptr;
  }

 private:
  std::map<int32_t, std::vector<const OutlineTitle*>> by_page_;
};

void make_title(PageObject& object, TextObject& text, int32_t level) {
  object.type = ObjectType::kTitle;
  text.type = ObjectType::kTitle;
  text.heading_level = level;
}

// The text of a bookmarked text, or of a heading read as a list of one item (its number, a blank
// and its title); empty for other objects.
std::string bookmarked_text(const PageObject& object) {
  if (const TextObject* text = object.get_text()) {
    return text->lines.size() <= kMaxOutlineTitleLines ? reading_text(*text) : std::string();
  }
  const nimbel::common::ListObject* list = object.get_list();
  if (list == nullptr || list->item_objects.size() != 1 || list->marker_objects.size() != 1) return {};
  return collapse_blanks(reading_text(list->marker_objects.front()) + " " + reading_text(list->item_objects.front()));
}

// The text (a list's one item) takes the entry's level.
void mark_outline_level(const PageObject& object, const OutlineTitle* entry) {
  if (entry == nullptr) return;
  if (TextObject* text = object.get_text()) {
    text->heading_level = entry->level;
  } else if (nimbel::common::ListObject* list = object.get_list()) {
    list->item_objects.front().heading_level = entry->level;
  }
}

struct FoundTitle {
  TextObject* text;
  bool sizes_its_level;  // numbered, or set larger than the body: its size goes with its level
};

using LevelCounts = std::map<int32_t, int>;  // level -> titles

// The level most titles of one size have when it is most of them and more than one; 0 otherwise.
int32_t settled_level(const LevelCounts& counts) {
  int total = 0;
  for (const auto& [level, count] : counts) total += count;
  const auto most =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  return most->second >= 2 && 2 * most->second > total ? most->first : 0;
}

// A title without a level of its own takes the level that most numbered or larger titles of its
// size have, else one below the deepest level set larger, else none.
void infer_levels_from_sizes(const std::vector<FoundTitle>& titles) {
  std::map<float, LevelCounts> levels_by_size;
  for (const FoundTitle& title : titles) {
    if (title.sizes_its_level && title.text->heading_level > 0) {
      ++levels_by_size[profile_of({title.text}).size][title.text->heading_level];
    }
  }
  if (levels_by_size.empty()) return;
  for (const FoundTitle& found : titles) {
    TextObject* title = found.text;
    if (title->heading_level > 0) continue;
    const float size = profile_of({title}).size;
    if (const auto same = levels_by_size.find(size); same != levels_by_size.end()) {
      title->heading_level = settled_level(same->second);
      if (title->heading_level > 0) continue;
    }
    int32_t deepest_larger = 0;
    for (auto larger = levels_by_size.upper_bound(size); larger != levels_by_size.end(); ++larger) {
      deepest_larger = std::max(deepest_larger, larger->second.rbegin()->first);
    }
    if (deepest_larger > 0) title->heading_level = deepest_larger + 1;
  }
}

}  // namespace

std::vector<OutlineTitle> TitleClassification::outline_titles(const std::vector<nimbel::common::Outline>& outline) {
  std::vector<OutlineTitle> titles;
  append_outline(outline, 1, titles);
  return titles;
}

int32_t TitleClassification::section_number_depth(const std::string& text) {
  int32_t depth = 0;
  std::size_t digits = 0;
  std::size_t pos = 0;
  for (; pos < text.size() && text[pos] != ' '; ++pos) {
    const char c = text[pos];
    if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
      if (digits++ == 0) ++depth;
      if (digits > kMaxSectionNumberDigits) return 0;
    } else if (c == '.' && digits > 0) {
      digits = 0;
    } else {
      return 0;
    }
  }
  std::size_t next = pos + 1;
  const bool title_follows = next < text.size() && u_isalpha(static_cast<UChar32>(utf8::decode_next(text, &next)));
  return title_follows ? depth : 0;
}

void TitleClassification::classify_document_titles(std::vector<Page>& pages, const std::vector<OutlineTitle>& outline) {
  std::vector<const TextObject*> paragraphs;
  for_each_paragraph(pages,
                     [&](const Page&, const PageObject&, const TextObject& text) { paragraphs.push_back(&text); });
  const TextProfile body = profile_of(paragraphs);
  if (!(body.size > 0.0f)) return;
  const OutlineIndex index(outline);
  std::vector<FoundTitle> titles;
  for_each_paragraph(pages, [&](const Page& page, PageObject& object, TextObject& text) {
    const std::string reading = reading_text(text);
    if (reading.size() > kMaxTitleBytes || letter_count(reading) < kMinTitleLetters) return;
    if (const OutlineTitle* entry = index.find(page.number - 1, reading);
        entry != nullptr && text.lines.size() <= kMaxOutlineTitleLines) {
      make_title(object, text, entry->level);
      titles.push_back({&text, larger_than_body(text, body)});
    } else if (!ends_like_sentence(reading) && opens_like_a_heading(reading) && stands_out(text, body)) {
      const int32_t depth = section_number_depth(reading);
      make_title(object, text, depth);
      titles.push_back({&text, depth > 0 || larger_than_body(text, body)});
    }
  });
  infer_levels_from_sizes(titles);
}

void TitleClassification::mark_outline_levels(std::vector<Page>& pages, const std::vector<OutlineTitle>& outline) {
  const OutlineIndex index(outline);
  if (index.empty()) return;
  for (Page& page : pages) {
    for (nimbel::common::Section& section : page.sections) {
      for (nimbel::common::Column& column : section.columns) {
        for (PageObject& object : column.objects) {
          if (!object.is_bookmark_target) continue;
          mark_outline_level(object, index.find(page.number - 1, bookmarked_text(object)));
        }
      }
    }
  }
}

}  // namespace morvent::utils
