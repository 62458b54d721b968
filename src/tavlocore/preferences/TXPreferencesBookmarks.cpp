/*
 * Hands out one fixed list of seven bookmark colours, built on the first call and returned by
 * value each time.
 */
#include "tavlocore/preferences/TXPreferences.h"

namespace tavlocore {

QList<QColor> TXPreferences::bookmarkColors()
{
    static const QList<QColor> colors = {
        QColor(231, 76, 60),  QColor(243, 156, 18), QColor(241, 196, 15), QColor(46, 204, 113),
        QColor(52, 152, 219), QColor(155, 89, 182), QColor(149, 165, 166),
    };
    return colors;
}

} // namespace tavlocore
