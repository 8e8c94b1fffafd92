/*
 * Turns a glyph name, or failing that a character code, into a Unicode code point by searching
 * constant tables. Letter and uniXXXX names are read first, whatever the font. After that the base
 * name decides the path: an AMS font is searched in its own table, by name and then by code, while
 * for another font the name is looked up in both AMS tables and the extra names, and the code is
 * not used. A separate lookup replaces code points that the engine has already derived from a
 * glyph name. Nothing but the read-only tables is shared between calls.
 */
#include "pdf/symbol_glyph_names.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <span>
#include <string>

namespace morvent::utils {
namespace {

// A glyph of an AMS symbol font: its code in the font's own encoding, its glyph name and the
// code point of the symbol it draws.
struct SymbolGlyph {
  // A position in the font's own encoding, at most 0x7F in these tables. The 0 in kOtherNames is
  // only a filler: that table is searched by name alone.
  std::uint8_t code;
  // Matched exactly, case included. A name may stand in both AMS tables with different meanings:
  // "followsorequal" is 0x227F in Symbols A and 0x2AB8 in Symbols B, so the font has to be known
  // first where possible.
  std::string_view name;
  // Needs more than 16 bits, since code 0x7C of Symbols B is 0x1D55C. Several glyphs may share one
  // value (codes 0x00 and 0x08 of Symbols B both give 0x2268), so the mapping cannot be reversed.
  std::uint32_t code_point;
};

// Symbols A (msam). Codes 0x39, 0x4B and 0x4C are pieces of longer arrows.
constexpr SymbolGlyph kSymbolsA[] = {
    {0x00, "squaredot", 0x22A1},
    {0x01, "squareplus", 0x229E},
    {0x02, "squaremultiply", 0x22A0},
    {0x03, "square", 0x25A1},
    {0x04, "squaresolid", 0x25A0},
    {0x05, "squaresmallsolid", 0x25AA},
    {0x06, "diamond", 0x25C7},
    {0x07, "diamondsolid", 0x25C6},
    {0x08, "clockwise", 0x21BB},
    {0x09, "anticlockwise", 0x21BA},
    {0x0A, "harpoonleftright", 0x21CC},
    {0x0B, "harpoonrightleft", 0x21CB},
    {0x0C, "squareminus", 0x229F},
    {0x0D, "forces", 0x22A9},
    {0x0E, "forcesbar", 0x22AA},
    {0x0F, "satisfies", 0x22A8},
    {0x10, "dblarrowheadright", 0x21A0},
    {0x11, "dblarrowheadleft", 0x219E},
    {0x12, "dblarrowleft", 0x21C7},
    {0x13, "dblarrowright", 0x21C9},
    {0x14, "dblarrowup", 0x21C8},
    {0x15, "dblarrowdwn", 0x21CA},
    {0x16, "harpoonupright", 0x21BE},
    {0x17, "harpoondownright", 0x21C2},
    {0x18, "harpoonupleft", 0x21BF},
    {0x19, "harpoondownleft", 0x21C3},
    {0x1A, "arrowtailright", 0x21A3},
    {0x1B, "arrowtailleft", 0x21A2},
    {0x1C, "arrowparrleftright", 0x21C6},
    {0x1D, "arrowparrrightleft", 0x21C4},
    {0x1E, "shiftleft", 0x21B0},
    {0x1F, "shiftright", 0x21B1},
    {0x20, "squiggleright", 0x21DD},
    {0x21, "squiggleleftright", 0x21AD},
    {0x22, "curlyleft", 0x21AB},
    {0x23, "curlyright", 0x21AC},
    {0x24, "circleequal", 0x2257},
    {0x25, "followsorequal", 0x227F},
    {0x26, "greaterorsimilar", 0x2273},
    {0x27, "greaterorapproxeql", 0x2A86},
    {0x28, "multimap", 0x22B8},
    {0x29, "therefore", 0x2234},
    {0x2A, "because", 0x2235},
    {0x2B, "equalsdots", 0x2251},
    {0x2C, "defines", 0x225C},
    {0x2D, "precedesorequal", 0x227E},
    {0x2E, "lessorsimilar", 0x2272},
    {0x2F, "lessorapproxeql", 0x2A85},
    {0x30, "equalorless", 0x2A95},
    {0x31, "equalorgreater", 0x2A96},
    {0x32, "equalorprecedes", 0x22DE},
    {0x33, "equalorfollows", 0x22DF},
    {0x34, "precedesorcurly", 0x227C},
    {0x35, "lessdblequal", 0x2266},
    {0x36, "lessorequalslant", 0x2A7D},
    {0x37, "lessorgreater", 0x2276},
    {0x38, "primereverse", 0x2035},
    {0x3A, "equaldotrightleft", 0x2253},
    {0x3B, "equaldotleftright", 0x2252},
    {0x3C, "followsorcurly", 0x227D},
    {0x3D, "greaterdblequal", 0x2267},
    {0x3E, "greaterorequalslant", 0x2A7E},
    {0x3F, "greaterorless", 0x2277},
    {0x40, "squareimage", 0x228F},
    {0x41, "squareoriginal", 0x2290},
    {0x42, "triangleright", 0x22B3},
    {0x43, "triangleleft", 0x22B2},
    {0x44, "trianglerightequal", 0x22B5},
    {0x45, "triangleleftequal", 0x22B4},
    {0x46, "star", 0x2605},
    {0x47, "between", 0x226C},
    {0x48, "triangledownsld", 0x25BC},
    {0x49, "trianglerightsld", 0x25B6},
    {0x4A, "triangleleftsld", 0x25C0},
    {0x4D, "triangle", 0x25B3},
    {0x4E, "trianglesolid", 0x25B2},
    {0x4F, "triangleinv", 0x25BD},
    {0x50, "ringinequal", 0x2256},
    {0x51, "lessequalgreater", 0x22DA},
    {0x52, "greaterlessequal", 0x22DB},
    {0x53, "lessdbleqlgreater", 0x2A8B},
    {0x54, "greaterdbleqlless", 0x2A8C},
    {0x55, "Yen", 0x00A5},
    {0x56, "arrowtripleright", 0x21DB},
    {0x57, "arrowtripleleft", 0x21DA},
    {0x58, "check", 0x2713},
    {0x59, "orunderscore", 0x22BB},
    {0x5A, "nand", 0x22BC},
    {0x5B, "perpcorrespond", 0x2A5E},
    {0x5C, "angle", 0x2220},
    {0x5D, "measuredangle", 0x2221},
    {0x5E, "sphericalangle", 0x2222},
    {0x5F, "proportional", 0x221D},
    {0x60, "smile", 0x2323},
    {0x61, "frown", 0x2322},
    {0x62, "subsetdbl", 0x22D0},
    {0x63, "supersetdbl", 0x22D1},
    {0x64, "uniondbl", 0x22D3},
    {0x65, "intersectiondbl", 0x22D2},
    {0x66, "uprise", 0x22CF},
    {0x67, "downfall", 0x22CE},
    {0x68, "multiopenleft", 0x22CB},
    {0x69, "multiopenright", 0x22CC},
    {0x6A, "subsetdblequal", 0x2AC5},
    {0x6B, "supersetdblequal", 0x2AC6},
    {0x6C, "difference", 0x224F},
    {0x6D, "geomequivalent", 0x224E},
    {0x6E, "muchless", 0x22D8},
    {0x6F, "muchgreater", 0x22D9},
    {0x70, "rightanglenw", 0x231C},
    {0x71, "rightanglene", 0x231D},
    {0x72, "circleR", 0x00AE},
    {0x73, "circleS", 0x24C8},
    {0x74, "fork", 0x22D4},
    {0x75, "dotplus", 0x2214},
    {0x76, "revsimilar", 0x223D},
    {0x77, "revasymptequal", 0x22CD},
    {0x78, "rightanglesw", 0x231E},
    {0x79, "rightanglese", 0x231F},
    {0x7A, "maltesecross", 0x2720},
    {0x7B, "complement", 0x2201},
    {0x7C, "intercal", 0x22BA},
    {0x7D, "circlering", 0x229A},
    {0x7E, "circleasterisk", 0x229B},
    {0x7F, "circleminus", 0x229D},
};

// Symbols B (msbm): negated relations, blackboard capitals, Hebrew letters and variants. The
// negations with a slanted or doubled bar and the wide accents have no code point of their own.
constexpr SymbolGlyph kSymbolsB[] = {
    {0x00, "lessornotequal", 0x2268},
    {0x01, "greaterornotequal", 0x2269},
    {0x02, "notlessequal", 0x2270},
    {0x03, "notgreaterequal", 0x2271},
    {0x04, "notless", 0x226E},
    {0x05, "notgreater", 0x226F},
    {0x06, "notprecedes", 0x2280},
    {0x07, "notfollows", 0x2281},
    {0x08, "lessornotdbleql", 0x2268},
    {0x09, "greaterornotdbleql", 0x2269},
    {0x0C, "lessnotequal", 0x2A87},
    {0x0D, "greaternotequal", 0x2A88},
    {0x0E, "notprecedesoreql", 0x22E0},
    {0x0F, "notfollowsoreql", 0x22E1},
    {0x10, "precedeornoteqvlnt", 0x22E8},
    {0x11, "followornoteqvlnt", 0x22E9},
    {0x12, "lessornotsimilar", 0x22E6},
    {0x13, "greaterornotsimilar", 0x22E7},
    {0x16, "precedenotslnteql", 0x2AB5},
    {0x17, "follownotslnteql", 0x2AB6},
    {0x18, "precedenotdbleqv", 0x2AB9},
    {0x19, "follownotdbleqv", 0x2ABA},
    {0x1A, "lessnotdblequal", 0x2A89},
    {0x1B, "greaternotdblequal", 0x2A8A},
    {0x1C, "notsimilar", 0x2241},
    {0x1D, "notapproxequal", 0x2247},
    {0x1E, "upslope", 0x2571},
    {0x1F, "downslope", 0x2572},
    {0x20, "notsubsetoreql", 0x228A},
    {0x21, "notsupersetoreql", 0x228B},
    {0x24, "subsetornotdbleql", 0x2ACB},
    {0x25, "supersetornotdbleql", 0x2ACC},
    {0x26, "subsetornoteql", 0x2ACB},
    {0x27, "supersetornoteql", 0x2ACC},
    {0x28, "subsetnoteql", 0x228A},
    {0x29, "supersetnoteql", 0x228B},
    {0x2A, "notsubseteql", 0x2288},
    {0x2B, "notsuperseteql", 0x2289},
    {0x2C, "notparallel", 0x2226},
    {0x2D, "notbar", 0x2224},
    {0x2E, "notshortbar", 0x2224},
    {0x2F, "notshortparallel", 0x2226},
    {0x30, "notturnstile", 0x22AC},
    {0x31, "notforces", 0x22AE},
    {0x32, "notsatisfies", 0x22AD},
    {0x33, "notforcesextra", 0x22AF},
    {0x34, "nottriangeqlright", 0x22ED},
    {0x35, "nottriangeqlleft", 0x22EC},
    {0x36, "nottriangleleft", 0x22EA},
    {0x37, "nottriangleright", 0x22EB},
    {0x38, "notarrowleft", 0x219A},
    {0x39, "notarrowright", 0x219B},
    {0x3A, "notdblarrowleft", 0x21CD},
    {0x3B, "notdblarrowright", 0x21CF},
    {0x3C, "notdblarrowboth", 0x21CE},
    {0x3D, "notarrowboth", 0x21AE},
    {0x3E, "dividemultiply", 0x22C7},
    {0x3F, "emptyset", 0x2205},
    {0x40, "notexistential", 0x2204},
    {0x41, "A", 0x0041},
    {0x42, "B", 0x0042},
    {0x43, "C", 0x0043},
    {0x44, "D", 0x0044},
    {0x45, "E", 0x0045},
    {0x46, "F", 0x0046},
    {0x47, "G", 0x0047},
    {0x48, "H", 0x0048},
    {0x49, "I", 0x0049},
    {0x4A, "J", 0x004A},
    {0x4B, "K", 0x004B},
    {0x4C, "L", 0x004C},
    {0x4D, "M", 0x004D},
    {0x4E, "N", 0x004E},
    {0x4F, "O", 0x004F},
    {0x50, "P", 0x0050},
    {0x51, "Q", 0x0051},
    {0x52, "R", 0x0052},
    {0x53, "S", 0x0053},
    {0x54, "T", 0x0054},
    {0x55, "U", 0x0055},
    {0x56, "V", 0x0056},
    {0x57, "W", 0x0057},
    {0x58, "X", 0x0058},
    {0x59, "Y", 0x0059},
    {0x5A, "Z", 0x005A},
    {0x60, "Finv", 0x2132},
    {0x61, "Gmir", 0x2141},
    {0x66, "Omegainv", 0x2127},
    {0x67, "eth", 0x00F0},
    {0x68, "equalorsimilar", 0x2242},
    {0x69, "beth", 0x2136},
    {0x6A, "gimel", 0x2137},
    {0x6B, "daleth", 0x2138},
    {0x6C, "lessdot", 0x22D6},
    {0x6D, "greaterdot", 0x22D7},
    {0x6E, "multicloseleft", 0x22C9},
    {0x6F, "multicloseright", 0x22CA},
    {0x70, "barshort", 0x2223},
    {0x71, "parallelshort", 0x2225},
    {0x72, "integerdivide", 0x2216},
    {0x73, "similar", 0x223C},
    {0x74, "approxequal", 0x2248},
    {0x75, "approxorequal", 0x224A},
    {0x76, "followsorequal", 0x2AB8},
    {0x77, "precedesorequal", 0x2AB7},
    {0x78, "archleftdown", 0x21B6},
    {0x79, "archrightdown", 0x21B7},
    {0x7A, "Digamma", 0x03DD},
    {0x7B, "kappa", 0x03F0},
    {0x7C, "k", 0x1D55C},
    {0x7D, "planckover2pi", 0x210F},
    {0x7E, "planckover2pi1", 0x210F},
    {0x7F, "epsiloninv", 0x03F6},
};

// Names other fonts give such symbols.
constexpr SymbolGlyph kOtherNames[] = {
    {0, "checkmark", 0x2713},
};

// kNone has no table of its own; it sends unicode_of_symbol_glyph to the search by name through
// all the tables.
enum class AmsFont { kNone, kSymbolsA, kSymbolsB };

// Glyph names of the AMS fonts whose standard meaning (the one the engine reads) is another
// character: the engine's reading and the font's own symbol.
struct EngineReading {
  // The replacement holds in this font alone: 0x2666 is changed under msam but left as it is under
  // msbm or a text font.
  AmsFont font;
  std::uint32_t engine_code_point;
  // Repeats the value that the font's glyph table gives for the same name, so that both lookups
  // agree on the symbol. Change the two together.
  std::uint32_t code_point;
};

constexpr EngineReading kEngineReadings[] = {
    {AmsFont::kSymbolsA, 0x2666, 0x25C7},  // diamond
    {AmsFont::kSymbolsB, 0x03BA, 0x03F0},  // kappa
};

std::string lower_ascii(std::string_view text) {
  std::string lower(text);
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which a plain char above 0x7F can become where char is signed.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Tells the font by a substring, not a prefix, so that redrawings match too: "ABCDEF+LMSAM8" loses
// its tag, becomes "lmsam8" and contains "msam", which gives kSymbolsA.
AmsFont ams_font(std::string_view base_name) {
  // The tag is dropped so that its letters cannot take part in the match. A name without a plus is
  // used whole, and one that ends at its first plus leaves an empty string, hence kNone.
  const std::size_t plus = base_name.find('+');
  const std::string name = lower_ascii(plus == std::string_view::npos ? base_name : base_name.substr(plus + 1));
  if (name.find("msam") != std::string::npos) return AmsFont::kSymbolsA;
  if (name.find("msbm") != std::string::npos) return AmsFont::kSymbolsB;
  return AmsFont::kNone;
}

// The spans view constant arrays of static storage, so they stay valid after the return. For kNone
// the span is empty and any search in it finds nothing.
std::span<const SymbolGlyph> glyphs_of(AmsFont font) {
  if (font == AmsFont::kSymbolsA) return kSymbolsA;
  if (font == AmsFont::kSymbolsB) return kSymbolsB;
  return {};
}

// An empty name equals no entry in the tables, so a glyph without a name comes back as none and an
// AMS font can go on to its code.
std::optional<std::uint32_t> by_name(std::span<const SymbolGlyph> glyphs, std::string_view name) {
  const auto found = std::find_if(glyphs.begin(), glyphs.end(), [&](const SymbolGlyph& g) { return g.name == name; });
  if (found == glyphs.end()) return std::nullopt;
  return found->code_point;
}

// The code is compared at full width, not cut to a byte: 0x141 finds nothing instead of matching
// 0x41. Positions left out of a table, such as 0x39 in Symbols A, give none too.
std::optional<std::uint32_t> by_code(std::span<const SymbolGlyph> glyphs, std::uint32_t code) {
  const auto found = std::find_if(glyphs.begin(), glyphs.end(), [&](const SymbolGlyph& g) { return g.code == code; });
  if (found == glyphs.end()) return std::nullopt;
  return found->code_point;
}

// "A" to "Z", "a" to "z", and "uniXXXX" with four hexadecimal digits.
std::optional<std::uint32_t> by_name_form(std::string_view name) {
  // A letter stands for itself, so "A" gives 0x41. A single character that is no letter goes on to
  // the length test below and fails there.
  if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) return static_cast<std::uint32_t>(name[0]);
  // Only the form with exactly four digits passes: "uni2713" has seven characters, while a
  // sequence such as "uni00410042" has eleven and is refused.
  if (name.size() != 7 || name.substr(0, 3) != "uni") return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(name.data() + 3, name.data() + 7, value, 16);
  // from_chars stops without an error at the first character that is no hexadecimal digit, so
  // "uni27G3" would read as 0x27; the test of the end pointer rejects it. Values from 0xD800 to
  // 0xDFFF are UTF-16 surrogates, not characters, so "uniD83D" gives none.
  if (error != std::errc() || end != name.data() + 7 || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::uint32_t> unicode_of_symbol_glyph(std::string_view base_name, std::string_view glyph_name,
                                                     std::uint32_t code) {
  // Comes before the font test because these names carry their own meaning and need no table.
  if (std::optional<std::uint32_t> formed = by_name_form(glyph_name)) return formed;
  const AmsFont font = ams_font(base_name);
  if (font != AmsFont::kNone) {
    // The name goes before the code, since a font may be re-encoded while its glyph names keep
    // their meaning. With "ABCDEF+MSBM10", an empty name and code 0x7A, the name search fails and
    // the code gives 0x03DD.
    if (std::optional<std::uint32_t> named = by_name(glyphs_of(font), glyph_name)) return named;
    // Ends the search for an AMS font even when nothing is found. The other AMS table is not
    // tried, because the same code or name can stand for a different symbol there.
    return by_code(glyphs_of(font), code);
  }
  // The order decides names that both AMS tables hold: in a font that is neither,
  // "precedesorequal" gives 0x227E from Symbols A, not 0x2AB7 from Symbols B. The arrays differ in
  // length and so in type; the explicit spans give the list one element type.
  for (const std::span<const SymbolGlyph> names :
       {std::span<const SymbolGlyph>(kSymbolsA), std::span<const SymbolGlyph>(kSymbolsB),
        std::span<const SymbolGlyph>(kOtherNames)}) {
    if (std::optional<std::uint32_t> named = by_name(names, glyph_name)) return named;
  }
  // The code is no help here: it has a meaning only in the encoding of its own font, which these
  // tables do not describe.
  return std::nullopt;
}

// Uses the same test as the two lookups, so a font reported here is one whose own table
// unicode_of_symbol_glyph reads.
bool is_ams_symbol_font(std::string_view base_name) { return ams_font(base_name) != AmsFont::kNone; }

std::optional<std::uint32_t> ams_symbol_for_engine_reading(std::string_view base_name, std::uint32_t code_point) {
  for (const EngineReading& reading : kEngineReadings) {
    // Compares the code point first, so that the base name is copied and lowercased only for the
    // few values listed. For msbm 0x03BA becomes 0x03F0; the same kappa in a Greek text font
    // matches no font here and gets no replacement.
    if (reading.engine_code_point == code_point && ams_font(base_name) == reading.font) return reading.code_point;
  }
  return std::nullopt;
}

}  // namespace morvent::utils
