/*
 * Keeps finished plan measurements in a multimap by run text, so a lookup compares only the
 * entries that share the text. Both lookup and insertion first drop everything if the catalogue
 * changed, because the kept face pointers belong to it.
 */
#include "docx/line_fitting/docx_plan_measures.h"

#include <algorithm>

#include "font/font_data_base.h"

namespace morvent::common {

using nimbel::common::Char;
using nimbel::common::TextSpan;

// The measured plan holds the run's face and profile ids, and its measured family is the
// run's family.
bool DocxPlanMeasures::measures(const Kept& kept, const TextSpan& run) {
  const nimbel::common::ResolvedFontPlanSnapshot& plan = kept.plan;
  // The sizes must be exactly equal, and the four-iterator `std::equal` also rejects code point
  // lists of different lengths.
  return kept.font_size == run.style.font_size && plan.physical_id == run.font_plan.physical_id &&
         plan.profile_id == run.font_plan.profile_id && plan.measured_family == run.style.font_family &&
         std::equal(kept.code_points.begin(), kept.code_points.end(), run.chars.begin(), run.chars.end(),
                    [](uint32_t code_point, const Char& c) { return code_point == c.code_point; });
}

void DocxPlanMeasures::follow_catalogue() {
  const uint64_t catalogue = nimbel::font::FontDataBase::generation();
  if (catalogue == catalogue_) return;
  by_text_.clear();
  catalogue_ = catalogue;
}

DocxPlanMeasures::Alike DocxPlanMeasures::find(const TextSpan& run) {
  follow_catalogue();
  const auto [first, last] = by_text_.equal_range(run.text);
  for (auto entry = first; entry != last; ++entry) {
    if (!measures(entry->second, run)) continue;
    // Only the carrier's plan is replaced, and each hit reuses the same carrier, so a second
    // `find` overwrites the plan an earlier result points to.
    carrier_.font_plan = entry->second.plan;
    return {&carrier_, entry->second.face};
  }
  return {};
}

void DocxPlanMeasures::add(const TextSpan& run, const nimbel::common::FontInfo* face) {
  follow_catalogue();
  if (by_text_.size() >= kMaxPlans) by_text_.clear();
  Kept kept;
  kept.font_size = run.style.font_size;
  kept.code_points.reserve(run.chars.size());
  for (const Char& c : run.chars) kept.code_points.push_back(c.code_point);
  kept.plan = run.font_plan;
  kept.face = face;
  // Duplicates are not checked here; the finalisation pass adds a run only after `find` missed.
  by_text_.emplace(run.text, std::move(kept));
}

}  // namespace morvent::common
