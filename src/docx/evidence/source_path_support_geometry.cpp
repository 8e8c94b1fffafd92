/*
 * Works out which area a path paints and stores it as support geometry, or records why that cannot
 * be told. A clipped-out path is empty at once; otherwise classify scans the commands, checks the
 * clip and hands over to the straight-line or the Bezier builder, and the first reason returned
 * makes the support unknown. For curves, the boundary is cut into pieces that are monotone in y,
 * and candidate points are tested against them with a ray to the right. Points that are clearly
 * inside the fill are kept as witnesses. Command counts and clip blockers go into the paint record
 * along the way.
 */
#include "docx/evidence/source_path_support_geometry.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_set>
#include <utility>

namespace morvent::conversion::docx {

namespace {

using Geometry = SourcePathPaintSnapshot::SupportGeometry;
using Segment = Geometry::Segment;
using Kind = SourcePathSupportKind;
using Reason = SourcePathSupportUnknownReason;
using nimbel::common::PathClipState;
using nimbel::common::PathCommand;
using nimbel::common::PathObject;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::ShapeType;
using Real = long double;  // at least a 64-bit mantissa on this target

// Each step halves a parameter span of at most 1, so 48 steps narrow it to at most 2^-48.
constexpr int kBisectionSteps = 48;
constexpr Real kToleranceUnits = 64.0L;
const Real kFloatEpsilon = std::ldexp(1.0L, -23);

bool finite(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool same(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }

// Equal for finite points exactly when `same` holds (-0 and +0 share a key).
std::uint64_t equality_key(const Point& p) {
  const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v == 0.0f ? 0.0f : v); };
  return std::uint64_t{bits(p.x)} << 32 | bits(p.y);
}

// One subpath of straight lines. A closed one does not repeat its first vertex at the end.
struct LinearPath {
  std::vector<Point> points;
  bool closed = false;
};

// Accepts a move, then lines, then optionally a close as the last command; anything else gives no
// result. Callers must check the point count themselves, as a move followed by a close parses as
// closed with one point.
std::optional<LinearPath> parse_linear_commands(const std::vector<PathCommand>& commands) {
  if (commands.empty()) return std::nullopt;
  LinearPath linear;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const PathCommand& command = commands[i];
    if (command.type == ShapeType::kClose) {
      if (!command.points.empty() || linear.points.empty() || i + 1 != commands.size()) return std::nullopt;
      linear.closed = true;
      continue;
    }
    const bool first = i == 0;
    if ((first && command.type != ShapeType::kMoveTo) || (!first && command.type != ShapeType::kLineTo) ||
        command.points.size() != 1 || !finite(command.points[0])) {
      return std::nullopt;
    }
    linear.points.push_back(command.points[0]);
  }
  // Returning to the first point closes the path even without a close command: (0,0), (4,0),
  // (4,3), (0,0) becomes three points and closed.
  if (linear.points.size() >= 2 && same(linear.points.front(), linear.points.back())) {
    linear.points.pop_back();
    linear.closed = true;
  }
  return linear;
}

// Reads the first point before looping, so the list must not be empty.
Rect box_of(const std::vector<Point>& points) {
  Rect box{points.front().x, points.front().y, points.front().x, points.front().y};
  for (const Point& p : points) {
    box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y)};
  }
  return box;
}

// Holds when the four points visit each corner of their box once along horizontal or vertical
// edges, in either direction and from any corner, as (0,0), (4,0), (4,3), (0,3) do. Comparisons
// are exact, so a slightly tilted rectangle counts as a polygon.
bool is_axis_aligned_rectangle(const std::vector<Point>& ring) {
  if (ring.size() != 4) return false;
  const Rect box = box_of(ring);
  // In a flat box left equals right or top equals bottom, and the corner lookup below could not
  // tell the sides apart.
  if (box.right == box.left || box.bottom == box.top) return false;
  bool corners[2][2] = {};
  for (std::size_t i = 0; i < 4; ++i) {
    const Point& a = ring[i];
    const Point& b = ring[(i + 1) % 4];
    if (same(a, b) || (a.x != b.x && a.y != b.y)) return false;
    const bool on_x = a.x == box.left || a.x == box.right;
    const bool on_y = a.y == box.top || a.y == box.bottom;
    if (!on_x || !on_y) return false;
    bool& corner = corners[a.x == box.right][a.y == box.bottom];
    // Catches a ring that doubles back: (0,0), (4,0), (0,0), (0,3) has only straight edges but
    // visits one corner twice.
    if (corner) return false;
    corner = true;
  }
  return true;
}

