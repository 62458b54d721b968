/*
 * Holds what exporters of a project share: file names for the exported items, writing and copying
 * with a record of failures, the manifest kept in the export folder, and timed calls back into the
 * export. Names are made in two steps, first from the asset and the user's settings, then made
 * unique against the paths already given out by this exporter. Writes and copies that fail are
 * gathered in one list, which showFailedWrites puts before the user in a single alert. Setting the
 * location loads the manifest found there, and writeManifestData stores it again. The scheduled
 * calls go through the main run loop and guard against objects that have gone in the meantime.
 */
#include "output/ProjectExporter.h"

#include "controls/ProgressController.h"
#include "hvcore/Alerts.h"
#include "hvcore/FileHelpers.h"
#include "hvcore/PathHelpers.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "project/ProjectDocument.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include <QFileInfo>

#include <algorithm>

namespace output {

namespace {

const QString kExportSelector = QStringLiteral("export:");
const QString kActivityDidEndSelector = QStringLiteral("activityDidEnd:");
const QString kLogTag = QStringLiteral("Export");
// Widths beyond this in a stored format are taken as they are, never padded out.
constexpr int kMaximumFormatWidth = 32;

// 7-bit ASCII, letters losing their accents and what has no ASCII form dropped.
QString asciiForm(const QString& name)
{
    QString result;
    // The decomposition splits é into e and U+0301; the test keeps the letter and drops the mark.
    // A name entirely in another script comes out empty.
    for (const QChar c : name.normalized(QString::NormalizationForm_KD)) {
        if (c.unicode() < 128)
            result += c;
    }
    return result;
}

QString cutAndTrimmed(const QString& name, qsizetype length)
{
    // Trimmed after the cut because the cut may fall just behind a space: "Night Watch" cut to 6
    // gives "Night", without the trailing blank. The result can thus be shorter than length.
    return name.left(length).trimmed();
}

} // namespace

// Reads a stored printf-like format by hand in one pass, so a faulty format cannot reach for
// arguments that do not exist. Inserted text is not scanned again, and a title containing "%d"
// stays as it is. With "%03d %@", 7 and "Plan" the result is "007 Plan".
QString fillFormatWithNumberAndName(const QString& format, int number, const QString& name)
{
    QString result;
    bool numberUsed = false;
    bool nameUsed = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // A percent sign at the very end has nothing to introduce and is copied like any other
        // character.
        if (c != u'%' || i + 1 >= format.size()) {
            result += c;
            continue;
        }
        if (format.at(i + 1) == u'%') {
            result += u'%';
            ++i;
            continue;
        }
        if (format.at(i + 1) == u'@') {
            // The name goes in once; later %@ marks are consumed and leave nothing.
            result += nameUsed ? QString() : name;
            nameUsed = true;
            ++i;
            continue;
        }
        // %[-0]*[width](l|ll)?(d|i)
        qsizetype j = i + 1;
        bool zeroPad = false;
        bool leftAlign = false;
        while (j < format.size() && (format.at(j) == u'0' || format.at(j) == u'-')) {
            zeroPad |= format.at(j) == u'0';
            leftAlign |= format.at(j) == u'-';
            ++j;
        }
        int width = 0;
        while (j < format.size() && format.at(j).isDigit()) {
            // Clamped at every digit, so a long run of digits cannot overflow the int: "%100d"
            // goes 1, 10, 32.
            width = std::min(kMaximumFormatWidth, width * 10 + format.at(j).digitValue());
            ++j;
        }
        // Length modifiers are accepted and ignored, since the number is an int whatever the
        // format says.
        while (j < format.size() && format.at(j) == u'l')
            ++j;
        if (j < format.size() && (format.at(j) == u'd' || format.at(j) == u'i')) {
            const QString digits = numberUsed ? QString() : QString::number(number);
            numberUsed = true;
            // Left alignment wins over zero padding, as in printf: "%-03d" with 7 gives the digit
            // and two spaces. For negative numbers the zeros go behind the sign, so "%03d" with -5
            // gives "-05".
            if (leftAlign)
                result += digits.leftJustified(width, u' ');
            else if (zeroPad && number < 0)
                result += u'-' + digits.mid(1).rightJustified(std::max(0, width - 1), u'0');
            else
                result += digits.rightJustified(width, zeroPad ? u'0' : u' ');
            // Moves to the conversion letter; the loop's own increment then steps past it.
            i = j;
            continue;
        }
        // Not a conversion known here. Just the percent sign is copied and i stays put, so the
        // characters after it follow in the next rounds and "%x" comes out unchanged.
        result += c;
    }
    return result;
}

