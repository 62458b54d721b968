/*
 * Checks the table of preference defaults and how it behaves once registered with the user
 * defaults. Some tests read TXPreferences::defaultValues() directly, to compare key texts and
 * shortcut characters without any stored user value getting in the way. The others call
 * registerDefaults() and read through the shared UserDefaults object, where a value set by the
 * user hides the registered one until it is removed. That object lives for the whole process, so a
 * value set in one test can still be seen by a later one.
 */
#include "tavlocore/preferences/TXPreferences.h"

#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace tavlocore;

TEST(TXPreferences, RegisteredDefaultsAnswerTypedReads)
{
    // Registration comes before the reads because these typed getters are expected to answer from
    // the registered values when the user has set nothing.
    TXPreferences::registerDefaults();
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    EXPECT_TRUE(defaults.boolForKey(kTXPreferencesGeneralOpenPreviousProject));
    EXPECT_TRUE(defaults.boolForKey(kTXPreferencesGeneralOpenUntitled));
    EXPECT_TRUE(defaults.boolForKey(kTXPreferencesViewCenterContents));
    // The canvas clamps zoom events to the same range (0.1 … 4.0).
    EXPECT_DOUBLE_EQ(defaults.doubleForKey(kTXPreferencesIdeaspaceMinZoomFactor), 0.1);
    // Both ends of the zoom range are compared exactly, as they have to agree with the canvas. A
    // change to either default therefore needs the same change there and here.
    EXPECT_DOUBLE_EQ(defaults.doubleForKey(kTXPreferencesIdeaspaceMaxZoomFactor), 4.0);
    // Only the sign matters for the delay, so the default can be tuned without touching this test.
    // The label count below is likewise held to a lower bound of 1, and the margins to being above
    // zero.
    EXPECT_GT(defaults.doubleForKey(kTXPreferencesGeneralAutoSaveDelay), 0.0);
    EXPECT_EQ(defaults.integerForKey(kTXPreferencesIdeaspacePrintOrientation), 0);
    EXPECT_GE(defaults.integerForKey(kTXPreferencesLabelCount), 1);
    // The key is added to the failure message because the four margins share one expectation,
    // which alone would not tell which of them failed.
    for (const QString& margin : {kTXPreferencesIdeaspaceTopMargin, kTXPreferencesIdeaspaceBottomMargin,
                                  kTXPreferencesIdeaspaceLeftMargin, kTXPreferencesIdeaspaceRightMargin})
        EXPECT_GT(defaults.doubleForKey(margin), 0.0) << margin.toStdString();
}