bool clips_are_linear(const PathObject& path) {
  // An empty clip stack passes, so an unclipped path is not held back here.
  return std::all_of(path.clip_paths.begin(), path.clip_paths.end(), [](const nimbel::common::ClipPath& clip) {
    const auto linear = parse_linear_commands(clip.commands);
    return linear && linear->closed && linear->points.size() >= 3;
  });
}

// Step 10.3: counts and the first reason the commands cannot be read.
std::optional<Reason> scan_commands(const PathObject& path, Geometry& geometry, SourcePathPaintRecord& record) {
  bool open = false;
  bool bad_point = false;
  bool bad_command = false;
  for (const PathCommand& command : path.commands) {
    for (const Point& p : command.points) bad_point = bad_point || !finite(p);
    switch (command.type) {
      case ShapeType::kMoveTo:
        // Counts are added to what the record already holds, so it must arrive with zero counts
        // and be used for one build only.
        ++record.subpath_count;
        open = true;
        break;
      case ShapeType::kCurveTo:
        record.has_curves = true;
        break;
      case ShapeType::kClose:
        // A close counts only while a subpath is open, so a second close in a row adds nothing.
        if (open) ++record.closed_subpath_count;
        open = false;
        break;
      case ShapeType::kLineTo:
        break;
      default:
        bad_command = true;
    }
  }
  geometry.subpath_count = record.subpath_count;
  // Checked only after the whole loop, so the counts are complete even when a reason is returned.
  // A bad coordinate takes precedence over an unsupported command.
  if (bad_point) return Reason::kInvalidCoordinate;
  if (bad_command) return Reason::kUnsupportedCommand;
  return std::nullopt;
}

// Step 10.4: the clip must have been applied as a stack of closed straight polygons.
std::optional<Reason> check_clip(const PathObject& path, SourcePathPaintRecord& record) {
  // Adds a blocker only if it is not listed yet, which keeps the record's list free of repeats.
  auto raise = [&record](SourcePathPaintBlocker blocker) {
    if (std::find(record.blockers.begin(), record.blockers.end(), blocker) == record.blockers.end()) {
      record.blockers.push_back(blocker);
    }
  };
  if (path.clip_state == PathClipState::kPending) {
    raise(SourcePathPaintBlocker::kClipGeometryNotApplied);
    return Reason::kClipNotApplied;
  }
  if (path.clip_state == PathClipState::kNotApplied) {
    raise(SourcePathPaintBlocker::kClipGeometryFailed);
    return Reason::kClipFailed;
  }
  if (!clips_are_linear(path)) {
    raise(SourcePathPaintBlocker::kClipGeometryComplex);
    return Reason::kComplexClip;
  }
  return std::nullopt;
}

std::optional<Reason> build_linear_support(const PathObject& path, Geometry& geometry) {
  // More than one subpath is refused before parsing, which would otherwise report the second move
  // as incomplete geometry.
  if (geometry.subpath_count >= 2) return Reason::kMultipleSubpaths;
  const std::optional<LinearPath> linear = parse_linear_commands(path.commands);
  if (!linear) return Reason::kOpenOrIncompleteGeometry;
  const auto& points = linear->points;
  if (linear->closed) {
    if (points.size() < 3) return Reason::kOpenOrIncompleteGeometry;
    geometry.kind = is_axis_aligned_rectangle(points) ? Kind::kAxisAlignedRect : Kind::kClosedLinePolygon;
  } else if (points.size() == 2 && !same(points[0], points[1])) {
    geometry.kind = Kind::kLineSegment;
  } else {
    return Reason::kOpenOrIncompleteGeometry;
  }
  geometry.points = points;
  // Replaces the path's own box, set earlier by classify, with the box of the parsed vertices.
  geometry.bbox = box_of(points);
  geometry.bbox_valid = true;
  // A line segment is never marked filled, even if the path carries a fill.
  geometry.filled = path.has_fill && linear->closed;
  geometry.even_odd = path.even_odd_fill;
  return std::nullopt;
}

