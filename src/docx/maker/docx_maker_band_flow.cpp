#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "docx/maker/band_flow_plan.h"
#include "docx/maker/band_text_extent.h"
#include "docx/maker/docx_maker.h"
#include "docx/maker/docx_text_frame_geometry.h"

// Header and footer text as flowing paragraphs of its part: one paragraph per row of text
// objects side by side, each object after a tab stop at its place, the rows spaced so that each
// stands where the source prints it. Readers lay such a part out with its page instead of as
// floating boxes over it, which costs far less and cannot drift from the text.
namespace morvent::conversion::docx {

namespace {

using common::FooterPageNumCandidate;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using razizov::model::Paragraph;

constexpr float kRowTopTolerance = 1.5f;  // points between the tops of objects on one row
constexpr float kOverlapTolerance = 0.5f;  // points two neighbours on a row may overlap
constexpr int kCentreAlignment = 1;
constexpr int kRightAlignment = 2;

int twips(float points) { return static_cast<int>(std::lround(points * 20.0f)); }

struct FlowItem {
  std::size_t object = 0;
  const TextObject* text = nullptr;
  Rect extent;
  int line_height = 0;  // twips
  int alignment = 0;    // of a running page number, whose width changes from page to page
};

// One upright line without tabs of its own: tabs are where the objects of a row are placed.
bool flows(const TextObject& text) {
  if (text.lines.size() != 1 || !DocxTextFrameGeometry::is_upright(text.rotation)) return false;
  const TextLine& line = text.lines.front();
  if (!line.horizontal || !DocxTextFrameGeometry::is_upright(line.rotation)) return false;
  return std::none_of(line.spans.begin(), line.spans.end(), [](const auto& span) { return span.tabs_before() > 0; });
}

// The items by rows, top to bottom, each row left to right; none when two items of a row overlap.
std::optional<std::vector<std::vector<FlowItem>>> rows_of(std::vector<FlowItem> items) {
  std::sort(items.begin(), items.end(),
            [](const FlowItem& a, const FlowItem& b) { return a.extent.top < b.extent.top; });
  std::vector<std::vector<FlowItem>> rows;
  for (const FlowItem& item : items) {
    if (rows.empty() || item.extent.top - rows.back().front().extent.top > kRowTopTolerance) rows.emplace_back();
    rows.back().push_back(item);
  }
  for (auto& row : rows) {
    std::sort(row.begin(), row.end(),
              [](const FlowItem& a, const FlowItem& b) { return a.extent.left < b.extent.left; });
    for (std::size_t i = 1; i < row.size(); ++i) {
      if (row[i].extent.left < row[i - 1].extent.right - kOverlapTolerance) return std::nullopt;
    }
  }
  return rows;
}

// The row's top is its highest text's, its height its tallest line's.
BandFlowRow flow_row(const std::vector<FlowItem>& row) {
  BandFlowRow written{twips(row.front().extent.top), 0};
  for (const FlowItem& item : row) {
    written.top = std::min(written.top, twips(item.extent.top));
    written.height = std::max(written.height, item.line_height);
  }
  return written;
}

// Where the item's tab stop stands, twips from the text margin, and how it aligns.
razizov::model::TabStop tab_stop(const FlowItem& item, int margin_left) {
  razizov::model::TabStop stop;
  if (item.alignment == kCentreAlignment) {
    stop.position = twips((item.extent.left + item.extent.right) / 2.0f) - margin_left;
    stop.alignment = "center";
  } else if (item.alignment == kRightAlignment) {
    stop.position = twips(item.extent.right) - margin_left;
    stop.alignment = "right";
  } else {
    stop.position = twips(item.extent.left) - margin_left;
  }
  return stop;
}

// Lays the row out in the paragraph: the text margin reaches the page edges (band text often
// stands outside the body's margins), the first object starts at the indent, and every other
// object, or one aligned otherwise, follows a tab stop at its place. The objects that follow a
// tab are flagged.
std::vector<bool> lay_out_row(razizov::model::ParagraphStyle& style, const std::vector<FlowItem>& row,
                              const razizov::model::SectionPageSetup& setup) {
  const int margin_left = setup.marginLeft.value_or(0);
  int indent = 0;
  for (const FlowItem& item : row) indent = std::min(indent, twips(item.extent.left) - margin_left);
  style.indentLeft = indent;
  style.indentRight = -setup.marginRight.value_or(0);
  style.indentFirstLine.reset();
  style.indentHanging.reset();
  style.jc.reset();
  style.tabStops.clear();
  std::vector<bool> tabbed;
  for (const FlowItem& item : row) {
    const razizov::model::TabStop stop = tab_stop(item, margin_left);
    const bool at_indent = style.tabStops.empty() && stop.alignment == "left" && stop.position == indent;
    tabbed.push_back(!at_indent);
    if (!at_indent) style.tabStops.push_back(stop);
  }
  return tabbed;
}

}  // namespace

Paragraph* DocxMaker::write_band_in_flow(razizov::model::HeaderFooterContent& part, const nimbel::common::Page& page,
                                          bool header) {
  const std::vector<PageObject>& objects = header ? page.header_objects : page.footer_objects;
  std::vector<FlowItem> items;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (objects[i].get_image() != nullptr) continue;  // anchored to the first row
    const TextObject* text = objects[i].get_text();
    if (text == nullptr || !flows(*text)) return nullptr;
    Paragraph probe;
    set_paragraph_style(probe, *text);
    if (probe.style.bidi || probe.style.lineRule != "exact" || !probe.style.line) return nullptr;
    const FooterPageNumCandidate* member =
        find_band_page_number(current_page_index_, static_cast<int>(i), header).second;
    items.push_back({i, text, band_text_extent(objects[i], *text), *probe.style.line, member ? member->alignment : 0});
  }
  const auto rows = rows_of(std::move(items));
  if (!rows || rows->empty()) return nullptr;
  razizov::model::SectionPageSetup setup;
  fill_page_setup(page, setup);
  std::vector<BandFlowRow> placed;
  for (const auto& row : *rows) placed.push_back(flow_row(row));
  const int page_height = setup.pageHeight.value_or(0);
  const BandFlowPlacement placement{
      header, header ? setup.headerDistance.value_or(0) : setup.footerDistance.value_or(0),
      header ? setup.marginTop.value_or(0) : page_height - setup.marginBottom.value_or(0), page_height};
  const std::optional<BandFlowSpacing> spacing = plan_band_flow(placed, placement);
  if (!spacing) return nullptr;
  Paragraph* first = nullptr;
  for (std::size_t r = 0; r < rows->size(); ++r) {
    const std::vector<FlowItem>& row = (*rows)[r];
    Paragraph& paragraph = part.appendParagraph();
    set_paragraph_style(paragraph, *row.front().text);
    const std::vector<bool> tabbed = lay_out_row(paragraph.style, row, setup);
    paragraph.style.spacingBefore = spacing->before[r];
    paragraph.style.spacingAfter = r + 1 == rows->size() ? spacing->after_last : 0;
    paragraph.style.line = placed[r].height;
    for (std::size_t k = 0; k < row.size(); ++k) {
      if (tabbed[k]) paragraph.appendTab();
      write_band_object_text(paragraph, row[k].object, *row[k].text, header);
    }
    if (first == nullptr) first = &paragraph;
  }
  return first;
}

// The object's line as its run of the row: a running page number as its field.
void DocxMaker::write_band_object_text(Paragraph& paragraph, std::size_t object, const TextObject& text, bool header) {
  int& index = header ? current_header_object_index_ : current_footer_object_index_;
  index = static_cast<int>(object);
  if (header) {
    set_paragraph_text(paragraph, text, false, static_cast<razizov::model::Header*>(nullptr));
  } else {
    set_paragraph_text(paragraph, text, false, static_cast<razizov::model::Footer*>(nullptr));
  }
  index = -1;
}

}  // namespace morvent::conversion::docx
