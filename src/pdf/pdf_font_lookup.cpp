/*
 * Finds the font record or installed face for a name with bold and italic, and builds the record
 * of a single run. Lookups try the document's own records first, then the process-wide face
 * catalogue, and get_font_info ends at the default record so that it can always return a
 * reference. The path lookups consult the catalogue alone. resolve_font_for_run starts from a
 * document record, counts the run's code points and has the substitution choose a face for them,
 * lending it the document record's advances through scoped swaps.
 */
#include "font/font_data_base.h"
#include "font/font_names.h"
#include "model/code_point_classes.h"
#include "pdf/pdf_font.h"

#include <algorithm>
#include <string>
#include <type_traits>

namespace font {
namespace {

using nimbel::common::FontInfo;

bool same_style(const FontInfo& a, const FontInfo& b) {
  return a.bold == b.bold && a.italic == b.italic;
}

// The record of document font `name` in that bold and italic, else the font's first record;
// null when the document has no such font. `Groups` is `FontGroups`, const or not.
template <typename Groups>
auto* document_record(Groups& groups, bool bold, bool italic, const std::string& name) {
  using Record = std::remove_reference_t<decltype(groups.begin()->second.front())>;
  const auto group = groups.find(name);
  // An empty group counts as no font, since get_font_index can leave one behind and it has no
  // first record to fall back on.
  if (group == groups.end() || group->second.empty()) return static_cast<Record*>(nullptr);
  const auto styled = std::find_if(group->second.begin(), group->second.end(),
                                   [&](const FontInfo& r) { return r.bold == bold && r.italic == italic; });
  // With records for regular and bold only, in that order, a bold italic request gets the regular
  // one.
  return &*(styled != group->second.end() ? styled : group->second.begin());
}

// Swaps two maps for its own lifetime.
class SwappedForScope {
 public:
  SwappedForScope(nimbel::common::CodePointValues& a, nimbel::common::CodePointValues& b) : a_(a), b_(b) {
    a_.swap(b_);
  }
  // The second swap undoes the first on every way out of the scope, exceptions included. Both maps
  // must outlive this object, which holds them by reference.
  ~SwappedForScope() { a_.swap(b_); }
  SwappedForScope(const SwappedForScope&) = delete;
  SwappedForScope& operator=(const SwappedForScope&) = delete;

