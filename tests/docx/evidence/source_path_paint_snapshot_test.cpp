/*
 * Builds pages of synthetic paths, takes a paint snapshot of each and checks the records, the
 * support geometry and the relations proven between pairs of supports. Page gives every path its
 * own source object, derives provenance events from them and hands both to the snapshot. The first
 * tests look at single records and fill witnesses, the later ones ask whether two supports meet,
 * and the last runs the proof budget down to nothing. Records keep the order of adding as long as
 * a test leaves layers and lists alone.
 */
#include "docx/evidence/source_path_paint_snapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "pdf/source/pdf_source_page_objects.h"

namespace morvent::conversion::docx::source_path_paint_snapshot_cases {
namespace {

using nimbel::common::PathClipState;
using nimbel::common::PathCommand;
using nimbel::common::PathComponents;
using nimbel::common::PathObject;
using nimbel::common::Point;
using nimbel::common::ShapeType;
using Kind = SourcePathSupportKind;

// Every path of the page is a source path object of its own, numbered from 1 in list order.
struct Page {
  PathComponents components;
  base::PathSourceLineageLedger ledger;
  std::unique_ptr<base::PdfSourcePageObjects> index =
      std::make_unique<base::PdfSourcePageObjects>();

  // Stores the path as a whole source object and returns a reference to the stored copy, which
  // tests use to change it before the snapshot is taken. A later add can move the list's elements,
  // so the reference should not be used after it.
  PathObject& add(PathObject path, bool line_list = false) {
    const auto id = static_cast<std::uint32_t>(index->records.size() + 1);
    base::PdfSourceObjectRecord record;
    record.source_id = id;
    record.type = base::PdfSourceObjectType::kPath;
    record.paint_order = id * 10;
    index->records.push_back(record);
    path.source_object_id = id;
    path.source_fragment_count = 1;
    // An unset layer takes the id, which keeps the records in the order of adding; a layer set
    // beforehand is left as it is.
    if (path.layer_index == nimbel::common::kUnsetPathIndex) path.layer_index = id;
    auto& list = line_list ? components.line_segments : components.non_line_paths;
    list.push_back(std::move(path));
    return list.back();
  }

