#pragma once

#include <vector>

#include "analysis/lists/bullet_list_builders.h"
#include "model/page_object.h"

// The page objects a list decision ends in: plain text objects and list objects.
namespace morvent::core {

// One paragraph (type 0) of the lines, framed by their boxes; nothing for no lines.
void EmitTextObject(std::vector<nimbel::common::PageObject>& objects, int32_t number, float confidence,
                    std::vector<nimbel::common::TextLine>&& lines);
// One paragraph per line, in line order.
void EmitTextObjectsPerLine(std::vector<nimbel::common::PageObject>& objects, int32_t number, float confidence,
                            std::vector<nimbel::common::TextLine>&& lines);
// One list page object (type 5, number -1) holding `list`; `block` (when given) becomes its own text.
void EmitListObject(std::vector<nimbel::common::PageObject>& objects, nimbel::common::ListObject&& list,
                    nimbel::common::TextObject* block);
// The list (framed by its bodies when there are trailing groups), then one paragraph per group.
void EmitBulletListWithTrailingBlocks(std::vector<nimbel::common::PageObject>& objects,
                                      nimbel::common::ListObject&& list, int32_t number, float confidence,
                                      BulletOverflow& trailing, nimbel::common::TextObject* block);

// The union of the valid boxes, starting from the first box.
nimbel::common::Rect union_of_line_boxes(const std::vector<nimbel::common::TextLine>& lines);

}  // namespace morvent::core
