#include "analysis/object_union/object_absorption.h"

#include <algorithm>

#include "analysis/object_union/span_ownership.h"
#include "model/line_geometry.h"

namespace morvent::core {
namespace {

using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Rect;

struct InkSpan {
  Rect box;
  float x = 0.0f;
  float y = 0.0f;
};

// The ink boxes of the spans with a valid one, sorted by the x of their centres, so that the
// spans centred in a box are found by a binary search and a scan of that x range only.
class InkIndex {
 public:
  explicit InkIndex(const std::vector<nimbel::common::TextSpan>& spans) {
    for (const nimbel::common::TextSpan& span : spans) {
      const Rect ink = horizontal_span_ownership_rect(span);
      if (!ink.valid()) continue;
      inks_.push_back({ink, (ink.left + ink.right) * 0.5f, (ink.top + ink.bottom) * 0.5f});
    }
    std::sort(inks_.begin(), inks_.end(), [](const InkSpan& a, const InkSpan& b) { return a.x < b.x; });
  }

  std::vector<const InkSpan*> centred_in(const Rect& box) const {
    auto first = std::lower_bound(inks_.begin(), inks_.end(), box.left,
                                  [](const InkSpan& s, float x) { return s.x < x; });
    std::vector<const InkSpan*> found;
    for (auto it = first; it != inks_.end() && it->x <= box.right; ++it) {
      if (box_holds_point(box, it->x, it->y)) found.push_back(&*it);
    }
    return found;
  }

 private:
  std::vector<InkSpan> inks_;
};

bool takes_part(const Object& object) { return object.type != ObjectType::kFigure && object.rect.valid(); }

float area(const Rect& box) { return box.width() * box.height(); }

// Object `smaller` (with the spans centred in it) goes into `larger`: none of its spans is
// centred in the larger box too, and one of them shares a line with a span centred only there.
bool continues_into(const Rect& smaller, const std::vector<const InkSpan*>& own, const Rect& larger,
                    const InkIndex& index) {
  for (const InkSpan* s : own) {
    if (box_holds_point(larger, s->x, s->y)) return false;
  }
  for (const InkSpan* partner : index.centred_in(larger)) {
    if (box_holds_point(smaller, partner->x, partner->y)) continue;
    for (const InkSpan* s : own) {
      if (utils::LineGeometry::is_same_line(s->box, partner->box, true)) return true;
    }
  }
  return false;
}

}  // namespace

std::vector<std::optional<std::size_t>> find_absorption_links(const std::vector<Object>& objects,
                                                              const std::vector<nimbel::common::TextSpan>& spans) {
  std::vector<std::optional<std::size_t>> links(objects.size());
  if (spans.empty()) return links;
  const InkIndex index(spans);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const Object& smaller = objects[i];
    if (!takes_part(smaller)) continue;
    const std::vector<const InkSpan*> own = index.centred_in(smaller.rect);
    if (own.empty()) continue;
    for (std::size_t j = 0; j < objects.size(); ++j) {
      const Object& larger = objects[j];
      if (j == i || larger.type != smaller.type || !larger.rect.valid() ||
          !smaller.rect.intersect(larger.rect, 0.0f) || !(area(larger.rect) > area(smaller.rect))) {
        continue;
      }
      if (continues_into(smaller.rect, own, larger.rect, index)) {
        links[i] = j;
        break;
      }
    }
  }
  return links;
}

}  // namespace morvent::core
