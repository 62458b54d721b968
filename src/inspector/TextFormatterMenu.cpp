/*
 * Reads a property list of number formats and shows it as a pop-up, with tags and item data that
 * tell the entries apart. Bytes are read under a size limit, parsed, and turned into entries
 * titled by a rendered sample. An absent result means no list could be had and an empty one means
 * a list without usable formats, and the pop-up keeps the two apart.
 */
#include "inspector/TextFormatterMenu.h"

#include "inspector/meta/EditCustomKeyController.h"

#include "platform/Localization.h"
#include "platform/PropertyList.h"
#include "tavlocore/meta/TXCustomDataKey.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXProjectDataManager.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSet>

namespace inspector {

namespace {

using Key = tavlocore::TXCustomDataKey;

// The formats' file is no larger than a project's data file may be.
constexpr qint64 kMaximumFileBytes = tavlocore::TXProjectDataManager::kMaximumFileSize;

std::optional<QByteArray> readBytes(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaximumFileBytes)
        return std::nullopt;
    // One byte more than the limit is asked for, so a file that grew after the size check above is
    // still noticed and refused instead of being cut short.
    QByteArray data = file.read(kMaximumFileBytes + 1);
    if (data.size() > kMaximumFileBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return data;
}

QString pathInFolder(const QString& folder)
{
    return folder.isEmpty() ? QString() : QDir(folder).filePath(kTextFormattersFileName);
}

std::optional<std::vector<TextFormatterEntry>> formattersFromData(const QByteArray& data)
{
    const QVariant root = platform::propertyListFromData(data);
    if (!root.isValid())
        return std::nullopt;
    std::vector<TextFormatterEntry> entries;
    const QVariant list = root.typeId() == QMetaType::QVariantMap ? root.toMap().value(kTextFormattersListKey)
                                                                  : QVariant();
    // A valid property list without the expected array counts as an empty list, not as a failure,
    // so the pop-up still gets the separator of the formats section.
    if (list.typeId() != QMetaType::QVariantList)
        return entries;
    QSet<QString> uuids;
    for (const QVariant& element : list.toList()) {
        // The limit counts accepted entries; skipped records do not use it up.
        if (qsizetype(entries.size()) >= tavlocore::TXCustomDataKeyManager::kMaximumKeys)
            break;
        const std::optional<Key> key = Key::customDataKeyWithPropertyListRepresentation(element);
        // 7 reads as a style but is none of the formatter's.
        if (!key || key->numberStyle() == 7 || uuids.contains(key->uuid()))
            continue;
        const QString title =
            key->formattedStringWithValue(EditCustomKeyController::sampleNumberForNumberStyle(key->numberStyle()));
        if (title.isEmpty())
            continue;
        // Recorded only once the format has rendered a sample, so a record dropped for an empty
        // title does not block a later one with the same UUID.
        uuids.insert(key->uuid());
        entries.push_back({title, element.toMap()});
    }
    return entries;
}

} // namespace

std::optional<std::vector<TextFormatterEntry>> readTextFormattersFile(const QString& path)
{
    const std::optional<QByteArray> data = readBytes(path);
    return data ? formattersFromData(*data) : std::nullopt;
}

std::optional<std::vector<TextFormatterEntry>> readTextFormatters(const QString& personalRepository,
                                                                  const QString& bundledRepository)
{
    std::optional<QByteArray> data = readBytes(pathInFolder(personalRepository));
    // The bundled file is used only when the personal one cannot be read as bytes. A personal file
    // that reads but does not parse ends in nullopt, without this fallback.
    if (!data)
        data = readBytes(pathInFolder(bundledRepository));
    return data ? formattersFromData(*data) : std::nullopt;
}

std::optional<std::vector<TextFormatterEntry>> readTextFormatters()
{
    const tavlocore::TXRepositoryManager& repositories = tavlocore::TXRepositoryManager::repositoryManager();
    return readTextFormatters(repositories.personalPath(), repositories.bundledPath());
}

void fillTextFormatterPopUp(QComboBox* popUp, const std::optional<std::vector<TextFormatterEntry>>& entries)
{
    if (!popUp)
        return;
    popUp->clear();
    popUp->addItem(platform::localizedString("None"));
    popUp->setItemData(0, 0, kTextFormatterTagRole);
    if (entries) {
        popUp->insertSeparator(popUp->count());
        for (const TextFormatterEntry& entry : *entries) {
            popUp->addItem(entry.title, entry.formatter);
            popUp->setItemData(popUp->count() - 1, 0, kTextFormatterTagRole);
        }
    }
    popUp->insertSeparator(popUp->count());
    popUp->addItem(platform::localizedString("Custom..."));
    popUp->setItemData(popUp->count() - 1, kTextFormatterCustomTag, kTextFormatterTagRole);
}

int textFormatterTagOfItem(const QComboBox* popUp, int index)
{
    // Separators carry no tag, and an invalid variant converts to 0, so they answer like an
    // ordinary item.
    return popUp && index >= 0 && index < popUp->count() ? popUp->itemData(index, kTextFormatterTagRole).toInt()
                                                         : 0;
}

int indexOfTextFormatter(const QComboBox* popUp, const std::optional<QVariantMap>& formatter)
{
    if (!popUp || !formatter)
        return 0;
    int custom = 0;
    // The loop notes where the custom item is and goes on looking for an equal dictionary. With
    // two formats the items are None 0, separator 1, formats 2 and 3, separator 4, custom 5: a
    // formatter equal to the second gives 3, an unlisted one gives 5.
    for (int index = 0; index < popUp->count(); ++index) {
        if (textFormatterTagOfItem(popUp, index) == kTextFormatterCustomTag)
            custom = index;
        else if (const QVariant data = popUp->itemData(index);
                 data.typeId() == QMetaType::QVariantMap && data.toMap() == *formatter)
            return index;
    }
    return custom;
}

} // namespace inspector
