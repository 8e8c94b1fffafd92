/*
 * Builds the one fontconfig configuration of the process and hands out counted references to it.
 * Both current_ functions go through built_configuration, so whichever is called first triggers
 * the build, and the stored environment belongs to that configuration. fontconfig_environment
 * reads the variables afresh, so comparing its result with the stored one shows whether they have
 * changed since.
 */
#include "font/fontconfig_handles.h"

#include <cstdlib>
#include <mutex>
#include <utility>

#include "font/word_cjk_fontconfig.h"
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

constexpr const char* kSteeringVariables[] = {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT",
                                              "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"};

FcConfig* build_configuration() {
  // Loads the rules but no fonts yet. The format filter below must be added before
  // FcConfigBuildFonts, which applies it while it lists the fonts.
  FcConfig* config = FcInitLoadConfig();
  if (!config) {
    log_format(kLogError, "Font configuration could not be loaded; no system fonts are known");
    return nullptr;
  }
  if (!FcConfigParseAndLoadFromMemory(
          config, reinterpret_cast<const FcChar8*>(kRejectUnusableFormats), FcTrue)) {
    log_format(kLogWarning, "Font configuration: the format filter could not be loaded");
  }
  // The parser gets a pointer without a length, so the text needs the terminating zero that
  // std::string provides.
  const std::string cjk_families(word_cjk_fontconfig());
  if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(cjk_families.c_str()), FcTrue)) {
    log_format(kLogWarning, "Font configuration: the CJK Word family aliases could not be loaded");
  }
  if (!FcConfigBuildFonts(config)) {
    log_format(kLogError, "Font configuration: the font list could not be built");
    FcConfigDestroy(config);
    return nullptr;
  }
  return config;
}

struct BuiltConfiguration {
  std::vector<std::string> environment;
  FcConfig* config = nullptr;
};

// Built once per process on first use; the environment is read just before the configuration.
const BuiltConfiguration& built_configuration() {
  // The static is initialised once even when threads race here. A failed build is kept too: config
  // stays null and is not tried again.
  static const BuiltConfiguration built = [] {
    BuiltConfiguration configuration;
    configuration.environment = fontconfig_environment();
    configuration.config = build_configuration();
    return configuration;
  }();
  return built;
}

}  // namespace

FcConfigPtr current_fontconfig() {
  FcConfig* const config = built_configuration().config;
  // FcConfigReference takes null to mean fontconfig's own current configuration, not this one, so
  // null must not reach it.
  if (!config) return nullptr;
  // The static keeps its own reference, so a caller's FcConfigPtr drops only the one added here.
  return FcConfigPtr(FcConfigReference(config));
}

std::vector<std::string> fontconfig_environment() {
  std::string version = "fontconfig ";
  version += std::to_string(FcGetVersion());
  std::vector<std::string> values = {std::move(version)};
  for (const char* name : kSteeringVariables) {
    const char* value = std::getenv(name);
    // Unset and empty differ: "HOME" against "HOME=".
    values.push_back(value ? std::string(name) + "=" + value : std::string(name));
  }
  return values;
}

std::vector<std::string> current_fontconfig_environment() {
  return built_configuration().environment;
}

}  // namespace morvent::base
