#pragma once

#include "controls/HVZoomScrollView.h"

#include <QImage>
#include <QString>

namespace controls {
class HVClipView;
class HVFlippedImageView;
} // namespace controls

namespace viewers {

// An image file at its own size in a zoomable scroll view.
class ImageDocumentView : public controls::HVZoomScrollView {
    Q_OBJECT
public:
    explicit ImageDocumentView(QWidget* parent = nullptr);

    // False when the file holds no image that loads.
    bool openFile(const QString& path, QString* error = nullptr);
    QString filePath() const { return m_path; }
    QImage image() const;
    // Small images sit in the middle of the view instead of the top left.
    void setCentersImage(bool centers);

private:
    controls::HVClipView* m_clip = nullptr;
    controls::HVFlippedImageView* m_imageView = nullptr;
    QString m_path;
};

} // namespace viewers
