// Text-only floating frames moved onto the ruled box drawn around them.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/layout/path_frame.h"
#include "analysis/layout/pdf_layout.h"

namespace morvent::core {
namespace {

using nimbel::common::FatObject;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::PathGroup;
using nimbel::common::PathObject;
using nimbel::common::Rect;

// Frames and rects closer than this on every edge are the same box.
constexpr float kSameEdge = 0.5f;

// Position is the middle of the thin side, while points keeps the full length, so later tests can
// ask how far the line runs. Stroke is clamped to 0 or more by stroke_of.
struct FrameLine {
  bool vertical = false;
  float position = 0.0f;  // x of a vertical line, y of a horizontal one
  float stroke = 0.0f;
  Rect points;  // box of the path's points
};

// A candidate box with the stroke width that sets how far outside it the text may reach.
struct Frame {
  Rect rect;
  float stroke = 0.0f;
};

bool holds_text_payload(const PageObject& object) {
  return object.get_text() != nullptr || object.get_list() != nullptr || object.get_catalogue() != nullptr;
}

bool same_edges(const Rect& a, const Rect& b) {
  return std::fabs(a.left - b.left) <= kSameEdge && std::fabs(a.top - b.top) <= kSameEdge &&
         std::fabs(a.right - b.right) <= kSameEdge && std::fabs(a.bottom - b.bottom) <= kSameEdge;
}

float area(const Rect& r) { return r.width() * r.height(); }

float stroke_of(const PathObject& path) { return std::max(path.stroke_width, 0.0f); }

// Stroked paths that are axis-aligned lines, in group and path order.
std::vector<FrameLine> frame_lines(const Page& page) {
  std::vector<FrameLine> lines;
  for (const PathGroup& group : page.path_groups) {
    for (const PathObject& path : group.paths) {
      if (!path.has_stroke) continue;
      const std::optional<Rect> box = point_box(path);
      if (!box) continue;
      const float w = box->width();
      const float h = box->height();
      // The limit grows with the path, so rounding in large coordinates does not hide a line: a
      // rule 500 long may be 0.005 thick, and below 100 the floor of 0.001 applies.
      const float tolerance =
          std::max(1e-5f * std::max({w, h, path.bbox.width(), path.bbox.height()}), 0.001f);
      // A path reduced to a single point has no length on either axis and gives no line.
      if (w <= tolerance && h > 0.0f) {
        lines.push_back({true, (box->left + box->right) * 0.5f, stroke_of(path), *box});
      } else if (h <= tolerance && w > 0.0f) {
        lines.push_back({false, (box->top + box->bottom) * 0.5f, stroke_of(path), *box});
      }
    }
  }
  return lines;
}

// Starts from 0, so a group without a positive stroke width gives 0, and the match then falls back
// on its minimum allowance.
float largest_stroke(const PathGroup& group) {
  float stroke = 0.0f;
  for (const PathObject& path : group.paths) stroke = std::max(stroke, stroke_of(path));
  return stroke;
}

// The smallest framing path group the frame fits in.
std::optional<Frame> group_frame(const Page& page, const FatObject& fat) {
  std::optional<Frame> best;
  for (const PathGroup& group : page.path_groups) {
    const std::optional<Rect> found = path_group_frame(group);
    if (!found) continue;
    const float stroke = largest_stroke(group);
    // The strict comparison keeps the earlier group when two boxes have the same area, so the
    // result follows group order.
    if (fat_rect_matches_path_frame(fat, *found, stroke) && (!best || area(*found) < area(best->rect))) {
      best = Frame{*found, stroke};
    }
  }
  return best;
}

// Reach forgives corners that do not quite meet. With a vertical from 100 to 200 and a reach of 1,
// a horizontal at 99.5 still touches it, and one at 98 does not.
bool spans_rows(const FrameLine& vertical, float y, float reach) {
  return vertical.points.top - reach <= y && y <= vertical.points.bottom + reach;
}

// The box closed by two vertical lines and the nearest fitting horizontal lines above the
// frame's top and below its bottom.
std::optional<Frame> box_of_pair(const std::vector<FrameLine>& lines, const FrameLine& a, const FrameLine& b,
                                 const FatObject& fat, float margin) {
  // The two verticals come in any order and are sorted here by position. Pairs closer together
  // than a stroke, such as both sides of one thick rule, enclose nothing and are refused.
  const float left = std::min(a.position, b.position);
  const float right = std::max(a.position, b.position);
  const float s = std::max(a.stroke, b.stroke);
  const float t = std::max(s, 0.001f);
  if (!(right > left + t) || left > fat.rect.left + margin || right < fat.rect.right - margin) return std::nullopt;
  const FrameLine* top = nullptr;
  const FrameLine* bottom = nullptr;
  for (const FrameLine& h : lines) {
    if (h.vertical) continue;
    // Each horizontal is allowed its own stroke width or that of the verticals, whichever is
    // larger, as the distance by which its ends may miss them.
    const float w = std::max(h.stroke, t);
    const bool fits = h.points.left <= left + w && h.points.right >= right - w && spans_rows(a, h.position, w) &&
                      spans_rows(b, h.position, w);
    if (!fits) continue;
    // Y grows downwards, so the nearest line above has the largest position and the nearest below
    // the smallest. For a very flat frame one line can win both places; the height test after the
    // loop then refuses the box.
    if (h.position <= fat.rect.top + margin && (top == nullptr || h.position > top->position)) top = &h;
    if (h.position >= fat.rect.bottom - margin && (bottom == nullptr || h.position < bottom->position)) bottom = &h;
  }
  if (top == nullptr || bottom == nullptr) return std::nullopt;
  const float T = top->position;
  const float B = bottom->position;
  const float z = std::max({top->stroke, bottom->stroke, s});
  const float u = std::max(z, 0.001f);
  if (!(B > T + u)) return std::nullopt;
  // The horizontals were tested one at a time, so this makes sure that both verticals run the
  // whole way from the chosen top to the chosen bottom.
  for (const FrameLine* v : {&a, &b}) {
    if (v->points.top > std::min(T, B) + u || v->points.bottom < std::max(T, B) - u) return std::nullopt;
  }
  const Rect rect{left, T, right, B};
  // The margin used so far comes from the thickest line on the page. The final match uses only the
  // strokes of these four lines, which can be stricter.
  if (!rect.valid() || !fat_rect_matches_path_frame(fat, rect, z)) return std::nullopt;
  return Frame{rect, z};
}

// The smallest box that two vertical and two horizontal lines draw around the frame.
std::optional<Frame> line_frame(const std::vector<FrameLine>& lines, const FatObject& fat) {
  if (lines.empty()) return std::nullopt;
  float stroke = 0.0f;
  for (const FrameLine& line : lines) stroke = std::max(stroke, line.stroke);
  // Same formula as the allowance in fat_rect_matches_path_frame, but with the largest stroke of
  // all lines. It is therefore never smaller than the allowance of a single box, and the early
  // left and right test drops no pair the final match would accept.
  const float margin = std::max(stroke, 1.0f) + 1.0f;
  std::optional<Frame> best;
  // Each pair of verticals is tried once, and each try scans all lines for horizontals, so the
  // cost grows with the cube of the line count on heavily ruled pages.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].vertical) continue;
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      if (!lines[j].vertical) continue;
      const std::optional<Frame> box = box_of_pair(lines, lines[i], lines[j], fat, margin);
      if (box && (!best || area(box->rect) < area(best->rect))) best = box;
    }
  }
  return best;
}

