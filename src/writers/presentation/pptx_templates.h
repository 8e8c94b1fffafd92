#pragma once

namespace velppt {

// The fixed texts the package starts from. All but the theme are parsed when a package is made.
extern const char* const kPackageRelsTemplate;
extern const char* const kContentTypesTemplate;
extern const char* const kPresentationTemplate;
extern const char* const kPresentationRelsTemplate;
extern const char* const kSlideMasterTemplate;
extern const char* const kSlideMasterRelsTemplate;
extern const char* const kSlideLayoutTemplate;
extern const char* const kSlideLayoutRelsTemplate;
extern const char* const kPresPropsTemplate;
extern const char* const kViewPropsTemplate;
extern const char* const kTableStylesTemplate;
extern const char* const kCorePropsTemplate;
extern const char* const kAppPropsTemplate;
extern const char* const kSlideRelsTemplate;
// Written as it is, declaration included.
extern const char* const kThemeText;

}  // namespace velppt
