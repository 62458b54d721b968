#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The animated transitions between two pictures, by the names settings and
// idea spaces store them under.
inline const QString kTransitionFade = QStringLiteral("fade");
inline const QString kTransitionMoveIn = QStringLiteral("moveIn");
inline const QString kTransitionPush = QStringLiteral("push");
inline const QString kTransitionReveal = QStringLiteral("reveal");

inline QStringList transitionNames()
{
    return {kTransitionFade, kTransitionMoveIn, kTransitionPush, kTransitionReveal};
}

} // namespace platform
