#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

namespace tavlo::journeys {

// Stands in for the desktop's default applications: every local file the
// program hands to the desktop is recorded instead of opened.
class DesktopFileOpenings : public QObject {
    Q_OBJECT
public:
    DesktopFileOpenings() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~DesktopFileOpenings() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace tavlo::journeys
