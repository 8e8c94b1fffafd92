#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace velppt {

// The PPTX package in memory: the fixed parts, one XML document per slide with its
// relationships, and the image files the slides refer to. Written whole by `Save`.
class PptDocument {
 public:
  // One slide part, shared by the package and the slide writer that fills it.
  struct Slide {
    pugi::xml_document slide_xml;
    pugi::xml_document slide_rels_xml;
    int next_rel_number = 2;  // "rId" + this is the next relationship of the slide
    std::unordered_map<std::string, std::string> image_rels;  // relationship id -> media entry
    std::map<std::string, std::string> media_sources;  // media entry -> image file on disk
    int image_counter = 1;
    int page_number = 1;

    // Registers an image file as a media part of the slide; returns the relationship id.
    std::string AppendImageToSlide(const std::string& image_path);
    // Appends a relationship of `kind` to "../media/" + file_name.
    void UpdateSlideRelations(const std::string& id, const std::string& kind,
                              const std::string& file_name);
    // Appends an external hyperlink relationship; the caller chose and advanced the id.
    void UpdateSlideRelationsToHyperlink(const std::string& id, const std::string& url);

   private:
    // The "Relationships" root, created when missing.
    pugi::xml_node relationships();
  };

  explicit PptDocument(const std::string& path);
  virtual ~PptDocument();
  PptDocument(const PptDocument&) = delete;
  PptDocument& operator=(const PptDocument&) = delete;

  std::shared_ptr<Slide> AppendSlide();
  // The slide size in whole points.
  void SetPageSize(int width, int height);
  void UpdatePresentationRelsXML(const std::string& id, const std::string& target);
  void UpdateContentParts(const std::string& part_name, const std::string& content_type);
  // Appends a Relationship (Id, Type, Target); false when `relationships` is empty.
  static bool AddRelationship(pugi::xml_node relationships, const std::string& id,
                              const std::string& type, const std::string& target);
  void GenerateCoreProps(const std::string& creator, const std::string& title);
  void GenerateAppProps(int slides, const std::string& company);
  // Local time as "YYYY-MM-DDTHH:MM:SS.mmm".
  static std::string GetISOTimestamp();
  // Writes the package file (pptx_package_save.cpp): 0, 8 when the file cannot be created,
  // 9 when writing it fails (the partial file is removed).
  int Save();

 private:
  std::string output_path_;
  int next_slide_number_ = 1;
  int next_slide_id_ = 256;
  int next_presentation_rel_ = 6;
  pugi::xml_document presentation_;
  pugi::xml_document presentation_rels_;
  pugi::xml_document package_rels_;
  pugi::xml_document core_props_;
  pugi::xml_document app_props_;
  pugi::xml_document content_types_;
  pugi::xml_document slide_master_;
  pugi::xml_document slide_master_rels_;
  pugi::xml_document slide_layout_;
  pugi::xml_document slide_layout_rels_;
  pugi::xml_document pres_props_;
  pugi::xml_document view_props_;
  pugi::xml_document table_styles_;
  // Part name ("slides/slideN.xml") and slide, in the order the slides were added.
  std::vector<std::pair<std::string, std::shared_ptr<Slide>>> slides_;
};

}  // namespace velppt
