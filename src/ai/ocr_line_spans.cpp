// One recognised OCR line into spans: its reading axis, its orientation and its split at wide
// word gaps.
#include <algorithm>
#include <cmath>
#include <optional>

#include "ai/ocr_axis_geometry.h"
#include "ai/ocr_spans.h"
#include "model/text_orientation.h"

namespace morvent::utils {
namespace {

using nimbel::common::Orientation;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

// Turns each recognised line into one or more text spans. The detection quad and the word boxes
// give a reading axis, the axis or the box shape gives the orientation, and the gaps between words
// decide where the line is cut. The steps run in that order because each uses the result of the
// one before. Every piece of a line is built under the same key, which also files the axis in the
// caller's map. Whether that map is given also steers the work: without it a vertical line is not
// cut at all.
double length(const Point& p) { return std::hypot(double(p.x), double(p.y)); }

Point minus(const ox_point& a, const ox_point& b) { return {float(a.x - b.x), float(a.y - b.y)}; }

Point plus(const Point& a, const Point& b) { return {a.x + b.x, a.y + b.y}; }

// Axis-aligned bounds of the quad. The inverted infinite start lets the first point set all four
// sides: (10,20), (110,24), (109,44), (9,40) give left 9, top 20, right 110, bottom 44.
Rect line_box(const ox_ocr_det& detection) {
  Rect box{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const ox_point& p : detection.points) {
    box.left = std::min(box.left, float(p.x));
    box.top = std::min(box.top, float(p.y));
    box.right = std::max(box.right, float(p.x));
    box.bottom = std::max(box.bottom, float(p.y));
  }
  return box;
}

// Keeps one box per word, even for a word with empty text, in the recognised order that the axis
// search relies on.
std::vector<Rect> word_boxes(const ox_ocr_rec& recognition) {
  std::vector<Rect> boxes;
  for (int k = 0; k < OcrSpans::word_count(recognition); ++k) boxes.push_back(OcrSpans::word_box(recognition.words[k]));
  return boxes;
}

// Compares sizes only, so a direction and its reverse give the same answer. An exact diagonal
// counts as horizontal.
bool horizontal_leaning(const Point& p) { return std::fabs(p.y) <= std::fabs(p.x); }

// Whether the word axis covers the words' text better than the quad's elongation says the
// quad direction does: the words' extent on the axis against characters times font size.
bool word_axis_covers_text(const ox_ocr_rec& recognition, const Point& word_axis, double quad_long,
                           double quad_short) {
  std::size_t characters = 0;
  for (int k = 0; k < OcrSpans::word_count(recognition); ++k) characters += OcrSpans::word_text(recognition.words[k]).size();
  const double font_size = recognition.font_size;
  // Without characters or a positive font size the division for the coverage below has no meaning,
  // so the quad direction is kept.
  if (!std::isfinite(quad_short) || characters == 0 || !std::isfinite(font_size) || font_size <= 0.0) {
    return false;
  }
  double start = INFINITY;
  double end = -INFINITY;
  for (const Rect& box : word_boxes(recognition)) {
    const OcrAxisExtent extent = OcrAxisGeometry::project_ocr_rect_to_axis(box, word_axis);
    if (!extent.valid) continue;
    start = std::min(start, double(extent.start));
    end = std::max(end, double(extent.end));
  }
  // Still infinite when no box could be projected. An extent of zero length is refused too.
  if (!std::isfinite(start) || !std::isfinite(end) || !(start < end)) return false;
  const double longer = std::max(quad_short, quad_long);
  // The caller passes a long side above zero, so the division holds. Example: sides 200 and 40
  // give (200 - 40) / 200 = 0.8. Ten characters at font size 20 should fill 200; words spanning
  // 180 on the axis give 0.9, so the word axis wins.
  const double elongation = (longer - std::min(quad_short, quad_long)) / longer;
  // The cap at 1 with the strict comparison below means a quad whose short side is zero,
  // elongation 1, keeps its own direction.
  const double coverage = std::min(1.0, (end - start) / (double(characters) * font_size));
  return coverage > elongation;
}

// The line's unit reading direction in image coordinates (y down): from the word centres, the
// quad's sides, or both when they disagree.
std::optional<Point> reading_axis(const ox_ocr_det& detection, const ox_ocr_rec& recognition) {
  std::optional<Point> word_axis;
  // One word centre gives no direction, so at least two words are needed. Otherwise the quad
  // decides alone.
  if (OcrSpans::word_count(recognition) >= 2) {
    Point axis;
    if (OcrAxisGeometry::resolve_ordered_ocr_rect_axis(word_boxes(recognition), axis)) word_axis = axis;
  }
  const ox_point* p = detection.points;
  // Adding opposite sides evens out a skewed quad: t runs from p0 to p1 and from p3 to p2, s from
  // p0 to p3 and from p1 to p2. With points (0,0), (100,10), (100,50), (0,40), t is (200,20) and s
  // is (0,80), so t wins and the unit axis is about (0.995, 0.1). Both sums hold two sides, which
  // leaves their ratio unchanged.
  const Point t = plus(minus(p[1], p[0]), minus(p[2], p[3]));
  const Point s = plus(minus(p[3], p[0]), minus(p[2], p[1]));
  const Point d = length(t) >= length(s) ? t : s;
  const double n = length(d);
  // Written as a negation so that NaN lands here along with a zero length. The result may then be
  // empty, which callers must handle.
  if (!(std::isfinite(n) && n > 0.0)) return word_axis;
  const Point u{float(d.x / n), float(d.y / n)};
  if (!std::isfinite(u.x) || !std::isfinite(u.y)) return std::nullopt;
  if (!word_axis) return u;
  const bool agree = horizontal_leaning(u) == horizontal_leaning(*word_axis);
  // The word axis is preferred on agreement because it follows the order of the words, while the
  // quad only tells which side is longer.
  if (agree) return word_axis;
  const double shorter = std::min(length(t), length(s));
  return word_axis_covers_text(recognition, *word_axis, n, shorter) ? word_axis : u;
}

Orientation line_orientation(const std::wstring& text, const Rect& box, bool has_axis_map,
                             const std::optional<Point>& axis) {
  // A single character tells nothing about the line direction, so it is horizontal whatever its
  // axis or box.
  if (text.size() < 2) return Orientation::kHorizontal;
  // With an axis the steeper component decides, and a tie is horizontal. The box shape is used
  // when there is no map or no axis was found.
  if (has_axis_map && axis) {
    return std::fabs(axis->x) < std::fabs(axis->y) ? Orientation::kVertical : Orientation::kHorizontal;
  }
  return TextOrientation::cal_text_line_orientation_by_rect(box, TextOrientation::kHorizontalRatio,
                                                            TextOrientation::kVerticalRatio);
}

struct WordMeasures {
  float average_char = 0.0f;  // extent per character along the line
  float thickness = 1.0f;     // first word across the line, at least 1
  int characters = 0;
  // Set by the digits 0 to 9 only, and it turns off the label-line cuts.
  bool has_digit = false;
};

float along_extent(const Rect& box, bool vertical, const std::optional<Point>& axis) {
  // Once an axis is given, `vertical` plays no part, so a slanted line is measured along its own
  // direction.
  if (!axis) return vertical ? box.height() : box.width();
  const OcrAxisExtent extent = OcrAxisGeometry::project_ocr_rect_to_axis(box, *axis);
  return extent.valid ? std::max(0.0f, extent.end - extent.start) : 0.0f;
}

// Needs at least one word, since the first one is read without a check. span_starts is called only
// for two or more.
WordMeasures measure_words(const ox_ocr_rec& recognition, bool vertical, const std::optional<Point>& axis) {
  WordMeasures m;
  float extents = 0.0f;
  for (int k = 0; k < OcrSpans::word_count(recognition); ++k) {
    const std::wstring text = OcrSpans::word_text(recognition.words[k]);
    if (text.empty()) continue;
    extents += along_extent(OcrSpans::word_box(recognition.words[k]), vertical, axis);
    m.characters += int(text.size());
    m.has_digit = m.has_digit || std::any_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
  }
  m.average_char = m.characters > 0 ? extents / float(m.characters) : 0.0f;
  const Rect first = OcrSpans::word_box(recognition.words[0]);
  // The floor of 1 keeps the wide-gap threshold at 1.5 pixels or more even for a flat first box.
  m.thickness = std::max(1.0f, vertical ? first.width() : first.height());
  return m;
}

float word_gap(const Rect& previous, const Rect& current, bool vertical, const std::optional<Point>& axis) {
  if (axis) {
    const OcrAxisExtent a = OcrAxisGeometry::project_ocr_rect_to_axis(previous, *axis);
    const OcrAxisExtent b = OcrAxisGeometry::project_ocr_rect_to_axis(current, *axis);
    // Overlapping words, or words running against the axis, count as gap 0 and cause no cut.
    return a.valid && b.valid ? std::max(0.0f, b.start - a.end) : 0.0f;
  }
  // Without an axis the words may run down or up, so the larger of the two differences is the real
  // gap. It is negative when they overlap.
  if (vertical) return std::max(current.top - previous.bottom, previous.top - current.bottom);
  return current.left - previous.right;
}

// Indices of the words that open a span: 0, then every word after a wide gap, or after a
// moderate gap in a short label line without digits.
std::vector<int> span_starts(const ox_ocr_rec& recognition, const Rect& box, bool vertical,
                             const std::optional<Point>& axis) {
  const WordMeasures m = measure_words(recognition, vertical, axis);
  // Example: thickness 20 and 10 per character give a wide gap of max(30, 40) = 40, a small one of
  // 7 and a middle one of max(9, 8) = 9. A gap of 45 cuts in every line, a gap of 12 only in a
  // short label line.
  const float big_gap = std::max(1.5f * m.thickness, 4.0f * m.average_char);
  const float small_gap = 0.7f * m.average_char;
  const float middle_gap = std::max(0.45f * m.thickness, 0.8f * m.average_char);
  const bool label_line = m.characters <= 16 && !m.has_digit;
  const float w = box.width();
  std::vector<int> starts{0};
  for (int k = 1; k < OcrSpans::word_count(recognition); ++k) {
    const float gap = word_gap(OcrSpans::word_box(recognition.words[k - 1]),
                               OcrSpans::word_box(recognition.words[k]), vertical, axis);
    if (gap > big_gap) {
      starts.push_back(k);
      continue;
    }
    if (vertical || m.average_char <= 0.0f || gap <= small_gap || !label_line) continue;
    const bool short_words = OcrSpans::word_text(recognition.words[k - 1]).size() <= 12 &&
                             OcrSpans::word_text(recognition.words[k]).size() <= 12;
    // A line starting beyond twice its own width from the left needs less: with width 100 and left
    // 250, a gap of 8.5 exceeds 8 and cuts although it is below the middle gap of 9.
    const bool far_right_gap = w > 0.0f && box.left > 2.0f * w && gap > 0.08f * w;
    if (short_words && (far_right_gap || gap > middle_gap)) starts.push_back(k);
  }
  return starts;
}

}  // namespace

void OcrSpans::append_ocr_result_spans(const ox_ocr_det* detections, const ox_ocr_rec* recognitions,
                                       int count, std::vector<TextSpan>& spans, AxisMap* axis_points) {
  constexpr float kMinLineScore = 0.1f;
  for (int i = 0; i < count; ++i) {
    // The negated comparison also drops a NaN score.
    if (!(recognitions[i].score >= kMinLineScore)) continue;
    append_ocr_line_spans(detections[i], recognitions[i], std::uint64_t(i) + 1, spans, axis_points);
  }
}

void OcrSpans::append_ocr_line_spans(const ox_ocr_det& detection, const ox_ocr_rec& recognition,
                                     std::uint64_t key, std::vector<TextSpan>& spans, AxisMap* axis_points) {
  const Rect box = line_box(detection);
  const std::optional<Point> axis = reading_axis(detection, recognition);
  // A line without an axis adds no entry, so readers of the map must expect missing keys.
  if (axis && axis_points != nullptr) (*axis_points)[key] = *axis;
  const Orientation orientation = line_orientation(line_text(recognition), box, axis_points != nullptr, axis);
  const int words = word_count(recognition);
  const bool vertical = orientation == Orientation::kVertical;
  // With no words there is nothing to cut, and a vertical line without an axis map is laid out
  // from its line text instead of its words.
  if (words == 0 || (axis_points == nullptr && vertical)) {
    spans.push_back(build_ocr_line_span(recognition, box, key, orientation));
    return;
  }
  const Point* axis_pointer = axis ? &*axis : nullptr;
  std::vector<int> starts = words == 1 ? std::vector<int>{0} : span_starts(recognition, box, vertical, axis);
  // The word count closes the last range: starts 0 and 3 in a line of 5 words become 0, 3, 5 and
  // give the spans [0, 3) and [3, 5).
  starts.push_back(words);
  for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
    spans.push_back(build_ocr_span_from_words(recognition, box, starts[i], starts[i + 1], key, orientation,
                                              axis_points != nullptr, axis_pointer));
  }
}

}  // namespace morvent::utils
