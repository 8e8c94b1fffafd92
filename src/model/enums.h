#pragma once

#include <cstdint>

// Enumerations shared by every subsystem. The numeric values are fixed: they are stored in
// records, exchanged with hosts and written to outputs.
namespace nimbel::common {

// Output format of a conversion.
enum class ConvertType : int32_t {
  kDocx = 0,
  kXlsx = 1,  // also CSV
  kPptx = 2,
  kHtml = 3,
  kMarkdown = 4,
  kImage = 5,
  kRtf = 6,
  kText = 7,
  kJson = 8,
  kSearchablePdf = 9,
  kOfd = 10,
};

// Kind of a layout object; the names are in object_map / robject_map.
enum class ObjectType : int32_t {
  kParagraph = 0,
  kFigure = 1,
  kStandardTable = 2,    // ruled table
  kUnstandardTable = 3,  // table without rules
  kCatalogue = 4,        // table of contents
  kOrderedList = 5,
  kTitle = 6,
  kUnorderedList = 7,
  kFormula = 8,
  kHeader = 9,
  kFooter = 10,
  kPageNumber = 11,
  kFigureTitle = 12,
  kFigureCaption = 13,
  kTableTitle = 14,
  kTableCaption = 15,
  kReference = 16,
  kCode = 17,
  kAlgorithm = 18,
  kFat = 19,  // group of objects laid out as one floating block; no payload
  kUnknown = 20,
};

enum class AlignmentType : int32_t {
  kLeft = 0,
  kCenter = 1,
  kRight = 2,
  kJustify = 3,
  kTop = 4,
  kBottom = 5,
  kUndetermined = 6,
};

// Direction of a span or line; two orientations conflict when both are set and differ.
enum class Orientation : int32_t {
  kUnset = 0,
  kHorizontal = 1,
  kVertical = 2,
};

enum class FontLanguage : int32_t {
  kSimplifiedChinese = 0,
  kTraditionalChinese = 1,
  kLatin = 2,
  kKorean = 3,
  kJapanese = 4,
  kLatinLike = 5,
  kThai = 6,
  kSymbol = 7,
};

enum class CellBorderStyle : int32_t {
  kSingle = 0,
  kDotted = 1,
  kDashed = 2,
  kDotDash = 3,
  kDouble = 4,
  kWave = 5,
  kNone = 6,
};

// List number formats in the order of the WordprocessingML number-format names.
enum class LevelNumFmt : uint8_t {
  kDecimal = 0,
  kUpperRoman,
  kLowerRoman,
  kUpperLetter,
  kLowerLetter,
  kOrdinal,
  kCardinalText,
  kOrdinalText,
  kHex,
  kChicago,
  kIdeographDigital,
  kJapaneseCounting,
  kAiueo,
  kIroha,
  kDecimalFullWidth,
  kDecimalHalfWidth,
  kJapaneseLegal,
  kJapaneseDigitalTenThousand,
  kDecimalEnclosedCircle,
  kDecimalFullWidth2,
  kAiueoFullWidth,
  kIrohaFullWidth,
  kDecimalZero,
  kBullet,  // 23
  kGanada,
  kChosung,
  kDecimalEnclosedFullstop,
  kDecimalEnclosedParen,
  kDecimalEnclosedCircleChinese,
  kIdeographEnclosedCircle,
  kIdeographTraditional,
  kIdeographZodiac,
  kIdeographZodiacTraditional,
  kTaiwaneseCounting,
  kIdeographLegalTraditional,
  kTaiwaneseCountingThousand,
  kTaiwaneseDigital,
  kChineseCounting,
  kChineseCountingThousand,
  kKoreanDigital,
  kKoreanCounting,
  kKoreanLegal,
  kKoreanDigital2,
  kVietnameseCounting,
  kRussianLower,
  kRussianUpper,
  kNone,  // 46
  kNumberInDash,
  kHebrew1,
  kHebrew2,
  kArabicAlpha,
  kArabicAbjad,
  kHindiVowels,
  kHindiConsonants,
  kHindiNumbers,
  kHindiCounting,
  kThaiLetters,
  kThaiNumbers,
  kThaiCounting,  // 58
};

// Meaning of TextObject::line_spacing.
enum class TextLineSpacingType : int32_t {
  kExact = 0,     // a distance in points
  kMultiple = 1,  // a multiple of the single line
  kSingle = 2,    // the single line (value 1), written like a multiple
};

// Tab leader of a table-of-contents entry or tab stop.
enum class CatalogueTabType : int32_t {
  kNone = 0,
  kHyphen = 1,
  kDot = 2,
  kUnderscore = 3,
  kMiddleDot = 4,
};

// How an image is placed relative to the text.
enum class ImageWrapType : int32_t {
  kBehindText = 0,
  kInFrontOfText = 1,
  kInline = 2,
  kTopAndBottom = 3,
};

// Annotation shape kinds (0..6), path commands (7..10) and path classes (11..16).
enum class ShapeType : int32_t {
  kHighlight = 0,
  kUnderline = 1,
  kStrikeOut = 2,
  kLink = 3,
  kLineOrSquare = 4,
  kUnusedAnnotation = 5,
  kSquiggly = 6,
  kMoveTo = 7,
  kLineTo = 8,
  kCurveTo = 9,
  kClose = 10,
  kDot = 11,
  kDotLike = 12,
  kLine = 13,
  kRectangle = 14,
  kDottedLine = 15,
  kUnclassified = 16,
};

// What clipping did to a path.
enum class PathClipState : int32_t {
  kNoClip = 0,
  kPending = 1,
  kClipped = 2,
  kClippedAway = 3,
  kNotApplied = 4,
};

// Why a path needs compositing beyond plain painting; the first matching reason wins.
enum class AdvancedPathReason : int32_t {
  kNone = 0,
  kTilingOrUnresolvedPattern = 1,
  kShadingPattern = 2,
  kSoftMask = 3,
  kBlendMode = 4,
};

enum class LineSegmentType : int32_t {
  kVertical = 0,
  kHorizontal = 1,
  kOblique = 2,
  kNotALine = 3,
};

}  // namespace nimbel::common
