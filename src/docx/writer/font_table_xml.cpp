#include "docx/writer/font_table_xml.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <set>
#include <variant>

#include <pugixml.hpp>

#include "docx/model/fields.h"
#include "docx/model/links.h"
#include "docx/model/drawing_group.h"
#include "docx/model/math_fraction.h"
#include "docx/model/menu_paragraph.h"
#include "docx/model/shape.h"
#include "docx/model/text_frame.h"
#include "docx/package/xml_save.h"
#include "ooxml/namespaces.h"
#include "docx/writer/xml_util.h"
#include "font/curated_font_policy.h"
#include "font/font_data_base.h"
#include "font/font_names.h"
#include "model/string_utils.h"

namespace razizov::serialize::detail {

namespace {

using FontSet = std::set<std::string>;
using nimbel::common::FontInfo;
using morvent::utils::StringUtils;

void add_font(FontSet& set, const std::optional<std::string>& name) {
  if (name && !name->empty()) set.insert(*name);
}

void add_font(FontSet& set, const std::string& name) {
  if (!name.empty()) set.insert(name);
}

void collect_run_style_fonts(FontSet& set, const model::RunStyle& style) {
  add_font(set, style.ascii);
  add_font(set, style.eastAsia);
  add_font(set, style.hAnsi);
  add_font(set, style.cs);
}

void collect_blocks_fonts(FontSet& set, const model::BlockList& blocks);

void collect_inline_fonts(FontSet& set, const model::InlineNode& node) {
  switch (node.kind()) {
    case model::InlineKind::kText: {
      const auto& text = static_cast<const model::Text&>(node);
      collect_run_style_fonts(set, text.style);
      for (const model::Text::Sym& sym : text.syms) add_font(set, sym.font);
      break;
    }
    case model::InlineKind::kHyperlink:
      for (const auto& child : static_cast<const model::Hyperlink&>(node).children) {
        if (child) collect_inline_fonts(set, *child);
      }
      break;
    case model::InlineKind::kBookmark:
      for (const auto& child : static_cast<const model::Bookmark&>(node).children) {
        if (child) collect_inline_fonts(set, *child);
      }
      break;
    case model::InlineKind::kPageNumber:
    case model::InlineKind::kNumPages: {
      const auto& field = node.kind() == model::InlineKind::kPageNumber
                              ? static_cast<const model::PageField&>(
                                    static_cast<const model::PageNumber&>(node))
                              : static_cast<const model::PageField&>(
                                    static_cast<const model::NumPages&>(node));
      if (field.runStyle) collect_run_style_fonts(set, *field.runStyle);
      break;
    }
    case model::InlineKind::kMathFraction:
      collect_run_style_fonts(set, static_cast<const model::MathFraction&>(node).style);
      break;
    case model::InlineKind::kShape:
      collect_blocks_fonts(set, static_cast<const model::Shape&>(node).blocks);
      break;
    case model::InlineKind::kTextFrame:
      collect_blocks_fonts(set, static_cast<const model::TextFrame&>(node).blocks);
      break;
    case model::InlineKind::kDrawingGroup:
      for (const auto& child : static_cast<const model::DrawingGroup&>(node).properties.children) {
        if (const auto* box = std::get_if<model::DrawingGroupTextBox>(&child)) {
          collect_blocks_fonts(set, box->blocks);
        }
      }
      break;
    default:
      break;
  }
}

// The mark style, the title (its ordered parts when there are any), the page number and the
// tab of a table-of-contents entry.
void collect_menu_paragraph_fonts(FontSet& set, const model::MenuParagraph& entry) {
  if (entry.style.markRunStyle) collect_run_style_fonts(set, *entry.style.markRunStyle);
  if (!entry.orderedTitleParts.empty()) {
    for (const auto& node : entry.orderedTitleParts) {
      if (node) collect_inline_fonts(set, *node);
    }
  } else {
    for (const auto& run : entry.titleRuns) {
      if (run) collect_run_style_fonts(set, run->style);
    }
  }
  collect_run_style_fonts(set, entry.pageNumberRun.style);
  collect_run_style_fonts(set, entry.tabRunStyle);
}

void collect_table_fonts(FontSet& set, const model::Table& table) {
  for (const model::TableRow& row : table.rows) {
    for (const model::TableCell& cell : row.cells) collect_blocks_fonts(set, cell.blocks);
  }
}

void collect_blocks_fonts(FontSet& set, const model::BlockList& blocks) {
  for (const auto& block : blocks) {
    if (!block) continue;
    if (block->kind() == model::BlockKind::kParagraph) {
      const auto& paragraph = static_cast<const model::Paragraph&>(*block);
      if (paragraph.style.markRunStyle) collect_run_style_fonts(set, *paragraph.style.markRunStyle);
      for (const auto& node : paragraph.inlines) {
        if (node) collect_inline_fonts(set, *node);
      }
    } else if (block->kind() == model::BlockKind::kMenuParagraph) {
      collect_menu_paragraph_fonts(set, static_cast<const model::MenuParagraph&>(*block));
    } else if (block->kind() == model::BlockKind::kTable) {
      collect_table_fonts(set, static_cast<const model::Table&>(*block));
    }
  }
}

void collect_numbering_fonts(FontSet& set, const model::DocNumberingDomain& numbering) {
  for (const auto& definition : numbering.definitions()) {
    add_font(set, definition.symbolFont);
    add_font(set, definition.symbolEastAsiaFont);
    for (const auto& level : definition.levels) {
      add_font(set, level.asciiFont);
      add_font(set, level.eastAsiaFont);
      add_font(set, level.hAnsiFont);
      add_font(set, level.csFont);
    }
  }
}

FontSet collect_document_fonts(const model::Doc& doc) {
  FontSet set;
  for (const std::string& font : doc.fonts) add_font(set, font);
  collect_run_style_fonts(set, doc.styleDefaults.runDefaults);
  collect_blocks_fonts(set, doc.blocks);
  collect_numbering_fonts(set, doc.numbering);
  if (doc.documentHeader()) collect_blocks_fonts(set, doc.documentHeader()->blocks);
  if (doc.documentFooter()) collect_blocks_fonts(set, doc.documentFooter()->blocks);
  return set;
}

// The curated key of a name: the name's own key when it is a curated Word family, else the
// key of the curated family whose native name it is.
std::optional<std::string> curated_key(const std::string& name) {
  std::string key = morvent::base::normalize_name(name);
  if (font::CuratedFontPolicy::is_word_safe_family(key)) return key;
  if (const auto localized = font::CuratedFontPolicy::family_key_for_localized_name(StringUtils::str_to_u8str(name))) {
    return std::string(*localized);
  }
  return std::nullopt;
}

const char* charset_of(const FontInfo& face) {
  if (face.symbol) return "02";
  switch (face.language) {
    case nimbel::common::FontLanguage::kSimplifiedChinese: return "86";
    case nimbel::common::FontLanguage::kTraditionalChinese: return "88";
    case nimbel::common::FontLanguage::kKorean: return "81";
    case nimbel::common::FontLanguage::kJapanese: return "80";
    case nimbel::common::FontLanguage::kThai: return "DE";
    default: return "00";
  }
}

const char* family_class_of(const FontInfo& face) {
  if (face.symbol) return "decorative";
  if (face.fixed_pitch) return "modern";
  const int serif_style = face.panose[1];
  if (serif_style >= 2 && serif_style <= 10) return "roman";
  if (serif_style >= 11 && serif_style <= 15) return "swiss";
  return "auto";
}

void set_val(pugi::xml_node font, const char* name, std::string_view value) {
  set_attr(font.append_child(name), "w:val", value);
}

void append_full_metadata(pugi::xml_node font, const FontInfo& face) {
  set_val(font, "w:altName", face.postscript_name);
  std::string panose;
  for (std::uint8_t byte : face.panose) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", byte);
    panose += digits;
  }
  set_val(font, "w:panose1", panose);
  set_val(font, "w:charset", charset_of(face));
  set_val(font, "w:family", family_class_of(face));
  if (!face.truetype) font.append_child("w:notTrueType");
  set_val(font, "w:pitch", face.fixed_pitch ? "fixed" : "variable");
  pugi::xml_node sig = font.append_child("w:sig");
  static constexpr const char* kUsb[] = {"w:usb0", "w:usb1", "w:usb2", "w:usb3"};
  for (std::size_t index = 0; index < 4; ++index) {
    set_attr(sig, kUsb[index], uint32_to_hex(face.unicode_ranges[index]));
  }
  set_attr(sig, "w:csb0", uint32_to_hex(face.codepage_ranges[0]));
  set_attr(sig, "w:csb1", uint32_to_hex(face.codepage_ranges[1]));
}

void append_minimal_safe_font_metadata(pugi::xml_node font, const std::string& name, const std::string& key) {
  const auto mapped = font::CuratedFontPolicy::mapped_family(key);
  const FontInfo* face = find_font_info(name);
  if (!face && mapped) face = find_font_info(*mapped);
  const std::string written = StringUtils::str_to_u8str(name);
  std::string alternate(font::CuratedFontPolicy::localized_alt_name(key).value_or(written));
  if (alternate == written && mapped) alternate = std::string(*mapped);
  set_val(font, "w:altName", alternate);
  set_val(font, "w:charset", face ? charset_of(*face) : "00");
  set_val(font, "w:family", face ? family_class_of(*face) : "auto");
  const bool fixed = font::CuratedFontPolicy::is_fixed_pitch_family(key) || (face && face->fixed_pitch);
  set_val(font, "w:pitch", fixed ? "fixed" : "variable");
}

void append_keyword_metadata(pugi::xml_node font, const std::string& name) {
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const auto has = [&lower](std::initializer_list<const char*> words) {
    for (const char* word : words) {
      if (lower.find(word) != std::string::npos) return true;
    }
    return false;
  };
  const bool symbolic = has({"wingdings", "symbol"});
  const char* family = symbolic                                         ? "decorative"
                       : has({"times", "serif"})                        ? "roman"
                       : has({"arial", "calibri", "lucida", "gothic", "sans"}) ? "swiss"
                                                                        : "auto";
  set_val(font, "w:charset", symbolic ? "02" : "00");
  set_val(font, "w:family", family);
  set_val(font, "w:pitch", "variable");
}

void append_font(pugi::xml_node root, const std::string& name) {
  pugi::xml_node font = root.append_child("w:font");
  set_attr(font, "w:name", StringUtils::str_to_u8str(name));
  if (const std::optional<std::string> key = curated_key(name)) {
    append_minimal_safe_font_metadata(font, name, *key);
  } else if (const FontInfo* face = find_font_info(name)) {
    append_full_metadata(font, *face);
  } else {
    append_keyword_metadata(font, name);
  }
}

}  // namespace

const FontInfo* find_font_info(std::string_view name) {
  const std::string key = morvent::base::normalize_name(name);
  if (key.empty()) return nullptr;
  for (const FontInfo& face : nimbel::font::FontDataBase::get_font_info()) {
    if (face.normalized_family == key) return &face;
  }
  return nullptr;
}

std::string uint32_to_hex(std::uint32_t value) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(value));
  return digits;
}

std::string build_font_table_xml(const model::Doc& doc) {
  pugi::xml_document xml;
  pugi::xml_node root = xml.append_child("w:fonts");
  set_attr(root, "xmlns:w", ns::kW);
  for (const std::string& name : collect_document_fonts(doc)) append_font(root, name);
  return save_xml_with_declaration(xml);
}

}  // namespace razizov::serialize::detail
