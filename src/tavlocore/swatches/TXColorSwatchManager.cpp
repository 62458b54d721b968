/*
 * Keeps named colour lists in one property list per repository and lets the user change those of
 * the personal repository. Reading is lazy: the first question loads the files into a cache, which
 * stays until reload() marks it stale. Saving and importing meet in addPersonalSwatch; that and
 * removal edit a copy of the personal list and hand it to writePersonalSwatches. There the file is
 * written first, then the cache is marked stale, then the notification is posted, so observers
 * that ask again read the new state.
 */
#include "tavlocore/swatches/TXColorSwatchManager.h"

#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/stores/TXStoreFile.h"
#include "tavlocore/stores/TXStoreReader.h"
#include "tavlocore/swatches/TXColorSwatchFiles.h"

#include "hvcore/ColorStrings.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavlocore {

namespace {

const QString kFileName = QStringLiteral("Color Swatches.plist");
const QString kFormat = QStringLiteral("com.quenfar.tavlo.color-swatches");
constexpr int kVersion = 1;
const QString kSwatchesKey = QStringLiteral("Swatches");

// The personal repository's store alone is opened for writing; the others are opened read-only.
TXStoreFile storeOf(const QString& repository, bool personal)
{
    return TXStoreFile(QDir(repository).filePath(kFileName), kFormat, kVersion, TXColorSwatchManager::kMaximumFileSize,
                       personal ? TXStoreFile::Access::ReadWrite : TXStoreFile::Access::ReadOnly);
}

// Used for swatches read from a file as well as for new ones, so both have the same keys and their
// colours are spelled by stringForColor.
QVariantMap swatchOf(const QString& name, const QList<QColor>& colors)
{
    QStringList strings;
    for (const QColor& color : colors)
        strings.append(hvcore::stringForColor(color));
    return {{kTXColorSwatchNameKey, name}, {kTXColorSwatchColorStringsKey, strings}};
}

// The swatches of a file, or none with the reason when any is damaged.
std::optional<QList<QVariantMap>> readSwatches(TXStoreFile& file, QVariantMap* unknownKeys, QString* error)
{
    QVariantMap contents;
    if (!file.read(&contents, error))
        return std::nullopt;
    TXStoreReader reader(contents);
    QList<QVariantMap> swatches;
    for (const QVariant& item : reader.list(kSwatchesKey, TXColorSwatchManager::kMaximumSwatchCount)) {
        TXStoreReader entry(item.toMap());
        const QString name = entry.text(kTXColorSwatchNameKey, QString(), TXColorSwatchManager::kMaximumNameLength);
        const QStringList strings = entry.texts(kTXColorSwatchColorStringsKey, TXColorSwatchFiles::kMaximumColorCount,
                                                hvcore::kMaxColorStringLength);
        QList<QColor> colors;
        for (const QString& string : strings)
            colors.append(hvcore::colorForString(string));
        // toMap() turns an item of another type into an empty map, hence the check of the type
        // itself. A string that is no colour shows up as an invalid QColor, which equals QColor().
        if (item.typeId() != QMetaType::QVariantMap || entry.isDamaged() || name.trimmed().isEmpty()
            || colors.contains(QColor())) {
            // Marks the outer reader too, so a bad entry and a bad list end in the same branch
            // below.
            reader.fail(kSwatchesKey);
            break;
        }
        swatches.append(swatchOf(name.trimmed(), colors));
    }
    if (reader.isDamaged()) {
        const QString problem = platform::localizedString("The colour swatches in “%1” are damaged.").arg(file.path());
        file.setDamagedFileAside(problem);
        if (error)
            *error = problem;
        return std::nullopt;
    }
    if (unknownKeys)
        *unknownKeys = reader.unknownKeys();
    return swatches;
}

} // namespace

TXColorSwatchManager& TXColorSwatchManager::colorSwatchManager()
{
    // Built at the first call, and it holds a reference to the shared repository manager instead
    // of a copy.
    static TXColorSwatchManager manager(TXRepositoryManager::repositoryManager());
    return manager;
}

// The repository manager must outlive this object. Nothing is read until the first question.
TXColorSwatchManager::TXColorSwatchManager(const TXRepositoryManager& repositories) : m_repositories(repositories) {}

void TXColorSwatchManager::load()
{
    if (m_loaded)
        return;
    // Set before reading, so a file that fails is logged once and not tried again at each
    // question, only after reload().
    m_loaded = true;
    m_byRepository.clear();
    m_personal.clear();
    m_personalUnknownKeys.clear();
    const QString personal = m_repositories.personalPath();
    for (const QString& repository : m_repositories.allRepositoryPathsIncludingExternal(true)) {
        const bool isPersonal = repository == personal;
        TXStoreFile file = storeOf(repository, isPersonal);
        QString problem;
        // Unknown keys are collected from the personal file alone, as it is the one that gets
        // written back.
        const std::optional<QList<QVariantMap>> swatches =
            readSwatches(file, isPersonal ? &m_personalUnknownKeys : nullptr, &problem);
        if (!swatches)
            platform::logLine(QStringLiteral("Swatches"), problem);
        // An empty personal list is a valid result here, while the list by repository leaves out
        // those without swatches. After a failed read m_personal stays empty.
        if (isPersonal && swatches)
            m_personal = *swatches;
        if (swatches && !swatches->isEmpty())
            m_byRepository.append(TXRepositoryColorSwatches{repository, *swatches});
    }
}

