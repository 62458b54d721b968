#pragma once

#include <QtGlobal>

// Field numbers of the drawing format (docs/FORMAT.md). Numbers are
// never reused: a field that goes away leaves its number behind.
namespace tavlocore::drawingcodec {

inline constexpr const char* kFormatName = "com.quenfar.tavlo.drawing";
inline constexpr quint64 kSelfDescribeTag = 55799;

// Top level (text keys).
inline constexpr const char* kHeaderFormat = "format";
inline constexpr const char* kHeaderVersion = "version";
inline constexpr const char* kHeaderReaderVersion = "readerVersion";
inline constexpr const char* kHeaderDrawing = "drawing";
// A whole document made of a chunked drawing: its chunk files by name.
inline constexpr const char* kHeaderChunks = "chunks";

// Chunk files (text keys at their top level besides kHeaderFormat).
inline constexpr const char* kChunkFormatName = "com.quenfar.tavlo.drawing-chunk";
inline constexpr const char* kChunkRecords = "records";

namespace drawing {
inline constexpr int kAssetUUID = 1;
inline constexpr int kSize = 2;
inline constexpr int kFillColor = 3;
inline constexpr int kRestrictions = 4;
inline constexpr int kLayers = 5;
inline constexpr int kScribble = 6;
// Masters and grid.
inline constexpr int kMasterTemplateAssetUUID = 20;
inline constexpr int kTemplateAssetUUID = 21;
inline constexpr int kOverrideMasterWidth = 22;
inline constexpr int kOverrideMasterHeight = 23;
inline constexpr int kGrid = 24;
// The idea-space style.
inline constexpr int kStyleUUID = 25;
inline constexpr int kStylePriorUUID = 26;
// --- user identifier --- (numbers 27 to 39 are left to fields being added
// beside it)
inline constexpr int kIdentifier = 40;
// Background, page breaks, growth, orientation and transition.
inline constexpr int kNoFill = 41;
inline constexpr int kBackgroundFillStyle = 42;
inline constexpr int kFillGradient = 43;
inline constexpr int kGradientAngle = 44;
inline constexpr int kGradientCenter = 45;
inline constexpr int kPageBreakColor = 46;
inline constexpr int kBackgroundImage = 47;
inline constexpr int kBackgroundImageTechnique = 48;
inline constexpr int kBackgroundImageOpacity = 49;
inline constexpr int kAutoGrowVertically = 50;
inline constexpr int kAutoGrowHorizontally = 51;
inline constexpr int kOrientation = 52;
inline constexpr int kTransitionType = 53;
inline constexpr int kTransitionSpecifier = 54;
} // namespace drawing

namespace grid {
inline constexpr int kStyle = 1;
inline constexpr int kMajorSize = 2;
inline constexpr int kMinorStepsPerMajor = 3;
inline constexpr int kMajorLineColor = 4;
inline constexpr int kMinorLineColor = 5;
inline constexpr int kHorizontalDrawn = 6;
inline constexpr int kVerticalDrawn = 7;
inline constexpr int kHorizontalSnapEnabled = 8;
inline constexpr int kVerticalSnapEnabled = 9;
} // namespace grid

namespace layer {
inline constexpr int kIdentifier = 1;
inline constexpr int kName = 2;
inline constexpr int kHidden = 3;
inline constexpr int kRestrictions = 4;
inline constexpr int kFigures = 5;
// The figures as references to chunk files, in place of kFigures.
inline constexpr int kFigureChunks = 6;
} // namespace layer

// Figure kinds (the first element of a figure record).
namespace kind {
inline constexpr int kShape = 1;
inline constexpr int kAsset = 2;
inline constexpr int kText = 3;
inline constexpr int kImage = 4;
inline constexpr int kLine = 5;
inline constexpr int kGroup = 6;
inline constexpr int kCollection = 7;
inline constexpr int kJumpAnchor = 8;
} // namespace kind

namespace figure {
// Every figure.
inline constexpr int kUUID = 1;
inline constexpr int kBounds = 2;
inline constexpr int kRotation = 3;
inline constexpr int kRestrictions = 4;
inline constexpr int kPenColor = 5;
inline constexpr int kPenWidth = 6;
inline constexpr int kDashedPattern = 7;
inline constexpr int kFillStyle = 8;
inline constexpr int kFillColor = 9;
inline constexpr int kShadowed = 10;
inline constexpr int kShadowColor = 11;
inline constexpr int kShadowBlur = 12;
inline constexpr int kShadowOffset = 13;
inline constexpr int kCornerRadius = 14;
inline constexpr int kOpacity = 15;
inline constexpr int kStyleUUID = 16;
inline constexpr int kAttributes = 17;
inline constexpr int kStuck = 18;
inline constexpr int kMeta = 19;
// Shapes.
inline constexpr int kShapeShifterName = 20;
// Every figure: sizes around it.
inline constexpr int kFlagSize = 21;
inline constexpr int kExternalMargin = 22;
inline constexpr int kSizedProportionally = 23;
// Every figure: gradient fill and derived colours.
inline constexpr int kFillGradient = 24;
inline constexpr int kGradientAngle = 25;
inline constexpr int kUseSmartFillColor = 26;
inline constexpr int kUseSmartTextColor = 27;
inline constexpr int kGradientCenter = 28;
inline constexpr int kShadowEffect = 29;
// Every figure: saved styles.
inline constexpr int kStylePriorUUID = 96;
inline constexpr int kSpecificStyleKey = 97;
inline constexpr int kDisplayableSpecificStyleKey = 98;
// Every figure: the note it keeps itself (figures of an asset keep theirs on the asset).
inline constexpr int kNote = 105;
// Every figure: shadow under text, flips, springs and struts, spacing below.
inline constexpr int kAutoUseAsTextShadow = 106;
inline constexpr int kFlips = 107;
inline constexpr int kAutoLayoutMask = 108;
inline constexpr int kAutoSpaceBelow = 109;
// Asset figures: icon, caption and preview outline, growing to fit.
inline constexpr int kIconSize = 110;
inline constexpr int kCaptionWithinShapeBorder = 111;
inline constexpr int kPreviewShapeShifterName = 112;
inline constexpr int kAutoInflateToAvoidClipping = 113;
// Asset figures: the look of the text beyond its attributes.
inline constexpr int kTextGradient = 114;
inline constexpr int kTextGradientAngle = 115;
inline constexpr int kTextShadowed = 116;
inline constexpr int kTextShadowColor = 117;
inline constexpr int kTextShadowBlur = 118;
inline constexpr int kTextShadowOffset = 119;
inline constexpr int kTextFormatter = 120;
inline constexpr int kPlaceholderText = 121;
// Asset figures.
inline constexpr int kAssetUUID = 30;
inline constexpr int kDisplayingAs = 31;
inline constexpr int kInternalMargin = 32;
inline constexpr int kFreeFormSizing = 33;
inline constexpr int kAutoSizing = 34;
inline constexpr int kText = 35;
inline constexpr int kDefaultTextAttributes = 36;
inline constexpr int kDetectInlineMeta = 37;
inline constexpr int kTextVerticalAlignment = 38;
inline constexpr int kMinHeight = 39;
inline constexpr int kRenderMarkdown = 40;
inline constexpr int kPlaceholder = 41;
inline constexpr int kSyncFileBookmark = 42;
inline constexpr int kSyncFileLastKnownPath = 43;
inline constexpr int kSyncFileDirection = 44;
inline constexpr int kSyncFileDigest = 45;
inline constexpr int kBackingFileDigest = 46;
// Asset figures and collections: the sync file's modification date at the
// last sync. Collections keep their sync file in fields 42 to 45 as well.
inline constexpr int kSyncFileDate = 103;
// Asset figures: attachments, captions and PDF pages.
inline constexpr int kSecondaryAssetUUID = 47;
inline constexpr int kDisplayPage = 48;
inline constexpr int kCaptionVisible = 49;
// Asset figures: equations.
inline constexpr int kEquation = 100;
inline constexpr int kEquationAlignment = 101;
inline constexpr int kEquationNotation = 102;
// Lines.
inline constexpr int kPoints = 50;
inline constexpr int kTailSnap = 51;
inline constexpr int kHeadSnap = 52;
inline constexpr int kLineType = 53;
inline constexpr int kHeadDecoration = 54;
inline constexpr int kHeadDecorationFilled = 55;
inline constexpr int kTailDecoration = 56;
inline constexpr int kTailDecorationFilled = 57;
inline constexpr int kDecorationScale = 58;
// Groups.
inline constexpr int kMembers = 70;
// Collections.
inline constexpr int kLayout = 80;
inline constexpr int kRoot = 81;
inline constexpr int kItems = 82;
// Ties to other figures, every figure.
inline constexpr int kMasterLink = 90;
inline constexpr int kOverrideMasterOrigin = 91;
inline constexpr int kSyncDigest = 92;
inline constexpr int kPrincipalFigureUUID = 93;
inline constexpr int kLeadingFigureUUID = 94;
inline constexpr int kFigureBundleUUID = 95;
inline constexpr int kDynamicContentType = 83;
inline constexpr int kQueryString = 84;
inline constexpr int kSyncedCopySource = 85;
inline constexpr int kTableOfContentsTextOnlyAtLevel = 86;
inline constexpr int kTableOfContentsCollapseAtLevel = 87;
inline constexpr int kTableOfContentsStopAtLevel = 88;
inline constexpr int kLevelStyles = 89;
inline constexpr int kRootNodeExtras = 99;
// The items as references to chunk files, in place of kItems.
inline constexpr int kItemChunks = 104;
// --- adornments ---
// Every figure: where its flags go, and its decoration picture (PNG).
inline constexpr int kFlagLocation = 122;
inline constexpr int kCheckboxFlagOnLeft = 123;
inline constexpr int kShapeEnclosesAdornments = 124;
inline constexpr int kDecorationImage = 125;
// --- end of adornments ---
} // namespace figure

namespace meta {
inline constexpr int kTagUUIDs = 1;
inline constexpr int kUseStartDate = 2;
inline constexpr int kStartDate = 3;
inline constexpr int kStartDateTechnique = 4;
inline constexpr int kUseDueDate = 5;
inline constexpr int kDueDate = 6;
inline constexpr int kDueDateTechnique = 7;
inline constexpr int kUseDoneDate = 8;
inline constexpr int kDoneDate = 9;
inline constexpr int kTaskDuration = 10;
inline constexpr int kTaskDurationUnits = 11;
inline constexpr int kPriority = 12;
inline constexpr int kRating = 13;
inline constexpr int kPercentComplete = 14;
inline constexpr int kCheckmarkVisible = 15;
inline constexpr int kCheckedValue = 16;
inline constexpr int kResources = 17;
inline constexpr int kResourcesTechnique = 18;
inline constexpr int kCustomData = 19;
inline constexpr int kReferences = 20;
inline constexpr int kAction = 21;
inline constexpr int kActionsVisible = 22;
inline constexpr int kJumpUUID = 23;
// --- adornments ---
inline constexpr int kPercentCompleteToFromChildren = 24;
inline constexpr int kPercentCompleteFromResources = 25;
// --- end of adornments ---
} // namespace meta

namespace action {
inline constexpr int kType = 1;
inline constexpr int kDirection = 2;
inline constexpr int kWebURL = 3;
inline constexpr int kWebLinkTitle = 4;
inline constexpr int kEmailTo = 5;
inline constexpr int kEmailSubject = 6;
inline constexpr int kFileURL = 7;
inline constexpr int kJumpTargetUUID = 8;
inline constexpr int kAppleScript = 9;
} // namespace action

namespace text {
inline constexpr int kFontFamily = 1;
inline constexpr int kFontSize = 2;
inline constexpr int kFontWeight = 3;
inline constexpr int kItalic = 4;
inline constexpr int kForegroundColor = 5;
inline constexpr int kBackgroundColor = 6;
inline constexpr int kParagraphStyle = 7;
inline constexpr int kLink = 8;
inline constexpr int kAttachment = 9;
inline constexpr int kBaselineOffset = 10;
inline constexpr int kStrikethrough = 11;
inline constexpr int kUnderline = 12;
inline constexpr int kSuperscript = 13;
inline constexpr int kParagraphStyleUUID = 14;
inline constexpr int kCharacterStyleUUID = 15;
inline constexpr int kParagraphOverrideKeys = 16;
inline constexpr int kCharacterOverrideKeys = 17;
inline constexpr int kWikilink = 18;
// text face, kern, capitalisation
inline constexpr int kFontStyleName = 19;
inline constexpr int kKern = 20;
inline constexpr int kCapitalization = 21;
} // namespace text

namespace paragraph {
inline constexpr int kAlignment = 1;
inline constexpr int kLineSpacing = 2;
inline constexpr int kMinimumLineHeight = 3;
inline constexpr int kMaximumLineHeight = 4;
inline constexpr int kLineHeightMultiple = 5;
inline constexpr int kSpacingBefore = 6;
inline constexpr int kSpacingAfter = 7;
inline constexpr int kFirstLineHeadIndent = 8;
inline constexpr int kHeadIndent = 9;
inline constexpr int kTailIndent = 10;
inline constexpr int kListMarkerStyle = 11;
inline constexpr int kListLevel = 12;
} // namespace paragraph

// Layout kinds and settings.
// Collection nodes: the map after a node's figure, state and children.
namespace node {
inline constexpr int kInheritsColors = 1;
inline constexpr int kChildrenInheritColors = 2;
inline constexpr int kSortingTechniques = 3;
inline constexpr int kSortingRecursively = 4;
inline constexpr int kStartNumber = 5;
} // namespace node

namespace scribble {
inline constexpr int kRestrictions = 1;
inline constexpr int kStrokes = 2;

inline constexpr int kBrushName = 1;
inline constexpr int kColor = 2;
inline constexpr int kWidth = 3;
inline constexpr int kOpacity = 4;
inline constexpr int kEraser = 5;
inline constexpr int kPoints = 6;
inline constexpr int kPressures = 7;
inline constexpr int kSizePressureSensitive = 8;
inline constexpr int kColorPressureSensitive = 9;

// Pasted images and erasures (scribble field 3), apart from the strokes so
// that readers without them still show the strokes.
inline constexpr int kMarks = 3;
inline constexpr int kMarkPosition = 1;
inline constexpr int kMarkKind = 2;
inline constexpr int kMarkRect = 3;
inline constexpr int kMarkImage = 4;
inline constexpr int kMarkKindImage = 1;
inline constexpr int kMarkKindErasure = 2;
} // namespace scribble

} // namespace tavlocore::drawingcodec
