#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "model/vel_logger.h"
#include "model/zip_writer.h"
#include "morvent/error_code.h"
#include "ooxml/xml_declaration.h"
#include "utils/xml_tree_chars.h"
#include "writers/presentation/pptx_document.h"
#include "writers/presentation/pptx_templates.h"

namespace velppt {

namespace {

using morvent::utils::ZipWriter;

// The part's text, its strings first kept to the characters XML allows.
std::string serialise(pugi::xml_document& part) {
  morvent::utils::keep_xml_chars(part);
  razizov::serialize::detail::ensure_part_declaration(part);
  std::ostringstream out;
  part.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

bool write_entry(ZipWriter& zip, const std::string& name, const std::string& bytes) {
  return zip.write_entry(name, bytes.data(), bytes.size());
}

bool read_file(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Removes every relationship and picture of the slide that refers to `entry`.
void drop_media_references(PptDocument::Slide& slide, const std::string& entry) {
  std::set<std::string> ids;
  for (const auto& [id, media] : slide.image_rels) {
    if (media == entry) ids.insert(id);
  }
  for (const std::string& id : ids) {
    slide.image_rels.erase(id);
    pugi::xml_node relationships = slide.slide_rels_xml.child("Relationships");
    relationships.remove_child(relationships.find_child_by_attribute("Relationship", "Id", id.c_str()));
    const std::string query = "//p:pic[p:blipFill/a:blip/@r:embed='" + id + "']";
    for (const pugi::xpath_node& picture : slide.slide_xml.select_nodes(query.c_str())) {
      picture.node().parent().remove_child(picture.node());
    }
  }
}

// The bytes of every readable media part of the slide; unreadable images lose their references.
std::map<std::string, std::string> read_media(PptDocument::Slide& slide) {
  std::map<std::string, std::string> media;
  for (const auto& [entry, source] : slide.media_sources) {
    std::string bytes;
    if (read_file(source, bytes)) {
      media.emplace(entry, std::move(bytes));
    } else {
      morvent::log_format(morvent::kLogError, "Slide image {} cannot be read; it is left out", source);
      drop_media_references(slide, entry);
    }
  }
  return media;
}

bool write_slide(ZipWriter& zip, const std::string& part_name, PptDocument::Slide& slide) {
  const std::map<std::string, std::string> media = read_media(slide);
  const std::string file_name = std::filesystem::path(part_name).filename().string();
  bool written = write_entry(zip, "ppt/" + part_name, serialise(slide.slide_xml)) &&
                 write_entry(zip, "ppt/slides/_rels/" + file_name + ".rels",
                             serialise(slide.slide_rels_xml));
  for (const auto& [entry, bytes] : media) written = written && write_entry(zip, entry, bytes);
  return written;
}

}  // namespace

int PptDocument::Save() {
  ZipWriter zip;
  if (!zip.open(output_path_)) {
    morvent::log_format(morvent::kLogError, "PPTX package {} cannot be created", output_path_);
    return morvent::base::kOutputCreateFailed;
  }
  bool written = write_entry(zip, "_rels/.rels", serialise(package_rels_)) &&
                 write_entry(zip, "[Content_Types].xml", serialise(content_types_)) &&
                 write_entry(zip, "ppt/presentation.xml", serialise(presentation_)) &&
                 write_entry(zip, "ppt/presProps.xml", serialise(pres_props_)) &&
                 write_entry(zip, "ppt/viewProps.xml", serialise(view_props_)) &&
                 write_entry(zip, "ppt/tableStyles.xml", serialise(table_styles_)) &&
                 write_entry(zip, "ppt/slideMasters/slideMaster1.xml", serialise(slide_master_)) &&
                 write_entry(zip, "ppt/slideMasters/_rels/slideMaster1.xml.rels",
                             serialise(slide_master_rels_)) &&
                 write_entry(zip, "ppt/slideLayouts/slideLayout1.xml", serialise(slide_layout_)) &&
                 write_entry(zip, "ppt/slideLayouts/_rels/slideLayout1.xml.rels",
                             serialise(slide_layout_rels_));
  for (auto& [part_name, slide] : slides_) written = written && write_slide(zip, part_name, *slide);
  GenerateCoreProps("Morvent 1.2.0", "");
  GenerateAppProps(next_slide_number_ - 1, "");
  written = written && write_entry(zip, "ppt/theme/theme1.xml", kThemeText) &&
            write_entry(zip, "ppt/_rels/presentation.xml.rels", serialise(presentation_rels_)) &&
            write_entry(zip, "docProps/core.xml", serialise(core_props_)) &&
            write_entry(zip, "docProps/app.xml", serialise(app_props_));
  if (zip.close() && written) return morvent::base::kSuccess;
  morvent::log_format(morvent::kLogError, "PPTX package {} cannot be written", output_path_);
  std::error_code error;
  std::filesystem::remove(output_path_, error);
  return morvent::base::kOutputWriteFailed;
}

}  // namespace velppt
