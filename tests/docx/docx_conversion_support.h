#pragma once

// The shared first steps of the end-to-end DOCX tests: convert a PDF through the C interface as
// the host does, check the package against the schemas and read its parts.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <pugixml.hpp>

#include "fixtures/ooxml_validate.h"
#include "fixtures/xml_parse.h"
#include "fixtures/zip_reader.h"
#include "morvent/morvent_c.h"

namespace morvent::testing {

// The options the host converts to DOCX with: text flows in the body.
inline CConvertOptions host_docx_options() {
  CConvertOptions options{};
  options.layout_mode = 1;
  return options;
}

// Converts `input` into `output`, expecting result 0 and a schema-valid package; the package's
// parts by name (none when the conversion failed).
inline std::map<std::string, std::string> convert_to_docx(const std::string& input, const std::string& output,
                                                          const CConvertOptions& options = host_docx_options(),
                                                          CConvertCallback* callback = nullptr) {
  const int result = Zorv_StartPDFToWord(input.c_str(), "", output.c_str(), options, callback);
  EXPECT_EQ(result, 0) << input;
  if (result != 0) return {};
  EXPECT_OOXML_VALID(output);
  return morvent::fixtures::zip_entries(output);
}

// The named part parsed, blank runs kept; an empty document when the package lacks it.
inline void parse_part(const std::map<std::string, std::string>& parts, const std::string& name,
                       pugi::xml_document& xml) {
  const auto part = parts.find(name);
  EXPECT_NE(part, parts.end()) << name;
  if (part != parts.end()) xml.load_string(part->second.c_str(), morvent::fixtures::kKeepBlanks);
}

}  // namespace morvent::testing