ProjectExporter::ProjectExporter(project::ProjectDocument* document, QObject* parent)
    : QObject(parent), m_projectDocument(document)
{
}

ProjectExporter::~ProjectExporter()
{
    // Pending calls are keyed by this object and would otherwise stay in the run loop after it has
    // gone.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(this);
}

QString ProjectExporter::defaultFilename() const
{
    // There is a name to suggest when exactly one asset is exported. None, several or a null one
    // give an empty string.
    if (m_exportedAssets.size() != 1 || !m_exportedAssets.first())
        return {};
    return hvcore::fileSafe(m_exportedAssets.first()->title());
}

// Does nothing here. It is the call scheduleNextExport makes once its delay has run out.
void ProjectExporter::export_(QObject*) {}

std::shared_ptr<tavlocore::TXProject> ProjectExporter::project() const
{
    return m_projectDocument ? m_projectDocument->project() : nullptr;
}

void ProjectExporter::setLocation(const QString& location)
{
    if (!m_manifest)
        m_manifest = std::make_unique<ExportAssetManifest>(location);
    else
        m_manifest->setLocation(location);
    // Runs on every change of location, so the records come from the folder that is now the
    // target.
    readManifestData();
}

QString ProjectExporter::location() const
{
    return m_manifest ? m_manifest->location() : QString();
}

void ProjectExporter::resetManifest()
{
    // location() is read before the old manifest is replaced, so the new one keeps the same
    // folder. The manifest file on disk is not touched.
    m_manifest = std::make_unique<ExportAssetManifest>(location());
}

void ProjectExporter::readManifestData()
{
    // Having no manifest, no location or no file yet is the normal state of a first export and is
    // passed over without a log entry.
    if (!m_manifest || m_manifest->location().isEmpty())
        return;
    const QString path = hvcore::stringByAppendingPathComponent(m_manifest->location(), kExportManifestFileName);
    if (!QFileInfo(path).isFile())
        return;
    QString error;
    const QVariant value = platform::readPropertyListFile(path, &error);
    // A damaged manifest counts as none: the export starts afresh.
    if (value.typeId() != QMetaType::QVariantMap) {
        platform::logLine(kLogTag, QStringLiteral("Ignoring the unreadable manifest %1 %2").arg(path, error));
        return;
    }
    m_manifest->loadFromPropertyListRepresentation(value.toMap());
}

void ProjectExporter::writeManifestData()
{
    // With no records nothing is written, and a manifest file already in the folder stays as it
    // is.
    if (!m_manifest || !m_manifest->hasRecords() || m_manifest->location().isEmpty())
        return;
    // Binary: its dates keep the fractions of a second the skip test compares.
    const QByteArray data =
        platform::dataFromPropertyList(m_manifest->propertyListRepresentation(), platform::PropertyListFormat::Binary);
    writeDataToFile(data, hvcore::stringByAppendingPathComponent(m_manifest->location(), kExportManifestFileName));
}

QString ProjectExporter::titleForIdeaSpaceAssetWithUUID(const QString& uuid) const
{
    for (const auto& asset : m_exportedAssets) {
        if (asset && asset->uuid() == uuid)
            return asset->title();
    }
    return {};
}

void ProjectExporter::setProgressController(controls::ProgressController* controller)
{
    m_progressController = controller;
    configureProgressController();
}

bool ProjectExporter::writeStringToFile(const QString& string, const QString& path)
{
    // Lone surrogates have no UTF-8 form.
    const QByteArray data = string.toUtf8();
    // The conversion puts a replacement in place of a lone surrogate, so the text read back
    // differs from the original. The file is then not written at all, and its path joins the
    // failed ones.
    if (QString::fromUtf8(data) != string) {
        noteFailedWriteToPath(path);
        return false;
    }
    return writeDataToFile(data, path);
}

bool ProjectExporter::writeDataToFile(const QByteArray& data, const QString& path)
{
    const QFileInfo info(path);
    QString error;
    // A real folder at the path is refused with a message of its own. A symbolic link to a folder
    // passes this test and goes on to the write.
    if (info.isDir() && !info.isSymLink()) {
        error = QStringLiteral("a folder is in the way");
    } else if (platform::writeFileAtomically(path, data, &error)) {
        return true;
    }
    platform::logLine(kLogTag, QStringLiteral("Cannot write %1: %2").arg(path, error));
    noteFailedWriteToPath(path);
    return false;
}

