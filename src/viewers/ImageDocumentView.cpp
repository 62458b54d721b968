/*
 * Loads an image file and shows it inside a zoomable scroll view through a clip view and an image
 * view. The constructor sets up the clip view, but the image view becomes the document only when
 * openFile succeeds.
 */
#include "viewers/ImageDocumentView.h"

#include "controls/HVClipView.h"
#include "controls/ImageView.h"

#include <QImageReader>

namespace viewers {

ImageDocumentView::ImageDocumentView(QWidget* parent) : controls::HVZoomScrollView(parent)
{
    m_clip = new controls::HVClipView;
    setContentView(m_clip);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_imageView = new controls::HVFlippedImageView;
}

bool ImageDocumentView::openFile(const QString& path, QString* error)
{
    QImageReader reader(path);
    // This must come before read(): a photo stored as 4000 by 3000 with a quarter turn in its
    // metadata then loads as 3000 by 4000, which is also the document size set below.
    reader.setAutoTransform(true);
    const QImage loaded = reader.read();
    // A failed load returns before anything is changed, so the earlier image and path stay in
    // place.
    if (loaded.isNull()) {
        if (error)
            *error = reader.errorString();
        return false;
    }
    m_path = path;
    m_imageView->setImage(loaded);
    setDocumentView(m_imageView, QSizeF(loaded.size()));
    return true;
}

QImage ImageDocumentView::image() const
{
    return m_imageView->image();
}

void ImageDocumentView::setCentersImage(bool centers)
{
    m_clip->setCenteringEnabled(centers);
    m_clip->viewBoundsChanged({});
}

} // namespace viewers
