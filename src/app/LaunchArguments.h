#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace app {

// The URL the text is written as: a scheme of at least two characters,
// written in lower case as schemes are registered, then the rest. Empty for
// anything else, so "C:notes" and "TAVLO://…" read as paths, not links.
QUrl urlWrittenAs(const QString& text);

// What a command-line item names, resolved against the given working
// folder: the file or folder of that name when there is one; else a link
// of a scheme this program opens (tavlo, file, http, https, mailto) as
// written, a file URL's relative path made absolute; else the file at the
// path.
QUrl urlForArgument(const QString& argument, const QString& workingFolder);

// Each item resolved against this process's working folder.
QList<QUrl> urlsForArguments(const QStringList& arguments);

// Whether the text is a link of a scheme this program opens that needs no
// working folder to be understood, as arguments must be when they reach
// another process.
bool isAbsoluteURLText(const QString& text);

} // namespace app
