/*
 * Holds the starting XML of a presentation package that has one master, one layout, one theme and
 * no slides. The parts hang together by name alone: a relationship id quoted in one part is looked
 * up in that part's own relationship text, whose target path must in turn match a part name in the
 * content types. Renaming a part or an id therefore means changing all of these places together.
 * Pieces used more than once are macros, not constants, because adjacent string literals are
 * joined at compile time and a pointer cannot be pasted between them.
 */
#include "writers/presentation/pptx_templates.h"

namespace velppt {

// Targets here are relative to the package root, so "ppt/presentation.xml" is the part that the
// content types call "/ppt/presentation.xml". A reader finds the main part by the relationship
// Type, so the order of the entries and their ids carry no meaning.
const char* const kPackageRelsTemplate =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/>)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="ppt/presentation.xml"/>)"
    R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties" Target="docProps/app.xml"/>)"
    R"(</Relationships>)";

// A part takes the type of the Override with its exact name, else that of the Default for its
// extension. Since "xml" defaults to plain application/xml, any XML part with a special role needs
// an Override. No slide is listed here, so each slide part added needs an entry of its own.
const char* const kContentTypesTemplate =
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="jpeg" ContentType="image/jpeg"/>)"
    R"(<Default Extension="png" ContentType="image/png"/>)"
    R"(<Default Extension="jpg" ContentType="image/jpg"/>)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/ppt/presentation.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml"/>)"
    R"(<Override PartName="/ppt/slideMasters/slideMaster1.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.slideMaster+xml"/>)"
    R"(<Override PartName="/ppt/presProps.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.presProps+xml"/>)"
    R"(<Override PartName="/ppt/viewProps.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.viewProps+xml"/>)"
    R"(<Override PartName="/ppt/theme/theme1.xml" ContentType="application/vnd.openxmlformats-officedocument.theme+xml"/>)"
    R"(<Override PartName="/ppt/tableStyles.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.tableStyles+xml"/>)"
    R"(<Override PartName="/ppt/slideLayouts/slideLayout1.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.slideLayout+xml"/>)"
    R"(<Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>)"
    R"(<Override PartName="/docProps/app.xml" ContentType="application/vnd.openxmlformats-officedocument.extended-properties+xml"/>)"
    R"(</Types>)";

// Each piece begins with a space, so the macro can directly follow an element name:
// "<p:presentation" becomes "<p:presentation xmlns:a=...". Without that space the tag name and the
// first attribute would run together.
#define VELPPT_NAMESPACES                                                 \
  R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"   \
  R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")" \
  R"( xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main")"

// The slide size is in EMU, 12700 to a point: 9144000 x 6858000 is 720 x 540 points, a 4:3 page,
// and the notes page is the same size turned upright. The schema fixes the order of the children,
// so the empty sldIdLst also marks the place for slides, after the masters and before sldSz. The
// rId1 of the master is resolved in kPresentationRelsTemplate.
const char* const kPresentationTemplate =
    R"(<p:presentation)" VELPPT_NAMESPACES R"( saveSubsetFonts="1" autoCompressPictures="0">)"
    R"(<p:sldMasterIdLst><p:sldMasterId id="2147483648" r:id="rId1"/></p:sldMasterIdLst>)"
    R"(<p:sldIdLst/>)"
    R"(<p:sldSz cx="9144000" cy="6858000"/>)"
    R"(<p:notesSz cx="6858000" cy="9144000"/>)"
    R"(<p:extLst><p:ext uri="{EFAFB233-063F-42B5-8137-9DF3F51BA10A}">)"
    R"(<p15:sldGuideLst xmlns:p15="http://schemas.microsoft.com/office/powerpoint/2012/main"/>)"
    R"(</p:ext></p:extLst>)"
    R"(</p:presentation>)";

// Paths are relative to the ppt folder. The ids rId1 to rId5 are taken, so a relationship added
// for a slide has to start at rId6 or later, and rId1 must stay the master because the
// presentation text quotes it.
const char* const kPresentationRelsTemplate =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideMaster" Target="slideMasters/slideMaster1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme" Target="theme/theme1.xml"/>)"
    R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/viewProps" Target="viewProps.xml"/>)"
    R"(<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/presProps" Target="presProps.xml"/>)"
    R"(<Relationship Id="rId5" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/tableStyles" Target="tableStyles.xml"/>)"
    R"(</Relationships>)";

