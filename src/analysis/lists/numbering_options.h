#pragma once

#include <bitset>
#include <cstdint>
#include <string>

#include "model/enums.h"

// The settings of list-marker detection. Detectors take them by pointer; null means none.
namespace morvent::utils {

using nimbel::common::LevelNumFmt;

struct NumberingOptions {
  bool allFormatsEnabled = true;
  // One bit per format value.
  std::bitset<256> enabledFormats;
  // Marker mode of the finalisation: the level text is the marker and its separators only.
  bool useSeparators = false;
  // Separator characters accepted after a token; empty selects the built-in sets.
  std::string separators;
  bool collapseSeparators = true;
  bool keepSpaceInSeparators = false;
  std::string bullets;
  bool bulletLineStartOnly = true;
  bool allowBracketedBullets = true;
  bool batchMode = true;
  bool resolveAmbiguousRomanLetters = true;
  std::int32_t ambiguityScanLimit = 4;
  std::int32_t romanSequenceLookahead = 1;
  std::int32_t maxAmbiguousRomanValue = 100;
  std::int32_t maxRomanValue = 100;
  std::int32_t maxHexValue = 4096;
  std::int32_t maxAlphabetValue = 100;
  std::int32_t romanNeighbourDistance = 5;
  bool strictLineStartFilters = true;
  bool allowHex = false;
  bool singleLineContentFilter = false;
  bool requireBody = false;
  bool keepDottedBeforePluralNouns = false;
  bool requirePunctuationAfterWordMarkers = true;
  bool acceptWordMarkersWithNeighbours = true;
  bool rejectDateLikeDecimals = true;
  std::int32_t minYear = 1900;
  std::int32_t maxYear = 2100;
  bool checkLargeBareNumbers = true;
  std::int32_t largeNumberThreshold = 1000;
  std::int32_t largeNumberMinRun = 3;
  std::int32_t largeNumberMaxIndentDelta = 2;
  std::int32_t largeNumberMaxLineGap = 2;
  bool requireHexPrefix = true;
  std::string hexPrefixChars = "0x#";
  bool rejectCjkNumeralBeforeIdeograph = true;
  bool requireSeparatorAfterCjkNumeral = true;
  bool checkParenthesisedCjkNumerals = true;
};

// The defaults: 27 enabled formats and the 28 built-in bullet glyphs.
NumberingOptions MakeListNumberingOptions();

// True when no options are given, every format is allowed, or the format is enabled.
bool isFormatEnabled(const NumberingOptions* options, LevelNumFmt format);

}  // namespace morvent::utils
