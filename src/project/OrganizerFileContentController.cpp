/*
 * Shows one organizer item in a pane and carries its edits back. Setting an asset takes the old
 * document down, saving its edits and noting its scroll position, then tries the views in turn
 * until one is installed in m_documentView, with m_kind telling which. Saving goes by the type of
 * that view, and an embedded file and a linked one are written by different routes. Asset
 * notifications are switched off during a save; at other times they lead to a deferred reload, but
 * only while nothing is edited. The find bar for web pages and the delayed Markdown stream depend
 * on the same view state.
 */
#include "project/OrganizerFileContentController.h"

#include "canvas/CanvasHost.h"
#include "hvcore/ImageEncoding.h"
#include "hvcore/WebParts.h"
#include "hvcore/PathHelpers.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "platform/RunLoop.h"
// --- pdf view module ---
#include "project/DocumentPaneSaving.h"
// --- end of pdf view module ---
#include "project/IdeaSpaceContentController.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "viewers/DocumentFileTypes.h"
#include "viewers/FilePreviewView.h"
#include "viewers/FindBar.h"
#include "viewers/ImageDocumentView.h"
#include "viewers/PDFDocumentView.h"
#include "viewers/TextDocumentView.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace project {

using tavlocore::TXAssetPointer;
using viewers::TextDocumentFormat;

namespace {

const QString kLogTag = QStringLiteral("Organizer Document");
// Scheduling and cancelling the delayed refresh must use this same name, or a pending refresh
// would not be found.
const QString kMarkedPreviewSelector = QStringLiteral("refreshMarkedPreviewNow");

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Extensions that are not shown as text even when the file's content would pass for it. A stored
// setting replaces the doc and docx pair, but graffle stays in the list either way.
QStringList nonTextExtensions()
{
    const QVariant set = defaults().objectForKey(kOrganizerDisplayNonTextExtensionsKey);
    QStringList list{QStringLiteral("graffle")};
    list += viewers::extensionList(set.isValid() ? set.toString() : QStringLiteral("doc,docx"));
    return list;
}

// The font for plain text, 11 points unless the defaults say otherwise. A stored family that is
// not installed is passed over for the system's fixed font, since Qt would otherwise substitute a
// font of its own choosing.
QFont plainTextFont()
{
    const int size = int(defaults().integerForKeyWithDefault(kOrganizerPlainTextDocumentFontSizeKey, 11));
    const QString name = defaults().stringForKey(kOrganizerPlainTextDocumentFontKey);
    if (!name.isEmpty() && QFontDatabase::families().contains(name))
        return QFont(name, size);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(size);
    fixed.setWeight(QFont::Normal);
    return fixed;
}

} // namespace

OrganizerFileContentController::OrganizerFileContentController(QObject* parent) : SubContentController(parent) {}

// The delayed Markdown refresh captures a bare this, so it has to be cancelled before the object
// goes. The asset observers capture this as well and are removed for the same reason.
OrganizerFileContentController::~OrganizerFileContentController()
{
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTargetSelectorObject(this, kMarkedPreviewSelector,
                                                                                  QVariant());
    stopObservingAsset();
}

// Each call makes a new controller without a parent, so the caller has to take ownership.
OrganizerFileContentController* OrganizerFileContentController::defaultViewController()
{
    return new OrganizerFileContentController;
}

// The pane starts as an empty column. Its layout must stay a QVBoxLayout, because the find bar is
// later inserted at the top through a static cast to that type.
QWidget* OrganizerFileContentController::loadView()
{
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return pane;
}

// What is shown -----------------------------------------------------------------

OrganizerFileContentController::ShownKind OrganizerFileContentController::shownKind() const
{
    // m_documentView is a QPointer and turns null if the view is destroyed elsewhere, while m_kind
    // would keep its old value; the view therefore decides.
    return m_documentView ? m_kind : ShownKind::None;
}

// Null unless the installed view is a text view. The other typed getters work alike, and saving,
// searching and scrolling use these casts to tell which document they deal with.
viewers::TextDocumentView* OrganizerFileContentController::textView() const
{
    return qobject_cast<viewers::TextDocumentView*>(m_documentView);
}

