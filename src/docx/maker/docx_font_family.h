#pragma once

#include <string>

namespace morvent::conversion::docx {

// The family name a word processor knows for a run's font key: the installed (or alias) family
// whose key is the key itself or the key without its trailing style words ("arialbold" gives
// "Arial", "timesnewromanbold" "Times New Roman"); the key unchanged when the catalogue has none.
std::string docx_font_family_name(const std::string& key);

}  // namespace morvent::conversion::docx
