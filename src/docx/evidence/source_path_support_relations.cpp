/*
 * Answers whether the painted areas of two paths in a snapshot meet, lie apart or cannot be told.
 * support_relation settles empty supports and separated boxes first, sends straight-edged pairs to
 * edge and containment tests, and sends pairs with a closed Bezier path to a search for one point
 * certified inside both fills. That search can prove contact but not separation, so
 * curve_hulls_are_proven_disjoint covers separation of two curves on its own. The search draws on
 * a work budget kept in the snapshot, so an answer for curves can depend on how much earlier calls
 * have spent.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <utility>

#include "docx/evidence/source_path_paint_snapshot.h"

// The certified relations between two supports of a paint snapshot: exact comparisons,
// orientation tests in extended precision, and double intervals rounded outwards. A relation
// that cannot be established is unknown.
namespace morvent::conversion::docx {

namespace {

using Geometry = SourcePathPaintSnapshot::SupportGeometry;
using Kind = SourcePathSupportKind;
using nimbel::common::Point;
using nimbel::common::Rect;
using Real = long double;

// A cubic piece at this depth is 1/2^24 of the original in parameter; if it is still ambiguous the
// crossing count is given up as uncertain.
constexpr std::uint32_t kMaxSubdivisionDepth = 24;
constexpr double kInf = std::numeric_limits<double>::infinity();

// With rounding to nearest, one step outwards from a computed result is enough to enclose the true
// value. Dropping the step from one operator would turn proofs built on it into guesses.
double down(double v) { return std::nextafter(v, -kInf); }
double up(double v) { return std::nextafter(v, kInf); }

struct Interval {
  double low = 0.0;
  double high = 0.0;
  bool finite() const { return std::isfinite(low) && std::isfinite(high) && low <= high; }
  bool certainly_positive() const { return low > 0.0; }
  bool certainly_negative() const { return high < 0.0; }
};

Interval exact(double v) { return {v, v}; }
// The low bound takes the other operand's high bound and the reverse: [5, 6] - [1, 2] gives just
// under 3 to just over 5.
Interval operator-(const Interval& a, const Interval& b) { return {down(a.low - b.high), up(a.high - b.low)}; }
Interval operator+(const Interval& a, const Interval& b) { return {down(a.low + b.low), up(a.high + b.high)}; }
// The signs of the operands are not known, so all four corner products are needed: [-1, 2] * [3,
// 4] has products -3, -4, 6 and 8 and gives just under -4 to just over 8.
Interval operator*(const Interval& a, const Interval& b) {
  const double p[] = {a.low * b.low, a.low * b.high, a.high * b.low, a.high * b.high};
  return {down(*std::min_element(p, p + 4)), up(*std::max_element(p, p + 4))};
}
// Halving before adding keeps the sum of two large bounds from overflowing. The result is widened
// at each call, so control points grow less sharp with depth.
Interval midpoint(const Interval& a, const Interval& b) { return {down(0.5 * a.low + 0.5 * b.low), up(0.5 * a.high + 0.5 * b.high)}; }
bool operator==(const Interval& a, const Interval& b) { return a.low == b.low && a.high == b.high; }

struct ProofPoint {
  Interval x;
  Interval y;
  bool operator==(const ProofPoint&) const = default;
};

ProofPoint proof_point(const Point& p) { return {exact(p.x), exact(p.y)}; }
ProofPoint midpoint(const ProofPoint& a, const ProofPoint& b) { return {midpoint(a.x, b.x), midpoint(a.y, b.y)}; }

struct ProofSegment {
  std::uint8_t kind = 1;  // 0 line, 1 cubic
  ProofPoint start, control1, control2, end;
};

// Compares interval bounds, not the values they enclose. The controls of a line play no part.
bool same_proof_segment(const ProofSegment& a, const ProofSegment& b) {
  return a.kind == b.kind && a.start == b.start && a.end == b.end &&
         (a.kind == 0 || (a.control1 == b.control1 && a.control2 == b.control2));
}

// De Casteljau's split at t = 0.5. Control heights 0, 1, 2, 3 give 0, 0.5, 1, 1.5 and 1.5, 2, 2.5,
// 3, apart from the outward rounding. Both halves hold the same split interval, so they agree
// about which side of the ray their joint lies on.
std::pair<ProofSegment, ProofSegment> split_proof_segment(const ProofSegment& s) {
  const ProofPoint a = midpoint(s.start, s.control1);
  const ProofPoint b = midpoint(s.control1, s.control2);
  const ProofPoint c = midpoint(s.control2, s.end);
  const ProofPoint ab = midpoint(a, b);
  const ProofPoint bc = midpoint(b, c);
  const ProofPoint split = midpoint(ab, bc);
  return {{1, s.start, a, ab, split}, {1, split, bc, c, s.end}};
}

// Signed count and parity of ray crossings, kept together so that either fill rule can be
// answered. A default value means not proven, and its numbers carry no meaning.
struct Winding {
  bool certain = false;
  std::int64_t winding = 0;
  bool parity = false;
};

enum class FillAnswer { kInside, kOutside, kUndecided };

// The proofs of one call, charged against the page's remaining budget.
class ProofRun {
 public:
  // The spent counter is a reference, so charges outlive this object and reduce what later runs
  // may use.
  ProofRun(SourcePathSupportProofWork* work, std::uint64_t& spent, std::uint64_t budget)
      : work_(work), spent_(spent), budget_(budget) {}

  bool exhausted() const { return spent_ >= budget_; }

  // Counts crossings of one cubic piece with the ray from p towards +x. A Bezier curve stays
  // within the box of its control points, so many pieces are settled by that box; the rest are
  // halved, first half first, until each is settled or one fails.
  Winding certified_cubic_crossings(const ProofSegment& s, const ProofPoint& p, std::uint32_t depth) {
    if (work_ != nullptr) {
      // Counts a call refused for lack of budget too, whereas the spent counter moves only for
      // calls that go on to do work.
      ++work_->evaluations;
      work_->max_depth = std::max(work_->max_depth, depth);
    }
    if (exhausted()) return {};
    ++spent_;
    const ProofPoint* controls[] = {&s.start, &s.control1, &s.control2, &s.end};
    double xmin = kInf, xmax = -kInf, ymin = kInf, ymax = -kInf;
    for (const ProofPoint* q : controls) {
      if (!q->x.finite() || !q->y.finite()) return {};
      xmin = std::min(xmin, q->x.low);
      xmax = std::max(xmax, q->x.high);
      ymin = std::min(ymin, q->y.low);
      ymax = std::max(ymax, q->y.high);
    }
    // A box wholly below, above or to the left of p cannot meet the ray. A box that only touches
    // the ray's height is not dismissed here.
    if (ymax < p.y.low || ymin > p.y.high || p.x.low > xmax) return {true, 0, false};
    const Interval d1 = s.control1.y - s.start.y;
    const Interval d2 = s.control2.y - s.control1.y;
    const Interval d3 = s.end.y - s.control2.y;
    // Control heights that certainly rise, or certainly fall, make the height along the curve
    // strictly monotone, so the piece crosses the ray's height at most once.
    const bool increasing = d1.low > 0.0 && d2.low > 0.0 && d3.low > 0.0;
    const bool decreasing = d1.high < 0.0 && d2.high < 0.0 && d3.high < 0.0;
    const auto outside = [&p](const Interval& y) { return y.high < p.y.low || y.low > p.y.high; };
    // Both ends must be clear of the ray's height; an end whose interval overlaps it has no
    // provable side.
    if ((increasing || decreasing) && outside(s.start.y) && outside(s.end.y)) {
      const bool start_below = s.start.y.high < p.y.low;
      const bool end_below = s.end.y.high < p.y.low;
      if (start_below == end_below) return {true, 0, false};
      // The one crossing is on the ray only if the whole box lies right of p. Heights 0, 1, 2, 3
      // with p at height 1 and xmin beyond p give winding +1. If the box straddles p, the piece is
      // split further.
      if (xmin > p.x.high) return {true, increasing ? 1 : -1, true};
    }
    if (depth >= kMaxSubdivisionDepth) return {};
    const auto [first, second] = split_proof_segment(s);
    const Interval& split_y = first.end.y;
    // A half equal to its parent means the interval bounds no longer narrow, so recursion would
    // gain nothing. A joint that may lie at the ray's height is given up too, since a crossing
    // there could not be assigned to one half.
    if (same_proof_segment(first, s) || same_proof_segment(second, s) ||
        !(split_y.high < p.y.low || split_y.low > p.y.high)) {
      return {};
    }
    const Winding a = certified_cubic_crossings(first, p, depth + 1);
    if (!a.certain) return {};
    const Winding b = certified_cubic_crossings(second, p, depth + 1);
    if (!b.certain) return {};
    // Windings add up, while parities combine by exclusive or: two crossings cancel for the
    // even-odd rule.
    return {true, a.winding + b.winding, a.parity != b.parity};
  }

  // One straight edge against the ray from p towards +x; false when undecided.
  static bool straight_crossing(const Point& from, const Point& to, const Point& p, Winding& total) {
    const double x0 = from.x, y0 = from.y, x1 = to.x, y1 = to.y, px = p.x, py = p.y;
    // An end exactly at the ray's height is left undecided rather than shared out between
    // neighbouring edges, so another candidate point has to supply the proof.
    if (y0 == py || y1 == py) return false;
    if ((y0 < py) == (y1 < py)) return true;
    // The cross product tells on which side of the edge p lies. For the edge (4,0) to (4,2) and p
    // = (1,1) it is about 6: the edge goes up and the crossing at x = 4 is right of p, so it
    // counts +1.
    const Interval c = (exact(x1) - exact(x0)) * (exact(py) - exact(y0)) - (exact(y1) - exact(y0)) * (exact(px) - exact(x0));
    const bool upward = y0 < py;
    if (upward ? c.certainly_positive() : c.certainly_negative()) {
      total.winding += upward ? 1 : -1;
      total.parity = !total.parity;
      return true;
    }
    // The opposite sign proves that the crossing lies behind p, which is decided but adds nothing;
    // p = (5,1) in the same example gives about -2. An interval containing zero proves neither.
    return upward ? c.certainly_negative() : c.certainly_positive();
  }

  // Needs a certain answer from each segment, because one unknown crossing could flip the result.
  // Segments of a Bezier path are taken as they stand and must already form closed contours; only
  // a ring of points is closed here by wrapping its index.
  FillAnswer certified_point_in_fill(const Point& p, const Geometry& g) {
    if (!g.filled) return FillAnswer::kUndecided;
    Winding total{true, 0, false};
    if (g.kind == Kind::kClosedBezierPath) {
      for (const auto& segment : g.segments) {
        if (segment.kind == 0) {
          if (!straight_crossing(segment.start, segment.end, p, total)) return FillAnswer::kUndecided;
          continue;
        }
        const ProofSegment s{1, proof_point(segment.start), proof_point(segment.control1), proof_point(segment.control2),
                             proof_point(segment.end)};
        const Winding w = certified_cubic_crossings(s, proof_point(p), 0);
        if (!w.certain) return FillAnswer::kUndecided;
        total.winding += w.winding;
        total.parity = total.parity != w.parity;
      }
    } else {
      if (g.points.size() <= 2) return FillAnswer::kOutside;
      for (std::size_t i = 0; i < g.points.size(); ++i) {
        if (!straight_crossing(g.points[i], g.points[(i + 1) % g.points.size()], p, total)) return FillAnswer::kUndecided;
      }
    }
    // A point circled twice in the same direction has winding 2 and even parity: inside by the
    // non-zero rule, outside by the even-odd rule.
    const bool inside = g.even_odd ? total.parity : total.winding != 0;
    return inside ? FillAnswer::kInside : FillAnswer::kOutside;
  }

 private:
  SourcePathSupportProofWork* work_;
  std::uint64_t& spent_;
  std::uint64_t budget_;
};

bool in_box(const Point& p, const Rect& box) {
  return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
}

Point box_centre(const Rect& box) { return {(box.left + box.right) / 2.0f, (box.top + box.bottom) / 2.0f}; }

Point half_way(const Point& a, const Point& b) { return {(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f}; }

// Distinct finite candidates in the order met; +0 and -0 are the same coordinate.
class CandidateList {
 public:
  void append_unique_point(const Point& p) {
    // Non-finite coordinates must be dropped before the set sees them, since NaN has no consistent
    // order.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    const std::pair<float, float> key{p.x == 0.0f ? 0.0f : p.x, p.y == 0.0f ? 0.0f : p.y};
    if (seen_.insert(key).second) points_.push_back(p);
  }
  const std::vector<Point>& points() const { return points_; }

 private:
  std::set<std::pair<float, float>> seen_;
  std::vector<Point> points_;
};

Point cubic_midpoint(const Geometry::Segment& s) {
  const auto mid = [](float a, float b, float c, float d) {
    // The Bernstein weights at t = 0.5 are 1/8, 3/8, 3/8, 1/8: values 0, 0, 8, 8 give 4. Rounding
    // to float does no harm, because the result is only a candidate that still has to be
    // certified.
    return static_cast<float>(0.125L * a + 0.375L * b + 0.375L * c + 0.125L * d);
  };
  if (s.kind == 0) return half_way(s.start, s.end);
  return {mid(s.start.x, s.control1.x, s.control2.x, s.end.x), mid(s.start.y, s.control1.y, s.control2.y, s.end.y)};
}

void append_boundary_contact_candidates(const Geometry& g, CandidateList& list) {
  if (g.kind == Kind::kClosedBezierPath) {
    for (const auto& s : g.segments) {
      list.append_unique_point(s.start);
      list.append_unique_point(cubic_midpoint(s));
      list.append_unique_point(s.end);
    }
    return;
  }
  for (std::size_t i = 0; i < g.points.size(); ++i) {
    list.append_unique_point(g.points[i]);
    list.append_unique_point(half_way(g.points[i], g.points[(i + 1) % g.points.size()]));
  }
}

// Tries a fixed list of likely points until one is certified inside both fills. A poor candidate
// costs budget but cannot cause a wrong answer. False means that no witness was found, not that
// the fills are apart.
bool has_certified_common_fill_witness(const Geometry& a, const Geometry& b, ProofRun& run,
                                       SourcePathSupportProofWork* work) {
  if (!a.filled || !b.filled || !a.bbox_valid || !b.bbox_valid) return false;
  CandidateList list;
  const Rect common{std::max(a.bbox.left, b.bbox.left), std::max(a.bbox.top, b.bbox.top),
                    std::min(a.bbox.right, b.bbox.right), std::min(a.bbox.bottom, b.bbox.bottom)};
  // Boxes that do not overlap give an inverted common box, such as left 6 and right 4, whose
  // centre would mean nothing.
  if (common.left <= common.right && common.top <= common.bottom) list.append_unique_point(box_centre(common));
  for (const Point& w : a.fill_witnesses) list.append_unique_point(w);
  for (const Point& w : b.fill_witnesses) list.append_unique_point(w);
  for (const Geometry* g : {&a, &b}) {
    const Point centre = box_centre(g->bbox);
    list.append_unique_point(centre);
    for (const Point& p : g->points) list.append_unique_point(half_way(centre, p));
  }
  append_boundary_contact_candidates(a, list);
  append_boundary_contact_candidates(b, list);
  std::vector<Point> kept;
  for (const Point& p : list.points()) {
    // A common point must lie in both boxes, so this cheap test saves the budget for candidates
    // that could succeed.
    if (in_box(p, a.bbox) && in_box(p, b.bbox)) kept.push_back(p);
  }
  if (work != nullptr) work->candidates += static_cast<std::uint32_t>(kept.size());
  for (const Point& p : kept) {
    if (run.exhausted()) return false;
    // The second fill is examined only once the first is proven, which spares its cost for failed
    // candidates.
    if (run.certified_point_in_fill(p, a) == FillAnswer::kInside && run.certified_point_in_fill(p, b) == FillAnswer::kInside) {
      return true;
    }
  }
  return false;
}

Real cross(Real ux, Real uy, Real vx, Real vy) { return ux * vy - uy * vx; }

// Used for a point already known to be in line with g and h; there the box test amounts to lying
// on the segment.
bool in_closed_box(const Point& q, const Point& g, const Point& h) {
  return q.x >= std::min(g.x, h.x) && q.x <= std::max(g.x, h.x) && q.y >= std::min(g.y, h.y) && q.y <= std::max(g.y, h.y);
}

// Callers multiply signs rather than cross products, so a product of two tiny values cannot
// underflow to zero and hide a crossing.
Real sign_of(Real v) { return (v > 0.0L) - (v < 0.0L); }

std::vector<std::pair<Point, Point>> edges_of(const Geometry& g) {
  std::vector<std::pair<Point, Point>> edges;
  // A line segment has one edge and is not closed back to its start, unlike the rings below.
  if (g.kind == Kind::kLineSegment) {
    if (g.points.size() == 2) edges.emplace_back(g.points[0], g.points[1]);
    return edges;
  }
  for (std::size_t i = 0; i < g.points.size(); ++i) edges.emplace_back(g.points[i], g.points[(i + 1) % g.points.size()]);
  return edges;
}

bool edges_touch(const Point& g, const Point& h, const Point& o, const Point& t) {
  const Real d1 = cross(Real{h.x} - g.x, Real{h.y} - g.y, Real{o.x} - g.x, Real{o.y} - g.y);
  const Real d2 = cross(Real{h.x} - g.x, Real{h.y} - g.y, Real{t.x} - g.x, Real{t.y} - g.y);
  const Real d3 = cross(Real{t.x} - o.x, Real{t.y} - o.y, Real{g.x} - o.x, Real{g.y} - o.y);
  const Real d4 = cross(Real{t.x} - o.x, Real{t.y} - o.y, Real{h.x} - o.x, Real{h.y} - o.y);
  // A proper crossing has each edge's ends strictly on opposite sides of the other edge.
  if (sign_of(d1) * sign_of(d2) < 0 && sign_of(d3) * sign_of(d4) < 0) return true;
  // A zero cross product covers touching ends and collinear overlap. For (0,0)-(4,0) and
  // (2,0)-(2,3), d1 is 0 and (2,0) lies in the box of the first edge, so they touch. Shapes
  // sharing just a corner therefore count as intersecting.
  return (d1 == 0.0L && in_closed_box(o, g, h)) || (d2 == 0.0L && in_closed_box(t, g, h)) ||
         (d3 == 0.0L && in_closed_box(g, o, t)) || (d4 == 0.0L && in_closed_box(h, o, t));
}

// Ray test that always decides. Each edge owns its lower end but not its upper one, so a vertex at
// the height of p is not counted twice where the outline passes through it. Points on the outline
// itself are caught earlier by edges_touch.
bool ring_contains(const Geometry& ring, const Point& p) {
  bool parity = false;
  long winding = 0;
  for (std::size_t i = 0; i < ring.points.size(); ++i) {
    const Point& prev = ring.points[i];
    const Point& cur = ring.points[(i + 1) % ring.points.size()];
    const Real c = cross(Real{cur.x} - prev.x, Real{cur.y} - prev.y, Real{p.x} - prev.x, Real{p.y} - prev.y);
    const bool upward = prev.y < cur.y;
    if (((prev.y > p.y) != (cur.y > p.y)) && (upward ? c > 0.0L : c < 0.0L)) parity = !parity;
    if (prev.y <= p.y && p.y < cur.y && c > 0.0L) ++winding;
    if (cur.y <= p.y && p.y < prev.y && c < 0.0L) --winding;
  }
  return ring.even_odd ? parity : winding != 0;
}

// The edge test has to come first: only when no edges touch does a single vertex tell whether one
// outline lies inside the other's fill.
SourcePathSupportRelation exact_support_relation(const Geometry& a, const Geometry& b) {
  const auto a_edges = edges_of(a);
  const auto b_edges = edges_of(b);
  for (const auto& [g, h] : a_edges) {
    for (const auto& [o, t] : b_edges) {
      if (edges_touch(g, h, o, t)) return SourcePathSupportRelation::kIntersecting;
    }
  }
  if (a.filled && !b.points.empty() && ring_contains(a, b.points.front())) return SourcePathSupportRelation::kIntersecting;
  if (b.filled && !a.points.empty() && ring_contains(b, a.points.front())) return SourcePathSupportRelation::kIntersecting;
  // A stroke paints beyond the outline tested here, so the lack of contact proves nothing, while
  // contact found above still stands.
  if (a.stroked || b.stroked) return SourcePathSupportRelation::kUnknown;
  return SourcePathSupportRelation::kDisjoint;
}

// The comparisons are strict: a box ending at 5 and one starting at 5 are not apart.
bool boxes_apart(const Rect& a, const Rect& b) {
  return b.left > a.right || a.left > b.right || b.top > a.bottom || a.top > b.bottom;
}

// Looks for a separating axis among the normals of the given hull's edges. Disjoint control
// points' hulls keep the curves apart, because each curve lies within its own hull. Both point
// sets must be non-empty, or the inverted start range would pass as a gap.
bool control_point_sets_are_certifiably_disjoint(const std::vector<Point>& points_a, const std::vector<Point>& points_b,
                                                 const std::vector<Point>& hull) {
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const Point& v = hull[i];
    const Point& w = hull[(i + 1) % hull.size()];
    // The normal of the edge from v to w. For (0,0) to (0,4) it is about (4, 0), so x from 0 to 3
    // projects to 0..12 and x from 5 to 8 to 20..32, which leaves a proven gap.
    const Interval ax = exact(w.y) - exact(v.y);
    const Interval ay = exact(v.x) - exact(w.x);
    const auto may_be_zero = [](const Interval& i) { return i.low <= 0.0 && i.high >= 0.0; };
    // Coinciding hull points give no direction, and projecting on a near-zero normal could not
    // separate anything.
    if (may_be_zero(ax) && may_be_zero(ay)) continue;
    const auto project = [&](const std::vector<Point>& points, double& low, double& high) {
      low = kInf;
      high = -kInf;
      for (const Point& q : points) {
        const Interval p = exact(q.x) * ax + exact(q.y) * ay;
        low = std::min(low, p.low);
        high = std::max(high, p.high);
      }
    };
    double a_low, a_high, b_low, b_high;
    project(points_a, a_low, a_high);
    project(points_b, b_low, b_high);
    if (b_low > a_high || b_high < a_low) return true;
  }
  return false;
}

}  // namespace

SourcePathSupportRelation SourcePathPaintSnapshot::support_relation(std::size_t first, std::size_t second,
                                                                    SourcePathSupportProof* proof,
                                                                    SourcePathSupportProofWork* work) const {
  // Both outputs are reset before the first return, so callers do not read values from an earlier
  // query.
  if (proof != nullptr) *proof = SourcePathSupportProof::kUnknown;
  if (work != nullptr) *work = {};
  if (first >= support_geometry.size() || second >= support_geometry.size()) return SourcePathSupportRelation::kUnknown;
  const Geometry& a = support_geometry[first];
  const Geometry& b = support_geometry[second];
  const auto decided = [proof](SourcePathSupportProof how, SourcePathSupportRelation relation) {
    if (proof != nullptr) *proof = how;
    return relation;
  };
  // Stands ahead of the unknown check: an empty support is disjoint even from one whose shape is
  // unknown.
  if (a.kind == Kind::kEmpty || b.kind == Kind::kEmpty) {
    return decided(SourcePathSupportProof::kEmptySupport, SourcePathSupportRelation::kDisjoint);
  }
  // Also ahead of the unknown check, since a valid box can separate a support whose exact shape
  // could not be established.
  if (a.bbox_valid && b.bbox_valid && !a.stroked && !b.stroked && boxes_apart(a.bbox, b.bbox)) {
    return decided(SourcePathSupportProof::kBoundingBoxSeparation, SourcePathSupportRelation::kDisjoint);
  }
  if (a.kind == Kind::kUnknown || b.kind == Kind::kUnknown) return SourcePathSupportRelation::kUnknown;
  if (a.kind == Kind::kClosedBezierPath || b.kind == Kind::kClosedBezierPath) {
    if (proof_work_spent_ >= proof_budget_) return SourcePathSupportRelation::kUnknown;
    ProofRun run(work, proof_work_spent_, proof_budget_);
    if (has_certified_common_fill_witness(a, b, run, work)) {
      return decided(SourcePathSupportProof::kCertifiedCommonFillWitness, SourcePathSupportRelation::kIntersecting);
    }
    return SourcePathSupportRelation::kUnknown;
  }
  // The proof names the method used, even where a stroke leaves the relation unknown.
  return decided(SourcePathSupportProof::kExactLinearGeometry, exact_support_relation(a, b));
}

bool SourcePathPaintSnapshot::curve_hulls_are_proven_disjoint(std::size_t first, std::size_t second) const {
  if (first >= support_geometry.size() || second >= support_geometry.size()) return false;
  const Geometry& a = support_geometry[first];
  const Geometry& b = support_geometry[second];
  if (a.kind != Kind::kClosedBezierPath || b.kind != Kind::kClosedBezierPath || a.stroked || b.stroked ||
      a.control_points.size() <= 2 || b.control_points.size() <= 2) {
    return false;
  }
  // The separating normal may belong to either hull, so both are tried. False leaves the question
  // open, as overlapping hulls do not show that the curves meet.
  return control_point_sets_are_certifiably_disjoint(a.control_points, b.control_points, a.control_hull) ||
         control_point_sets_are_certifiably_disjoint(a.control_points, b.control_points, b.control_hull);
}

}  // namespace morvent::conversion::docx
