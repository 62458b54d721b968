/*
 * Turns lists of styles of one group into property-list bytes and back, checking at each step of
 * reading. readFile tests the path and size, then hands the bytes to readData, which checks
 * format, version and group before stylesFromPropertyList takes the records one by one. A failed
 * check on the outer dictionary ends the read with an error, while a bad record inside the array
 * is merely skipped. Writing runs the other way, from propertyListForStyles through data to
 * writeFile. No state is kept between calls.
 */
#include "tavlocore/styles/TXStyleFile.h"

#include "tavlocore/styles/TXStyleDictionary.h"
#include "tavlocore/styles/TXStyleGroups.h"

#include "platform/AtomicFile.h"
#include "platform/Localization.h"
#include "platform/PropertyList.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

namespace tavlocore {

namespace {

const QString kFormatKey = QStringLiteral("Format");
const QString kFormatVersionKey = QStringLiteral("Format Version");
const QString kGroupKey = QStringLiteral("Group");
const QString kStylesKey = QStringLiteral("Styles");
const QString kUUIDKey = QStringLiteral("UUID");
const QString kNameKey = QStringLiteral("Name");
const QString kStyleKey = QStringLiteral("Style");
const QString kFormat = QStringLiteral("com.quenfar.tavlo.styles");
constexpr qint64 kFormatVersion = 1;
// 4 * 1024 * 1024 is 4194304 bytes, and a file of exactly that size still passes because the
// checks use a strict greater-than. Going past the size fails the whole read, while a longer list
// just stops at 10000 styles and a longer name is cut to 1024 UTF-16 units.
constexpr qint64 kMaximumFileSize = 4 * 1024 * 1024;
constexpr qsizetype kMaximumStyles = 10000;
constexpr qsizetype kMaximumNameLength = 1024;

QString localized(const char* text)
{
    return platform::localizedString(text);
}

// A UUID in its stored form, or empty for text that is none.
QString normalizedUUID(const QVariant& value)
{
    // The length is tested before parsing, so overlong text never reaches the parser. Braced,
    // lower-case or space-padded input comes out as bare upper-case text, the form that exact
    // string comparisons of UUIDs rely on. The null UUID counts as none.
    if (value.typeId() != QMetaType::QString || value.toString().size() > 64)
        return {};
    const QUuid uuid = QUuid::fromString(value.toString().trimmed());
    return uuid.isNull() ? QString() : uuid.toString(QUuid::WithoutBraces).toUpper();
}

} // namespace

TXError TXStyleFile::error(const QString& message)
{
    return TXError::make(kTXStyleErrorDomain, 1, message);
}

QVariantList TXStyleFile::propertyListForStyles(const TXStylePackageList& styles)
{
    QVariantList list;
    for (const TXStylePackage& package : styles)
        list.append(QVariantMap{{kUUIDKey, package.uuid}, {kNameKey, package.name}, {kStyleKey, package.style}});
    return list;
}

TXStylePackageList TXStyleFile::stylesFromPropertyList(const QVariant& list, const QString& group,
                                                       bool keepUnknownStyleKeys)
{
    TXStylePackageList styles;
    if (list.typeId() != QMetaType::QVariantList)
        return styles;
    // The first record with a UUID wins and later ones are dropped. The normalized form is
    // compared, so two records that differ only in letter case or braces count as the same style.
    QSet<QString> seen;
    for (const QVariant& item : list.toList()) {
        if (qsizetype(styles.size()) >= kMaximumStyles)
            break;
        if (item.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap record = item.toMap();
        const QString uuid = normalizedUUID(record.value(kUUIDKey));
        const QVariant style = record.value(kStyleKey);
        if (uuid.isEmpty() || seen.contains(uuid) || style.typeId() != QMetaType::QVariantMap)
            continue;
        // A missing or non-text name does not cost the record: the style is kept with an empty
        // name.
        const QVariant name = record.value(kNameKey);
        seen.insert(uuid);
        styles.push_back(TXStylePackage{
            uuid, name.typeId() == QMetaType::QString ? name.toString().left(kMaximumNameLength) : QString(), group,
            sanitizedStyle(style.toMap(), keepUnknownStyleKeys)});
    }
    return styles;
}

std::optional<TXStyleFile::Contents> TXStyleFile::readData(const QByteArray& data, bool keepUnknownStyleKeys,
                                                           TXError* failure)
{
    const auto fail = [&](const QString& message) {
        if (failure)
            *failure = error(message);
        return std::nullopt;
    };
    if (data.size() > kMaximumFileSize)
        return fail(localized("The style file is too large."));
    QString reason;
    const QVariant propertyList = platform::propertyListFromData(data, &reason);
    if (propertyList.typeId() != QMetaType::QVariantMap)
        return fail(localized("The style file is damaged."));
    const QVariantMap map = propertyList.toMap();
    if (map.value(kFormatKey).toString() != kFormat)
        return fail(localized("The file holds no styles."));
    const QVariant version = map.value(kFormatVersionKey);
    // Only the type and a lower bound are tested, so a version above 1 is still read, using just
    // the keys known here.
    if (version.typeId() != QMetaType::LongLong || version.toLongLong() < 1)
        return fail(localized("The style file is damaged."));
    const QString group = map.value(kGroupKey).toString();
    if (!isKnownStyleGroup(group))
        return fail(localized("The style file holds styles of an unknown kind."));
    if (map.value(kStylesKey).typeId() != QMetaType::QVariantList)
        return fail(localized("The style file is damaged."));
    return Contents{group, stylesFromPropertyList(map.value(kStylesKey), group, keepUnknownStyleKeys)};
}

std::optional<TXStyleFile::Contents> TXStyleFile::readFile(const QString& path, bool keepUnknownStyleKeys,
                                                           TXError* failure)
{
    QFile file(path);
    // Measured before reading: an outside file is never read whole when too large.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        if (failure)
            *failure = error(localized("The style file cannot be read."));
        return std::nullopt;
    }
    if (file.size() > kMaximumFileSize) {
        if (failure)
            *failure = error(localized("The style file is too large."));
        return std::nullopt;
    }
    // One byte more than the limit is requested on purpose: if the file grew after its size was
    // measured, 4194305 bytes arrive and readData refuses them instead of parsing a cut-off file.
    return readData(file.read(kMaximumFileSize + 1), keepUnknownStyleKeys, failure);
}

QByteArray TXStyleFile::data(const Contents& contents)
{
    const QVariantMap map{{kFormatKey, kFormat},
                          {kFormatVersionKey, kFormatVersion},
                          {kGroupKey, contents.group},
                          {kStylesKey, propertyListForStyles(contents.styles)}};
    return platform::dataFromPropertyList(map, platform::PropertyListFormat::XML);
}

bool TXStyleFile::writeFile(const QString& path, const Contents& contents, TXError* failure)
{
    QString reason;
    const QByteArray bytes = data(contents);
    // Empty bytes count as a failure before anything touches the path, so an existing file is not
    // replaced by an empty one.
    if (bytes.isEmpty() || !platform::writeFileAtomically(path, bytes, &reason)) {
        if (failure)
            *failure = error(localized("The style file could not be written: %@").replace(QLatin1String("%@"), reason));
        return false;
    }
    return true;
}

} // namespace tavlocore
