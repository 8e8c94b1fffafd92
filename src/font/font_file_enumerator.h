#pragma once

#include <string>
#include <vector>

namespace morvent::base {

// Which font folders and font files the system knows about: fontconfig's folders and font
// list, the XDG user font folder and ~/.fonts. Paths are canonical and unique.
class FontFileEnumerator {
 public:
  // Existing font folders, canonical, without duplicates: fontconfig's configured folders,
  // then the XDG user font folder, then ~/.fonts. This is the engine's user font path list.
  static std::vector<std::string> font_directories();
  // Every font file found (fontconfig's list and the files below `folders`), canonical, without
  // duplicates, sorted byte-wise.
  static std::vector<std::string> enumerate(const std::vector<std::string>& folders = font_directories());
  // Appends the font files below `folder` (recursive, links followed, each folder once).
  static void scan_directory(const std::string& folder, std::vector<std::string>& out);
  // The extension (from the last full stop of the file name, ASCII case ignored) is one of
  // .ttf .ttc .otf .otc .woff .woff2.
  static bool is_font_file(const std::string& path);
};

}  // namespace morvent::base
