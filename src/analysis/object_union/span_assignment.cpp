#include "analysis/object_union/span_assignment.h"

#include <utility>

#include "analysis/object_union/span_ownership.h"

namespace morvent::core {

using nimbel::common::Object;
using nimbel::common::TextSpan;

std::optional<std::size_t> span_owner(const std::vector<Object>& objects, const TextSpan& span) {
  std::optional<std::size_t> within_reach;
  const nimbel::common::Rect ink = horizontal_span_ownership_rect(span);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (objects[i].type == nimbel::common::ObjectType::kFigure) continue;
    const SpanOwnership ownership = match_horizontal_span_owner(objects[i], span, ink);
    if (ownership == SpanOwnership::kInside) return i;
    if (ownership == SpanOwnership::kWithinReach && !within_reach) within_reach = i;
  }
  return within_reach;
}

std::vector<std::vector<TextSpan>> assign_spans_to_objects(const std::vector<Object>& objects,
                                                           const std::vector<std::optional<std::size_t>>& links,
                                                           std::vector<TextSpan>& spans) {
  // The owners are found first so that each list is sized once and no span moves twice.
  std::vector<std::optional<std::size_t>> owners;
  owners.reserve(spans.size());
  std::vector<std::size_t> counts(objects.size() + 1, 0);  // the last one counts the unowned
  for (const TextSpan& span : spans) {
    std::optional<std::size_t> owner = span_owner(objects, span);
    // A chain of links is followed at most once round the list, so a cycle cannot hold it.
    for (std::size_t step = 0; owner && step < objects.size() && *owner < links.size() && links[*owner]; ++step) {
      owner = links[*owner];
    }
    owners.push_back(owner);
    ++counts[owner.value_or(objects.size())];
  }
  std::vector<std::vector<TextSpan>> owned(objects.size());
  for (std::size_t i = 0; i < objects.size(); ++i) owned[i].reserve(counts[i]);
  std::vector<TextSpan> unowned;
  unowned.reserve(counts.back());
  for (std::size_t k = 0; k < spans.size(); ++k) {
    (owners[k] ? owned[*owners[k]] : unowned).push_back(std::move(spans[k]));
  }
  spans = std::move(unowned);
  return owned;
}

}  // namespace morvent::core
