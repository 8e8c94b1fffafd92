#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace razizov::opc {

// One part; its name has no leading '/' and is also its zip entry name.
struct Part {
  std::string name;
  std::vector<std::uint8_t> data;
  std::string contentType;  // empty when a Default entry by extension gives the type
};

struct Relationship {
  std::string id;
  std::string type;    // full relationship-type URI
  std::string target;  // relative to the source part's folder, or an absolute URI
  bool external = false;
};

// The in-memory form of an Open Packaging Conventions package: parts in zip order, the
// package and part relationships, and the content-type entries in order of first
// registration. Keys are compared exactly.
class Package {
 public:
  struct ContentTypeEntry {
    std::int32_t kind = 0;  // 0 Default, 1 Override
    std::string key;        // extension without a dot, or part name with its leading '/'
    std::string contentType;
  };

  void addPart(Part part);
  void addOverrideContentType(const std::string& partName, const std::string& contentType);
  void addDefaultContentType(const std::string& extension, const std::string& contentType);
  void addRootRelationship(Relationship rel);
  void addPartRelationship(const std::string& partName, Relationship rel);
  void ensurePartRels(const std::string& partName);
  const std::vector<Relationship>& partRelationships(const std::string& partName) const;

  std::string buildContentTypesXml() const;
  std::string buildRootRelsXml() const;
  // No value when the part has no relationship and was not marked with ensurePartRels.
  std::optional<std::string> buildPartRelsXml(const std::string& partName) const;

  std::vector<Part> parts;
  std::vector<Relationship> rootRelationships;
  std::unordered_map<std::string, std::vector<Relationship>> partRels;
  std::set<std::string> forcedRelsParts;
  std::vector<ContentTypeEntry> contentTypes;
  std::unordered_map<std::string, std::size_t> defaultIndex;
  std::unordered_map<std::string, std::size_t> overrideIndex;
};

// Name of the relationship part of `partName`: word/document.xml gives
// word/_rels/document.xml.rels.
std::string relationship_part_name(const std::string& partName);

}  // namespace razizov::opc
