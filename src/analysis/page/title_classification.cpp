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

// A title stands out from the body by a fifth of a step of type size at least.
constexpr float kLargerThanBody = 1.15f;
// A bold line at the body size is a title only where the body is mostly not bold.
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

bool stands_out(const TextObject& text, const TextProfile& body) {
  if (text.lines.size() > kMaxTitleLines) return false;
  const TextProfile own = profile_of({&text});
  if (own.size >= body.size * kLargerThanBody) return true;
  return text.lines.size() == 1 && own.bold_share == 1.0 && body.bold_share < kBoldBodyShare &&
         own.size + kSameSizeSlack >= body.size;
}

const OutlineTitle* outline_entry(const std::vector<OutlineTitle>& outline, int32_t page_index,
                                  const std::string& text) {
  const auto found = std::find_if(outline.begin(), outline.end(), [&](const OutlineTitle& entry) {
    return (entry.page_index == page_index || entry.page_index < 0) && entry.title == text;
  });
  return found == outline.end() ? nullptr : &*found;
}

void make_title(PageObject& object, TextObject& text, int32_t level) {
  object.type = ObjectType::kTitle;
  text.type = ObjectType::kTitle;
  text.heading_level = level;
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
  for_each_paragraph(pages, [&](const Page& page, PageObject& object, TextObject& text) {
    const std::string reading = reading_text(text);
    if (reading.size() > kMaxTitleBytes || letter_count(reading) < kMinTitleLetters) return;
    if (const OutlineTitle* entry = outline_entry(outline, page.number - 1, reading);
        entry != nullptr && text.lines.size() <= kMaxOutlineTitleLines) {
      make_title(object, text, entry->level);
    } else if (!ends_like_sentence(reading) && stands_out(text, body)) {
      make_title(object, text, section_number_depth(reading));
    }
  });
}

void TitleClassification::mark_outline_levels(std::vector<Page>& pages, const std::vector<OutlineTitle>& outline) {
  if (outline.empty()) return;
  for_each_text(pages, [&](const Page& page, const PageObject& object, TextObject& text) {
    if (!object.is_bookmark_target || text.lines.size() > kMaxOutlineTitleLines) return;
    if (const OutlineTitle* entry = outline_entry(outline, page.number - 1, reading_text(text))) {
      text.heading_level = entry->level;
    }
  });
}

}  // namespace morvent::utils
