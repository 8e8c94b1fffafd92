#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "docx/model/document.h"
#include "docx/package/docx_file.h"
#include "docx/writer/package_assembly.h"
#include "docx/writer/raw_xml_pieces.h"
#include "fixtures/zip_reader.h"

namespace razizov::testing {

// A private folder under the system temporary folder, removed with its owner.
struct ScratchDir {
  ScratchDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "docx_test_XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string file(const std::string& name) const { return (path / name).string(); }

  std::filesystem::path path;
};

// Drops the whitespace between tags and shortens line breaks inside a tag to one space, so
// expected XML can be written indented; text content is kept as it is.
inline std::string compact_xml(const std::string& text) {
  std::string out;
  bool in_tag = false;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    const char c = text[pos];
    const bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (in_tag && space) {
      const std::size_t next = text.find_first_not_of(" \t\r\n", pos);
      if (next != std::string::npos && text[next] != '/' && text[next] != '>') out += ' ';
      pos = next - 1;
      continue;
    }
    if (!in_tag && space) {
      const std::size_t next = text.find_first_not_of(" \t\r\n", pos);
      const bool between_tags = (out.empty() || out.back() == '>') &&
                                (next == std::string::npos || text[next] == '<');
      if (between_tags) {
        if (next == std::string::npos) break;
        pos = next - 1;
        continue;
      }
    }
    if (c == '<') in_tag = true;
    if (c == '>') in_tag = false;
    out += c;
  }
  return out;
}

// Raw text of one node and its subtree.
inline std::string node_xml(pugi::xml_node node) {
  struct Writer : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override {
      text.append(static_cast<const char*>(data), size);
    }
  } writer;
  node.print(writer, "", pugi::format_raw);
  return writer.text;
}

// Raw text of a node of the main part's tree, with the runs it holds as markers written out.
inline std::string main_part_node_xml(pugi::xml_node node, const serialize::detail::RawXmlPieces& runs) {
  std::vector<std::uint8_t> bytes;
  runs.append_resolved(bytes, node_xml(node));
  return std::string(bytes.begin(), bytes.end());
}

// Builds and writes the package of `doc`; returns its entries by name (empty on failure).
inline std::map<std::string, std::string> write_and_read(const model::Doc& doc,
                                                         const std::string& path) {
  if (!opc::writeToDocx(serialize::buildPackage(doc), path, 6)) return {};
  return morvent::fixtures::zip_entries(path);
}

}  // namespace razizov::testing