// The root group of a slide's shapes, with no shapes in it. It already uses shape id 1, so shapes
// added beside it need other ids. Its offsets and extents are all zero, for the group and for its
// child space alike, so it adds no shift or scale. The a: and p: prefixes are not declared here,
// hence it belongs inside an element that carries VELPPT_NAMESPACES.
#define VELPPT_EMPTY_SHAPE_TREE                                                    \
  R"(<p:spTree><p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>)" \
  R"(<p:grpSpPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="0" cy="0"/>)"               \
  R"(<a:chOff x="0" y="0"/><a:chExt cx="0" cy="0"/></a:xfrm></p:grpSpPr></p:spTree>)"

// The colour map ties the names used on slides to theme slots: tx1 leads to dk1, which the theme
// sets to the window text colour. The layout id 2147483649 is one above the master id in the
// presentation, as masters and layouts share one id range and may not repeat a value. The rId1
// here means the layout, unlike the rId1 in the presentation. The text styles are empty, so the
// master sets no sizes or bullets.
const char* const kSlideMasterTemplate =
    R"(<p:sldMaster)" VELPPT_NAMESPACES R"(>)"
    R"(<p:cSld><p:bg><p:bgPr><a:noFill/><a:effectLst/></p:bgPr></p:bg>)" VELPPT_EMPTY_SHAPE_TREE
    R"(</p:cSld>)"
    R"(<p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2")"
    R"( accent3="accent3" accent4="accent4" accent5="accent5" accent6="accent6" hlink="hlink")"
    R"( folHlink="folHlink"/>)"
    R"(<p:sldLayoutIdLst><p:sldLayoutId id="2147483649" r:id="rId1"/></p:sldLayoutIdLst>)"
    R"(<p:txStyles><p:titleStyle/><p:bodyStyle/><p:otherStyle/></p:txStyles>)"
    R"(</p:sldMaster>)";

// The paths climb one folder because the master lies in ppt/slideMasters. The theme reached here
// is the same part that the presentation's rId2 names.
const char* const kSlideMasterRelsTemplate =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout" Target="../slideLayouts/slideLayout1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme" Target="../theme/theme1.xml"/>)"
    R"(</Relationships>)";

// The layout has no placeholders for a slide to inherit from, and masterClrMapping makes it use
// the master's colour map unchanged.
const char* const kSlideLayoutTemplate =
    R"(<p:sldLayout)" VELPPT_NAMESPACES R"( type="tx">)"
    R"(<p:cSld>)" VELPPT_EMPTY_SHAPE_TREE R"(</p:cSld>)"
    R"(<p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr>)"
    R"(</p:sldLayout>)";

// This is the way back from the layout to its master, which points at the layout in turn. The
// layout text quotes no id, so the link is found by its Type.
const char* const kSlideLayoutRelsTemplate =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideMaster" Target="../slideMasters/slideMaster1.xml"/>)"
    R"(</Relationships>)";

// Each setting sits in an ext element that a reader recognises by its uri and may pass over if
// unknown. The p14 and p15 prefixes are declared on the elements themselves, since
// VELPPT_NAMESPACES does not include them.
const char* const kPresPropsTemplate =
    R"(<p:presentationPr)" VELPPT_NAMESPACES R"(><p:extLst>)"
    R"(<p:ext uri="{E76CE94A-603C-4142-B9EB-6D1370010A27}">)"
    R"(<p14:discardImageEditData xmlns:p14="http://schemas.microsoft.com/office/powerpoint/2010/main" val="0"/></p:ext>)"
    R"(<p:ext uri="{D31A062A-798A-4329-ABDD-BBA856620510}">)"
    R"(<p14:defaultImageDpi xmlns:p14="http://schemas.microsoft.com/office/powerpoint/2010/main" val="32767"/></p:ext>)"
    R"(<p:ext uri="{FD5EFAAD-0ECE-453E-9831-46B23BE46B34}">)"
    R"(<p15:chartTrackingRefBased xmlns:p15="http://schemas.microsoft.com/office/powerpoint/2012/main" val="1"/></p:ext>)"
    R"(</p:extLst></p:presentationPr>)";

// This is the state of the editing window and does not alter the slides. Scales are fractions, so
// n="75" over d="100" opens the slide view at 75%. The grid spacing is in EMU: 72008 / 36000 is
// about 2 mm.
const char* const kViewPropsTemplate =
    R"(<p:viewPr)" VELPPT_NAMESPACES R"(>)"
    R"(<p:normalViewPr><p:restoredLeft sz="15621"/><p:restoredTop sz="94694"/></p:normalViewPr>)"
    R"(<p:slideViewPr><p:cSldViewPr snapToGrid="0"><p:cViewPr varScale="1">)"
    R"(<p:scale><a:sx n="75" d="100"/><a:sy n="75" d="100"/></p:scale><p:origin x="3072" y="168"/>)"
    R"(</p:cViewPr><p:guideLst/></p:cSldViewPr></p:slideViewPr>)"
    R"(<p:notesTextViewPr><p:cViewPr><p:scale><a:sx n="1" d="1"/><a:sy n="1" d="1"/></p:scale>)"
    R"(<p:origin x="0" y="0"/></p:cViewPr></p:notesTextViewPr>)"
    R"(<p:gridSpacing cx="72008" cy="72008"/>)"
    R"(</p:viewPr>)";

