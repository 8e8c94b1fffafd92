/*
 * Finds the one face of a font file that a catalogue record means and opens it for HarfBuzz in
 * font units. FreeType serves to identify the face and read its line metrics, and is let go once
 * loading ends; HarfBuzz reads the file through its own blob. Both the name check and the loaded
 * faces are cached per thread, failures included.
 */
#include "font/shaping/host_face.h"

#include <hb-ot.h>
#include <hb.h>

#include <optional>

#include "font/ft_library.h"
#include "font/caches/thread_font_caches.h"
#include "font/word_target_profile.h"

namespace font {
namespace {

using morvent::base::FtFacePtr;
using morvent::base::FtLibraryPtr;
using nimbel::common::FontInfo;

// Faces of one file looked at for a PostScript name; collections are far smaller.
constexpr long kMaxFacesPerFile = 1024;

FtFacePtr open_face(FT_Library library, const std::string& path, long index) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), index, &face) != 0) return nullptr;
  return FtFacePtr(face);
}

std::string postscript_name_of(FT_Face face) {
  const char* name = FT_Get_Postscript_Name(face);
  return name == nullptr ? std::string() : std::string(name);
}

// The file's face to measure, opened: the one face carrying `postscript_name`, or face 0 of a
// one-face file when the record has no PostScript name.
struct ExactFace {
  long index = 0;
  FtFacePtr face;
};

std::optional<ExactFace> exact_face(FT_Library library, const FontInfo& face) {
  // With index -1 FreeType opens no particular face but reports how many the file has.
  FtFacePtr probe = open_face(library, face.path, -1);
  if (!probe || probe->num_faces <= 0 || probe->num_faces > kMaxFacesPerFile) return std::nullopt;
  const long count = probe->num_faces;
  if (face.postscript_name.empty()) {
    if (face.face_index == 0 && count == 1) return ExactFace{0, open_face(library, face.path, 0)};
    return std::nullopt;
  }
  std::optional<ExactFace> match;
  for (long index = 0; index < count; ++index) {
    FtFacePtr candidate = open_face(library, face.path, index);
    if (!candidate || postscript_name_of(candidate.get()) != face.postscript_name) continue;
    // An ambiguous name is refused rather than settled by order: in a file with faces A, B, A, a
    // record for A gets nothing.
    if (match) return std::nullopt;  // two faces claim the name
    match = ExactFace{index, std::move(candidate)};
  }
  return match;
}

std::unique_ptr<HostFace> load_host_face(const FontInfo& face) {
  // The face at the record's own index must carry the name; a match elsewhere in the file does not
  // make up for a wrong index.
  if (!face.postscript_name.empty() && !file_face_matches_postscript(face)) return nullptr;
  // Declared before the faces so that it is destroyed after them: a FreeType library closes its
  // remaining faces when it goes, and their handles would then release them twice.
  FtLibraryPtr library = morvent::base::make_own_ft_library();
  if (!library) return nullptr;
  const std::optional<ExactFace> exact = exact_face(library.get(), face);
  if (!exact || !exact->face || exact->face->units_per_EM == 0) return nullptr;
  const FT_Face ft_face = exact->face.get();

  auto host = std::make_unique<HostFace>();
  host->postscript_name = postscript_name_of(ft_face);
  host->units_per_em = ft_face->units_per_EM;
  host->ascender = ft_face->ascender;
  host->descender = -ft_face->descender;
  // FreeType's descender is negative below the baseline, so adding it subtracts the depth: height
  // 2450, ascender 1900 and descender -500 give a gap of 50 and a stored descender of 500.
  host->line_gap = ft_face->height - ft_face->ascender + ft_face->descender;
  host->blob.reset(hb_blob_create_from_file_or_fail(face.path.c_str()));
  if (!host->blob) return nullptr;
  host->face.reset(hb_face_create(host->blob.get(), static_cast<unsigned>(exact->index)));
  // hb_face_create does not return null on bad data but an empty face, which shows by having no
  // glyphs.
  if (hb_face_get_glyph_count(host->face.get()) == 0) return nullptr;
  host->font.reset(hb_font_create(host->face.get()));
  hb_ot_font_set_funcs(host->font.get());
  // With the scale at units per em, positions and extents come out in font units, whatever size is
  // asked for later.
  hb_font_set_scale(host->font.get(), host->units_per_em, host->units_per_em);
  host->buffer.reset(hb_buffer_create());
  if (!hb_buffer_allocation_successful(host->buffer.get())) return nullptr;
  return host;
}

}  // namespace

bool file_face_matches_postscript(const FontInfo& face) {
  // The length in front keeps a path that itself contains the separator from running into the
  // fields after it.
  const std::string key = std::to_string(face.path.size()) + ":" + face.path + "|" +
                          std::to_string(face.face_index) + "|" + face.postscript_name;
  BoundedCache<bool>& answers = thread_exact_face_answers();
  if (const bool* cached = answers.find(key)) return *cached;
  bool matches = false;
  if (FtLibraryPtr library = morvent::base::make_own_ft_library()) {
    FtFacePtr ft_face = open_face(library.get(), face.path, face.face_index);
    matches = ft_face && FT_Get_Postscript_Name(ft_face.get()) != nullptr &&
              postscript_name_of(ft_face.get()) == face.postscript_name;
  }
  answers.insert(key, matches);
  return matches;
}

HostFace* thread_host_face(const FontInfo& face) {
  thread_local std::string key;  // kept, so that a found face allocates nothing
  key.clear();
  append_physical_face_id(key, face);
  key += '|';
  key += face.postscript_name;
  BoundedCache<std::unique_ptr<HostFace>>& faces = thread_host_faces();
  if (std::unique_ptr<HostFace>* cached = faces.find(key)) return cached->get();
  // A failed load is stored as null, and a later find returns that null without opening the file
  // again while the entry lasts.
  return faces.insert(key, load_host_face(face)).get();
}

}  // namespace font
