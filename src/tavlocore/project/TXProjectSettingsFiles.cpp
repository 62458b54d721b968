/*
 * Keeps the project's picture as PNG bytes in a project setting, and hands the preferences calls
 * on with the project's location. Both writers do nothing on a read-only project.
 */
#include "tavlocore/project/TXProject.h"

#include "platform/NotificationCenter.h"

#include <QBuffer>

namespace tavlocore {

namespace {

const QString kSettingProjectImage = QStringLiteral("Project Image");

} // namespace

QImage TXProject::projectImage() const
{
    const QByteArray data = setting(kSettingProjectImage).toByteArray();
    if (data.isEmpty())
        return {};
    QImage image;
    // Bytes that are not a PNG leave the image null, which callers see just as they see a missing
    // picture.
    image.loadFromData(data, "PNG");
    return image;
}

void TXProject::setProjectImage(const QImage& image)
{
    if (isReadOnly())
        return;
    QByteArray data;
    if (!image.isNull()) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        // A picture that cannot be encoded leaves the stored one as it was.
        if (!image.save(&buffer, "PNG"))
            return;
    }
    if (setting(kSettingProjectImage).toByteArray() == data)
        return;
    // The setting is written before the notification goes out, so observers that read the picture
    // back get the new one.
    setSetting(kSettingProjectImage, data.isEmpty() ? QVariant() : QVariant(data));
    platform::NotificationCenter::defaultCenter().postNotificationName(kTXProjectImageChanged, this);
}

QVariantMap TXProject::projectPreferences() const
{
    return projectPreferencesForProjectAtPath(location());
}

bool TXProject::saveProjectPreferences(const QVariantMap& preferences)
{
    if (isReadOnly())
        return false;
    return saveProjectPreferencesForProjectAtPath(preferences, location());
}

} // namespace tavlocore
