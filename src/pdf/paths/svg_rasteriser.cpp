#include "pdf/paths/svg_rasteriser.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "font/ft_library.h"
#include "model/vel_logger.h"
#include "pdf/paths/svg_stroke_runs.h"
#include "pdf/paths/svg_subpaths.h"

namespace morvent::base {
namespace {

// Coordinates are clamped to this many pixels either side of the origin, four times the largest
// canvas side, and stroke widths to twice it: the renderer's fixed-point arithmetic draws nothing
// once an outline reaches past about 2^18 pixels (fills at 2^19, strokes at 2^18 were blank).
constexpr double kCoordinateLimit = 1 << 17;
// FreeType outlines count points and contours in 16-bit signed integers.
constexpr std::size_t kMaxOutlineItems = SHRT_MAX;
// The stroker's tolerance, in 26.6 units, below which a cubic's points coincide.
constexpr FT_Pos kStrokerEpsilon = 2;

FT_Pos to_fixed_26_6(double value) {
  return static_cast<FT_Pos>(
      std::lround(std::clamp(value, -kCoordinateLimit, kCoordinateLimit) * 64.0));
}

// Points come from the path reader, which accepts finite numbers only.
FT_Vector to_vector(const SvgPoint& point) {
  return {to_fixed_26_6(point.x), to_fixed_26_6(point.y)};
}

bool within_epsilon(const FT_Vector& a, const FT_Vector& b) {
  return std::abs(a.x - b.x) < kStrokerEpsilon && std::abs(a.y - b.y) < kStrokerEpsilon;
}

// One segment of a stroke run in 26.6 units.
struct FixedSegment {
  bool cubic = false;
  std::array<FT_Vector, 3> points{};  // the end alone for a line, else two controls and the end
};

// A stroke run in 26.6 units without the segments that the stroker skips: a line that does not
// move and a cubic whose points all lie within kStrokerEpsilon of the previous one. The stroker
// begins its borders at the first segment it draws, so a run of skipped segments only must never
// reach it: ending such a sub-path makes it close borders that were never begun.
struct FixedRun {
  FT_Vector start{};
  std::vector<FixedSegment> segments;
  bool closed = false;
};

FixedRun fixed_run(const SvgSubpath& run) {
  FixedRun fixed{to_vector(run.start), {}, run.closed};
  FT_Vector at = fixed.start;
  for (const SvgSegment& segment : run.segments) {
    FixedSegment piece;
    piece.cubic = segment.type == SvgSegmentType::kCubic;
    const std::size_t count = piece.cubic ? 3 : 1;
    for (std::size_t i = 0; i < count; ++i) piece.points[i] = to_vector(segment.points[i]);
    const FT_Vector& end = piece.points[count - 1];
    const bool moves = piece.cubic ? !(within_epsilon(at, piece.points[0]) &&
                                       within_epsilon(piece.points[0], piece.points[1]) &&
                                       within_epsilon(piece.points[1], end))
                                   : (end.x != at.x || end.y != at.y);
    if (!moves) continue;
    fixed.segments.push_back(piece);
    at = end;
  }
  return fixed;
}

// A run that does not move in 26.6 units, as the shortest open line the stroker draws, so that
// round and square caps still make a dot.
FixedRun fixed_dot(const FT_Vector& at) {
  FixedSegment step;
  step.points[0] = {at.x + 1, at.y};
  return {at, {step}, false};
}

unsigned div255(unsigned value) {
  value += 128;
  return (value + (value >> 8)) >> 8;
}

// A paint colour with its alpha, drawn onto a straight-alpha canvas.
struct SpanPaint {
  cv::Mat* canvas = nullptr;
  unsigned b = 0, g = 0, r = 0, alpha = 255;
};

SpanPaint paint_of(const SvgPaint& paint, cv::Mat& canvas) {
  const double alpha = std::clamp(static_cast<double>(paint.opacity), 0.0, 1.0) * 255.0;
  return {&canvas, paint.b, paint.g, paint.r, static_cast<unsigned>(std::lround(alpha))};
}

// Source-over of the paint at `source_alpha` onto one pixel, both with straight alpha. Over a
// transparent pixel the sum below is the paint itself at that alpha.
void blend_pixel(std::uint8_t* pixel, const SpanPaint& paint, unsigned source_alpha) {
  if (pixel[3] == 0) {
    pixel[0] = static_cast<std::uint8_t>(paint.b);
    pixel[1] = static_cast<std::uint8_t>(paint.g);
    pixel[2] = static_cast<std::uint8_t>(paint.r);
    pixel[3] = static_cast<std::uint8_t>(source_alpha);
    return;
  }
  const unsigned kept_alpha = div255(pixel[3] * (255 - source_alpha));
  const unsigned alpha = source_alpha + kept_alpha;
  const auto mix = [&](unsigned paint_channel, unsigned canvas_channel) {
    return static_cast<std::uint8_t>(
        (paint_channel * source_alpha + canvas_channel * kept_alpha + alpha / 2) / alpha);
  };
  pixel[0] = mix(paint.b, pixel[0]);
  pixel[1] = mix(paint.g, pixel[1]);
  pixel[2] = mix(paint.r, pixel[2]);
  pixel[3] = static_cast<std::uint8_t>(alpha);
}

void composite_spans(int y, int count, const FT_Span* spans, void* user) {
  const SpanPaint& paint = *static_cast<const SpanPaint*>(user);
  cv::Mat& canvas = *paint.canvas;
  if (y < 0 || y >= canvas.rows) return;
  cv::Vec4b* row = canvas.ptr<cv::Vec4b>(y);
  const cv::Vec4b opaque(static_cast<std::uint8_t>(paint.b), static_cast<std::uint8_t>(paint.g),
                         static_cast<std::uint8_t>(paint.r), 255);
  for (int i = 0; i < count; ++i) {
    const unsigned source_alpha = div255(spans[i].coverage * paint.alpha);
    const int first = std::max(0, static_cast<int>(spans[i].x));
    const int end = std::min(canvas.cols, static_cast<int>(spans[i].x) + spans[i].len);
    if (source_alpha == 255) {
      std::fill(row + first, row + end, opaque);
    } else if (source_alpha > 0) {
      for (int x = first; x < end; ++x) blend_pixel(row[x].val, paint, source_alpha);
    }
  }
}

// Points, tags and contour ends of one FreeType outline.
class OutlineArrays {
 public:
  void add_contour(const SvgSubpath& subpath) {
    add_point(subpath.start, FT_CURVE_TAG_ON);
    for (const SvgSegment& segment : subpath.segments) {
      if (segment.type == SvgSegmentType::kCubic) {
        add_point(segment.points[0], FT_CURVE_TAG_CUBIC);
        add_point(segment.points[1], FT_CURVE_TAG_CUBIC);
        add_point(segment.points[2], FT_CURVE_TAG_ON);
      } else {
        add_point(segment.points[0], FT_CURVE_TAG_ON);
      }
    }
    contour_ends_.push_back(points_.size() - 1);
  }

