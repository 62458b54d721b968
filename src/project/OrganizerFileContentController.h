#pragma once

#include "platform/NotificationCenter.h"
#include "project/SubContentController.h"

#include <QPointer>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QAbstractScrollArea;

namespace hvcore {
class WebDocumentWidget;
}

namespace viewers {
enum class TextDocumentFormat;
class FilePreviewView;
class FindBar;
class ImageDocumentView;
class PDFDocumentView;
class TextDocumentView;
} // namespace viewers

namespace project {

// User defaults of the document pane.
inline const QString kOrganizerDisplayNonTextExtensionsKey = QStringLiteral("Organizer Display Non Text Extensions");
inline const QString kOrganizerDisplayHTMLInWebViewKey = QStringLiteral("Organizer Display HTML In WebView");
inline const QString kOrganizerPDFDisplayModeKey = QStringLiteral("Organizer PDF Display Mode");
inline const QString kOrganizerDisplayReadOnlyTextExtensionsKey =
    QStringLiteral("Organizer Display Read Only Text Extensions");
inline const QString kOrganizerPlainTextDocumentFontKey = QStringLiteral("Organizer Plain Text Document Font");
inline const QString kOrganizerPlainTextDocumentFontSizeKey =
    QStringLiteral("Organizer Plain Text Document Font Size");
// The session dictionary of each document holds its scroll position here.
inline const QString kOrganizerDocumentVisibleRectKey = QStringLiteral("Visible Rect");

// The pane of an organizer document: a file of the project or linked from
// outside, or a web address. It shows the document in the first view that
// takes it (web page, PDF, image, text, preview), saves text and PDF edits
// back to the file and reloads when the item changes elsewhere.
class OrganizerFileContentController : public SubContentController {
    Q_OBJECT
public:
    enum class ShownKind { None, Web, PDF, Image, Text, Preview };

    explicit OrganizerFileContentController(QObject* parent = nullptr);
    ~OrganizerFileContentController() override;

    static OrganizerFileContentController* defaultViewController();

    ContentPaneKind paneKind() const override { return ContentPaneKind::OrganizerDocument; }
    void setAsset(const tavlocore::TXAssetPointer& asset) override;
    QWidget* actualContentView() override;
    void gotoJumpTarget(const tavlocore::TXBaseJumpTarget& target) override;
    QVariantList inspectableObjects() const override;
    // The inspector asks the pane for its item by name.
    Q_INVOKABLE std::shared_ptr<tavlocore::TXAsset> asset() const { return SubContentController::asset(); }

    ShownKind shownKind() const;
    // The document's own view, null while nothing is shown.
    QWidget* documentView() const { return m_documentView; }
    viewers::TextDocumentView* textView() const;
    viewers::PDFDocumentView* pdfView() const;
    hvcore::WebDocumentWidget* webView() const;
    viewers::ImageDocumentView* imageView() const;
    viewers::FilePreviewView* previewView() const;

    // Unsaved edits: a text's changes since its last save, a PDF's markup.
    bool isEdited() const;
    bool isDirty() const;
    // Writes the edits back to the file; false, keeping the edits, when the
    // write fails (the failed file's path in `failedPath`).
    bool save(QString* failedPath = nullptr);

    void assetModified(const platform::Notification& notification);
    void refreshMarkedPreview();
    void refreshMarkedPreviewNow();
    // The window's Find commands for web pages; the sender's tag is the
    // action: 1 show the bar, 2 next, 3 previous, 7 use the selection,
    // 11 hide the bar.
    Q_INVOKABLE void performTextFinderAction(QObject* sender);
    void performTextFinderActionWithTag(int action);
    viewers::FindBar* findBarView() const;
    bool isFindBarVisible() const { return m_findBarVisible; }
    void setFindBarVisible(bool visible);

protected:
    QWidget* loadView() override;

private:
    tavlocore::TXAssetPointer shownTarget() const;
    void takeDownDocument();
    void showDocument(const tavlocore::TXAssetPointer& asset);
    void installDocumentView(QWidget* view);
    bool showText(const QString& path, viewers::TextDocumentFormat format);
    bool showPDF(const QString& path, bool embedded);
    void storeSnapshot(const QString& uuid, const QImage& image);
    // The scroll view of a text or PDF, whose position is remembered.
    QAbstractScrollArea* documentScrollArea() const;
    void rememberScrollPosition();
    void restoreScrollPosition();
    void observeAsset();
    void stopObservingAsset();
    bool saveText(QString* failedPath);
    bool savePDF(QString* failedPath);

    QPointer<QWidget> m_documentView;
    ShownKind m_kind = ShownKind::None;
    QString m_ext;
    // The asset whose modifications are observed, and the centre.
    const void* m_observedObject = nullptr;
    platform::NotificationCenter* m_observedCenter = nullptr;
    // An embedded PDF is marked up in a working copy, which a save stages.
    std::unique_ptr<QTemporaryDir> m_workingFolder;
    QString m_pdfSourcePath;
    QPointer<viewers::FindBar> m_findBar;
    bool m_findBarVisible = false;
};

} // namespace project
