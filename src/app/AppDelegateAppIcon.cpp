/*
 * Keeps the user's choice of an application icon and applies it in two places: the window icon of
 * the running program, and the desktop entry and picture in the user's data folder. The choice is
 * stored as a path with placeholders for the repository folders, expanded again on reading.
 * updateAppIcon() does the applying: it loads the picture, sets the window icon, and then, unless
 * a setting or a read-only volume forbids it or the files already match, takes back what an
 * earlier choice wrote before writing anew. A marker key in the entry tells a copy made here from
 * an entry of the user's own.
 */
#include "app/AppDelegate.h"

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QBuffer>
#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

#include <sys/statvfs.h>

namespace app {

namespace {

const QString kLogTag = QStringLiteral("App Icon");
const QString kCustomIconPathKey = QStringLiteral("Custom Icon Path");
const QString kCustomIconSetIconKey = QStringLiteral("Custom Icon SetIcon");
const QString kAppIconsFolderName = QStringLiteral("App Icons");
// These stand for the repository folders in the stored path; setCustomAppIconPath() puts them in
// and customAppIconPath() takes them out.
const QString kPersonalPlaceholder = QStringLiteral("[personal]");
const QString kBundledPlaceholder = QStringLiteral("[bundled]");

const QString kDesktopEntryName = QStringLiteral("tavlo.desktop");
const QString kDesktopEntryGroup = QStringLiteral("[Desktop Entry]");
const QString kOwnIconName = QStringLiteral("tavlo");
// Marks an entry Tavlo copied from the installed one, so that only such a
// copy is removed again.
const QString kCustomIconMarkKey = QStringLiteral("X-Tavlo-Custom-Icon");
constexpr int kDesktopIconSize = 256;
// Desktop entries are a few hundred bytes; anything far larger is not one.
constexpr qint64 kMaximumDesktopEntryBytes = 64 * 1024;

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

QString userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// Empty when there is no user data folder; the functions that change desktop files test for this
// and then do nothing.
QString userDesktopEntryPath()
{
    const QString data = userDataFolder();
    return data.isEmpty() ? QString() : data + QStringLiteral("/applications/") + kDesktopEntryName;
}

QString customDesktopIconPath()
{
    const QString data = userDataFolder();
    return data.isEmpty() ? QString()
                          : data + QStringLiteral("/icons/hicolor/%1x%1/apps/tavlo-custom.png").arg(kDesktopIconSize);
}

// The entry the desktop would use were there none in the user's data folder.
QString installedDesktopEntryPath()
{
    // The user's folder is among the searched ones, so its entry has to be skipped, or a copy made
    // here could be taken for the installed entry. Of the others, the first in search order wins.
    const QString own = QFileInfo(userDesktopEntryPath()).absoluteFilePath();
    for (const QString& path : QStandardPaths::locateAll(QStandardPaths::ApplicationsLocation, kDesktopEntryName))
        if (QFileInfo(path).absoluteFilePath() != own)
            return path;
    return QString();
}

// The entry's lines, or nothing when it cannot be read or is no desktop
// entry (reported).
std::optional<QStringList> readDesktopEntry(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        platform::logLine(kLogTag, QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    // One byte more than the limit is read, so that a file of exactly 65536 bytes is accepted and
    // a larger one is noticed without loading all of it.
    const QByteArray bytes = file.read(kMaximumDesktopEntryBytes + 1);
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    QStringList lines = text.split(QLatin1Char('\n'));
    const bool hasGroup = std::any_of(lines.cbegin(), lines.cend(),
                                      [](const QString& line) { return line.trimmed() == kDesktopEntryGroup; });
    if (bytes.size() > kMaximumDesktopEntryBytes || decoder.hasError() || !hasGroup) {
        platform::logLine(kLogTag, QStringLiteral("Skipping damaged desktop entry %1").arg(path));
        return std::nullopt;
    }
    return lines;
}

// Creates the folder first, as a user may have no applications folder yet. A failure is logged
// here, so callers only need the result.
bool writeDesktopEntry(const QString& path, const QStringList& lines)
{
    QString error;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())
        || !platform::writeFileAtomically(path, lines.join(QLatin1Char('\n')).toUtf8(), &error)) {
        platform::logLine(kLogTag, QStringLiteral("Cannot write %1 %2").arg(path, error));
        return false;
    }
    return true;
}

// The index range of the main group's key lines: [begin, end).
std::pair<qsizetype, qsizetype> desktopEntryGroupLines(const QStringList& lines)
{
    // For the lines "[Desktop Entry]", "Name=Tavlo", "Icon=tavlo", "" and "[Desktop Action New]"
    // the result is {1, 4}: the header is left out and the blank line is still inside. The header
    // is expected to be there, which readDesktopEntry() checks. Later groups must stay out of the
    // range, because they can have an "Icon" key of their own.
    qsizetype begin = 0;
    while (begin < lines.size() && lines[begin].trimmed() != kDesktopEntryGroup)
        ++begin;
    ++begin;
    qsizetype end = begin;
    while (end < lines.size() && !lines[end].trimmed().startsWith(QLatin1Char('[')))
        ++end;
    return {begin, end};
}

// The line of the key (not of its translations) in the main group; -1 for none.
qsizetype keyLine(const QStringList& lines, const QString& key)
{
    const auto [begin, end] = desktopEntryGroupLines(lines);
    for (qsizetype index = begin; index < end; ++index) {
        const QString& line = lines[index];
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // The whole text before the "=" has to match, so "Icon[de]=x" is not taken for "Icon", and
        // neither is a commented "#Icon=x".
        if (equals > 0 && QStringView(line).left(equals).trimmed() == key)
            return index;
    }
    return -1;
}

// Splits at the first "=" only, so a value may contain more of them: "Exec=tavlo --a=b" gives
// "tavlo --a=b". A missing key and an empty value both give an empty string.
QString keyValue(const QStringList& lines, const QString& key)
{
    const qsizetype line = keyLine(lines, key);
    return line < 0 ? QString() : lines[line].section(QLatin1Char('='), 1).trimmed();
}

// Replaces the key's line where it stands, or adds one; other lines stay as they are, which
// preserves the user's comments and translations.
void setKeyValue(QStringList& lines, const QString& key, const QString& value)
{
    const QString text = key + QLatin1Char('=') + value;
    if (const qsizetype line = keyLine(lines, key); line >= 0) {
        lines[line] = text;
        return;
    }
    // After the group's last key, before the blank lines that part it from the next.
    auto [begin, end] = desktopEntryGroupLines(lines);
    // In the example of five lines above, end goes from 4 back to 3, which puts the new line
    // straight after "Icon=tavlo".
    while (end > begin && lines[end - 1].trimmed().isEmpty())
        --end;
    lines.insert(end, text);
}

// The desktop's picture: the icon fitted into a square, as icon themes keep them.
QByteArray desktopIconData(const QImage& image)
{
    // A 512 x 256 picture is scaled to 256 x 128 and drawn at (0, 64), with transparent bands
    // above and below. Smaller pictures are scaled up the same way.
    QImage square(kDesktopIconSize, kDesktopIconSize, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    const QImage fitted = image.scaled(square.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    {
        // The inner block ends the painter before the image is saved, so that all drawing is
        // finished by then.
        QPainter painter(&square);
        painter.drawImage((square.width() - fitted.width()) / 2, (square.height() - fitted.height()) / 2, fitted);
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    square.save(&buffer, "PNG");
    return data;
}

// What an earlier choice wrote goes; the user's own entry gets its icon name back.
void removeCustomDesktopIcon()
{
    const QString entry = userDesktopEntryPath();
    const QString icon = customDesktopIconPath();
    if (entry.isEmpty())
        return;
    if (QFileInfo::exists(entry)) {
        if (std::optional<QStringList> lines = readDesktopEntry(entry)) {
            // A marked entry is a copy made here and is removed whole, which lets the installed
            // one take effect again. An unmarked one belongs to the user, so only its "Icon" line
            // is changed, and only if it names the picture written here.
            if (keyValue(*lines, kCustomIconMarkKey) == QLatin1String("true")) {
                if (!QFile::remove(entry))
                    platform::logLine(kLogTag, QStringLiteral("Cannot remove %1").arg(entry));
            } else if (keyValue(*lines, QStringLiteral("Icon")) == icon) {
                setKeyValue(*lines, QStringLiteral("Icon"), kOwnIconName);
                writeDesktopEntry(entry, *lines);
            }
        }
    }
    // The picture goes last, after the entry that may name it has been dealt with.
    if (QFileInfo::exists(icon) && !QFile::remove(icon))
        platform::logLine(kLogTag, QStringLiteral("Cannot remove %1").arg(icon));
}

// The desktop already names this picture: nothing to write again.
bool desktopIconIsCurrent(const QImage& image)
{
    const QString entry = userDesktopEntryPath();
    const QString icon = customDesktopIconPath();
    if (entry.isEmpty() || !QFileInfo::exists(entry) || !QFileInfo::exists(icon))
        return false;
    const std::optional<QStringList> lines = readDesktopEntry(entry);
    if (!lines || keyValue(*lines, QStringLiteral("Icon")) != icon)
        return false;
    QFile written(icon);
    // Encodes the chosen picture again and compares the bytes, so a file edited under the same
    // path counts as a new choice, while an unchanged one costs no writing.
    return written.open(QIODevice::ReadOnly) && written.readAll() == desktopIconData(image);
}

void setCustomDesktopIcon(const QImage& image)
{
    const QString entry = userDesktopEntryPath();
    const QString icon = customDesktopIconPath();
    // A line break would end the value and start a key of its own.
    if (entry.isEmpty() || icon.contains(QLatin1Char('\n')) || icon.contains(QLatin1Char('\r')))
        return;
    // Stays empty when there is no entry or it cannot be read. An unreadable entry of the user's
    // is not replaced by a copy of the installed one; nothing is written then.
    std::optional<QStringList> lines;
    bool copied = false;
    if (QFileInfo::exists(entry)) {
        lines = readDesktopEntry(entry);
    } else if (const QString installed = installedDesktopEntryPath(); !installed.isEmpty()) {
        lines = readDesktopEntry(installed);
        copied = true;
    } else {
        platform::logLine(kLogTag, QStringLiteral("No desktop entry to give the icon to"));
    }
    if (!lines)
        return;

    QString error;
    // The picture is written before the entry, so that the entry does not name a file that is yet
    // to come.
    if (!QDir().mkpath(QFileInfo(icon).absolutePath())
        || !platform::writeFileAtomically(icon, desktopIconData(image), &error)) {
        platform::logLine(kLogTag, QStringLiteral("Cannot write %1 %2").arg(icon, error));
        return;
    }
    setKeyValue(*lines, QStringLiteral("Icon"), icon);
    // Only a copy gets the mark. On an entry of the user's own it would make
    // removeCustomDesktopIcon() delete the whole file later.
    if (copied)
        setKeyValue(*lines, kCustomIconMarkKey, QStringLiteral("true"));
    // With no entry naming it, the picture would be left behind unused.
    if (!writeDesktopEntry(entry, *lines))
        QFile::remove(icon);
}

// The top-level entries of a repository's icon folder, hidden ones left out.
QStringList iconFilesInRepository(const QString& repository)
{
    if (repository.isEmpty())
        return {};
    const QDir folder(QDir(repository).filePath(kAppIconsFolderName));
    QStringList paths;
    for (const QString& name : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (!name.startsWith(QLatin1Char('.')))
            paths.append(folder.filePath(name));
    // Orders names as the user's locale does, regardless of case. Whole paths are compared, but
    // they share one folder, so the names decide.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(paths.begin(), paths.end(), [&collator](const QString& a, const QString& b) {
        return collator.compare(a, b) < 0;
    });
    return paths;
}

} // namespace

// The personal icons come first, then the bundled ones, each group sorted on its own.
QStringList AppDelegate::customAppIconPaths() const
{
    const auto& repositories = tavlocore::TXRepositoryManager::repositoryManager();
    return iconFilesInRepository(repositories.personalPath()) + iconFilesInRepository(repositories.bundledPath());
}

// A placeholder whose repository has no path stays in the text. The path then names no picture,
// and updateAppIcon() falls back to the application's own icon.
QString AppDelegate::customAppIconPath() const
{
    QString path = defaults().stringForKey(kCustomIconPathKey);
    if (path.isEmpty())
        return QString();
    const auto& repositories = tavlocore::TXRepositoryManager::repositoryManager();
    if (const QString personal = repositories.personalPath(); !personal.isEmpty())
        path.replace(kPersonalPlaceholder, personal);
    if (const QString bundled = repositories.bundledPath(); !bundled.isEmpty())
        path.replace(kBundledPlaceholder, bundled);
    return path;
}

// With a personal repository at "/data/repo", the path "/data/repo/App Icons/a.png" is stored as
// "[personal]/App Icons/a.png". An empty path drops the choice. Either way the icon is updated at
// once.
void AppDelegate::setCustomAppIconPath(const QString& path)
{
    if (path.isEmpty()) {
        defaults().removeObjectForKey(kCustomIconPathKey);
    } else {
        // Kept relative to the repositories, so that a moved one still finds it.
        QString stored = path;
        const auto& repositories = tavlocore::TXRepositoryManager::repositoryManager();
        if (const QString personal = repositories.personalPath(); !personal.isEmpty())
            stored.replace(personal, kPersonalPlaceholder);
        if (const QString bundled = repositories.bundledPath(); !bundled.isEmpty())
            stored.replace(bundled, kBundledPlaceholder);
        defaults().setObjectForKey(stored, kCustomIconPathKey);
    }
    updateAppIcon();
}

// The first call records the icon set at that moment, so it has to come after the application has
// set its own and before anything else replaces it.
void AppDelegate::updateAppIcon()
{
    // The icon the application had before any choice, to come back to.
    static const QIcon ownIcon = QGuiApplication::windowIcon();

    // Stays null both without a choice and when the file cannot be read, so both lead to the
    // application's own icon and to the removal of the desktop files.
    QImage image;
    if (const QString path = customAppIconPath(); !path.isEmpty()) {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        if (!reader.read(&image))
            platform::logLine(kLogTag, QStringLiteral("Cannot read the icon %1: %2").arg(path, reader.errorString()));
    }
    QGuiApplication::setWindowIcon(image.isNull() ? ownIcon : QIcon(QPixmap::fromImage(image)));

    // The window icon is already set here; this holds back only the work on files, their removal
    // included.
    if (!defaults().boolForKeyWithDefault(kCustomIconSetIconKey, true) || isRunningOnReadOnlyVolume())
        return;
    // Each launch applies the choice; the files are rewritten only when it changed.
    if (!image.isNull() && desktopIconIsCurrent(image))
        return;
    // Runs before a new choice is written too: a marked copy is deleted first, so that the next
    // one is made from the installed entry as it is now.
    removeCustomDesktopIcon();
    if (!image.isNull())
        setCustomDesktopIcon(image);
}

bool AppDelegate::isRunningOnReadOnlyVolume() const
{
    const QString program = QCoreApplication::applicationFilePath();
    struct statvfs volume {};
    // If the volume cannot be examined, it counts as writable.
    if (program.isEmpty() || ::statvfs(QFile::encodeName(program).constData(), &volume) != 0)
        return false;
    return (volume.f_flag & ST_RDONLY) != 0;
}

} // namespace app