// A border line that is stated and has no fill, used for the four outer edges and both inner
// directions of the table style.
#define VELPPT_NO_LINE R"(<a:ln><a:noFill/></a:ln>)"

// The def id is not the id of the one style written out here, so a table that wants no borders and
// no fill has to name the styleId itself. Cell text takes the theme's minor font and the tx1
// colour.
const char* const kTableStylesTemplate =
    R"(<a:tblStyleLst xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
    R"( def="{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}">)"
    R"(<a:tblStyle styleId="{2D5ABB26-0587-4C30-8999-92F81FD0307C}" styleName="No Style, No Grid">)"
    R"(<a:wholeTbl><a:tcTxStyle><a:fontRef idx="minor"><a:scrgbClr r="0" g="0" b="0"/></a:fontRef>)"
    R"(<a:schemeClr val="tx1"/></a:tcTxStyle><a:tcStyle><a:tcBdr>)"
    R"(<a:left>)" VELPPT_NO_LINE R"(</a:left><a:right>)" VELPPT_NO_LINE R"(</a:right>)"
    R"(<a:top>)" VELPPT_NO_LINE R"(</a:top><a:bottom>)" VELPPT_NO_LINE R"(</a:bottom>)"
    R"(<a:insideH>)" VELPPT_NO_LINE R"(</a:insideH><a:insideV>)" VELPPT_NO_LINE R"(</a:insideV>)"
    R"(</a:tcBdr><a:fill><a:noFill/></a:fill></a:tcStyle></a:wholeTbl></a:tblStyle>)"
    R"(</a:tblStyleLst>)";

// The elements stand empty as places for values. The two dates are typed as W3CDTF, so their text
// has to follow that form, such as YYYY-MM-DDThh:mm:ssZ.
const char* const kCorePropsTemplate =
    R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties")"
    R"( xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/")"
    R"( xmlns:dcmitype="http://purl.org/dc/dcmitype/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">)"
    R"(<dc:creator/><cp:lastModifiedBy/>)"
    R"(<dcterms:created xsi:type="dcterms:W3CDTF"/><dcterms:modified xsi:type="dcterms:W3CDTF"/>)"
    R"(<dc:title/><dc:description/>)"
    R"(</cp:coreProperties>)";

// The elements use the default namespace and have no prefix, so a lookup by name must allow for
// that. Slides is a whole number in the schema.
const char* const kAppPropsTemplate =
    R"(<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties")"
    R"( xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes">)"
    R"(<Application/><Slides/><Template>Office Theme</Template><Company/>)"
    R"(</Properties>)";

// A slide's rId1 is its layout, so pictures and other targets of a slide need ids from rId2 on.
// The path holds for slides kept in a folder directly under ppt.
const char* const kSlideRelsTemplate =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout" Target="../slideLayouts/slideLayout1.xml"/>)"
    R"(</Relationships>)";

// `mod` must be a string literal holding a colour change for the first stop; the last stop is
// fixed at 80% shade. The angle is in 60000ths of a degree, so 5400000 is 90 degrees, from top to
// bottom. phClr stands for the colour of the shape that refers to the style.
#define VELPPT_SCHEME_FILL(mod) \
  R"(<a:gradFill rotWithShape="1"><a:gsLst>)"                                               \
  R"(<a:gs pos="0"><a:schemeClr val="phClr">)" mod R"(</a:schemeClr></a:gs>)"               \
  R"(<a:gs pos="100000"><a:schemeClr val="phClr"><a:shade val="80000"/></a:schemeClr></a:gs>)" \
  R"(</a:gsLst><a:lin ang="5400000" scaled="0"/></a:gradFill>)"

