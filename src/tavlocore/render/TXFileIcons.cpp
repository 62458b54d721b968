#include "tavlocore/render/TXFileIcons.h"

#include <QCoreApplication>
#include <QHash>
#include <QIcon>
#include <QImageReader>
#include <QMimeDatabase>
#include <QThread>

#include <mutex>

namespace tavlocore {

namespace {

const QString kGenericIconPath = QStringLiteral(":/tavlocore/GenericFile.svg");
// An empty theme name stands for the generic icon in the kept pictures.
const QString kGenericKey;

// A few sizes keep the kept pictures few however the canvas is zoomed.
int bucketedSide(int side)
{
    for (int size : {16, 32, 48, 64, 128})
        if (side <= size)
            return size;
    return 256;
}

bool isMainThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

std::mutex g_mutex;
QHash<QString, QImage> g_icons;

QString keyOf(const QString& name, int side)
{
    return name + QLatin1Char('@') + QString::number(side);
}

QImage readGenericIcon(int side)
{
    QImageReader reader(kGenericIconPath);
    reader.setScaledSize(QSize(side, side));
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The theme's icon for the type, null when the theme has none.
QImage themeIcon(const QMimeType& type, int side)
{
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull())
        return {};
    QImage image = icon.pixmap(QSize(side, side)).toImage();
    // A theme with smaller icons only still fills the figure's icon square.
    if (!image.isNull() && image.size() != QSize(side, side))
        image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

TXFileIcons& TXFileIcons::shared()
{
    static TXFileIcons icons;
    return icons;
}

QImage TXFileIcons::genericIcon(int side)
{
    const int size = bucketedSide(side);
    const QString key = keyOf(kGenericKey, size);
    {
        std::lock_guard lock(g_mutex);
        if (const auto kept = g_icons.constFind(key); kept != g_icons.constEnd())
            return kept.value();
    }
    const QImage image = readGenericIcon(size);
    std::lock_guard lock(g_mutex);
    g_icons.insert(key, image);
    return image;
}

QImage TXFileIcons::iconForFileName(const QString& fileName, int side)
{
    const int size = bucketedSide(side);
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    const QString key = keyOf(type.name(), size);
    {
        std::lock_guard lock(g_mutex);
        if (const auto kept = g_icons.constFind(key); kept != g_icons.constEnd())
            return kept.value();
    }
    // The icon loader and pixmaps belong to the main thread.
    if (!isMainThread())
        return genericIcon(size);
    QImage image = themeIcon(type, size);
    if (image.isNull())
        image = genericIcon(size);
    std::lock_guard lock(g_mutex);
    g_icons.insert(key, image);
    return image;
}

void TXFileIcons::clear()
{
    std::lock_guard lock(g_mutex);
    g_icons.clear();
}

} // namespace tavlocore
