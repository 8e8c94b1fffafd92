#pragma once

#include <vector>

#include "model/catalogue_object.h"
#include "model/enums.h"
#include "model/page.h"

namespace morvent::core {

// Turns a layout object classified as a table of contents into a catalogue: one entry per line
// with its title, leader, page label and bookmark link.
class CatalogueParser {
 public:
  CatalogueParser() = delete;

  // Adds a catalogue page object built from the object's lines (read, not changed) and sets the
  // levels of all the page's entries by indent; false, with the page unchanged, when the object
  // is no table of contents or its first line is no entry.
  static bool parse(const nimbel::common::Object& object, nimbel::common::Page& page,
                    const std::vector<nimbel::common::TextLine>& lines);
  // Whether the lines read as a table of contents by their text alone: at least half of them end
  // in a leader of dots and a page label, and two of them do or one has a long leader.
  static bool reads_as_contents(const std::vector<nimbel::common::TextLine>& lines);
  // For an object of unknown kind: when its lines read as contents, adds the lines before the
  // first dotted entry as a paragraph (leaderless entries just before it as one paragraph each)
  // and the rest as a catalogue, and returns true. A leader and
  // page label set on a line of their own join the line whose row they share.
  static bool parse_contents(const nimbel::common::Object& object, nimbel::common::Page& page,
                             const std::vector<nimbel::common::TextLine>& lines);
  // Fills the entry from one line; with `out`, replaces *out by the line cut to its title and
  // page label. A line that is no entry leaves both unchanged.
  static void split_catalogue_line(const nimbel::common::TextLine& line,
                                   nimbel::common::CatalogueObject::CatalogueBody& entry,
                                   nimbel::common::TextLine* out);
  // Fills the entry from a line without a leader: its title ends at char `title_length`, its page
  // label is chars [label_begin, label_begin + label_length); *out becomes the line cut to both.
  static void split_leaderless_line(const nimbel::common::TextLine& line, std::size_t title_length,
                                    std::size_t label_begin, std::size_t label_length,
                                    nimbel::common::CatalogueObject::CatalogueBody& entry,
                                    nimbel::common::TextLine& out);
  // Levels of all the page's entries, which come in several blocks: the depth of the section
  // number that opens the title ("2.2.1 Scope" is 3), else by indent (distinct left edges, from
  // the left, give levels 1, 2, ...).
  static void assign_page_levels(nimbel::common::Page& page);
  // Lays the catalogue out in its container: its gap above and left space, then each entry's
  // paragraph below the one before it. Null is ignored.
  static void process_layout(const nimbel::common::Rect& container, float previous_bottom,
                             nimbel::common::ConvertType type, nimbel::common::CatalogueObject* catalogue);
};

}  // namespace morvent::core
