#include <algorithm>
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

// The pieces of `pieces` cut at the object's border where they cross it by more than the reach.
std::vector<TextSpan> cut_at(const Object& object, std::vector<TextSpan>& pieces) {
  const Rect reach = split_reach(object.rect);
  std::vector<TextSpan> out;
  for (TextSpan& piece : pieces) {
    if (piece.rect.valid() && piece.rect.intersect(object.rect, 0.0f) && !reach.contain_rect(piece.rect)) {
      std::vector<TextSpan> cut = piece.split(object.rect);
      if (cut.size() >= 2) {
        std::move(cut.begin(), cut.end(), std::back_inserter(out));
        continue;
      }
    }
    out.push_back(std::move(piece));
  }
  return out;
}

}  // namespace

void ObjectUnion::split_textspans_by_objects(const std::vector<Object>& objects, nimbel::common::Page& page) {
  std::vector<const Object*> cutters;
  for (const Object& object : objects) {
    if (object.type != nimbel::common::ObjectType::kFigure && object.rect.valid()) cutters.push_back(&object);
  }
  if (cutters.empty()) return;
  std::vector<TextSpan> result;
  result.reserve(page.spans.size());
  for (TextSpan& span : page.spans) {
    std::vector<TextSpan> pieces;
    pieces.push_back(std::move(span));
    for (const Object* object : cutters) pieces = cut_at(*object, pieces);
    std::move(pieces.begin(), pieces.end(), std::back_inserter(result));
  }
  page.spans = std::move(result);
}

}  // namespace morvent::core
