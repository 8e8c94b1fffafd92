/*
 * Fills a document the caller owns with one sample of each floating kind, so that package and
 * render checks run on the same content. Body blocks end up in the order of the calls, and the
 * floating objects hang on the paragraphs that append them. Some property objects are used twice:
 * they are copied at the first use, and what is moved is not touched again.
 */
#pragma once

#include <utility>

#include "docx/model/document.h"
#include "docx/model/drawing_group.h"
#include "docx/model/drawing_path_group.h"
#include "docx/model/shape.h"
#include "docx/model/table_of_contentsdt.h"
#include "docx/model/text_frame.h"
#include "docx/model/vml_path_shape.h"

namespace razizov::testing {

// A document with a header, a footer holding a text frame, a table of contents, a body text
// frame, a shape, a path group with VML fallback, a drawing group and a VML shape; each
// carries a distinct word for render checks.
inline void build_floating_content_document(model::Doc& doc) {
  // Frames are given in EMU, 12700 to a point, so 350 * kPt is 4445000.
  constexpr std::int64_t kPt = 12700;
  doc.header().appendParagraph("Running head");
  model::Paragraph& footer_line = doc.footer().appendParagraph("Folio line");
  footer_line.appendTextFrame({350 * kPt, 700 * kPt, 550 * kPt, 720 * kPt}, false, "", "", false)
      .appendParagraph("Footer frame");

  auto toc = std::make_unique<model::TableOfContentSDT>();
  toc->appendParagraph("Contents");
  toc->appendMenuParagraph("_Toc1", "Introduction", 1);
  // The contents block is filled before this move, which leaves toc empty.
  doc.blocks.push_back(std::move(toc));

  model::Paragraph& heading = doc.appendParagraph();
  // The bookmark has the name used by the contents entry above, which gives that entry its target.
  doc.appendBookmark(heading, "_Toc1");
  heading.appendText("Introduction body");

  model::Paragraph& anchor = doc.appendParagraph("Anchor paragraph");
  model::TextFrame& frame =
      anchor.appendTextFrame({300 * kPt, 300 * kPt, 500 * kPt, 360 * kPt}, false, "", "000000",
                             false);
  frame.appendParagraph("Framed words");
  anchor.appendShape("rect", {0, 0, 100 * kPt, 40 * kPt}, 1, "#EEEEEE", "");

  model::DrawingPathShapeProperties line;
  line.frame = {100 * kPt, 500 * kPt, 200 * kPt, 520 * kPt};
  line.stroked = true;
  model::DrawingPathGeometry path;
  path.width = 100 * kPt;
  path.height = 20 * kPt;
  // These points count from the corner of the 100 by 20 pt frame, not from the page: the line runs
  // from its top left to its bottom right. The VML path below draws the same diagonal on a 21600
  // unit grid.
  path.commands = {{0, {{0, 0}}}, {1, {{100 * kPt, 20 * kPt}}}};
  line.paths.push_back(path);
  model::DrawingPathGroupProperties group;
  group.frame = line.frame;
  // A copy, because the drawing group at the end takes the same line again.
  group.shapes.push_back(line);
  model::VmlPathShapeProperties vml;
  vml.frame = line.frame;
  vml.path = "m0,0l21600,21600e";
  vml.stroked = true;
  group.vmlFallback.push_back(vml);
  model::Paragraph& drawings = doc.appendParagraph();
  drawings.appendDrawingPathGroup(std::move(group));
  drawings.appendVmlPathShape(vml);

  model::DrawingGroupProperties boxes;
  boxes.frame = {100 * kPt, 600 * kPt, 300 * kPt, 650 * kPt};
  model::DrawingGroupTextBox box({100 * kPt, 600 * kPt, 300 * kPt, 650 * kPt});
  box.appendParagraph("Grouped label");
  boxes.children.emplace_back(std::move(box));
  boxes.children.emplace_back(line);
  drawings.appendDrawingGroup(std::move(boxes));
}

}  // namespace razizov::testing
