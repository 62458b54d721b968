#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace tavlo::journeys {

// Stands in for the desktop's default applications: every address of the
// schemes (local files unless told) that the program hands to the desktop
// is recorded instead of opened.
class DesktopFileOpenings : public QObject {
    Q_OBJECT
public:
    explicit DesktopFileOpenings(const QStringList& schemes = {QStringLiteral("file")})
        : m_schemes(schemes)
    {
        for (const QString& scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~DesktopFileOpenings() override
    {
        for (const QString& scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }

private:
    QStringList m_schemes;
};

} // namespace tavlo::journeys
