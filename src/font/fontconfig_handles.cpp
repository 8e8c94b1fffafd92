#include "font/fontconfig_handles.h"

#include <mutex>

#include "model/vel_logger.h"

namespace morvent::base {
namespace {

// The font layer sees only outline faces it can measure and write: TrueType and OpenType (CFF).
constexpr char kRejectUnusableFormats[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <selectfont>
    <rejectfont>
      <pattern><patelt name="fontformat"><string>Type 1</string></patelt></pattern>
      <pattern><patelt name="fontformat"><string>CID Type 1</string></patelt></pattern>
      <pattern><patelt name="fontformat"><string>Type 42</string></patelt></pattern>
      <pattern><patelt name="fontformat"><string>BDF</string></patelt></pattern>
      <pattern><patelt name="fontformat"><string>PCF</string></patelt></pattern>
      <pattern><patelt name="fontformat"><string>PFR</string></patelt></pattern>
      <pattern><patelt name="fontformat"><string>Windows FNT</string></patelt></pattern>
      <pattern><patelt name="outline"><bool>false</bool></patelt></pattern>
    </rejectfont>
  </selectfont>
</fontconfig>
)";

FcConfig* build_configuration() {
  FcConfig* config = FcInitLoadConfig();
  if (!config) {
    log_format(kLogError, "Font configuration could not be loaded; no system fonts are known");
    return nullptr;
  }
  if (!FcConfigParseAndLoadFromMemory(
          config, reinterpret_cast<const FcChar8*>(kRejectUnusableFormats), FcTrue)) {
    log_format(kLogWarning, "Font configuration: the format filter could not be loaded");
  }
  if (!FcConfigBuildFonts(config)) {
    log_format(kLogError, "Font configuration: the font list could not be built");
    FcConfigDestroy(config);
    return nullptr;
  }
  return config;
}

}  // namespace

FcConfigPtr current_fontconfig() {
  static FcConfig* const config = build_configuration();
  if (!config) return nullptr;
  return FcConfigPtr(FcConfigReference(config));
}

}  // namespace morvent::base
