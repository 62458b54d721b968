#pragma once

#include "../IdeaSpaceViewFakeHost.h"
#include "CopyCommandsTestFixture.h"

#include "hvcore/MailMessage.h"
#include "platform/PrintInfo.h"

#include <QDir>
#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace transfertest {

// A window that records the recent shares, the stencils it is asked to
// write (as a folder holding the title) and the services it is asked to run.
struct SharingHost : IdeaSpaceViewFakeHost {
    void rememberLastSharingInfo(const QVariantMap& entry) override { recentShares.append(entry); }
    platform::PrintInfo documentPrintInfo() const override { return platform::PrintInfo::sharedPrintInfo(); }
    bool writeFigureStencilToURL(const tavlocore::TXFigureList& figures, const QUrl& url, const QString& title,
                                 QString* error) override
    {
        stencils.append({url.toLocalFile(), title, int(figures.size())});
        if (!stencilError.isEmpty()) {
            *error = stencilError;
            return false;
        }
        return QDir().mkpath(url.toLocalFile() + QStringLiteral("/") + title);
    }
    bool shareItemViaService(const canvas::SharedItem& item, const QString& service) override
    {
        services.append({item, service});
        return true;
    }

    struct Stencil {
        QString path;
        QString title;
        int figureCount = 0;
    };
    QList<QVariantMap> recentShares;
    QList<Stencil> stencils;
    QString stencilError;
    QList<std::pair<canvas::SharedItem, QString>> services;
};

// The mail program's arguments, one list per draft; `accepts` answers.
struct MailRecorder {
    MailRecorder()
    {
        hvcore::HVMailMessage::setLauncher([this](const QString&, const QStringList& arguments) {
            drafts.append(arguments);
            return accepts;
        });
    }
    ~MailRecorder() { hvcore::HVMailMessage::setLauncher({}); }

    // The value after the option in the last draft.
    QString last(const char* option) const
    {
        const QStringList arguments = drafts.isEmpty() ? QStringList() : drafts.last();
        const qsizetype at = arguments.indexOf(QString::fromLatin1(option));
        return at >= 0 ? arguments.value(at + 1) : QString();
    }

    QList<QStringList> drafts;
    bool accepts = true;
};

} // namespace transfertest
