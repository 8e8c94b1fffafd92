#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/outline.h"
#include "model/page.h"

namespace morvent::utils {

// One entry of the source's outline: the page it points at, its title, its depth (1 the top).
struct OutlineTitle {
  int32_t page_index = -1;
  std::string title;  // white space collapsed to single blanks
  int32_t level = 1;
};

// Finds the titles among the paragraphs of laid-out pages, for the writers that mark titles.
class TitleClassification {
 public:
  // The outline's entries depth first, each with its depth.
  static std::vector<OutlineTitle> outline_titles(const std::vector<nimbel::common::Outline>& outline);

  // The depth of a heading's section number ("2" gives 1, "2.5.1 Scope" 3); 0 without one.
  static int32_t section_number_depth(const std::string& text);

  // Turns into titles the paragraphs of the section columns that are an outline entry's title on
  // its page (at the entry's depth), or that stand on at most two lines, set larger than the
  // document's body text or bold where the body is not, and open and end like a heading, not a
  // sentence: their level is their section number's depth. A title without a number takes the
  // level of the titles of its size, else one below the deepest level set larger, else none (0).
  static void classify_document_titles(std::vector<nimbel::common::Page>& pages,
                                       const std::vector<OutlineTitle>& outline);

  // Gives the bookmark targets among the section columns' texts, and the items of one-item lists
  // (numbered headings), that are an outline entry's title on their page the entry's depth as
  // their heading level; their kinds stay.
  static void mark_outline_levels(std::vector<nimbel::common::Page>& pages, const std::vector<OutlineTitle>& outline);
};

}  // namespace morvent::utils
