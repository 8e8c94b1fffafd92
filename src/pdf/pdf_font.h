#pragma once

#include "font/font_adjuster.h"
#include "font/font_info.h"
#include "model/enums.h"
#include "model/text_model.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <vector>

namespace morvent::base::engine {
class EngineLock;
}  // namespace morvent::base::engine

namespace font {

// The fonts of the source PDF for one conversion: one record per source font and bold/italic
// combination met, with the font's identity, name, flags, program attributes, nominal widths,
// the code points drawn with it and the installed face that replaces it. Filled page by page by
// the reader (one manager per thread, emptied with its substitution state for every document),
// then moved to the converter, which looks up the record of each run.
class FontManager {
 public:
  using FontGroups = std::map<std::string, std::vector<nimbel::common::FontInfo>>;

  FontManager() = default;
  FontManager(const FontManager&) = default;
  FontManager(FontManager&&) noexcept = default;
  FontManager& operator=(const FontManager&) = default;
  // Takes over `other`'s document: its substitution choices and bindings are copied, its default
  // record and source font groups moved (`other` is left without groups). Moving a manager into
  // itself keeps everything.
  FontManager& operator=(FontManager&& other);

  // Collects the fonts of one loaded page (engine page and text page handles): what it needs of
  // the engine is read under `engine_lock`, held on the call and let go once the page's chars and
  // their fonts' engine facts are read; the records are then built and the finishing passes run.
  void load_page_font(void* page, void* text_page, morvent::base::engine::EngineLock& engine_lock);
  // The finishing passes again, with the choices of the pages forgotten: after the last page.
  void finalize_fonts();
  // Forgets the document's fonts and every substitution choice and binding made for them.
  void clear();
  // The two finishing passes run after every page and after the last. The first detects each
  // font's language and gives every record its replacement face, keeping the record's own
  // metrics; when a binding moved to another face, the records follow it.
  void update_pdf_fonts();
  void pdf_fonts_postprocess();
  // The language class with the most sampled code points (Latin when there are none).
  nimbel::common::FontLanguage get_language() const;

  const FontGroups& pdf_fonts() const { return pdf_fonts_; }
  FontAdjuster& adjuster() { return adjuster_; }
  const FontAdjuster& adjuster() const { return adjuster_; }

  // The source font name of character `index` of the text page; "" when none.
  static std::string source_font_name(void* text_page, int index);
  // "pdf-font-object:<number>|name:<name>" for an engine font; `name` alone without one.
  static std::string source_font_identity(void* font, std::string_view name);
  // Program attributes read with FreeType; false when the bytes do not open as a face.
  static bool parse_font_data(const std::uint8_t* data, std::uint32_t length,
                              nimbel::common::FontInfo& record);
  // Builds the process-wide catalogue of installed faces.
  static void load_font_info();

  // Lookups for runs.
  // The record of document font `name` in that bold and italic, else the font's first record;
  // for a name the document has no font of, the first catalogue face of that name in that bold
  // and italic, else its first face, else the default face.
  const nimbel::common::FontInfo& get_font_info(bool bold, bool italic, const std::string& name) const;
  // The same for the bold and italic of `style`, which are all of it that it reads.
  const nimbel::common::FontInfo& get_font_info(const nimbel::common::FontInfo& style,
                                                const std::string& name) const;
  int get_font_index(const nimbel::common::FontInfo& style, const std::string& name);
  bool exist_font(const nimbel::common::FontInfo& style, const std::string& name) const;
  static std::string get_system_font_path(const std::string& name, int& face_index);
  static std::string get_system_font_path(const std::string& name, bool bold, bool italic,
                                          int& face_index, bool* face_bold, bool* face_italic);
  // A record for the run's code points with the source font's own flags and its replacement
  // face (`context`: a face already chosen for related text, or null). A run of a document font
  // comes without the font's sampled advances.
  nimbel::common::FontInfo resolve_font_for_run(const nimbel::common::FontInfo& style,
                                                const std::string& name,
                                                const std::vector<nimbel::common::Char>& chars,
                                                const nimbel::common::FontInfo* context);

 private:
  // A record before its last substitution, and the face bound to its source font when that
  // substitution took the bound face and left the record unchanged (-1 otherwise).
  struct SettledRecord {
    nimbel::common::FontInfo record;
    std::int32_t bound_face = -1;
  };
  // A record's source font identity, source bold and source italic.
  using RecordKey = std::tuple<std::string, bool, bool>;
  // Groups of pdf_fonts_ (map entries stay put).
  using GroupSet = std::unordered_set<const std::vector<nimbel::common::FontInfo>*>;

  // update_pdf_fonts, detecting the language of the groups in `sampled` only (every group when
  // null): another group's records have the code points its language was detected from.
  void update_pdf_fonts(const GroupSet* sampled);
  // Gives every record of `group` the language of the group's code points.
  void detect_group_language(std::vector<nimbel::common::FontInfo>& group) const;

  // adjust_font on the record, its own per-code-point metrics kept; true when the face bound to
  // its source font was taken.
  bool substitute_keeping_metrics(nimbel::common::FontInfo& record, const nimbel::common::FontInfo* context);
  // The same for a record of the document, skipped while the record is the one its last
  // substitution left unchanged through the bound face and its source font stays bound to that
  // face: the answer depends on nothing else, so it would give the record itself again.
  void substitute_document_record(nimbel::common::FontInfo& record);

  FontAdjuster adjuster_;
  nimbel::common::FontInfo default_font_;
  FontGroups pdf_fonts_;
  std::map<RecordKey, SettledRecord> settled_;
};

}  // namespace font
