/*
 * Reads and writes a JSON file of recent shares and custom sharing actions, and derives new maps
 * or lists from its content. The reader tells a missing file from a damaged one, and the writer
 * uses that to move a damaged file aside before replacing it. The remaining functions work on maps
 * in memory, so a changed map reaches the disk when the caller passes it to
 * writeSharingInfoFile().
 */
#include "project/SharingInfo.h"

#include "canvas/CustomShareLinks.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace project {

namespace {

bool renameAside(const QString& path, QString* error)
{
    // Takes the first free name: ".damaged", then ".damaged-2", ".damaged-3" and so on, so earlier
    // copies survive.
    QString aside = path + QStringLiteral(".damaged");
    for (int number = 2; QFileInfo::exists(aside); ++number)
        aside = path + QStringLiteral(".damaged-%1").arg(number);
    QFile file(path);
    if (file.rename(aside))
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace

SharingInfoFile readSharingInfoFile(const QString& path)
{
    SharingInfoFile result;
    QFile file(path);
    result.exists = file.exists();
    if (!result.exists)
        return result;
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSharingInfoFileBytes) {
        result.damaged = true;
        return result;
    }
    // Asks for one byte above the limit, so a file that grew after the size check is still noticed
    // and not parsed as a cut-off text.
    const QByteArray data = file.read(kMaxSharingInfoFileBytes + 1);
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parse);
    if (data.size() > kMaxSharingInfoFileBytes || parse.error != QJsonParseError::NoError || !document.isObject()) {
        result.damaged = true;
        return result;
    }
    result.info = document.object().toVariantMap();
    return result;
}

bool writeSharingInfoFile(const QString& path, const QVariantMap& info, QString* error)
{
    // A missing file is not damaged and is simply created. If the rename fails, nothing is written
    // and the damaged file stays in place.
    if (readSharingInfoFile(path).damaged && !renameAside(path, error))
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray data = QJsonDocument(QJsonObject::fromVariantMap(info)).toJson(QJsonDocument::Indented);
    return platform::writeFileAtomically(path, data, error);
}

QVariantMap sharingInfoWithRecentShare(const QVariantMap& info, const QVariantMap& entry, int max)
{
    QVariantMap result = info;
    QVariantList recents = info.value(kSharingRecentsKey).toList();
    const QString title = entry.value(kRecentShareTitleKey).toString();
    for (qsizetype i = 0; i < recents.size(); ++i)
        if (recents.at(i).toMap().value(kRecentShareTitleKey).toString() == title) {
            // Stopping at once keeps the shifted indexes from mattering; just the first entry with
            // the title is removed.
            recents.removeAt(i);
            break;
        }
    recents.prepend(entry);
    // With max 5, a sixth entry pushes out the last one. A negative max counts as 0 and empties
    // the list.
    if (recents.size() > max)
        recents.resize(std::max(max, 0));
    result.insert(kSharingRecentsKey, recents);
    return result;
}

QVariantList recentSharesOf(const QVariantMap& info)
{
    QVariantList recents;
    for (const QVariant& entry : info.value(kSharingRecentsKey).toList())
        if (entry.typeId() == QMetaType::QVariantMap)
            recents.append(entry);
    return recents;
}

QVariantList customSharingActionsForType(const QVariantMap& info, const QString& type)
{
    QVariantList actions;
    for (const QVariant& action : info.value(kSharingCustomKey).toList()) {
        const QVariantMap object = action.toMap();
        const QVariant types = object.value(canvas::kCustomSharingTypesKey);
        // Needed because toStringList() would also turn a plain string into a list of one.
        const bool isList = types.typeId() == QMetaType::QVariantList || types.typeId() == QMetaType::QStringList;
        if (action.typeId() == QMetaType::QVariantMap && isList && types.toStringList().contains(type))
            actions.append(object);
    }
    // Stable, so titles that differ only in case keep their stored order.
    std::stable_sort(actions.begin(), actions.end(), [](const QVariant& a, const QVariant& b) {
        return a.toMap().value(canvas::kCustomSharingTitleKey).toString().compare(
                   b.toMap().value(canvas::kCustomSharingTitleKey).toString(), Qt::CaseInsensitive)
               < 0;
    });
    return actions;
}

} // namespace project
