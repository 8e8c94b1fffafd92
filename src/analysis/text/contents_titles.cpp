/*
 * Folds a line of text and looks it up in a fixed list of titles. Folding drops blanks, maps
 * capitals through a small hand-written table and strips final colons, so the list entries have to
 * be stored already folded.
 */
#include "analysis/text/contents_titles.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "model/text_code_points.h"

namespace morvent::core {
namespace {

// Titles of contents pages, lower case and without blanks.
constexpr std::wstring_view kContentsTitles[] = {
    L"contents",
    L"tableofcontents",
    L"inhalt",
    L"inhaltsverzeichnis",
    L"содержание",
    L"оглавление",
    L"зміст",
    L"目次",
    L"目录",
    L"目錄",
    L"차례",
    L"목차",
    L"tabledesmatières",
    L"sommaire",
    L"índice",
    L"indice",
    L"sumário",
    L"sommario",
    L"inhoud",
    L"inhoudsopgave",
    L"spistreści",
    L"obsah",
    L"tartalom",
    L"innehåll",
    L"indholdsfortegnelse",
    L"innhold",
    L"sisällys",
    L"içindekiler",
    L"περιεχόμενα",
    L"mụclục",
    L"สารบัญ",
    L"المحتويات",
    L"فهرسالمحتويات",
    L"תוכןהעניינים",
};

// Lower case of the capitals of the Latin, Greek and Cyrillic blocks that the titles use.
wchar_t lower_case(wchar_t c) {
  // U+00D7, the multiplication sign, lies among the Latin-1 capitals and has to pass unchanged.
  if ((c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<wchar_t>(c + 0x20);
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return static_cast<wchar_t>(c + 0x20);
  if (c == 0x386) return 0x3AC;
  // These accented Greek capitals sit 0x25 below their small letters: U+0388 becomes U+03AD.
  if (c >= 0x388 && c <= 0x38A) return static_cast<wchar_t>(c + 0x25);
  if (c >= 0x410 && c <= 0x42F) return static_cast<wchar_t>(c + 0x20);
  if (c >= 0x400 && c <= 0x40F) return static_cast<wchar_t>(c + 0x50);
  if (c == 0x1EE4) return 0x1EE5;
  if (c == 0x15A) return 0x15B;
  return c;
}

}  // namespace

bool is_contents_title(std::wstring_view text) {
  std::wstring folded;
  for (wchar_t c : text) {
    if (!utils::is_blank_code_point(static_cast<std::uint32_t>(c), utils::BlankSet::kInklessBlanks)) {
      folded += lower_case(c);
    }
  }
  while (!folded.empty() && (folded.back() == L':' || folded.back() == 0xFF1A)) folded.pop_back();
  // The whole folded text has to equal an entry, so a sentence that merely contains a title fails,
  // as does text that folds to nothing.
  return std::find(std::begin(kContentsTitles), std::end(kContentsTitles), folded) != std::end(kContentsTitles);
}

}  // namespace morvent::core
