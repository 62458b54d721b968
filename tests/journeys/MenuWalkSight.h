#pragma once

// What a user could see of the running application at one moment: its
// windows and what they show, the alerts and panels it asked, the addresses
// it handed to the desktop, the documents' edited state,
// the undo stacks' titles, the clipboard and the files it wrote. Two sights
// that differ tell that a command did something.
#include "platform/Document.h"
#include "platform/DocumentControllerBase.h"
#include "platform/UndoManager.h"
#include "DesktopFileOpenings.h"
#include "support/AlertResponder.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDirIterator>
#include <QMenu>
#include <QMimeData>
#include <QStringList>
#include <QWidget>

namespace tavlo::journeys {

struct MenuWalkSight {
    QStringList windows;
    QStringList pictures;
    QStringList documents;
    QStringList clipboard;
    QStringList files;
    QString focus;
    qsizetype asked = 0;
    int addresses = 0;

    bool operator==(const MenuWalkSight&) const = default;

    // The first part that differs, for the failure message.
    QString differenceFrom(const MenuWalkSight& other) const
    {
        if (windows != other.windows)
            return QStringLiteral("windows");
        if (asked != other.asked)
            return QStringLiteral("alerts and panels");
        if (addresses != other.addresses)
            return QStringLiteral("desktop addresses");
        if (documents != other.documents)
            return QStringLiteral("documents");
        if (clipboard != other.clipboard)
            return QStringLiteral("clipboard");
        if (files != other.files)
            return QStringLiteral("files");
        if (focus != other.focus)
            return QStringLiteral("focus");
        if (pictures != other.pictures)
            return QStringLiteral("what a window shows");
        return QString();
    }

    static MenuWalkSight take(const platform::DocumentControllerBase& documents, const DesktopFileOpenings& desktop,
                              const QList<platform::UndoManager*>& undoStacks)
    {
        MenuWalkSight sight;
        for (platform::UndoManager* undo : undoStacks)
            sight.documents << undo->undoMenuItemTitle() + QLatin1Char('/') + undo->redoMenuItemTitle();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // An open menu is the walk's own doing; a tip comes and goes with the pointer.
            if (!window->isVisible() || qobject_cast<QMenu*>(window) || window->inherits("QTipLabel"))
                continue;
            sight.windows << QStringLiteral("%1 %2 %3 %4x%5")
                                 .arg(QString::fromLatin1(window->metaObject()->className()), window->windowTitle())
                                 .arg(quintptr(window))
                                 .arg(window->width())
                                 .arg(window->height());
            const QImage picture = window->grab().toImage();
            sight.pictures << QString::fromLatin1(
                QCryptographicHash::hash(QByteArrayView(picture.constBits(), picture.sizeInBytes()),
                                         QCryptographicHash::Sha1)
                    .toHex());
        }
        const test::AlertResponder& responder = test::AlertResponder::shared();
        sight.asked = responder.alerts().size() + responder.panels().size() + responder.printPanels().size();
        sight.addresses = int(desktop.opened.size());
        for (platform::Document* document : documents.documents()) {
            platform::UndoManager* undo = document->undoManager();
            sight.documents << QStringLiteral("%1 %2 %3 %4")
                                   .arg(document->fileURL().toString(), document->isDocumentEdited() ? "edited" : "saved",
                                        undo ? undo->undoMenuItemTitle() : QString(),
                                        undo ? undo->redoMenuItemTitle() : QString());
        }
        if (const QMimeData* data = QApplication::clipboard()->mimeData())
            for (const QString& format : data->formats())
                sight.clipboard << format + QLatin1Char(' ')
                                       + QString::fromLatin1(
                                           QCryptographicHash::hash(data->data(format), QCryptographicHash::Sha1).toHex());
        QDirIterator files(test::TestEnvironment::root(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QFileInfo file = files.nextFileInfo();
            // The font cache and the test's own logs change on their own.
            if (file.filePath().contains(QLatin1String("fontconfig")))
                continue;
            sight.files << QStringLiteral("%1 %2 %3").arg(file.filePath()).arg(file.size()).arg(
                file.lastModified().toMSecsSinceEpoch());
        }
        sight.files.sort();
        if (QWidget* focused = QApplication::focusWidget())
            sight.focus = QStringLiteral("%1 %2").arg(QString::fromLatin1(focused->metaObject()->className()))
                              .arg(quintptr(focused));
        return sight;
    }
};

} // namespace tavlo::journeys