  SourcePathPaintSnapshot snapshot(std::uint64_t proof_budget = SourcePathPaintSnapshot::kPageProofBudget) const {
    // The method is const, but that covers the pointer and not the index it points to. The index
    // is marked valid before the events are built from it.
    index->valid = true;
    const auto events = build_source_path_provenance_events(components, components, {}, *index, &ledger);
    return SourcePathPaintSnapshot(components, events, *index, ledger, proof_budget);
  }
};

// The points must not be empty, as the first one starts both the path and its box. With close
// false the outline ends at the last point unless the caller repeats the first.
PathObject polygon(std::vector<Point> points, bool close = true, bool fill = true) {
  PathObject path;
  path.has_fill = fill;
  for (std::size_t i = 0; i < points.size(); ++i) {
    path.commands.push_back({i == 0 ? ShapeType::kMoveTo : ShapeType::kLineTo, {points[i]}});
  }
  if (close) path.commands.push_back({ShapeType::kClose, {}});
  path.bbox = {points[0].x, points[0].y, points[0].x, points[0].y};
  for (const Point& p : points) {
    path.bbox = {std::min(path.bbox.left, p.x), std::min(path.bbox.top, p.y), std::max(path.bbox.right, p.x),
                 std::max(path.bbox.bottom, p.y)};
  }
  return path;
}

PathObject rectangle(float left, float top, float right, float bottom) {
  return polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

// A circle of four quarter arcs joined at its rightmost, bottom, leftmost and top points.
PathObject circle(float cx, float cy, float r) {
  // The usual handle length for a quarter circle drawn as one cubic, about 4/3 * (sqrt(2) - 1) of
  // the radius; for r = 50 it is about 27.6.
  const float k = 0.5523f * r;
  PathObject path;
  path.has_fill = true;
  path.commands = {{ShapeType::kMoveTo, {{cx + r, cy}}},
                   {ShapeType::kCurveTo, {{cx + r, cy + k}, {cx + k, cy + r}, {cx, cy + r}}},
                   {ShapeType::kCurveTo, {{cx - k, cy + r}, {cx - r, cy + k}, {cx - r, cy}}},
                   {ShapeType::kCurveTo, {{cx - r, cy - k}, {cx - k, cy - r}, {cx, cy - r}}},
                   {ShapeType::kCurveTo, {{cx + k, cy - r}, {cx + r, cy - k}, {cx + r, cy}}},
                   {ShapeType::kClose, {}}};
  path.bbox = {cx - r, cy - r, cx + r, cy + r};
  return path;
}

TEST(SourcePathPaintSnapshotTest, RecordsFollowThePaintOrderAndTheirProvenance) {
  Page page;
  page.add(rectangle(0, 0, 10, 10)).layer_index = 5;
  // This path goes into the line segments and so becomes record 2, after both path-list entries of
  // layer 5, although it is added before the second of them.
  page.add(rectangle(20, 0, 30, 10), true).layer_index = 5;
  page.add(rectangle(40, 0, 50, 10)).layer_index = 5;
  // Records follow the layer index; equal layers keep the path list before the line segments.
  PathObject& lost = page.add(rectangle(60, 0, 70, 10));
  lost.layer_index = 6;
  // The ledger has no entry 99. The path still has source id 4, but that is not used as a
  // substitute: the record gets no fragments and paint order -1.
  lost.source_lineage_entry_id = 99;
  PathObject& torn = page.add(rectangle(80, 0, 90, 10));
  torn.layer_index = 7;
  // With 3 fragments the indices run from 0 to 2, so 3 is out of range; the source id is reported
  // all the same.
  torn.source_fragment_index = 3;
  torn.source_fragment_count = 3;
  const SourcePathPaintSnapshot snapshot = page.snapshot();
  ASSERT_EQ(snapshot.records.size(), 5u);
  EXPECT_EQ(snapshot.records[0].path_list, 0);
  EXPECT_EQ(snapshot.records[0].path_index, 0u);
  EXPECT_EQ(snapshot.records[1].path_index, 1u);
  EXPECT_EQ(snapshot.records[2].path_list, 1);
  EXPECT_TRUE(snapshot.records[0].blockers.empty());
  EXPECT_EQ(snapshot.records[0].paint_order_first, 10);
  const SourcePathPaintRecord& missing = snapshot.records[3];
  EXPECT_TRUE(missing.source_fragments.empty());
  EXPECT_EQ(missing.paint_order_first, -1);
  EXPECT_EQ(missing.blockers, (std::vector<SourcePathPaintBlocker>{SourcePathPaintBlocker::kLineageEntryMissing}));
  const SourcePathPaintRecord& incomplete = snapshot.records[4];
  EXPECT_EQ(incomplete.source_object_ids, (std::vector<std::uint32_t>{5}));
  EXPECT_EQ(incomplete.blockers.front(), SourcePathPaintBlocker::kSourceFragmentIncomplete);
}

TEST(SourcePathPaintSnapshotTest, SupportKinds) {
  Page page;
  page.add(rectangle(0, 0, 10, 10));
  // The repeated corner leaves a triangle, so having four points does not make this a rectangle.
  page.add(polygon({{0, 0}, {10, 0}, {10, 0}, {0, 10}}));  // two equal consecutive vertices
  page.add(polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, false));  // closed by repetition
  page.add(polygon({{0, 0}, {10, 10}}, false, false));
  PathObject stroked_curve = circle(50, 50, 10);
  stroked_curve.has_fill = false;
  stroked_curve.has_stroke = true;
  page.add(stroked_curve);
  // A path without commands has no complete bounds and is blocked, unlike the clipped one below,
  // which is known to paint nothing and has no blocker.
  PathObject nothing;
  page.add(nothing);
  PathObject gone = rectangle(0, 0, 10, 10);
  gone.clip_state = PathClipState::kClippedAway;
  gone.clip_paths.emplace_back();
  page.add(gone);
  PathObject pending = rectangle(0, 0, 10, 10);
  // A clip still to be applied leaves the painted area open, so even a plain rectangle is unknown.
  pending.clip_state = PathClipState::kPending;
  pending.clip_paths.emplace_back();
  page.add(pending);
  const SourcePathPaintSnapshot snapshot = page.snapshot();
  const struct {
    Kind kind;
    SourcePathSupportUnknownReason reason;
  } expected[] = {{Kind::kAxisAlignedRect, SourcePathSupportUnknownReason::kNone},
                  {Kind::kClosedLinePolygon, SourcePathSupportUnknownReason::kNone},
                  {Kind::kAxisAlignedRect, SourcePathSupportUnknownReason::kNone},
                  {Kind::kLineSegment, SourcePathSupportUnknownReason::kNone},
                  {Kind::kUnknown, SourcePathSupportUnknownReason::kBezierGeometry},
                  {Kind::kUnknown, SourcePathSupportUnknownReason::kOpenOrIncompleteGeometry},
                  {Kind::kEmpty, SourcePathSupportUnknownReason::kNone},
                  {Kind::kUnknown, SourcePathSupportUnknownReason::kClipNotApplied}};
  ASSERT_EQ(snapshot.records.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(snapshot.records[i].support_kind, expected[i].kind);
    EXPECT_EQ(snapshot.records[i].unknown_reason, expected[i].reason);
  }
  EXPECT_EQ(snapshot.records[5].blockers.front(), SourcePathPaintBlocker::kVisualBoundsIncomplete);
  EXPECT_TRUE(snapshot.records[6].blockers.empty());
  EXPECT_EQ(snapshot.clipped_out_source_ids, (std::vector<std::uint32_t>{7}));
  EXPECT_EQ(snapshot.records[7].blockers, (std::vector<SourcePathPaintBlocker>{SourcePathPaintBlocker::kClipGeometryNotApplied}));
  EXPECT_STREQ(source_path_support_kind_to_string(static_cast<Kind>(200)), "unknown");
  EXPECT_STREQ(source_path_paint_blocker_to_string(static_cast<SourcePathPaintBlocker>(200)), "unknown");
  EXPECT_STREQ(source_path_support_unknown_reason_to_string(static_cast<SourcePathSupportUnknownReason>(200)), "unknown");
  EXPECT_STREQ(source_path_support_proof_to_string(static_cast<SourcePathSupportProof>(200)), "unknown");
}

TEST(SourcePathPaintSnapshotTest, ACircleOfFourCubicsHasTwelveControlPointsAndFourWitnesses) {
  Page page;
  page.add(circle(400, 150, 50));
  const SourcePathPaintSnapshot snapshot = page.snapshot();
  const auto& geometry = snapshot.support_geometry.at(0);
  EXPECT_EQ(geometry.kind, Kind::kClosedBezierPath);
  // Each of the four cubics adds two handles and an end point, 4 * 3 = 12; the starting point is
  // also the end of the last arc and is not counted twice.
  EXPECT_EQ(geometry.control_points.size(), 12u);
  // The centre lies at the height of two joints: not a witness; the midpoints between the
  // centre and the arcs' midpoints are.
  ASSERT_EQ(geometry.fill_witnesses.size(), 4u);
  for (const Point& w : geometry.fill_witnesses) {
    // The middle of each arc is 50 from the centre, so the point halfway to it is 25 away; the 0.5
    // allows for rounding and for a cubic not being a true circle.
    EXPECT_NEAR(std::hypot(w.x - 400.0f, w.y - 150.0f), 25.0f, 0.5f);
  }
}

// Two circles turning the same way: the hole between them is filled under the nonzero rule only.
TEST(SourcePathPaintSnapshotTest, RingWitnessesFollowTheFillRule) {
  for (const bool even_odd : {true, false}) {
    SCOPED_TRACE(even_odd);
    Page page;
    PathObject ring = circle(400, 150, 50);
    const PathObject hole = circle(400, 150, 20);
    // The copied commands bring their own move and close, so the path gets a second sub-path.
    // Inside the hole the winding number is 2 in size: filled under nonzero, empty under even-odd.
    ring.commands.insert(ring.commands.end(), hole.commands.begin(), hole.commands.end());
    ring.even_odd_fill = even_odd;
    page.add(ring);
    const SourcePathPaintSnapshot snapshot = page.snapshot();
    const auto& geometry = snapshot.support_geometry.at(0);
    ASSERT_EQ(geometry.kind, Kind::kClosedBezierPath);
    std::size_t in_ring = 0;
    std::size_t in_hole = 0;
    for (const Point& w : geometry.fill_witnesses) {
      // Halfway from the centre to the middles of the outer arcs is 25, in the ring; halfway to
      // those of the inner arcs is 10, in the hole. That gives up to four points in each group.
      const float radius = std::hypot(w.x - 400.0f, w.y - 150.0f);
      (radius > 20.5f && radius < 49.5f ? in_ring : in_hole)++;
      EXPECT_TRUE(radius < 19.5f || radius > 20.5f) << radius;
    }
    EXPECT_EQ(in_ring, 4u);
    EXPECT_EQ(in_hole, even_odd ? 0u : 4u);
  }
}

// A comb of straight cubics: a base 10 pt high and teeth 2 pt wide, 2 pt apart, whose tops lie
// at heights from 20 to 99 pt. Its tall edges each reach over many bands, so the witness test
// splits the pieces over fewer, wider bands; each band must still hold every piece that crosses it.
struct Comb {
  static constexpr int kTeeth = 60;
  static constexpr float kWidth = 4.0f * kTeeth - 2.0f;