Point midpoint_of(const Segment& s) {
  if (s.kind == 0) return {(s.start.x + s.end.x) / 2.0f, (s.start.y + s.end.y) / 2.0f};
  // The weights are those of a cubic at t = 1/2. For x values 0, 0, 8, 8 the sum is 0 + 0 + 3 + 1
  // = 4.
  const auto mid = [](float a, float b, float c, float d) {
    return static_cast<float>(0.125L * a + 0.375L * b + 0.375L * c + 0.125L * d);
  };
  return {mid(s.start.x, s.control1.x, s.control2.x, s.end.x), mid(s.start.y, s.control1.y, s.control2.y, s.end.y)};
}

// Step 10.8, first part: the boundary segments and the interior candidates; false when the
// commands do not close into segments.
bool collect_bezier_segments(const std::vector<PathCommand>& commands, std::vector<Segment>& segments,
                             std::vector<Point>& candidates) {
  Point current;
  Point start;
  bool open = false;
  auto append = [&](Segment segment) {
    candidates.push_back(midpoint_of(segment));
    segments.push_back(segment);
    // Moves the pen to the segment's end, where the next segment starts.
    current = segment.end;
  };
  // Adds the straight edge back to the subpath's start unless the pen is already there. With a
  // start at (0,0) and the pen at (0,3), the edge (0,3) to (0,0) is added. The subpath then counts
  // as finished, so drawing on needs a new move.
  auto close_back = [&]() {
    if (open && !same(current, start)) append({0, current, {}, {}, start});
    open = false;
  };
  for (const PathCommand& command : commands) {
    const std::size_t n = command.points.size();
    if (command.type == ShapeType::kMoveTo && n == 1) {
      close_back();
      start = current = command.points[0];
      open = true;
      candidates.push_back(start);
    } else if (command.type == ShapeType::kLineTo && n == 1 && open) {
      append({0, current, {}, {}, command.points[0]});
    } else if (command.type == ShapeType::kCurveTo && n == 3 && open) {
      append({1, current, command.points[0], command.points[1], command.points[2]});
    } else if (command.type == ShapeType::kClose && n == 0 && open) {
      close_back();
    } else {
      // A wrong number of points, or drawing without an open subpath, fails the whole path;
      // segments collected so far stay in the output for the caller to clear.
      return false;
    }
  }
  // A last subpath left open is closed as well, since filling closes open subpaths. A path made of
  // moves alone ends with no segments and fails below.
  close_back();
  return !segments.empty() && std::all_of(segments.begin(), segments.end(), [](const Segment& s) {
    return finite(s.start) && finite(s.control1) && finite(s.control2) && finite(s.end);
  });
}

Real cubic_at(Real a, Real b, Real c, Real d, Real t) {
  const Real u = 1.0L - t;
  return u * u * u * a + 3.0L * u * u * t * b + 3.0L * u * t * t * c + t * t * t * d;
}

// Parameters in (0, 1) where the segment's y turns, sorted and distinct.
std::vector<Real> y_turns(const Segment& s) {
  std::vector<Real> roots;
  if (s.kind == 0) return roots;
  // dy/dt / 3 = a t^2 + b t + c
  const Real p0 = s.start.y, p1 = s.control1.y, p2 = s.control2.y, p3 = s.end.y;
  // Coefficients from expanding the cubic's derivative in powers of t. For y values 0, 4, 4, 0
  // they are a = 0, b = -8 and c = 4, so the linear case applies and gives the turn at t = 0.5.
  const Real a = -p0 + 3.0L * p1 - 3.0L * p2 + p3;
  const Real b = 2.0L * (p0 - 2.0L * p1 + p2);
  const Real c = p1 - p0;
  if (a == 0.0L) {
    if (b != 0.0L) roots.push_back(-c / b);
  } else {
    const Real disc = b * b - 4.0L * a * c;
    // A negative discriminant means y never turns, and the curve stays in one piece.
    if (disc >= 0.0L) {
      const Real root = std::sqrt(disc);
      roots.push_back((-b - root) / (2.0L * a));
      roots.push_back((-b + root) / (2.0L * a));
    }
  }
  // The ends 0 and 1 are left out because monotone_pieces adds them itself. Written as a negated
  // test, it also removes a root that is not a number.
  std::erase_if(roots, [](Real t) { return !(t > 0.0L && t < 1.0L); });
  std::sort(roots.begin(), roots.end());
  // A double root is found twice and would otherwise cut out a piece of zero length.
  roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
  return roots;
}

