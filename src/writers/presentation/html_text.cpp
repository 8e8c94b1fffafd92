#include "writers/presentation/html_text.h"

#include <optional>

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

}  // namespace

void HtmlText::append_text(HtmlElement parent, const nimbel::common::TextObject& text,
                           const nimbel::common::Rect& offset, bool absolute) {
  if (!absolute) {
    HtmlElement paragraph(parent.node(), HtmlElementType::kP);
    for (const auto& line : text.lines) {
      for (const auto& span : line.spans) append_span(paragraph, span);
    }
    paragraph.SetStyle(flow_paragraph_style(text));
    set_direction(paragraph, text);
    return;
  }
  for (const auto& line : text.lines) {
    HtmlElement paragraph(parent.node(), HtmlElementType::kP);
    for (const auto& span : line.spans) append_span(paragraph, span);
    paragraph.SetStyle(HtmlCss::object_location_to_css(moved(line.rect, offset), false) +
                       "font-size: 0;");
    set_direction(paragraph, line);
  }
}

void HtmlText::append_span(HtmlElement line, const nimbel::common::TextSpan& span) {
  const std::optional<std::string> href =
      span.style.hyperlink ? HtmlSafeText::link_href(span.style.link_target) : std::nullopt;
  HtmlElement holder = line;
  if (href) {
    holder = HtmlElement(line.node(), HtmlElementType::kA);
    holder.SetCommonAttribute("href", *href);
    holder.SetStyle("text-decoration: none;");
  }
  HtmlElement element(holder.node(), HtmlElementType::kSpan);
  element.SetStyle(HtmlCss::text_style_to_css(span.style) + "line-height: 1;");
  element.SetText(span.text);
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
    for (const auto& span : line.spans) {
      HtmlElement element(paragraph.node(), HtmlElementType::kSpan);
      element.SetStyle(HtmlCss::text_style_to_css(span.style));
      element.SetText(span.text);
    }
    if (absolute) paragraph.SetStyle(HtmlCss::object_location_to_css(line.rect, false));
    set_direction(paragraph, line);
  }
}

}  // namespace velhtml
