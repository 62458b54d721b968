#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariantMap>

namespace tavlocore {

// User-defaults keys of the model layer; their defaults are registered at
// launch by TXPreferences::registerDefaults().

// The levels a table of contents takes when its inspector check box is
// turned on, read as integers; 0 or none stands for the built-in level.
inline const QString kTXPreferencesFigureDynamicTableOfContentsTextOnlyAtLevel =
    QStringLiteral("Figure Dynamic Table Of Contents Text Only At Level");
inline const QString kTXPreferencesFigureDynamicTableOfContentsCollapseAtLevel =
    QStringLiteral("Figure Dynamic Table Of Contents Collapse At Level");
inline const QString kTXPreferencesFigureDynamicTableOfContentsStopAtLevel =
    QStringLiteral("Figure Dynamic Table Of Contents Stop At Level");

// General and window
inline const QString kTXPreferencesGeneralAutoSaveDelay = QStringLiteral("General Auto Save Delay");
inline const QString kTXPreferencesGeneralVersions = QStringLiteral("General Versions");
// Folder prefixes separated by ";" ("~" expanded) under which projects count
// as lying in a synced folder.
inline const QString kTXPreferencesProjectAutoLockfilePrefixes = QStringLiteral("Project Auto Lockfile Prefixes");
inline const QString kTXPreferencesGeneralOpenPreviousProject = QStringLiteral("General Open Previous Project");
inline const QString kTXPreferencesGeneralOpenUntitled = QStringLiteral("General Open Untitled");
inline const QString kTXPreferencesGeneralShelfVisible = QStringLiteral("General Shelf Visible");
inline const QString kTXPreferencesGeneralStatusBarVisible = QStringLiteral("General Status Bar Visible");
inline const QString kTXPreferencesGeneralSecondaryViewIsVertical =
    QStringLiteral("General Secondary View Is Vertical");
inline const QString kTXPreferencesViewCenterContents = QStringLiteral("View Center Contents");
// The style or pattern of inserted dates and times: "short", "medium",
// "long", "full" or a date-time pattern ("yyyy-MM-dd").
inline const QString kTXPreferencesGeneralInsertDateStyle = QStringLiteral("General Insert Date Style");
inline const QString kTXPreferencesGeneralInsertTimeStyle = QStringLiteral("General Insert Time Style");
// The user agent hidden and shown web views send; empty keeps the engine's own.
inline const QString kTXPreferencesGeneralWebViewUserAgent = QStringLiteral("General WebView User Agent");

// Canvas
// Snapping while figures are dragged.
inline const QString kTXPreferencesIdeaspaceEnableGuidelinesSnap = QStringLiteral("Ideaspace Enable Guidelines Snap");
inline const QString kTXPreferencesIdeaspaceEnableEdgeSnap = QStringLiteral("Ideaspace Enable Edge Snap");
inline const QString kTXPreferencesIdeaspaceEnableCenterSnap = QStringLiteral("Ideaspace Enable Center Snap");
inline const QString kTXPreferencesIdeaspaceEnableGuidelinesMargin = QStringLiteral("Ideaspace Enable Guidelines Margin");
inline const QString kTXPreferencesIdeaspaceShowSnapGuides = QStringLiteral("Ideaspace Show Snap Guides");
inline const QString kTXPreferencesIdeaspaceSnapGuideColor = QStringLiteral("Ideaspace Snap Guide Color");
// New lines start attached to the figure under the pointer.
inline const QString kTXPreferencesIdeaspaceStickyLinesEnabled = QStringLiteral("Ideaspace Sticky Lines Enabled");
// bool, NO unless set: the canvas rulers show.
inline const QString kTXPreferencesIdeaspaceRulersVisible = QStringLiteral("Ideaspace Rulers Visible");
// What deleting the last figure of an asset does with the asset: 0 asks,
// 1 keeps it in the library, 2 removes it from the project.
inline const QString kTXPreferencesIdeaspaceDeleteLastInstanceAction =
    QStringLiteral("Idea Space Delete Last Instance Action");
inline const QString kTXPreferencesIdeaspaceMinZoomFactor = QStringLiteral("Idea Space Minimum Zoom Factor");
inline const QString kTXPreferencesIdeaspaceMaxZoomFactor = QStringLiteral("Idea Space Maximum Zoom Factor");
// double: the smallest gap distribution leaves between figures.
inline const QString kTXPreferencesIdeaspaceMinDistributionGap = QStringLiteral("Ideaspace Min Distribution Gap");
// integers: the points an idea space grows by for inserted space (and all
// figures shift by when it grows at the top or left), and the nudge units
// figures are pushed by when the grid does not snap along the push.
inline const QString kTXPreferencesIdeaspaceInsertSpace = QStringLiteral("Ideaspace Insert Space");
inline const QString kTXPreferencesIdeaspaceInsertSpaceAroundSelection =
    QStringLiteral("Ideaspace Insert Space Around Selection");

// Sketching: small brushes show a crosshair rather than their outline, up to
// the size (points); the coalescing setting 1 or 2 keeps the system's
// merging of mouse moves during strokes, other values turn it off.
inline const QString kTXPreferencesScribbleUseCrosshairForSmallBrush =
    QStringLiteral("Scribble Use Crosshair For Small Brush");
inline const QString kTXPreferencesScribbleUseCrosshairAtSize = QStringLiteral("Scribble Use Crosshair At Size");
inline const QString kTXPreferencesScribbleCoalesceMouseEvents = QStringLiteral("Scribble Coalesce Mouse Events");

// Single-key shortcuts of the project window: each holds the characters of
// one key.
inline const QString kTXPreferencesShortcutToggleSidebars = QStringLiteral("Shortcut Toggle Sidebars");
inline const QString kTXPreferencesShortcutQuickZoomOut = QStringLiteral("Shortcut Quick Zoom Out");
inline const QString kTXPreferencesShortcutQuickZoomIn = QStringLiteral("Shortcut Quick Zoom In");
inline const QString kTXPreferencesShortcutSelectTool = QStringLiteral("Shortcut Select Tool");
inline const QString kTXPreferencesShortcutFigureTool = QStringLiteral("Shortcut Figure Tool");
inline const QString kTXPreferencesShortcutTextTool = QStringLiteral("Shortcut Text Tool");
inline const QString kTXPreferencesShortcutLineTool = QStringLiteral("Shortcut Line Tool");
inline const QString kTXPreferencesShortcutBrushTool = QStringLiteral("Shortcut Brush Tool");
inline const QString kTXPreferencesShortcutEraserTool = QStringLiteral("Shortcut Eraser Tool");
inline const QString kTXPreferencesShortcutInsertFigure = QStringLiteral("Shortcut Insert Figure");
// The canvas's own keys: held for hand scrolling (a short press shows Quick
// Look), toggles and figure steps. Compared with the whole key, Shift
// included.
inline const QString kTXPreferencesShortcutOverrideCursor = QStringLiteral("Shortcut Override Cursor");
inline const QString kTXPreferencesShortcutEdgeSnap = QStringLiteral("Shortcut Edge Snap");
inline const QString kTXPreferencesShortcutCenterSnap = QStringLiteral("Shortcut Center Snap");
inline const QString kTXPreferencesShortcutShadow = QStringLiteral("Shortcut Shadow");
inline const QString kTXPreferencesShortcutRotateCounterclockwise = QStringLiteral("Shortcut Rotate Counterclockwise");
inline const QString kTXPreferencesShortcutRotateClockwise = QStringLiteral("Shortcut Rotate Clockwise");
inline const QString kTXPreferencesShortcutZeroRotation = QStringLiteral("Shortcut Zero Rotation");
inline const QString kTXPreferencesShortcutNaturalBounds = QStringLiteral("Shortcut Natural Bounds");
inline const QString kTXPreferencesShortcutGridSnap = QStringLiteral("Shortcut Grid Snap");
inline const QString kTXPreferencesShortcutGridDrawn = QStringLiteral("Shortcut Grid Drawn");
inline const QString kTXPreferencesShortcutGlow = QStringLiteral("Shortcut Glow");
inline const QString kTXPreferencesShortcutAccessories = QStringLiteral("Shortcut Accessories");
inline const QString kTXPreferencesShortcutToggleCheckboxVisibility =
    QStringLiteral("Shortcut Toggle Checkbox Visibility");
inline const QString kTXPreferencesShortcutToggleCheckboxValue = QStringLiteral("Shortcut Toggle Checkbox Value");
inline const QString kTXPreferencesShortcutMiniPopoverDates = QStringLiteral("Shortcut Mini Popover Dates");
inline const QString kTXPreferencesShortcutMiniPopoverMeta = QStringLiteral("Shortcut Mini Popover Meta");
// Seconds the cursor key must be held on a selection before hand scrolling
// starts.
inline const QString kTXPreferencesIdeaspaceSpacebarQuickLookSensitivity =
    QStringLiteral("Ideaspace Spacebar Quick Look Sensitivity");

// bool: files inserted or attached are copied into the project unless the
// user chose otherwise at the last insertion.
inline const QString kTXPreferencesGeneralEmbedByDefault = QStringLiteral("General Embed By Default");
// integers: the most pages one spread of a PDF figure adds, and the gaps
// between its columns and rows, in points.
inline const QString kTXPreferencesAssetFigureSpreadPDFLimit = QStringLiteral("Asset Figure Spread PDF Limit");
inline const QString kTXPreferencesAssetFigureSpreadPDFXGap = QStringLiteral("Asset Figure Spread PDF X Gap");
inline const QString kTXPreferencesAssetFigureSpreadPDFYGap = QStringLiteral("Asset Figure Spread PDF Y Gap");

// Figure styles: filled with a figure kind's part ("Shape", "Text", a shape's
// name), the key of that kind's personal default style; no default itself.
inline const QString kTXPreferencesFigureAttributesTemplate = QStringLiteral("Figure Attributes %@");

// integer, not registered: read only when the user has stored one; the
// arrangement style (TXMindmapArrangement) a new mind map takes.
inline const QString kTXPreferencesMindmapFigureArrangementStyle = QStringLiteral("Mindmap Figure Arrangement Style");

// --- idea-space size ---
// The size new idea spaces take (defaultSizeWithPrintInfoScreen): with auto
// size on, one printable page of the print info in the print orientation,
// and idea spaces grow in whole pages; off, the saved size (the text
// "{width, height}", as UserDefaults keeps sizes), or one screen when none
// is saved.
inline const QString kTXPreferencesIdeaspaceEnableAutoSize = QStringLiteral("Idea Space Enable Auto Size");
inline const QString kTXPreferencesIdeaspaceSize = QStringLiteral("Idea Space Size");
// integers: 0 a new idea space does not grow that way, other values let it.
inline const QString kTXPreferencesIdeaspaceAutoGrowVertically = QStringLiteral("Idea Space Auto Grow Vertically");
inline const QString kTXPreferencesIdeaspaceAutoGrowHorizontally =
    QStringLiteral("Idea Space Auto Grow Horizontally");
// integer, points: a side longer than this is flagged as very large.
inline const QString kTXPreferencesIdeaspaceSizeWarning = QStringLiteral("Idea Space Size Warning");
// bool: canvases mark where printed pages break.
inline const QString kTXPreferencesIdeaspaceShowPageBreaks = QStringLiteral("Idea Space Show Page Breaks");
// Posted on the default centre when every canvas must redraw (page breaks
// shown or hidden).
inline const QString kTXPreferencesIdeaspaceAllNeedRefreshNotification =
    QStringLiteral("TXPreferencesIdeaspaceAllNeedRefreshNotification");
// --- end of idea-space size ---

// Print, in points
inline const QString kTXPreferencesIdeaspaceTopMargin = QStringLiteral("Idea Space Top Margin");
inline const QString kTXPreferencesIdeaspaceBottomMargin = QStringLiteral("Idea Space Bottom Margin");
inline const QString kTXPreferencesIdeaspaceLeftMargin = QStringLiteral("Idea Space Left Margin");
inline const QString kTXPreferencesIdeaspaceRightMargin = QStringLiteral("Idea Space Right Margin");
// 0 portrait, 1 landscape.
inline const QString kTXPreferencesIdeaspacePrintOrientation = QStringLiteral("Idea Space Print Orientation");
// bool: take the margins from the printer's imageable area; a project's
// "UseSmallestMargins" attribute overrides.
inline const QString kTXPreferencesIdeaspaceUseSmallestMargins = QStringLiteral("Idea Space Use Smallest Margins");
// --- project settings ---
// How the project image's journal and binder covers draw their source:
// clipped at its own proportions (default off), and the journal's ribbon
// (default on).
inline const QString kTXPreferencesProjectImageJournalClip = QStringLiteral("Project Image Journal Clip");
inline const QString kTXPreferencesProjectImageJournalDrawRibbon = QStringLiteral("Project Image Journal Draw Ribbon");
// --- end of project settings ---

// double: the widest image exported from a selection, in pixels; -1 for no limit.
inline const QString kTXPreferencesExportAsImageMaxWidth = QStringLiteral("Export As Image Max Width");
// Printing selected figures: bools of whether the image fits the page and turns with it.
inline const QString kTXPreferencesFiguresPrintFitToPage = QStringLiteral("Figures Print Fit To Page");
inline const QString kTXPreferencesFiguresPrintAutoRotate = QStringLiteral("Figures Print Auto Rotate");

// Printing idea spaces: bools of how pages are laid out and what they show.
inline const QString kTXPreferencesIdeaspacePrintFitToPage = QStringLiteral("Idea Space Print Fit To Page");
inline const QString kTXPreferencesIdeaspacePrintAutoRotate = QStringLiteral("Idea Space Print Auto Rotate");
inline const QString kTXPreferencesIdeaspacePrintAutoExpand = QStringLiteral("Idea Space Print Auto Expand");
// integer, percent: the smallest fitted scale taken without expanding.
inline const QString kTXPreferencesIdeaspacePrintAutoExpandThreshold =
    QStringLiteral("Idea Space Print Auto Expand Threshold");
inline const QString kTXPreferencesIdeaspacePrintBackground = QStringLiteral("Idea Space Print Background");
inline const QString kTXPreferencesIdeaspacePrintGrid = QStringLiteral("Idea Space Print Grid");
inline const QString kTXPreferencesIdeaspacePrintHeaderFooter = QStringLiteral("Idea Space Print Header Footer");
// strings with inline variables.
inline const QString kTXPreferencesIdeaspacePrintHeaderFormat = QStringLiteral("Idea Space Print Header Format");
inline const QString kTXPreferencesIdeaspacePrintFooterFormat = QStringLiteral("Idea Space Print Footer Format");
// What the number-with-sheet-info variable reads as when an idea space
// takes more than one page.
inline const QString kTXPreferencesIdeaspacePrintIdeaSpaceNumberWithSheetInfoFormat =
    QStringLiteral("Idea Space Print Idea Space Number With Sheet Info Format");

// --- publish PDF options ---
// The published PDF mirror, for every project: how links to files are
// written (the words "filenamesafe", "ascii", "spacestounderscores",
// "nospaces" and "urlencode" joined by "|"), whether aliased and image
// assets go with it, whether it is compressed and whether the previous
// mirror is kept as a backup. Not registered: empty and NO.
inline const QString kTXPreferencesPublishPDFLinkPathEncoding = QStringLiteral("Publish PDF Link Path Encoding");
inline const QString kTXPreferencesPublishPDFIncludeAliasedAssets = QStringLiteral("Publish PDF Include Aliased Assets");
inline const QString kTXPreferencesPublishPDFIncludeImageAssets = QStringLiteral("Publish PDF Include Image Assets");
inline const QString kTXPreferencesPublishPDFCompress = QStringLiteral("Publish PDF Compress");
inline const QString kTXPreferencesPublishPDFBackup = QStringLiteral("Publish PDF Backup");
// --- end of publish PDF options ---

// Exported files: a format with two string placeholders (title, identifier
// part), the longest name (0 no limit), how many hyphen-separated parts of
// the UUID name a file (1 to 4, else all), and the margin around the
// figures of an idea-space image, in points.
inline const QString kTXPreferencesExportFilenameTemplate = QStringLiteral("Export Filename Template");
inline const QString kTXPreferencesExportMaximumFilenameLength = QStringLiteral("Export Maximum Filename Length");
inline const QString kTXPreferencesExportNumberOfUUIDSectionsToUse =
    QStringLiteral("Export Number Of UUID Sections To Use");
inline const QString kTXPreferencesExportIdeaSpaceImageMargin = QStringLiteral("Export Idea Space Image Margin");

// Text checking and substitution in the text views, switched from the Edit menu.
inline const QString kTXPreferencesCheckSpellingAsYouType = QStringLiteral("Check Spelling As You Type");
inline const QString kTXPreferencesCheckGrammarWithSpelling = QStringLiteral("Check Grammar With Spelling");
inline const QString kTXPreferencesCorrectSpellingAutomatically = QStringLiteral("Correct Spelling Automatically");
inline const QString kTXPreferencesSmartQuotes = QStringLiteral("Smart Quotes");
inline const QString kTXPreferencesSmartDashes = QStringLiteral("Smart Dashes");
inline const QString kTXPreferencesSmartLinks = QStringLiteral("Smart Links");
inline const QString kTXPreferencesTextReplacement = QStringLiteral("Text Replacement");
// bool: the Enter key (not Return) ends the edit of a figure's text.
inline const QString kTXPreferencesTextFigureEnterEndsEditing = QStringLiteral("Text Figure Enter Ends Editing");
inline const QString kTXPreferencesAutomaticMarkdown = QStringLiteral("Automatic Markdown");
inline const QString kTXPreferencesAutomaticInlineMeta = QStringLiteral("Automatic Inline Meta");
inline const QString kTXPreferencesPreferMarkdownFormatting = QStringLiteral("Prefer Markdown Formatting");
// bool: a paragraph begun with Return in a text figure falls back to the
// project's default paragraph style.
inline const QString kTXPreferencesTextFigureReturnFollowsDefaultParagraphStyle =
    QStringLiteral("Text Figure Return Follows Default Paragraph Style");
// Whether projects that hold no choice of their own write dashed Markdown lists.
inline const QString kTXPreferencesMarkdownDashedLists = QStringLiteral("Markdown Dashed Lists");

// --- tag display ---
// How figures show their tags, read when flags and texts are drawn (unset
// values in brackets). bool [NO]: a tag of a set without a colour is a grey
// capsule rather than the plain tag picture. bool [NO]: capsule titles in
// upper case. integer [1]: the flags of tags written in the text, 0 none,
// 1 their emoji or image, else the plain tag picture, 2 their emoji or image,
// else a capsule as for any tag. bool [NO]: "#tag" and "@resource" words are
// left out of drawn texts (the text keeps them).
inline const QString kTXPreferencesShowTagCapsulesIfNoColor = QStringLiteral("Show Tag Capsules If No Color");
inline const QString kTXPreferencesUppercaseTagCapsules = QStringLiteral("Uppercase Tag Capsules");
inline const QString kTXPreferencesFlagsShowInlineTags = QStringLiteral("Flags Show Inline Tags");
inline const QString kTXPreferencesHideInlineMeta = QStringLiteral("Hide Inline Meta");
// --- end of tag display ---

// bool: lists made from figures get a title.
inline const QString kTXPreferencesListFigureListTitleIsVisible = QStringLiteral("List Figure List Title Is Visible");

// Organizer: labels 1…N, 0 meaning no label.
inline const QString kTXPreferencesLabelCount = QStringLiteral("Label Count");
// Filled with the label's number: the keys of the global labels' names and
// colours (colour strings).
inline const QString kTXPreferencesLabelNameTemplate = QStringLiteral("Label Name %1");
inline const QString kTXPreferencesLabelColorTemplate = QStringLiteral("Label Color %1");

// Organizer, new items: bools for starting title editing on a new section,
// folder or idea space (journal entries and documents too); integers, 1
// titling new folders and idea spaces with today's date.
inline const QString kTXPreferencesOrganizerRenameNewSection = QStringLiteral("Organizer Rename New Section");
inline const QString kTXPreferencesOrganizerRenameNewFolder = QStringLiteral("Organizer Rename New Folder");
inline const QString kTXPreferencesOrganizerRenameNewIdeaSpace = QStringLiteral("Organizer Rename New Idea Space");
inline const QString kTXPreferencesOrganizerFolderTitle = QStringLiteral("Organizer Folder Title");
inline const QString kTXPreferencesOrganizerIdeaSpaceTitle = QStringLiteral("Organizer Idea Space Title");

// The work schedule new projects take: weekdays 1 (Sunday) … 7, and the
// start and end of a work day in minutes after midnight.
inline const QString kTXPreferencesWorkDays = QStringLiteral("Work Days");
inline const QString kTXPreferencesWorkStartTime = QStringLiteral("Work Start Time");
inline const QString kTXPreferencesWorkEndTime = QStringLiteral("Work End Time");

// Posted on the default centre. User info of the label notification:
// "Index" (the label's number) and "Color".
inline const QString kTXPreferencesLabelUpdatedColorNotification =
    QStringLiteral("TXPreferencesLabelUpdatedColorNotification");
inline const QString kTXPreferencesOrganizerPreviewImageSizeUpdatedNotification =
    QStringLiteral("TXPreferencesOrganizerPreviewImageSizeUpdatedNotification");

// Mailing projects and PDFs: whether a message gets a body, and the body of
// a mailed project.
inline const QString kTXPreferencesExportIncludeTextInProjectMailing =
    QStringLiteral("Export Include Text In Project Mailing");
inline const QString kTXPreferencesExportTextForProjectMailing = QStringLiteral("Export Text For Project Mailing");
inline const QString kTXPreferencesExportIncludeTextInPDFMailing = QStringLiteral("Export Include Text In PDF Mailing");

// --- presentation ---
// Presentation mode's settings, edited in the Presentation settings pane.
// bools: start scaled to fit; full-screen and windowed presentations use
// the second display (written as bools, read as integers: 1 means the
// second display when there are at least two); end after the last slide;
// scale each slide to the bounds of its content.
inline const QString kTXPreferencesPresentationInitialScaleMode = QStringLiteral("Presentation Initial Scale Mode");
inline const QString kTXPreferencesPresentationDisplayPreference = QStringLiteral("Presentation Display Preference");
inline const QString kTXPreferencesPresentationWindowDisplayPreference =
    QStringLiteral("Presentation Window Display Preference");
inline const QString kTXPreferencesPresentationExitOnEnd = QStringLiteral("Presentation Exit On End");
inline const QString kTXPreferencesPresentationUseMinimumBounds = QStringLiteral("Presentation Use Minimum Bounds");
// colour string (hvcore::setColorForKey / colorForKey).
inline const QString kTXPreferencesPresentationGlowColor = QStringLiteral("Presentation Glow Color");
// integer: 0 no transition, 4 an animated transition named by the specifier
// (platform/Transitions.h); -1 read from an idea space means "the default".
inline const QString kTXPreferencesPresentationTransitionType = QStringLiteral("Presentation Transition Type");
// string: the transition's name; absent with type 0.
inline const QString kTXPreferencesPresentationTransitionSpecifier =
    QStringLiteral("Presentation Transition Specifier");
inline constexpr qint32 kTXTransitionTypeDefault = -1;
inline constexpr qint32 kTXTransitionTypeNone = 0;
inline constexpr qint32 kTXTransitionTypeAnimated = 4;
// --- end of presentation ---

// --- summaries ---
// bool [YES]: a task whose start date has passed while it is 0 % done still
// counts by its start date. bool [NO]: to-dos without start or due date are
// listed with the dated ones. string ["complete"]: the sound a drop into a
// library plays, a bundled file's name or a sound theme's event.
inline const QString kTXPreferencesStatusWarnIfPastStartAndZeroDone =
    QStringLiteral("Status Warn If Past Start And Zero Done");
inline const QString kTXPreferencesStatusIncludeToDosWithNoDates = QStringLiteral("Status Include To Dos With No Dates");
inline const QString kTXPreferencesGeneralLibraryDropSound = QStringLiteral("General Library Drop Sound");
// --- end of summaries ---

class TXPreferences {
public:
    // Registers the defaults of every key above in the standard user
    // defaults; values the user stored keep precedence. Safe to repeat.
    static void registerDefaults();

