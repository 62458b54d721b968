/*
 * Turns logical names into the file names used on disk and back, and decides which names are
 * acceptable, by string work alone: nothing here touches the file system. The validity checks
 * share one component checker, and the plain-name check also turns away names with a generation
 * suffix, which keeps plain files apart from committed ones. generationOfPhysicalName reads back
 * the suffix that physicalName adds.
 */
#include "tavlocore/package/TXPackageNames.h"

#include "tavlocore/package/TXPackageFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace tavlocore::packagenames {

namespace {

const QString kTemporarySuffix = QStringLiteral(".tavlo-tmp");
constexpr qsizetype kMaximumComponentBytes = 255;
// Room for ".<generation>" (up to 19 digits) and the temporary decoration.
constexpr qsizetype kSuffixReserve = 40;
constexpr qsizetype kMaximumNameBytes = 1024;

bool isValidComponent(const QString& component, qsizetype byteLimit)
{
    if (component.isEmpty() || component.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : component) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('\\'))
            return false;
    }
    // The limit counts UTF-8 bytes, not characters: 90 characters of three bytes each make 270 and
    // fail.
    return component.toUtf8().size() <= byteLimit;
}

bool hasValidComponents(const QString& name)
{
    if (name.isEmpty() || name.toUtf8().size() > kMaximumNameBytes)
        return false;
    // split keeps empty parts, so "/a", "a/" and "a//b" each yield an empty component and fail.
    const QStringList components = name.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < components.size(); ++i) {
        // The last component is the one that gets decorated, so it may take 255 - 40 = 215 bytes;
        // folders may take all 255.
        const bool last = i == components.size() - 1;
        if (!isValidComponent(components.at(i), kMaximumComponentBytes - (last ? kSuffixReserve : 0)))
            return false;
    }
    return true;
}

bool isDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

bool isInManifestPagesFolder(const QString& name)
{
    return name.startsWith(kTXPackageManifestPagesFolderName + QLatin1Char('/'));
}

bool isValidLogicalName(const QString& name)
{
    return hasValidComponents(name) && !isInManifestPagesFolder(name);
}

bool isValidPlainName(const QString& name)
{
    if (!hasValidComponents(name) || name == kTXPackageManifestFileName || isInManifestPagesFolder(name))
        return false;
    // Folder components may look like generations: "a.12/b" passes, "a/b.12" does not.
    return !isGenerationFileName(name.section(QLatin1Char('/'), -1));
}

bool isLibraryName(const QString& logicalName)
{
    return logicalName.startsWith(kTXPackageLibraryFolderName + QLatin1Char('/'));
}

Location locate(const QString& physical, bool externalLibrary)
{
    if (externalLibrary && isLibraryName(physical))
        return Location{true, physical.mid(kTXPackageLibraryFolderName.size() + 1)};
    return Location{false, physical};
}

QString physicalName(const QString& logicalName, qint64 generation)
{
    return logicalName + QLatin1Char('.') + QString::number(generation);
}

std::optional<qint64> generationOfPhysicalName(const QString& logicalName, const QString& physical)
{
    // The length check asks for a dot and at least one digit, and keeps at() within bounds.
    if (physical.size() < logicalName.size() + 2 || !physical.startsWith(logicalName)
        || physical.at(logicalName.size()) != QLatin1Char('.'))
        return std::nullopt;
    const QStringView digits = QStringView(physical).mid(logicalName.size() + 1);
    // Eighteen digits fit in a qint64, so the conversion cannot overflow.
    if (!isDigits(digits) || digits.size() > 18)
        return std::nullopt;
    return digits.toLongLong();
}

bool isGenerationFileName(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot at index 0 does not count, so ".12" is no generation file.
    return dot > 0 && isDigits(QStringView(fileName).mid(dot + 1));
}

QString temporaryName(const QString& relativePath)
{
    // Without a slash the index is -1, so left(0) is empty and mid(0) the whole name; "a/b.3"
    // becomes "a/.b.3.tavlo-tmp".
    const qsizetype slash = relativePath.lastIndexOf(QLatin1Char('/'));
    return relativePath.left(slash + 1) + QLatin1Char('.') + relativePath.mid(slash + 1) + kTemporarySuffix;
}

bool isTemporaryFileName(const QString& fileName)
{
    return fileName.startsWith(QLatin1Char('.')) && fileName.endsWith(kTemporarySuffix);
}

QString externalLibraryPathForPackage(const QString& packagePath)
{
    QString path = QDir::cleanPath(packagePath);
    const QString extension = QLatin1Char('.') + kTXProjectFileExtension;
    if (path.endsWith(extension))
        path.chop(extension.size());
    return path + QLatin1Char('.') + kTXAssetLibraryFolderExtension;
}

QString packageDisplayName(const QString& packagePath)
{
    QString name = QFileInfo(QDir::cleanPath(packagePath)).fileName();
    const QString extension = QLatin1Char('.') + kTXProjectFileExtension;
    // A folder named by the extension alone keeps its name, as chopping would leave nothing.
    if (name.endsWith(extension) && name.size() > extension.size())
        name.chop(extension.size());
    return name;
}

} // namespace tavlocore::packagenames
