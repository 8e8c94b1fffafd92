/*
 * Checks how source paths become the children of a drawing group and how neighbouring children are
 * joined. Paths are first matched to the output shapes that drew them, giving one editable child
 * per shape and a blocked child for a path with no output. A second pass merges neighbours into
 * compound shapes when style, clip, size limit and paint order allow it. The page's snapshot,
 * ownership state and output groups are shared by both passes, so tests alter them before building
 * children.
 */
#include "docx/drawing/source_drawing_group_children.h"

#include <gtest/gtest.h>

#include "docx/drawing/source_drawing_group_test_support.h"

namespace morvent::conversion::docx {
namespace {

using testing::PaintedPage;

// Three paths drawn as three shapes of one group, side by side.
struct RowPage : PaintedPage {
  // The three paths get paint orders 10, 11 and 12 and are then emitted together, so one token
  // covers three shapes.
  RowPage() {
    for (std::uint32_t i = 0; i < 3; ++i) paths.push_back(add_path(10 + i, 20.0 * i));
    token = emit_group(paths);
  }
  std::vector<SourceDrawingChildPlan> editable() {
    // The claim cache is made anew for each call, so changes a test made to the page beforehand
    // are seen.
    SourceDrawingPathClaimCache claims(snapshot, state);
    std::vector<SourceDrawingChildPlan> children;
    std::uint64_t counter = 0;
    append_editable_output_shape_children(paths, {}, snapshot, state, claims, children, counter);
    return children;
  }
  std::vector<std::uint64_t> paths;
  std::uint64_t token = 0;
};

TEST(SourceDrawingGroupChildrenTest, EditableChildrenPerOutputShapeThenUnresolvedPaths) {
  RowPage page;
  page.add_path(20, 100);  // drawn by no output
  // Three paths exist already, so the added one has record index 3. It comes after emit_group,
  // which is why no shape claims it.
  page.paths.push_back(3);
  const std::vector<SourceDrawingChildPlan> children = page.editable();
  ASSERT_EQ(children.size(), 4u);
  EXPECT_EQ(children[0].id, "editable-shape-" + std::to_string(page.token) + "-0");
  EXPECT_EQ(children[0].kind, SourceDrawingChildKind::kVector);
  EXPECT_EQ(children[0].output_slot_count, 1u);
  EXPECT_EQ(children[3].id, "unresolved-path-3");
  EXPECT_EQ(children[3].kind, SourceDrawingChildKind::kBlocked);
  EXPECT_EQ(children[3].blockers,
            (std::vector<std::string>{"dml-geometry-claim-incomplete", "editable-output-shape-claim-incomplete"}));
}

TEST(SourceDrawingGroupChildrenTest, APathChildWithoutRecordsIsBlocked) {
  RowPage page;
  SourceDrawingPathClaimCache claims(page.snapshot, page.state);
  const SourceDrawingChildPlan child = make_path_child({}, page.snapshot, page.state, claims, "x", false);
  EXPECT_EQ(child.kind, SourceDrawingChildKind::kBlocked);
  EXPECT_EQ(child.blockers, std::vector<std::string>{"editable-output-shape-claim-incomplete"});
  // With no records there is no order to take a minimum of, and the field keeps its sentinel.
  EXPECT_EQ(child.paint_order_min, base::kNoSourcePaintOrder);

  const SourceDrawingChildPlan raster =
      make_path_child({0, 1}, page.snapshot, page.state, claims, "raster-component-0", true);
  EXPECT_EQ(raster.kind, SourceDrawingChildKind::kRaster) << "filled paths over two whole shapes";
  // One unfilled path out of two is enough to make the child a vector, although a raster is still
  // asked for.
  page.snapshot.records[1].has_fill = false;
  SourceDrawingPathClaimCache fresh(page.snapshot, page.state);
  EXPECT_EQ(make_path_child({0, 1}, page.snapshot, page.state, fresh, "r", true).kind, SourceDrawingChildKind::kVector);
}

TEST(SourceDrawingGroupChildrenTest, NeighbouringShapesOfOneStyleCoalesce) {
  struct Case {
    const char* name;
    void (*spoil)(RowPage&);
    std::size_t children;
  };
  // Joining works on neighbours only. A red middle shape leaves 3 children, since the first can't
  // reach past it to the third. A different clip on the last leaves the first two joined. A first
  // shape that already holds the maximum number of geometries stays alone while the other two
  // join.
  const Case cases[] = {
      {"one style, disjoint", [](RowPage&) {}, 1},
      {"another style in the middle", [](RowPage& page) { page.groups[0].shapes[1].fillColor = "#FF0000"; }, 3},
      {"another clip at the end", [](RowPage& page) { page.snapshot.records[2].clip_signature = {4}; }, 2},
      {"too many geometries",
       [](RowPage& page) { page.groups[0].shapes[0].paths.resize(kCompoundMaxGeometries); }, 2},
  };
  for (const Case& c : cases) {
    RowPage page;
    // The change has to come before the children and the shape index are built, as both are read
    // from the page.
    c.spoil(page);
    std::vector<SourceDrawingChildPlan> children = page.editable();
    bool complete = false;
    const DmlOutputShapeIndex shapes = build_dml_output_shape_index(page.input(), complete);
    coalesce_editable_children_in_output_order(children, page.snapshot, shapes);
    ASSERT_EQ(children.size(), c.children) << c.name;
    if (c.children == 1) {
      EXPECT_EQ(children[0].id, "editable-compound-editable-shape-" + std::to_string(page.token) + "-0") << c.name;
      EXPECT_TRUE(children[0].compound_merged);
      // The compound still counts its 3 original shapes but takes up a single slot in the output.
      EXPECT_EQ(children[0].output_shape_count, 3u);
      EXPECT_EQ(children[0].output_slot_count, 1u);
    }
  }
}

TEST(SourceDrawingGroupChildrenTest, AnOverlappingShapeDoesNotMoveAcrossPaint) {
  RowPage page;
  page.snapshot.records[1].visual_bounds.left = 5.0f;  // overlaps the first path
  std::vector<SourceDrawingChildPlan> children = page.editable();
  bool complete = false;
  const DmlOutputShapeIndex shapes = build_dml_output_shape_index(page.input(), complete);
  coalesce_editable_children_in_output_order(children, page.snapshot, shapes);
  ASSERT_EQ(children.size(), 2u) << "the second shape overlaps the first; the third joins the second";
  // Record 0 stays alone in the first child. Order is kept by starting a new child at the overlap,
  // not by giving up on later shapes.
  EXPECT_EQ(children[1].paint_record_indices, (std::vector<std::uint64_t>{1, 2}));
}

}  // namespace
}  // namespace morvent::conversion::docx
