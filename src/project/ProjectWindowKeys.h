#pragma once

#include <QString>

namespace project {

// User-defaults keys of the project window that the model layer does not
// define yet; their values match the model's names.
inline const QString kProjectWindowInspectorBarVisibleKey = QStringLiteral("General Inspector Bar Visible");
inline const QString kProjectWindowDeleteLastInstanceActionKey = QStringLiteral("Idea Space Delete Last Instance Action");
inline const QString kProjectWindowShowPageBreaksKey = QStringLiteral("Idea Space Show Page Breaks");
inline const QString kProjectWindowAllNeedRefreshNotification =
    QStringLiteral("TXPreferencesIdeaspaceAllNeedRefreshNotification");

// Single-key shortcuts: each holds the characters of one key.
inline const QString kShortcutToggleSidebarsKey = QStringLiteral("Shortcut Toggle Sidebars");
inline const QString kShortcutQuickZoomOutKey = QStringLiteral("Shortcut Quick Zoom Out");
inline const QString kShortcutQuickZoomInKey = QStringLiteral("Shortcut Quick Zoom In");
inline const QString kShortcutSelectToolKey = QStringLiteral("Shortcut Select Tool");
inline const QString kShortcutFigureToolKey = QStringLiteral("Shortcut Figure Tool");
inline const QString kShortcutTextToolKey = QStringLiteral("Shortcut Text Tool");
inline const QString kShortcutLineToolKey = QStringLiteral("Shortcut Line Tool");
inline const QString kShortcutBrushToolKey = QStringLiteral("Shortcut Brush Tool");
inline const QString kShortcutEraserToolKey = QStringLiteral("Shortcut Eraser Tool");
inline const QString kShortcutInsertFigureKey = QStringLiteral("Shortcut Insert Figure");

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
};

} // namespace project