bool ProjectExporter::copyLocalPathToPath(const QString& source, const QString& destination)
{
    QString error;
    if (hvcore::copyPathExToPath(source, destination, &error))
        return true;
    platform::logLine(kLogTag, QStringLiteral("Cannot copy %1 to %2: %3").arg(source, destination, error));
    noteFailedWriteToPath(destination);
    return false;
}

void ProjectExporter::noteFailedWriteToPath(const QString& path)
{
    // A path that fails repeatedly is listed once, at the place of its first failure.
    if (!m_failedWrites.contains(path))
        m_failedWrites.append(path);
}

void ProjectExporter::showFailedWrites()
{
    // Silent when nothing failed. The list is not emptied here, so another call would show the
    // same paths again.
    if (m_failedWrites.isEmpty())
        return;
    QStringList shown;
    for (const QString& path : m_failedWrites)
        shown.append(hvcore::friendlyPath(path));
    hvcore::HVRunWarningAlert(platform::localizedString("Some Files Could Not Be Written"),
                              platform::localizedFormat("The export could not write these files:\n%@",
                                                        {shown.join(QLatin1Char('\n'))}));
}

QString ProjectExporter::uniqueSubstringOfUUID(const QString& uuid)
{
    const qint64 sections = platform::UserDefaults::standardUserDefaults().integerForKey(
        tavlocore::kTXPreferencesExportNumberOfUUIDSectionsToUse);
    // A UUID in the usual form has five groups and four hyphens, so 1 to 4 sections can be cut at
    // a hyphen. Any other setting, including an unset 0, gives the whole UUID.
    if (sections < 1 || sections > 4)
        return uuid;
    qsizetype hyphen = -1;
    for (qint64 n = 0; n < sections; ++n) {
        // Each round finds the next hyphen. For 2 sections of "12345678-ABCD-…" the hyphens are at
        // 8 and 13, and the first 13 characters, "12345678-ABCD", remain. A string with too few
        // hyphens is returned whole.
        hyphen = uuid.indexOf(u'-', hyphen + 1);
        if (hyphen < 0)
            return uuid;
    }
    return uuid.left(hyphen);
}

// Chooses among three schemes: the ordered prefix wins over friendly names, and with neither the
// uuid is the name. The result has no extension; the extension is passed in because the friendly
// scheme counts its length against the limit.
QString ProjectExporter::nameForAsset(const std::shared_ptr<tavlocore::TXAsset>& self, const QString& extension) const
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // Negative settings count as 0, which the ordered scheme takes as no limit.
    const qint64 maxLen = std::max<qint64>(0, defaults.integerForKey(tavlocore::kTXPreferencesExportMaximumFilenameLength));
    const tavlocore::TXAsset& asset = *self;
    QString name = hvcore::fileSafe(asset.title());
    if (defaults.boolForKey(kExportASCIIFilenamesKey))
        name = asciiForm(name);
    if (m_shouldUseOrderedPrefix) {
        const QString format = defaults.stringForKeyWithDefault(kOrderedPrefixFormatKey, kDefaultOrderedPrefixFormat);
        // The asset's place, counted from 1, among the drawings that its section may export. It
        // stays 0 when there is no project or section, or when the asset is not in that list.
        int number = 0;
        const auto current = project();
        if (tavlocore::TXOrganizerItemManager* manager = current ? current->organizerItemManager() : nullptr) {
            const auto section = manager->sectionContainingOrganizerAsset(self);
            if (section) {
                const tavlocore::TXAssetList list =
                    manager->publicDrawingAssetsUnderParentAssetWithoutRestriction(section,
                                                                                   tavlocore::kTXRestrictionNoExport);
                for (qsizetype i = 0; i < qsizetype(list.size()); ++i) {
                    if (list[i] && list[i]->uuid() == asset.uuid()) {
                        number = int(i + 1);
                        break;
                    }
                }
            }
        }
        name = fillFormatWithNumberAndName(format, number, name);
        // The limit applies to the filled format, so the number uses up part of the length. The
        // extension is not counted here.
        if (maxLen != 0 && name.size() > maxLen)
            name = cutAndTrimmed(name, maxLen);
    } else if (m_shouldUseFriendlyNames) {
        const QString templateFormat = defaults.stringForKey(tavlocore::kTXPreferencesExportFilenameTemplate);
        const QString idPart = uniqueSubstringOfUUID(asset.uuid());
        // The 3 is the four characters of two %@ marks, which vanish on filling, less one for the
        // dot before the extension. With a limit of 40, an id of 8, "html" and the template
        // "%@-%@", room is 43 - 17 = 26, and 26 + 1 + 8 + 1 + 4 makes 40. When room is negative
        // the name is not cut.
        const qint64 room = maxLen + 3 - (idPart.size() + extension.size() + templateFormat.size());
        if (room >= 0 && name.size() > room)
            name = cutAndTrimmed(name, room);
        name = platform::fillFormatPlaceholders(templateFormat, {name, idPart});
    } else {
        name = asset.uuid();
    }
    // What the format made of the name must still be one file name.
    const QString safe = hvcore::fileSafe(name);
    // A name left with nothing falls back to the uuid.
    return safe.isEmpty() ? asset.uuid() : safe;
}

