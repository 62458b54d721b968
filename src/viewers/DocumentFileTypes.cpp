/*
 * Sorts files into text, image and HTML by asking Qt's MIME database and image readers. The text
 * and HTML checks share mimeTypeOf, which weighs name and contents together for files and uses the
 * name alone for folders.
 */
#include "viewers/DocumentFileTypes.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QMimeType>

namespace viewers {

namespace {

QMimeType mimeTypeOf(const QString& path, const QString& name)
{
    const QString named = name.isEmpty() ? QFileInfo(path).fileName() : name;
    // An RTFD package is a folder; its type goes by its name.
    if (QFileInfo(path).isDir())
        return QMimeDatabase().mimeTypeForFile(named, QMimeDatabase::MatchExtension);
    QFile file(path);
    // The database opens the file itself for the lookup; if that fails, the name alone decides.
    return QMimeDatabase().mimeTypeForFileNameAndData(named, &file);
}

} // namespace

bool isTextFile(const QString& path, const QString& name)
{
    // RTFD, a folder or its flat form, goes by its name.
    if (QFileInfo(name.isEmpty() ? path : name).suffix().compare(QLatin1String("rtfd"), Qt::CaseInsensitive) == 0)
        return QFileInfo(path).isDir() || QFileInfo(path).isFile();
    if (QFileInfo(path).isDir())
        return false;
    // HTML passes this test as well, since Qt treats text types as kinds of text/plain. A caller
    // that wants HTML apart has to ask isHTMLFile first.
    const QMimeType type = mimeTypeOf(path, name);
    return type.inherits(QStringLiteral("text/plain")) || type.name() == QLatin1String("text/rtf")
           || type.name() == QLatin1String("application/rtf");
}

bool isImageFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    // Only the format is detected here, without decoding the pixels, so a damaged image can pass
    // and still fail to load later.
    return !QImageReader::imageFormat(path).isEmpty();
}

bool isHTMLFile(const QString& path, const QString& name)
{
    return QFileInfo(path).isFile() && mimeTypeOf(path, name).name() == QLatin1String("text/html");
}

QStringList extensionList(const QString& commaSeparated)
{
    QStringList list;
    // Empty entries are dropped: "DOC,,pdf" gives "doc" and "pdf".
    for (const QString& entry : commaSeparated.split(QLatin1Char(','), Qt::SkipEmptyParts))
        list << entry.toLower();
    return list;
}

} // namespace viewers
