#pragma once

#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "../markup/markup_test_support.h"

namespace morvent::html::testing {

// The written file parsed as XML (the writer's output is well-formed); an empty document
// when it does not parse.
inline pugi::xml_document parse_html(const std::string& path) {
  pugi::xml_document document;
  if (!document.load_file(path.c_str())) document.reset();
  return document;
}

// href and text of every `a` directly under the body: the page links after the page content,
// or the outline links.
inline std::vector<std::pair<std::string, std::string>> body_links(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> links;
  const pugi::xml_document document = parse_html(path);
  for (const pugi::xml_node a : document.child("html").child("body").children("a")) {
    links.emplace_back(a.attribute("href").value(), a.child_value());
  }
  return links;
}

}  // namespace morvent::html::testing
