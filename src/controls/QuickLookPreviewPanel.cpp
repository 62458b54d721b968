/*
 * Steps through a list of files and shows one at a time, first as icon and name, then as whatever
 * a worker managed to read. Each change of file goes through showCurrent, which resets the
 * display, raises m_generation and queues load on the serial queue. The result returns to the main
 * loop, where takeLoaded accepts it only if its generation is still the current one. Widgets and
 * members are touched on the main thread; load is static and works from its arguments alone.
 */
#include "controls/QuickLookPreviewPanel.h"

#include "platform/Localization.h"
#include "platform/RunLoop.h"
#include "platform/SerialQueue.h"
#include "tavlocore/render/TXImageFiles.h"
#include "tavlocore/render/TXPDFPages.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeDatabase>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace controls {

namespace {

// A preview shows the start of a text; the rest would only cost memory.
constexpr qint64 kLargestText = 256 * 1024;
// A PDF shows its first page; larger files are not opened.
constexpr qint64 kLargestPDFFile = qint64(64) * 1024 * 1024;
const QSize kLargestImage(1600, 1200);
constexpr int kIconSide = 128;
const QSize kInitialSize(720, 540);

// The values double as positions in m_pages, so the constructor must insert the pages in this
// order.
enum Page { kIconPage = 0, kImagePage = 1, kTextPage = 2 };

// The first page, as large as fits the box, on white; null when the file
// is no PDF that can be drawn.
QImage firstPageOfPDF(const QString& path, const QSize& largestImage)
{
    // peek leaves the read position at the start, so readAll below still returns the whole file,
    // header included. The size is tested first, so an oversized file is not even opened.
    QFile file(path);
    if (file.size() > kLargestPDFFile || !file.open(QIODevice::ReadOnly) || !tavlocore::isPDFData(file.peek(5)))
        return {};
    const QByteArray data = file.readAll();
    const QSizeF points = tavlocore::sizeOfFirstPDFPage(data);
    // An empty page size would make the divisions below divide by zero.
    if (points.isEmpty())
        return {};
    // The smaller ratio makes both sides fit. A page of 612 x 792 points in a 1600 x 1200 box
    // gives 2.61 and 1.52, so 1.52 wins and the picture is about 927 x 1200. Small pages are
    // enlarged the same way.
    const double scale = std::min(largestImage.width() / points.width(), largestImage.height() / points.height());
    const QImage page = tavlocore::imageOfFirstPDFPage(data, scale);
    if (page.isNull())
        return {};
    // A PDF page may leave its paper transparent, so it is drawn over an opaque white image.
    QImage shown(page.size(), QImage::Format_RGB32);
    shown.fill(Qt::white);
    QPainter painter(&shown);
    painter.drawImage(0, 0, page);
    return shown;
}

} // namespace

QString QuickLookPreviewPanel::previewTitleForURL(const QUrl& url)
{
    return url.toString(QUrl::FullyEncoded);
}

// What load hands from the worker to takeLoaded. The content tells which field counts: image for
// Image, text for Text, neither for Icon.
struct QuickLookPreviewPanel::Loaded {
    Content content = Content::Icon;
    QImage image;
    QString text;
};