// A stretch of one segment over which y only rises or only falls, with its ends evaluated once,
// and bounds that every x evaluated on the segment lies within.
struct MonotonePiece {
  // Points into the segment vector, which must neither change nor move while the pieces are in
  // use.
  const Segment* segment;
  Real t0;
  Real t1;
  Real y0;
  Real y1;
  Real x_low;
  Real x_high;
};

Real x_at(const Segment& s, Real t) {
  return s.kind == 0 ? s.start.x + (s.end.x - s.start.x) * t : cubic_at(s.start.x, s.control1.x, s.control2.x, s.end.x, t);
}

Real y_at(const Segment& s, Real t) {
  return s.kind == 0 ? s.start.y + (s.end.y - s.start.y) * t : cubic_at(s.start.y, s.control1.y, s.control2.y, s.end.y, t);
}

// The segment lies in the hull of its control points; the margin covers the rounding of x_at
// (the float difference of a line's ends, the extended-precision cubic).
std::pair<Real, Real> x_bounds(const Segment& s) {
  Real low = std::min(s.start.x, s.end.x);
  Real high = std::max(s.start.x, s.end.x);
  if (s.kind != 0) {
    low = std::min({low, static_cast<Real>(s.control1.x), static_cast<Real>(s.control2.x)});
    high = std::max({high, static_cast<Real>(s.control1.x), static_cast<Real>(s.control2.x)});
  }
  // The margin grows with the coordinates: bounds of 500 and 500 give 1000 * 2^-20, about 0.001.
  const Real margin = (std::fabs(low) + std::fabs(high)) * std::ldexp(1.0L, -20);
  return {low - margin, high + margin};
}

std::vector<MonotonePiece> monotone_pieces(const std::vector<Segment>& segments) {
  std::vector<MonotonePiece> pieces;
  for (const Segment& s : segments) {
    std::vector<Real> cuts = y_turns(s);
    // The cuts become 0, the turns, 1. A curve with y values 0, 4, 4, 0 has cuts 0, 0.5, 1 and so
    // two pieces, one rising from 0 to 3 and one falling back to 0.
    cuts.insert(cuts.begin(), 0.0L);
    cuts.push_back(1.0L);
    const auto [x_low, x_high] = x_bounds(s);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
      pieces.push_back({&s, cuts[i], cuts[i + 1], y_at(s, cuts[i]), y_at(s, cuts[i + 1]), x_low, x_high});
    }
  }
  return pieces;
}

// Running result for one point and its ray to the right. A rejected point lies on or too near the
// boundary; an ambiguous one has a ray passing too near a piece's end to count crossings reliably.
// Parity serves the even-odd rule, winding the nonzero rule.
struct PointTest {
  bool rejected = false;
  bool ambiguous = false;
  bool parity = false;
  long winding = 0;

  void cross_right(bool rising) {
    parity = !parity;
    winding += rising ? 1 : -1;
  }
};

void test_piece(const MonotonePiece& piece, Real px, Real py, Real tol, PointTest& test) {
  const Segment& s = *piece.segment;
  const Real y0 = piece.y0;
  const Real y1 = piece.y1;
  const Real low = std::min(y0, y1);
  const Real high = std::max(y0, y1);
  // A flat piece runs parallel to the ray and adds no crossing; it matters only when the point
  // lies on it within the tolerance.
  if (y0 == y1) {
    const Real xa = std::min(x_at(s, piece.t0), x_at(s, piece.t1));
    const Real xb = std::max(x_at(s, piece.t0), x_at(s, piece.t1));
    if (std::fabs(py - y0) <= tol && px >= xa - tol && px <= xb + tol) test.rejected = true;
    return;
  }
  if (py < low - tol || py > high + tol) return;
  // At such a height the ray passes close to where pieces join, and rounding could count the joint
  // twice or not at all. The point is given up rather than guessed.
  if (std::fabs(py - low) <= tol || std::fabs(py - high) <= tol) {
    test.ambiguous = true;
    return;
  }
  const bool rising = y1 > y0;
  // Wholly clear of the point on one side: the crossing's x need not be found.
  if (piece.x_low - px > tol) {
    test.cross_right(rising);
    return;
  }
  // A piece wholly to the left is never met by a ray going right.
  if (px - piece.x_high > tol) return;
  Real lo = piece.t0;
  Real hi = piece.t1;
  // Finds where the piece reaches the point's height. Comparing with the direction keeps lo before
  // the crossing either way: on a falling piece, a middle still above the point moves lo, not hi.
  for (int step = 0; step < kBisectionSteps; ++step) {
    const Real mid = (lo + hi) / 2.0L;
    ((y_at(s, mid) < py) == rising ? lo : hi) = mid;
  }
  const Real x = x_at(s, (lo + hi) / 2.0L);
  if (std::fabs(x - px) <= tol) {
    // The crossing is at the point itself, so the point is on the outline and cannot prove
    // interior area.
    test.rejected = true;
  } else if (x > px) {
    test.cross_right(rising);
  }
}