// A frame that holds text and the rasterised picture of its own drawn box.
bool framed_by_own_path_picture(const FatObject& fat) {
  // At least one member must hold text and at least one must be a path image whose edges agree
  // with the frame's within kSameEdge. Other kinds of members do not matter here.
  if (!fat.rect.valid() || fat.members.empty()) return false;
  if (std::none_of(fat.members.begin(), fat.members.end(), holds_text_payload)) return false;
  return std::any_of(fat.members.begin(), fat.members.end(), [&fat](const PageObject& member) {
    const auto* image = member.get_image();
    return image != nullptr && image->is_path && same_edges(image->rect, fat.rect);
  });
}

// A single member without text, such as a picture, rules the frame out, and so does an empty
// member list, for which all_of alone would be true.
bool is_text_only_frame(const FatObject& fat) {
  return !fat.members.empty() && fat.rect.valid() &&
         std::all_of(fat.members.begin(), fat.members.end(), holds_text_payload);
}

std::optional<Frame> ruled_box_of(const Page& page, const std::vector<FrameLine>& lines, const FatObject& fat) {
  const std::optional<Frame> group = group_frame(page, fat);
  const std::optional<Frame> ruled = line_frame(lines, fat);
  // The smaller box wins because it lies closer around the text. On equal areas the path group's
  // box is kept.
  if (group && ruled) return area(ruled->rect) < area(group->rect) ? ruled : group;
  return group ? group : ruled;
}

}  // namespace