QuickLookPreviewPanel::QuickLookPreviewPanel(QWidget* parent)
    : QWidget(parent, Qt::Tool)
    , m_queue(std::make_unique<platform::SerialQueue>(QStringLiteral("com.quenfar.tavlo.quicklook")))
{
    setObjectName(QStringLiteral("QuickLookPreviewPanel"));
    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    m_previousButton = new QToolButton;
    m_previousButton->setArrowType(Qt::LeftArrow);
    m_previousButton->setToolTip(platform::localizedString("Previous"));
    m_nextButton = new QToolButton;
    m_nextButton->setArrowType(Qt::RightArrow);
    m_nextButton->setToolTip(platform::localizedString("Next"));
    m_nameLabel = new QLabel;
    m_nameLabel->setAlignment(Qt::AlignCenter);
    // Plain text keeps a file name that contains markup characters from being rendered as rich
    // text.
    m_nameLabel->setTextFormat(Qt::PlainText);
    QFont bold = m_nameLabel->font();
    bold.setBold(true);
    m_nameLabel->setFont(bold);
    m_counterLabel = new QLabel;
    header->addWidget(m_previousButton);
    header->addWidget(m_nameLabel, 1);
    header->addWidget(m_counterLabel);
    header->addWidget(m_nextButton);
    layout->addLayout(header);

    m_pages = new QStackedWidget;
    auto* iconPage = new QWidget;
    auto* iconLayout = new QVBoxLayout(iconPage);
    m_iconLabel = new QLabel;
    m_iconLabel->setAlignment(Qt::AlignCenter);
    m_iconNameLabel = new QLabel;
    m_iconNameLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_iconNameLabel->setTextFormat(Qt::PlainText);
    m_iconNameLabel->setWordWrap(true);
    iconLayout->addStretch(1);
    iconLayout->addWidget(m_iconLabel);
    iconLayout->addWidget(m_iconNameLabel);
    iconLayout->addStretch(1);
    m_imageLabel = new QLabel;
    m_imageLabel->setAlignment(Qt::AlignCenter);
    // Without an explicit minimum, a label asks for at least the size of its pixmap, and the
    // window could not be made smaller than the picture.
    m_imageLabel->setMinimumSize(1, 1);
    m_textView = new QPlainTextEdit;
    m_textView->setReadOnly(true);
    m_textView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_pages->insertWidget(kIconPage, iconPage);
    m_pages->insertWidget(kImagePage, m_imageLabel);
    m_pages->insertWidget(kTextPage, m_textView);
    layout->addWidget(m_pages, 1);

    // The window keeps the keys, so the arrows step through the files.
    for (QWidget* child : {static_cast<QWidget*>(m_previousButton), static_cast<QWidget*>(m_nextButton),
                           static_cast<QWidget*>(m_textView)})
        child->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    connect(m_previousButton, &QToolButton::clicked, this, &QuickLookPreviewPanel::showPrevious);
    connect(m_nextButton, &QToolButton::clicked, this, &QuickLookPreviewPanel::showNext);
    resize(kInitialSize);
}

QuickLookPreviewPanel::~QuickLookPreviewPanel()
{
    // Finishes what the worker holds while the panel still stands.
    m_queue.reset();
}

void QuickLookPreviewPanel::setURLs(const QList<QUrl>& urls)
{
    m_urls = urls;
    // Index -1 stands for the empty list. Setting a list starts over at its first file, even when
    // the list is the same as before.
    m_currentIndex = urls.isEmpty() ? -1 : 0;
    showCurrent();
}

void QuickLookPreviewPanel::setCurrentIndex(int index)
{
    // This test also stops showNext and showPrevious at the ends: from index 0 the previous one is
    // -1, and in a list of 3 the next after 2 is 3, both refused. An empty list refuses every
    // index.
    if (index < 0 || index >= m_urls.size() || index == m_currentIndex)
        return;
    m_currentIndex = index;
    showCurrent();
}

void QuickLookPreviewPanel::showNext()
{
    setCurrentIndex(m_currentIndex + 1);
}

void QuickLookPreviewPanel::showPrevious()
{
    setCurrentIndex(m_currentIndex - 1);
}

void QuickLookPreviewPanel::finishLoading()
{
    // The queue runs its tasks in order, so an empty task waited for here ends only after the
    // pending loads have run.
    m_queue->sync([] {});
    // The result travels as a queued call; it is in the queue by now.
    QCoreApplication::sendPostedEvents(&platform::RunLoop::main(), QEvent::MetaCall);
}

QString QuickLookPreviewPanel::shownName() const
{
    return m_nameLabel->text();
}

QString QuickLookPreviewPanel::shownText() const
{
    return m_content == Content::Text ? m_textView->toPlainText() : QString();
}

