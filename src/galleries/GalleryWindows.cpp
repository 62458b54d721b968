/*
 * Shows a gallery window identified by its object name, reusing one that exists and otherwise
 * building a new one, which deletes itself when closed.
 */
#include "galleries/GalleryWindows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace galleries {

QWidget* showGalleryWindow(const QString& objectName, const QString& title)
{
    QWidget* window = nullptr;
    for (QWidget* candidate : QApplication::topLevelWidgets())
        if (candidate->objectName() == objectName)
            window = candidate;
    if (!window) {
        window = new QWidget(nullptr, Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setObjectName(objectName);
        window->resize(720, 520);
        // A centre of (960, 540) less the window's own (359, 259) puts its corner at (601, 281).
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            window->move(screen->availableGeometry().center() - window->rect().center());
    }
    window->setWindowTitle(title);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace galleries
