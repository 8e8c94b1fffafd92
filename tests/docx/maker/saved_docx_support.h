/*
 * Builds pages from layout objects, saves them as a DOCX and lets a test query the saved parts
 * with XPath. A list or catalogue is wrapped as a page object, placed on a page and collected with
 * other pages into a vector, which SavedDocx takes over. Its constructor does the saving,
 * validating and parsing, so a finished object is ready for queries.
 */
#pragma once

#include <map>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "docx/docx_test_support.h"
#include "docx/maker/docx_maker.h"
#include "docx_maker_test_support.h"
#include "fixtures/ooxml_validate.h"

namespace morvent::conversion::docx::testing {

// A one-line text object of `pieces` spans.
inline nimbel::common::TextObject one_line_text_of(const std::vector<std::string>& pieces) {
  nimbel::common::TextObject text;
  text.rect = {72.0f, 72.0f, 300.0f, 90.0f};
  nimbel::common::TextLine& line = text.lines.emplace_back();
  for (const std::string& piece : pieces) line.spans.emplace_back().text = piece;
  return text;
}

// An A4 page of the given layout objects.
inline nimbel::common::Page page_with(int number, std::vector<nimbel::common::PageObject> objects) {
  nimbel::common::Page page = page_of(number);
  page.objects = std::move(objects);
  return page;
}

// Pages are move-only, so they cannot come from an initializer list.
template <typename... Pages>
std::vector<nimbel::common::Page> pages_of(Pages&&... pages) {
  // Pages are appended in argument order. Pass temporaries or moved pages, since an lvalue would
  // need a copy and not compile.
  std::vector<nimbel::common::Page> out;
  (out.push_back(std::forward<Pages>(pages)), ...);
  return out;
}

template <typename Payload>
nimbel::common::PageObject object_of(const Payload& payload) {
  // The accessors below are dereferenced unchecked, so they rely on the payload's type having set
  // up the matching content here.
  nimbel::common::PageObject object(payload.type, payload.rect, 1.0f, -1);
  if constexpr (std::is_same_v<Payload, nimbel::common::ListObject>) {
    *object.get_list() = payload;
  } else {
    *object.get_catalogue() = payload;
  }
  return object;
}

// Saves the pages through a maker, checks the package against the schemas and returns its
// parsed parts by name.
class SavedDocx {
 public:
  explicit SavedDocx(std::vector<nimbel::common::Page> pages) {
    DocxMaker maker;
    maker.set_pages(pages);
    const std::string path = scratch_.file("out.docx");
    saved_ = maker.save(path, "en-US");
    EXPECT_TRUE(saved_);
    // These checks do not stop the constructor; after a failed save it still goes on to read the
    // path.
    EXPECT_OOXML_VALID(path);
    for (auto& [name, bytes] : morvent::fixtures::zip_entries(path)) {
      // load_buffer parses its own copy of the bytes, so the documents outlive the zip entries.
      parts_[name].load_buffer(bytes.data(), bytes.size());
    }
  }

  pugi::xpath_node_set select(const std::string& part, const std::string& xpath) const {
    const auto found = parts_.find(part);
    // An unknown part gives an empty set. The nodes point into parts_, so they must not outlive
    // this object.
    return found == parts_.end() ? pugi::xpath_node_set() : found->second.select_nodes(xpath.c_str());
  }
  std::vector<std::string> values(const std::string& part, const std::string& xpath) const {
    std::vector<std::string> out;
    for (const pugi::xpath_node& node : select(part, xpath)) {
      // A path ending in an attribute gives its value; one ending in an element gives the
      // element's direct text.
      out.emplace_back(node.attribute() ? node.attribute().value() : node.node().child_value());
    }
    return out;
  }

 private:
  razizov::testing::ScratchDir scratch_;
  bool saved_ = false;
  std::map<std::string, pugi::xml_document> parts_;
};

}  // namespace morvent::conversion::docx::testing
