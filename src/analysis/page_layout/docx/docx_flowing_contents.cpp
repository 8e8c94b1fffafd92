/*
 * Moves frame members that carry a catalogue out of the page's fat objects to the end of its
 * object list, keeping their order.
 */
#include <algorithm>
#include <iterator>
#include <utility>

#include "analysis/page_layout/page_layout_passes.h"

namespace morvent::core {

void PageLayoutPasses::release_docx_contents_from_frames(nimbel::common::Page& page) {
  std::vector<nimbel::common::PageObject>& flow = page.objects;
  for (auto frame = page.fat_objects.begin(); frame != page.fat_objects.end();) {
    auto& members = frame->members;
    const bool had_members = !members.empty();
    const auto contents = std::stable_partition(members.begin(), members.end(),
                                                [](const auto& member) { return member.get_catalogue() == nullptr; });
    std::move(contents, members.end(), std::back_inserter(flow));
    members.erase(contents, members.end());
    // A frame emptied here goes, one already empty stays, and `erase` itself yields the next
    // position.
    frame = had_members && members.empty() ? page.fat_objects.erase(frame) : std::next(frame);
  }
}

}  // namespace morvent::core
