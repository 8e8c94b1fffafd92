#pragma once

#include <cstdint>

namespace razizov::model {

class Doc;
class Paragraph;

// Handle of a registered numbering: appends numbered paragraphs to the document body.
struct List {
  // An empty body paragraph; numbered {numbering id, level} when the id is above 0.
  Paragraph& appendParagraph() const;
  Paragraph& appendParagraph(int paragraphLevel) const;

  Doc* document = nullptr;
  std::int32_t numberingId = -1;  // negative when the registration failed
  std::int32_t level = 0;
};

}  // namespace razizov::model
