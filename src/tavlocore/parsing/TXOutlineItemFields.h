#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace tavlocore {

// Fields of an outline item that other programs' files hold in one
// attribute, read and written the same way by every format.

// Only a web address becomes an item's link, as a double click opens it.
inline QString outlineWebLink(const QString& value)
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return QString();
    const QUrl url(trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        return trimmed;
    return QString();
}

// A comma parts the names of such a field, so none stays inside a name.
inline QString commaSeparatedTagNames(const QStringList& tagNames)
{
    QStringList names;
    for (const QString& name : tagNames) {
        const QString cleaned = QString(name).remove(QLatin1Char(',')).trimmed();
        if (!cleaned.isEmpty())
            names.append(cleaned);
    }
    return names.join(QLatin1Char(','));
}

} // namespace tavlocore