viewers::PDFDocumentView* OrganizerFileContentController::pdfView() const
{
    return qobject_cast<viewers::PDFDocumentView*>(m_documentView);
}

hvcore::WebDocumentWidget* OrganizerFileContentController::webView() const
{
    return qobject_cast<hvcore::WebDocumentWidget*>(m_documentView);
}

viewers::ImageDocumentView* OrganizerFileContentController::imageView() const
{
    return qobject_cast<viewers::ImageDocumentView*>(m_documentView);
}

viewers::FilePreviewView* OrganizerFileContentController::previewView() const
{
    return qobject_cast<viewers::FilePreviewView*>(m_documentView);
}

// An image view answers with its inner document view, other kinds with the view itself. With
// nothing shown the whole pane is returned, so there is a widget to work with in either case.
QWidget* OrganizerFileContentController::actualContentView()
{
    if (auto* image = imageView())
        return image->documentView();
    return m_documentView ? m_documentView.data() : view();
}

// The asset whose file is really shown: the target for an alias item, the item itself otherwise.
// It is null for an alias whose target cannot be found. Session state and snapshots stay with the
// item, while reading and writing go to this target.
TXAssetPointer OrganizerFileContentController::shownTarget() const
{
    const TXAssetPointer shown = asset();
    if (shown && shown->isTypeOfOrganizerAlias())
        return shown->aliasTargetAsset();
    return shown;
}

QVariantList OrganizerFileContentController::inspectableObjects() const
{
    // The const_cast is needed because the variant holds a non-const QObject pointer.
    return {QVariant::fromValue(static_cast<QObject*>(const_cast<OrganizerFileContentController*>(this)))};
}

// Showing -----------------------------------------------------------------------

void OrganizerFileContentController::setAsset(const TXAssetPointer& next)
{
    const TXAssetPointer current = asset();
    // Setting an equal item again does nothing, so edits and scroll position survive. A forced
    // reload therefore has to pass through null first, as assetModified does.
    if (current && next && current->isEqual(*next))
        return;
    // This must run before the base class takes the new asset: saving and remembering the scroll
    // position both ask asset() for the item being left.
    if (current || m_documentView)
        takeDownDocument();
    SubContentController::setAsset(next);
    if (next)
        showDocument(next);
}

// Leaves the pane empty and ready for the next item. The order matters: edits are saved and the
// scroll position is read while the view still exists, and only then are the view and the state
// that belongs to it dropped.
void OrganizerFileContentController::takeDownDocument()
{
    if (isEdited()) {
        QString failed;
        if (!save(&failed))
            platform::logLine(kLogTag, QStringLiteral("Unable to save %1 before leaving it").arg(failed));
    }
    // Comes after the save, since save() starts observing again when it is done.
    stopObservingAsset();
    if (auto* web = webView()) {
        web->tearDown();
        setFindBarVisible(false);
    }
    if (m_kind == ShownKind::PDF || m_kind == ShownKind::Text)
        rememberScrollPosition();
    if (m_documentView) {
        m_documentView->hide();
        // Deletion waits for the event loop, so a view that is still handling an event of its own
        // is not destroyed beneath it.
        m_documentView->deleteLater();
    }
    m_documentView = nullptr;
    m_kind = ShownKind::None;
    m_ext.clear();
    m_pdfSourcePath.clear();
    // Dropping the QTemporaryDir removes the PDF working copy from disk, so this has to follow the
    // save that reads from it.
    m_workingFolder.reset();
    // With m_documentView already null this cancels a pending refresh and streams an empty text,
    // so the last document's Markdown does not linger.
    refreshMarkedPreviewNow();
}

// Adding the view to the layout makes the pane its parent and so its owner. Until then a view
// belongs to the code that made it, which is why the failure paths delete theirs directly.
void OrganizerFileContentController::installDocumentView(QWidget* documentView)
{
    view()->layout()->addWidget(documentView);
    documentView->show();
    m_documentView = documentView;
}

