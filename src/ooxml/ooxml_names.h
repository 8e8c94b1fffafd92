/*
 * Holds the strings that tie a Word package together: namespaces for its bookkeeping XML,
 * relationship types that say what a target is to its source, and content types that say what a
 * part contains. A part normally needs a matching pair, such as kRelStyles with
 * kStylesContentType. Readers compare these strings literally.
 */
#pragma once

// Namespace, relationship-type and content-type URIs of the Word package (ECMA-376).
namespace razizov::opc {

inline constexpr const char* kContentTypesNamespace =
    "http://schemas.openxmlformats.org/package/2006/content-types";
// The namespace of the elements in a .rels file, not a relationship type.
inline constexpr const char* kPackageRelationshipsNamespace =
    "http://schemas.openxmlformats.org/package/2006/relationships";

inline constexpr const char* kRelsContentType =
    "application/vnd.openxmlformats-package.relationships+xml";
inline constexpr const char* kXmlContentType = "application/xml";

// Adjacent string literals are joined at compile time, so the prefix must end in '/'. The macro is
// undefined after its last use and does not reach files that include this header.
#define RAZIZOV_OFFICE_REL "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
inline constexpr const char* kRelOfficeDocument = RAZIZOV_OFFICE_REL "officeDocument";
inline constexpr const char* kRelExtendedProperties = RAZIZOV_OFFICE_REL "extended-properties";
inline constexpr const char* kRelSettings = RAZIZOV_OFFICE_REL "settings";
inline constexpr const char* kRelFontTable = RAZIZOV_OFFICE_REL "fontTable";
inline constexpr const char* kRelNumbering = RAZIZOV_OFFICE_REL "numbering";
inline constexpr const char* kRelStyles = RAZIZOV_OFFICE_REL "styles";
inline constexpr const char* kRelTheme = RAZIZOV_OFFICE_REL "theme";
inline constexpr const char* kRelHeader = RAZIZOV_OFFICE_REL "header";
inline constexpr const char* kRelFooter = RAZIZOV_OFFICE_REL "footer";
inline constexpr const char* kRelImage = RAZIZOV_OFFICE_REL "image";
// A link to a web address also needs TargetMode="External" on its relationship.
inline constexpr const char* kRelHyperlink = RAZIZOV_OFFICE_REL "hyperlink";
#undef RAZIZOV_OFFICE_REL
// Written out because core properties belong to the package standard and do not share the office
// prefix.
inline constexpr const char* kRelCoreProperties =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";

// Ends in '.', so each use supplies the rest of the type.
#define RAZIZOV_OFFICE_CT "application/vnd.openxmlformats-officedocument."
inline constexpr const char* kDocumentContentType =
    RAZIZOV_OFFICE_CT "wordprocessingml.document.main+xml";
inline constexpr const char* kNumberingContentType =
    RAZIZOV_OFFICE_CT "wordprocessingml.numbering+xml";
inline constexpr const char* kStylesContentType = RAZIZOV_OFFICE_CT "wordprocessingml.styles+xml";
inline constexpr const char* kSettingsContentType =
    RAZIZOV_OFFICE_CT "wordprocessingml.settings+xml";
inline constexpr const char* kFontTableContentType =
    RAZIZOV_OFFICE_CT "wordprocessingml.fontTable+xml";
inline constexpr const char* kHeaderContentType = RAZIZOV_OFFICE_CT "wordprocessingml.header+xml";
inline constexpr const char* kFooterContentType = RAZIZOV_OFFICE_CT "wordprocessingml.footer+xml";
// Without "wordprocessingml.", since themes are shared by the office formats.
inline constexpr const char* kThemeContentType = RAZIZOV_OFFICE_CT "theme+xml";
inline constexpr const char* kExtendedPropertiesContentType =
    RAZIZOV_OFFICE_CT "extended-properties+xml";
#undef RAZIZOV_OFFICE_CT
inline constexpr const char* kCorePropertiesContentType =
    "application/vnd.openxmlformats-package.core-properties+xml";

}  // namespace razizov::opc