Real tolerance_at(Real px, Real py) {
  // Scales with the larger coordinate but never drops below the value for 1: 64 * 2^-23 is about
  // 0.0000076, and a coordinate of 1000 gives about 0.0076.
  return kToleranceUnits * kFloatEpsilon * std::max({1.0L, std::fabs(px), std::fabs(py)});
}

// The pieces grouped by height: a band lists, in piece order, every piece whose y range widened
// by the margin meets it, so a point is tested only against its band's pieces. There are as many
// bands as pieces (at most kMaxBands), halved while the pieces would be listed more than
// kSpreadPerPiece times each on average: tall pieces share fewer, wider bands.
class PieceBands {
 public:
  PieceBands(const std::vector<MonotonePiece>& pieces, Real margin) : margin_(margin) {
    if (pieces.empty()) return;
    bottom_ = low_of(pieces.front());
    top_ = high_of(pieces.front());
    for (const MonotonePiece& piece : pieces) {
      bottom_ = std::min(bottom_, low_of(piece));
      top_ = std::max(top_, high_of(piece));
    }
    std::size_t count = std::clamp<std::size_t>(pieces.size(), 1, kMaxBands);
    while (true) {
      use_band_count(count);
      // A single band ends the loop whatever the spread, and since halving always reaches one
      // band, the loop terminates.
      if (count_ <= 1 || listed_entries(pieces) <= kSpreadPerPiece * pieces.size()) break;
      count = (count + 1) / 2;
    }
    list(pieces);
  }

  // A height outside the covered range falls into the nearest end band, where test_piece still
  // discards the pieces out of reach.
  std::span<const std::uint32_t> near(Real y) const {
    if (starts_.empty()) return {};
    const std::size_t band = band_of(y);
    return std::span<const std::uint32_t>(entries_).subspan(starts_[band], starts_[band + 1] - starts_[band]);
  }

 private:
  static constexpr std::size_t kMaxBands = 4096;
  static constexpr std::size_t kSpreadPerPiece = 16;

  Real low_of(const MonotonePiece& piece) const { return std::min(piece.y0, piece.y1) - margin_; }
  Real high_of(const MonotonePiece& piece) const { return std::max(piece.y0, piece.y1) + margin_; }

  void use_band_count(std::size_t count) {
    // If the range has no height, the scale is zero and everything goes into one band, which
    // avoids a division by zero.
    scale_ = top_ > bottom_ ? static_cast<Real>(count) / (top_ - bottom_) : 0.0L;
    count_ = scale_ > 0.0L ? count : 1;
  }

  std::size_t listed_entries(const std::vector<MonotonePiece>& pieces) const {
    std::size_t entries = 0;
    for (const MonotonePiece& piece : pieces) entries += band_of(high_of(piece)) - band_of(low_of(piece)) + 1;
    return entries;
  }

