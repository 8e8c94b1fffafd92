#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velofd {

// A font of the document: its name, and the file of the embedded program inside the
// document's resource folder (empty when the font is named only).
struct OfdFontResource {
  std::int64_t id = 0;
  std::string name;
  std::string file;
};

// A picture of the document, by its file inside the resource folder.
struct OfdImageResource {
  std::int64_t id = 0;
  std::string file;
};

// A page of the document: its id and where its content lies, relative to the document folder.
struct OfdPageEntry {
  std::int64_t id = 0;
  std::string base_location;
};

// What an OFD document holds besides the pages' content: its resources, its pages in order,
// and the last object id given out (ids are unique in the document and start at 1).
struct OfdDocument {
  std::vector<OfdFontResource> fonts;
  std::vector<OfdImageResource> images;
  std::vector<OfdPageEntry> pages;
  std::int64_t max_unit_id = 0;

  std::int64_t next_id() { return ++max_unit_id; }
};

}  // namespace velofd
