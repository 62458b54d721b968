#pragma once

#include "controls/ImageView.h"

class QMimeData;

namespace platform {
class MenuItem;
}

namespace controls {

// An editable image view: a picture dropped on it or pasted into it
// replaces its image and sends its action; a double click (enabled and
// editable) sends the double action to the target or, without one, opens
// the picture taker to choose a new image.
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

    // Edit › Paste while the view has the keys; enabled for a picture.
    Q_INVOKABLE void paste(QObject* sender);
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);
    // The picture dropped or pasted: a local picture file, or picture data,
    // read within the readers' bounds; null for anything else.
    static QImage imageFromMimeData(const QMimeData* data);
    static bool mimeDataMayHoldImage(const QMimeData* data);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool acceptsPictures() const { return isEnabled() && isEditable(); }
    // Shows the picture and sends the action; a null one changes nothing.
    bool takeImage(const QImage& image);

    bool m_displayPictureTakerAsSheet = false;
    QString m_doubleAction;
};

} // namespace controls
