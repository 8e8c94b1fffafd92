#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "writers/markup/markdown_text_blocks.h"

namespace velmarkdown {

// The image files a document refers to, shared by the document and its image blocks.
struct ImageInfo {
  std::uint32_t counter = 0;  // number of the next local name
  // Local name ("image" + number + extension) -> source file, one entry per block, so two
  // blocks of one source both reach the package.
  std::map<std::string, std::string> files;

  // "images/" + a new local name for an existing file (registered for the package), a web
  // address unchanged, else empty: a missing file's path never reaches the output.
  std::string local_source(const std::string& path);
};

// An image placed as an inline-HTML "img" in a "div".
class Image : public Basic {
 public:
  // The block of an existing file or web address; a source that is neither gives no "img".
  Image(std::shared_ptr<ImageInfo> registry, const std::string& path, const std::string& alt,
        int height, int width, const std::string& align);

  // The "src" of `path` (ImageInfo::local_source).
  std::string GetImageLocalName(const std::string& path) { return registry_->local_source(path); }
  // Empty without an "img".
  std::string GetString() override;

 private:
  std::shared_ptr<ImageInfo> registry_;
  pugi::xml_document document_;
  pugi::xml_node img_;
};

}  // namespace velmarkdown
