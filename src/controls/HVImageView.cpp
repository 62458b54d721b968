/*
 * Lets the user replace the shown image by drop, paste or the picture taker, as long as the view
 * is both enabled and editable. Drops and pastes share one path: imageFromMimeData turns the MIME
 * data into a QImage, and takeImage shows it and sends the action. The picture taker answers later
 * through a completion callback that ends in pictureTakerDidEndReturnCode. Hovering and menu
 * validation use the cheaper mimeDataMayHoldImage, which looks at what is offered without decoding
 * it.
 */
#include "controls/HVImageView.h"

#include "controls/PictureTaker.h"
#include "platform/MenuItem.h"
#include "tavlocore/render/TXImageFiles.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace controls {

namespace {

// Further local files in the same drop are ignored; without one the result is an empty string,
// which callers read as "no file".
QString firstLocalFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

// Keeps the order in which the source offers its formats, which is the order imageFromMimeData
// tries them in.
QStringList imageFormatsOf(const QMimeData* data)
{
    QStringList formats;
    if (!data)
        return formats;
    for (const QString& format : data->formats())
        if (format.startsWith(QLatin1String("image/")))
            formats << format;
    return formats;
}

// Picture data from outside, read as a file would be: its size checked
// from the header before any pixel is decoded.
QImage boundedImageFromData(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Widened to 64 bits before multiplying, since 65536 by 65536 is already too large for an int.
    // Data whose header yields no size is refused too.
    if (!size.isValid() || qint64(size.width()) * size.height() > tavlocore::kTXMaximumImagePixels)
        return {};
    QImage image = reader.read();
    // Checked again on the decoded image, as its size need not match what the header announced. A
    // failed read has 0 pixels and passes through as a null image.
    if (qint64(image.width()) * image.height() > tavlocore::kTXMaximumImagePixels)
        return {};
    return image;
}

} // namespace

HVImageView::HVImageView(QWidget* parent)
    : ImageView(parent)
{
    setAcceptDrops(true);
    setFocusPolicy(Qt::ClickFocus);
}

// A yes is only a possibility: any local file counts, even a text file. The drop or paste can
// still yield a null image, which takeImage turns down.
bool HVImageView::mimeDataMayHoldImage(const QMimeData* data)
{
    return !firstLocalFile(data).isEmpty() || !imageFormatsOf(data).isEmpty();
}

QImage HVImageView::imageFromMimeData(const QMimeData* data)
{
    const QString file = firstLocalFile(data);
    // A local file decides the result: if it cannot be read, the null image is returned and the
    // picture data beside it is not tried.
    if (!file.isEmpty()) {
        tavlocore::TXImageReadOptions options;
        options.autoTransform = true;
        return tavlocore::readImageFile(file, options);
    }
    // The first format that decodes wins, so one unreadable format does not spoil the others.
    for (const QString& format : imageFormatsOf(data)) {
        const QImage image = boundedImageFromData(data->data(format));
        if (!image.isNull())
            return image;
    }
    return {};
}

bool HVImageView::takeImage(const QImage& image)
{
    // The false result lets dropEvent refuse a drop that held no readable picture.
    if (image.isNull())
        return false;
    setImage(image);
    if (target() && !action().isEmpty())
        sendActionFrom(this);
    return true;
}

void HVImageView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && acceptsPictures()) {
        event->accept();
        // Both the double action and a target are needed; if either is missing, the picture taker
        // opens.
        if (!m_doubleAction.isEmpty() && target())
            sendActionFrom(this, m_doubleAction);
        else
            openPictureTaker(nullptr);
        return;
    }
    ImageView::mouseDoubleClickEvent(event);
}

void HVImageView::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptsPictures() && mimeDataMayHoldImage(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void HVImageView::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptsPictures() && mimeDataMayHoldImage(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void HVImageView::dropEvent(QDropEvent* event)
{
    // The && keeps the data from being read at all when the view takes no pictures.
    if (acceptsPictures() && takeImage(imageFromMimeData(event->mimeData())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void HVImageView::paste(QObject*)
{
    if (acceptsPictures())
        takeImage(imageFromMimeData(QApplication::clipboard()->mimeData()));
}

bool HVImageView::validateMenuItem(platform::MenuItem* item)
{
    // Only the paste item depends on the clipboard; all other items stay enabled.
    if (item && item->action() == QLatin1String("paste:"))
        return acceptsPictures() && mimeDataMayHoldImage(QApplication::clipboard()->mimeData());
    return true;
}

void HVImageView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste) && acceptsPictures()) {
        event->accept();
        paste(this);
        return;
    }
    ImageView::keyPressEvent(event);
}

void HVImageView::paintEvent(QPaintEvent* event)
{
    // An editable well shows where a picture can go, even while empty.
    if (isEditable()) {
        // The painter lives in this block so that it has ended before the base class paints: a
        // widget may have only one active painter at a time.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(isEnabled() ? QPalette::Mid : QPalette::Midlight), 1, Qt::DashLine));
        painter.setBrush(palette().color(QPalette::Base));
        // The half-unit inset centres the 1-wide pen on whole pixels, so the outline is neither
        // blurred nor cut off at the edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    ImageView::paintEvent(event);
}

void HVImageView::changeEvent(QEvent* event)
{
    // With drops switched off, a disabled view gets no drag events, and they can go to a parent
    // that accepts them.
    if (event->type() == QEvent::EnabledChange)
        setAcceptDrops(isEnabled());
    ImageView::changeEvent(event);
}

void HVImageView::openPictureTaker(QObject*)
{
    PictureTaker* taker = PictureTaker::sharedPictureTaker();
    // The taker is shared, so the image and the effects option are set again at each opening.
    taker->setInputImage(image());
    taker->setValueForKey(true, QString::fromLatin1(PictureTakerShowEffectsKey));
    // The completion can run after this view has been destroyed; the QPointer is then null and the
    // result is dropped.
    QPointer<HVImageView> self(this);
    auto completion = [self, taker](int code) {
        if (self)
            self->pictureTakerDidEndReturnCode(taker, code);
    };
    if (m_displayPictureTakerAsSheet && window())
        taker->beginPictureTakerSheetForWindow(window(), completion);
    else
        taker->beginPictureTaker(completion);
}

void HVImageView::pictureTakerDidEndReturnCode(PictureTaker* pictureTaker, int returnCode)
{
    // Any code but 1 leaves the image alone and sends no action.
    if (returnCode != 1 || !pictureTaker)
        return;
    setImage(pictureTaker->outputImage());
    if (target() && !action().isEmpty())
        sendActionFrom(this);
}

} // namespace controls
