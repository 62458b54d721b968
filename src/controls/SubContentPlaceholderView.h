#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace controls {

// Fills an empty content pane: a large image centred at one third of the
// height and a message below it.
class SubContentPlaceholderView : public QWidget {
    Q_OBJECT
public:
    explicit SubContentPlaceholderView(QWidget* parent = nullptr);

    QString displayMessage() const { return m_displayMessage; }
    // Both setters always redraw.
    void setDisplayMessage(const QString& message);
    QImage displayImage() const { return m_displayImage; }
    void setDisplayImage(const QImage& image);

    // Where the image and the message go in bounds of that size; the
    // message rectangle is empty when it has no text to show.
    QRectF imageRect(const QSizeF& bounds) const;
    QRectF messageRect(const QSizeF& bounds) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont messageFont() const;

    QString m_displayMessage;
    QImage m_displayImage;
};

} // namespace controls
