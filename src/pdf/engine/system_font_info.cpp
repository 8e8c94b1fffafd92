#include "pdf/engine/system_font_info.h"

#include <sys/stat.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "pdf/engine/engine_face_cache.h"
#include "pdf/engine/pdfium_library.h"

namespace morvent::base::engine {
namespace {

// A standard font's name and the Windows face the engine's default looks it up by.
struct StandardSubstitute {
  std::string_view standard;
  const char* windows;
};
constexpr std::array<StandardSubstitute, 12> kStandardSubstitutes{{
    {"Courier", "Courier New"},
    {"Courier-Bold", "Courier New Bold"},
    {"Courier-BoldOblique", "Courier New Bold Italic"},
    {"Courier-Oblique", "Courier New Italic"},
    {"Helvetica", "Arial"},
    {"Helvetica-Bold", "Arial Bold"},
    {"Helvetica-BoldOblique", "Arial Bold Italic"},
    {"Helvetica-Oblique", "Arial Italic"},
    {"Times-Roman", "Times New Roman"},
    {"Times-Bold", "Times New Roman Bold"},
    {"Times-BoldItalic", "Times New Roman Bold Italic"},
    {"Times-Italic", "Times New Roman Italic"},
}};

// Code page bits of OS/2 ulCodePageRange1 and the charset each adds to the engine's list, in
// the order the default reports them; every face is reported with ANSI last.
struct CodePageCharset {
  uint32_t bits;
  int charset;
};
constexpr std::array<CodePageCharset, 5> kCodePageCharsets{{
    {1u << 17, kFxFontShiftJisCharset},
    {1u << 18, kFxFontGb2312Charset},
    {1u << 20, kFxFontChineseBig5Charset},
    {(1u << 19) | (1u << 21), kFxFontHangeulCharset},
    {1u << 31, kFxFontSymbolCharset},
}};

struct FaceState {
  std::vector<std::string> roots;
  std::vector<EngineFace> faces;  // loaded on first use; handles point into it
  std::unordered_map<std::string, const EngineFace*> by_name;
  bool loaded = false;
  void* mapper = nullptr;                     // the engine's, from EnumFonts
  FPDF_SYSFONTINFO* default_info = nullptr;   // created on the first request it must answer
  bool default_enumerated = false;
};

struct FaceInfo : FPDF_SYSFONTINFO {
  FaceState state;
};

FaceState& state(FPDF_SYSFONTINFO* self) { return static_cast<FaceInfo*>(self)->state; }

void load_faces(FaceState& info) {
  if (info.loaded) return;
  info.faces = EngineFaceCache::load(info.roots);
  for (const EngineFace& face : info.faces) info.by_name.emplace(face.name, &face);
  info.loaded = true;
}

const EngineFace* find_face(FaceState& info, const std::string& name) {
  load_faces(info);
  const auto found = info.by_name.find(name);
  return found == info.by_name.end() ? nullptr : found->second;
}

// The face of a handle of ours; null for a handle of the engine's default font info.
const EngineFace* own_face(const FaceState& info, void* font) {
  const EngineFace* face = static_cast<const EngineFace*>(font);
  const std::less<const EngineFace*> before;
  const bool owned = !before(face, info.faces.data()) && before(face, info.faces.data() + info.faces.size());
  return owned ? face : nullptr;
}

bool any_name_contains(FaceState& info, std::string_view text) {
  load_faces(info);
  for (const EngineFace& face : info.faces) {
    if (face.name.find(text) != std::string::npos) return true;
  }
  return false;
}

// The engine's default font info, its face list built with the engine's mapper (its scan).
FPDF_SYSFONTINFO* scanned_default(FaceState& info) {
  if (info.default_info == nullptr) info.default_info = pdfium_api()->FPDF_GetDefaultSystemFontInfo();
  if (info.default_info != nullptr && !info.default_enumerated && info.mapper != nullptr) {
    info.default_info->EnumFonts(info.default_info, info.mapper);
    info.default_enumerated = true;
  }
  return info.default_info;
}

// Where the data of `table` lies in the face's file: (offset, size), size 0 when none. The
// whole file is size 0 while the file is gone or changed size.
FaceTable data_location(const EngineFace& face, unsigned int table) {
  if (table == 0 || table == kCollectionTag) {
    const bool wanted = (table == kCollectionTag) == (face.offset != 0);
    struct stat status {};
    const bool intact = stat(face.path.c_str(), &status) == 0 && status.st_size == face.file_size;
    return {0, wanted && intact ? face.file_size : 0};
  }
  return find_face_table(face, table).value_or(FaceTable{});
}

unsigned long read_face_data(const EngineFace& face, unsigned int table, unsigned char* buffer,
                             unsigned long buffer_size) {
  const FaceTable where = data_location(face, table);
  if (where.size == 0 || buffer == nullptr || buffer_size < where.size) return where.size;
  return read_face_bytes(face, where, buffer) ? where.size : 0;
}

// The engine calls the callbacks below through C: an exception (memory running out) must not
// unwind through it, so a callback that throws answers as if it had found nothing.
template <typename Result, typename Body>
Result without_throwing(Result nothing, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return nothing;
  }
}

void release(FPDF_SYSFONTINFO* self) {
  FaceState& info = state(self);
  if (info.default_info != nullptr) {
    info.default_info->Release(info.default_info);
    pdfium_api()->FPDF_FreeDefaultSystemFontInfo(info.default_info);
  }
  std::unique_ptr<FaceInfo>(static_cast<FaceInfo*>(self)).reset();
}

void enum_fonts(FPDF_SYSFONTINFO* self, void* mapper) {
  without_throwing(false, [&] {
    FaceState& info = state(self);
    info.mapper = mapper;
    load_faces(info);
    for (const EngineFace& face : info.faces) {
      for (const CodePageCharset& entry : kCodePageCharsets) {
        if (face.code_pages & entry.bits) pdfium_api()->FPDF_AddInstalledFont(mapper, face.name.c_str(), entry.charset);
      }
      pdfium_api()->FPDF_AddInstalledFont(mapper, face.name.c_str(), kFxFontAnsiCharset);
    }
    return true;
  });
}

void* map_font(FPDF_SYSFONTINFO* self, int weight, FPDF_BOOL italic, int charset,
               int pitch_family, const char* face, FPDF_BOOL* exact) {
  return without_throwing<void*>(nullptr, [&]() -> void* {
    FaceState& info = state(self);
    const std::string name = face != nullptr ? face : "";
    if (charset == kFxFontAnsiCharset && !any_name_contains(info, name)) {
      for (const StandardSubstitute& substitute : kStandardSubstitutes) {
        if (substitute.standard != name) continue;
        if (const EngineFace* found = find_face(info, substitute.windows)) return const_cast<EngineFace*>(found);
      }
      const bool fixed_pitch = (pitch_family & kFxFontFixedPitch) != 0;
      return fixed_pitch ? const_cast<EngineFace*>(find_face(info, "Courier New")) : nullptr;
    }
    FPDF_SYSFONTINFO* fallback = scanned_default(info);
    return fallback ? fallback->MapFont(fallback, weight, italic, charset, pitch_family, face, exact)
                    : nullptr;
  });
}

void* get_font(FPDF_SYSFONTINFO* self, const char* face) {
  return without_throwing<void*>(nullptr, [&]() -> void* {
    return const_cast<EngineFace*>(find_face(state(self), face != nullptr ? face : ""));
  });
}

unsigned long get_font_data(FPDF_SYSFONTINFO* self, void* font, unsigned int table,
                            unsigned char* buffer, unsigned long buffer_size) {
  return without_throwing<unsigned long>(0, [&]() -> unsigned long {
    FaceState& info = state(self);
    if (const EngineFace* face = own_face(info, font)) return read_face_data(*face, table, buffer, buffer_size);
    return info.default_info ? info.default_info->GetFontData(info.default_info, font, table, buffer, buffer_size)
                             : 0;
  });
}

unsigned long get_face_name(FPDF_SYSFONTINFO* self, void* font, char* buffer, unsigned long buffer_size) {
  FaceState& info = state(self);
  const EngineFace* face = own_face(info, font);
  if (face == nullptr) {
    return info.default_info ? info.default_info->GetFaceName(info.default_info, font, buffer, buffer_size)
                             : 0;
  }
  const unsigned long needed = face->name.size() + 1;
  if (buffer != nullptr && buffer_size >= needed) std::memcpy(buffer, face->name.c_str(), needed);
  return needed;
}

void delete_font(FPDF_SYSFONTINFO* self, void* font) {
  FaceState& info = state(self);
  if (own_face(info, font) == nullptr && info.default_info != nullptr) {
    info.default_info->DeleteFont(info.default_info, font);
  }
}

}  // namespace

FPDF_SYSFONTINFO* new_system_font_info(std::vector<std::string> roots) {
  auto info = std::make_unique<FaceInfo>();
  info->state.roots = std::move(roots);
  info->version = 1;
  info->Release = release;
  info->EnumFonts = enum_fonts;
  info->MapFont = map_font;
  info->GetFont = get_font;
  info->GetFontData = get_font_data;
  info->GetFaceName = get_face_name;
  info->GetFontCharset = nullptr;  // as the default's: a face's charset is not reported
  info->DeleteFont = delete_font;
  return info.release();
}

}  // namespace morvent::base::engine
