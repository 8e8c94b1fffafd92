#pragma once

#include "pdf/engine/pdfium_api.h"

#include <unordered_set>

namespace morvent::base {

// The text objects of `text_page` whose text (as the engine puts a text object's chars
// together: its chars in text page order, a space after a run where the next char of the page
// is a space, a line break where the object resumes on another baseline after other text)
// holds a whitespace-separated word that starts with a character other than a line break.
// One pass over the text page's chars. Call under the engine lock.
std::unordered_set<engine::FPDF_PAGEOBJECT> objects_with_visible_words(engine::FPDF_TEXTPAGE text_page);

}  // namespace morvent::base