void QuickLookPreviewPanel::showCurrent()
{
    // Raised before anything else, also for an empty list, so a load still under way for the
    // former file can no longer replace what is shown.
    ++m_generation;
    m_image = QImage();
    m_textView->clear();
    const bool several = m_urls.size() > 1;
    m_previousButton->setVisible(several);
    m_nextButton->setVisible(several);
    m_counterLabel->setVisible(several);
    if (m_currentIndex < 0) {
        m_content = Content::Nothing;
        m_loading = false;
        m_nameLabel->clear();
        m_iconLabel->clear();
        m_iconNameLabel->clear();
        m_pages->setCurrentIndex(kIconPage);
        setWindowTitle(QString());
        emit contentDidChange();
        return;
    }
    const QString path = m_urls.at(m_currentIndex).toLocalFile();
    const QString name = QFileInfo(path).fileName();
    m_nameLabel->setText(name);
    // Indices count from 0 but the reader's count starts at 1: index 0 of three files reads "1 of
    // 3".
    m_counterLabel->setText(platform::localizedString("%1 of %2").arg(m_currentIndex + 1).arg(m_urls.size()));
    m_previousButton->setEnabled(m_currentIndex > 0);
    m_nextButton->setEnabled(m_currentIndex + 1 < m_urls.size());
    setWindowTitle(previewTitleForURL(m_urls.at(m_currentIndex)));
    // The icon page covers the time until the load ends and simply stays if the file is neither
    // picture nor text.
    showIcon(path);
    m_loading = true;
    emit contentDidChange();

    const quint64 generation = m_generation;
    QPointer<QuickLookPreviewPanel> panel(this);
    // The lambda carries copies of the generation and path. The guarded panel pointer is tested
    // only in the inner call on the main loop, where a panel deleted meanwhile reads as null.
    m_queue->async([panel, generation, path] {
        Loaded loaded = load(path, kLargestImage);
        platform::RunLoop::main().performOnMainQueue([panel, generation, loaded = std::move(loaded)] {
            if (panel)
                panel->takeLoaded(generation, loaded);
        });
    });
}

void QuickLookPreviewPanel::showIcon(const QString& path)
{
    QIcon icon = QFileIconProvider().icon(QFileInfo(path));
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_FileIcon);
    m_iconLabel->setPixmap(icon.pixmap(kIconSide, kIconSide));
    m_iconNameLabel->setText(QFileInfo(path).fileName());
    m_pages->setCurrentIndex(kIconPage);
    m_content = Content::Icon;
}

QuickLookPreviewPanel::Loaded QuickLookPreviewPanel::load(const QString& path, const QSize& largestImage)
{
    // Starts as Icon, so every return that finds nothing to show leaves the icon page standing.
    Loaded loaded;
    // A pipe or a device would hold the worker, and every later preview, forever.
    if (!QFileInfo(path).isFile())
        return loaded;
    tavlocore::TXImageReadOptions options;
    options.autoTransform = true;
    options.fitting = largestImage;
    QImage image = tavlocore::readImageFile(path, options);
    // The PDF reader gets its turn only when the image reader returned nothing.
    if (image.isNull())
        image = firstPageOfPDF(path, largestImage);
    if (!image.isNull()) {
        loaded.content = Content::Image;
        loaded.image = std::move(image);
        return loaded;
    }
    // Types derived from text/plain, such as HTML or source code, pass too and appear as their raw
    // characters.
    if (QMimeDatabase().mimeTypeForFile(path).inherits(QStringLiteral("text/plain"))) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            loaded.content = Content::Text;
            loaded.text = QString::fromUtf8(file.read(kLargestText));
        }
    }
    return loaded;
}

void QuickLookPreviewPanel::takeLoaded(quint64 generation, const Loaded& loaded)
{
    // If file A was queued as generation 4 and the user moved on to B as 5, A's result is dropped
    // here and m_loading stays true until B's arrives.
    if (generation != m_generation)
        return;
    m_loading = false;
    m_content = loaded.content;
    if (loaded.content == Content::Image) {
        m_image = loaded.image;
        const QSize room = m_imageLabel->size();
        const QPixmap pixmap = QPixmap::fromImage(m_image);
        // Pictures are only ever scaled down, with their proportions kept; one that fits the label
        // keeps its own size. m_image holds the unscaled picture for shownImage.
        m_imageLabel->setPixmap(pixmap.width() > room.width() || pixmap.height() > room.height()
                                    ? pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                    : pixmap);
        m_pages->setCurrentIndex(kImagePage);
    } else if (loaded.content == Content::Text) {
        m_textView->setPlainText(loaded.text);
        m_pages->setCurrentIndex(kTextPage);
    }
    emit contentDidChange();
}

void QuickLookPreviewPanel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        showPrevious();
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        showNext();
        return;
    case Qt::Key_Escape:
    case Qt::Key_Space:
        close();
        return;
    default:
        // Unhandled keys go to the base class, so that they can travel on to the parent.
        QWidget::keyPressEvent(event);
    }
}

} // namespace controls
