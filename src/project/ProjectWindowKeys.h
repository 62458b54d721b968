#pragma once

#include "tavlocore/preferences/TXPreferences.h"

#include <QString>

namespace project {

// User-defaults keys of the project window that the model layer does not
// define yet; their values match the model's names.
inline const QString kProjectWindowInspectorBarVisibleKey = QStringLiteral("General Inspector Bar Visible");
inline const QString& kProjectWindowDeleteLastInstanceActionKey =
    tavlocore::kTXPreferencesIdeaspaceDeleteLastInstanceAction;
inline const QString& kProjectWindowShowPageBreaksKey = tavlocore::kTXPreferencesIdeaspaceShowPageBreaks;
inline const QString& kProjectWindowAllNeedRefreshNotification =
    tavlocore::kTXPreferencesIdeaspaceAllNeedRefreshNotification;

// Single-key shortcuts: the model layer's keys.
inline const QString& kShortcutToggleSidebarsKey = tavlocore::kTXPreferencesShortcutToggleSidebars;
inline const QString& kShortcutQuickZoomOutKey = tavlocore::kTXPreferencesShortcutQuickZoomOut;
inline const QString& kShortcutQuickZoomInKey = tavlocore::kTXPreferencesShortcutQuickZoomIn;
inline const QString& kShortcutSelectToolKey = tavlocore::kTXPreferencesShortcutSelectTool;
inline const QString& kShortcutFigureToolKey = tavlocore::kTXPreferencesShortcutFigureTool;
inline const QString& kShortcutTextToolKey = tavlocore::kTXPreferencesShortcutTextTool;
inline const QString& kShortcutLineToolKey = tavlocore::kTXPreferencesShortcutLineTool;
inline const QString& kShortcutBrushToolKey = tavlocore::kTXPreferencesShortcutBrushTool;
inline const QString& kShortcutEraserToolKey = tavlocore::kTXPreferencesShortcutEraserTool;
inline const QString& kShortcutInsertFigureKey = tavlocore::kTXPreferencesShortcutInsertFigure;

// Session attributes of the window.
inline const QString kNormalWindowLayoutAttribute = QStringLiteral("Normal Window Layout");
inline const QString kToolbarVisibleAttribute = QStringLiteral("Toolbar Visible");
inline const QString kMainSplitterSizesAttribute = QStringLiteral("Split View Sizes Main");
inline const QString kBodyShelfSplitterSizesAttribute = QStringLiteral("Split View Sizes BodyShelf");

// Autosaved split-view frames in the user defaults.
inline const QString kMainSplitViewFramesKey = QStringLiteral("NSSplitView Subview Frames Main");
inline const QString kBodyShelfSplitViewFramesKey = QStringLiteral("NSSplitView Subview Frames BodyShelf");

// Main-menu items the window finds or inserts, by tag.
enum ProjectWindowMenuTag : int {
    kMenuViewTag = 300,
    kMenuOrganizerTag = 400,
    kMenuFormatTag = 600,
    kMenuInsertTag = 900,
    kMenuShelfAnchorTag = 312,
    kMenuShowShelfModuleTag = 313,
    kMenuShowStatusBarModuleTag = 3143,
    kMenuAllowFigureHelpersTag = 3144,
    kMenuCustomVariableAnchorTag = 355,
    kMenuCustomVariableTag = 356,
    kMenuMarkdownSeparatorTag = 623,
    kMenuEditMarkdownStyleTag = 624,
    kMenuImportMarkdownStyleTag = 625,
    kMenuEditGlobalMarkdownStyleTag = 626,
    kMenuParagraphStylesTag = 651,
    kMenuCharacterStylesTag = 652,
    kMenuTagsTag = 487,
    kMenuNewSectionTag = 4912,
    // PDF mirror: "Update PDF Mirror" goes right after File › Share.
    kMenuShareTag = 149,
    kMenuUpdatePDFMirrorTag = 147,
};

} // namespace project
