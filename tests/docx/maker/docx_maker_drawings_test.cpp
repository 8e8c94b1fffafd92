/*
 * Checks which vector drawings end up in a saved document and in what state. The page rectangle
 * check is called directly on hand-built path commands. The other tests put groups into one
 * DocxPageOutputs per page, hand these and the pages to a DocxMaker, save, and then read the
 * maker's own document model. Outputs, callback and pages must be set before save, and the model
 * is read only after it. The saved package is validated as well, because a right model can still
 * be written as bad XML.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../docx_test_support.h"
#include "docx/maker/page_rectangle_path.h"
#include "docx/model/drawing_group.h"
#include "docx/model/emu_rect.h"
#include "docx_maker_test_support.h"
#include "fixtures/ooxml_validate.h"

namespace morvent::conversion::docx::testing {
namespace {

using nimbel::common::Page;
using razizov::model::DrawingPathCommand;
using razizov::model::DrawingPathGroupProperties;
using razizov::model::DrawingPathShapeProperties;
using razizov::model::Paragraph;
using razizov::testing::ScratchDir;

// 12700 EMU make one point, so this is an A4 page. white_page_group uses the same numbers for the
// frame and for the path's own extent.
constexpr std::int64_t kPageWidthEmu = 7560056;    // trunc(595.28 x 12700)
constexpr std::int64_t kPageHeightEmu = 10692003;  // trunc(841.89 x 12700)

// Types as the tests use them: 0 starts a path, 1 draws a line to a point, 2 is a curve with three
// points and 3 closes the path without a point. The curve needs more than the one point given
// here, so its test builds it by hand.
DrawingPathCommand command(std::int32_t type, std::int64_t x = 0, std::int64_t y = 0) {
  DrawingPathCommand out;
  out.type = type;
  if (type != 3) out.points.push_back({x, y});
  return out;
}

// Walks from the origin along the top, down the right side and back along the bottom, then closes.
// With repeat_first a line back to the origin comes before the close, so the list has six commands
// instead of five.
std::vector<DrawingPathCommand> rectangle(std::int64_t w, std::int64_t h, bool repeat_first) {
  std::vector<DrawingPathCommand> commands = {command(0, 0, 0), command(1, w, 0), command(1, w, h), command(1, 0, h)};
  if (repeat_first) commands.push_back(command(1, 0, 0));
  commands.push_back(command(3));
  return commands;
}

// The points must be the four page corners, each once, in the order of a walk round the edge. The
// third case is exactly 12700 EMU off in both directions at its first corner and has no closing
// command, and still counts. The diagonal order and the repeated corner are refused although all
// their points are corners.
TEST(PageRectanglePathTest, RecognisesFourCornersInEdgeOrder) {
  struct Case {
    const char* name;
    std::vector<DrawingPathCommand> commands;
    bool expected;
  };
  const std::int64_t w = 1000000;
  const std::int64_t h = 2000000;
  auto with_curve = rectangle(w, h, false);
  // The curve replaces the line from (w,0) to (w,h), and its points lie on that same edge. The
  // outline is thus unchanged, and only the command type can make the check fail.
  with_curve[2] = DrawingPathCommand{2, {{w, 0}, {w, h}, {w, h}}};
  const Case cases[] = {
      {"four corners", rectangle(w, h, false), true},
      {"first corner repeated", rectangle(w, h, true), true},
      {"within one point", {command(0, 12700, -12700), command(1, w, 0), command(1, w, h), command(1, 0, h)}, true},
      {"a curve", with_curve, false},
      {"diagonal order", {command(0, 0, 0), command(1, w, h), command(1, w, 0), command(1, 0, h)}, false},
      {"a corner twice", {command(0, 0, 0), command(1, w, 0), command(1, 0, 0), command(1, w, 0)}, false},
      {"off the corners", {command(0, 0, 0), command(1, w / 2, 0), command(1, w, h), command(1, 0, h)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(is_page_rectangle_path(c.commands, w, h), c.expected);
  }
}

// Meets the conditions for losing its fill on an illustrated page: page-sized, white, fully
// opaque, not stroked and behind the text. The test cases then spoil one condition at a time. The
// VML fallback repeats the fill so that both forms can be checked.
DrawingPathGroupProperties white_page_group() {
  DrawingPathShapeProperties shape;
  shape.frame = {0, 0, kPageWidthEmu, kPageHeightEmu};
  shape.filled = true;
  shape.fillColor = "#FFFFFF";
  shape.fillAlpha = 1.0;
  shape.stroked = false;
  razizov::model::DrawingPathGeometry geometry;
  geometry.width = kPageWidthEmu;
  geometry.height = kPageHeightEmu;
  geometry.stroke = false;
  geometry.commands = rectangle(kPageWidthEmu, kPageHeightEmu, true);
  shape.paths.push_back(geometry);
  DrawingPathGroupProperties group;
  group.frame = shape.frame;
  group.behindDoc = true;
  group.shapes.push_back(shape);
  razizov::model::VmlPathShapeProperties vml;
  vml.path = "m0,0l1,1e";
  vml.filled = true;
  vml.fillColor = "#FFFFFF";
  group.vmlFallback.push_back(vml);
  return group;
}

nimbel::common::PageObject figure_object() {
  nimbel::common::PageObject object(nimbel::common::ObjectType::kFigure, {10, 10, 20, 20}, 1.0f, 0);
  object.payload = std::make_unique<nimbel::common::ImageObject>();
  return object;
}

// The drawing path groups of the saved body, in order.
std::vector<const razizov::model::DrawingPathGroup*> path_groups_of(const DocxMaker& maker) {
  // The pointers lead into the maker's own document, so the maker must outlive them and must not
  // be saved again while they are in use. Only top-level paragraphs are searched.
  std::vector<const razizov::model::DrawingPathGroup*> found;
  for (const auto& block : maker.document().blocks) {
    if (block->kind() != razizov::model::BlockKind::kParagraph) continue;
    for (const auto& node : static_cast<const Paragraph&>(*block).inlines) {
      if (node->kind() == razizov::model::InlineKind::kDrawingPathGroup) {
        found.push_back(static_cast<const razizov::model::DrawingPathGroup*>(node.get()));
      }
    }
  }
  return found;
}

TEST(DocxMakerDrawingsTest, WhitePageRectangleLosesItsFillOnlyOnIllustratedPages) {
  struct Case {
    const char* name;
    bool illustrated;
    void (*change)(DrawingPathGroupProperties&);
    bool fill_removed;
  };
  const Case cases[] = {
      {"illustrated page", true, [](DrawingPathGroupProperties&) {}, true},
      {"page without images", false, [](DrawingPathGroupProperties&) {}, false},
      {"lower-case colour", true, [](DrawingPathGroupProperties& g) { g.shapes[0].fillColor = "#ffffff"; }, false},
      {"opacity 0.99", true, [](DrawingPathGroupProperties& g) { g.shapes[0].fillAlpha = 0.99; }, false},
      {"stroked outline", true, [](DrawingPathGroupProperties& g) { g.shapes[0].stroked = true; }, false},
      {"in front of text", true, [](DrawingPathGroupProperties& g) { g.behindDoc = false; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawingPathGroupProperties group = white_page_group();
    c.change(group);
    std::vector<Page> pages;
    pages.push_back(page_of(1));
    if (c.illustrated) pages[0].objects.push_back(figure_object());
    const ScratchDir dir;
    DocxMaker maker;
    std::vector<DocxPageOutputs> outputs(1);
    outputs[0].drawing_path_groups = {group};
    maker.set_page_outputs(outputs);
    maker.set_pages(pages);
    ASSERT_TRUE(maker.save(dir.file("out.docx"), ""));
    const auto groups = path_groups_of(maker);
    ASSERT_EQ(groups.size(), 1u);
    const auto& written = groups[0]->properties;
    EXPECT_EQ(written.shapes[0].filled, !c.fill_removed);
    // A fill left in one of the three places could still be painted by a reader that uses that
    // form, so shape, path and VML fallback have to change together.
    EXPECT_EQ(written.shapes[0].paths[0].fillMode, c.fill_removed ? "none" : "norm");
    EXPECT_EQ(written.vmlFallback[0].filled, !c.fill_removed);
    EXPECT_OOXML_VALID(dir.file("out.docx"));
  }
}

TEST(DocxMakerDrawingsTest, SuppressedTokensAndUnwritableGroupsAreLeftOut) {
  DrawingPathGroupProperties kept = white_page_group();
  kept.behindDoc = false;
  DrawingPathGroupProperties suppressed = kept;
  razizov::model::DrawingGroupProperties empty_group;
  empty_group.frame = {0, 0, 100000, 100000};
  razizov::model::DrawingGroupProperties shape_group;
  shape_group.frame = empty_group.frame;
  shape_group.children.emplace_back(kept.shapes[0]);
  razizov::model::VmlPathShapeProperties vml_empty;
  razizov::model::VmlPathShapeProperties vml = kept.vmlFallback[0];
  std::vector<Page> pages;
  pages.push_back(page_of(1));
  std::vector<DocxPageOutputs> outputs(1);
  outputs[0].drawing_groups.push_back(std::move(empty_group));
  outputs[0].drawing_groups.push_back(std::move(shape_group));
  // Tokens pair with groups by position: here 0 and 5, and for the path groups below 1 and 2. The
  // callback answers true for 2 alone, so the second path group goes although its content equals
  // the first.
  outputs[0].drawing_group_tokens = {0, 5};
  outputs[0].drawing_path_groups = {kept, suppressed};
  outputs[0].drawing_path_group_tokens = {1, 2};
  outputs[0].vml_path_shapes = {vml_empty, vml};
  const ScratchDir dir;
  DocxMaker maker;
  maker.set_page_outputs(outputs);
  maker.set_source_output_suppression_callback([](std::uint64_t token) { return token == 2; });
  maker.set_pages(pages);
  ASSERT_TRUE(maker.save(dir.file("out.docx"), ""));
  int path_groups = 0;
  int groups = 0;
  int vml_shapes = 0;
  const auto& anchor = static_cast<const Paragraph&>(*maker.document().blocks.front());
  for (const auto& node : anchor.inlines) {
    path_groups += node->kind() == razizov::model::InlineKind::kDrawingPathGroup;
    groups += node->kind() == razizov::model::InlineKind::kDrawingGroup;
    vml_shapes += node->kind() == razizov::model::InlineKind::kVmlPathShape;
  }
  EXPECT_EQ(path_groups, 1);  // token 2 suppressed
  EXPECT_EQ(groups, 1);       // the group without children is not serializable
  EXPECT_EQ(vml_shapes, 1);   // the shape without a path is passed over
  EXPECT_OOXML_VALID(dir.file("out.docx"));
}

// A stroked rule over the box (points), with its VML fallback.
DrawingPathGroupProperties rule_group(std::vector<nimbel::common::Rect> boxes) {
  // Each box adds one shape and one VML entry, so the same index means the same box in both lists.
  // The box list must not be empty, because the group frame starts from the first shape.
  DrawingPathGroupProperties group;
  for (const nimbel::common::Rect& box : boxes) {
    DrawingPathShapeProperties shape;
    shape.frame = emu_rect(box);
    shape.stroked = true;
    razizov::model::DrawingPathGeometry geometry;
    geometry.width = shape.frame.right - shape.frame.left;
    geometry.height = shape.frame.bottom - shape.frame.top;
    // The path runs in coordinates local to the frame, from its top left to its bottom right. Box
    // {110, 120, 190, 121} gives a width of 80 x 12700 = 1016000 and a height of 12700.
    geometry.commands = {command(0, 0, 0), command(1, geometry.width, geometry.height)};
    shape.paths.push_back(geometry);
    group.shapes.push_back(shape);
    razizov::model::VmlPathShapeProperties vml;
    vml.frame = shape.frame;
    vml.path = "m0,0l1,1e";
    group.vmlFallback.push_back(vml);
  }
  group.frame = group.shapes.front().frame;
  for (const auto& shape : group.shapes) {
    group.frame.left = std::min(group.frame.left, shape.frame.left);
    group.frame.right = std::max(group.frame.right, shape.frame.right);
  }
  return group;
}

// A paragraph holding an inline picture over the box, cut from the page raster or not.
nimbel::common::PageObject picture_paragraph(const nimbel::common::Rect& box, bool from_raster) {
  nimbel::common::PageObject object = text_object("", box);
  nimbel::common::ImageObject image;
  image.rect = box;
  image.wrap_type = nimbel::common::ImageWrapType::kInline;
  image.placement_mode = 2;
  // This flag alone separates the two cases: when set, the picture already shows the page's paths,
  // and drawing them again would double them.
  image.shows_page_paths = from_raster;
  object.get_text()->images.push_back(std::move(image));
  return object;
}

// The picture spans 100 to 200 by 100 to 140 points. If it comes from the raster, the bar inside
// it goes, and so does the edge rule, which sticks out by only 0.5 and 0.6 points. The partly
// inside rule reaches x = 250 and stays whole. The mixed group loses its first shape but is kept
// for the second, so 5 groups become 3.
TEST(DocxMakerDrawingsTest, PathsInsideARasterPictureAreNotDrawnAgain) {
  const nimbel::common::Rect formula{100, 100, 200, 140};
  const DrawingPathGroupProperties bar = rule_group({{110, 120, 190, 121}});
  const DrawingPathGroupProperties edge_rule = rule_group({{99.5f, 99.4f, 150, 100}});  // within 1 pt
  const DrawingPathGroupProperties outside = rule_group({{300, 120, 400, 121}});
  const DrawingPathGroupProperties partly_inside = rule_group({{150, 120, 250, 121}});
  const DrawingPathGroupProperties mixed = rule_group({{120, 130, 180, 131}, {300, 200, 400, 201}});
  razizov::model::VmlPathShapeProperties vml_inside = bar.vmlFallback.front();
  razizov::model::VmlPathShapeProperties vml_outside = outside.vmlFallback.front();
  struct Case {
    const char* name;
    bool from_raster;
    std::size_t groups;
    std::size_t mixed_shapes;
    int vml_shapes;
  };
  const Case cases[] = {
      {"picture of the page raster", true, 3, 1, 1},
      {"other inline picture", false, 5, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Page> pages;
    pages.push_back(page_of(1));
    pages[0].objects.push_back(picture_paragraph(formula, c.from_raster));
    const ScratchDir dir;
    DocxMaker maker;
    std::vector<DocxPageOutputs> outputs(1);
    outputs[0].drawing_path_groups = {bar, edge_rule, outside, partly_inside, mixed};
    outputs[0].vml_path_shapes = {vml_inside, vml_outside};
    maker.set_page_outputs(outputs);
    maker.set_pages(pages);
    ASSERT_TRUE(maker.save(dir.file("out.docx"), ""));
    const auto groups = path_groups_of(maker);
    ASSERT_EQ(groups.size(), c.groups);
    const auto& last = groups.back()->properties;
    EXPECT_EQ(last.shapes.size(), c.mixed_shapes);
    EXPECT_EQ(last.vmlFallback.size(), c.mixed_shapes);
    // The mixed group's surviving shape must be the one at x = 300. The counts alone would also
    // pass if the wrong shape had been dropped.
    EXPECT_EQ(last.shapes.back().frame.left, emu_rect({300, 200, 400, 201}).left);
    int vml_shapes = 0;
    for (const auto& node : static_cast<const Paragraph&>(*maker.document().blocks.front()).inlines) {
      vml_shapes += node->kind() == razizov::model::InlineKind::kVmlPathShape;
    }
    EXPECT_EQ(vml_shapes, c.vml_shapes);
    EXPECT_OOXML_VALID(dir.file("out.docx"));
  }
}

// The outputs go in through the baseline setter alone. The drawing groups on both pages have a
// child, so the count of 0 shows that this mode drops them, even on page 2, which has no baseline
// of its own.
TEST(DocxMakerDrawingsTest, BaselineOutputsTakeEachReplacedPagesBaselineAndNoDrawingGroups) {
  DrawingPathGroupProperties current = white_page_group();
  current.behindDoc = false;
  DrawingPathGroupProperties baseline = current;
  // The shifted left edge marks the baseline group, so the positions read back later tell which
  // group was written.
  baseline.frame.left = 12700;
  std::vector<DocxPageOutputs> outputs(2);
  for (DocxPageOutputs& page : outputs) {
    page.drawing_path_groups = {current, current};
    razizov::model::DrawingGroupProperties& shape_group = page.drawing_groups.emplace_back();
    shape_group.frame = {0, 0, 100000, 100000};
    shape_group.children.emplace_back(current.shapes[0]);
  }
  outputs[0].baseline_drawing_path_groups = std::vector{baseline};
  std::vector<Page> pages;
  pages.push_back(page_of(1));
  pages.push_back(page_of(2));
  const ScratchDir dir;
  DocxMaker maker;
  maker.set_baseline_page_outputs(outputs);
  maker.set_pages(pages);
  ASSERT_TRUE(maker.save(dir.file("out.docx"), ""));
  std::vector<std::int64_t> path_group_lefts;
  int groups = 0;
  for (const auto& block : maker.document().blocks) {
    if (block->kind() != razizov::model::BlockKind::kParagraph) continue;
    for (const auto& node : static_cast<const Paragraph&>(*block).inlines) {
      groups += node->kind() == razizov::model::InlineKind::kDrawingGroup;
    }
  }
  for (const auto* group : path_groups_of(maker)) path_group_lefts.push_back(group->properties.frame.left);
  // Page 1 takes its one baseline group, page 2 (without a baseline) keeps its two.
  EXPECT_EQ(path_group_lefts, (std::vector<std::int64_t>{12700, 0, 0}));
  EXPECT_EQ(groups, 0);
  EXPECT_OOXML_VALID(dir.file("out.docx"));
}

}  // namespace
}  // namespace morvent::conversion::docx::testing