QList<TXRepositoryColorSwatches> TXColorSwatchManager::colorSwatchesByRepository()
{
    load();
    return m_byRepository;
}

QList<QVariantMap> TXColorSwatchManager::personalSwatches()
{
    load();
    return m_personal;
}

// Expects load() to have run, because the unknown keys come from the cache; both callers ensure
// this by asking personalSwatches() first. The list passed in replaces the stored one entirely.
// When writing fails, the cache is left as it was and no notification is posted.
bool TXColorSwatchManager::writePersonalSwatches(const QList<QVariantMap>& swatches, QString* error)
{
    const QString personal = m_repositories.personalPath();
    if (personal.isEmpty()) {
        if (error)
            *error = platform::localizedString("There is no personal repository to keep swatches in.");
        return false;
    }
    // Read again first: the file decides whether it may be replaced.
    TXStoreFile file = storeOf(personal, true);
    QVariantMap contents;
    file.read(&contents, nullptr);
    // Starts from the keys load() did not recognise, so they survive the rewrite, and then adds
    // the new list under its own key.
    contents = m_personalUnknownKeys;
    QVariantList list;
    for (const QVariantMap& swatch : swatches)
        list.append(swatch);
    contents.insert(kSwatchesKey, list);
    if (!file.write(contents, error))
        return false;
    // Must come before the notification: an observer that asks for the swatches while handling it
    // would otherwise get the old cache.
    reload();
    platform::NotificationCenter::defaultCenter().postNotificationName(kTXColorSwatchManagerModified, this);
    return true;
}

bool TXColorSwatchManager::addPersonalSwatch(const QString& name, const QList<QColor>& colors, QString* error)
{
    QList<QVariantMap> swatches = personalSwatches();
    // Trimmed, then cut to 256 characters before the comparison below, so a name is matched in the
    // form in which it is stored.
    const QString trimmed = name.trimmed().left(kMaximumNameLength);
    const QString swatchName = trimmed.isEmpty() ? platform::localizedString("Untitled") : trimmed;
    // Invalid colours are dropped without an error, and the limits apply to what remains: three
    // colours of which one is invalid make a swatch of two, while a list of invalid ones is
    // refused.
    QList<QColor> valid;
    for (const QColor& color : colors) {
        if (color.isValid())
            valid.append(color);
    }
    if (valid.isEmpty() || valid.size() > TXColorSwatchFiles::kMaximumColorCount) {
        if (error)
            *error = platform::localizedString("A swatch needs between one and %1 colours.")
                         .arg(TXColorSwatchFiles::kMaximumColorCount);
        return false;
    }
    // A swatch of the same name goes first and the new one is appended, so a replaced swatch moves
    // to the end. The comparison is case-sensitive: "Sea" does not replace "sea".
    swatches.removeIf([&](const QVariantMap& swatch) {
        return swatch.value(kTXColorSwatchNameKey).toString() == swatchName;
    });
    // Counted after the removal, so with 10000 swatches an existing one can still be replaced
    // while a new name is refused.
    if (swatches.size() >= kMaximumSwatchCount) {
        if (error)
            *error = platform::localizedString("There are too many personal swatches.");
        return false;
    }
    swatches.append(swatchOf(swatchName, valid));
    return writePersonalSwatches(swatches, error);
}

// The extension alone selects the reader; the content is then checked by that reader, which fills
// in the error itself.
bool TXColorSwatchManager::importColorSwatchFromFile(const QString& path, QString* error)
{
    const QFileInfo info(path);
    const QString extension = info.suffix();
    const bool exchange = extension == QLatin1String("ase");
    if (!exchange && extension != QLatin1String("tavloColorSwatch")) {
        if (error)
            *error = platform::localizedString("“%1” is not a colour swatch file.").arg(info.fileName());
        return false;
    }
    QFile file(path);
    if (!info.isFile() || info.size() > TXColorSwatchFiles::kMaximumFileSize || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = platform::localizedString("“%1” cannot be read.").arg(info.fileName());
        return false;
    }
    // Asks for one byte more than allowed: if the file has grown since its size was checked, the
    // reader sees more than the maximum and refuses it instead of taking a cut-off palette.
    const QByteArray data = file.read(TXColorSwatchFiles::kMaximumFileSize + 1);
    const std::optional<TXColorSwatchFileContents> contents = exchange
        ? TXColorSwatchFiles::readAdobeSwatchExchange(data, error)
        : TXColorSwatchFiles::readColorSwatchText(data, error);
    if (!contents)
        return false;
    // A text swatch has no name of its own, so "Warm.tavloColorSwatch" becomes "Warm".
    // completeBaseName() removes just the last suffix: "a.b.ase" becomes "a.b".
    return addPersonalSwatch(contents->name.isEmpty() ? info.completeBaseName() : contents->name, contents->colors,
                             error);
}

bool TXColorSwatchManager::saveColorSwatchWithNameColors(const QString& name, const QList<QColor>& colors,
                                                         QString* error)
{
    return addPersonalSwatch(name, colors, error);
}

bool TXColorSwatchManager::removeColorSwatchWithName(const QString& name, QString* error)
{
    QList<QVariantMap> swatches = personalSwatches();
    // When no swatch has the name, the result is false with error untouched, and neither a write
    // nor a notification follows. The name is compared as given, without trimming.
    if (swatches.removeIf([&](const QVariantMap& swatch) { return swatch.value(kTXColorSwatchNameKey) == name; }) == 0)
        return false;
    return writePersonalSwatches(swatches, error);
}

} // namespace tavlocore