// Tests containment, not closeness: a small text frame deep inside a large box matches too, which
// is why callers look for the smallest match.
bool fat_rect_matches_path_frame(const FatObject& fat, const Rect& frame, float stroke_width) {
  if (!fat.rect.valid() || !frame.valid() || fat.members.empty() ||
      !std::all_of(fat.members.begin(), fat.members.end(), holds_text_payload)) {
    return false;
  }
  // The allowance is at least 2. For a box with its left edge at 100 and a stroke of 0.5, a text
  // edge at 98.5 passes and one at 97 fails.
  const float t = std::max(stroke_width, 1.0f) + 1.0f;
  // The lower limits stop at 0, so a frame that begins at a negative coordinate matches no box.
  const float left = std::max(frame.left - t, 0.0f);
  const float top = std::max(frame.top - t, 0.0f);
  const float right = frame.right + t;
  const float bottom = frame.bottom + t;
  const auto inside = [](float v, float low, float high) { return low <= v && v <= high; };
  return inside(fat.rect.left, left, right) && inside(fat.rect.right, left, right) &&
         inside(fat.rect.top, top, bottom) && inside(fat.rect.bottom, top, bottom);
}

// Works in two passes. The first only collects which box each frame would take, the second moves
// the frames, so a conflict is known before either side has been changed.
void PDFLayout::adjust_fat_object_rects_with_path_frames(Page* page) {
  if (page == nullptr || page->fat_objects.empty()) return;
  const std::vector<FrameLine> lines = frame_lines(*page);
  struct Claim {
    std::size_t index;
    Rect frame;
  };
  std::vector<Claim> claims;
  for (std::size_t i = 0; i < page->fat_objects.size(); ++i) {
    FatObject& fat = page->fat_objects[i];
    if (framed_by_own_path_picture(fat)) {
      // The frame already agrees with its drawn box, so its rect stays as it is and only
      // second_rect is filled.
      fat.second_rect = fat.rect;
      continue;
    }
    if (!is_text_only_frame(fat)) continue;
    if (const std::optional<Frame> box = ruled_box_of(*page, lines, fat)) claims.push_back({i, box->rect});
  }
  // A ruled box claimed by two frames moves neither.
  for (const Claim& claim : claims) {
    const bool shared = std::any_of(claims.begin(), claims.end(), [&claim](const Claim& other) {
      // Claims are told apart by index, so a claim does not conflict with itself. If three frames
      // claim one box, none of the three moves.
      return other.index != claim.index && same_edges(other.frame, claim.frame);
    });
    if (shared) continue;
    FatObject& fat = page->fat_objects[claim.index];
    fat.rect = claim.frame;
    fat.second_rect = claim.frame;
  }
}

}  // namespace morvent::core
