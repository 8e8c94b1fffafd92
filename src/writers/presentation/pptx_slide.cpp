#include <filesystem>

#include "writers/presentation/pptx_document.h"
#include "writers/presentation/pptx_namespaces.h"

namespace velppt {

std::string PptDocument::Slide::AppendImageToSlide(const std::string& image_path) {
  const std::string file_name = std::filesystem::path(image_path).filename().string();
  const std::string id = "rId" + std::to_string(next_rel_number++);
  UpdateSlideRelations(id, "image", file_name);
  const std::string entry = "ppt/media/" + file_name;
  media_sources[entry] = image_path;
  image_rels[id] = entry;
  return id;
}

void PptDocument::Slide::UpdateSlideRelations(const std::string& id, const std::string& kind,
                                              const std::string& file_name) {
  AddRelationship(relationships(), id, relationship_type(kind), "../media/" + file_name);
}

void PptDocument::Slide::UpdateSlideRelationsToHyperlink(const std::string& id,
                                                         const std::string& url) {
  pugi::xml_node relationships_node = relationships();
  if (!AddRelationship(relationships_node, id, relationship_type("hyperlink"), url)) return;
  relationships_node.last_child().append_attribute("TargetMode") = "External";
}

pugi::xml_node PptDocument::Slide::relationships() {
  pugi::xml_node root = slide_rels_xml.child("Relationships");
  if (root) return root;
  root = slide_rels_xml.append_child("Relationships");
  root.append_attribute("xmlns") = kPackageRelationshipsNamespace;
  return root;
}

}  // namespace velppt
