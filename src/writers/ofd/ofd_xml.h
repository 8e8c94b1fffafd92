#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "writers/ofd/ofd_document.h"

namespace velofd {

// One page's content in OFD terms: lengths in millimetres, origin top-left.
struct OfdPageContent {
  // A picture resource drawn over a box.
  struct Picture {
    std::int64_t id = 0;
    std::int64_t resource = 0;
    float left = 0, top = 0, width = 0, height = 0;
  };
  // A run of text: its box, the baseline below the box's top, the size, and whether it is
  // painted (text over a page picture is not: the picture shows it).
  struct Text {
    std::int64_t id = 0;
    std::int64_t font = 0;
    std::string text;
    float left = 0, top = 0, width = 0, height = 0;
    float baseline = 0;
    float size = 0;
    bool painted = true;
  };

  float width = 0;
  float height = 0;
  std::int64_t layer_id = 0;
  std::vector<Picture> pictures;
  std::vector<Text> texts;
};

// The XML parts of an OFD package (GB/T 33190), each a complete document in UTF-8 with its
// declaration. Text from the document is cleaned of what XML 1.0 does not allow.
class OfdXml {
 public:
  // "OFD.xml": the entry naming the document's root "Doc_0/Document.xml".
  static std::string entry(const std::string& doc_id, const std::string& title);
  // "Document.xml": the common data (last id, default page area, the two resource files) and
  // the pages.
  static std::string document(const OfdDocument& document, float page_width, float page_height);
  // "PublicRes.xml" with the fonts, "DocumentRes.xml" with the pictures; both under "Res".
  static std::string public_resources(const std::vector<OfdFontResource>& fonts);
  static std::string document_resources(const std::vector<OfdImageResource>& images);
  // A page's "Content.xml".
  static std::string page(const OfdPageContent& content);

  // A length as OFD writes it: at most three decimals, without trailing zeros.
  static std::string number(double value);
};

}  // namespace velofd
