/*
 * Collects the parts, relationships and content types of a package and renders the XML parts that
 * describe them. The add methods fill lists that keep their order, with index maps beside the
 * content types for replacement by key; the build methods are const and read those lists into a
 * fresh XML document each time. Part names link the pieces: the same string keys a part's
 * relationships, its forced marker and, with a leading slash, its content type.
 */
#include "docx/package/package.h"

#include "ooxml/ooxml_names.h"
#include "docx/package/xml_save.h"
#include "ooxml/xml_text.h"

namespace razizov::opc {

namespace {

using serialize::detail::set_attr;

constexpr std::int32_t kDefaultEntry = 0;
constexpr std::int32_t kOverrideEntry = 1;
constexpr const char* kMainPartName = "word/document.xml";

// A static list lets partRelationships return a reference for an unknown part without adding it to
// the map.
const std::vector<Relationship>& empty_relationships() {
  static const std::vector<Relationship> kEmpty;
  return kEmpty;
}

std::string with_leading_slash(const std::string& name) {
  return (!name.empty() && name.front() == '/') ? name : "/" + name;
}

// Registering a key again replaces its type and keeps its first position. The index stores
// positions in entries, so removing or reordering entries would leave it pointing at the wrong
// ones.
void upsert_entry(std::vector<Package::ContentTypeEntry>& entries,
                  std::unordered_map<std::string, std::size_t>& index, std::int32_t kind,
                  const std::string& key, const std::string& contentType) {
  const auto found = index.find(key);
  if (found != index.end()) {
    entries[found->second].contentType = contentType;
    return;
  }
  index.emplace(key, entries.size());
  entries.push_back({kind, key, contentType});
}

pugi::xml_node append_relationships_root(pugi::xml_document& doc) {
  pugi::xml_node root = doc.append_child("Relationships");
  set_attr(root, "xmlns", kPackageRelationshipsNamespace);
  return root;
}

// Only the position of TargetMode differs between callers; the root and main parts have it after
// Target.
void append_relationship(pugi::xml_node root, const Relationship& rel, bool mode_after_target) {
  pugi::xml_node node = root.append_child("Relationship");
  set_attr(node, "Id", rel.id);
  set_attr(node, "Type", rel.type);
  if (rel.external && !mode_after_target) set_attr(node, "TargetMode", "External");
  set_attr(node, "Target", rel.target);
  if (rel.external && mode_after_target) set_attr(node, "TargetMode", "External");
}

// Image relationships and the settings relationship of the main part end in " />".
bool wants_spaced_close(const Relationship& rel) {
  if (rel.external) return false;
  return rel.type == kRelImage || (rel.type == kRelSettings && rel.target == "settings.xml");
}

// Walks text and rels in step, so the list must be the one text was built from, in the same order.
void space_main_part_closes(std::string& text, const std::vector<Relationship>& rels) {
  std::size_t from = 0;
  for (const Relationship& rel : rels) {
    // The first search stops at the root, whose name begins the same way. Its open tag has no
    // "/>", so the close found is still that of the first relationship.
    const std::size_t start = text.find("<Relationship", from);
    if (start == std::string::npos) return;
    const std::size_t close = text.find("/>", start);
    if (close == std::string::npos) return;
    std::size_t end = close + 2;
    if (wants_spaced_close(rel) && close > 0 && text[close - 1] != ' ') {
      text.insert(close, 1, ' ');
      ++end;
    }
    from = end;
  }
}

}  // namespace

std::string relationship_part_name(const std::string& partName) {
  const std::size_t slash = partName.rfind('/');
  if (slash == std::string::npos) return "_rels/" + partName + ".rels";
  const std::string folder = partName.substr(0, slash);
  const std::string file = partName.substr(slash + 1);
  // Without a folder the prefix is dropped: both /a.xml and a.xml give _rels/a.xml.rels.
  return (folder.empty() ? "" : folder + "/") + "_rels/" + file + ".rels";
}

void Package::addPart(Part part) {
  // An empty type adds no override. The name is read here before part is moved into the list.
  if (!part.contentType.empty()) {
    addOverrideContentType(with_leading_slash(part.name), part.contentType);
  }
  parts.push_back(std::move(part));
}

// The name is used as given, so it must already have its leading slash to match the entry addPart
// makes.
void Package::addOverrideContentType(const std::string& partName,
                                     const std::string& contentType) {
  upsert_entry(contentTypes, overrideIndex, kOverrideEntry, partName, contentType);
}

void Package::addDefaultContentType(const std::string& extension,
                                    const std::string& contentType) {
  // buildContentTypesXml writes these two itself, and a second Default for either would duplicate
  // the extension.
  if (extension == "xml" || extension == "rels") return;
  upsert_entry(contentTypes, defaultIndex, kDefaultEntry, extension, contentType);
}

void Package::addRootRelationship(Relationship rel) { rootRelationships.push_back(std::move(rel)); }

void Package::addPartRelationship(const std::string& partName, Relationship rel) {
  partRels[partName].push_back(std::move(rel));
}

// Marks a part so that it gets a relationship part even with no relationships.
void Package::ensurePartRels(const std::string& partName) { forcedRelsParts.insert(partName); }

const std::vector<Relationship>& Package::partRelationships(const std::string& partName) const {
  const auto found = partRels.find(partName);
  return found == partRels.end() ? empty_relationships() : found->second;
}

std::string Package::buildContentTypesXml() const {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("Types");
  set_attr(root, "xmlns", kContentTypesNamespace);
  pugi::xml_node rels = root.append_child("Default");
  set_attr(rels, "Extension", "rels");
  set_attr(rels, "ContentType", kRelsContentType);
  pugi::xml_node xml = root.append_child("Default");
  set_attr(xml, "Extension", "xml");
  set_attr(xml, "ContentType", kXmlContentType);
  for (const ContentTypeEntry& entry : contentTypes) {
    const bool is_default = entry.kind == kDefaultEntry;
    pugi::xml_node node = root.append_child(is_default ? "Default" : "Override");
    set_attr(node, is_default ? "Extension" : "PartName", entry.key);
    set_attr(node, "ContentType", entry.contentType);
  }
  return save_xml_with_declaration_raw(doc);
}

std::string Package::buildRootRelsXml() const {
  pugi::xml_document doc;
  pugi::xml_node root = append_relationships_root(doc);
  for (const Relationship& rel : rootRelationships) append_relationship(root, rel, true);
  return save_xml_with_declaration_raw(doc);
}

std::optional<std::string> Package::buildPartRelsXml(const std::string& partName) const {
  const std::vector<Relationship>& rels = partRelationships(partName);
  if (rels.empty() && forcedRelsParts.count(partName) == 0) return std::nullopt;
  pugi::xml_document doc;
  pugi::xml_node root = append_relationships_root(doc);
  const bool is_main_part = partName == kMainPartName;
  for (const Relationship& rel : rels) append_relationship(root, rel, is_main_part);
  std::string text = save_xml_with_declaration_raw(doc);
  if (rels.empty()) {
    // The declaration, a line feed, the empty root closed by " />", a line feed.
    const std::size_t root_start = text.find("<Relationships");
    const std::size_t close = text.rfind("/>");
    // Everything before the root is the declaration; the root's own close is cut off and
    // rewritten.
    return text.substr(0, root_start) + "\n" + text.substr(root_start, close - root_start) +
           " />\n";
  }
  if (is_main_part) space_main_part_closes(text, rels);
  return text;
}

}  // namespace razizov::opc
