#pragma once

#include <optional>
#include <string>
#include <string_view>

// The three language slots of Word run properties and how text fills them.
namespace razizov::model {

struct WordLanguage {
  std::optional<std::string> lang;      // w:val: Latin and the other alphabets
  std::optional<std::string> eastAsia;  // w:eastAsia: Han, kana and Hangul
  std::optional<std::string> bidi;      // w:bidi: Thai, Arabic, Hebrew and the Indic scripts
};

// The slots of a document in language `tag`: the tag goes to the slot of its script, the Latin
// and East Asian slots otherwise hold "en-US" and the complex slot stays unset.
WordLanguage document_word_language(const std::string& tag);

// The slots of a run of `text` (UTF-8) in a document of language `document_tag`, from the
// scripts of its letters: the Latin and complex slots are set when the text has letters of
// theirs, the East Asian slot always, from its letters or else the document's. Each takes the
// most frequent language of its letters; the document's tag serves a script it is written in.
// A run without letters takes the document's slots. With no document tag, the East Asian and
// complex slots of such runs stay unset and the Latin one is "en-US".
WordLanguage run_word_language(std::string_view text, const std::string& document_tag);

}  // namespace razizov::model
