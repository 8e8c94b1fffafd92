#pragma once

#include "pdf/engine/pdfium_api.h"
#include "pdf/engine_char_info.h"

#include <unordered_set>
#include <vector>

namespace morvent::base {

// The text objects of `text_page` whose text (as the engine puts a text object's chars
// together: its chars in text page order, a space after a run where the next char of the page
// is a space, a line break where the object resumes on another baseline after other text)
// holds a whitespace-separated word that starts with a character other than a line break.
// One pass over the text page's chars. Call under the engine lock.
std::unordered_set<engine::FPDF_PAGEOBJECT> objects_with_visible_words(engine::FPDF_TEXTPAGE text_page);
// The same over a text page's chars in order (their value, text object and origin are read);
// no engine call.
std::unordered_set<engine::FPDF_PAGEOBJECT> objects_with_visible_words(const std::vector<EngineCharInfo>& chars);

}  // namespace morvent::base
