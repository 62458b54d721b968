#include "tavlocore/preferences/TXPreferences.h"

#include "hvcore/ColorStrings.h"
#include "platform/Transitions.h"
#include "platform/UserDefaults.h"

namespace tavlocore {

QVariantMap TXPreferences::defaultValues()
{
    return {
        // Judgment: frequent enough to lose little, rare enough not to stall typing.
        {kTXPreferencesGeneralAutoSaveDelay, 15.0},
        {kTXPreferencesGeneralOpenPreviousProject, true},
        {kTXPreferencesGeneralOpenUntitled, true},
        {kTXPreferencesGeneralShelfVisible, true},
        {kTXPreferencesGeneralStatusBarVisible, true},
        {kTXPreferencesGeneralSecondaryViewIsVertical, true},
        {kTXPreferencesViewCenterContents, true},
        // Judgment: Return breaks lines and starts items; Enter, the other key, closes the edit.
        {kTXPreferencesTextFigureEnterEndsEditing, true},
        {kTXPreferencesIdeaspaceMinZoomFactor, 0.1},
        {kTXPreferencesIdeaspaceMaxZoomFactor, 4.0},
        // Judgment: a gap the eye reads as separate figures, room for a
        // figure's worth of content, and a push that clears a line of text.
        {kTXPreferencesIdeaspaceMinDistributionGap, 10.0},
        {kTXPreferencesIdeaspaceInsertSpace, qint64(200)},
        {kTXPreferencesIdeaspaceInsertSpaceAroundSelection, qint64(50)},
        // Judgment: lines stick to what they start on, as most people expect.
        {kTXPreferencesIdeaspaceStickyLinesEnabled, true},
        // Judgment: a heading's style seldom goes on past its own line.
        {kTXPreferencesTextFigureReturnFollowsDefaultParagraphStyle, true},
        // Organizer, new items. Judgment: a new section or folder is named at
        // once; idea spaces are mostly drawn in first, under their default title.
        {kTXPreferencesOrganizerRenameNewSection, true},
        {kTXPreferencesOrganizerRenameNewFolder, true},
        {kTXPreferencesOrganizerRenameNewIdeaSpace, false},
        {kTXPreferencesOrganizerFolderTitle, qint64(0)},
        {kTXPreferencesOrganizerIdeaSpaceTitle, qint64(0)},
        // Judgment: a pencil-thin outline is hard to see; below 4 points the
        // crosshair shows where the ink goes. Strokes take every mouse move.
        {kTXPreferencesScribbleUseCrosshairForSmallBrush, true},
        {kTXPreferencesScribbleUseCrosshairAtSize, qint64(4)},
        {kTXPreferencesScribbleCoalesceMouseEvents, qint64(0)},
        // Judgment: the tools' initials, "v" for the pointer.
        {kTXPreferencesShortcutSelectTool, QStringLiteral("v")},
        {kTXPreferencesShortcutTextTool, QStringLiteral("t")},
        {kTXPreferencesShortcutLineTool, QStringLiteral("l")},
        {kTXPreferencesShortcutFigureTool, QStringLiteral("f")},
        {kTXPreferencesShortcutBrushTool, QStringLiteral("b")},
        {kTXPreferencesShortcutEraserTool, QStringLiteral("e")},
        // Judgment: the canvas keys keep clear of the tool keys; a shifted
        // key is the second of a pair (grid snap and grid lines, check mark
        // value and visibility), the rotation keys sit under "<", ">" and
        // "?". The space bar scrolls by hand; "z" zooms in and "x" out while
        // held, two keys beside each other that no tool takes. A tap is
        // shorter than 0.3 s; holding that long means to scroll.
        // "n" gives the natural size; the shifted "N" lets it reach beyond
        // the drawing.
        {kTXPreferencesShortcutOverrideCursor, QStringLiteral(" ")},
        {kTXPreferencesShortcutEdgeSnap, QStringLiteral("j")},
        {kTXPreferencesShortcutCenterSnap, QStringLiteral("k")},
        {kTXPreferencesShortcutShadow, QStringLiteral("s")},
        {kTXPreferencesShortcutRotateCounterclockwise, QStringLiteral(",")},
        {kTXPreferencesShortcutRotateClockwise, QStringLiteral(".")},
        {kTXPreferencesShortcutZeroRotation, QStringLiteral("/")},
        {kTXPreferencesShortcutNaturalBounds, QStringLiteral("n")},
        {kTXPreferencesShortcutGridSnap, QStringLiteral("g")},
        {kTXPreferencesShortcutGridDrawn, QStringLiteral("G")},
        {kTXPreferencesShortcutGlow, QStringLiteral("o")},
        {kTXPreferencesShortcutAccessories, QStringLiteral("h")},
        {kTXPreferencesShortcutToggleCheckboxValue, QStringLiteral("c")},
        {kTXPreferencesShortcutToggleCheckboxVisibility, QStringLiteral("C")},
        {kTXPreferencesShortcutMiniPopoverDates, QStringLiteral("d")},
        {kTXPreferencesShortcutMiniPopoverMeta, QStringLiteral("m")},
        {kTXPreferencesShortcutQuickZoomIn, QStringLiteral("z")},
        {kTXPreferencesShortcutQuickZoomOut, QStringLiteral("x")},
        {kTXPreferencesIdeaspaceSpacebarQuickLookSensitivity, 0.3},
        // Judgment: files come into the project, as a project embeds by
        // default; a spread of a hundred pages at most, a fifth of an inch
        // apart, enough for a long document without flooding the idea space.
        {kTXPreferencesGeneralEmbedByDefault, true},
        {kTXPreferencesAssetFigureSpreadPDFLimit, qint64(100)},
        {kTXPreferencesAssetFigureSpreadPDFXGap, qint64(14)},
        {kTXPreferencesAssetFigureSpreadPDFYGap, qint64(14)},
        // Judgment: half an inch all round.
        {kTXPreferencesIdeaspaceTopMargin, 36.0},
        {kTXPreferencesIdeaspaceBottomMargin, 36.0},
        {kTXPreferencesIdeaspaceLeftMargin, 36.0},
        {kTXPreferencesIdeaspaceRightMargin, 36.0},
        {kTXPreferencesIdeaspacePrintOrientation, qint64(0)},
        // --- idea-space size ---
        // Judgment: a new idea space is one page until the user saves a
        // size of their own, and grows both ways with what it holds.
        {kTXPreferencesIdeaspaceEnableAutoSize, true},
        {kTXPreferencesIdeaspaceAutoGrowVertically, qint64(1)},
        {kTXPreferencesIdeaspaceAutoGrowHorizontally, qint64(1)},
        {kTXPreferencesIdeaspaceSizeWarning, qint64(7200)},
        {kTXPreferencesIdeaspaceShowPageBreaks, false},
        // --- end of idea-space size ---
        {kTXPreferencesIdeaspaceUseSmallestMargins, false},
        // Judgment: an idea space prints on one page, turned when that
        // shrinks it less, spread over pages rather than shrunk below a
        // half; with its background, without the grid, with a header and
        // a footer that say where it comes from.
        // Judgment: exported images keep the size they render at (the renderer
        // already caps a side at 8192 pixels); printed figures fit and turn.
        {kTXPreferencesExportAsImageMaxWidth, -1.0},
        {kTXPreferencesFiguresPrintFitToPage, true},
        {kTXPreferencesFiguresPrintAutoRotate, true},
        {kTXPreferencesIdeaspacePrintFitToPage, true},
        {kTXPreferencesIdeaspacePrintAutoRotate, true},
        {kTXPreferencesIdeaspacePrintAutoExpand, false},
        {kTXPreferencesIdeaspacePrintAutoExpandThreshold, qint64(50)},
        {kTXPreferencesIdeaspacePrintBackground, true},
        {kTXPreferencesIdeaspacePrintGrid, false},
        {kTXPreferencesIdeaspacePrintHeaderFooter, true},
        {kTXPreferencesIdeaspacePrintHeaderFormat, QStringLiteral("{{IdeaSpaceTitle}}")},
        {kTXPreferencesIdeaspacePrintFooterFormat,
         QStringLiteral("{{ProjectTitle}} \u2014 {{IdeaSpaceNumberWithSheetInfo}} of {{IdeaSpaceCount}}")},
        {kTXPreferencesIdeaspacePrintIdeaSpaceNumberWithSheetInfoFormat,
         QStringLiteral("{{IdeaSpaceNumber}} ({{IdeaSpaceSheetNumber}}/{{IdeaSpaceNumberOfSheets}})")},
        // Exported names: the title with the UUID's first group, short
        // enough for every file system; a margin of room around the
        // figures of an image.
        {kTXPreferencesExportFilenameTemplate, QStringLiteral("%@-%@")},
        {kTXPreferencesExportMaximumFilenameLength, qint64(120)},
        {kTXPreferencesExportNumberOfUUIDSectionsToUse, qint64(1)},
        {kTXPreferencesExportIdeaSpaceImageMargin, 20.0},
        // Judgment: spelling is checked as people type; the other checks
        // and substitutions change text and wait to be asked for.
        {kTXPreferencesCheckSpellingAsYouType, true},
        {kTXPreferencesCheckGrammarWithSpelling, false},
        {kTXPreferencesCorrectSpellingAutomatically, false},
        {kTXPreferencesSmartQuotes, false},
        {kTXPreferencesSmartDashes, false},
        {kTXPreferencesSmartLinks, false},
        {kTXPreferencesTextReplacement, false},
        {kTXPreferencesAutomaticMarkdown, false},
        {kTXPreferencesAutomaticInlineMeta, false},
        {kTXPreferencesPreferMarkdownFormatting, false},
        {kTXPreferencesMarkdownDashedLists, false},
        // Judgment: a list says what it lists, as a new list does.
        {kTXPreferencesListFigureListTitleIsVisible, true},
        // Judgment: seven colour labels.
        {kTXPreferencesLabelCount, qint64(7)},
        // Judgment: Monday to Friday, nine to five.
        {kTXPreferencesWorkDays, QVariantList{qint64(2), qint64(3), qint64(4), qint64(5), qint64(6)}},
        {kTXPreferencesWorkStartTime, qint64(9 * 60)},
        {kTXPreferencesWorkEndTime, qint64(17 * 60)},
        // Judgment: a mailed PDF says how to open it; a mailed project
        // carries no words until the user writes some.
        {kTXPreferencesExportIncludeTextInPDFMailing, true},
        {kTXPreferencesExportIncludeTextInProjectMailing, false},
        {kTXPreferencesExportTextForProjectMailing, QString()},
        // --- summaries ---
        {kTXPreferencesStatusWarnIfPastStartAndZeroDone, true},
        {kTXPreferencesStatusIncludeToDosWithNoDates, false},
        {kTXPreferencesGeneralLibraryDropSound, QStringLiteral("complete")},
        // --- end of summaries ---
        // --- presentation ---
        // Judgment: a presentation fills the screen it starts on, scaled to
        // fit, and stays on its last slide until the user leaves; a soft
        // golden glow reads on light and dark slides alike; slides fade.
        {kTXPreferencesPresentationInitialScaleMode, true},
        {kTXPreferencesPresentationDisplayPreference, false},
        {kTXPreferencesPresentationWindowDisplayPreference, false},
        {kTXPreferencesPresentationExitOnEnd, false},
        {kTXPreferencesPresentationUseMinimumBounds, false},
        {kTXPreferencesPresentationGlowColor, hvcore::stringForColor(QColor(255, 196, 48))},
        {kTXPreferencesPresentationTransitionType, qint64(kTXTransitionTypeAnimated)},
        {kTXPreferencesPresentationTransitionSpecifier, platform::kTransitionFade},
        // --- end of presentation ---
    };
}

void TXPreferences::registerDefaults()
{
    platform::UserDefaults::standardUserDefaults().registerDefaults(defaultValues());
}

} // namespace tavlocore
