#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

namespace tavlo::test {

// Stands in for the desktop's browser and mail program: every web and mail
// address the program hands to the desktop is recorded instead of opened.
class DesktopAddressRecorder : public QObject {
    Q_OBJECT
public:
    DesktopAddressRecorder()
    {
        for (const char* scheme : kSchemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~DesktopAddressRecorder() override
    {
        for (const char* scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }

private:
    static constexpr const char* kSchemes[] = {"https", "http", "mailto"};
};

} // namespace tavlo::test
