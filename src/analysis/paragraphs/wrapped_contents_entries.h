#pragma once

#include "model/page.h"

namespace morvent::core {

// Contents entries whose title wraps: the first line carries no page label, the line below it
// ends in the entry's leader and page label.
class WrappedContentsEntries {
 public:
  WrappedContentsEntries() = delete;

  // Joins each contents entry to the title line printed directly above it, when that line is an
  // entry of the same contents without a page label or the last line of a paragraph: a line of
  // the entry's size, near full width, starting at or left of the entry. The entry then holds
  // both lines, its page label on the last.
  static void join_wrapped_entries(nimbel::common::Page& page);

  // `tail` continues the title begun by `head`: directly below it, of its size, starting at or a
  // little right of its left edge, `head` reaching most of the way to `tail`'s right edge and
  // reading as no entry of its own.
  static bool continues_title(const nimbel::common::TextLine& head, const nimbel::common::TextLine& tail);
};

}  // namespace morvent::core
