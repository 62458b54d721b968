#pragma once

#include <QString>
#include <QUrl>

// What alerts say about the files and links handed to the application.
namespace app {

// How an alert names a URL: a file by its path with the home folder as "~",
// anything else as written, long text cut in the middle so that the alert
// stays readable.
QString displayTextForURL(const QUrl& url);

QString cannotOpenItemTitle();

// Nothing is at the file URL.
void alertItemNotFound(const QUrl& url);

} // namespace app
