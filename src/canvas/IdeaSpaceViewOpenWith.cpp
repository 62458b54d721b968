/*
 * Hands the files of the selected figures, or the sync file of a single selected asset figure, to
 * the application named by the menu item that sent the action. Both actions end in
 * openFilesWithApplication, which does nothing without a file or an application.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/menus/OpenWithFiles.h"

#include "tavlocore/figures/TXAssetFigure.h"

#include "hvcore/Alerts.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/OpenWithApplications.h"

namespace canvas {

namespace {

// The application an Open With item names; empty for any other sender.
QString applicationOfSender(QObject* sender)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    // The type is checked first because QVariant would also turn other values, such as numbers,
    // into a string.
    if (!item || item->representedObject().typeId() != QMetaType::QString)
        return QString();
    return item->representedObject().toString();
}

void openFilesWithApplication(const QList<QUrl>& files, const QString& application)
{
    if (files.isEmpty() || application.isEmpty())
        return;
    QString error;
    if (!platform::launchApplicationWithURLs(application, files, &error))
        hvcore::HVRunWarningAlert(platform::localizedString("Open With Error"), error);
}

} // namespace

void IdeaSpaceView::openWith(QObject* sender)
{
    const QString application = applicationOfSender(sender);
    QList<QUrl> files;
    for (const auto& figure : tavlocore::flattenFigures(selectedFigures())) {
        // Figures without a file are skipped, so a mixed selection still opens the files it has.
        if (const QUrl file = fileOfFigure(*figure); !file.isEmpty())
            files.append(file);
    }
    openFilesWithApplication(files, application);
}

void IdeaSpaceView::openSyncFileWith(QObject* sender)
{
    const auto figure = singleSelectedAssetFigure();
    const QUrl syncFile = figure ? figure->syncFile() : QUrl();
    // An empty URL is not a local file, so having no single asset figure selected ends here too.
    if (syncFile.isLocalFile())
        openFilesWithApplication({syncFile}, applicationOfSender(sender));
}

} // namespace canvas
