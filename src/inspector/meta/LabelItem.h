#pragma once

#include <QColor>
#include <QString>

namespace inspector {

// One row of the organizer labels table: a label's name and colour as the
// project gives them; row 0 is "no label".
class LabelItem {
public:
    static LabelItem itemWithTitleColor(const QString& title, const QColor& color);

    const QString& title() const { return m_title; }
    const QColor& color() const { return m_color; }

private:
    QString m_title;
    QColor m_color;
};

} // namespace inspector