// Tries the views from the most specific to the most general: web address or Mermaid diagram, HTML
// page, PDF, image, text, and last the preview. Each step runs only while m_documentView is null,
// so a view that fails to open the file simply hands it on to the next.
void OrganizerFileContentController::showDocument(const TXAssetPointer&)
{
    const TXAssetPointer target = shownTarget();
    if (!target)
        return;
    const QString path = target->hasFile() ? target->fileURL() : QString();
    QUrl address = target->URL();
    if (path.isEmpty() && address.isEmpty())
        return;
    // An embedded file may be stored under another name: its own name
    // tells its kind.
    const QString name = target->fileName().isEmpty() ? QFileInfo(path).fileName() : target->fileName();
    // Taken in lower case, so Report.PDF gives pdf. It must be set before the views are made,
    // because the read-only check and the Markdown refresh read it too.
    m_ext = QFileInfo(name).suffix().toLower();
    const bool exists = !path.isEmpty() && QFileInfo::exists(path);
    // HTML can count as text here as well; it then shows as source when the web view is switched
    // off or does not load it.
    const bool asText = exists && viewers::isTextFile(path, name) && !nonTextExtensions().contains(m_ext);
    const bool htmlInWebView = defaults().boolForKeyWithDefault(kOrganizerDisplayHTMLInWebViewKey, true);

    // The uuid of the item, not of an alias target, since storeSnapshot compares it with the item
    // shown when the image arrives.
    const QString uuid = asset()->uuid();
    // Null without the web parts: the item then shows as any other file.
    auto makeWebView = [this, uuid]() -> hvcore::WebDocumentWidget* {
        hvcore::WebParts* parts = hvcore::webParts();
        auto* web = parts ? parts->webDocumentView(nullptr) : nullptr;
        if (web)
            connect(web, &hvcore::WebDocumentWidget::snapshotReady, this,
                    [this, uuid](const QImage& image) { storeSnapshot(uuid, image); });
        return web;
    };

    // An address wins over a file. If no web view can be made, the steps below still run and show
    // the file, provided there is a path.
    if (!address.isEmpty()) {
        if (auto* web = makeWebView()) {
            installDocumentView(web);
            m_kind = ShownKind::Web;
            web->loadURL(address);
        }
    } else if (auto* web = exists && target->isMermaid() ? makeWebView() : nullptr) {
        if (web->loadMermaidFile(path)) {
            installDocumentView(web);
            m_kind = ShownKind::Web;
        } else {
            const bool templateMissing = web->mermaidTemplateMissing();
            delete web;
            // Without its template the diagram has no page to show: the
            // alert has said so, and the pane stays empty. A page that could
            // not be written leaves the file to show as it is.
            if (templateMissing)
                return;
        }
    }
    if (!m_documentView && exists && htmlInWebView && viewers::isHTMLFile(path, name)) {
        if (auto* web = makeWebView()) {
            // The page is loaded before the view is installed, so a failed load leaves nothing in
            // the pane and the file goes on to the text step.
            if (web->loadHTMLFile(path)) {
                installDocumentView(web);
                m_kind = ShownKind::Web;
            } else {
                delete web;
            }
        }
    }
    // The second argument tells whether the file is the project's own, which then gets a working
    // copy; a linked PDF is opened where it lies.
    if (!m_documentView && exists && m_ext == QLatin1String("pdf"))
        showPDF(path, !target->isFileAnAlias());
    if (!m_documentView && exists && viewers::isImageFile(path)) {
        auto* image = new viewers::ImageDocumentView;
        if (image->openFile(path)) {
            image->setCentersImage(defaults().boolForKey(tavlocore::kTXPreferencesViewCenterContents));
            installDocumentView(image);
            m_kind = ShownKind::Image;
        } else {
            delete image;
        }
    }
    if (!m_documentView && asText)
        showText(path, viewers::isHTMLFile(path, name) ? TextDocumentFormat::Plain
                                                       : viewers::TextDocumentView::formatForPath(name));
    // The last resort asks only for a path, not for an existing file, so a missing file also ends
    // up in the preview.
    if (!m_documentView && !path.isEmpty()) {
        auto* preview = new viewers::FilePreviewView;
        preview->setFile(path, name);
        installDocumentView(preview);
        m_kind = ShownKind::Preview;
    }
    // Only these two kinds have a scroll area whose position is kept, and takeDownDocument stores
    // it under the same condition.
    if (m_kind == ShownKind::PDF || m_kind == ShownKind::Text)
        restoreScrollPosition();
    observeAsset();
}