  bool fits() const {
    return points_.size() <= kMaxOutlineItems && contour_ends_.size() <= kMaxOutlineItems;
  }

  // A view of the arrays; valid while they live and only when they fit.
  FT_Outline outline(bool even_odd) {
    ends_.assign(contour_ends_.begin(), contour_ends_.end());
    FT_Outline outline{};
    outline.n_points = static_cast<short>(points_.size());
    outline.n_contours = static_cast<short>(ends_.size());
    outline.points = points_.data();
    outline.tags = tags_.data();
    outline.contours = ends_.data();
    outline.flags = even_odd ? FT_OUTLINE_EVEN_ODD_FILL : FT_OUTLINE_NONE;
    return outline;
  }

 private:
  void add_point(const SvgPoint& point, char tag) {
    points_.push_back(to_vector(point));
    tags_.push_back(tag);
  }

  std::vector<FT_Vector> points_;
  std::vector<char> tags_;
  std::vector<std::size_t> contour_ends_;
  std::vector<short> ends_;
};

// A contour too long for one outline as a polygon through every n-th of its on-curve points
// (curves become chords), so that it fits.
SvgSubpath thinned_contour(const SvgSubpath& subpath) {
  std::vector<SvgPoint> ends{subpath.start};
  for (const SvgSegment& segment : subpath.segments) {
    ends.push_back(segment.points[segment.type == SvgSegmentType::kCubic ? 2 : 0]);
  }
  const std::size_t step = ends.size() / (kMaxOutlineItems - 1) + 1;
  std::vector<SvgPoint> kept;
  for (std::size_t i = 0; i < ends.size(); i += step) kept.push_back(ends[i]);
  return polyline_subpath(kept, true);
}

FT_Stroker_LineCap ft_cap(SvgLineCap cap) {
  switch (cap) {
    case SvgLineCap::kRound:
      return FT_STROKER_LINECAP_ROUND;
    case SvgLineCap::kSquare:
      return FT_STROKER_LINECAP_SQUARE;
    case SvgLineCap::kButt:
      break;
  }
  return FT_STROKER_LINECAP_BUTT;
}

FT_Stroker_LineJoin ft_join(SvgLineJoin join) {
  switch (join) {
    case SvgLineJoin::kRound:
      return FT_STROKER_LINEJOIN_ROUND;
    case SvgLineJoin::kBevel:
      return FT_STROKER_LINEJOIN_BEVEL;
    case SvgLineJoin::kMiter:
      break;
  }
  return FT_STROKER_LINEJOIN_MITER_FIXED;  // a miter past the limit becomes a bevel
}

// Draws one shape's fill and stroke with the library's renderer and stroker.
class ShapePainter {
 public:
  ShapePainter(FT_Library library, FT_Stroker stroker, cv::Mat& canvas)
      : library_(library), stroker_(stroker), canvas_(canvas) {}