  // Each band's pieces, in piece order, as the run of `entries_` from `starts_[band]`.
  void list(const std::vector<MonotonePiece>& pieces) {
    std::vector<std::pair<std::size_t, std::size_t>> reach;  // each piece's first and last band
    reach.reserve(pieces.size());
    // Counts go one slot ahead so that the running sum turns them into start offsets. Bands
    // holding 2, 0 and 3 pieces give 0, 2, 2, 5, and the last value is the total.
    starts_.assign(count_ + 1, 0);
    for (const MonotonePiece& piece : pieces) {
      const auto& [first, last] = reach.emplace_back(band_of(low_of(piece)), band_of(high_of(piece)));
      for (std::size_t band = first; band <= last; ++band) ++starts_[band + 1];
    }
    for (std::size_t band = 0; band < count_; ++band) starts_[band + 1] += starts_[band];
    entries_.resize(starts_.back());
    // Separate write positions, because starts_ must keep the offsets that near reads.
    std::vector<std::size_t> next(starts_.begin(), starts_.end() - 1);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      for (std::size_t band = reach[i].first; band <= reach[i].second; ++band) {
        entries_[next[band]++] = static_cast<std::uint32_t>(i);
      }
    }
  }

  // Monotone in y, so a piece reaching y is listed in y's band.
  std::size_t band_of(Real y) const {
    if (count_ <= 1) return 0;
    const Real position = (y - bottom_) * scale_;
    if (!(position > 0.0L)) return 0;
    // Limited before the conversion so that the value fits the integer type. The very top of the
    // range gives exactly count_ and belongs to the last band.
    return std::min(count_ - 1, static_cast<std::size_t>(std::min(position, static_cast<Real>(count_))));
  }

  Real margin_;
  Real bottom_ = 0.0L;
  Real top_ = 0.0L;
  Real scale_ = 0.0L;
  std::size_t count_ = 1;
  std::vector<std::size_t> starts_;
  std::vector<std::uint32_t> entries_;
};

bool is_fill_witness(const Point& p, const std::vector<MonotonePiece>& pieces, const PieceBands& bands,
                     bool even_odd) {
  const Real px = p.x;
  const Real py = p.y;
  const Real tol = tolerance_at(px, py);
  PointTest test;
  for (const std::uint32_t index : bands.near(py)) {
    test_piece(pieces[index], px, py, tol, test);
    // Rejection is final, while an ambiguous result lets the loop go on and is judged at the end.
    if (test.rejected) return false;
  }
  // The rules differ where outlines overlap: inside two nested rings of the same direction the
  // winding is 2, which is filled under nonzero but not under even-odd.
  return !test.ambiguous && (even_odd ? test.parity : test.winding != 0);
}

