#include "canvas/brief/Brief.h"

#include "controls/text/rtf/RtfReader.h"
#include "controls/text/rtf/RtfWriter.h"
#include "hvcore/PasswordEncryption.h"
#include "hvcore/TextHelpers.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/LegacyArchive.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/TemporaryFolder.h"
#include "tavlocore/parsing/TXMindMapFileReader.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace canvas {

namespace {

const QString kHeaderEntry = QStringLiteral("brief.plist");
const QString kItemsEntry = QStringLiteral("items.plist");
const QString kDescriptionEntry = QStringLiteral("description.rtf");
const QString kIconEntry = QStringLiteral("icon.tiff");
const QString kAnswersEntry = QStringLiteral("answers.plist");
const QString kIdentifierKey = QStringLiteral("identifier");
const QString kVersionKey = QStringLiteral("version");
// The package folder's permission bits, as last read or written.
const QString kPermissionsAttribute = QStringLiteral("posixPermissions");

// Packages come from outside: every entry is read with a bound.
constexpr qint64 kMaxPropertyListEntryBytes = qint64(8) << 20;
constexpr qint64 kMaxDescriptionBytes = qint64(32) << 20;
constexpr qint64 kMaxIconBytes = qint64(32) << 20;
// A sealed archive is the archive and a small header and tag.
constexpr qint64 kMaxAnswersBytes = platform::kMaxLegacyArchiveBytes + 1024;

// The entry's bytes; none when it is missing, is not a regular file (a link
// is not followed out of the package) or is too large.
std::optional<QByteArray> entryData(const QString& package, const QString& name, qint64 maximum)
{
    const QString path = package + QLatin1Char('/') + name;
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return std::nullopt;
    QByteArray data;
    if (!tavlocore::readBoundedFile(path, maximum, data, nullptr))
        return std::nullopt;
    return data;
}

std::optional<QVariantMap> propertyListEntry(const QString& package, const QString& name)
{
    const auto data = entryData(package, name, kMaxPropertyListEntryBytes);
    if (!data)
        return std::nullopt;
    const QVariant value = platform::propertyListFromData(*data);
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return value.toMap();
}

// Whether the package opens as a folder; logs why not.
bool opensAsFolder(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    const QString reason = info.exists() ? QStringLiteral("not a folder") : QStringLiteral("no such folder");
    platform::logLine(QString(), QStringLiteral("Couldn't load brief at %1 (%2)").arg(path, reason));
    return false;
}

QVariantMap fileAttributesOf(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {{kPermissionsAttribute, qint64(status.st_mode & 07777)}};
}

} // namespace

bool Brief::readFromFile(const QString& path)
{
    setLocationAndTitleFromFilePath(path);
    const QString package = filePath();
    if (!opensAsFolder(package))
        return false;
    m_fileAttributes = fileAttributesOf(package);
    const auto header = propertyListEntry(package, kHeaderEntry);
    if (!header)
        return false;
    m_identifier = header->value(kIdentifierKey).toString();
    m_version = qint32(header->value(kVersionKey).toLongLong());

    m_description = {};
    if (const auto rtf = entryData(package, kDescriptionEntry, kMaxDescriptionBytes)) {
        const controls::RichTextReadResult read = controls::RtfReader::read(*rtf);
        if (read.ok)
            m_description = read.document.text;
    }
    m_image = {};
    if (const auto icon = entryData(package, kIconEntry, kMaxIconBytes))
        m_image = QImage::fromData(*icon, "TIFF");
    readAnswers(entryData(package, kAnswersEntry, kMaxAnswersBytes).value_or(QByteArray()));

    if (!opensAsFolder(package))
        return false;
    if (const auto items = propertyListEntry(package, kItemsEntry))
        m_rootNode = BriefItemNode::briefItemNodeWithPropertyListRepresentation(*items);
    return true;
}

void Brief::readAnswers(const QByteArray& stored)
{
    // Answers saved without a password read as they are, also under one.
    if (!hvcore::containsText(m_password) || stored.isEmpty()
        || platform::legacyStringDictionaryFromData(stored)) {
        m_answers = stored;
        return;
    }
    m_answers = hvcore::dataDecryptedAES128WithPassword(stored, m_password).value_or(QByteArray());
}

bool Brief::writeToFileAsTemplate(const QString& path, bool asTemplate)
{
    QList<QPair<QString, QByteArray>> entries;
    const QByteArray header = platform::dataFromPropertyList(
        QVariantMap{{kIdentifierKey, m_identifier}, {kVersionKey, qint64(m_version)}});
    const QByteArray items = platform::dataFromPropertyList(m_rootNode->propertyListRepresentation());
    if (header.isEmpty() || items.isEmpty())
        return false;
    entries.append({kHeaderEntry, header});
    entries.append({kItemsEntry, items});
    controls::RichTextDocument description;
    description.text = m_description;
    entries.append({kDescriptionEntry, controls::RtfWriter::write(description)});
    if (!m_image.isNull()) {
        QByteArray tiff;
        QBuffer buffer(&tiff);
        if (!buffer.open(QIODevice::WriteOnly) || !m_image.save(&buffer, "TIFF"))
            return false;
        entries.append({kIconEntry, tiff});
    }
    if (!asTemplate) {
        QByteArray answers = m_answers;
        if (hvcore::containsText(m_password)) {
            // Never the answers in the clear when a password was asked for.
            answers = hvcore::dataEncryptedAES128WithPassword(m_answers, m_password);
            if (answers.isEmpty())
                return false;
        }
        entries.append({kAnswersEntry, answers});
    }

    QString problem;
    const QString staging = platform::TemporaryFolder::createUniqueFolder(QStringLiteral("Tavlo Brief XXXXXX"), &problem);
    if (staging.isEmpty()) {
        platform::logLine(QString(), QStringLiteral("Couldn't save brief at %1 (%2)").arg(path, problem));
        return false;
    }
    const QString package = staging + QLatin1Char('/') + QFileInfo(path).fileName();
    bool written = platform::FileSystem::createDirectory(package, &problem);
    for (const auto& [name, data] : entries) {
        if (written)
            written = platform::writeFileAtomically(package + QLatin1Char('/') + name, data, &problem);
    }
    // The old package stays until the new one is whole.
    if (written)
        written = platform::FileSystem::copyItemReplacing(package, path, &problem);
    platform::FileSystem::removeItem(staging);
    if (!written) {
        platform::logLine(QString(), QStringLiteral("Couldn't save brief at %1 (%2)").arg(path, problem));
        return false;
    }
    if (m_fileAttributes.contains(kPermissionsAttribute))
        ::chmod(QFile::encodeName(path).constData(), mode_t(m_fileAttributes.value(kPermissionsAttribute).toLongLong()));
    m_fileAttributes = fileAttributesOf(path);
    return true;
}

} // namespace canvas
