/*
 * Returns the built-in fontconfig text as a view, without copying it.
 */
#include "font/word_cjk_fontconfig.h"

#include "font/word_cjk_fontconfig_text.h"

namespace morvent::base {

std::string_view word_cjk_fontconfig() { return kWordCjkFontconfigText; }

}  // namespace morvent::base
