#pragma once

#include <cstddef>
#include <vector>

#include "docx/lists/docx_list_marker_evidence.h"
#include "font/renderer_profiles.h"
#include "model/list_object.h"

namespace font {
class FontManager;
}  // namespace font

// The Word level of a list chain drawn where the source drew its markers: Word places the number
// itself from the level's alignment, indents and suffix tab, so these are fitted to the markers
// that list fitting recorded.
namespace morvent::core {

// One recorded marker as Word will draw it with the chain level's run style.
struct DocxListMarkerSample {
  const nimbel::common::ListObject* list = nullptr;
  const DocxListMarkerGeometryEvidence* evidence = nullptr;
  font::DocxTargetRunGeometry geometry;
  float measure_scale = 1.0f;  // the horizontal scale factor the run was measured at
};

// True when a number `advance` points wide, placed by the level's alignment from its marker
// origin (left indent less the hanging indent, or plus the first-line indent), reaches `tab`
// (compared in twips): Word then follows it with no tab.
bool docx_list_marker_reaches_tab(const nimbel::common::ListLevelStyle& level, float advance, float tab);

// The recorded markers of the chain's lists at `level_index` that Word can measure with the
// chain level's fonts, size and emphasis; markers with an unusable box or body position, and
// those whose face has no metrics or whose ink cannot be measured, are left out.
std::vector<DocxListMarkerSample> measure_docx_list_marker_samples(
    const std::vector<nimbel::common::ListObject*>& lists, std::size_t level_index,
    const nimbel::common::ListLevelStyle& chain_level, const DocxListMarkerEvidenceTable& evidence,
    const font::FontManager& fonts);

// Gives level `level_index` of every list the chain level's alignment, scale and spacing; for a
// left, centred or right alignment also the hanging (or first-line) indent that puts the measured
// ink onto the source ink, and drops the suffix tab where the number would reach it.
void place_docx_list_marker_level(const std::vector<nimbel::common::ListObject*>& lists, std::size_t level_index,
                                  nimbel::common::ListLevelStyle& chain_level,
                                  const std::vector<DocxListMarkerSample>& samples);

// Both steps for one chain level; nothing changes when no marker could be measured.
void resolve_docx_list_marker_chain_level(const std::vector<nimbel::common::ListObject*>& lists,
                                          std::size_t level_index, nimbel::common::ListLevelStyle& chain_level,
                                          const DocxListMarkerEvidenceTable& evidence, const font::FontManager& fonts);

}  // namespace morvent::core
