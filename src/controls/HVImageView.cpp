#include "controls/HVImageView.h"

#include "controls/PictureTaker.h"

#include <QMouseEvent>
#include <QPointer>

namespace controls {

HVImageView::HVImageView(QWidget* parent)
    : ImageView(parent)
{
}

void HVImageView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && isEnabled() && isEditable()) {
        event->accept();
        if (!m_doubleAction.isEmpty())
            sendActionFrom(this, m_doubleAction);
        else
            openPictureTaker(nullptr);
        return;
    }
    ImageView::mouseDoubleClickEvent(event);
}

void HVImageView::openPictureTaker(QObject*)
{
    PictureTaker* taker = PictureTaker::sharedPictureTaker();
    taker->setInputImage(image());
    taker->setValueForKey(true, QString::fromLatin1(PictureTakerShowEffectsKey));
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
    if (returnCode != 1 || !pictureTaker)
        return;
    setImage(pictureTaker->outputImage());
    if (target() && !action().isEmpty())
        sendActionFrom(this);
}

} // namespace controls