  void fill(const SvgShape& shape) {
    const std::vector<SvgSubpath> subpaths = split_subpaths(shape.segments);
    paint_ = paint_of(*shape.fill, canvas_);
    if (!subpaths.empty() && paint_.alpha > 0) fill_contours(subpaths, shape.even_odd);
  }

  void stroke(const SvgShape& shape) {
    const SvgStrokeStyle& style = shape.stroke_style;
    const double width = std::min(static_cast<double>(style.width), 2.0 * kCoordinateLimit);
    paint_ = paint_of(*shape.stroke, canvas_);
    if (!(width > 0.0) || paint_.alpha == 0) return;
    const double miter = std::clamp(static_cast<double>(style.miter_limit), 1.0, 1000.0);
    FT_Stroker_Set(stroker_, static_cast<FT_Fixed>(std::lround(width * 32.0)), ft_cap(style.cap),
                   ft_join(style.join), static_cast<FT_Fixed>(std::lround(miter * 65536.0)));
    keep_dots_ = style.cap != SvgLineCap::kButt;
    const std::vector<SvgSubpath> runs = stroke_runs(shape);
    if (!runs.empty()) stroke_runs_in_batches(runs);
  }

 private:
  void render(FT_Outline& outline) {
    FT_Raster_Params params{};
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    params.gray_spans = composite_spans;
    params.user = &paint_;
    params.clip_box = {0, 0, canvas_.cols, canvas_.rows};
    if (FT_Outline_Render(library_, &outline, &params) != 0) {
      log_format(kLogDebug, "Outline rendering failed for {} points", outline.n_points);
    }
  }

  // Contours too many for one outline are drawn in halves; one contour too long is thinned.
  void fill_contours(std::span<const SvgSubpath> subpaths, bool even_odd) {
    OutlineArrays arrays;
    for (const SvgSubpath& subpath : subpaths) arrays.add_contour(subpath);
    if (arrays.fits()) {
      FT_Outline outline = arrays.outline(even_odd);
      render(outline);
    } else if (subpaths.size() > 1) {
      const std::size_t middle = subpaths.size() / 2;
      fill_contours(subpaths.first(middle), even_odd);
      fill_contours(subpaths.subspan(middle), even_odd);
    } else {
      const SvgSubpath thinned = thinned_contour(subpaths.front());
      fill_contours(std::span(&thinned, 1), even_odd);
    }
  }

