#pragma once

#include <vector>

#include "model/catalogue_object.h"

// The Word styles of a table of contents: each entry's level from its left indent, and per
// level the paragraph and run style the document maker gives every entry of that level.
namespace morvent::core {

// Entries with a page label take the level of the nearest indent anchor; each level with
// entries gets one style whose every field is the majority of its entries, weighted by their
// character counts. Replaces the catalogue's level styles. The level style record holds no
// colour, so the entries keep their runs' own colours.
void finalize_docx_catalogue_style_contract(nimbel::common::CatalogueObject& catalogue);
// The same with level anchors found over several contents objects, so that the blocks of one
// contents page share their levels.
void finalize_docx_catalogue_style_contract(nimbel::common::CatalogueObject& catalogue,
                                            const std::vector<float>& anchors);
// The level anchors of the left indents of the objects' entries that have a page label.
std::vector<float> docx_catalogue_level_anchors(const std::vector<const nimbel::common::CatalogueObject*>& catalogues);

}  // namespace morvent::core
