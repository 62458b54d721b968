#pragma once

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QVariant>

#include <optional>

class QComboBox;
class QPainter;
class QWidget;

namespace controls {

// Draws a pop-up button's title as plain text centred vertically, without
// the " (default)" suffix that marks the default item. The cell's
// represented object names the default item: the item whose data (a
// string) equals it.
class TXPlainTitlePopUpButtonCell : public QObject {
    Q_OBJECT
public:
    enum class ControlSize { Regular, Small, Mini };

    explicit TXPlainTitlePopUpButtonCell(QObject* parent = nullptr);

    QVariant representedObject() const { return m_representedObject; }
    void setRepresentedObject(const QVariant& object) { m_representedObject = object; }
    std::optional<QFont> font() const { return m_font; }
    void setFont(const std::optional<QFont>& font) { m_font = font; }
    ControlSize controlSize() const { return m_controlSize; }
    void setControlSize(ControlSize size) { m_controlSize = size; }

    // Takes the place of the pop-up's own title drawing.
    void installInPopUpButton(QComboBox* popUpButton);

    // The text that is drawn for a title.
    QString titleForDrawingInView(const QString& title, const QWidget* controlView) const;
    QFont titleFont() const;
    // Draws the title and answers the rectangle it was drawn in.
    QRectF drawTitleWithFrameInView(QPainter* painter, const QString& title, const QRectF& frame,
                                    QWidget* controlView) const;
    QRectF titleRectWithFrameInView(const QRectF& frame, const QWidget* controlView) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVariant m_representedObject;
    std::optional<QFont> m_font;
    ControlSize m_controlSize = ControlSize::Regular;
    QPointer<QComboBox> m_popUpButton;
};

} // namespace controls
