/*
 * Tests how painted paths are traced to the output shapes that draw them, and how completely those
 * shapes are accounted for. A PaintedPage gets paths and an emitted group, which records ownership
 * by token, shape and geometry range; claims then link a path record to such ranges through shared
 * fragments. On top of that sit the cache by record index, the index of output shapes by token and
 * shape number, and the coverage checks that compare claims or ownership with whole shapes.
 */
#include "docx/drawing/source_drawing_group_output_shapes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "docx/drawing/source_drawing_group_test_support.h"

namespace morvent::conversion::docx {
namespace {

using testing::PaintedPage;

TEST(SourceDrawingGroupOutputShapesTest, ClaimsOfOnePaintRecord) {
  struct Case {
    const char* name;
    void (*arrange)(PaintedPage&);
    std::size_t claims;
    std::vector<std::string> blockers;
  };
  // Claims and blockers are separate results: a claim can be returned together with a blocker, as
  // in the third and last cases, so a count above zero does not prove that the path is fully
  // accounted for.
  const Case cases[] = {
      {"one partition", [](PaintedPage&) {}, 1, {}},
      {"two partitions of one shape",
       [](PaintedPage& page) {
         auto& partitions = page.state.records[0].shape_partitions;
         partitions.push_back(partitions[0]);
         // The partitions take one fragment each and split the geometry between them. The record
         // lists the same fragments in the opposite order, and both must still be found.
         partitions[0].fragments = {{1, 0, 2}};
         partitions[1].fragments = {{1, 1, 2}};
         partitions[1].geometry_begin = 1;
         partitions[1].geometry_end = 2;
         page.snapshot.records[0].source_fragments = {{1, 1, 2}, {1, 0, 2}};
       },
       2, {}},
      {"a partition that also draws another path",
       [](PaintedPage& page) { page.state.records[0].shape_partitions[0].fragments.push_back({2, 0, 1}); }, 1,
       {"dml-geometry-claim-incomplete"}},
      {"no fragments", [](PaintedPage& page) { page.snapshot.records[0].source_fragments.clear(); }, 0,
       {"dml-geometry-claim-incomplete"}},
      {"output not partitioned", [](PaintedPage& page) { page.state.records[0].partition_exact = false; }, 0,
       {"dml-geometry-claim-incomplete", "output-path-emission-unproven"}},
      {"a picture holding the fragments is ignored",
       [](PaintedPage& page) { page.state.records[0].kind = SourceOutputKind::kPathGroupPicture; }, 0,
       {"dml-geometry-claim-incomplete"}},
      {"two outputs claim the fragment",
       [](PaintedPage& page) {
         // The copy gets the next token, making it a second output with the same fragments instead
         // of a repeat of the first.
         SourceOutputOwnershipRecord copy = page.state.records[0];
         copy.token += 1;
         page.state.records.push_back(copy);
       },
       2, {"fragment-claimed-by-multiple-geometries"}},
  };
  for (const Case& c : cases) {
    PaintedPage page;
    const std::uint64_t record = page.add_path(10, 0);
    page.emit_group({record});
    c.arrange(page);
    std::vector<std::string> blockers;
    const auto claims = claims_for_path_record(page.snapshot.records[record], page.state, blockers);
    EXPECT_EQ(claims.size(), c.claims) << c.name;
    EXPECT_EQ(blockers, c.blockers) << c.name;
  }
}

TEST(SourceDrawingGroupOutputShapesTest, TheCacheAnswersOutOfRangeIndexes) {
  PaintedPage page;
  page.emit_group({page.add_path(10, 0)});
  SourceDrawingPathClaimCache cache(page.snapshot, page.state);
  EXPECT_TRUE(cache.claims_for(1).empty());
  EXPECT_EQ(cache.blockers_for(1), std::vector<std::string>{"path-record-index-invalid"});
  EXPECT_EQ(cache.claims_for(0).size(), 1u);
  EXPECT_TRUE(cache.blockers_for(0).empty());
}

TEST(SourceDrawingGroupOutputShapesTest, TheOutputShapeIndexReportsItsGaps) {
  PaintedPage page;
  const std::uint64_t a = page.add_path(10, 0);
  const std::uint64_t b = page.add_path(20, 20);
  const std::uint64_t token = page.emit_group({a, b});
  bool complete = false;
  DmlOutputShapeIndex index = build_dml_output_shape_index(page.input(), complete);
  EXPECT_TRUE(complete);
  ASSERT_EQ(index.size(), 2u);
  EXPECT_EQ(index.at({token, 1}).geometry_count, 1u);
  EXPECT_EQ(index.at({token, 1}).segment_count, 5u);

  // Adding a group may move the vector's storage, and index entries point into it, so the index is
  // built again before it is read.
  page.groups.push_back(page.groups[0]);
  page.tokens.push_back(token);
  index = build_dml_output_shape_index(page.input(), complete);
  EXPECT_FALSE(complete) << "a repeated key";
  EXPECT_EQ(index.at({token, 0}).group, &page.groups[0]) << "the first entry is kept";
  // Two groups now face one token. Unlike the repeated key, which keeps a filled index, this gives
  // an empty one.
  page.tokens.pop_back();
  EXPECT_TRUE(build_dml_output_shape_index(page.input(), complete).empty());
  EXPECT_FALSE(complete) << "lists of different lengths";
}

TEST(SourceDrawingGroupOutputShapesTest, CoverageProofs) {
  PaintedPage page;
  const std::uint64_t a = page.add_path(10, 0);
  const std::uint64_t b = page.add_path(20, 20);
  const std::uint64_t token = page.emit_group({a, b});
  const SourceOutputOwnershipRecord& owner = page.state.records[0];
  EXPECT_TRUE(ownership_covers_drawing_group(owner, page.groups[0]));
  // The range is half open, so 0 to 1 is the single geometry of shape 0. Shape 1 goes unclaimed
  // without harm, as only shapes named by a claim have to be complete.
  EXPECT_TRUE(claims_cover_complete_output_shapes({{token, 0, 0, 1}}, page.state));
  EXPECT_FALSE(claims_cover_complete_output_shapes({}, page.state));
  EXPECT_FALSE(claims_cover_complete_output_shapes({{token, 0, 0, 0}}, page.state)) << "an invalid claim";
  EXPECT_FALSE(claims_cover_complete_output_shapes({{token, 0, 0, 1}, {token, 0, 0, 1}}, page.state));

  SourceOutputOwnershipRecord twice = owner;
  twice.shape_partitions.push_back(twice.shape_partitions[0]);
  EXPECT_FALSE(ownership_covers_drawing_group(twice, page.groups[0])) << "two partitions over one geometry";
  razizov::model::DrawingPathGroupProperties empty_shape = page.groups[0];
  empty_shape.shapes[1].paths.clear();
  EXPECT_FALSE(ownership_covers_drawing_group(owner, empty_shape));
  SourceOutputOwnershipRecord bare = owner;
  bare.shape_partitions.clear();
  EXPECT_TRUE(ownership_covers_drawing_group(bare, {})) << "no shapes, no partitions";

  razizov::model::DrawingPathShapeProperties x = page.groups[0].shapes[0];
  razizov::model::DrawingPathShapeProperties y = x;
  EXPECT_TRUE(same_dml_shape_style(x, y));
  // A NaN is unequal even to itself, so two shapes with the same NaN alpha do not count as alike.
  x.fillAlpha = y.fillAlpha = std::nan("");
  EXPECT_FALSE(same_dml_shape_style(x, y));
}

}  // namespace
}  // namespace morvent::conversion::docx
