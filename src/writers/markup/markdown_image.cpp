/*
 * Resolves an image's source while its block is built: the registry hands out the "src" and
 * records a local file for the package. Printing later only reads the finished tree.
 */
#include "writers/markup/markdown_image.h"

#include <filesystem>
#include <regex>
#include <utility>

#include "writers/markup/markdown_html_print.h"

namespace velmarkdown {

Image::Image(std::shared_ptr<ImageInfo> registry, const std::string& path, const std::string& alt,
             int height, int width, const std::string& align)
    : registry_(std::move(registry)) {
  pugi::xml_node div = document_.append_child("div");
  div.append_attribute("style").set_value(("text-align: " + align + "; display: block;").c_str());
  const std::string source = GetImageLocalName(path);
  if (source.empty()) return;
  img_ = div.append_child("img");
  img_.append_attribute("src").set_value(source.c_str());
  if (height != 0) img_.append_attribute("height").set_value(height);
  if (width != 0) img_.append_attribute("width").set_value(width);
  img_.append_attribute("alt").set_value(alt.c_str());
}

std::string ImageInfo::local_source(const std::string& path) {
  static const std::regex kWebAddress("^(http|https)://");
  if (path.empty()) return {};
  if (std::regex_search(path, kWebAddress)) return path;
  // With the error code overload a failed lookup counts as no file instead of throwing.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {};
  // With the counter at 0, "a/b.png" becomes "image0.png" and a second block of it "image1.png";
  // web addresses use no number.
  const std::string name =
      "image" + std::to_string(counter++) + std::filesystem::path(path).extension().string();
  files[name] = path;
  return "images/" + name;
}

std::string Image::GetString() { return img_ ? print_html_block(document_) : std::string(); }

}  // namespace velmarkdown
