#pragma once

#include <vector>

#include "model/text_model.h"

// The word-gap and tracking passes cut runs at every space and wherever the spacing changes;
// many neighbours end up formatted and spaced alike. Each run is joined into its predecessor
// when Word would write the two identically.
namespace morvent::common {

// Both have text, no tab and no overlay, neither is kept separate, they share every written
// property (style, link, scale, spacing) and the same bound face and serialised family.
bool writes_as_one_run(const nimbel::common::TextSpan& previous, const nimbel::common::TextSpan& run);
// Appends `run` to `previous`: text, characters and box joined, the source identity kept only
// where both agree, the plan bound again to the kept face and left for measuring.
void merge_identical_run(nimbel::common::TextSpan& previous, const nimbel::common::TextSpan& run);
void merge_identical_neighbouring_runs(std::vector<nimbel::common::TextLine>& lines);

}  // namespace morvent::common
