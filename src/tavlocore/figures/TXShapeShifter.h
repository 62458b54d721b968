#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace tavlocore {

// An outline shape, named as the shape classes "TX%@Shifter" are: the
// figure stores the internal name ("Rectangle", "Oval", …).
class TXShapeShifter {
public:
    // The 36 built-in names, in menu order.
    static const QStringList& builtInShapeNames();
    // Accepts the internal name or the class name ("TXOvalShifter"); null for
    // a name nobody knows.
    static const TXShapeShifter* shapeShifterWithName(const QString& name);
    // The internal name for a class name, or the name itself.
    static QString internalNameForName(const QString& name);
    static QString defaultShapeName() { return QStringLiteral("Rectangle"); }

    QString internalName() const { return m_name; }
    QString className() const { return QStringLiteral("TX%1Shifter").arg(m_name); }
    QString displayableName() const;
    bool canChangeWithCornerRadius() const;
    // The outline in `bounds`; `cornerRadius` applies where the shape takes one.
    QPainterPath bezierPathWithBounds(const QRectF& bounds, double cornerRadius = 0) const;

private:
    explicit TXShapeShifter(const QString& name)
        : m_name(name)
    {
    }

    QString m_name;
};

} // namespace tavlocore
