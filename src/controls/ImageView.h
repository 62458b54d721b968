#pragma once

#include "controls/Control.h"

#include <QImage>

namespace controls {

// Shows an image scaled down proportionally to fit and centred.
class ImageView : public Control {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }

    // Views here draw top-left down; the flag tells the owner which way
    // its own coordinates run.
    virtual bool isFlipped() const { return false; }

    // Where the image is drawn.
    QRectF imageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    bool m_editable = false;
};

// An image view whose coordinates run from the top left.
class HVFlippedImageView : public ImageView {
    Q_OBJECT
public:
    using ImageView::ImageView;
    bool isFlipped() const override { return true; }
};

} // namespace controls
