#pragma once

#include "output/ExportAssetManifest.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

#include "controls/ProgressController.h"
#include "project/ProjectDocument.h"

class QWidget;

namespace tavlocore {
class TXAsset;
class TXProject;
} // namespace tavlocore

namespace output {

using ExportedAssetList = QList<std::shared_ptr<tavlocore::TXAsset>>;

// User defaults of exported file names.
inline const QString kExportASCIIFilenamesKey = QStringLiteral("Export ASCII Filenames");
inline const QString kOrderedPrefixFormatKey = QStringLiteral("Ordered Prefix Format");
inline const QString kDefaultOrderedPrefixFormat = QStringLiteral("%05d-%@");

// The common base of the exporters of idea spaces. A caller makes one for a
// project document, optionally asks for the default name and the option
// panel, sets the exported items, the folder and the chosen path and a
// progress controller, then hands it to the progress controller's modal
// activity with the action "export:". Each export: step does one piece of
// work and schedules the next, in the modal-panel mode, until the exporter
// sends the controller activityDidEnd:.
class ProjectExporter : public QObject {
    Q_OBJECT
public:
    explicit ProjectExporter(project::ProjectDocument* document, QObject* parent = nullptr);
    ~ProjectExporter() override;

    virtual bool hasAccessoryView() const { return false; }
    virtual QWidget* accessoryView() { return nullptr; }
    // With exactly one exported item its title in file-safe form; else empty.
    virtual QString defaultFilename() const;
    virtual bool completedSuccessfully() const { return false; }
    // One step of the export; the base does nothing.
    Q_INVOKABLE virtual void export_(QObject* sender);

    project::ProjectDocument* projectDocument() const { return m_projectDocument; }
    void setProjectDocument(project::ProjectDocument* document) { m_projectDocument = document; }
    std::shared_ptr<tavlocore::TXProject> project() const;

    // The first call makes the manifest, later ones move it; every call
    // then reads the folder's manifest file.
    void setLocation(const QString& location);
    QString location() const;
    ExportAssetManifest* manifest() const { return m_manifest.get(); }
    void resetManifest();
    void readManifestData();
    void writeManifestData();

    QString filename() const { return m_filename; }
    void setFilename(const QString& filename) { m_filename = filename; }
    const ExportedAssetList& exportedAssets() const { return m_exportedAssets; }
    void setExportedAssets(const ExportedAssetList& assets) { m_exportedAssets = assets; }
    bool hasMultipleAssets() const { return m_exportedAssets.size() >= 2; }
    QString titleForIdeaSpaceAssetWithUUID(const QString& uuid) const;

    controls::ProgressController* progressController() const { return m_progressController; }
    // Stores it, then configureProgressController.
    void setProgressController(controls::ProgressController* controller);

    bool accessoryNIBLoaded() const { return m_accessoryNIBLoaded; }
    void setAccessoryNIBLoaded(bool loaded) { m_accessoryNIBLoaded = loaded; }
    bool shouldUseFriendlyNames() const { return m_shouldUseFriendlyNames; }
    void setShouldUseFriendlyNames(bool friendly) { m_shouldUseFriendlyNames = friendly; }
    bool shouldUseOrderedPrefix() const { return m_shouldUseOrderedPrefix; }
    void setShouldUseOrderedPrefix(bool ordered) { m_shouldUseOrderedPrefix = ordered; }

    // Writing: into a temporary file renamed over the path, so a failed
    // write leaves what was there. A folder at the path is never removed:
    // the write fails instead. Every failure is kept for failedWrites.
    bool writeStringToFile(const QString& string, const QString& path);
    bool writeDataToFile(const QByteArray& data, const QString& path);
    bool copyLocalPathToPath(const QString& source, const QString& destination);
    // The paths this export could not write, in order.
    const QStringList& failedWrites() const { return m_failedWrites; }
    void noteFailedWriteToPath(const QString& path);
    // One alert naming every failed write of this export; nothing when all
    // were written.
    void showFailedWrites();

    // The file name (with a folder: the path) of an exported idea space;
    // within one export no two idea spaces get the same one.
    QString uniqueFilenameForAssetInFolderWithExtension(const std::shared_ptr<tavlocore::TXAsset>& asset,
                                                       const QString& folder, const QString& extension) const;
    static QString uniqueSubstringOfUUID(const QString& uuid);

protected:
    virtual void configureProgressController() {}
    // Schedules export: again, or the sender's activityDidEnd:, after zero
    // delay in the modal-panel mode.
    void scheduleNextExport(QObject* sender, double delaySeconds = 0);
    // While a step waits for the clock's next second: scheduled for that
    // second rather than spinning through zero-delay steps until it comes.
    void scheduleNextExportAfterSecond(QObject* sender, qint64 second);
    void scheduleActivityDidEnd(QObject* sender);
    // The clock's current time in whole seconds (the injectable clock).
    static qint64 currentSeconds();

private:
    QString nameForAsset(const std::shared_ptr<tavlocore::TXAsset>& asset, const QString& extension) const;

    QPointer<project::ProjectDocument> m_projectDocument;
    std::unique_ptr<ExportAssetManifest> m_manifest;
    QString m_filename;
    ExportedAssetList m_exportedAssets;
    QPointer<controls::ProgressController> m_progressController;
    bool m_accessoryNIBLoaded = false;
    bool m_shouldUseFriendlyNames = true;
    bool m_shouldUseOrderedPrefix = false;
    QStringList m_failedWrites;
    // Path given out → the UUID it was given to, for unique names.
    mutable QHash<QString, QString> m_nameOwners;
};

// "%05d-%@" and its kin from the user defaults: the integer conversions
// (%d, %i, %ld with flags and a width) take the number, "%@" the name,
// "%%" is a percent sign; every other character stands as it is, so a
// format never reads what it was not given.
QString fillFormatWithNumberAndName(const QString& format, int number, const QString& name);

} // namespace output
