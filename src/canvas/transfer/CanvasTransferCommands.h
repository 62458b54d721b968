#pragma once

#include "canvas/transfer/FigurePlacement.h"
#include "platform/Pasteboard.h"
#include "canvas/transfer/TXPasteRequest.h"

#include "tavlocore/export/TXTextExportInfo.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/text/TXAttributedString.h"
#include "tavlocore/links/TXBaseJumpTarget.h"

#include <QImage>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class QMimeData;

namespace platform {
class MenuItem;
} // namespace platform

namespace canvas {

class FigureImageMimeData;
class IdeaSpaceView;
class IdeaSpaceViewPasteDestination;

// Turns what a pasteboard offers (files, images, links) into assets of the
// project; the project document implements it.
class PasteAssetReader {
public:
    virtual ~PasteAssetReader() = default;
    // operation: 0 copy into the project, 1 alias. Empty when nothing could be read.
    virtual tavlocore::TXAssetList readAssetsFromPasteboardFileTransferOperation(const QMimeData* pasteboard,
                                                                                 int operation) = 0;
};

// The canvas's clipboard commands: cut, copy and its variants, paste and
// the text paste-as commands. Lives in the responder chain beside the view.
class CanvasTransferCommands : public QObject {
    Q_OBJECT
public:
    // A null view gives commands that do nothing.
    explicit CanvasTransferCommands(IdeaSpaceView* view, QObject* parent = nullptr);
    ~CanvasTransferCommands() override;

    IdeaSpaceView* view() const { return m_view.data(); }
    FigurePlacement& placement() { return m_placement; }
    // Not owned; the system clipboard when none is set.
    platform::Pasteboard& generalPasteboard() const;
    void setGeneralPasteboard(platform::Pasteboard* pasteboard) { m_pasteboard = pasteboard; }
    // Not owned; without one files and images cannot be pasted.
    void setAssetReader(PasteAssetReader* reader) { m_assetReader = reader; }

    // As the view's validation answers, so that the main menu, the toolbar
    // and the context menu agree; headings (tag 999) are disabled.
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);

    // Edit menu.
    Q_INVOKABLE void undo(QObject* sender);
    Q_INVOKABLE void redo(QObject* sender);
    Q_INVOKABLE void cut(QObject* sender);
    Q_INVOKABLE void copy(QObject* sender);
    Q_INVOKABLE void copyWithNoChildren(QObject* sender);
    Q_INVOKABLE void copyFiguresOnly(QObject* sender);
    Q_INVOKABLE void paste(QObject* sender);

    // Copy as.
    Q_INVOKABLE void copyAsPDF(QObject* sender);
    Q_INVOKABLE void copyAsTIFF(QObject* sender);
    Q_INVOKABLE void copyAsPNG(QObject* sender);
    Q_INVOKABLE void copyAsJPG(QObject* sender);
    Q_INVOKABLE void copyAsText(QObject* sender);
    // RTF of the selected figures' text, with the plain string beside it.
    Q_INVOKABLE void copyAsRTF(QObject* sender);
    Q_INVOKABLE void copyAsMarkdown(QObject* sender);
    // A link to the first selected figure, or with none selected to the idea space.
    Q_INVOKABLE void copyAsJumpTarget(QObject* sender);
    Q_INVOKABLE void copyAsExternalHyperlink(QObject* sender);
    Q_INVOKABLE void copyAsMarkdownHyperlink(QObject* sender);

    // Toggles of what text copies include: on when the sender's state is off.
    Q_INVOKABLE void includeNotesWhenCopyingText(QObject* sender);
    Q_INVOKABLE void includeMetaWhenCopyingText(QObject* sender);
    Q_INVOKABLE void includeImagesWhenCopyingRichText(QObject* sender);
    Q_INVOKABLE void includeNotesWhenPrintingText(QObject* sender);

    // Paste as.
    Q_INVOKABLE void pasteAsPlainText(QObject* sender);
    Q_INVOKABLE void pasteURLAsMarkdownText(QObject* sender);
    Q_INVOKABLE void pasteAsRichText(QObject* sender);
    // The clipboard keeps only its string, pasted as a text figure that
    // renders Markdown unless "Paste Markdown As Text Option" is off.
    Q_INVOKABLE void pasteMarkdownAsText(QObject* sender);

    // Cut writes the copy, marks it as cut and deletes the selection as one
    // undo step; when nothing could be copied nothing is deleted.
    bool cutToPasteboard(platform::Pasteboard& pasteboard);
    bool cutToPasteboardWithChildrenWithImageExport(platform::Pasteboard& pasteboard, bool withChildren,
                                                    bool withImageExport);
    bool copyWithChildrenWithImageExport(bool withChildren, bool withImageExport);
    // Fills `pasteboard` with the figure archive and its companions, and with
    // image export the pictures drawn when asked for; false (the pasteboard
    // untouched) when nothing is selected.
    bool copyToPasteboardWithChildrenWithImageExport(FigureImageMimeData& pasteboard, bool withChildren,
                                                     bool withImageExport);
    // The selected figures' text in scan-line order, one figure a paragraph.
    QString plainTextForSelection() const;
    // The selection drawn on a transparent (or white) background; null for none.
    QImage imageForSelection(bool transparent) const;

    // The single entry of every paste. `changeCount` is the pasteboard's;
    // a new count starts the paste counter at 1 again.
    void pasteFromPasteboard(const QMimeData* pasteboard, qint64 changeCount);
    void pasteAsPlainTextFromPasteboard(const QMimeData* pasteboard);
    // The first of RTFD, RTF and string, pasted alone.
    void pasteAsRichTextFromPasteboard(const QMimeData* pasteboard);
    // The figure archive of the pasteboard alone, as a paste places it; no
    // alert and no undo name. False when nothing was pasted.
    bool pasteFigureArchiveFromPasteboard(const QMimeData* pasteboard);
    // The same with the pasted figures' bounds beginning at the point.
    bool pasteFigureArchiveFromPasteboardToLocation(const QMimeData* pasteboard, const QPointF& location);
    // The same for a request of its own (options such as figure instances).
    bool pasteFigureArchiveWithRequest(const TXPasteRequest& request);
    // What turns a pasteboard's files and images into assets; null without one.
    PasteAssetReader* assetReader() const { return m_assetReader; }

private:
    // A copy-as that writes nothing says so in the status bar.
    void reportNothingCopied(const char* reason) const;
    // The selection's text in that export; none (and said so) when it shows nothing.
    std::optional<tavlocore::TXAttributedString> textForCopy(const tavlocore::TXTextExportInfo& info) const;
    bool writeImage(const QByteArray& bytes, const QStringList& mimeTypes);
    // Pastes the text alone through a pasteboard of its own.
    void relayPlainText(const QString& text);
    // The same for data of one type.
    void relayData(const QString& type, const QByteArray& data);
    std::optional<tavlocore::TXBaseJumpTarget> jumpTargetForSelection(bool orIdeaSpace) const;
    void toggleDefault(QObject* sender, const QString& key);

    QPointer<IdeaSpaceView> m_view;
    FigurePlacement m_placement;
    platform::Pasteboard* m_pasteboard = nullptr;
    PasteAssetReader* m_assetReader = nullptr;
    std::unique_ptr<IdeaSpaceViewPasteDestination> m_destination;
};

} // namespace canvas