 private:
  nimbel::common::CodePointValues& a_;
  nimbel::common::CodePointValues& b_;
};

// The first face in catalogue order (which sorts by normalized family first) of family key
// `name` that is `wanted`. Names that cannot be a key leave the catalogue unbuilt.
const FontInfo* first_face(const std::string& name, const std::function<bool(const FontInfo&)>& wanted) {
  if (!morvent::base::is_font_key(name)) return nullptr;  // a source font identity, say
  const std::vector<FontInfo>& faces = nimbel::font::FontDataBase::get_font_info();
  // The binary search lands on the first face whose family is not below `name`; the loop then
  // walks that family alone and stops at the next one. It depends on the catalogue's sort order.
  const auto first = std::lower_bound(faces.begin(), faces.end(), name, [](const FontInfo& face, const std::string& key) {
    return face.normalized_family < key;
  });
  for (auto face = first; face != faces.end() && face->normalized_family == name; ++face) {
    if (wanted(*face)) return &*face;
  }
  return nullptr;
}

}  // namespace

const FontInfo& FontManager::get_font_info(const FontInfo& style, const std::string& name) const {
  return get_font_info(style.bold, style.italic, name);
}

// The reference points into the document's groups, the catalogue or this manager, so a result
// taken from a document record must not be used after clear().
const FontInfo& FontManager::get_font_info(bool bold, bool italic, const std::string& name) const {
  if (const FontInfo* record = document_record(pdf_fonts_, bold, italic, name)) return *record;
  if (const FontInfo* face =
          first_face(name, [&](const FontInfo& f) { return f.bold == bold && f.italic == italic; })) {
    return *face;
  }
  if (const FontInfo* face = first_face(name, [](const FontInfo&) { return true; })) return *face;
  return default_font_;
}

int FontManager::get_font_index(const FontInfo& style, const std::string& name) {
  // Indexing adds an empty group for an unknown name, which is why this method is not const.
  const std::vector<FontInfo>& group = pdf_fonts_[name];
  const auto styled = std::find_if(group.begin(), group.end(),
                                   [&](const FontInfo& r) { return same_style(r, style); });
  // 0 stands both for a match at the front and for no match; exist_font tells the two apart.
  return styled == group.end() ? 0 : static_cast<int>(styled - group.begin());
}

bool FontManager::exist_font(const FontInfo& style, const std::string& name) const {
  const auto group = pdf_fonts_.find(name);
  return group != pdf_fonts_.end() &&
         std::any_of(group->second.begin(), group->second.end(),
                     [&](const FontInfo& r) { return same_style(r, style); });
}

std::string FontManager::get_system_font_path(const std::string& name, int& face_index) {
  const FontInfo* face = first_face(name, [](const FontInfo&) { return true; });
  face_index = face != nullptr ? face->face_index : 0;
  return face != nullptr ? face->path : std::string();
}

std::string FontManager::get_system_font_path(const std::string& name, bool bold, bool italic,
                                              int& face_index, bool* face_bold, bool* face_italic) {
  const FontInfo* face =
      first_face(name, [&](const FontInfo& f) { return f.bold == bold && f.italic == italic; });
  // A missing style falls back to the regular face before any other. For bold italic in a family
  // with only italic and regular faces, the regular one is taken and both style outputs are false,
  // so the caller sees which styles the face lacks.
  if (face == nullptr && (bold || italic)) {
    face = first_face(name, [](const FontInfo& f) { return !f.bold && !f.italic; });
  }
  if (face == nullptr) face = first_face(name, [](const FontInfo&) { return true; });
  face_index = face != nullptr ? face->face_index : 0;
  if (face_bold != nullptr) *face_bold = face != nullptr && face->bold;
  if (face_italic != nullptr) *face_italic = face != nullptr && face->italic;
  return face != nullptr ? face->path : std::string();
}

FontInfo FontManager::resolve_font_for_run(const FontInfo& style, const std::string& name,
                                           const std::vector<nimbel::common::Char>& chars,
                                           const FontInfo* context) {
  // Only document records carry a source font identity.
  FontInfo* document = document_record(pdf_fonts_, style.bold, style.italic, name);
  if (document == nullptr || document->source_font_identity.empty()) return get_font_info(style, name);
  const FontInfo& base = *document;
  // The substitution reads the document record's sampled advances from the run's record: they
  // are moved there for it and back, not copied, and the run's record returns without them.
  nimbel::common::CodePointValues advances;
  // `advances` is declared first so that it outlives the swap. Until this function returns, the
  // document record has no sampled advances, and the copy made next therefore has none either.
  const SwappedForScope taken(document->sampled_advances, advances);
  FontInfo result(base, nimbel::common::kWithoutCodePointCounts);
  result.bold = base.source_bold;
  result.italic = base.source_italic;
  // When the source font declares neither flag, the symbol setting copied from the document record
  // stays.
  if (base.source_symbolic || base.source_nonsymbolic) result.symbol = base.source_symbolic;
  result.fixed_pitch = base.source_fixed_pitch;
  // The context replaces the classification fields but not bold and italic, which remain those of
  // the source font.
  if (context != nullptr) {
    result.symbol = context->symbol;
    result.fixed_pitch = context->fixed_pitch;
    result.weight_class = context->weight_class;
    result.width_class = context->width_class;
    result.panose = context->panose;
    result.unicode_ranges = context->unicode_ranges;
    result.codepage_ranges = context->codepage_ranges;
  }
  bool has_letter = false;
  for (const nimbel::common::Char& c : chars) {
    // Null, tab, line feed and carriage return are not counted, while a space is. The code points
    // 65, 65, 9, 66 give 65 a count of 2 and 66 a count of 1.
    if (c.code_point == 0 || c.code_point == 9 || c.code_point == 10 || c.code_point == 13) continue;
    result.code_point_counts[c.code_point] += 1.0f;
    has_letter = has_letter || utils::classify_codepoint(c.code_point) <= utils::Script::kIndic;
  }
  {
    // This inner swap must end before `result` is returned: it puts the advances back into
    // `advances`, from where the outer one returns them to the document record.
    const SwappedForScope lent(result.sampled_advances, advances);
    // A run without letters keeps the language copied from the document record.
    if (has_letter) result.language = adjuster_.detect_language(result.code_point_counts, result);
    // The copy still names the face chosen for the whole document font, so those fields are
    // emptied before a face is chosen for this run.
    result.family.clear();
    result.normalized_family.clear();
    result.postscript_name.clear();
    result.path.clear();
    result.face_index = 0;
    substitute_keeping_metrics(result, context);
  }
  return result;
}

}  // namespace font
