#pragma once

#include <QString>
#include <QStringList>

namespace viewers {

// What a file is, by its contents and its name, for choosing the view that
// shows it. `name` is the file's name where the path does not carry it (a
// file stored under another name); empty takes the path's.
bool isTextFile(const QString& path, const QString& name = {});
bool isImageFile(const QString& path);
bool isHTMLFile(const QString& path, const QString& name = {});

// The lower-case extensions of a comma-separated list, entries as they
// stand: " doc" stays " doc" and so matches nothing.
QStringList extensionList(const QString& commaSeparated);

} // namespace viewers
