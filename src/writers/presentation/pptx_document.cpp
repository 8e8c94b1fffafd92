/*
 * Holds the XML parts of a presentation package in memory, filled from templates when the object
 * is built and then extended slide by slide. Each new slide is entered in the presentation's slide
 * list, its relationships and the content types, and these entries must agree for the package to
 * open. Size and document properties overwrite values that the templates already carry.
 */
#include "writers/presentation/pptx_document.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include <fmt/format.h>

#include "model/ooxml_units.h"
#include "writers/presentation/pptx_namespaces.h"
#include "writers/presentation/pptx_templates.h"

namespace velppt {

namespace {

using nimbel::common::kEmuPerPoint;
constexpr const char* kSlideContentType =
    "application/vnd.openxmlformats-officedocument.presentationml.slide+xml";
constexpr const char* kSdkVersion = "1.2.0";

}  // namespace

// The templates must supply the elements that later calls look up by name, since those calls
// mostly edit existing nodes and do not create them.
PptDocument::PptDocument(const std::string& path) : output_path_(path) {
  package_rels_.load_string(kPackageRelsTemplate);
  content_types_.load_string(kContentTypesTemplate);
  presentation_.load_string(kPresentationTemplate);
  presentation_rels_.load_string(kPresentationRelsTemplate);
  slide_master_.load_string(kSlideMasterTemplate);
  slide_master_rels_.load_string(kSlideMasterRelsTemplate);
  slide_layout_.load_string(kSlideLayoutTemplate);
  slide_layout_rels_.load_string(kSlideLayoutRelsTemplate);
  pres_props_.load_string(kPresPropsTemplate);
  view_props_.load_string(kViewPropsTemplate);
  table_styles_.load_string(kTableStylesTemplate);
  core_props_.load_string(kCorePropsTemplate);
  app_props_.load_string(kAppPropsTemplate);
}

PptDocument::~PptDocument() = default;

// Registers a new slide in the package and returns it for filling. The slide is shared with the
// list kept here, so what the caller adds after the return is seen through both pointers.
std::shared_ptr<PptDocument::Slide> PptDocument::AppendSlide() {
  auto slide = std::make_shared<Slide>();
  const int slide_id = next_slide_id_++;
  // This id ties the slide list entry to the relationship that names the slide's part; both must
  // carry the same text. Slide ids, relationship ids and file numbers run on separate counters.
  const std::string rel_id = "rId" + std::to_string(next_presentation_rel_++);
  const std::string part_name = "slides/slide" + std::to_string(next_slide_number_++) + ".xml";
  pugi::xml_node id = presentation_.child("p:presentation").child("p:sldIdLst").append_child("p:sldId");
  id.append_attribute("id") = slide_id;
  id.append_attribute("r:id") = rel_id.c_str();
  UpdatePresentationRelsXML(rel_id, part_name);
  // Content types name a part by its absolute path in the package, while the relationship target
  // is relative to the presentation: "/ppt/slides/slide1.xml" against "slides/slide1.xml".
  UpdateContentParts("/ppt/" + part_name, kSlideContentType);
  slide->slide_rels_xml.load_string(kSlideRelsTemplate);
  slides_.emplace_back(part_name, slide);
  return slide;
}

// Takes whole points and applies to the entire presentation, so a later call replaces the size set
// before.
void PptDocument::SetPageSize(int width, int height) {
  // The slide sizes the schema allows: 1 to 56 inches.
  static constexpr long long kMinSlideEmu = 914400;
  static constexpr long long kMaxSlideEmu = 51206400;
  const auto slide_side = [](int points) {
    // The cast comes before the product, which would overflow a 32-bit int from about 169,000
    // points. At 12700 units per point, 960 points give 12192000; 50 points give 635000 and are
    // raised to 914400, and 5000 points are cut to 51206400.
    return std::clamp(static_cast<long long>(points) * kEmuPerPoint, kMinSlideEmu, kMaxSlideEmu);
  };
  pugi::xml_node size = presentation_.child("p:presentation").child("p:sldSz");
  // pugixml ignores an assignment to a missing attribute, so both sides take effect because the
  // template's size element has them.
  size.attribute("cx") = slide_side(width);
  size.attribute("cy") = slide_side(height);
}

void PptDocument::UpdatePresentationRelsXML(const std::string& id, const std::string& target) {
  AddRelationship(presentation_rels_.child("Relationships"), id, relationship_type("slide"),
                  target);
}

void PptDocument::UpdateContentParts(const std::string& part_name,
                                     const std::string& content_type) {
  pugi::xml_node entry = content_types_.child("Types").append_child("Override");
  entry.append_attribute("PartName") = part_name.c_str();
  entry.append_attribute("ContentType") = content_type.c_str();
}

// Appends one entry and reports false when the parent node is missing. Ids are not compared with
// those present, so the caller must pass a fresh one.
bool PptDocument::AddRelationship(pugi::xml_node relationships, const std::string& id,
                                  const std::string& type, const std::string& target) {
  if (!relationships) return false;
  pugi::xml_node relationship = relationships.append_child("Relationship");
  relationship.append_attribute("Id") = id.c_str();
  relationship.append_attribute("Type") = type.c_str();
  relationship.append_attribute("Target") = target.c_str();
  return true;
}

void PptDocument::GenerateCoreProps(const std::string& creator, const std::string& title) {
  pugi::xml_node root = core_props_.child("cp:coreProperties");
  if (!root) return;
  // Read once, so the created and modified times are identical.
  const std::string now = GetISOTimestamp();
  // Setting text on a child that does not exist does nothing in pugixml, so a property appears in
  // the output if the template has its element.
  root.child("dc:creator").text() = creator.c_str();
  root.child("cp:lastModifiedBy").text() = creator.c_str();
  root.child("dcterms:modified").text() = now.c_str();
  root.child("dcterms:created").text() = now.c_str();
  root.child("dc:title").text() = title.c_str();
  std::string description = "Powered by Morvent ";
  description += kSdkVersion;
  root.child("dc:description").text() = description.c_str();
}

// The slide count is written as passed, not taken from the slide list, so the caller must give the
// final number.
void PptDocument::GenerateAppProps(int slides, const std::string& company) {
  pugi::xml_node root = app_props_.child("Properties");
  if (!root) return;
  std::string application = "Morvent Conversion SDK ";
  application += kSdkVersion;
  root.child("Application").text() = application.c_str();
  root.child("Slides").text() = slides;
  root.child("Company").text() = company.c_str();
}

std::string PptDocument::GetISOTimestamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The remainder keeps the part below one second, and the format pads it to three digits: 7
  // milliseconds are written as ".007".
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  // Fills the local struct rather than the static one that localtime shares between threads.
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return fmt::format("{}.{:03}", text, millis);
}

}  // namespace velppt
