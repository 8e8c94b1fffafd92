/*
 * Holds the namespace URIs as shared compile-time constants, so that code declaring a prefix and
 * code matching one use the same text. XML compares namespace names character by character and
 * does not fetch them, so a changed letter, case or slash makes a different namespace.
 */
#pragma once

// Namespace URIs of the prefixes the Word parts declare (ECMA-376 Transitional, its VML and
// Markup Compatibility parts, and the Office extension namespaces).
namespace razizov::serialize::ns {

inline constexpr const char* kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
// The namespace of attributes such as r:id inside a part; the elements of a .rels file belong to a
// different one, under package/2006.
inline constexpr const char* kR =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char* kM = "http://schemas.openxmlformats.org/officeDocument/2006/math";
// The namespace of mc:Ignorable, whose value lists prefixes; each prefix listed there must itself
// be declared, or the markup is in error.
inline constexpr const char* kMc = "http://schemas.openxmlformats.org/markup-compatibility/2006";
// The legacy VML group uses urn: names, not http ones.
inline constexpr const char* kO = "urn:schemas-microsoft-com:office:office";
inline constexpr const char* kV = "urn:schemas-microsoft-com:vml";
inline constexpr const char* kW10 = "urn:schemas-microsoft-com:office:word";
// The three drawing namespaces nest in a picture: a wp:inline or wp:anchor holds a:graphic, which
// holds pic:pic.
inline constexpr const char* kWp =
    "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
inline constexpr const char* kA = "http://schemas.openxmlformats.org/drawingml/2006/main";
inline constexpr const char* kPic = "http://schemas.openxmlformats.org/drawingml/2006/picture";
inline constexpr const char* kSl = "http://schemas.openxmlformats.org/schemaLibrary/2006/main";
// The canvas, group, ink and shape URIs differ in their last word alone, so check that word when
// copying one.
inline constexpr const char* kWpc =
    "http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas";
inline constexpr const char* kWp14 =
    "http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing";
inline constexpr const char* kWpg =
    "http://schemas.microsoft.com/office/word/2010/wordprocessingGroup";
inline constexpr const char* kWpi = "http://schemas.microsoft.com/office/word/2010/wordprocessingInk";
inline constexpr const char* kWps =
    "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";
inline constexpr const char* kWne = "http://schemas.microsoft.com/office/word/2006/wordml";
inline constexpr const char* kW14 = "http://schemas.microsoft.com/office/word/2010/wordml";
inline constexpr const char* kW15 = "http://schemas.microsoft.com/office/word/2012/wordml";
// The years do not follow the prefix numbers: this one has 2018, while kW16cid has 2016 and kW16se
// 2015. Do not derive one URI from another.
inline constexpr const char* kW16 = "http://schemas.microsoft.com/office/word/2018/wordml";
inline constexpr const char* kW16cex = "http://schemas.microsoft.com/office/word/2018/wordml/cex";
inline constexpr const char* kW16cid = "http://schemas.microsoft.com/office/word/2016/wordml/cid";
inline constexpr const char* kW16du = "http://schemas.microsoft.com/office/word/2023/wordml/word16du";
inline constexpr const char* kW16sdtdh =
    "http://schemas.microsoft.com/office/word/2020/wordml/sdtdatahash";
inline constexpr const char* kW16se = "http://schemas.microsoft.com/office/word/2015/wordml/symex";
inline constexpr const char* kAink = "http://schemas.microsoft.com/office/drawing/2016/ink";
inline constexpr const char* kAm3d = "http://schemas.microsoft.com/office/drawing/2017/model3d";
inline constexpr const char* kOel = "http://schemas.microsoft.com/office/2019/extlst";
// Header custom data of another producer; declared only, never used by our content.
inline constexpr const char* kHeaderCustomData = "urn:morvent:docx:header-custom-data";

}  // namespace razizov::serialize::ns
