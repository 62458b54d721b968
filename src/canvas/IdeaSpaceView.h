#pragma once

#include "canvas/CanvasHost.h"
#include "canvas/HugePoint.h"
#include "canvas/NudgeBurst.h"
#include "controls/text/HVTextViewDelegate.h"
#include "tavlocore/collections/TXCollectionLayout.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include "platform/NotificationCenter.h"

#include <QCursor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

#include <limits>
#include <optional>

namespace controls {
class ProgressController;
struct DraggingInfo;
} // namespace controls

namespace platform {
class MenuItem;
class ToolbarItem;
} // namespace platform

class QMenu;
class QNativeGestureEvent;
class QWheelEvent;

namespace tavlocore {
class TXAsset;
class TXAssetFigure;
class TXBaseJumpTarget;
class TXCollectionFigure;
class TXCollectionLayout;
class TXCollectionParser;
class TXLineFigure;
class TXProject;
class TXTextExportInfo;
class TXTextFigure;
struct TXTextTableRange;
} // namespace tavlocore

class QMimeData;

namespace canvas {

class CanvasTransferCommands;
struct MenuValidationSnapshot;

// Posted by the application object (object: the QMouseEvent / QKeyEvent).
inline const QString kApplicationLeftMouseDownNotification = QStringLiteral("Application NSEventTypeLeftMouseDown");
inline const QString kApplicationKeyDownNotification = QStringLiteral("Application NSEventTypeKeyDown");
// Posted by the theme manager; no object the canvas reads.
inline const QString kThemeChangedNotification = QStringLiteral("Theme Changed");
// Posted by the project window when the ruler units change.
inline const QString kIdeaspaceUpdateRulersNotification = QStringLiteral("Ideaspace Update Rulers");
// Posted by a window controller when its window stops being main (object: the top-level widget).
inline const QString kWindowDidResignMainNotification = QStringLiteral("NSWindowDidResignMainNotification");

// Cursor modes of the space bar and the zoom keys.
enum IdeaSpaceCursorMode : quint32 {
    kCursorModeNone = 0,
    kCursorModeArmed = 1,
    kCursorModeHand = 2,
    kCursorModeZoomIn = 3,
    kCursorModeZoomOut = 4,
};

// The delayed perform (view, no argument) that turns an armed space bar
// into hand scrolling; a click or the key's release cancels it.
inline const QString kActivateCursorScrollModeSelector = QStringLiteral("activateCursorScrollMode");
// User defaults of the quick zoom and of Escape.
inline const QString kQuickZoomInFactorKey = QStringLiteral("Quick Zoom In Factor");
inline const QString kEscapeDeactivatesWebViewsKey = QStringLiteral("Escape Deactivates Web Views");
inline const QString kEscapeExitsFullscreenKey = QStringLiteral("Escape Exits Fullscreen");
// User defaults of Insert › Web View: the page it shows (https only; a
// search engine's home page unless set) and whether viewing starts at once.
inline const QString kInsertWebViewStartPageKey = QStringLiteral("Insert WebView Start Page");
inline const QString kInsertWebViewStartEditKey = QStringLiteral("Insert WebView Start Edit");
// The figure attribute that keeps a web view's site hint ("YouTube", "Vimeo").
inline const QString kSpecificDomainHintAttribute = QStringLiteral("SpecificDomainHint");

// The font pasteboard's types of a copied figure style: the style
// dictionary, and the UUID of the saved style the figure had.
inline const QString kFigureStylePasteboardType = QStringLiteral("com.quenfar.tavlo.FigureStyle");
inline const QString kFigureStyleUUIDPasteboardType = QStringLiteral("com.quenfar.tavlo.FigureStyleUUID");

// The main menu's Format item and its Apply Style items, whose submenus
// the canvas fills.
inline constexpr int kMenuFormatItemTag = 600;
inline constexpr int kMenuApplyBundledStyleTag = 2660;
inline constexpr int kMenuApplyPersonalStyleTag = 2661;
inline constexpr int kMenuApplyMasterStyleTag = 2662;

// Tags of the items whose submenus the canvas fills as they open.
inline constexpr int kMenuTagsItemTag = 487;
inline constexpr int kMenuOpenWithItemTag = 444;
inline constexpr int kMenuOpenWithSyncFileItemTag = 445;

// --- Asset and file commands, web archive capture ---
// Posted on the project's notification centre; its object points to the
// tavlocore::TXAssetList that the project library is to select.
inline const QString kRevealAssetsInProjectLibraryNotification = QStringLiteral("RevealAssetsInProjectLibrary");
// The capture's format (0 paged PDF, 1 the whole page as one PDF page, 2 an
// MHTML web archive; 0 when unset) and the paged PDF's margin in points (36
// when unset or not above 0).
inline const QString kGrabWebArchiveFormatKey = QStringLiteral("GrabWebArchive Format");
inline const QString kGrabWebArchivePDFMarginKey = QStringLiteral("GrabWebArchive PDF Margin");
// --- end of asset and file commands, web archive capture ---

// Mini popovers and the note test: the user default that lets an RTF
// document's author or file tags mark it as a note of the note app (off
// when unset), and the other author text that marks one.
inline const QString kSniporaDetermineIfNoteViaRTFAttributeKey =
    QStringLiteral("Snipora Determine If Note Via RTF Attribute");
inline const QString kSniporaNotesAuthorAlternative = QStringLiteral("Snipora Notes");

// Opening figures: the scheme a web link written without one gets
// ("https" when unset), whether Markdown files of a notes vault open in the
// vault's application (on when unset), and whether a double click views a
// PDF figure in place (off when unset).
inline const QString kDefaultLinkSchemeKey = QStringLiteral("Default Link Scheme");
inline const QString kOpenInObsidianKey = QStringLiteral("Open In Obsidian");
inline const QString kDoubleClickInlinePDFAnnotationsKey = QStringLiteral("Double Click Inline PDF Annotations");
// "Default Link Scheme", or "https" when that is unset or not a scheme
// (letters first, then letters, digits, "+", "-" or ".").
QString defaultLinkScheme();

class FigureMiniMetaDatesViewControllerBase;
class FigureMiniMetaTagsViewControllerBase;
class EditEquationController;
class ImageMarkupSession;
struct MarkedUpPicture;

// The file name of a picture equation in a text: the asset an attachment
// shows, a PDF whose Title is the equation's source.
inline const QString kEquationAttachmentFileName = QStringLiteral("TavloEquation.pdf");

// The canvas of one idea space.
class IdeaSpaceView : public tavlocore::TXBaseDrawingView, public controls::HVTextViewDelegate {
    Q_OBJECT
public:
    explicit IdeaSpaceView(QWidget* parent = nullptr);
    ~IdeaSpaceView() override;

    // The window; null means "not in a window". Not owned.
    CanvasHost* host() const { return m_host; }
    void setHost(CanvasHost* host) { m_host = host; }

    // Derived accessors (null along a missing link).
    std::shared_ptr<tavlocore::TXProject> project() const;
    bool isReadOnly() const;

    void setDrawing(const std::shared_ptr<tavlocore::TXBaseDrawing>& drawing) override;
    void themeChanged();
    // The inspector's objects: figures, the edited figure, the tool's object or the drawing.
    QVariantList inspectableObjects() const;
    // The same, typed.
    std::vector<tavlocore::TXInspectableObject> inspectableObjectList() const;

    void refreshInspectorImmediately(bool immediately) override;
    void displayStatusBarMessage(const QString& message);
    void refreshSelection() override;
    void refreshView() override;
    void refreshDueToInspectorRefresh();
    void refreshDueToInspectorRefreshMaybe();
    void refreshDueToInspectorRefreshNow();
    void refreshMarkedPreview();
    void refreshMarkedPreviewNow();
    // The export option bits the stream uses (8 meta, 16 note).
    static int markedPreviewExportOptions();

    void applicationLeftMouseDown(const platform::Notification& notification);
    void applicationKeyDown(const platform::Notification& notification);
    void windowDidResignMain(const platform::Notification& notification);
    void activeLayerChanged(const platform::Notification& notification);
    void playPause();

    // Rulers (IdeaSpaceViewRulers.cpp). updateRulers shows or hides both
    // rulers from the rulers-visible preference, in the "Ruler Units" (points
    // unless it names a unit the rulers know), themed from "fill.Content".
    void updateRulers();
    void refreshRulerTheme();
    // Re-tiles and redraws the shown rulers; with `adjust` the visible
    // origin is kept.
    void finishRulerLayoutAdjustingScroll(bool adjust);
    void finishDeferredRulerLayout();
    // Makes the ruler views once, out of sight, so the first toggle costs nothing.
    void primeAppKitRulersIfNeeded();
    // View › Show Ruler: the opposite of what the scroll view shows becomes the preference.
    Q_INVOKABLE void toggleRuler(QObject* sender);