  // Runs whose stroke outline is too large for one render are drawn in halves.
  void stroke_runs_in_batches(std::span<const SvgSubpath> runs) {
    for (const SvgSubpath& run : runs) {
      if (!add_run(run)) {
        FT_Stroker_Rewind(stroker_);
        log_format(kLogDebug, "Stroker refused a run; {} runs not drawn", runs.size());
        return;
      }
    }
    FT_UInt points = 0, contours = 0;
    const bool counted = FT_Stroker_GetCounts(stroker_, &points, &contours) == 0;
    if (counted && points <= kMaxOutlineItems && contours <= kMaxOutlineItems) {
      export_and_render(points, contours);
      FT_Stroker_Rewind(stroker_);
      return;
    }
    FT_Stroker_Rewind(stroker_);
    if (runs.size() > 1) {
      const std::size_t middle = runs.size() / 2;
      stroke_runs_in_batches(runs.first(middle));
      stroke_runs_in_batches(runs.subspan(middle));
    } else if (runs.front().segments.size() > 1) {
      const auto [first, second] = split_run(runs.front());
      stroke_runs_in_batches(std::span(&first, 1));
      stroke_runs_in_batches(std::span(&second, 1));
    } else {
      log_format(kLogDebug, "Stroke of one segment has no outline of {} points", points);
    }
  }

  // Hands one run to the stroker; false when the stroker failed part-way, which leaves a
  // sub-path that must not be ended.
  bool add_run(const SvgSubpath& run) {
    FixedRun fixed = fixed_run(run);
    if (fixed.segments.empty()) {
      if (!keep_dots_) return true;
      fixed = fixed_dot(fixed.start);
    }
    if (FT_Stroker_BeginSubPath(stroker_, &fixed.start, fixed.closed ? 0 : 1) != 0) return false;
    for (FixedSegment& segment : fixed.segments) {
      FT_Vector* p = segment.points.data();
      const FT_Error error = segment.cubic ? FT_Stroker_CubicTo(stroker_, &p[0], &p[1], &p[2])
                                           : FT_Stroker_LineTo(stroker_, &p[0]);
      if (error != 0) return false;
    }
    return FT_Stroker_EndSubPath(stroker_) == 0;
  }

  void export_and_render(FT_UInt points, FT_UInt contours) {
    FT_Outline outline{};
    if (FT_Outline_New(library_, points, static_cast<FT_Int>(contours), &outline) != 0) return;
    outline.n_points = 0;
    outline.n_contours = 0;
    FT_Stroker_Export(stroker_, &outline);
    outline.flags = FT_OUTLINE_NONE;
    render(outline);
    FT_Outline_Done(library_, &outline);
  }

  FT_Library library_;
  FT_Stroker stroker_;
  cv::Mat& canvas_;
  SpanPaint paint_;
  bool keep_dots_ = false;
};

}  // namespace

SvgRasteriser::SvgRasteriser() : library_(thread_ft_library()) {
  FT_Stroker stroker = nullptr;
  if (library_ != nullptr && FT_Stroker_New(library_, &stroker) == 0) stroker_.reset(stroker);
}

bool SvgRasteriser::draw(const SvgDocument& document, cv::Mat& canvas) const {
  if (!ready() || canvas.type() != CV_8UC4 || canvas.cols > kMaxSvgCanvasSide ||
      canvas.rows > kMaxSvgCanvasSide) {
    return false;
  }
  ShapePainter painter(library_, stroker_.get(), canvas);
  for (const SvgShape& shape : document.shapes) {
    if (shape.fill) painter.fill(shape);
    if (shape.stroke) painter.stroke(shape);
  }
  return true;
}

}  // namespace morvent::base
