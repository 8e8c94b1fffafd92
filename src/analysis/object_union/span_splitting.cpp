#include <algorithm>
#include <iterator>
#include <utility>

#include "analysis/object_union/object_union.h"

namespace morvent::core {
namespace {

using nimbel::common::Object;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

// A span reaching no further than this past an object's border (points) is left whole.
constexpr float kSplitReach = 5.0f;

Rect split_reach(const Rect& box) {
  return {std::max(box.left - kSplitReach, 0.0f), std::max(box.top - kSplitReach, 0.0f), box.right + kSplitReach,
          box.bottom + kSplitReach};
}

// Whether the piece crosses the object's border by more than the reach.
bool crosses(const Object& object, const TextSpan& piece) {
  return piece.rect.valid() && piece.rect.intersect(object.rect, 0.0f) &&
         !split_reach(object.rect).contain_rect(piece.rect);
}

bool crosses_any(const std::vector<const Object*>& objects, const TextSpan& span) {
  return std::any_of(objects.begin(), objects.end(), [&span](const Object* object) { return crosses(*object, span); });
}

// Cuts the pieces that cross the object's border, in place.
void cut_at(const Object& object, std::vector<TextSpan>& pieces) {
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const TextSpan& piece = pieces[k];
    if (!crosses(object, piece)) continue;
    std::vector<TextSpan> cut = piece.split(object.rect);
    if (cut.size() < 2) continue;
    pieces[k] = std::move(cut.front());
    pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(k + 1), std::make_move_iterator(cut.begin() + 1),
                  std::make_move_iterator(cut.end()));
    k += cut.size() - 1;
  }
}

}  // namespace

void ObjectUnion::split_textspans_by_objects(const std::vector<Object>& objects, nimbel::common::Page& page) {
  std::vector<const Object*> cutters;
  for (const Object& object : objects) {
    if (object.type != nimbel::common::ObjectType::kFigure && object.rect.valid()) cutters.push_back(&object);
  }
  // A span that crosses no border stays whole whatever the cuts before it.
  const auto crossing = [&cutters](const TextSpan& span) { return crosses_any(cutters, span); };
  const auto first = std::find_if(page.spans.begin(), page.spans.end(), crossing);
  if (first == page.spans.end()) return;
  std::vector<TextSpan> result;
  result.reserve(page.spans.size());
  // The spans before the first crossing one are known to stay whole.
  std::move(page.spans.begin(), first, std::back_inserter(result));
  for (auto it = first; it != page.spans.end(); ++it) {
    TextSpan& span = *it;
    if (it != first && !crossing(span)) {
      result.push_back(std::move(span));
      continue;
    }
    std::vector<TextSpan> pieces;
    pieces.push_back(std::move(span));
    for (const Object* object : cutters) cut_at(*object, pieces);
    std::move(pieces.begin(), pieces.end(), std::back_inserter(result));
  }
  page.spans = std::move(result);
}

}  // namespace morvent::core
