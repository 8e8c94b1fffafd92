#pragma once

#include <vector>

#include "analysis/lists/batch_settings.h"

// Roman-versus-letter readings of line-opening markers, judged by the neighbouring lines: an
// ambiguous "c." is a letter unless Roman numbers are near; a letter just before a close Roman
// becomes Roman; a letter that continues a running Roman sequence becomes Roman.
namespace morvent::utils {

void reviewRomanLetterReadings(std::vector<LineCands>& lines, const BatchSettings& settings,
                               bool resolveAmbiguousLetters);

}  // namespace morvent::utils