// `width` is a string literal in EMU, so "12700" is 1 point and "19050" is 1.5 points.
#define VELPPT_THEME_LINE(width) \
  R"(<a:ln w=")" width R"(" cap="flat" cmpd="sng" algn="ctr"><a:solidFill><a:schemeClr val="phClr"/>)" \
  R"(</a:solidFill><a:prstDash val="solid"/><a:miter lim="800000"/></a:ln>)"

// Both arguments must be string literals, as they are pasted between the quotes of attributes. The
// latin, ea and cs entries have to come before the per-script ones. With ea and cs left empty, the
// script entries supply the faces for those scripts.
#define VELPPT_THEME_FONTS(face, panose)                                               \
  R"(<a:latin typeface=")" face R"(" panose=")" panose R"("/><a:ea typeface=""/><a:cs typeface=""/>)" \
  R"(<a:font script="Jpan" typeface="Yu Gothic"/><a:font script="Hang" typeface="Malgun Gothic"/>)" \
  R"(<a:font script="Hans" typeface="DengXian"/><a:font script="Hant" typeface="Microsoft JhengHei"/>)" \
  R"(<a:font script="Arab" typeface="Times New Roman"/><a:font script="Hebr" typeface="Times New Roman"/>)" \
  R"(<a:font script="Thai" typeface="Tahoma"/><a:font script="Cyrl" typeface="Times New Roman"/>)" \
  R"(<a:font script="Grek" typeface="Times New Roman"/><a:font script="Deva" typeface="Mangal"/>)"

const char* const kThemeText =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    R"(<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="Office">)"
    R"(<a:themeElements><a:clrScheme name="Office">)"
    R"(<a:dk1><a:sysClr val="windowText" lastClr="000000"/></a:dk1>)"
    R"(<a:lt1><a:sysClr val="window" lastClr="FFFFFF"/></a:lt1>)"
    R"(<a:dk2><a:srgbClr val="0E2841"/></a:dk2><a:lt2><a:srgbClr val="E8E8E8"/></a:lt2>)"
    R"(<a:accent1><a:srgbClr val="156082"/></a:accent1><a:accent2><a:srgbClr val="E97132"/></a:accent2>)"
    R"(<a:accent3><a:srgbClr val="196B24"/></a:accent3><a:accent4><a:srgbClr val="0F9ED5"/></a:accent4>)"
    R"(<a:accent5><a:srgbClr val="A02B93"/></a:accent5><a:accent6><a:srgbClr val="4EA72E"/></a:accent6>)"
    R"(<a:hlink><a:srgbClr val="467886"/></a:hlink><a:folHlink><a:srgbClr val="96607D"/></a:folHlink>)"
    R"(</a:clrScheme><a:fontScheme name="Office">)"
    R"(<a:majorFont>)" VELPPT_THEME_FONTS("Microsoft Tai Le", "02110004020202020204") R"(</a:majorFont>)"
    R"(<a:minorFont>)" VELPPT_THEME_FONTS("Microsoft Tai Le", "02110004020202020204") R"(</a:minorFont>)"
    R"(</a:fontScheme><a:fmtScheme name="Office"><a:fillStyleLst>)"
    R"(<a:solidFill><a:schemeClr val="phClr"/></a:solidFill>)"
    VELPPT_SCHEME_FILL(R"(<a:tint val="50000"/>)") VELPPT_SCHEME_FILL(R"(<a:tint val="90000"/>)")
    R"(</a:fillStyleLst><a:lnStyleLst>)"
    VELPPT_THEME_LINE("12700") VELPPT_THEME_LINE("19050") VELPPT_THEME_LINE("25400")
    R"(</a:lnStyleLst><a:effectStyleLst>)"
    R"(<a:effectStyle><a:effectLst/></a:effectStyle><a:effectStyle><a:effectLst/></a:effectStyle>)"
    R"(<a:effectStyle><a:effectLst><a:outerShdw blurRad="57150" dist="19050" dir="5400000" algn="ctr")"
    R"( rotWithShape="0"><a:srgbClr val="000000"><a:alpha val="63000"/></a:srgbClr></a:outerShdw>)"
    R"(</a:effectLst></a:effectStyle>)"
    R"(</a:effectStyleLst><a:bgFillStyleLst>)"
    R"(<a:solidFill><a:schemeClr val="phClr"/></a:solidFill>)"
    R"(<a:solidFill><a:schemeClr val="phClr"><a:tint val="95000"/></a:schemeClr></a:solidFill>)"
    VELPPT_SCHEME_FILL(R"(<a:tint val="93000"/>)")
    R"(</a:bgFillStyleLst></a:fmtScheme></a:themeElements>)"
    R"(<a:objectDefaults/><a:extraClrSchemeLst/>)"
    R"(<a:extLst><a:ext uri="{05A4C25C-085E-4340-85A3-A5531E510DB2}">)"
    R"(<thm15:themeFamily xmlns:thm15="http://schemas.microsoft.com/office/thememl/2012/main")"
    R"( name="Office Theme" id="{2E142A2C-CD16-42D6-873A-C26D2A0506FA}" vid="{1BD7E111-0CB8-44D6-8891-C1BB2F81B7CC}"/>)"
    R"(</a:ext></a:extLst></a:theme>)";

}  // namespace velppt