  // 37 and 80 share no factor, so the 60 teeth all get different heights: tooth 0 reaches 20,
  // tooth 1 reaches 57 and tooth 2 reaches 94.
  static float top(int tooth) { return 20.0f + static_cast<float>(tooth * 37 % 80); }

  static int tooth_at(float x) { return static_cast<int>(x / 4.0f); }

  // Above the base only the first 2 pt of each 4 pt step belong to a tooth: at height 30, x = 5 is
  // in tooth 1, whose top is 57, while x = 7 is in the gap after it.
  static bool inside(const Point& p) {
    if (p.x <= 0.0f || p.x >= kWidth || p.y <= 0.0f) return false;
    return p.y < 10.0f || (std::fmod(p.x, 4.0f) < 2.0f && p.y < top(tooth_at(p.x)));
  }

  // Farther than 0.01 pt from every edge and from the height of every corner.
  static bool clear(const Point& p) {
    const auto near = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    // The vertical edges stand at multiples of 2, so one remainder covers both sides of every
    // tooth.
    const float x = std::fmod(p.x, 2.0f);
    if (x < 0.01f || x > 1.99f || near(p.y, 0.0f) || near(p.y, 10.0f)) return false;
    for (int tooth = 0; tooth < kTeeth; ++tooth) {
      if (near(p.y, top(tooth))) return false;
    }
    return true;
  }

