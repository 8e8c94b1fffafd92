#pragma once

#include <vector>

#include "model/page_object.h"

// DOCX pages: numbered clauses that layout analysis left as paragraphs become list objects
// again, so that Word numbers them. `flow` is the list parser's container.
namespace morvent::core {

// Runs of three or more dotted clauses (3.1, 3.2, 3.3, one below the other, markers aligned)
// under a list whose last numbered item is their parent (3.) become one list object, bullet
// lists nested between them included; clauses of other runs become one-item lists each.
void rebuild_docx_uncovered_dotted_clause_lists(std::vector<nimbel::common::PageObject>& objects,
                                                const nimbel::common::Rect& flow);

// A single-number clause ("5. Scope"), up to three continuation paragraphs and the bullet list
// indented under it become one list object whose only item carries the bullets.
void rebuild_docx_decimal_parent_lists(std::vector<nimbel::common::PageObject>& objects,
                                       const nimbel::common::Rect& flow);

// A title or contents object numbered like the next item of a list on the page (3.2 between
// items 3.1 and 3.3) becomes a one-item list with that number.
void attach_docx_numbered_headings_to_lists(std::vector<nimbel::common::PageObject>& objects,
                                            const nimbel::common::Rect& flow);

}  // namespace morvent::core
