#include <string>

#include "fmt/format.h"
#include "model/utf8.h"
#include "writers/markup/markdown_converter.h"

namespace morvent::conversion::markdown {

std::string Markdown::RGBToHex(int red, int green, int blue) {
  return fmt::format("#{:02x}{:02x}{:02x}", static_cast<unsigned>(red),
                     static_cast<unsigned>(green), static_cast<unsigned>(blue));
}

std::string Markdown::ConvertWideCharToUTF8(wchar_t c) {
  const auto code_point = static_cast<char32_t>(c);
  std::string out;
  if (utils::utf8::is_scalar_value(code_point)) utils::utf8::append(out, code_point);
  return out;
}

std::string Markdown::UnicodeToUTF8(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += ConvertWideCharToUTF8(c);
  return out;
}

}  // namespace morvent::conversion::markdown