    // The registered values, key by key.
    static QVariantMap defaultValues();

    // The global work schedule (TXPreferencesWorkSchedule.cpp).
    static QList<int> workDays();
    static void setWorkDays(const QList<int>& days);
    static QTime workStartTime();
    static void setWorkStartTime(const QTime& time);
    static QTime workEndTime();
    static void setWorkEndTime(const QTime& time);

    // The global organizer labels (TXPreferencesLabels.cpp): the count, and
    // the name and colour of label 1 … count as the user set them, else the
    // standard ones. Empty and invalid for other numbers.
    static int labelCount();
    static QString labelTextForIndex(int index);
    static QColor labelColorForIndex(int index);

    // The colours of bookmark flags, by colour index (TXPreferencesBookmarks.cpp).
    static QList<QColor> bookmarkColors();

    // --- presentation ---
    // Rewrites, in place, a transition pair stored by an older version (a
    // name in another spelling, a name with a type that is not the animated
    // one, a name kept with "no transition") as its current form; a current
    // pair, the default type and names no version knew stay as they are.
    // An empty specifier stands for none (TXPreferencesTransitions.cpp).
    static void checkForDeprecatedTransitionOfTypeSpecifier(qint32* type, QString* specifier);
    // --- end of presentation ---
};

} // namespace tavlocore