// Opens a PDF for reading and markup. On failure it returns false with no view installed and no
// working folder left, so showDocument can go on to the next view.
bool OrganizerFileContentController::showPDF(const QString& path, bool embedded)
{
    QString source = path;
    if (embedded) {
        // Markup goes to a working copy; a save stages it into the project.
        // --- pdf view module ---
        m_workingFolder = makePDFWorkingCopy(path, &source);
        if (!m_workingFolder)
            return false;
        // --- end of pdf view module ---
    }
    auto* pdf = new viewers::PDFDocumentView;
    if (!pdf->openFile(source)) {
        delete pdf;
        // An unused working folder must not stay behind: savePDF takes its presence as the sign of
        // an embedded document.
        m_workingFolder.reset();
        return false;
    }
    pdf->setDisplayMode(int(defaults().integerForKeyWithDefault(kOrganizerPDFDisplayModeKey, 1)));
    connect(pdf, &viewers::PDFDocumentView::documentModified, this, [this] {
        if (ContentHost* host = projectController())
            host->validateControls();
    });
    installDocumentView(pdf);
    m_kind = ShownKind::PDF;
    // Keeps the original path rather than that of the working copy, so a failed save names the
    // file the item stands for.
    m_pdfSourcePath = path;
    return true;
}

// Opens a text file in the given format and sets it up for editing. Returns false, with nothing
// installed, when the file cannot be read in that format.
bool OrganizerFileContentController::showText(const QString& path, TextDocumentFormat format)
{
    auto* text = new viewers::TextDocumentView;
    if (!text->openFile(path, format)) {
        delete text;
        return false;
    }
    // Rich text brings its own fonts, so only plain text gets the font from the defaults; spell
    // checking as you type is set for rich text alone.
    if (text->isRich()) {
        text->setContinuousSpellCheckingEnabled(defaults().boolForKey(tavlocore::kTXPreferencesCheckSpellingAsYouType));
    } else {
        text->setPlainTextFont(plainTextFont());
    }
    // Rich text is drawn as it would print, on a light page.
    QPalette palette = text->palette();
    // Both colours are fixed together, since a dark theme's light text would be unreadable on the
    // white base. Plain text gets them too.
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    text->setPalette(palette);
    const auto owner = project();
    // Either reason is enough: the whole project is read-only, or the extension is on the user's
    // read-only list.
    const bool readOnly = (owner && owner->isReadOnly())
                          || viewers::extensionList(defaults().stringForKey(kOrganizerDisplayReadOnlyTextExtensionsKey))
                                 .contains(m_ext);
    text->setReadOnly(readOnly);
    // Connected only after the file is open, so the first load does not count as a change. Later
    // edits update the inspector and the controls and restart the Markdown delay.
    connect(text, &QTextEdit::textChanged, this, [this] {
        if (ContentHost* host = projectController()) {
            host->refreshInspectorWithInspectableController(this);
            host->validateControls();
        }
        refreshMarkedPreview();
    });
    installDocumentView(text);
    m_kind = ShownKind::Text;
    // The load sent no change to the handler above, so the first Markdown refresh is asked for
    // here.
    if (!text->isRich())
        refreshMarkedPreview();
    return true;
}