    bool startEditingFigureWithEvent(const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                     const tavlocore::TXEvent& event) override;
    virtual bool startPlayingVideoFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure);
    // The figure whose video plays in place and its player, null when none.
    std::shared_ptr<tavlocore::TXBaseFigure> videoFigureBeingPlayed() const;
    QWidget* figureVideoPlayer() const;
    void stopPlayingVideoFigure();
    // Shows the figure live over itself (canvas/viewing): a web-link figure
    // shown as a live page its web page, a PDF figure its PDF at the page
    // it shows. False while quick zoom is on, for any other figure and for
    // what cannot be opened. viewerForFigure, isViewingFigure and
    // stopViewingFigure are the base view's.
    virtual bool startViewingFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure);
    // While the figure still shows a live page or a PDF.
    bool canKeepViewingFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure) const override;

    // Deleting and selecting (commands/DeleteCommands.cpp,
    // commands/SelectionCommands.cpp). Delete settles synced instances and
    // the assets that lose their last figure with the user first, then
    // removes the selection as one "Delete" step; a cancelled question
    // changes nothing.
    Q_INVOKABLE void delete_(QObject* sender);
    // The one removal of the selected unlocked figures, for delete, cut and
    // moves (`allowPoof` changes nothing): a collection's title with items
    // stays (hidden in lists, albums, pinboards, stacks, tabloids and
    // matrices), items take their descendants along, assets go first when
    // asked (all of them, or only those shown by no other figure), the
    // selected ink is erased, and the selection moves to a neighbour inside
    // the collection. The caller names the undo step.
    void deleteSelectedFromProjectOnlyLastInstances(bool fromProject, bool onlyLastInstances);
    void deleteSelectedFromProjectOnlyLastInstancesAllowPoof(bool fromProject, bool onlyLastInstances,
                                                             bool allowPoof);
    // The selection tool, then every non-dimmed figure in scope: the
    // collection of the selection (without the title in lists, albums,
    // pinboards and stacks), else the active layer and the ink.
    Q_INVOKABLE void selectAll(QObject* sender);
    // Neither figures nor ink stay selected.
    Q_INVOKABLE void selectNone(QObject* sender);
    // In a tabloid: the whole columns (rows) that hold selected figures.
    Q_INVOKABLE void selectAllFiguresInColumnsWithSelectedFigures(QObject* sender);
    Q_INVOKABLE void selectAllFiguresInRowsWithSelectedFigures(QObject* sender);
    // This idea space becomes the organizer's selection.
    Q_INVOKABLE void revealIdeaSpaceInOrganizer(QObject* sender);
    // The selected item's branch moves to a collection of its own 75 points
    // below, linked both ways by jumps (commands/PruneToLinkedCollection.cpp),
    // as one "Prune to Linked Collection" step.
    Q_INVOKABLE void pruneToLinkedCollection(QObject* sender);
    // Escape (IdeaSpaceViewEscape.cpp): one level of activity ends per
    // press: the edit, the video, the media, the figure's viewer, the
    // search, another tool, the collection item, the selection, full screen.
    Q_INVOKABLE void cancelOperation(QObject* sender);
    // Whether new lines start attached to the figure under the pointer.
    Q_INVOKABLE void toggleStickyLines(QObject* sender);
    // Layers and scrolling (IdeaSpaceViewLayers.cpp). The layer actions read
    // the sender's layer (its represented object) and do nothing without
    // one. The move takes the selected unlocked figures to that layer
    // through the model, so they keep their identities, as one "Move To
    // Layer" step; the layer becomes active, or with tag 1 the one active
    // before stays so.
    Q_INVOKABLE void moveSelectedFiguresToLayer(QObject* sender);
    Q_INVOKABLE void switchToLayer(QObject* sender);
    Q_INVOKABLE void scrollToBeginningOfDocument(QObject* sender);
    Q_INVOKABLE void scrollToEndOfDocument(QObject* sender);
    Q_INVOKABLE void scrollPageUp(QObject* sender);
    Q_INVOKABLE void scrollPageDown(QObject* sender);
    // The sender's layer when it is a layer of this drawing, else null.
    std::shared_ptr<tavlocore::TXBaseLayer> layerOfSender(QObject* sender) const;
    // Menu validation (menus/MenuValidation.cpp): nothing is enabled
    // without a drawing or on a hidden layer; the output, clipboard, file,
    // tag, focus and ruler items hold in a read-only project, nothing else
    // does; then the editing commands. It sets titles and states as it goes.
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);
    // Toolbar validation (menus/ToolbarValidation.cpp) of the arrangement
    // items: the active layer's order, none in a read-only project, the
    // follow and bundle toggles' states and the follow toggle's tooltip.
    Q_INVOKABLE bool validateToolbarItem(platform::ToolbarItem* item);
    // Meta values (commands/MetaCommands.cpp), from the flags' menus and
    // Format › Meta: the menu item's tag becomes the rating or priority (0 to
    // 5), the percent complete (0 to 100, with the checkmark shown) or the
    // bookmark colour index of the selected unlocked figures, nested ones
    // included, as one undo step; a sender that is not a menu item, or a
    // tag of -1, does nothing.
    Q_INVOKABLE void takeFigureRatingFrom(QObject* sender);
    Q_INVOKABLE void takeFigurePriorityFrom(QObject* sender);
    Q_INVOKABLE void takeFigurePercentCompleteFrom(QObject* sender);
    Q_INVOKABLE void takeBookmarkFigureColorIndexFrom(QObject* sender);
    // The tag whose UUID is the item's represented object joins the
    // selected figures' tags (in a single-choice set, in place of the set's
    // other tag).
    Q_INVOKABLE void setTagFrom(QObject* sender);
    // Menus filled from scratch (menus/): the project's visible tag sets
    // with their tags, checked as the directly selected asset figures hold
    // them when asked, and the applications for the selected figures' files
    // and for the sync file.
    void fillTagsMenuUpdateCheckmarks(QMenu* menu, bool updateCheckmarks);
    void fillTagsMenuUpdateCheckmarksIncludePopoverTip(QMenu* menu, bool updateCheckmarks, bool includePopoverTip);
    void fillOpenWithMenu(QMenu* menu);
    void fillOpenWithSyncFileMenu(QMenu* menu);
    // The sender's represented object names the application of the desktop
    // (IdeaSpaceViewOpenWith.cpp): it opens the files of the asset figures
    // of the flattened selection, or the sync file of the single selected
    // asset figure; a launch that fails is told in an alert.
    Q_INVOKABLE void openWith(QObject* sender);
    Q_INVOKABLE void openSyncFileWith(QObject* sender);
    // --- Asset and file commands (commands/AssetFileCommands.cpp) ---
    // On the asset figures of the flattened selection, locked ones
    // included; none changes a figure. Files and addresses open by the
    // window's rules for outside links. The document repairs the aliases
    // that need the user; files show selected in the file manager, are
    // copied to the desktop under a free name, or go into one new mail
    // message (several as the zip of a folder "Files" of copies); the
    // project library shows the assets; after a question each linked file
    // is taken into the project. Failures are told in alerts.
    Q_INVOKABLE void fixBrokenAssetAliases(QObject* sender = nullptr);
    Q_INVOKABLE void openWithFinder(QObject* sender);
    Q_INVOKABLE void openSyncFileWithFinder(QObject* sender);
    Q_INVOKABLE void revealInFinder(QObject* sender);
    Q_INVOKABLE void copyToDesktop(QObject* sender);
    Q_INVOKABLE void mailAsAttachment(QObject* sender);
    Q_INVOKABLE void revealInLibrary(QObject* sender);
    Q_INVOKABLE void openInBrowser(QObject* sender);
    Q_INVOKABLE void embedWithinProject(QObject* sender);
    // --- end of asset and file commands ---
    // --- Web archive capture (commands/WebArchiveCapture.cpp) ---
    // The page of the first web link figure of the flattened selection (an
    // http or https address not ending in ".pdf") loads out of sight while
    // the progress window shows; once loaded it is written, in the format
    // of kGrabWebArchiveFormatKey, into a new private temporary folder under
    // its file-safe title, added to the project and placed as a new figure,
    // as one "Add Figures" step. One capture at a time; Cancel ends it at
    // once and adds nothing. The take… form stores the item's tag as the
    // format first.
    Q_INVOKABLE void takeGrabWebArchiveFrom(QObject* sender);
    Q_INVOKABLE void grabWebArchive(QObject* sender);
    // The page's progress reports (`webView` is the capture); the page
    // written once loaded; the paged PDF's end; the capture's end, which
    // every path reaches.
    void webViewEstimatedProgressChanged(QObject* webView);
    void grabWebArchiveInWebView(QObject* webView);
    void grabWebArchivePrintOperationDidRunSuccessContextInfo(QObject* printOperation, bool success,
                                                              const QString& path);
    void doneGrabWebArchive();
    bool isGrabbingWebArchive() const { return m_webArchiveProgressController != nullptr; }
    // The web link figure a capture would take, or null.
    std::shared_ptr<tavlocore::TXAssetFigure> webArchiveCandidateFigure() const;
    // --- end of web archive capture ---
    // The tag whose UUID the sender represents (tag-set items do nothing)
    // leaves the selected unlocked figures when one of them holds it, else
    // joins them all, as one "Set Tags" step (commands/TagCommands.cpp).
    Q_INVOKABLE void toggleTagFrom(QObject* sender);
    void toggleTagUUID(const QString& uuid);
    // Meta commands (commands/MetaCommands.cpp). The step of the percent
    // complete menus becomes the sender's tag. A resource (the item's
    // represented object) that one selected unlocked figure lacks joins
    // those that lack it at 0 percent, assignments kept; otherwise it leaves
    // them all. Clear All Meta clears what the "Clear All Meta Leaves …"
    // settings (and "… Resets Priority") do not keep. Each is one undo step;
    // a read-only project changes nothing.
    Q_INVOKABLE void takePercentCompleteStepsFrom(QObject* sender);
    Q_INVOKABLE void toggleResourceFrom(QObject* sender);
    // Some figure of the meta working set has meta that Clear All Meta
    // would take away under the current settings.
    bool canClearAllMeta() const;
    Q_INVOKABLE void clearAllMeta(QObject* sender);
    // The asset's tags replaced through its library, the inverse registered
    // with this view's undo manager, so undo and redo alternate; an
    // unchanged set still records a step.
    void setAssetWithTagUUIDs(const std::shared_ptr<tavlocore::TXAsset>& asset, const QSet<QString>& uuids);
    // The sender, a menu, gets one item per resource of the project, each
    // sending toggleResourceFrom: with the resource's UUID.
    Q_INVOKABLE void fillResourcesMenu(QObject* sender);

    // Figure display (commands/FigureDisplayCommands.cpp), on the asset
    // figures of the flattened unlocked selection: the text's horizontal
    // (item tag 0 left, 1 right, 2 center, 3 justified) and vertical (0 top,
    // 1 middle, 2 bottom) alignment, the minimum height (none, or the
    // current height) and free-form sizing switched for each figure. The
    // checkmark commands take the selected unlocked figures themselves: the
    // first one's visibility turned round for all, and each one's checked
    // value. Show As … sets the display mode of the figures that can take it
    // and lays them out again ("Show As Icon" …). Extract Images turns the
    // attached pictures of text figures into figures of their own, the text
    // keeping none, and selects them ("Extract Images"). Each is one undo
    // step; a read-only project changes nothing.
    Q_INVOKABLE void takeHorizontalAlignmentFrom(QObject* sender);
    Q_INVOKABLE void takeVerticalAlignmentFrom(QObject* sender);
    Q_INVOKABLE void toggleMinHeight(QObject* sender);
    Q_INVOKABLE void toggleFreeformSizing(QObject* sender);
    Q_INVOKABLE void toggleCheckmarkVisibility(QObject* sender);
    Q_INVOKABLE void toggleCheckmark(QObject* sender);
    Q_INVOKABLE void showAsIcon(QObject* sender);
    Q_INVOKABLE void showAsPreview(QObject* sender);
    Q_INVOKABLE void showAsTextFigure(QObject* sender);
    Q_INVOKABLE void showAsLiveWebView(QObject* sender);
    Q_INVOKABLE void extractImages(QObject* sender);
    // The asset figures the display commands change; none in a read-only project.
    std::vector<std::shared_ptr<tavlocore::TXAssetFigure>> displayWorkingSet() const;

    // Scribble and figures (commands/ScribbleConversion.cpp): the scribble
    // selection's ink becomes an image figure, else the selected figures
    // become ink.
    Q_INVOKABLE void convertBetweenScribbleAndFigure(QObject* sender);

    // --- Asset swapping, sync files, file-backed text, image sheet ---
    // Swapping (commands/AssetSwapping.cpp): "Swap File..." asks for a file
    // that fits the single selected unlocked asset figure and swaps it in;
    // every swap, also from a paste onto a placeholder or from the image
    // sheet, is one undoable step that keeps the replaced file (an embedded
    // one copied into the project's swap folder, kept until it closes).
    Q_INVOKABLE void swapFile(QObject* sender);
    bool canSwapFigureAssetWithPasteboard(const std::shared_ptr<tavlocore::TXAssetFigure>& figure,
                                          const QMimeData* pasteboard) const;
    bool canSwapFigureAssetWithFileURL(const std::shared_ptr<tavlocore::TXAssetFigure>& figure, const QUrl& url) const;
    bool canSwapFigureAssetWithPasteboardWithFileURL(const std::shared_ptr<tavlocore::TXAssetFigure>& figure,
                                                     const QMimeData* pasteboard, const QUrl& url) const;
    bool swapFigureAssetWithPasteboardFileTransferOperation(const std::shared_ptr<tavlocore::TXAssetFigure>& figure,
                                                            const QMimeData* pasteboard, int operation);
    bool undoableSwapFileForAssetNewFileFileTransferOperationUndoActionName(
        const std::shared_ptr<tavlocore::TXAsset>& asset, const QUrl& newFile, qint32 operation,
        const QString& undoActionName);
    // Sync files of the single selected asset figure
    // (commands/SyncFileCommands.cpp). A new sync file always gets the
    // figure's text first, whatever the direction; an existing one gives its
    // text to the figure unless the figure only exports. Disconnecting asks
    // and cannot be undone.
    Q_INVOKABLE void connectToNewSyncFile(QObject* sender);
    Q_INVOKABLE void connectToExistingSyncFile(QObject* sender);
    Q_INVOKABLE void changeSyncFileDirection(QObject* sender);
    Q_INVOKABLE void revealSyncFileInFinder(QObject* sender);
    Q_INVOKABLE void disconnectSyncFile(QObject* sender);
    // File-backed text (commands/FileBackedTextCommands.cpp): the converted
    // figure links to the file it saved its text into (".rtf" with pictures
    // becomes ".rtfd", asked about when that name is taken); each step is
    // the other's undo.
    Q_INVOKABLE void convertToFileBackedTextFigure(QObject* sender);
    Q_INVOKABLE void disconnectFromBackingFile(QObject* sender);
    bool undoableConvertFigureToFileBackedFileURLFileTransferOperationUndoActionName(
        const std::shared_ptr<tavlocore::TXAssetFigure>& figure, const QUrl& fileURL, qint32 operation,
        const QString& undoActionName);
    bool undoableDisconnectFigureFromBackingFileUndoActionName(const std::shared_ptr<tavlocore::TXAssetFigure>& figure,
                                                               const QString& undoActionName);
    // "Resample Image..." (commands/ResampleImage.cpp): the edit-image sheet
    // on the single selected figure's PNG, JPEG, JPEG 2000 or HEIC picture.
    Q_INVOKABLE void showResampleImageSheet(QObject* sender);
    bool canShowResampleImageSheet() const;
    // "Markup Image..." (commands/ImageMarkup.cpp): a copy of the single
    // selected image figure's PNG or JPEG opens in the image editor the user
    // picks; each save there that reads back as a picture replaces the
    // figure's as one undoable step, and one that does not is refused.
    Q_INVOKABLE void showImageMarkup(QObject* sender);
    bool canShowImageMarkup() const;
    void takeMarkedUpPicture(const ImageMarkupSession& session, const MarkedUpPicture& picture);
    // --- end of asset swapping, sync files, file-backed text, image sheet ---
    // --- PDF spread, previews, captions and attachments ---
    // The PDF spread (commands/PDFSpread.cpp): the one PDF figure among the
    // selected figures, with the figures selected beside it, copied once
    // for each following page (at most "Asset Figure Spread PDF Limit"), in
    // the columns across and rows down the dialog asks for, each copy
    // showing the next page; one undo step.
    Q_INVOKABLE void singlePageSpreadPDF(QObject* sender);
    // The PDF figure the spread lays out: the one shown as a preview among
    // the selected figures, while it does not show its last page.
    std::shared_ptr<tavlocore::TXAssetFigure> spreadablePDFFigure() const;
    // Previews and captions (commands/PreviewCaptionCommands.cpp), on the
    // selected figures, locked ones included: Mermaid diagrams drawn again
    // at their width, preview images opened through the window's outside-URL
    // rules, and captions shown on every selected preview when one lacks
    // it, else hidden ("Show Caption", "Remove Caption"). Edit Text opens
    // the one editable selected figure for typing, Edit Caption the one
    // captioned preview with its caption selected.
    Q_INVOKABLE void mermaidRerenderToWidth(QObject* sender);
    Q_INVOKABLE void openPreviewFile(QObject* sender);
    Q_INVOKABLE void togglePreviewCaption(QObject* sender);
    Q_INVOKABLE void editSelectedFigureText(QObject* sender);
    Q_INVOKABLE void renamePreviewCaption(QObject* sender);
    std::vector<std::shared_ptr<tavlocore::TXAssetFigure>> selectedMermaidFigures() const;
    std::vector<std::shared_ptr<tavlocore::TXAssetFigure>> selectedFiguresWithPreviewImages() const;
    std::vector<std::shared_ptr<tavlocore::TXAssetFigure>> selectedCaptionFigures() const;
    std::shared_ptr<tavlocore::TXAssetFigure> singleEditableCaptionedFigure() const;
    // Attachments (commands/AttachmentCommands.cpp): the one selected
    // unlocked text figure takes the clipboard's asset of this project, or
    // the asset the clipboard's file or image makes; the first selected
    // unlocked text figure takes a chosen file, copied, aliased or moved as
    // the panel's pop-up says (remembered in "Insert File Operation"), both
    // "Paste Attachment"; the selected figures lose theirs ("Remove
    // Attachment"). A failure is told and changes nothing.
    Q_INVOKABLE void pasteAttachment(QObject* sender);
    Q_INVOKABLE void attachFile(QObject* sender);
    Q_INVOKABLE void removeAttachment(QObject* sender);
    std::shared_ptr<tavlocore::TXTextFigure> singleSelectedUnlockedTextFigure() const;
    std::vector<std::shared_ptr<tavlocore::TXAssetFigure>> selectedFiguresWithAttachments() const;
    // (transfer/AssetFileCreation.cpp) One asset per regular file, in order,
    // entered by the file transfer operation (0 copy, 1 alias, 2 move).
    QList<std::shared_ptr<tavlocore::TXAsset>> createAssetsFromFilesFileTransferOperation(const QStringList& paths,
                                                                                         int operation);
    // Validation of the commands above; null for other actions
    // (menus/EditingMenuValidationPreviews.cpp).
    std::optional<bool> validatePreviewAndAttachmentMenuItem(platform::MenuItem* item) const;
    // --- end of PDF spread, previews, captions and attachments ---

    // The menu delegate's update: fills a submenu of the items tagged 487,
    // 444 and 445 of its supermenu; other menus stay as they are.
    void menuNeedsUpdate(QMenu* menu);
    // The menu's update comes to this view (as a menu delegate).
    void becomeDelegateOfMenu(QMenu* menu);
    // Followers and bundles of the selection (IdeaSpaceViewFollowQueries.cpp).
    // Following works when the figures that have a leader share it and
    // another can join (the flag then says so), or, with no leader yet, when
    // the first figure can lead and another can follow. Bundling needs two
    // figures that can be bundled and at most one bundle among them.
    bool canFollowExistingLeadingFigure(bool* followsExistingLeader) const;
    // The leader that decision names, null when the selection cannot follow.
    std::shared_ptr<tavlocore::TXBaseFigure> leaderToFollow(bool* joinsExistingLeader) const;
    bool canFollow() const;
    bool canUnfollow() const;
    bool canBundle() const;
    bool canUnbundle() const;

    // Order, locks, groups, sibling moves and layer steps
    // (commands/ArrangementCommands.cpp). The stacking commands restack the
    // selected unlocked figures in the active inner layer; with Shift held,
    // Bring Forward and Send Backward go all the way. The locks change the
    // selected figures' own lock bits, so an inherited lock stays. Group and
    // ungroup work in the active layer, skipping groups under any lock;
    // undo and redo give each side its selection back. The sibling moves
    // act in the collection of the selected items; the layer steps show
    // the new active layer's name in the bezel. Nothing changes in a
    // read-only project.
    Q_INVOKABLE void bringForward(QObject* sender);
    Q_INVOKABLE void sendBackward(QObject* sender);
    Q_INVOKABLE void bringToFront(QObject* sender);
    Q_INVOKABLE void sendToBack(QObject* sender);
    Q_INVOKABLE void lock(QObject* sender);
    Q_INVOKABLE void lockEditing(QObject* sender);
    Q_INVOKABLE void lockPosition(QObject* sender);
    Q_INVOKABLE void unlock(QObject* sender);
    Q_INVOKABLE void group(QObject* sender);
    Q_INVOKABLE void ungroup(QObject* sender);
    Q_INVOKABLE void moveSelectedFiguresAboveSiblings(QObject* sender);
    Q_INVOKABLE void moveSelectedFiguresBelowSiblings(QObject* sender);
    Q_INVOKABLE void gotoNextLayerUp(QObject* sender);
    Q_INVOKABLE void gotoNextLayerDown(QObject* sender);
    // Followers and bundles (commands/FollowerCommands.cpp). The toggles
    // tie when some selected figure is free, else untie. Follow ties the
    // selection to the leader decided above; bundling puts the eligible
    // figures into their one bundle (a new one when none has any) and a mix
    // of bundles is told to the user. The select commands go along the ties;
    // the disable switch turns the selection's bundle off or on again.
    Q_INVOKABLE void toggleFollow(QObject* sender);
    Q_INVOKABLE void follow(QObject* sender);
    Q_INVOKABLE void unfollow(QObject* sender);
    Q_INVOKABLE void selectLeader(QObject* sender);
    Q_INVOKABLE void selectFollowers(QObject* sender);
    Q_INVOKABLE void selectLeaderAndFollowers(QObject* sender);
    Q_INVOKABLE void toggleBundle(QObject* sender);
    Q_INVOKABLE void bundle(QObject* sender);
    Q_INVOKABLE void unbundle(QObject* sender);
    Q_INVOKABLE void selectFiguresInBundle(QObject* sender);
    Q_INVOKABLE void toggleDisableFigureBundleForSelectedFigures(QObject* sender);
    // Collections of the selection: the collapsed state (1) or expanded
    // state (0) of the last hierarchical collection among the collection of
    // the selected item or else the selected figures back to front, -1 when
    // there is none (commands/CollectionCollapse.cpp); the one collection of
    // this project a copy offers as a synced source; whether a synced copy
    // of it with the layout can be pasted (IdeaSpaceViewCollectionQueries.cpp).
    int selectedCollectionCollapseState() const;
    std::shared_ptr<tavlocore::TXCollectionFigure> syncedCollectionSourceFromPasteboard(const QMimeData* pasteboard) const;
    bool canPasteAsSyncedCollectionFromPasteboardLayout(const QMimeData* pasteboard,
                                                        const tavlocore::TXCollectionLayout* layout) const;
    // The context menu of a right click (menus/ContextMenu.cpp), built
    // afresh from the canvas as it is; null on a hidden active layer.
    QMenu* menuForEvent(const tavlocore::TXEvent& event) override;
    // --- Link, reference, instance and synced pastes, duplicate ---
    // (transfer/LinkPastes.cpp, transfer/SyncedPasteItems.cpp,
    // transfer/Duplicate.cpp). A copied jump target becomes a jump anchor,
    // the jump action or a reference of the selected unlocked figures, or
    // one idea-space link per copied target. A target into this project is
    // checked first: a missing organizer item or figure is told to the user
    // and changes nothing; one into another project is taken as it is.
    // These name no undo step.
    Q_INVOKABLE void pasteJumpTarget(QObject* sender);
    Q_INVOKABLE void pasteAsJumpActionForSelectedFigure(QObject* sender);
    void pasteAsJumpActionForSelectedFigureFromPasteboard(const QMimeData* pasteboard);
    // The sender's represented object is the reference type's UUID; a
    // copied web address is a target too.
    Q_INVOKABLE void addReferenceFromClipboard(QObject* sender);
    // The copied address becomes the selected unlocked figures' action; a
    // link into this project is stored relative under "Auto Relative Hyperlinks".
    Q_INVOKABLE void pasteAsURLActionForSelectedFigure(QObject* sender);
    Q_INVOKABLE void pasteAsIdeaSpaceLink(QObject* sender);
    void pasteAsIdeaSpaceLinkFromPasteboard(const QMimeData* pasteboard);
    // One idea-space link figure per target, of a new link asset titled
    // with the target's title, not yet placed; none without a project.
    tavlocore::TXFigureList ideaSpaceLinkFiguresForJumpTargets(const QList<tavlocore::TXBaseJumpTarget>& targets);
    // Figures copied in this project come back as synced instances of the
    // copied ones.
    Q_INVOKABLE void pasteAsFigureInstance(QObject* sender);
    void pasteAsFigureInstanceFromPasteboard(const QMimeData* pasteboard);
    // A new collection of the layout that follows the one copied collection
    // of this project, placed as new collections are and selected, as one
    // step named `undoActionName` (none when empty). A source the layout
    // cannot follow is told to the user; false when nothing was made.
    bool pasteAsSyncedCollectionFromPasteboardWithLayoutUndoActionName(
        const QMimeData* pasteboard, const std::shared_ptr<tavlocore::TXCollectionLayout>& layout,
        const QString& undoActionName);
    Q_INVOKABLE void pasteAsSyncedList(QObject* sender);
    Q_INVOKABLE void pasteAsSyncedMindmap(QObject* sender);
    Q_INVOKABLE void pasteAsSyncedStack(QObject* sender);
    // Appends to "Paste As" the items that paste synced instances and
    // copies of what a copy in this project left, with a separator after
    // them; answers how many items it added (0 to 4).
    int addSyncedPasteItemsToMenuFromPasteboard(QMenu* menu, const QMimeData* pasteboard);
    // The selection copied and pasted back through a pasteboard of its own,
    // as one "Duplicate" step; the underlying-asset form gives the one
    // selected embedded file figure's copy a file of its own.
    Q_INVOKABLE void duplicate(QObject* sender);
    Q_INVOKABLE void duplicateUnderlyingAsset(QObject* sender);
    // --- end of link, reference, instance and synced pastes, duplicate ---
    // The text of the selection in reading order, or of the given figures
    // (IdeaSpaceViewSelectionText.cpp), for every text output of the canvas:
    // rich when the export info asks for it, else plain; line separators
    // become line feeds under "Filter ECMAScriptEOL"; none for no figures.
    // Given `tables`, rich text holds tables and matrices as rows of cells,
    // noted there.
    std::optional<tavlocore::TXAttributedString> textForSelectionWithExportInfo(
        const tavlocore::TXTextExportInfo& info, QList<tavlocore::TXTextTableRange>* tables = nullptr) const;
    std::optional<tavlocore::TXAttributedString> textForFiguresWithExportInfo(
        const tavlocore::TXFigureList& figures, const tavlocore::TXTextExportInfo& info,
        QList<tavlocore::TXTextTableRange>* tables = nullptr) const;
    // Sections of the figure context menu (menus/): each inserts at `index`
    // and answers the index after the last top-level item it inserted
    // (`index` when it inserted nothing); the caller places separators.
    int insertJumpsToFromPrincipalFigureToMenuAtIndex(QMenu* menu, int index);
    int insertBacklinksAndReferencesToMenuAtIndex(QMenu* menu, int index);
    int insertCollectionContextMenuItemsForSelectedFiguresToMenuAtIndex(const tavlocore::TXFigureList& figures,
                                                                       QMenu* menu, int index);
    // Synced instances (IdeaSpaceViewJumpActions.cpp). The sender's
    // represented object is the figure to show, or the instance to cut loose
    // from its principal figure (a change without an undo name of its own).
    Q_INVOKABLE void jumpToFigureFromSender(QObject* sender);
    Q_INVOKABLE void disconnectFromPrincipalFigure(QObject* sender);
    // Shows the figure where it lies; a missing figure is told to the user.
    void jumpToFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure);
    // Follows the target through the window (nothing without one).
    void openJumpTarget(const tavlocore::TXBaseJumpTarget& target);
    // Jump targets (commands/JumpTargets.cpp, commands/JumpHighlight.cpp).
    // openJumpTarget sends a target of this project to this canvas's pane,
    // or with Alt to the other one, and one of another project to its own
    // window, or in place of this one as "Remote Project Jumps Open New
    // Window" (Alt turning it round) says. The menu action follows the
    // item's jump target (its represented object); other senders do nothing.
    Q_INVOKABLE void openJumpTargetFrom(QObject* sender);
    // Shows the target on this canvas once its idea space is here: an
    // action link goes to the selection, a figure is scrolled into view,
    // selected, its text range selected for typing and highlighted after
    // 0.2 s; without the figure the canvas scrolls to the target's point.
    // False when there was nothing to show.
    bool gotoJumpTarget(const tavlocore::TXBaseJumpTarget& target);
    // Dims the visible canvas except the figure's shape, for 0.5 s.
    void highlightFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure);
    // Linked idea spaces (commands/LinkedIdeaSpaces.cpp): the first selected
    // unlocked figure shown as text jumps to a new idea space (a journal
    // entry on a journal entry's canvas) named after its text, which holds a
    // text figure that jumps back unless the settings say otherwise. The new
    // idea space is neither opened nor selected.
    Q_INVOKABLE void createLinkedIdeaSpace(QObject* sender);
    // References (IdeaSpaceViewReferenceActions.cpp): each asks first and
    // changes the only selected figure; the sender of removeReference carries
    // the reference row of its menu.
    Q_INVOKABLE void removeReference(QObject* sender);
    Q_INVOKABLE void removeAllReferences(QObject* sender);
    // The references flag's pop-up: the section alone, shown at the event
    // when it holds anything.
    void showReferencesPopUpForSelectedFigureWithEvent(const tavlocore::TXEvent& event);
    // The menu validation's families behind the read-only gate (editing
    // commands); nullopt when the action is none of theirs.
    std::optional<bool> validateEditingMenuItem(platform::MenuItem* item, const MenuValidationSnapshot& snapshot);
    // What the general pasteboard of the canvas's transfer commands holds
    // (null when empty or when no transfer commands are attached).
    const QMimeData* generalPasteboardContents() const;
    CanvasTransferCommands* transferCommands() const;
    void setTransferCommands(CanvasTransferCommands* commands);
    // Figures handed over on a private pasteboard (a stencil the window
    // inserts): its figure archive, placed and selected as a paste places
    // it, as one "Paste" step. False when nothing was pasted.
    bool pasteFigureArchiveFromPasteboard(const QMimeData* pasteboard);
    void setTagUUID(const QString& uuid);
    // The figures the meta commands change.
    tavlocore::TXFigureList metaWorkingSet() const;
    // Levels of the selected unlocked items of the selected item's
    // hierarchical collection (commands/CollectionItemStructure.cpp): the
    // outermost selected branches, in outline order, each take the model's
    // indent (outdent); the selection stays, as one "Indent Figures"
    // ("Outdent Figures") step. Nothing without such a collection.
    Q_INVOKABLE void indent(QObject* sender);
    Q_INVOKABLE void outdent(QObject* sender);

    // --- Collections: creation, layout, collapse ---
    // New empty collections (commands/CollectionCreation.cpp), into the
    // active unlocked composition when there is one, else onto the visible
    // idea space; then the title or first item opened for typing with its
    // text selected, or the collection selected, as one "Insert …" step.
    Q_INVOKABLE void createList(QObject* sender);
    Q_INVOKABLE void createMindmap(QObject* sender);
    Q_INVOKABLE void createTable(QObject* sender);
    Q_INVOKABLE void createIndexCard(QObject* sender);
    Q_INVOKABLE void createAlbum(QObject* sender);
    Q_INVOKABLE void createPinboard(QObject* sender);
    Q_INVOKABLE void createStack(QObject* sender);
    Q_INVOKABLE void createKanban(QObject* sender);
    Q_INVOKABLE void createTabloid(QObject* sender);
    Q_INVOKABLE void createMatrix(QObject* sender);
    // A table of contents of the project's organizer, always onto the idea
    // space at the visible origin (each coordinate at least 100), selected,
    // as one "Insert Table Of Contents" step; null without an active layer.
    Q_INVOKABLE void createTableOfContentsList(QObject* sender);
    Q_INVOKABLE void createTableOfContentsMindMap(QObject* sender);
    std::shared_ptr<tavlocore::TXCollectionFigure> createTableOfContentsCollectionWithLayout(
        const std::shared_ptr<tavlocore::TXCollectionLayout>& layout);
    // "Automatically Size" of the selected (or the selected item's) index
    // card, pinboard or stack: a menu item or button sender that is off
    // turns it on, one that is on turns it off; any other sender turns it on.
    Q_INVOKABLE void indexCardToggleAutoResize(QObject* sender);
    Q_INVOKABLE void pinboardToggleAutoResize(QObject* sender);
    Q_INVOKABLE void stackToggleAutoResize(QObject* sender);
    // Layouts of the selected unlocked collections
    // (commands/CollectionLayoutCommands.cpp): the menu item's tag is the
    // mind maps' arrangement (org chart, right-down and tree also take elbow
    // lines) or line style; reset lays every collection out afresh.
    Q_INVOKABLE void takeMindmapArrangementStyleFrom(QObject* sender);
    Q_INVOKABLE void takeMindmapLineStyleFrom(QObject* sender);
    Q_INVOKABLE void resetLayout(QObject* sender);
    // Collapse and dynamic content (commands/CollectionCollapse.cpp). The
    // candidates are the selected item's collection, else the selected
    // collections back to front; lists and mind maps fold into their title
    // or fold their first level, as "List Collapse To Title" and "Mind Map
    // Collapse To Title" say. The state is 0 expand, 1 collapse, -1 toggle;
    // a toggle's outcome stands for the candidates after it. True when a
    // candidate was hierarchical; the candidates are then selected. Alt
    // reaches the sublevels.
    bool setCollectionCollapsedRecursively(int state, bool recursively);
    Q_INVOKABLE void expandCollection(QObject* sender);
    Q_INVOKABLE void collapseCollection(QObject* sender);
    Q_INVOKABLE bool toggleCollectionCollapse(QObject* sender);
    // Every selected unlocked figure generates its content again; no step name.
    Q_INVOKABLE void refreshDynamicContent(QObject* sender = nullptr);
    // The selected unlocked synced copies keep their items as their own.
    Q_INVOKABLE void disconnectSyncedCollection(QObject* sender);
    // --- end of collections ---

    // Text figure creation (commands/TextFigureCreation.cpp): a new text
    // figure, open for typing, next to the selection on the free canvas or
    // as an item of the selected collection, as one "Insert Text" step.
    Q_INVOKABLE void createTextFigure(QObject* sender);
    Q_INVOKABLE void createNextTextFigure(QObject* sender);
    Q_INVOKABLE void createPreviousTextFigure(QObject* sender);
    Q_INVOKABLE void createChildTextFigure(QObject* sender);
    Q_INVOKABLE void createParentTextFigure(QObject* sender);
    void createTextFigureWithMode(int mode);
    // Paragraph and character styles (commands/TextStyleMenus.cpp,
    // commands/TextStyleApplication.cpp). The menus list the project's
    // styles with the one in use checked, or those in use marked mixed: in
    // the edited text's selection or at its caret, else in the whole text of
    // the selected text figures. The apply commands take the style whose
    // UUID the menu item represents (none or an empty one clears it) to the
    // edited selection or caret, else to the whole text of every selected
    // text figure (an empty text keeps it in its default attributes), as one
    // "Apply … Style" or "Clear … Style" step; a UUID that is no string or
    // names no style changes nothing.
    void fillParagraphStylesMenu(QMenu* menu);
    void fillCharacterStylesMenu(QMenu* menu);
    Q_INVOKABLE void applyParagraphStyleFromMenu(QObject* sender);
    Q_INVOKABLE void applyCharacterStyleFromMenu(QObject* sender);
    // The text highlight colour (the colour well's last colour, else a pale
    // yellow) behind the edited selection, or for what is typed next
    // (commands/TextHighlight.cpp).
    Q_INVOKABLE void highlightSelectedText(QObject* sender);
    // The object when it is a string, else the empty string (no style).
    static QString normalizedTextStyleUUID(const QVariant& object);
    // The asset figures of the flattened unlocked selection that show their
    // text: not as a preview, or as a preview with captions.
    std::vector<std::shared_ptr<tavlocore::TXAssetFigure>> selectedUnlockedTextFigures() const;

    // A new first (last) item of the collection the menu item represents,
    // else of the selected one; a title without items gets its first child.
    Q_INVOKABLE void createFirstTextFigureInCollection(QObject* sender);
    Q_INVOKABLE void createLastTextFigureInCollection(QObject* sender);
    // The same for callers that hold the collection (null: the selected one).
    void createTextFigureAtEndOfCollection(std::shared_ptr<tavlocore::TXCollectionFigure> collection, bool first);
    // Before the editor breaks a line: typing falls back to the project's
    // default paragraph style (commands/ParagraphStyleFollowingReturn.cpp).
    void applyDefaultParagraphStyleFollowingReturnIfNeededForTextViewEditingFigure(
        controls::HVTextView* textView, const std::shared_ptr<tavlocore::TXBaseFigure>& figure);

    // Inline meta of the edited figure (commands/InlineMetaCommands.cpp).
    // The sender's represented object is a token: a backslash goes before
    // each of its unescaped occurrences, as one edit of the editor. The
    // switches flip the edited figure's detection and the user default.
    Q_INVOKABLE void escapeInlineMetaInFigure(QObject* sender);
    Q_INVOKABLE void toggleDetectInlineMetaFigure(QObject* sender);
    Q_INVOKABLE void toggleDetectInlineMetaDefault(QObject* sender);
    // Generated text (commands/InsertingText.cpp): the application
    // delegate's action of the same name, with the same sender, types it
    // into the key window's focused text widget; with none, into a new text
    // figure whose editing then ends.
    Q_INVOKABLE void insertDateTime(QObject* sender);
    Q_INVOKABLE void insertDate(QObject* sender);
    Q_INVOKABLE void insertTime(QObject* sender);
    Q_INVOKABLE void insertVariable(QObject* sender);
    Q_INVOKABLE void insertCustomVariable(QObject* sender);
    void insertTextWithApplicationAction(const QString& action, QObject* sender);
    // A web-view figure of the start page at the default size.
    Q_INVOKABLE void insertWebView(QObject* sender);
    // (transfer/WebViewInsertion.cpp) A web link asset titled "Web View" and
    // one figure showing it as a web view, the hint kept under
    // kSpecificDomainHintAttribute, placed as new figures are but at least
    // 50 points inside the visible area, as one "Insert WebView" step; a
    // zero size keeps the default. Video hints size proportionally. Null
    // for an address that is not http or https.
    std::shared_ptr<tavlocore::TXAssetFigure> insertWebViewFigureForURLSizeSpecificDomainHint(
        const QUrl& url, const QSizeF& size, const QString& hint);
    // Video links as embedded players (transfer/WebViewInsertion.cpp, the
    // addresses by transfer/WebEmbedURLs.h): false, and nothing changed,
    // for other hosts and links that name no video.
    bool insertYouTubeWithURL(const QUrl& url);
    bool insertVimeoWithURL(const QUrl& url);
    // Insert › Google Docs: the online documents' start page, 1000 by 600.
    Q_INVOKABLE void insertGoogleDocs(QObject* sender);
    // Alignment, distribution and sizing (commands/AlignmentCommands.cpp,
    // commands/DistributionCommands.cpp, commands/SizingCommands.cpp), each
    // one named undo step on the selected unlocked figures; nothing in a
    // read-only project. Several figures align to their joint rectangle, a
    // single one to the pinboard that holds it or else to the idea space.
    // Distribution leaves out lines attached to figures and spreads the rest
    // with equal gaps, never below the minimum gap; a spread beyond
    // "Distribute Limit" is refused, one beyond twice the room is asked
    // about first. The width commands match the narrowest or widest figure.
    Q_INVOKABLE void alignLeftEdges(QObject* sender);
    Q_INVOKABLE void alignRightEdges(QObject* sender);
    Q_INVOKABLE void alignTopEdges(QObject* sender);
    Q_INVOKABLE void alignBottomEdges(QObject* sender);
    Q_INVOKABLE void alignVerticalCenters(QObject* sender);
    Q_INVOKABLE void alignHorizontalCenters(QObject* sender);
    Q_INVOKABLE void distributeHorizontally(QObject* sender);
    Q_INVOKABLE void distributeVertically(QObject* sender);
    Q_INVOKABLE void resizeToSmallestWidth(QObject* sender);
    Q_INVOKABLE void resizeToLargestWidth(QObject* sender);
    // The snapping switches of the drag (commands/SnapSwitches.cpp).
    Q_INVOKABLE void showSnapGuides(QObject* sender);
    Q_INVOKABLE void toggleIdeaSpaceGuidelineSnaps(QObject* sender);
    // View › Focus on Selected ends a focus, or dims all but the selection;
    // View › Zoom to Selection fits the selection with a margin, never
    // beyond "Zoom To Selection Max Factor" (commands/SelectionFocusAndZoom.cpp).
    Q_INVOKABLE void focusOnSelected(QObject* sender);
    Q_INVOKABLE void zoomToSelection(QObject* sender);
    // Insert › Space (commands/InsertSpace.cpp). Directions: 0 below, 1
    // above, 2 right, 3 left. With figures selected, what lies beyond them
    // is pushed one step further, with whatever it runs into, each figure
    // once (room above or to the left is made by pushing the selection
    // itself down or right); with nothing beyond, or nothing selected, the
    // idea space grows. The Directly items, and the others with Shift held,
    // push only what lies in line with the selection. One "Insert Space"
    // step; nothing in a read-only project.
    Q_INVOKABLE void insertSpaceBelow(QObject* sender);
    Q_INVOKABLE void insertSpaceAbove(QObject* sender);
    Q_INVOKABLE void insertSpaceRight(QObject* sender);
    Q_INVOKABLE void insertSpaceLeft(QObject* sender);
    Q_INVOKABLE void insertSpaceDirectlyBelow(QObject* sender);
    Q_INVOKABLE void insertSpaceDirectlyAbove(QObject* sender);
    Q_INVOKABLE void insertSpaceDirectlyRight(QObject* sender);
    Q_INVOKABLE void insertSpaceDirectlyLeft(QObject* sender);
    void insertSpaceInDirection(int direction);
    void insertSpaceInDirectionOnlyDirectlyEffected(int direction, bool directly);
    // The push: runs depth first through an explicit stack, so a long chain
    // of figures needs no deep recursion. `except` grows with every figure
    // moved.
    void insertSpaceAroundFiguresInDirectionOnlyDirectlyEffectedExceptFiguresFirstPass(
        const tavlocore::TXFigureList& figures, int direction, bool directly,
        std::unordered_set<const tavlocore::TXBaseFigure*>& except, bool firstPass);
    void insertSpaceAroundIdeaSpaceInDirection(int direction);

    // Markdown formatting of the text being edited
    // (commands/MarkdownFormatting.cpp): each goes to the figure being
    // edited, which rewrites the selected lines; nothing without one.
    Q_INVOKABLE void formatSelectedTextAsMarkdownBulletedList(QObject* sender);
    Q_INVOKABLE void formatSelectedTextAsMarkdownDashedList(QObject* sender);
    Q_INVOKABLE void formatSelectedTextAsMarkdownNumberedList(QObject* sender);
    Q_INVOKABLE void formatSelectedTextAsMarkdownChecklist(QObject* sender);
    Q_INVOKABLE void formatSelectedTextAsMarkdownBlockQuote(QObject* sender);
    Q_INVOKABLE void formatSelectedTextAsMarkdownCodeBlock(QObject* sender);
    Q_INVOKABLE void formatSelectedTextAsMarkdownTable(QObject* sender);
    Q_INVOKABLE void toggleSelectedTextMarkdownChecks(QObject* sender);
    // Asks whether the project writes dashed lists, optionally for all
    // projects (commands/MarkdownDashedListSupport.cpp).
    Q_INVOKABLE void toggleMarkdownDashedListSupport(QObject* sender);

    // Collect, uncollect and convert (commands/CollectCommands.cpp,
    // commands/ConvertCommands.cpp). Collecting moves the selected figures
    // into a new collection of the kind by cut and paste, so the clipboard
    // holds them afterwards; text figures written as a tab-indented outline
    // become a list or mind map of that outline instead. Uncollect frees the
    // items of the selected unlocked collections; the conversions give
    // hierarchical collections another layout, or wrap each free figure in
    // an index card of its own. Each is one named step whose undo brings the
    // old selection back.
    Q_INVOKABLE void collectIntoList(QObject* sender);
    Q_INVOKABLE void collectIntoMindmap(QObject* sender);
    Q_INVOKABLE void collectIntoAlbum(QObject* sender);
    Q_INVOKABLE void collectIntoPinboard(QObject* sender);
    Q_INVOKABLE void collectIntoStack(QObject* sender);
    Q_INVOKABLE void collectIntoComposition(QObject* sender);
    Q_INVOKABLE void collectIntoMatrix(QObject* sender);
    Q_INVOKABLE void uncollect(QObject* sender);
    Q_INVOKABLE void convertIntoList(QObject* sender);
    Q_INVOKABLE void convertIntoMindmap(QObject* sender);
    Q_INVOKABLE void convertIntoStack(QObject* sender);
    Q_INVOKABLE void convertIntoIndexCard(QObject* sender);

    // Paste as list or mind map (transfer/PasteAsCollection.cpp): the text
    // of the clipboard (its rich text when it has some) read as an outline,
    // TaskPaper's or a tab-indented one, into a new list or mind map, or
    // into the one the selection designates, which becomes the only
    // selection, as one "Paste as List" or "Paste as Mind Map" step. Text
    // without anything visible does nothing.
    Q_INVOKABLE void pasteAsList(QObject* sender);
    Q_INVOKABLE void pasteAsMindmap(QObject* sender);
    void pasteAsListFromPasteboard(const QMimeData* pasteboard);
    void pasteAsMindmapFromPasteboard(const QMimeData* pasteboard);
    // The collection that took the parsed figures; null when none could. No
    // undo name, and a reused collection keeps the selection.
    std::shared_ptr<tavlocore::TXCollectionFigure> pasteAsListWithParser(tavlocore::TXCollectionParser& parser);
    std::shared_ptr<tavlocore::TXCollectionFigure> pasteAsMindmapWithParser(tavlocore::TXCollectionParser& parser);
    // --- Mermaid diagrams (transfer/PasteAsMermaid.cpp) ---
    // The clipboard's text is written as "Mermaid Diagram.mermaid" into a
    // new private temporary folder and moved into the project; its figure,
    // placed as new figures are, shows the diagram rendered off-screen
    // (canvas/commands/MermaidDiagrams.h), as one "Paste as Mermaid" step.
    // Blank text or an unwritable file does nothing; an asset or figure that
    // cannot be made is told.
    Q_INVOKABLE void pasteAsMermaid(QObject* sender);
    // A new rendering of the asset reached this view's figures of it: they
    // take its size when asked or when it is their first, else its
    // proportions at their width. Like text read from a sync file, this
    // registers no undo.
    void mermaidPreviewRendered(const QString& assetUUID, const QSizeF& size, bool exactSize);
    // The drawing's diagrams are watched and brought up to date; their new
    // renderings reach this view. The view's drawing calls it when set.
    void refreshMermaidDiagrams();
    // --- end of Mermaid diagrams ---
    // Markdown outlines and tables of the clipboard's plain text
    // (transfer/PasteMarkdownAndTables.cpp), into a new collection of the
    // kind or the one the selection designates, as one "Paste as List",
    // "Paste as Mind Map" or "Paste as Table" step. A Markdown list takes
    // the outline's prefix style; a table fits its rows unless "Import Table
    // AutoRowHeights" is off, and takes the Markdown's column alignments.
    Q_INVOKABLE void pasteMarkdownAsList(QObject* sender);
    Q_INVOKABLE void pasteMarkdownAsMindmap(QObject* sender);
    Q_INVOKABLE void pasteAsTable(QObject* sender);
    Q_INVOKABLE void pasteMarkdownAsTable(QObject* sender);
    std::shared_ptr<tavlocore::TXCollectionFigure> pasteAsTableWithParser(tavlocore::TXCollectionParser& parser);
    // --- File import (transfer/ImportCandidates.cpp, transfer/CollectionsFromFiles.cpp) ---
    // Dropped or inserted files that can become collections or text figures
    // (outlines, tables, mind-map files, Markdown, brief templates) are
    // converted as the user chooses, once per group of similar files when
    // asked to; answers the paths still to bring in as files, in order, and
    // none when the input is empty or the user stopped the import (what was
    // converted before stays). `operation`: 0 copy, 1 alias, 2 move.
    QStringList preprocessPossibleCollectionFiles(const QList<QUrl>& urls, bool autoConvert, int operation,
                                                  const QPointF& location);
    // Files of the note app's storage become figures of their text; the
    // others' paths come back, in order.
    QStringList preprocessPossibleSniporaNoteFiles(const QStringList& paths, int operation, const QPointF& location);
    // A parsed collection's figures go into the collection the selection
    // designates, else each lands freely under the selection or in the top
    // third of the visible area; they become the selection. False for none.
    bool addFiguresWithHierarchyTreeWithPositionsInfo(const tavlocore::TXFigureList& figures,
                                                      const tavlocore::TXFigureHierarchyTree* tree,
                                                      const tavlocore::TXPositionsInfo* positions);
    // New collections from a parsed parser, each the only selection, in view,
    // as one named step ("Insert List", "Insert Mind Map", "Insert Stack",
    // "Insert Table"); null for a null parser. A missing root takes the title.
    std::shared_ptr<tavlocore::TXCollectionFigure> addListUsingParser(tavlocore::TXCollectionParser* parser);
    std::shared_ptr<tavlocore::TXCollectionFigure> addMindmapUsingParserWithDefaultTitle(
        tavlocore::TXCollectionParser* parser, const QString& title);
    std::shared_ptr<tavlocore::TXCollectionFigure> addStackUsingParserWithDefaultTitle(
        tavlocore::TXCollectionParser* parser, const QString& title);
    std::shared_ptr<tavlocore::TXCollectionFigure> addTableUsingParser(tavlocore::TXCollectionParser* parser);
    // A mind map read from a mind-map file; null when the file does not
    // parse, with the reason in `error`.
    std::shared_ptr<tavlocore::TXCollectionFigure> addMindmapWithImportFile(const QString& path,
                                                                            QString* error = nullptr);
    // (transfer/BriefListImport.cpp) A brief template's categories, questions
    // and answers as a list, or into the collection the selection designates;
    // false when the brief cannot be read or shows nothing.
    bool addListWithCBTFile(const QString& path);
    // (transfer/InlineMetaUpdate.cpp) New text figures whose "#tag" and
    // "@resource" words gave them meta go on detecting inline meta.
    void updateMetaViaInlineTokensForFigures(const tavlocore::TXFigureList& figures);
    // --- end of file import ---
    // --- Instant documents and file insertion (transfer/InstantDocuments.cpp, transfer/FileInsertion.cpp) ---
    // Templates are the files of each repository's folder of that name that
    // an application of the desktop opens.
    static inline const QString kInstantDocumentTemplatesFolderName = QStringLiteral("External Document Templates");
    static inline const QString kIgnoreBundledInstantDocumentTemplatesKey =
        QStringLiteral("Ignore Bundled Instant Document Templates");
    // Insert › Instant Document in the main menu.
    static constexpr int kMenuInstantDocumentItemTag = 3412;
    // The create-document menu into `menu`: the templates by name, under a
    // titled submenu per repository when two or more have some, then "Add
    // File as Instant Document..." and, with two or more, the personal
    // templates to remove. The items reach the canvas along the responder
    // chain. The main menu's submenu is filled so as it opens.
    static void fillInstantDocumentMenu(QMenu* menu);
    // The view's own create-document menu, read from disk at set-up, after
    // each add or remove and before the context menu copies it.
    void fillCreateDocumentMenu();
    QMenu* instantDocumentMenu() const;
    // Appends a copy of the create-document menu's items.
    void copyInstantDocumentMenuIntoMenu(QMenu* menu) const;
    // A copy of the template (a menu item carrying its path) as a new
    // embedded file figure, its title selected for typing, as one "Create"
    // step.
    Q_INVOKABLE void insertInstantDocument(QObject* sender);
    void insertInstantDocumentAtPath(const QString& path);
    // Chosen files become personal templates, replacing ones of the same
    // name; applications and folders are refused.
    Q_INVOKABLE void addInstantDocument(QObject* sender);
    void addInstantDocumentFiles(const QStringList& paths);
    // A personal template (a menu item carrying its path) goes to the Trash;
    // any other path is left alone.
    Q_INVOKABLE void removeInstantDocument(QObject* sender);
    void removeInstantDocumentAtPath(const QString& path);
    // Insert › File… (copied, aliased or moved as the panel's pop-up says)
    // and the list, mind map and table imports; collection files become
    // collections first. One "Insert" step.
    Q_INVOKABLE void insertFile(QObject* sender);
    Q_INVOKABLE void insertListFile(QObject* sender);
    Q_INVOKABLE void insertMindMapFile(QObject* sender);
    Q_INVOKABLE void insertTableFile(QObject* sender);
    // The open panel as a sheet: the extensions (none: any file), the prompt
    // and message; the operation pop-up only without auto-convert.
    void insertFileWorkerWithPromptWithMessageFileTypesAutoConvert(const QString& prompt, const QString& message,
                                                                  const QStringList& fileTypes, bool autoConvert);
    // The chosen files of an insertion, as the panel's answer goes on.
    void insertChosenFilesAutoConvertOperation(const QList<QUrl>& urls, bool autoConvert, int operation);
    // The template commands change no project, so they hold in a read-only
    // one; null for other actions.
    std::optional<bool> validateInstantDocumentMenuItem(platform::MenuItem* item) const;

