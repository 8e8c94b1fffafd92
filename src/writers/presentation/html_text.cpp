#include "writers/presentation/html_text.h"

#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "analysis/text/object_text.h"

#include "model/text_direction.h"
#include "writers/presentation/html_css.h"
#include "writers/presentation/html_safe_text.h"

namespace velhtml {

namespace {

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

}  // namespace

void HtmlText::append_text(HtmlElement parent, const nimbel::common::TextObject& text,
                           const nimbel::common::Rect& offset, bool absolute) {
  if (!absolute) {
    HtmlElement paragraph(parent.node(), HtmlElementType::kP);
    const std::vector<std::vector<std::string>> rows = morvent::utils::running_span_texts(text);
    for (std::size_t l = 0; l < text.lines.size(); ++l) {
      for (std::size_t k = 0; k < text.lines[l].spans.size(); ++k) {
        append_span(paragraph, text.lines[l].spans[k], rows[l][k]);
      }
    }
    paragraph.SetStyle(flow_paragraph_style(text));
    set_direction(paragraph, text);
    return;
  }
  for (const auto& line : text.lines) {
    HtmlElement paragraph(parent.node(), HtmlElementType::kP);
    const std::vector<std::string> texts = morvent::utils::line_span_texts(line);
    for (std::size_t k = 0; k < line.spans.size(); ++k) append_span(paragraph, line.spans[k], texts[k]);
    paragraph.SetStyle(HtmlCss::object_location_to_css(moved(line.rect, offset), false) +
                       "font-size: 0;");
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
  for (const auto& entry : catalogue.entries) append_plain_lines(parent, entry.text, absolute);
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
    if (absolute) paragraph.SetStyle(HtmlCss::object_location_to_css(line.rect, false));
    set_direction(paragraph, line);
  }
}

}  // namespace velhtml
