#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "model/page.h"
#include "writers/presentation/pptx_document.h"
#include "writers/presentation/pptx_slide_writer.h"

namespace velppt::testing {

inline std::string node_xml(const pugi::xml_node& node) {
  std::ostringstream out;
  node.print(out, "", pugi::format_raw);
  return out.str();
}

// The text box creation id of shapes, which is random, as a fixed text.
constexpr const char* kCreationId =
    "<a:extLst><a:ext uri=\"{FF2B5EF4-FFA8-4AF6-9C7F-57A926E09219}\"><a16:creationId "
    "xmlns:a16=\"http://schemas.microsoft.com/office/drawing/2014/main\" id=\"{guid}\"/>"
    "</a:ext></a:extLst>";

// The XML of a text box shape up to its first paragraph: id, frame, optional rotation
// and centring as the writer produces them.
inline std::string text_box_head(int id, const std::string& transform, bool centred = false) {
  return "<p:sp><p:nvSpPr><p:cNvPr id=\"" + std::to_string(id) + "\" name=\"TextBox " +
         std::to_string(id) + "\">" + kCreationId +
         "</p:cNvPr><p:cNvSpPr txBox=\"1\"/><p:nvPr/></p:nvSpPr><p:spPr>" + transform +
         "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom><a:noFill/></p:spPr><p:txBody>"
         "<a:bodyPr wrap=\"square\" lIns=\"0\" tIns=\"0\" rIns=\"0\" bIns=\"0\" rtlCol=\"0\"" +
         (centred ? " anchor=\"ctr\"" : "") + "/><a:lstStyle/>";
}

// A plain run of `text` at `size` hundredths in black with no font family.
inline std::string plain_run(const std::string& text, int size = 1200) {
  return "<a:r><a:rPr sz=\"" + std::to_string(size) +
         "\" b=\"0\" i=\"0\" spc=\"0\" dirty=\"0\"><a:solidFill><a:srgbClr val=\"000000\"/>"
         "</a:solidFill><a:latin typeface=\"\"/></a:rPr><a:t>" + text + "</a:t></a:r>";
}

// One slide of a package with its writer.
struct SlideHarness {
  SlideHarness() : slide(package.AppendSlide()), writer(slide) {}

  // The shapes after the shape tree's group header, with random creation ids fixed.
  std::vector<pugi::xml_node> shapes() const {
    std::vector<pugi::xml_node> found;
    pugi::xml_node tree = slide->slide_xml.child("p:sld").child("p:cSld").child("p:spTree");
    for (pugi::xml_node child : tree.children()) {
      const std::string name = child.name();
      if (name == "p:nvGrpSpPr" || name == "p:grpSpPr") continue;
      for (pugi::xpath_node id : child.select_nodes(".//a16:creationId")) {
        id.node().attribute("id") = "{guid}";
      }
      found.push_back(child);
    }
    return found;
  }

  std::string shape(std::size_t index) const {
    const auto all = shapes();
    return index < all.size() ? node_xml(all[index]) : std::string();
  }

  std::string relationships() const { return node_xml(slide->slide_rels_xml.child("Relationships")); }

  PptDocument package{"unused.pptx"};
  std::shared_ptr<PptDocument::Slide> slide;
  SlideWriter writer;
};

inline nimbel::common::TextSpan span_of(const std::string& text, float size = 12.0f,
                                        float line_height = 0.0f) {
  nimbel::common::TextSpan span;
  span.text = text;
  span.style.font_size = size;
  span.style.line_height = line_height;
  return span;
}

// A text object with one line per entry of `lines`, each line of its spans.
inline nimbel::common::TextObject text_lines(nimbel::common::Rect rect,
                                             std::vector<std::vector<nimbel::common::TextSpan>> lines) {
  nimbel::common::TextObject text;
  text.rect = rect;
  for (auto& spans : lines) text.lines.emplace_back().spans = std::move(spans);
  return text;
}

// A "%1." numbered list over `rect` with one item per text, each item a 20 pt band.
inline nimbel::common::ListObject numbered_list(nimbel::common::Rect rect, const std::vector<std::string>& items) {
  nimbel::common::ListObject list;
  list.rect = rect;
  nimbel::common::ListLevelStyle& level = list.numbering.levels.emplace_back();
  level.num_fmt = nimbel::common::LevelNumFmt::kDecimal;
  level.level_text = "%1.";
  for (std::size_t i = 0; i < items.size(); ++i) {
    const float top = rect.top + 20.0f * static_cast<float>(i);
    list.item_objects.push_back(text_lines({rect.left, top, rect.right, top + 20.0f}, {{span_of(items[i])}}));
  }
  return list;
}

}  // namespace velppt::testing
