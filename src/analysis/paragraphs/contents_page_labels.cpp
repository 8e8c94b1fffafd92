#include "analysis/paragraphs/contents_page_labels.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "analysis/paragraphs/catalogue_parser.h"
#include "analysis/paragraphs/catalogue_pattern.h"
#include "analysis/text/roman_numerals.h"
#include "analysis/text/span_word_gaps.h"
#include "model/text_code_points.h"

namespace morvent::core {
namespace {

using nimbel::common::CatalogueObject;
using nimbel::common::Char;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;

// A label set this much smaller than the title's last glyph needs no gap, only no overlap
// beyond this many points.
constexpr float kSmallLabelShare = 0.8f;
constexpr float kTouchTolerance = 0.5f;
// Decimal page numbers come after every roman one.
constexpr long kDecimalPagesFrom = 10000;

bool is_page_label_char(wchar_t c) {
  return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

bool is_label_blank(wchar_t c) {
  return utils::is_blank_code_point(static_cast<std::uint32_t>(c), utils::BlankSet::kWordSpaces);
}

bool is_decimal_label(std::wstring_view label) {
  return std::all_of(label.begin(), label.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

// The label's letters as bytes when all are roman digits of one case, else empty.
std::string roman_letters(std::wstring_view label) {
  std::string letters;
  for (wchar_t c : label) {
    if (c > 0x7F || utils::kRomanLetters.find(static_cast<char>(c)) == std::string_view::npos) return {};
    letters += static_cast<char>(c);
  }
  return letters;
}

// The value of a canonical roman numeral; none otherwise.
std::optional<long> roman_value(std::wstring_view label) {
  std::string letters = roman_letters(label);
  if (!utils::isValidUpperRoman(letters) && !utils::isValidLowerRoman(letters)) return std::nullopt;
  for (char& c : letters) c = static_cast<char>(c & ~0x20);
  long value = 0;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const long digit = utils::roman_digit_value(letters[i]);
    value += i + 1 < letters.size() && utils::roman_digit_value(letters[i + 1]) > digit ? -digit : digit;
  }
  return value;
}

std::vector<const Char*> chars_of_line(const TextLine& line) {
  std::vector<const Char*> chars;
  for (const auto& span : line.spans) {
    for (const Char& c : span.chars) chars.push_back(&c);
  }
  return chars;
}

// Set apart from the title: by a gap of `min_gap` label heights, or by a smaller size.
bool label_set_apart(const Rect& title_end, const Rect& label, float min_gap) {
  const float gap = label.left - title_end.right;
  return gap >= min_gap * label.height() ||
         (gap > -kTouchTolerance && label.height() < kSmallLabelShare * title_end.height());
}

}  // namespace

bool is_contents_page_label(std::wstring_view label) {
  const bool roman = std::all_of(label.begin(), label.end(), [](wchar_t c) {
    return c <= 0x7F && utils::kRomanLetters.find(static_cast<char>(c)) != std::string_view::npos;
  });
  return !label.empty() && label.size() <= 9 && (is_decimal_label(label) || roman);
}

bool is_page_label_line(const TextLine& line) {
  const std::wstring text = line.get_wtext();
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (end > begin && is_label_blank(text[end - 1])) --end;
  while (begin < end && is_label_blank(text[begin])) ++begin;
  return is_contents_page_label(std::wstring_view(text).substr(begin, end - begin));
}

bool shares_contents_row(const Rect& a, const Rect& b) {
  const float overlap = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return overlap > 0.5f * std::min(a.height(), b.height());
}

std::optional<long> contents_page_label_order(std::wstring_view label) {
  if (!is_contents_page_label(label)) return std::nullopt;
  if (is_decimal_label(label)) return kDecimalPagesFrom + std::stol(std::wstring(label));
  return roman_value(label);
}

std::optional<ContentsLabelSplit> split_at_page_label(const TextLine& line, float min_gap) {
  const std::wstring text = line.get_wtext();
  const std::vector<const Char*> chars = chars_of_line(line);
  std::size_t end = text.size();
  while (end > 0 && is_label_blank(text[end - 1])) --end;
  // The label's chars run back to the title's blank or to the wide gap before the label.
  const auto close = [&](std::size_t i) {
    return !chars[i]->box.valid() || !chars[i + 1]->box.valid() ||
           !label_set_apart(chars[i]->box, chars[i + 1]->box, min_gap);
  };
  std::size_t begin = end;
  while (begin > 0 && is_page_label_char(text[begin - 1]) && (begin == end || close(begin - 1))) --begin;
  std::size_t title_end = begin;
  while (title_end > 0 && is_label_blank(text[title_end - 1])) --title_end;
  if (title_end == 0 || begin == end || !is_contents_page_label(std::wstring_view(text).substr(begin, end - begin))) {
    return std::nullopt;
  }
  if (is_catalogue_leader_char(text[title_end - 1])) return std::nullopt;
  Rect label;
  for (std::size_t i = begin; i < end; ++i) label.union_rect(chars[i]->box, false);
  const Rect& last_title = chars[title_end - 1]->box;
  if (!label.valid() || !last_title.valid()) return std::nullopt;
  if (!label_set_apart(last_title, label, min_gap)) return std::nullopt;
  return ContentsLabelSplit{title_end, begin, end - begin, label};
}

TextLine joined_row_line(std::vector<const TextLine*> lines) {
  std::erase_if(lines, [](const TextLine* line) { return line->spans.empty(); });
  std::stable_sort(lines.begin(), lines.end(),
                   [](const TextLine* a, const TextLine* b) { return a->rect.left < b->rect.left; });
  if (lines.empty()) return {};
  TextLine joined = *lines.front();
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const TextLine& next = *lines[i];
    const std::vector<Char>& last = joined.spans.back().chars;
    const std::vector<Char>& first = next.spans.front().chars;
    if (!last.empty() && !first.empty() && !is_label_blank(static_cast<wchar_t>(last.back().code_point)) &&
        !is_label_blank(static_cast<wchar_t>(first.front().code_point))) {
      utils::append_word_space(joined.spans.back(), next.spans.front());
    }
    joined.spans.insert(joined.spans.end(), next.spans.begin(), next.spans.end());
    joined.rect.union_rect(next.rect, false);
  }
  return joined;
}

PageObject contents_entry_object(const PageObject& object, const TextLine& line, const ContentsLabelSplit& split) {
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

}  // namespace morvent::core