private:
    QPointer<QMenu> m_instantDocumentMenu;

public:
    // --- end of instant documents and file insertion ---
    // Connecting lines (commands/ConnectingLineCommands.cpp). Insert › Line
    // and its directional (a head) and bidirectional (head and tail) kinds
    // join the first and last of two selected figures with a line styled
    // by the "Connected Line …" settings, in their collection's layer when
    // both lie in the same one; otherwise they put a free line of the
    // "Insert Line …" settings into view. One "Insert Line" step; the line
    // becomes the selection.
    Q_INVOKABLE void createLine(QObject* sender);
    Q_INVOKABLE void createDirectionalLine(QObject* sender);
    Q_INVOKABLE void createBidirectionalLine(QObject* sender);
    void createLineWithArrowheadsConnecting(int arrowheads, bool connecting);
    // A curved line with a midpoint between the centres of the two selected
    // nodes of a mind map, as one "Add Relationship" step; not selected.
    Q_INVOKABLE void addRelationship(QObject* sender);
    // The line context menu's commands on the single selected unlocked
    // line: a midpoint at the item's point string, the midpoint of the
    // item's index (1 without one), no midpoints, the item's tag as line type.
    Q_INVOKABLE void insertMidpoint(QObject* sender);
    Q_INVOKABLE void removeMidpoint(QObject* sender);
    Q_INVOKABLE void removeAllMidpoints(QObject* sender);
    Q_INVOKABLE void setLineType(QObject* sender);
    std::shared_ptr<tavlocore::TXLineFigure> singleSelectedUnlockedLine() const;
    // Tables (commands/TableCommands.cpp), around the selected cells of the
    // table that holds them. The toggles show (one) or hide the header or
    // footer rows or columns of the selected table, each a named step. An
    // add puts an empty row (column) beside the selected ones, never above
    // a header row, below a footer row, before a header column or after a
    // footer column, and selects into it; a delete takes the selected rows
    // (columns) out, last first, a header or footer one by lowering its
    // count, and refuses to take them all. Shift makes adds and deletes
    // resize the table. Sorting needs exactly one selected column, a
    // conversion one row (column), and each is named only when the table
    // did it. The cell-style copy gives every cell of the first selected
    // cell's kind its look.
    Q_INVOKABLE void tableToggleColumnHeader(QObject* sender);
    Q_INVOKABLE void tableToggleColumnFooter(QObject* sender);
    Q_INVOKABLE void tableToggleRowHeader(QObject* sender);
    Q_INVOKABLE void tableToggleRowFooter(QObject* sender);
    Q_INVOKABLE void tableAddRowAbove(QObject* sender);
    Q_INVOKABLE void tableAddRowBelow(QObject* sender);
    Q_INVOKABLE void tableAddColumnBefore(QObject* sender);
    Q_INVOKABLE void tableAddColumnAfter(QObject* sender);
    Q_INVOKABLE void tableSelectRow(QObject* sender);
    Q_INVOKABLE void tableSelectColumn(QObject* sender);
    Q_INVOKABLE void tableDeleteRow(QObject* sender);
    Q_INVOKABLE void tableDeleteColumn(QObject* sender);
    Q_INVOKABLE void tableSortColumnAscending(QObject* sender);
    Q_INVOKABLE void tableSortColumnDescending(QObject* sender);
    Q_INVOKABLE void tableConvertRowToHeader(QObject* sender);
    Q_INVOKABLE void tableConvertRowToBody(QObject* sender);
    Q_INVOKABLE void tableConvertRowToFooter(QObject* sender);
    Q_INVOKABLE void tableConvertColumnToHeader(QObject* sender);
    Q_INVOKABLE void tableConvertColumnToBody(QObject* sender);
    Q_INVOKABLE void tableConvertColumnToFooter(QObject* sender);
    Q_INVOKABLE void takeTableCellStyleFrom(QObject* sender);
    // Matrices (commands/MatrixCommands.cpp): the same adds, selections and
    // deletes in the matrix that holds the selected cells, with no header or
    // footer rows and no step named; Shift makes column changes resize it.
    Q_INVOKABLE void matrixAddRowAbove(QObject* sender);
    Q_INVOKABLE void matrixAddRowBelow(QObject* sender);
    Q_INVOKABLE void matrixAddColumnBefore(QObject* sender);
    Q_INVOKABLE void matrixAddColumnAfter(QObject* sender);
    Q_INVOKABLE void matrixSelectRow(QObject* sender);
    Q_INVOKABLE void matrixSelectColumn(QObject* sender);
    Q_INVOKABLE void matrixDeleteRow(QObject* sender);
    Q_INVOKABLE void matrixDeleteColumn(QObject* sender);

    // Equations (commands/EquationCommands.cpp) and their sheet
    // (commands/EditEquationController.cpp), made on first use and kept.
    // Insert › Equation... edits the Markdown equation at the caret of the
    // edited text, else puts a new one into that text (as Markdown or as a
    // picture, as the figure and "Prefer Markdown From Equation Editor" say),
    // else makes an equation figure at the default place ("Add Figures").
    // Opening an equation figure, or a double click on a picture equation in
    // the editor, edits it; a figure's new rendering replaces its file as one
    // step with the source. Nothing in a read-only project.
    EditEquationController* editEquationController() const;
    void setEditEquationController(EditEquationController* controller);
    Q_INVOKABLE void insertEquation(QObject* sender);
    void editEquationInTextViewAttachmentCellAtIndex(controls::HVTextView* textView, const QString& attachment,
                                                     int index);
    void editEquationFigure(const std::shared_ptr<tavlocore::TXAssetFigure>& figure);
    // New contents for the asset's file, the old ones registered for undo;
    // "png" and "pdf" file names follow the format. False changes nothing.
    bool undoableSetAssetWithNewData(const std::shared_ptr<tavlocore::TXAsset>& asset, const QByteArray& data);
    // The first of the named Markdown equations whose match holds the range:
    // its source, with the ranges of the source and of the whole match and
    // whether it is an inline form; none (both ranges not found, the flag
    // left alone) when no match holds it.
    static QString equationInTextInRangeRangeOfEquationRangeWithDelimitersRenderForInline(
        const QString& text, tavlocore::TXTextRange range, tavlocore::TXTextRange* rangeOfEquation,
        tavlocore::TXTextRange* rangeWithDelimiters, bool* renderForInline);
    bool isEquationAttachment(const QString& attachment) const;
    // The sheet on the single selected asset figure when it is an equation
    // figure; false otherwise.
    bool openEquationFigureOfSelection();
    bool respondsToTextViewDoubleClickedOnCellInRectAtIndex() const override { return true; }
    bool textViewDoubleClickedOnCellInRectAtIndex(controls::HVTextView* textView, const QString& attachment,
                                                  const QRectF& cellRect, int index) override;

    // The figure editor's delegate: the first look at each key
    // (commands/FigureEditorKeys.cpp), the editing commands the key
    // bindings make (commands/FigureEditorCommands.cpp), the editor's
    // context menu (commands/EditorContextMenu.cpp) and its ruler command,
    // which switches the canvas's rulers.
    bool respondsToTextViewHandleKeyDown() const override { return true; }
    bool textViewHandleKeyDown(controls::HVTextView* textView, QKeyEvent* event) override;
    bool respondsToTextViewDoCommandBySelector() const override { return true; }
    bool textViewDoCommandBySelector(controls::HVTextView* textView, const QByteArray& selector) override;
    bool respondsToTextViewMenuForEventAtIndex() const override { return true; }
    QMenu* textViewMenuForEventAtIndex(controls::HVTextView* textView, QMenu* menu, const QContextMenuEvent* event,
                                       int index) override;
    bool respondsToTextViewHandleToggleRuler() const override { return true; }
    bool textViewHandleToggleRuler(controls::HVTextView* textView, QObject* sender) override;

    // --- Font commands, figure styles and stencils ---
    // Format › Font (commands/FontCommands.cpp). Copy Style puts the one
    // selected figure's style (and its style UUID, when it has one) on the
    // font pasteboard; Paste Style gives it to every selected unlocked
    // figure, UUID included, as one "Paste Style" step; the pasteboard's
    // style is read strictly, so anything but a style dictionary pastes
    // nothing. Export Style writes the figure's saved style (else its look)
    // or, with nothing selected, the idea space's to a style file. The font
    // panel's changes and the trait toggles reach the text of the flattened
    // selected unlocked figures, each one named step.
    Q_INVOKABLE void copyFont(QObject* sender);
    Q_INVOKABLE void pasteFont(QObject* sender);
    Q_INVOKABLE void exportStyle(QObject* sender);
    // --- Sharing (IdeaSpaceViewSharing.cpp) ---
    // The window's share picker with the selected figures' text, or with
    // them drawn as an image; nothing without a selection.
    Q_INVOKABLE void showSharePickerForText(QObject* sender);
    Q_INVOKABLE void showSharePickerForImage(QObject* sender);
    // Custom sharing actions, the sender's represented object: their link
    // with the idea space's variables (or the first selected figure's,
    // text and note included) and the project's custom variables of scope
    // 0, opened through the window.
    Q_INVOKABLE void shareIdeaSpaceWithCustomActionsInfo(QObject* sender);
    Q_INVOKABLE void shareSelectedFiguresWithCustomActionsInfo(QObject* sender);
    // --- end of sharing ---
    // --- Image and PDF export of the selection (transfer/SelectionImageExport.cpp) ---
    // The selected figures (or scribble piece) to a file named in a save
    // panel: PDF on the document's paper, TIFF (LZW) and PNG transparent,
    // JPEG opaque; PNG and JPEG also one file per figure. Failed writes are
    // told in an alert; a finished PDF, PNG or JPEG export becomes a
    // recent share.
    Q_INVOKABLE void exportAsPDF(QObject* sender);
    Q_INVOKABLE void exportAsTIFF(QObject* sender);
    Q_INVOKABLE void exportAsPNG(QObject* sender);
    Q_INVOKABLE void exportAsJPG(QObject* sender);
    // --- end of image and PDF export ---
    // --- Text and outline exports of the selection (transfer/SelectionTextExportCommands.cpp,
    // transfer/SelectionOutlineExport.cpp) ---
    // Save panels for the selection's text as Markdown, plain text or rich
    // text; a failed write is shown and records no recent share.
    Q_INVOKABLE void exportAsMarkdown(QObject* sender);
    Q_INVOKABLE void exportAsText(QObject* sender);
    Q_INVOKABLE void exportAsRTF(QObject* sender);
    // The rich-text panel's "Include images" box: the panel offers "rtfd"
    // while it is on, "rtf" while it is off.
    Q_INVOKABLE void takeIncludeRTFImagesFrom(QObject* sender);
    // The selected table, or the selected collection, in other
    // applications' formats.
    Q_INVOKABLE void exportTableCollectionAsCSV(QObject* sender);
    Q_INVOKABLE void exportCollectionAsTaskPaper(QObject* sender);
    Q_INVOKABLE void exportCollectionAsOPML(QObject* sender);
    Q_INVOKABLE void exportCollectionAsMMAP(QObject* sender);
    Q_INVOKABLE void exportCollectionAsITMZ(QObject* sender);
    Q_INVOKABLE void exportCollectionAsMindNode(QObject* sender);
    Q_INVOKABLE void exportCollectionAsiMindMap(QObject* sender);
    // --- end of text and outline exports of the selection ---
    // --- Stencil, style and asset export (transfer/SelectionStencilExport.cpp) ---
    // The selected figures as a stencil project file, saved where the user
    // chooses or mailed from a private temporary folder; the first selected
    // figure's style mailed as a style file; the files behind the selected
    // asset figures copied into a folder under free names. The mails go to
    // the maker's feedback address when the sender's tag is 1.
    Q_INVOKABLE void exportAsStencil(QObject* sender);
    Q_INVOKABLE void mailAsStencil(QObject* sender);
    Q_INVOKABLE void mailAsStyle(QObject* sender);
    Q_INVOKABLE void exportAsAssets(QObject* sender);
    // The files behind the selected asset figures, collections opened.
    QStringList assetFilesOfSelection() const;
    // --- end of stencil, style and asset export ---
    // --- Mail, share and print of the selection (transfer/SelectionMailPrint.cpp) ---
    // The selection as a PDF, PNG or JPEG attachment of a new mail; the
    // attachment is named after a single image (or collection) figure.
    // False, after telling the user, when no draft was made.
    Q_INVOKABLE void mailAsPDF(QObject* sender);
    Q_INVOKABLE void mailAsPNG(QObject* sender);
    Q_INVOKABLE void mailAsJPG(QObject* sender);
    bool mailImageDataAsFileType(const QByteArray& data, const QString& fileType);
    // The selection's text (with the "Share Text …" options) or its image
    // handed to one share picker choice, the sender's represented object
    // (IdeaSpaceViewSharing.cpp).
    Q_INVOKABLE void shareTextViaService(QObject* sender);
    Q_INVOKABLE void shareImageViaService(QObject* sender);
    // The text shared by the share picker and the services; none when it
    // holds no text.
    std::optional<SharedItem> sharedTextItem() const;
    // Printing: the selection as one image on the shared print settings
    // (centred, fitted and turned as the user defaults say), the note of
    // each selected asset figure, or the selection's rich text.
    Q_INVOKABLE void printSelectedFigures(QObject* sender);
    Q_INVOKABLE void printSelectedFiguresNotes(QObject* sender);
    Q_INVOKABLE void printSelectedFiguresAsRTF(QObject* sender);
    Q_INVOKABLE void printSelectedFiguresAsRTFWithNotes(QObject* sender);
    // --- end of mail, share and print of the selection ---
    Q_INVOKABLE void changeFont(QObject* sender);
    Q_INVOKABLE void bold(QObject* sender);
    Q_INVOKABLE void italic(QObject* sender);
    Q_INVOKABLE void underline(QObject* sender);
    Q_INVOKABLE void strikethrough(QObject* sender);
    // Figure styles (commands/FigureStyleApplication.cpp). The level
    // commands act in the list or mind map of the selection; the default
    // styles are the kind's personal default or the project's default master
    // style; Apply Style takes the style its item represents ({"group",
    // "uuid"}) to every object the inspector shows, and a style not found
    // leaves an object alone. Update and Reapply go back to the style a
    // figure came from.
    Q_INVOKABLE void setFigureStyleAsLevelDefault(QObject* sender);
    Q_INVOKABLE void copyFigureStyleToSiblings(QObject* sender);
    Q_INVOKABLE void copyFigureStyleToSiblingsAndCousins(QObject* sender);
    Q_INVOKABLE void copyFigureStyleToSiblingsCousinsAndChildren(QObject* sender);
    Q_INVOKABLE void childrenInheritColors(QObject* sender);
    Q_INVOKABLE void setDefaultStyle(QObject* sender);
    Q_INVOKABLE void resetDefaultStyle(QObject* sender);
    Q_INVOKABLE void applyDefaultStyle(QObject* sender);
    Q_INVOKABLE void takeDefaultDisplayingAs(QObject* sender);
    Q_INVOKABLE void applyStyleFrom(QObject* sender);
    Q_INVOKABLE void showStyleGalleryForSelection(QObject* sender);
    Q_INVOKABLE void updateMasterOrPersonalStyleForSelected(QObject* sender);
    Q_INVOKABLE void reapplyPriorStyle(QObject* sender);
    // Format's Apply Bundled, Personal and Master Style submenus, refilled
    // for the selection at every coalesced inspector refresh.
    void fillApplyStyleMainMenus();
    void fillApplyBundledStyleMenu(QMenu* menu);
    void fillApplyPersonalStyleMenu(QMenu* menu);
    void fillApplyMastersStyleMenu(QMenu* menu);
    void fillApplyStyleMenuRepository(QMenu* menu, const QString& repository);
    // Save as Style (commands/SaveSelectedAsStyle.cpp): the one selected
    // figure's look as a personal style, a master style of the project, or
    // both, named in an alert; a name taken in the group is asked about
    // first ("Update …" for the style the figure came from, "Replace …" for
    // another), and the figure adopts the saved style. The radio buttons'
    // action does nothing; a name field whose identifier ends with
    // "Required" enables the alert's Save button only while it holds text.
    Q_INVOKABLE void saveSelectedAsStyle(QObject* sender);
    Q_INVOKABLE void takeSaveStyleRepositoryChoiceFrom(QObject* sender);
    void controlTextDidChange(const platform::Notification& notification);
    // Save as Stencil (commands/SaveSelectedAsStencil.cpp): copies of the
    // selected figures, moved to the origin, in a new stencil idea space of
    // the personal stencils project, of the project's master stencils, or
    // both, optionally tagged for a gallery; a master stencil makes the
    // selected figures its instances. Edit Master Stencil shows the master
    // that the one selected figure is an instance of.
    Q_INVOKABLE void saveSelectedAsStencil(QObject* sender);
    Q_INVOKABLE void editSelectedMasterStencil(QObject* sender = nullptr);
    // --- end of font commands, figure styles and stencils ---
    // --- Wikilinks, action links and jump editing ---
    // (commands/WikilinkJumps.cpp, commands/JumpEditing.cpp)
    // A wikilink whose item is not in the project: when the link is in the
    // single selected figure's text, the item beside this idea space with
    // the link's title (cut at "#" unless "Wikilink Truncate Title At Hash"
    // is off), else a new idea space titled so (given the UUID the link
    // names when it names one), becomes the link's item; the figure's links
    // are repointed to it and the window goes there (Alt: the other pane).
    // False when nothing was found, made or shown.
    bool handleWikilinkJumpTarget(const tavlocore::TXBaseJumpTarget& target);
    // "tavlo://?action=check&i=N" turns check box N of the single selected
    // figure's text over; other actions, and numbers the text has no check
    // box for, do nothing.
    void handleActionJumpTarget(const tavlocore::TXBaseJumpTarget& target);
    // Picks a jump in the Quick Jump panel for the single selected figure:
    // the link under the editor's caret (or two typed "[[") is replaced by
    // a link to the chosen target in the same form, a new link replaces the
    // selection; a figure not being edited gets the target as its jump
    // action.
    Q_INVOKABLE void editJump(QObject* sender);
    // The editor's completion: "[[" typed where a wikilink may start opens
    // the jump panel when "Wikilink Autocomplete Show Jump" is on. The
    // canvas offers no completion items of its own; the partial word range
    // reaches back over "[[" typed just before it.
    bool respondsToTextViewCompletionItemsForPartialWordRangeIndexOfSelectedItem() const override { return true; }
    QVariantList textViewCompletionItemsForPartialWordRangeIndexOfSelectedItem(controls::HVTextView* textView,
                                                                               tavlocore::TXTextRange partialWordRange,
                                                                               int* indexOfSelectedItem) override;
    bool respondsToTextViewInsertCompletionItemForPartialWordRange() const override { return true; }
    void textViewInsertCompletionItemForPartialWordRange(controls::HVTextView* textView, const QVariant& item,
                                                         tavlocore::TXTextRange partialWordRange) override;
    bool respondsToTextViewStringForCompletionItem() const override { return true; }
    QString textViewStringForCompletionItem(controls::HVTextView* textView, const QVariant& item) override;
    bool respondsToTextViewRangeForUserCompletion() const override { return true; }
    tavlocore::TXTextRange textViewRangeForUserCompletion(controls::HVTextView* textView,
                                                          tavlocore::TXTextRange range) override;
    // --- end of wikilinks, action links and jump editing ---

    // Keys (IdeaSpaceViewKeys.cpp): the tool first, then Ctrl keys, Escape,
    // the cursor keys, scrolling and navigation, then the shortcut commands
    // (IdeaSpaceViewShortcuts.cpp); what none takes goes on to the window.
    void keyDown(const tavlocore::TXEvent& event) override;
    // Before a key can be a menu shortcut: while text is edited, Ctrl+arrows
    // stay in the editor. True when the key was taken.
    bool performKeyEquivalent(const tavlocore::TXEvent& event);
    // A shortcut string is "@" (Alt), "^" (Meta) and "#" (Ctrl) in any order,
    // then one key character; Shift is written as the shifted character.
    static bool keyStringMatchesEvent(const QString& keyString, const tavlocore::TXEvent& event);
    // The snapping switches the shortcut keys toggle.
    Q_INVOKABLE void edgeSnap(QObject* sender);
    Q_INVOKABLE void centerSnap(QObject* sender);

    // Key releases and modifier changes (IdeaSpaceViewKeyUp.cpp): they end
    // the quick zoom and the space-bar modes, and switch hand and zoom
    // cursors while the space bar is held.
    void keyUp(const tavlocore::TXEvent& event) override;
    void flagsChanged(const tavlocore::TXEvent& event) override;

    // Cursor modes and quick zoom (IdeaSpaceViewCursorModes.cpp). The quick
    // zoom lasts from its key's press to the next key release; without a
    // pointer move in between, the old view comes back exactly.
    void startQuickZoomOut();
    void startQuickZoomIn();
    void stopQuickZoom();
    // Modes 0 and 1 become hand scrolling; the others stay.
    void activateCursorScrollMode();
    // The space-bar tap and Quick Look (IdeaSpaceViewSpaceBar.cpp): a tap
    // collapses or expands the selected items, else previews their files.
    void handleQuickSpacebarPressRelease();
    void activateQuickLook();
    // The existing files of the selected figures, in selection order.
    QList<QUrl> quickLookURLs() const;

    // Arrow-key moves (IdeaSpaceViewNudge.cpp): false when nothing moved.
    bool nudgeSelectedFiguresByXUnitsYUnitsMode(double xUnits, double yUnits, int mode);
    // The same for an arrow key: presses in a row are one undo step.
    bool nudgeSelectedFiguresForArrowKey(double xUnits, double yUnits, int mode);

    // Selection moves (IdeaSpaceViewNavigation.cpp). Directions of
    // extendSelection: 0 left, 1 right, 2 up, 3 down.
    void selectLeftFigure();
    void selectRightFigure();
    void selectUpFigure();
    void selectDownFigure();
    void selectNextFigure();
    void selectPreviousFigure();
    void extendSelection(int direction);
    // Tab on the free canvas: the next (previous) figure in reading order,
    // wrapping round, only text figures when asked; scrolled to the middle
    // unless wholly visible.
    void selectNextFigureOnIdeaSpaceOnlyEditable(bool textOnly);
    void selectPreviousFigureOnIdeaSpaceOnlyEditable(bool textOnly);
    // Inside a collection: the parent, first or last child of the most
    // recently selected figure. Editing ends first.
    Q_INVOKABLE void selectParentFigure(QObject* sender);
    Q_INVOKABLE void selectFirstChildFigure(QObject* sender);
    Q_INVOKABLE void selectLastChildFigure(QObject* sender);

    // Wheel and trackpad gestures (IdeaSpaceViewGestures.cpp). Alt with the
    // wheel restacks the figures under the pointer, Ctrl+Alt zooms a step,
    // Ctrl alone counts as a pinch; plain scrolling goes to the scroll view.
    void scrollWheel(QWheelEvent* event);
    void magnifyWithEvent(const QNativeGestureEvent& event);
    // Zooms to the selection, the figure or the spot under the pointer, and
    // the next one back.
    void smartMagnifyWithEvent(const QNativeGestureEvent& event);
    // History or organizer steps, as "Idea Space Swipe Handler" says.
    void swipeWithEvent(const QNativeGestureEvent& event);

    QRectF selectionAnchorRect() const;
    void undoableRefreshSelection();
    void undoableSelectFigures(const tavlocore::TXFigureList& figures);

    // Mouse entry.
    bool acceptsFirstMouse(const tavlocore::TXEvent& event) const;
    void mouseDown(const tavlocore::TXEvent& event) override;
    void mouseDragged(const tavlocore::TXEvent& event) override;
    void mouseUp(const tavlocore::TXEvent& event) override;
    void mouseMoved(const tavlocore::TXEvent& event) override;
    void mouseExited(const tavlocore::TXEvent& event) override;
    void rightMouseDown(const tavlocore::TXEvent& event) override;
    // Whether the active tool is the select tool; the tools layer tells the view.
    bool isSelectToolActive() const;
    void setSelectToolPredicate(std::function<bool(const tavlocore::TXBaseTool*)> predicate)
    {
        m_isSelectTool = std::move(predicate);
    }

    // Fields.
    quint32 cursorMode() const { return m_cursorMode; }
    // Shows the mode's cursor (none for 0 and 1: the cursor kept from before).
    void setCursorMode(quint32 mode);
    qint64 mouseEventNumber() const { return m_mouseEventNumber; }
    bool mouseIsBusy() const { return m_mouseIsBusy; }
    QPointF mouseMovePoint() const { return m_mouseMovePoint; }
    QPointF mouseDownPoint() const { return m_mouseDownPoint; }
    QPointF mouseDownPointInView() const { return m_mouseDownPointInView; }
    void setMouseDownPointInView(const QPointF& point) { m_mouseDownPointInView = point; }
    QPointF mouseDownOrigin() const { return m_mouseDownOrigin; }
    bool ignoreNextMouseDown() const { return m_ignoreNextMouseDown; }
    void setIgnoreNextMouseDown(bool ignore) { m_ignoreNextMouseDown = ignore; }
    bool quickZoomEnabled() const { return m_quickZoomEnabled; }
    void setQuickZoomEnabled(bool enabled) { m_quickZoomEnabled = enabled; }
    double quickZoomOriginalScaleFactor() const { return m_quickZoomOriginalScaleFactor; }
    void setQuickZoomOriginalScaleFactor(double factor) { m_quickZoomOriginalScaleFactor = factor; }
    QRectF quickZoomOriginalVisibleRect() const { return m_quickZoomOriginalVisibleRect; }
    void setQuickZoomOriginalVisibleRect(const QRectF& rect) { m_quickZoomOriginalVisibleRect = rect; }
    bool quickZoomMouseDidMove() const { return m_quickZoomMouseDidMove; }
    void setQuickZoomMouseDidMove(bool moved) { m_quickZoomMouseDidMove = moved; }
    bool smartZoomEnabled() const { return m_smartZoomEnabled; }
    void setSmartZoomEnabled(bool enabled) { m_smartZoomEnabled = enabled; }
    double smartZoomOriginalScaleFactor() const { return m_smartZoomOriginalScaleFactor; }
    void setSmartZoomOriginalScaleFactor(double factor) { m_smartZoomOriginalScaleFactor = factor; }
    QRectF smartZoomOriginalVisibleRect() const { return m_smartZoomOriginalVisibleRect; }
    void setSmartZoomOriginalVisibleRect(const QRectF& rect) { m_smartZoomOriginalVisibleRect = rect; }
    // The view's own cursor before a mode cursor replaced it; none when the
    // view showed the default.
    std::optional<QCursor> oldCursor() const { return m_oldCursor; }
    void setOldCursor(const std::optional<QCursor>& cursor) { m_oldCursor = cursor; }
    double lastStackScrollTimestamp() const { return m_lastStackScrollTimestamp; }
    void setLastStackScrollTimestamp(double timestamp) { m_lastStackScrollTimestamp = timestamp; }
    qint64 pasteSession() const { return m_pasteSession; }
    void setPasteSession(qint64 session) { m_pasteSession = session; }
    quint32 pasteCounter() const { return m_pasteCounter; }
    void setPasteCounter(quint32 counter) { m_pasteCounter = counter; }
    bool gridHorizontalSnapState() const { return m_gridHorizontalSnapState; }
    void setGridHorizontalSnapState(bool state) { m_gridHorizontalSnapState = state; }
    bool gridVerticalSnapState() const { return m_gridVerticalSnapState; }
    void setGridVerticalSnapState(bool state) { m_gridVerticalSnapState = state; }
    bool gridHorizontalDrawnState() const { return m_gridHorizontalDrawnState; }
    void setGridHorizontalDrawnState(bool state) { m_gridHorizontalDrawnState = state; }
    bool gridVerticalDrawnState() const { return m_gridVerticalDrawnState; }
    void setGridVerticalDrawnState(bool state) { m_gridVerticalDrawnState = state; }
    std::shared_ptr<tavlocore::TXCollectionFigure> dropCollectionFigure() const { return m_dropCollectionFigure; }
    void setDropCollectionFigure(const std::shared_ptr<tavlocore::TXCollectionFigure>& figure) { m_dropCollectionFigure = figure; }
    QRectF dropGuideRect() const { return m_dropGuideRect; }
    void setDropGuideRect(const QRectF& rect) { m_dropGuideRect = rect; }
    std::shared_ptr<tavlocore::TXAssetFigure> draggingOverPlaceholderFigure() const { return m_draggingOverPlaceholderFigure; }
    void setDraggingOverPlaceholderFigure(const std::shared_ptr<tavlocore::TXAssetFigure>& figure) { m_draggingOverPlaceholderFigure = figure; }
    bool temporarilyDisallowContinuitySupport() const { return m_temporarilyDisallowContinuitySupport; }
    void setTemporarilyDisallowContinuitySupport(bool disallow) { m_temporarilyDisallowContinuitySupport = disallow; }
    controls::ProgressController* webArchiveProgressController() const { return m_webArchiveProgressController; }
    void setWebArchiveProgressController(controls::ProgressController* controller) { m_webArchiveProgressController = controller; }
    bool didPrimeAppKitRulers() const { return m_didPrimeRulers; }
    void setDidPrimeAppKitRulers(bool primed) { m_didPrimeRulers = primed; }
    // The view's background (the theme's "fill.Content", white without one).
    QColor backgroundColor() const { return m_backgroundColor; }
    // Whether the view observes the default centre now (tests).
    bool isObservingNotifications() const { return m_observing; }

    // Mini popovers (commands/MiniPopovers.cpp): the window's mini meta and
    // mini dates popovers over the selection. Showing either closes both
    // first, so one is open at a time. A negative delay closes at once, 0 or
    // more after that many seconds (0: the next turn of the run loop); each
    // answers whether a popover was shown. The refresh closes them when
    // nothing is selected, else shows each shown one again for the selection.
    FigureMiniMetaTagsViewControllerBase* figureMiniMetaTagsViewController() const;
    FigureMiniMetaDatesViewControllerBase* figureMiniMetaDatesViewController() const;
    Q_INVOKABLE void showFigureMiniMetaPopover(QObject* sender);
    Q_INVOKABLE void showFigureMiniMetaDatesPopover(QObject* sender);
    bool closeMiniPopovers();
    bool closeMiniPopoversAfterDelay(double delay);
    bool refreshMiniPopovers();
    // Ends the live viewing of the one selected unlocked figure; with any
    // other selection, of none.
    void stopViewingSelectedFigure();
    // The note test (commands/NoteTest.cpp): a file in the note app's notes
    // bin is a note; with kSniporaDetermineIfNoteViaRTFAttributeKey on, so is
    // a non-empty "rtf" or "rtfd" document (the extension's case as written)
    // whose author or file tags name the note app's mark.
    bool isSniporaNote(const QUrl& url) const;

    // --- Opening figures (commands/FigureOpening.cpp, commands/FigureOpeningApplications.cpp) ---
    // The select tool's double click and a click on the action flag: the
    // figure's action runs; else its own jump is followed; else its asset
    // plays or shows in place, or opens in the application that suits it,
    // every link and file by the window's rules for outside links; else the
    // figure is edited. `event` is the event being handled, which places the
    // caret when editing starts. True when something took the open.
    bool openFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure, const tavlocore::TXEvent& event = {});
    // The link that opens a Markdown file of a notes vault (a folder above it
    // holds ".obsidian") in the vault's application, the vault's name and the
    // file's path in the vault encoded as query values; empty when the file
    // is in no vault or no application takes such links.
    static QUrl obsidianOpenURLIfAppropriateForFilePath(const QString& path);
    // --- end of opening figures ---

    // --- Drag destination (transfer/IdeaSpaceViewDragging.cpp, transfer/IdeaSpaceViewDrop.cpp,
    // transfer/DroppedContacts.cpp, transfer/IdeaSpaceViewDropFeedback.cpp) ---
    // What a drag over the canvas would do: none on a hidden layer, in a
    // read-only project, for organizer sections, idea-space templates and
    // the select tool's own file drags (so its file never lands back on a
    // canvas), and for data the canvas cannot take; a colour only over a
    // figure; organizer items link within their project and copy from
    // another; otherwise Ctrl moves, and Alt turns the project's (or the
    // local library's) choice between copying and linking round.
    Qt::DropAction dragOperationForDraggingInfo(const controls::DraggingInfo& info) const;
    // The file transfer operation of a drop: 2 move with Ctrl, else 0 copy or 1 alias as above.
    int fileTransferOperationForDraggingInfo(const controls::DraggingInfo& info) const;
    // A move of the drag: the asset figure whose file the drop would
    // replace (placeholders, or with Meta or Shift any other asset figure
    // instead), else the drop guide of the collection under the pointer.
    // Only the old and the new guide areas are redrawn.
    Qt::DropAction draggingUpdated(const controls::DraggingInfo& info);
    void draggingExited();
    // The drop, tried in a fixed order (swap, colour, jump targets, video
    // links, figure archive, contact, files, TaskPaper text, what the
    // document reads), as one undo step; true when something was inserted.
    bool performDragOperation(const controls::DraggingInfo& info);
    // The attribute of the file as UTF-8 text, none when absent or empty. A
    // name with a "#…" suffix is read under that name first; a value found
    // only under the plain name is moved to the suffixed one.
    QString getExtendedAttributeInFile(const QString& name, const QUrl& file) const;
    // --- end of drag destination ---

