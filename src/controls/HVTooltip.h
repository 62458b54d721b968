#pragma once

#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QString>

namespace controls {

// The one floating tooltip the canvas shows beside the pointer: plain text
// of several lines, moved with the pointer while it stays up.
class HVTooltip {
public:
    static HVTooltip& sharedTooltip();

    // Shows the text (plain, never markup) just below and right of the
    // point, in global coordinates; an empty text hides the tooltip.
    void setStringAtGlobalPoint(const QString& text, const QPoint& globalPoint);
    // Follows the pointer while shown.
    void setPositionWithGlobalPointIfNeeded(const QPoint& globalPoint);
    static void remove();

    bool isShown() const;
    QString string() const;
    // The window, while one was made.
    QLabel* window() const { return m_label.data(); }

private:
    HVTooltip() = default;
    void placeAt(const QPoint& globalPoint);

    QPointer<QLabel> m_label;
};

} // namespace controls