TEST(TXPreferences, EveryKeyIsRegisteredUnderItsOwnText)
{
    // A map holds one entry per key text, so two constants with the same text would collapse into
    // one entry. The list below keeps both, which makes the two sizes differ: three constants of
    // which two share a text give a map of 2 against a list of 3.
    const QVariantMap values = TXPreferences::defaultValues();
    // This list is kept by hand and must name each registered preference once. A default added to
    // the table without a line here makes the map larger than the list, and a key listed here
    // without a default fails the lookup at the end.
    const QStringList keys = {kTXPreferencesGeneralAutoSaveDelay,     kTXPreferencesGeneralOpenPreviousProject,
                              kTXPreferencesGeneralOpenUntitled,      kTXPreferencesGeneralShelfVisible,
                              kTXPreferencesGeneralStatusBarVisible,  kTXPreferencesGeneralSecondaryViewIsVertical,
                              kTXPreferencesViewCenterContents,       kTXPreferencesIdeaspaceMinZoomFactor,
                              kTXPreferencesIdeaspaceMaxZoomFactor,   kTXPreferencesIdeaspaceTopMargin,
                              kTXPreferencesIdeaspaceBottomMargin,    kTXPreferencesIdeaspaceLeftMargin,
                              kTXPreferencesIdeaspaceRightMargin,     kTXPreferencesIdeaspacePrintOrientation,
                              kTXPreferencesLabelCount,               kTXPreferencesCheckSpellingAsYouType,
                              kTXPreferencesCheckGrammarWithSpelling, kTXPreferencesCorrectSpellingAutomatically,
                              kTXPreferencesSmartQuotes,              kTXPreferencesSmartDashes,
                              kTXPreferencesSmartLinks,               kTXPreferencesTextReplacement,
                              kTXPreferencesAutomaticMarkdown,        kTXPreferencesAutomaticInlineMeta,
                              kTXPreferencesPreferMarkdownFormatting, kTXPreferencesShortcutSelectTool,
                              kTXPreferencesShortcutTextTool,         kTXPreferencesShortcutLineTool,
                              kTXPreferencesShortcutFigureTool,       kTXPreferencesShortcutBrushTool,
                              kTXPreferencesShortcutEraserTool,       kTXPreferencesIdeaspaceStickyLinesEnabled,
                              kTXPreferencesScribbleUseCrosshairForSmallBrush,
                              kTXPreferencesScribbleUseCrosshairAtSize,
                              kTXPreferencesScribbleCoalesceMouseEvents,
                              kTXPreferencesShortcutOverrideCursor,   kTXPreferencesShortcutQuickZoomIn,
                              kTXPreferencesShortcutQuickZoomOut,
                              kTXPreferencesIdeaspaceSpacebarQuickLookSensitivity,
                              kTXPreferencesWorkDays,                 kTXPreferencesWorkStartTime,
                              kTXPreferencesWorkEndTime,
                              kTXPreferencesShortcutEdgeSnap,         kTXPreferencesShortcutCenterSnap,
                              kTXPreferencesShortcutShadow,           kTXPreferencesShortcutRotateCounterclockwise,
                              kTXPreferencesShortcutRotateClockwise,  kTXPreferencesShortcutZeroRotation,
                              kTXPreferencesShortcutNaturalBounds,
                              kTXPreferencesShortcutGridSnap,         kTXPreferencesShortcutGridDrawn,
                              kTXPreferencesShortcutGlow,             kTXPreferencesShortcutAccessories,
                              kTXPreferencesShortcutToggleCheckboxVisibility,
                              kTXPreferencesShortcutToggleCheckboxValue,
                              kTXPreferencesShortcutMiniPopoverDates, kTXPreferencesShortcutMiniPopoverMeta,
                              kTXPreferencesTextFigureReturnFollowsDefaultParagraphStyle,
                              kTXPreferencesTextFigureEnterEndsEditing, kTXPreferencesMarkdownDashedLists,
                              kTXPreferencesListFigureListTitleIsVisible,
                              kTXPreferencesIdeaspaceMinDistributionGap, kTXPreferencesIdeaspaceInsertSpace,
                              kTXPreferencesIdeaspaceInsertSpaceAroundSelection,
                              kTXPreferencesGeneralEmbedByDefault,    kTXPreferencesAssetFigureSpreadPDFLimit,
                              kTXPreferencesAssetFigureSpreadPDFXGap, kTXPreferencesAssetFigureSpreadPDFYGap,
                              // Printing idea spaces.
                              kTXPreferencesIdeaspaceUseSmallestMargins, kTXPreferencesIdeaspacePrintFitToPage,
                              kTXPreferencesIdeaspacePrintAutoRotate, kTXPreferencesIdeaspacePrintAutoExpand,
                              kTXPreferencesIdeaspacePrintAutoExpandThreshold, kTXPreferencesIdeaspacePrintBackground,
                              kTXPreferencesIdeaspacePrintGrid, kTXPreferencesIdeaspacePrintHeaderFooter,
                              kTXPreferencesIdeaspacePrintHeaderFormat, kTXPreferencesIdeaspacePrintFooterFormat,
                              kTXPreferencesIdeaspacePrintIdeaSpaceNumberWithSheetInfoFormat,
                              // Idea-space size and page breaks.
                              kTXPreferencesIdeaspaceEnableAutoSize, kTXPreferencesIdeaspaceAutoGrowVertically,
                              kTXPreferencesIdeaspaceAutoGrowHorizontally, kTXPreferencesIdeaspaceSizeWarning,
                              kTXPreferencesIdeaspaceShowPageBreaks,
                              // Exports.
                              kTXPreferencesExportFilenameTemplate,   kTXPreferencesExportMaximumFilenameLength,
                              kTXPreferencesExportNumberOfUUIDSectionsToUse,
                              kTXPreferencesExportIdeaSpaceImageMargin,
                              // Mailing projects and PDFs.
                              kTXPreferencesExportIncludeTextInPDFMailing,
                              kTXPreferencesExportIncludeTextInProjectMailing,
                              kTXPreferencesExportTextForProjectMailing,
                              // Exporting and printing selected figures.
                              kTXPreferencesExportAsImageMaxWidth,    kTXPreferencesFiguresPrintFitToPage,
                              kTXPreferencesFiguresPrintAutoRotate,
                              // New organizer items.
                              kTXPreferencesOrganizerRenameNewSection, kTXPreferencesOrganizerRenameNewFolder,
                              kTXPreferencesOrganizerRenameNewIdeaSpace, kTXPreferencesOrganizerFolderTitle,
                              kTXPreferencesOrganizerIdeaSpaceTitle,
                              // --- presentation ---
                              kTXPreferencesPresentationInitialScaleMode,
                              kTXPreferencesPresentationDisplayPreference,
                              kTXPreferencesPresentationWindowDisplayPreference,
                              kTXPreferencesPresentationExitOnEnd, kTXPreferencesPresentationUseMinimumBounds,
                              kTXPreferencesPresentationGlowColor, kTXPreferencesPresentationTransitionType,
                              kTXPreferencesPresentationTransitionSpecifier,
                              // --- summaries ---
                              kTXPreferencesStatusWarnIfPastStartAndZeroDone,
                              kTXPreferencesStatusIncludeToDosWithNoDates, kTXPreferencesGeneralLibraryDropSound,
                              // --- end of summaries ---
    };
    EXPECT_EQ(values.size(), keys.size()) << "no two constants share a key text";
    // The size check alone could be satisfied by one key missing and another one extra, so each
    // listed key is also looked up by name.
    for (const QString& key : keys)
        EXPECT_TRUE(values.contains(key)) << key.toStdString();
}