QString ProjectExporter::uniqueFilenameForAssetInFolderWithExtension(const std::shared_ptr<tavlocore::TXAsset>& asset,
                                                                     const QString& folder, const QString& extension) const
{
    if (!asset)
        return {};
    const QString name = nameForAsset(asset, extension);
    // The extension is added last, so a counter put on the stem lands before it: "Plan 2.html",
    // not "Plan.html 2".
    auto pathFor = [&](const QString& stem) {
        QString path = folder.isEmpty() ? stem : hvcore::stringByAppendingPathComponent(folder, stem);
        if (!extension.isEmpty())
            path = hvcore::stringByAppendingPathExtension(path, extension);
        return path;
    };
    QString path = pathFor(name);
    // Two idea spaces of one export never share a file: the later one
    // takes " 2", " 3" … as the folder's own copies do.
    for (int n = 2; m_nameOwners.contains(path) && m_nameOwners.value(path) != asset->uuid(); ++n)
        path = pathFor(QStringLiteral("%1 %2").arg(name).arg(n));
    // Remembers the owner although the method is const. Asking again for the same asset therefore
    // returns the same path: if A owns "Plan.html" and B "Plan 2.html", B's next call passes over
    // the first and stops at the second. The order of the first requests decides who gets the
    // plain name.
    m_nameOwners.insert(path, asset->uuid());
    return path;
}

void ProjectExporter::scheduleNextExportAfterSecond(QObject* sender, qint64 second)
{
    // Waits until the given second is over. For second 100 at 100250 ms this is 101000 - 100250 =
    // 750 ms, or 0.75 seconds. A second already past gives a negative wait, which becomes 0.
    const qint64 wait = (second + 1) * 1000 - platform::Clock::current().nowMilliseconds();
    scheduleNextExport(sender, double(std::max<qint64>(0, wait)) / 1000.0);
}

void ProjectExporter::scheduleNextExport(QObject* sender, double delaySeconds)
{
    // Both objects may be destroyed during the delay. The guarded pointers turn null then: without
    // the exporter nothing happens, and without the sender the export runs with a null argument.
    QPointer<QObject> argument(sender);
    QPointer<ProjectExporter> self(this);
    platform::RunLoop::main().performAfterDelay(
        this, kExportSelector, delaySeconds,
        [self, argument] {
            if (self)
                self->export_(argument.data());
        },
        {}, platform::RunLoopMode::ModalPanel);
}

void ProjectExporter::scheduleActivityDidEnd(QObject* sender)
{
    // A sender that is not a progress controller gives null here, and the scheduled call then does
    // nothing.
    QPointer<controls::ProgressController> controller(qobject_cast<controls::ProgressController*>(sender));
    QPointer<ProjectExporter> self(this);
    // A delay of 0 still goes through the run loop, so the controller hears of the end after the
    // current call has returned and not in the middle of it.
    platform::RunLoop::main().performAfterDelay(
        this, kActivityDidEndSelector, 0,
        [controller, self] {
            if (controller)
                controller->activityDidEnd(self.data());
        },
        {}, platform::RunLoopMode::ModalPanel);
}

qint64 ProjectExporter::currentSeconds()
{
    // Whole seconds, the fraction dropped: 100250 ms gives 100. This is the unit
    // scheduleNextExportAfterSecond expects.
    return platform::Clock::current().nowMilliseconds() / 1000;
}

} // namespace output
