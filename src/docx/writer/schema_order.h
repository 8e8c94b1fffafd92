/*
 * Lists child element names in the order the schema demands, for code that inserts a child into an
 * element that may already have others. A name's place in its array is its meaning: the section
 * writer passes kSectPrOrder and kPPrOrder to the ordered lookup and insertion helpers, so moving
 * an entry moves the element in the output.
 */
#pragma once

// Child sequences of the WordprocessingML elements whose children are found or created in
// place (ECMA-376 Transitional schema); only the children this writer produces are listed.
namespace razizov::serialize::detail {

// The paragraph mark's w:rPr, the w:sectPr and w:pPrChange close the sequence, in that order.
inline constexpr const char* kPPrOrder[] = {
    "w:pStyle",      "w:keepNext",    "w:keepLines",   "w:pageBreakBefore", "w:framePr",
    "w:widowControl", "w:numPr",      "w:pBdr",        "w:shd",             "w:tabs",
    "w:overflowPunct", "w:autoSpaceDE", "w:autoSpaceDN", "w:bidi",          "w:spacing",
    "w:ind",
    "w:jc",          "w:textDirection", "w:outlineLvl", "w:rPr",            "w:sectPr",
    "w:pPrChange",
};

inline constexpr const char* kRPrOrder[] = {
    "w:rStyle", "w:rFonts", "w:b",  "w:bCs",       "w:i",         "w:iCs", "w:smallCaps",
    "w:strike", "w:dstrike", "w:color", "w:spacing", "w:w",   "w:position",  "w:sz",
    "w:szCs",   "w:highlight", "w:u", "w:shd",     "w:vertAlign", "w:rtl",
    "w:lang",
};

// Header and footer references come first and may occur several times, once for each w:type.
inline constexpr const char* kSectPrOrder[] = {
    "w:headerReference", "w:footerReference", "w:footnotePr", "w:endnotePr", "w:type",
    "w:pgSz",            "w:pgMar",           "w:paperSrc",   "w:pgBorders", "w:lnNumType",
    "w:pgNumType",       "w:cols",            "w:formProt",   "w:vAlign",    "w:noEndnote",
    "w:titlePg",         "w:textDirection",   "w:bidi",       "w:rtlGutter", "w:docGrid",
};

inline constexpr const char* kStyleOrder[] = {
    "w:name",   "w:aliases", "w:basedOn", "w:next",  "w:link",  "w:autoRedefine",
    "w:hidden", "w:uiPriority", "w:semiHidden", "w:unhideWhenUsed", "w:qFormat",
    "w:locked", "w:rsid",    "w:pPr",     "w:rPr",   "w:tblPr", "w:trPr", "w:tcPr",
    "w:tblStylePr",
};

}  // namespace razizov::serialize::detail