protected:
    // Tab, key equivalents and native gestures come before Qt's own use of them.
    bool event(QEvent* event) override;
    bool keyEventBeforeShortcuts(QEvent& event);
    bool nativeGestureEvent(QNativeGestureEvent& gesture);
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Drag destination.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The glow of the figure a drop would swap and the collection's drop guide, over the drawing.
    void drawDrawingInRect(QPainter& painter, const QRectF& rect) override;
    // View › Show Page Breaks: a line at each edge between printed pages
    // of the project's print info, in the idea space's page-break colour.
    void drawPageBreaksInRect(QPainter& painter, const QRectF& rect) const;

private:
    void setUp();
    void registerObservers();
    void removeObservers();
    void recordMouseDown(const tavlocore::TXEvent& event);
    // The event-number check of drags and ups: false drops the event.
    bool passesEventNumberCheck(const tavlocore::TXEvent& event) const;
    bool isPointInVisibleRect(const QPointF& viewPoint) const;
    void zoomAndCentreAtMouseDown(bool zoomIn);
    void removeSharedTooltip();
    void restackFiguresWithWheelEvent(const QWheelEvent& event, const QPointF& point);
    void zoomWithWheelEvent(const QWheelEvent& event);
    bool validateStickyLinesItem(platform::MenuItem* item) const;
    void showRulers();
    void hideRulers();
    // The asset's tags as setAssetWithTagUUIDs writes them; undo hands the
    // former list as `order`, so the tags come back in the order they had.
    void writeAssetTagUUIDs(const std::shared_ptr<tavlocore::TXAsset>& asset, const QSet<QString>& uuids,
                            const QStringList& order);
    // Validation of the meta commands; null when the action is not one of them.
    std::optional<bool> validateMetaMenuItem(platform::MenuItem* item) const;
    // Validation of the parent and child moves; null for other actions.
    std::optional<bool> validateNavigationMenuItem(platform::MenuItem* item) const;
    void scrollFigureToCentreUnlessVisible(const std::shared_ptr<tavlocore::TXBaseFigure>& figure);
    // The integral rectangle of the visible size centred on the point,
    // never left of or above the origin.
    QRectF visibleRectCentredOn(const QPointF& viewPoint) const;
    bool isMouseMovePointInVisibleRect() const;
    // Validation of the mini popover items; null for other actions.
    std::optional<bool> validateMiniPopoverMenuItem(platform::MenuItem* item) const;
    // Escape's test for a live web page or PDF of the figure.
    bool escapeEndsViewingFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure) const;
    // Web archive capture: the captured file added to the project and
    // placed as a new figure, as one "Add Figures" step; the new asset, null
    // when either failed.
    std::shared_ptr<tavlocore::TXAsset> addWebArchiveFileToIdeaSpace(const QString& path);
    // Equations.
    EditEquationController* ensureEditEquationController();
    QWidget* equationSheetWindow() const;
    std::optional<QFont> fontOfEditorSelection(controls::HVTextView* textView) const;
    void insertEquationFigureFromSheet();
    void insertEquationIntoTextFromSheet(controls::HVTextView* textView,
                                         const std::shared_ptr<tavlocore::TXAssetFigure>& figure,
                                         tavlocore::TXTextRange rangeOfEquation);
    std::optional<tavlocore::TXAttributedString> equationAttachmentStringRenderForInline(controls::HVTextView* textView,
                                                                                        bool renderForInline);
    void showEquationAttachmentInEditor(controls::HVTextView* textView, const QString& attachment,
                                        const QByteArray& pdf) const;
    // The pictures the edited text attaches, equations and others, for its editor.
    void showEquationAttachmentsOfEditedText();
    std::optional<bool> validateEquationMenuItem(platform::MenuItem* item) const;

    CanvasHost* m_host = nullptr;
    std::function<bool(const tavlocore::TXBaseTool*)> m_isSelectTool;
    QPointer<QObject> m_transferCommands;
    QPointer<QWidget> m_observedWindow;
    bool m_observing = false;
    QColor m_backgroundColor = Qt::white;

    controls::ProgressController* m_webArchiveProgressController = nullptr;
    // The page under capture, and whether its file is being written.
    QUrl m_webArchivePage;
    bool m_webArchiveWriting = false;
    bool m_didPrimeRulers = false;
    double m_lastStackScrollTimestamp = 0.0;
    qint64 m_pasteSession = 0;
    quint32 m_pasteCounter = 0;
    qint64 m_mouseEventNumber = 0;
    bool m_mouseIsBusy = false;
    QPointF m_mouseMovePoint;
    QPointF m_mouseDownPoint;
    QPointF m_mouseDownPointInView = kHugePoint;
    QPointF m_mouseDownOrigin;
    bool m_ignoreNextMouseDown = false;
    bool m_quickZoomEnabled = false;
    double m_quickZoomOriginalScaleFactor = 1.0;
    QRectF m_quickZoomOriginalVisibleRect;
    bool m_quickZoomMouseDidMove = false;
    bool m_smartZoomEnabled = false;
    double m_smartZoomOriginalScaleFactor = 1.0;
    QRectF m_smartZoomOriginalVisibleRect;
    quint32 m_cursorMode = kCursorModeNone;
    NudgeBurst m_nudgeBurst;
    std::optional<QCursor> m_oldCursor;
    bool m_gridHorizontalSnapState = false;
    bool m_gridVerticalSnapState = false;
    bool m_gridHorizontalDrawnState = false;
    bool m_gridVerticalDrawnState = false;
    std::shared_ptr<tavlocore::TXCollectionFigure> m_dropCollectionFigure;
    QRectF m_dropGuideRect;
    std::shared_ptr<tavlocore::TXAssetFigure> m_draggingOverPlaceholderFigure;
    // Drag destination: whether the organizer items of the drag under way
    // come from this project, read once per drag.
    mutable const QMimeData* m_dragPackageData = nullptr;
    mutable bool m_dragPackageFromThisProject = false;
    bool m_temporarilyDisallowContinuitySupport = false;
    QPointer<EditEquationController> m_editEquationController;
};

} // namespace canvas