void OrganizerFileContentController::storeSnapshot(const QString& uuid, const QImage& image)
{
    // A page that finishes after the pane moved on belongs to no shown item.
    const TXAssetPointer shown = asset();
    if (!shown || shown->uuid() != uuid || image.isNull())
        return;
    // The thumbnail fits in a square of 256 and keeps its proportions: a 1024 by 512 page becomes
    // 256 by 128. Smaller images are enlarged the same way.
    const QImage thumbnail = image.scaled(256, 256, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    shown->storePreviewImages(hvcore::encodedImage(image, "png"), hvcore::encodedImage(thumbnail, "png"),
                              shown->previewChangeCount());
}

void OrganizerFileContentController::performTextFinderAction(QObject* sender)
{
    // Edit › Find… carries no action of its own: it shows the bar.
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    // A sender that is not a menu item, or one with tag 0, counts as action 1.
    performTextFinderActionWithTag(item && item->tag() != 0 ? item->tag() : 1);
}

// Does nothing unless a web page is shown. The bar is made on first use and then stays in the pane
// across documents, so its signals look up the current page each time instead of keeping the one
// it was made for.
void OrganizerFileContentController::performTextFinderActionWithTag(int action)
{
    hvcore::WebDocumentWidget* web = webView();
    if (!web)
        return;
    if (!m_findBar) {
        m_findBar = new viewers::FindBar;
        m_findBar->hide();
        connect(m_findBar, &viewers::FindBar::findRequested, this, [this](const QString& text, bool backwards) {
            if (auto* page = webView())
                page->findText(text, backwards);
        });
        connect(m_findBar, &viewers::FindBar::closeRequested, this, [this] { setFindBarVisible(false); });
        // Along the top edge, the page below it.
        static_cast<QVBoxLayout*>(view()->layout())->insertWidget(0, m_findBar);
    }
    switch (action) {
    case 1:
        setFindBarVisible(true);
        m_findBar->activate();
        break;
    case 2:
    case 3:
        // Next and previous also bring up a hidden bar, so the text being searched for can be
        // seen. Only action 3 searches backwards.
        if (!m_findBarVisible)
            setFindBarVisible(true);
        web->findText(m_findBar->searchString(), action == 3);
        break;
    case 11:
        setFindBarVisible(false);
        break;
    default:
        break;
    }
}

viewers::FindBar* OrganizerFileContentController::findBarView() const
{
    return m_findBar;
}

void OrganizerFileContentController::setFindBarVisible(bool visible)
{
    // The flag can only be true while a bar exists, so asking to show one before it is made leaves
    // it false.
    m_findBarVisible = visible && m_findBar;
    if (m_findBar)
        m_findBar->setVisible(m_findBarVisible);
    // Hiding also ends the search on the page by passing it an empty text, and hands the keyboard
    // back to the document.
    if (!visible) {
        if (auto* web = webView())
            web->findText(QString());
        if (m_documentView)
            m_documentView->setFocus(Qt::OtherFocusReason);
    }
}

// Scroll memory -----------------------------------------------------------------

QAbstractScrollArea* OrganizerFileContentController::documentScrollArea() const
{
    if (auto* text = textView())
        return text;
    if (auto* pdf = pdfView())
        return pdf->scrollArea();
    return nullptr;
}

// Stores the visible part of the document in the project's session under the item's uuid. An alias
// and its target therefore keep separate positions.
void OrganizerFileContentController::rememberScrollPosition()
{
    const TXAssetPointer shown = asset();
    const auto owner = project();
    QAbstractScrollArea* area = documentScrollArea();
    if (!shown || shown->uuid().isEmpty() || !owner || owner->isClosed() || !area)
        return;
    // The existing map is read and extended, so other values kept for this document are not lost.
    QVariantMap state = owner->sessionAttributeForKey(shown->uuid()).toMap();
    // Scrolled down by 300 in a viewport of 800 by 600, this is the rectangle 0, 300, 800, 600.
    // Restoring uses only its x and y.
    const QRectF visible(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value(),
                         area->viewport()->width(), area->viewport()->height());
    state.insert(kOrganizerDocumentVisibleRectKey, IdeaSpaceContentController::stringFromRect(visible));
    owner->setSessionAttributeForKey(state, shown->uuid());
}

void OrganizerFileContentController::restoreScrollPosition()
{
    const TXAssetPointer shown = asset();
    const auto owner = project();
    if (!shown || shown->uuid().isEmpty() || !owner)
        return;
    const QVariant state = owner->sessionAttributeForKey(shown->uuid());
    // A document shown for the first time has no state and stays where its view opened.
    if (!state.isValid())
        return;
    const QRectF rect = IdeaSpaceContentController::rectFromString(
        state.toMap().value(kOrganizerDocumentVisibleRectKey).toString());
    QAbstractScrollArea* area = documentScrollArea();
    if (!area)
        return;
    // The whole text is laid out first, so the range reaches the position.
    if (auto* text = textView())
        text->document()->documentLayout()->documentSize();
    // The scroll bars clamp the values to their range, so a position beyond the end of a shortened
    // document lands at its end.
    area->horizontalScrollBar()->setValue(int(rect.x()));
    area->verticalScrollBar()->setValue(int(rect.y()));
}

// Edits and saving ----------------------------------------------------------------

bool OrganizerFileContentController::isDirty() const
{
    auto* pdf = pdfView();
    return pdf && pdf->isDirty();
}

// With no item set there is nothing to write to, so the answer is false whatever the view holds.
bool OrganizerFileContentController::isEdited() const
{
    if (!asset())
        return false;
    if (auto* text = textView())
        return text->isEdited();
    return isDirty();
}

// Writes a text or PDF view back; other kinds, and a pane without an item, count as saved.
bool OrganizerFileContentController::save(QString* failedPath)
{
    if (!asset())
        return true;
    // A write can itself change the asset. If that notification came back to assetModified once
    // the text was marked saved, the pane would reload a document it is already showing.
    stopObservingAsset();
    bool saved = true;
    if (textView())
        saved = saveText(failedPath);
    else if (pdfView())
        saved = savePDF(failedPath);
    observeAsset();
    return saved;
}

// Called with a PDF view in place, as save() has checked. Without markup nothing is written and
// the result is true.
bool OrganizerFileContentController::savePDF(QString* failedPath)
{
    viewers::PDFDocumentView* pdf = pdfView();
    if (!pdf->isDirty())
        return true;
    const TXAssetPointer target = shownTarget();
    QString error;
    // --- pdf view module ---
    const bool saved = writePDFViewToAsset(*pdf, target, m_workingFolder != nullptr, &error);
    // --- end of pdf view module ---
    if (!saved) {
        platform::logLine(kLogTag, QStringLiteral("Unable to write PDF to %1 (%2)").arg(m_pdfSourcePath, error));
        if (failedPath)
            *failedPath = m_pdfSourcePath;
    }
    return saved;
}

// Writes the text by one of two routes: through the library for a file the project owns, or
// straight to disk for a linked one. In both, RTF that has gained attachments turns into RTFD.
// markSaved runs only after success, so a failed write leaves the view edited and can be tried
// again.
bool OrganizerFileContentController::saveText(QString* failedPath)
{
    viewers::TextDocumentView* text = textView();
    if (!text->isEdited())
        return true;
    const TXAssetPointer target = shownTarget();
    const auto library = target ? target->library() : nullptr;
    const QString path = text->filePath();
    const bool embedded = target && !target->isFileAnAlias();
    const TextDocumentFormat format = text->format();
    // Logs the message with the path filled in, reports the file, and returns false so that
    // callers can return its result directly. It reads the target's name for an embedded file, so
    // a null target is dealt with separately below.
    auto fail = [&](const QString& message) {
        platform::logLine(kLogTag, message.arg(path));
        // The project's own copy is known to the user by its name.
        if (failedPath)
            *failedPath = embedded ? target->fileName() : path;
        return false;
    };
    if (!target || !library) {
        platform::logLine(kLogTag, QStringLiteral("Unable to write %1: the item is gone").arg(path));
        if (failedPath)
            *failedPath = path;
        return false;
    }

    if (embedded) {
        // The project's own copy changes through the library, with the
        // project's save; the project embeds an RTFD in its flat form.
        if (format == TextDocumentFormat::RTFD && QFileInfo(path).isDir())
            return fail(QStringLiteral("Unable to write RTFD to %1"));
        // RTF cannot keep the attachments as they are: the document becomes
        // an RTFD of the same name.
        const bool becomesRTFD = format == TextDocumentFormat::RTF && text->hasAttachments();
        // An embedded Notes.rtf with an attachment is written as RTFD data under the name
        // Notes.rtfd. Without a conversion the format stays and the name passed on is empty.
        const TextDocumentFormat written = becomesRTFD ? TextDocumentFormat::RTFD : format;
        const QString name = becomesRTFD ? hvcore::stringByAppendingPathExtension(
                                               hvcore::stringByDeletingPathExtension(target->fileName()),
                                               QStringLiteral("rtfd"))
                                         : QString();
        if (!library->replaceFileOfAssetWithDataFileName(target, text->dataForFormat(written), name)) {
            // The failure message follows the format that was attempted, so a failed conversion
            // reads differently from a failed plain RTFD write.
            switch (written) {
            case TextDocumentFormat::Plain:
                return fail(QStringLiteral("Unable to write plain text to %1"));
            case TextDocumentFormat::RTFD:
                return fail(becomesRTFD ? QStringLiteral("Unable to convert %1 into an RTFD")
                                        : QStringLiteral("Unable to write RTFD to %1"));
            case TextDocumentFormat::RTF:
                return fail(QStringLiteral("Unable to write RTF to %1"));
            }
        }
        text->markSaved();
        // The view goes on editing the RTFD.
        if (becomesRTFD)
            text->openFile(target->fileURL(), TextDocumentFormat::RTFD);
        return true;
    }

    QString error;
    if (format == TextDocumentFormat::RTF && text->hasAttachments()) {
        // RTF cannot hold the attachments: the document becomes an RTFD
        // beside the file, and the item follows it. The old file stays.
        const QString rtfd = hvcore::stringByAppendingPathExtension(hvcore::stringByDeletingPathExtension(path),
                                                                    QStringLiteral("rtfd"));
        // For /docs/Notes.rtf this checks /docs/Notes.rtfd. An existing one may be somebody's
        // document, so the save fails before anything is written.
        if (QFileInfo::exists(rtfd))
            return fail(QStringLiteral("Unable to convert %1 into an RTFD: the RTFD already exists"));
        if (!text->writeToPath(rtfd, TextDocumentFormat::RTFD, &error))
            return fail(QStringLiteral("Unable to write RTF->RTFD to %1: ") + error);
        // The RTFD is written before the item is pointed at it, so the item never refers to a
        // missing file. If the switch fails, the new folder is removed again; otherwise the check
        // above would block the next attempt.
        if (!target->swapForFilePathFileTransferOperation(rtfd, tavlocore::kTXFileTransferOperationAlias)) {
            QDir(rtfd).removeRecursively();
            return fail(QStringLiteral("Unable to convert %1 into an RTFD"));
        }
        text->markSaved();
        // The view goes on editing the RTFD.
        text->openFile(rtfd, TextDocumentFormat::RTFD);
        return true;
    }
    // The plain case: the linked file is written in place, in the format it was opened with.
    if (!text->writeToPath(path, format, &error)) {
        switch (format) {
        case TextDocumentFormat::Plain:
            return fail(QStringLiteral("Unable to write plain text to %1: ") + error);
        case TextDocumentFormat::RTFD:
            return fail(QStringLiteral("Unable to write RTFD to %1: ") + error);
        case TextDocumentFormat::RTF:
            return fail(QStringLiteral("Unable to write RTF to %1: ") + error);
        }
    }
    text->markSaved();
    return true;
}

// Observations ------------------------------------------------------------------

void OrganizerFileContentController::observeAsset()
{
    // Old registrations go first, so repeated calls do not deliver a change twice, and a new item
    // may belong to a library with another notification centre.
    stopObservingAsset();
    const TXAssetPointer shown = asset();
    const auto library = shown ? shown->library() : nullptr;
    platform::NotificationCenter* center = library ? library->notificationCenter() : nullptr;
    if (!center)
        return;
    m_observedCenter = center;
    m_observedObject = shown.get();
    center->addObserver(this, tavlocore::kTXAssetModified, shown.get(),
                        [this](const platform::Notification& note) { assetModified(note); });
    // An alias item also follows its target's changes.
    if (const TXAssetPointer target = shownTarget(); target && target != shown) {
        center->addObserver(this, tavlocore::kTXAssetModified, target.get(),
                            [this](const platform::Notification& note) { assetModified(note); });
    }
}

void OrganizerFileContentController::stopObservingAsset()
{
    if (m_observedCenter)
        m_observedCenter->removeObserver(this, tavlocore::kTXAssetModified, nullptr);
    m_observedCenter = nullptr;
    m_observedObject = nullptr;
}

// Reloads the document after a change made elsewhere, unless there are unsaved edits, which a
// reload would replace.
void OrganizerFileContentController::assetModified(const platform::Notification& notification)
{
    if (isEdited())
        return;
    // A new preview image changes nothing the pane shows. Reloading a web page for it could also
    // produce another snapshot, and with it another change.
    if (notification.userInfo.value(tavlocore::kTXAssetModifiedPropertyKey).toString() == QLatin1String("previewImage"))
        return;
    const TXAssetPointer shown = asset();
    if (!shown)
        return;
    // Reloading from inside the library's notification would pull the view
    // out from under its sender.
    QPointer<OrganizerFileContentController> self(this);
    platform::RunLoop::main().performAfterDelay(this, QStringLiteral("reloadDocument"), 0.0, [self, shown] {
        // The pane may have closed, moved to another item or been edited before the delayed call
        // runs. Holding the asset in the capture keeps it alive until this comparison.
        if (!self || self->asset() != shown || self->isEdited())
            return;
        // Passing through null gets round the early return for an equal item. The scroll position
        // is stored on the way out and restored on the way in.
        self->setAsset(nullptr);
        self->setAsset(shown);
    });
}

// Jumps and the Markdown preview ------------------------------------------------

void OrganizerFileContentController::gotoJumpTarget(const tavlocore::TXBaseJumpTarget& target)
{
    viewers::PDFDocumentView* pdf = pdfView();
    if (!pdf || !target.number() || !target.range() || target.range()->location == controls::kTextNotFound)
        return;
    // Jump targets count pages from one and the view from zero, so number 3 goes to index 2.
    pdf->goToPage(*target.number() - 1);
}

// Schedules the Markdown stream for md and markdown files while the canvas host asks for it.
void OrganizerFileContentController::refreshMarkedPreview()
{
    if (m_ext != QLatin1String("md") && m_ext != QLatin1String("markdown"))
        return;
    ContentHost* host = projectController();
    canvas::CanvasHost* canvasHost = host ? host->contentCanvasHost() : nullptr;
    if (!canvasHost || !canvasHost->shouldStreamToMarked())
        return;
    const double interval = defaults().doubleForKeyWithDefault(QStringLiteral("Marked Preview Interval"), 2.0);
    // Each call cancels the pending refresh and starts the wait again. With the default of 2.0
    // seconds, steady typing leads to a single refresh two seconds after the last change.
    platform::RunLoop::main().cancelAndPerformSelector(this, kMarkedPreviewSelector, interval,
                                                      [this] { refreshMarkedPreviewNow(); });
}

void OrganizerFileContentController::refreshMarkedPreviewNow()
{
    // A direct call makes a scheduled refresh pointless, so that one is dropped to avoid sending
    // the same text twice.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTargetSelectorObject(this, kMarkedPreviewSelector,
                                                                                  QVariant());
    ContentHost* host = projectController();
    canvas::CanvasHost* canvasHost = host ? host->contentCanvasHost() : nullptr;
    if (!canvasHost)
        return;
    auto* text = textView();
    // Without a text view an empty string is sent, which is how takeDownDocument clears the
    // stream.
    canvasHost->streamTextToMarked(text ? text->string() : QString());
}

} // namespace project
