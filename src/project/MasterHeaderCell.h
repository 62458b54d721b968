#pragma once

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <optional>

class QHeaderView;
class QPainter;
class QPalette;

namespace project {

// Draws the masters list's column header: no fill of its own, so the
// panel's colour shows through, and its string in the disabled text colour,
// centred vertically by the font's metrics.
class MasterHeaderCell : public QObject {
    Q_OBJECT
public:
    explicit MasterHeaderCell(const QString& string, QObject* parent = nullptr);

    QString stringValue() const { return m_string; }
    void setStringValue(const QString& string) { m_string = string; }
    // Without a font of its own the cell draws in the application's font.
    std::optional<QFont> font() const { return m_font; }
    void setFont(const std::optional<QFont>& font) { m_font = font; }
    QFont drawingFont() const;

    // The frame's x and width, the string's height, centred vertically.
    QRect titleRectForBounds(const QRect& frame) const;
    void drawWithFrame(QPainter& painter, const QRect& frame, const QPalette& palette) const;

    // Takes over the painting of the header's sections.
    void installOn(QHeaderView* header);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_string;
    std::optional<QFont> m_font;
    QPointer<QHeaderView> m_header;
};

} // namespace project