std::optional<Reason> build_bezier_support(const PathObject& path, Geometry& geometry) {
  std::vector<Point> candidates;
  if (!collect_bezier_segments(path.commands, geometry.segments, candidates)) {
    // Parsing may fail halfway, and a partial boundary must not stay in the geometry.
    geometry.segments.clear();
    return Reason::kOpenOrIncompleteGeometry;
  }
  candidates.push_back({(path.bbox.left + path.bbox.right) / 2.0f, (path.bbox.top + path.bbox.bottom) / 2.0f});
  geometry.kind = Kind::kClosedBezierPath;
  geometry.filled = path.has_fill;
  geometry.even_odd = path.even_odd_fill;
  std::vector<Point> controls;
  for (const Segment& s : geometry.segments) {
    controls.push_back(s.start);
    // A straight segment's control points carry no shape and would wrongly stretch the box and
    // hull.
    if (s.kind == 1) {
      controls.push_back(s.control1);
      controls.push_back(s.control2);
    }
    controls.push_back(s.end);
  }
  // A cubic lies within the hull of its control points, so this box contains the whole curve but
  // may be larger than it.
  geometry.bbox = box_of(controls);
  geometry.bbox_valid = true;
  // Removing duplicates needs equal points side by side, and control_point_hull relies on this
  // order by x, then y.
  std::sort(controls.begin(), controls.end(), [](const Point& a, const Point& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  controls.erase(std::unique(controls.begin(), controls.end(), same), controls.end());
  geometry.control_points = controls;
  geometry.control_hull = control_point_hull(controls);
  const Point centre{(geometry.bbox.left + geometry.bbox.right) / 2.0f, (geometry.bbox.top + geometry.bbox.bottom) / 2.0f};
  std::vector<Point> tests = {centre};
  // Candidates on the outline would be rejected, so each is pulled halfway to the box centre: with
  // centre (4,4), candidate (0,4) is tested as (2,4).
  for (const Point& c : candidates) tests.push_back({(centre.x + c.x) / 2.0f, (centre.y + c.y) / 2.0f});
  const std::vector<MonotonePiece> pieces = monotone_pieces(geometry.segments);
  Real widest_tolerance = 0.0L;
  for (const Point& p : tests) widest_tolerance = std::max(widest_tolerance, tolerance_at(p.x, p.y));
  // The bands must be widened by at least the largest tolerance among the test points, or a piece
  // close enough to reject a point might be absent from its band.
  const PieceBands bands(pieces, 2.0L * widest_tolerance);
  std::unordered_set<std::uint64_t> known;
  for (const Point& p : tests) {
    if (!is_fill_witness(p, pieces, bands, geometry.even_odd)) continue;
    // Different candidates can land on the same point, which is kept once, in test order with the
    // centre first. Finding no witness is no failure; the support stays a closed Bezier path with
    // an empty list.
    if (known.insert(equality_key(p)).second) geometry.fill_witnesses.push_back(p);
  }
  return std::nullopt;
}

// Twice the signed area of the triangle o, a, b: positive for a counterclockwise turn with y
// pointing up, zero for points in line. Widening before the subtraction avoids float rounding.
Real cross(const Point& o, const Point& a, const Point& b) {
  return (static_cast<Real>(a.x) - o.x) * (static_cast<Real>(b.y) - o.y) -
         (static_cast<Real>(a.y) - o.y) * (static_cast<Real>(b.x) - o.x);
}

std::optional<Reason> classify(const PathObject& path, Geometry& geometry, SourcePathPaintRecord& record) {
  const Rect& b = path.bbox;
  // Stored first so that a path later found unknown still carries its box and stroke.
  geometry.bbox = b;
  geometry.bbox_valid = std::isfinite(b.left) && std::isfinite(b.top) && std::isfinite(b.right) &&
                        std::isfinite(b.bottom) && b.left <= b.right && b.top <= b.bottom;
  geometry.stroked = path.has_stroke;
  geometry.stroke_width = path.stroke_width;
  // Has to run first, because the choices below read has_curves and the subpath count it sets.
  if (const auto reason = scan_commands(path, geometry, record)) return reason;
  if (const auto reason = check_clip(path, record)) return reason;
  if (!record.has_curves) return build_linear_support(path, geometry);
  // Curves are described only by their filled interior, so an unfilled curved path stays unknown
  // even if it is stroked.
  if (!path.has_fill) return Reason::kBezierGeometry;
  if (!geometry.bbox_valid) return Reason::kOpenOrIncompleteGeometry;
  return build_bezier_support(path, geometry);
}

}  // namespace

// Expects distinct points sorted by x, then y. One chain is built from left to right and one back,
// dropping a point that makes no left turn, so points along an edge disappear too. The corners of
// a 4 by 4 square plus (2,2) give (0,0), (4,0), (4,4), (0,4). Fewer than three points are returned
// unchanged.
std::vector<Point> control_point_hull(const std::vector<Point>& points) {
  if (points.size() < 3) return points;
  std::vector<Point> lower;
  std::vector<Point> upper;
  for (const Point& p : points) {
    while (lower.size() >= 2 && cross(lower[lower.size() - 2], lower.back(), p) <= 0.0L) lower.pop_back();
    lower.push_back(p);
  }
  for (auto it = points.rbegin(); it != points.rend(); ++it) {
    while (upper.size() >= 2 && cross(upper[upper.size() - 2], upper.back(), *it) <= 0.0L) upper.pop_back();
    upper.push_back(*it);
  }
  // Each chain ends on the point where the other begins, so both last points go to avoid repeats.
  lower.pop_back();
  upper.pop_back();
  lower.insert(lower.end(), upper.begin(), upper.end());
  return lower;
}

// The record's clipped_out flag must be set beforehand; a clipped-out path skips the scan, so its
// counts stay as they were. On failure the geometry keeps whatever classify had stored, and only
// its kind says that it is unknown.
SourcePathPaintSnapshot::SupportGeometry build_support_geometry(const PathObject& path, SourcePathPaintRecord& record) {
  Geometry geometry;
  if (record.clipped_out) {
    geometry.kind = Kind::kEmpty;
  } else if (const auto reason = classify(path, geometry, record)) {
    geometry.kind = Kind::kUnknown;
    record.unknown_reason = *reason;
  }
  record.support_kind = geometry.kind;
  return geometry;
}

}  // namespace morvent::conversion::docx