TEST(TXPreferences, TheToolKeysAreOneKeyEachAndNoTwoAlike)
{
    // The table is read directly rather than through the user defaults, so a shortcut the user has
    // changed cannot affect the result.
    const QVariantMap values = TXPreferences::defaultValues();
    QSet<QString> seen;
    for (const QString& key : {kTXPreferencesShortcutSelectTool, kTXPreferencesShortcutTextTool,
                               kTXPreferencesShortcutLineTool, kTXPreferencesShortcutFigureTool,
                               kTXPreferencesShortcutBrushTool, kTXPreferencesShortcutEraserTool,
                               kTXPreferencesShortcutOverrideCursor, kTXPreferencesShortcutQuickZoomIn,
                               kTXPreferencesShortcutQuickZoomOut}) {
        // A key absent from the table gives an invalid QVariant, whose string is empty, so the
        // size check below also catches a shortcut with no default.
        const QString value = values.value(key).toString();
        EXPECT_EQ(value.size(), 1) << key.toStdString();
        // The comparison is exact, so t and T would count as two different keys here. Clashes that
        // differ in case are looked for in the next test, between the canvas keys and the tool
        // keys.
        EXPECT_FALSE(seen.contains(value)) << key.toStdString();
        seen.insert(value);
    }
}

// The window takes the tool keys in either case, the canvas its own keys
// exactly as typed; the canvas sees every key first.
TEST(TXPreferences, TheCanvasKeysKeepClearOfTheToolKeysAndOfEachOther)
{
    const QVariantMap values = TXPreferences::defaultValues();
    // Tool keys are stored in lower case because the window accepts either case: a tool on v also
    // takes V, and a canvas key on either one would clash with it.
    QSet<QString> toolKeys;
    for (const QString& key : {kTXPreferencesShortcutSelectTool, kTXPreferencesShortcutTextTool,
                               kTXPreferencesShortcutLineTool, kTXPreferencesShortcutFigureTool,
                               kTXPreferencesShortcutBrushTool, kTXPreferencesShortcutEraserTool})
        toolKeys.insert(values.value(key).toString().toLower());
    // Canvas keys go into this set as they are written, since the canvas tells the cases apart.
    // One canvas command may use g and another G, as long as no tool uses that letter.
    QSet<QString> seen;
    for (const QString& key :
         {kTXPreferencesShortcutOverrideCursor, kTXPreferencesShortcutEdgeSnap, kTXPreferencesShortcutCenterSnap,
          kTXPreferencesShortcutShadow, kTXPreferencesShortcutRotateCounterclockwise,
          kTXPreferencesShortcutRotateClockwise, kTXPreferencesShortcutZeroRotation,
          kTXPreferencesShortcutNaturalBounds, kTXPreferencesShortcutGridSnap,
          kTXPreferencesShortcutGridDrawn, kTXPreferencesShortcutGlow, kTXPreferencesShortcutAccessories,
          kTXPreferencesShortcutToggleCheckboxVisibility, kTXPreferencesShortcutToggleCheckboxValue,
          kTXPreferencesShortcutMiniPopoverDates, kTXPreferencesShortcutMiniPopoverMeta,
          kTXPreferencesShortcutQuickZoomIn, kTXPreferencesShortcutQuickZoomOut}) {
        const QString value = values.value(key).toString();
        EXPECT_EQ(value.size(), 1) << key.toStdString();
        // As the canvas sees a key first, a shared letter would never reach the window and the
        // tool could not be picked by it. With a tool on e, a canvas key E becomes e here and
        // fails.
        EXPECT_FALSE(toolKeys.contains(value.toLower())) << key.toStdString();
        EXPECT_FALSE(seen.contains(value)) << key.toStdString();
        seen.insert(value);
    }
}

