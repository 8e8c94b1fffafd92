#include "writers/presentation/html_text.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>
#include <unicode/utf8.h>

#include "analysis/text/object_text.h"

#include "model/string_utils.h"
#include "model/text_direction.h"
#include "writers/presentation/html_css.h"
#include "writers/presentation/html_safe_text.h"

namespace velhtml {

namespace {

// A source line placed at its rectangle stays one row, also where the face written is wider.
constexpr const char* kOneRow = "white-space: nowrap;";
constexpr int kMinLeaderMarks = 5;
constexpr int kDeepestHeading = 6;
// A heading keeps the weight of its runs, as the page sets them.
constexpr const char* kRunWeight = "font-weight: normal;";

std::string flow_paragraph_style(const nimbel::common::TextObject& text) {
  const bool in_points = text.line_spacing_type == nimbel::common::TextLineSpacingType::kExact;
  return "padding-top: " + HtmlCss::fixed(text.space_before) + "pt;" + "line-height:" +
         HtmlCss::fixed(text.line_spacing) + (in_points ? "pt;" : ";") + "font-size: 0;";
}

// Right-to-left text is marked so a browser lays it out from the right, as read.
template <typename Text>
void set_direction(HtmlElement& paragraph, const Text& text) {
  if (morvent::utils::is_right_to_left_text(text)) paragraph.SetCommonAttribute("dir", "rtl");
}

nimbel::common::Rect moved(const nimbel::common::Rect& rect, const nimbel::common::Rect& offset) {
  return {rect.left - offset.left, rect.top - offset.top, rect.right - offset.left,
          rect.bottom - offset.top};
}

// The serializer starts every element on a line of its own unless text comes before it; an empty
// text before a second inline element keeps it on the line, so no white space falls between the
// spans of a word ("19" "\u00B1" "3" read as one word, not three).
void keep_on_one_line(HtmlElement parent) {
  if (parent.node().last_child()) parent.node().append_child(pugi::node_pcdata);
}

bool is_leader_mark(UChar32 c) {
  return c == '.' || c == '-' || c == '_' || c == 0x00B7 || c == 0x2026 || c == 0x30FB;
}

bool is_space(UChar32 c) { return c == ' ' || c == 0x00A0; }

// Leader dots, hyphens, low lines or middle dots, with the spaces between them.
bool is_leader(const std::string& text) {
  bool mark = false;
  for (int32_t i = 0; i < static_cast<int32_t>(text.size());) {
    UChar32 c = 0;
    U8_NEXT(text.data(), i, static_cast<int32_t>(text.size()), c);
    if (is_leader_mark(c)) {
      mark = true;
    } else if (!is_space(c)) {
      return false;
    }
  }
  return mark;
}

// Text that ends in a run of at least five leader marks, as a contents title does when its
// page number stands apart.
bool ends_in_leaders(const std::string& text) {
  int marks = 0;
  for (int32_t i = static_cast<int32_t>(text.size()); i > 0;) {
    UChar32 c = 0;
    U8_PREV(text.data(), 0, i, c);
    if (is_leader_mark(c)) {
      ++marks;
    } else if (!is_space(c)) {
      break;
    }
  }
  return marks >= kMinLeaderMarks;
}

// The line's last span, past the first one, is the entry's printed page number.
bool ends_with_page_number(const nimbel::common::TextLine& line, const std::wstring& page_text) {
  if (line.spans.size() < 2 || page_text.empty()) return false;
  std::string last = line.spans.back().text;
  last.erase(0, last.find_first_not_of(' '));
  last.erase(last.find_last_not_of(' ') + 1);
  const std::string printed = morvent::utils::StringUtils::wide_to_utf8(page_text);
  return !last.empty() && last == printed;
}

// A title is a heading of its level (the first without one); other text a paragraph.
HtmlElementType block_type(const nimbel::common::TextObject& text) {
  if (text.type != nimbel::common::ObjectType::kTitle) return HtmlElementType::kP;
  const int level = std::clamp(text.heading_level, 1, kDeepestHeading);
  return static_cast<HtmlElementType>(static_cast<int>(HtmlElementType::kH1) + level - 1);
}

std::string block_weight(HtmlElementType type) { return type == HtmlElementType::kP ? "" : kRunWeight; }

}  // namespace

void HtmlText::append_text(HtmlElement parent, const nimbel::common::TextObject& text,
                           const nimbel::common::Rect& offset, bool absolute) {
  const HtmlElementType type = block_type(text);
  if (!absolute) {
    HtmlElement paragraph(parent.node(), type);
    const std::vector<std::vector<std::string>> rows = morvent::utils::running_span_texts(text);
    for (std::size_t l = 0; l < text.lines.size(); ++l) {
      for (std::size_t k = 0; k < text.lines[l].spans.size(); ++k) {
        append_span(paragraph, text.lines[l].spans[k], rows[l][k]);
      }
    }
    paragraph.SetStyle(flow_paragraph_style(text) + block_weight(type));
    set_direction(paragraph, text);
    return;
  }
  for (const auto& line : text.lines) {
    HtmlElement paragraph(parent.node(), type);
    const std::vector<std::string> texts = morvent::utils::line_span_texts(line);
    for (std::size_t k = 0; k < line.spans.size(); ++k) append_span(paragraph, line.spans[k], texts[k]);
    // Leaders that run wider in the face written are clipped at the source's width, short of
    // the page number beside them.
    const std::string clip = !texts.empty() && ends_in_leaders(texts.back())
                                 ? "width: " + HtmlCss::number(line.rect.width()) + "pt; overflow: hidden;"
                                 : std::string();
    paragraph.SetStyle(HtmlCss::object_location_to_css(moved(line.rect, offset), false) + kOneRow + clip +
                       "font-size: 0;" + block_weight(type));
    set_direction(paragraph, line);
  }
}

void HtmlText::append_span(HtmlElement line, const nimbel::common::TextSpan& span, const std::string& text) {
  const std::optional<std::string> href =
      span.style.hyperlink ? HtmlSafeText::link_href(span.style.link_target) : std::nullopt;
  keep_on_one_line(line);
  HtmlElement holder = line;
  if (href) {
    holder = HtmlElement(line.node(), HtmlElementType::kA);
    holder.SetCommonAttribute("href", *href);
    holder.SetStyle("text-decoration: none;");
  }
  HtmlElement element(holder.node(), HtmlElementType::kSpan);
  element.SetStyle(HtmlCss::text_style_to_css(span.style) + "line-height: 1;");
  element.SetText(text);
}

void HtmlText::append_list(HtmlElement parent, const nimbel::common::ListObject& list,
                           bool absolute) {
  for (const auto& item : list.item_objects) append_plain_lines(parent, item, absolute);
}

void HtmlText::append_catalogue(HtmlElement parent,
                                const nimbel::common::CatalogueObject& catalogue, bool absolute) {
  for (const auto& entry : catalogue.entries) {
    for (std::size_t l = 0; l < entry.text.lines.size(); ++l) {
      const nimbel::common::TextLine& line = entry.text.lines[l];
      const bool numbered = l + 1 == entry.text.lines.size() && ends_with_page_number(line, entry.page_text);
      append_entry_line(parent, line, catalogue.rect, absolute, numbered);
    }
  }
}

// A contents line keeps its place: at its rectangle, or in the flow indented as far as it
// stands from the contents' left edge. A line ending in its page number is as wide as in the
// source, the number at its right end and the leaders between clipped rather than wrapped.
void HtmlText::append_entry_line(HtmlElement parent, const nimbel::common::TextLine& line,
                                 const nimbel::common::Rect& contents, bool absolute, bool numbered) {
  HtmlElement paragraph(parent.node(), HtmlElementType::kP);
  const std::vector<std::string> texts = morvent::utils::line_span_texts(line);
  const bool has_leader = std::any_of(texts.begin(), texts.end(), is_leader);
  for (std::size_t k = 0; k < line.spans.size(); ++k) {
    keep_on_one_line(paragraph);
    HtmlElement element(paragraph.node(), HtmlElementType::kSpan);
    std::string css = HtmlCss::text_style_to_css(line.spans[k].style);
    if (numbered) {
      const bool page_number = k + 1 == line.spans.size();
      css += is_leader(texts[k]) ? "flex: 1 1 0; overflow: hidden;"
             : page_number && !has_leader ? "flex: none; margin-left: auto;"
                                          : "flex: none;";
    }
    element.SetStyle(css);
    element.SetText(texts[k]);
  }
  std::string css = absolute ? HtmlCss::object_location_to_css(line.rect, false)
                             : "margin-left: " + HtmlCss::number(std::max(0.0f, line.rect.left - contents.left)) + "pt;";
  if (absolute || numbered) css += kOneRow;
  if (numbered) css += "width: " + HtmlCss::number(line.rect.width()) + "pt; display: flex;";
  paragraph.SetStyle(css);
  set_direction(paragraph, line);
}

void HtmlText::append_plain_lines(HtmlElement parent, const nimbel::common::TextObject& text,
                                  bool absolute) {
  for (const auto& line : text.lines) {
    HtmlElement paragraph(parent.node(), HtmlElementType::kP);
    const std::vector<std::string> texts = morvent::utils::line_span_texts(line);
    for (std::size_t k = 0; k < line.spans.size(); ++k) {
      keep_on_one_line(paragraph);
      HtmlElement element(paragraph.node(), HtmlElementType::kSpan);
      element.SetStyle(HtmlCss::text_style_to_css(line.spans[k].style));
      element.SetText(texts[k]);
    }
    if (absolute) paragraph.SetStyle(HtmlCss::object_location_to_css(line.rect, false) + kOneRow);
    set_direction(paragraph, line);
  }
}

}  // namespace velhtml
