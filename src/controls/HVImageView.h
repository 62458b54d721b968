#pragma once

#include "controls/ImageView.h"

namespace controls {

// An image view whose double click (enabled and editable) sends the double
// action to the target or, without one, opens the picture taker to choose
// a new image.
class HVImageView : public ImageView {
    Q_OBJECT
public:
    explicit HVImageView(QWidget* parent = nullptr);

    bool displayPictureTakerAsSheet() const { return m_displayPictureTakerAsSheet; }
    void setDisplayPictureTakerAsSheet(bool sheet) { m_displayPictureTakerAsSheet = sheet; }
    QString doubleAction() const { return m_doubleAction; }
    void setDoubleAction(const QString& action) { m_doubleAction = action; }

    Q_INVOKABLE void openPictureTaker(QObject* sender);
    // OK (1) takes the picture and sends the action when there is a target
    // and an action; anything else changes nothing.
    void pictureTakerDidEndReturnCode(class PictureTaker* pictureTaker, int returnCode);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool m_displayPictureTakerAsSheet = false;
    QString m_doubleAction;
};

} // namespace controls
