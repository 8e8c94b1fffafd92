#pragma once

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>
#include <vector>

namespace morvent::base {

struct FcPatternDestroyer {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FcFontSetDestroyer {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct FcObjectSetDestroyer {
  void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
struct FcCharSetDestroyer {
  void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};
struct FcStrListDestroyer {
  void operator()(FcStrList* list) const { FcStrListDone(list); }
};
struct FcConfigReleaser {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

using FcPatternPtr = std::unique_ptr<FcPattern, FcPatternDestroyer>;
using FcFontSetPtr = std::unique_ptr<FcFontSet, FcFontSetDestroyer>;
using FcObjectSetPtr = std::unique_ptr<FcObjectSet, FcObjectSetDestroyer>;
using FcCharSetPtr = std::unique_ptr<FcCharSet, FcCharSetDestroyer>;
using FcStrListPtr = std::unique_ptr<FcStrList, FcStrListDestroyer>;
// A counted reference to a fontconfig configuration.
using FcConfigPtr = std::unique_ptr<FcConfig, FcConfigReleaser>;

// A reference to the font layer's fontconfig configuration: the system configuration with
// every face that is not a TrueType or OpenType outline rejected. Built once per process on
// first use; null when fontconfig cannot load it.
FcConfigPtr current_fontconfig();
// The fontconfig version and the environment values it reads its configuration and folder names
// from ("NAME=value", or "NAME" when unset), as they are now.
std::vector<std::string> fontconfig_environment();
// fontconfig_environment() as it was when current_fontconfig()'s configuration was built.
std::vector<std::string> current_fontconfig_environment();

}  // namespace morvent::base
