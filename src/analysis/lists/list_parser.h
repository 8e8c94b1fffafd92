#pragma once

#include <vector>

#include "model/enums.h"
#include "model/page.h"

// What the text lines of one layout object become: a numbered, multi-level or bullet list, one
// or more plain text objects, or nothing (the caller's ordinary text).
namespace morvent::core {

class ListParser {
 public:
  ListParser() = delete;

  // False at once for header, footer and page-number objects; else the list overload over the
  // page's objects and content rectangle.
  static bool parse(const nimbel::common::Object& object, nimbel::common::Page& page,
                    std::vector<nimbel::common::TextLine>& lines);
  // True when the block went into `objects` (as a list, text objects or both); false when the
  // lines left in `lines` were not emitted. Leading non-list lines may have been emitted and
  // erased either way; `lines` is consumed on true.
  static bool parse(const nimbel::common::Object& object, std::vector<nimbel::common::PageObject>& objects,
                    const nimbel::common::Rect& container, std::vector<nimbel::common::TextLine>& lines,
                    bool keep_dotted_quantity);

  // Level indents, hanging indents and tab stops of a finished list from its marker and body
  // geometry, and each item body's paragraph layout; null is ignored.
  static void process_layout(const nimbel::common::Rect& container, float previous_bottom,
                             nimbel::common::ConvertType format, nimbel::common::ListObject* list);
};

}  // namespace morvent::core
