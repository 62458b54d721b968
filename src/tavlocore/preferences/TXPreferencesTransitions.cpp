#include "tavlocore/preferences/TXPreferences.h"

#include "platform/Transitions.h"

namespace tavlocore {

namespace {

// Older versions wrote the names with the system framework's prefix, in
// title case or with spaces ("Move In").
QString currentTransitionName(const QString& stored)
{
    QString name = stored.trimmed();
    const QLatin1String prefix("kCATransition");
    if (name.startsWith(prefix, Qt::CaseInsensitive))
        name = name.mid(prefix.size());
    name.remove(QLatin1Char(' '));
    name.remove(QLatin1Char('_'));
    name.remove(QLatin1Char('-'));
    for (const QString& current : platform::transitionNames())
        if (name.compare(current, Qt::CaseInsensitive) == 0)
            return current;
    return QString();
}

} // namespace

void TXPreferences::checkForDeprecatedTransitionOfTypeSpecifier(qint32* type, QString* specifier)
{
    if (!type || !specifier || *type == kTXTransitionTypeDefault)
        return;
    if (specifier->trimmed().isEmpty()) {
        // An animation needs a name to run; without one there is none.
        if (*type != kTXTransitionTypeNone)
            *type = kTXTransitionTypeNone;
        specifier->clear();
        return;
    }
    const QString name = currentTransitionName(*specifier);
    // A name no version knew is left for whoever reads it to ignore.
    if (name.isEmpty())
        return;
    if (*type == kTXTransitionTypeNone) {
        specifier->clear();
        return;
    }
    *type = kTXTransitionTypeAnimated;
    *specifier = name;
}

} // namespace tavlocore