  static PathObject path() {
    std::vector<Point> corners = {{0, 0}, {kWidth, 0}};
    // The base's lower edge runs left to right, so the teeth are walked from right to left to
    // bring the outline back to its start.
    for (int tooth = kTeeth - 1; tooth >= 0; --tooth) {
      const float left = 4.0f * tooth;
      corners.insert(corners.end(), {{left + 2, 10}, {left + 2, top(tooth)}, {left, top(tooth)}, {left, 10}});
    }
    corners[2].y = 0;  // the last tooth's right edge rises from the base's corner
    corners.back().y = 0;
    PathObject path;
    path.has_fill = true;
    path.commands.push_back({ShapeType::kMoveTo, {corners[0]}});
    for (std::size_t i = 1; i <= corners.size(); ++i) {
      const Point& a = corners[i - 1];
      const Point& b = corners[i % corners.size()];
      const auto at = [&](float t) { return Point{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
      // Handles at one and two thirds make the cubic a straight line run through evenly, so its
      // middle is the middle of its two ends, as the test assumes. The two corners lowered to 0
      // above now repeat their neighbours, and the check drops those zero-length pieces.
      if (a.x != b.x || a.y != b.y) path.commands.push_back({ShapeType::kCurveTo, {at(1 / 3.0f), at(2 / 3.0f), b}});
    }
    path.commands.push_back({ShapeType::kClose, {}});
    path.bbox = {0, 0, kWidth, 0};
    for (const Point& corner : corners) path.bbox.bottom = std::max(path.bbox.bottom, corner.y);
    return path;
  }
};

TEST(SourcePathPaintSnapshotTest, ACombOfTallTeethHasEveryClearInnerPointAsWitness) {
  Page page;
  page.add(Comb::path());
  const SourcePathPaintSnapshot snapshot = page.snapshot();
  const auto& geometry = snapshot.support_geometry.at(0);
  ASSERT_EQ(geometry.kind, Kind::kClosedBezierPath);
  // The points tested: the centre, and halfway from it to the sub-path's start (the origin), to
  // the path box's centre (the centre again) and to each segment's middle.
  const Point centre{(geometry.bbox.left + geometry.bbox.right) / 2.0f, (geometry.bbox.top + geometry.bbox.bottom) / 2.0f};
  std::vector<Point> tested = {centre, {centre.x / 2.0f, centre.y / 2.0f}};
  for (const auto& segment : geometry.segments) {
    const Point middle{(segment.start.x + segment.end.x) / 2.0f, (segment.start.y + segment.end.y) / 2.0f};
    tested.push_back({(centre.x + middle.x) / 2.0f, (centre.y + middle.y) / 2.0f});
  }
  const auto is_witness = [&geometry](const Point& p) {
    return std::any_of(geometry.fill_witnesses.begin(), geometry.fill_witnesses.end(), [&p](const Point& w) {
      return std::fabs(w.x - p.x) < 1e-3f && std::fabs(w.y - p.y) < 1e-3f;
    });
  };
  std::size_t clear_inside = 0;
  for (const Point& p : tested) {
    // Points close to an edge or to a corner's height are skipped, as the test asks for a witness
    // only where the answer is clear.
    if (!Comb::clear(p) || !Comb::inside(p)) continue;
    ++clear_inside;
    EXPECT_TRUE(is_witness(p)) << p.x << ", " << p.y;
  }
  // Keeps the loop above from passing merely because nearly all points were skipped.
  EXPECT_GT(clear_inside, std::size_t{Comb::kTeeth});
  for (const Point& w : geometry.fill_witnesses) EXPECT_TRUE(Comb::inside(w)) << w.x << ", " << w.y;
}

TEST(SourcePathSupportRelationsTest, LinearSupports) {
  Page page;
  page.add(rectangle(0, 0, 10, 10));                // 0
  page.add(rectangle(10, 0, 20, 10));               // 1 shares an edge with 0
  page.add(rectangle(20.001f, 0, 30, 10));          // 2 0.001 pt from 1
  page.add(rectangle(-10, -10, 40, 40));            // 3 holds them all
  PathObject frame = rectangle(-20, -20, 50, 50);   // 4 paints nothing inside
  frame.has_fill = false;
  page.add(frame);
  PathObject stroked = rectangle(20.001f, 0, 30, 10);  // 5
  // Half the stroke's width, 0.5 pt, reaches over the 0.001 pt gap to rectangle 1, so the boxes no
  // longer separate this pair as they do 1 and 2.
  stroked.has_stroke = true;
  stroked.stroke_width = 1;
  page.add(stroked);
  PathObject gone = rectangle(0, 0, 10, 10);  // 6
  gone.clip_state = PathClipState::kClippedAway;
  gone.clip_paths.emplace_back();
  page.add(gone);
  page.add(circle(5, 5, 3)).has_fill = false;  // 7 unknown
  const SourcePathPaintSnapshot snapshot = page.snapshot();
  struct Case {
    std::size_t a, b;
    SourcePathSupportRelation relation;
    SourcePathSupportProof proof;
  };
  using R = SourcePathSupportRelation;
  using P = SourcePathSupportProof;
  // A shared edge counts as meeting, and so does containment without crossing edges, as in 3 and
  // 0. The unfilled frame also surrounds 0 but is disjoint from it. An empty support is disjoint
  // even from an unknown one, and an index past the records, 99, gives unknown.
  const Case cases[] = {{0, 1, R::kIntersecting, P::kExactLinearGeometry},
                        {1, 2, R::kDisjoint, P::kBoundingBoxSeparation},
                        {1, 5, R::kUnknown, P::kExactLinearGeometry},
                        {3, 0, R::kIntersecting, P::kExactLinearGeometry},
                        {4, 0, R::kDisjoint, P::kExactLinearGeometry},
                        {6, 7, R::kDisjoint, P::kEmptySupport},
                        {0, 7, R::kUnknown, P::kUnknown},
                        {0, 99, R::kUnknown, P::kUnknown}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " and " + std::to_string(c.b));
    // Starts at a value that only the pair 1 and 2 expects, so in the other rows a proof left
    // unwritten would be noticed.
    SourcePathSupportProof proof = P::kBoundingBoxSeparation;
    EXPECT_EQ(snapshot.support_relation(c.a, c.b, &proof, nullptr), c.relation);
    EXPECT_EQ(proof, c.proof);
  }
}

TEST(SourcePathSupportRelationsTest, CurvedSupports) {
  Page page;
  page.add(circle(100, 100, 50));  // 0
  page.add(circle(130, 100, 50));  // 1 overlaps 0 widely
  page.add(circle(400, 100, 50));  // 2 far away
  // 3: a circle whose box overlaps 0's box but whose area does not meet it.
  page.add(circle(180, 180, 40));
  const SourcePathPaintSnapshot snapshot = page.snapshot();
  SourcePathSupportProof proof;
  SourcePathSupportProofWork work;
  EXPECT_EQ(snapshot.support_relation(0, 1, &proof, &work), SourcePathSupportRelation::kIntersecting);
  EXPECT_EQ(proof, SourcePathSupportProof::kCertifiedCommonFillWitness);
  EXPECT_GT(work.evaluations, 0u);
  EXPECT_LE(work.max_depth, 24u);
  EXPECT_GT(work.candidates, 0u);
  EXPECT_EQ(snapshot.support_relation(0, 2, &proof, nullptr), SourcePathSupportRelation::kDisjoint);
  EXPECT_EQ(proof, SourcePathSupportProof::kBoundingBoxSeparation);
  // The relation stays unknown although the circles do not meet; the separate hull check below is
  // the one that proves them apart.
  EXPECT_EQ(snapshot.support_relation(0, 3, &proof, &work), SourcePathSupportRelation::kUnknown);
  EXPECT_LE(work.max_depth, 24u);
  EXPECT_TRUE(snapshot.curve_hulls_are_proven_disjoint(0, 3));
  EXPECT_FALSE(snapshot.curve_hulls_are_proven_disjoint(0, 1));
}

// A hostile page: thousands of overlapping filled curves. Every pair is asked; the page's proof
// budget bounds the work, and what lies past it is unknown, never guessed.
TEST(SourcePathSupportRelationsTest, APageOfOverlappingCurvesStaysWithinItsProofBudget) {
  Page page;
  constexpr int kCurves = 5000;
  for (int i = 0; i < kCurves; ++i) {
    // The positions repeat after 1200 curves, the least common multiple of 300 and 400, so many
    // curves lie exactly on top of each other.
    const float x = 100.0f + static_cast<float>((i * 7) % 300);
    const float y = 150.0f + static_cast<float>((i * 13) % 400);
    PathObject curve;
    curve.has_fill = true;
    curve.commands = {{ShapeType::kMoveTo, {{x, y}}},
                      {ShapeType::kCurveTo, {{x + 40, y + 60}, {x + 80, y - 60}, {x + 120, y}}},
                      {ShapeType::kLineTo, {{x + 60, y + 30}}},
                      {ShapeType::kClose, {}}};
    curve.bbox = {x, y - 60, x + 120, y + 60};
    page.add(curve);
  }
  // A smaller budget than a page's keeps the test quick; the page's budget works the same way.
  constexpr std::uint64_t kBudget = SourcePathPaintSnapshot::kPageProofBudget >> 6;
  const SourcePathPaintSnapshot snapshot = page.snapshot(kBudget);
  std::optional<std::pair<std::size_t, std::size_t>> proven;
  SourcePathSupportProofWork work;
  // The budget is looked at once per row, so the rest of a row is still asked after it is spent;
  // those calls must keep to the depth limit too.
  for (std::size_t a = 0; a < snapshot.records.size() && snapshot.proof_work_spent() < kBudget; ++a) {
    for (std::size_t b = a + 1; b < snapshot.records.size(); ++b) {
      if (snapshot.support_relation(a, b, nullptr, &work) == SourcePathSupportRelation::kIntersecting && !proven) {
        proven = std::make_pair(a, b);
      }
      ASSERT_LE(work.max_depth, 24u);
    }
  }
  ASSERT_TRUE(proven);
  // Spending stops exactly at the budget, even with calls made after it ran out.
  EXPECT_EQ(snapshot.proof_work_spent(), kBudget);
  // Past the budget the same pair is no longer proven.
  EXPECT_EQ(snapshot.support_relation(proven->first, proven->second, nullptr, nullptr), SourcePathSupportRelation::kUnknown);
}

}  // namespace
}  // namespace morvent::conversion::docx::source_path_paint_snapshot_cases
