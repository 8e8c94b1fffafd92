#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/page.h"
#include "writers/markup/rtf_emitter.h"

namespace velrtf {

// One RTF file of pages laid out as on paper: a section per page of the page's size and
// margins, every text object a text box at its place, every table a table in a box, every
// image a picture shape.
class RTF {
 public:
  // Opens the file and writes its header.
  explicit RTF(const std::string& path);

  void AppendPage(const nimbel::common::Page& page);
  // Ends and closes the file: 0, 8 when it could not be created, 9 when a write failed (the
  // partial file is removed).
  int Finish();

 private:
  void AppendSecitons(const std::vector<nimbel::common::Section>& sections);
  void AppendObject(const nimbel::common::PageObject& object);
  void AppendParagraph(const nimbel::common::TextObject& text);
  void ApppendTable(const nimbel::common::TableObject& table);
  void AppendImage(const nimbel::common::ImageObject& image);

  std::string path_;
  librtf::Emitter emitter_;
  std::uint16_t opened_ = 0;
  bool has_page_ = false;
};

}  // namespace velrtf
