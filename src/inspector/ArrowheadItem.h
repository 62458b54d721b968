#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace inspector {

// One row of an arrowhead table: a line-end decoration (empty for none),
// plain or filled, with its sample.
class ArrowheadItem {
public:
    static ArrowheadItem itemWithClassNameImageIsFilledTooltip(const QString& className, const QImage& image,
                                                               bool filled, const QString& tooltip);

    const QString& className() const { return m_className; }
    const QImage& image() const { return m_image; }
    bool isFilled() const { return m_filled; }
    const QString& tooltip() const { return m_tooltip; }

    // Whether the row is the one the selected lines share: the same class and
    // filled state, or, for the row without arrowhead, no class at all. Lines
    // of different classes share no row.
    bool isCommonWithClassNameFilledMixed(const QString& commonClassName, bool commonFilled, bool mixed) const;

private:
    QString m_className;
    QImage m_image;
    bool m_filled = false;
    QString m_tooltip;
};

// The decorations in table order, the empty name (none) first.
const QStringList& arrowheadClassNames();

// The rows of the head or the tail table: each decoration, and its filled
// variant when it has one, drawn at that end of a line.
std::vector<ArrowheadItem> makeArrowheadItems(bool head);

} // namespace inspector