TEST(TXPreferences, RegisteringAgainKeepsTheUsersValues)
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    // The first registration puts the defaults in place, so the two values set next stand over
    // registered ones, as they do when a user changes a setting.
    TXPreferences::registerDefaults();
    defaults.setBoolForKey(false, kTXPreferencesGeneralOpenUntitled);
    defaults.setDoubleForKey(2.5, kTXPreferencesIdeaspaceMaxZoomFactor);

    // This stands for the next start of the application, where registration runs again over stored
    // choices. If it wrote values instead of fallbacks, false and 2.5 would turn back into true
    // and 4.0.
    TXPreferences::registerDefaults();
    EXPECT_FALSE(defaults.boolForKey(kTXPreferencesGeneralOpenUntitled));
    EXPECT_DOUBLE_EQ(defaults.doubleForKey(kTXPreferencesIdeaspaceMaxZoomFactor), 2.5);
    // A key the user has not set still answers with its registered default after the second
    // registration.
    EXPECT_TRUE(defaults.boolForKey(kTXPreferencesGeneralOpenPreviousProject));

    // Removing the user's 2.5 uncovers the registered 4.0, which shows that the default was kept
    // beneath the user's value and not replaced by it.
    defaults.removeObjectForKey(kTXPreferencesIdeaspaceMaxZoomFactor);
    EXPECT_DOUBLE_EQ(defaults.doubleForKey(kTXPreferencesIdeaspaceMaxZoomFactor), 4.0);
}

// --- summaries ---
TEST(TXPreferences, TaskStatusAndDropSoundDefaults)
{
    // Registering here as well lets the test run by itself, without leaning on an earlier test
    // having done it.
    TXPreferences::registerDefaults();
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    EXPECT_TRUE(defaults.boolForKey(kTXPreferencesStatusWarnIfPastStartAndZeroDone));
    EXPECT_FALSE(defaults.boolForKey(kTXPreferencesStatusIncludeToDosWithNoDates));
    // A valid object shows that the false above is a registered value and not merely the lack of
    // one.
    EXPECT_TRUE(defaults.objectForKey(kTXPreferencesStatusIncludeToDosWithNoDates).isValid());
    EXPECT_EQ(defaults.stringForKey(kTXPreferencesGeneralLibraryDropSound), QStringLiteral("complete"));
}
// --- end of summaries ---
