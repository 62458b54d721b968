#pragma once

#include "tavlocore/export/TXTextExportInfo.h"
#include "tavlocore/library/TXAsset.h"

#include <QString>

#include <memory>

class QObject;
class QWidget;

namespace controls {
class ProgressController;
}

namespace project {

class ProjectDocument;

// The exporters of the output layer above this one, by the kind of file
// they write.
enum class ProjectExportKind { Text, PDF, Image, HTML };

// One export of a document's items, as the export commands drive it: the
// items, the names the exporter proposes and its options panel, then the
// destination and the progress controller whose modal activity runs
// "export:" on exportTarget until the exporter ends it.
class ProjectExport {
public:
    virtual ~ProjectExport() = default;

    virtual void setExportedAssets(const tavlocore::TXAssetList& assets) = 0;
    // Empty when the exporter proposes no name.
    virtual QString defaultFilename() const = 0;
    // The extension of the single file an image export writes; empty for
    // other kinds and for several items.
    virtual QString defaultFileExtension() const = 0;
    // The exporter's own options panel, or null; the exporter owns it.
    virtual QWidget* accessoryView() = 0;
    // Only a text export has text options; the others ignore them.
    virtual tavlocore::TXTextExportInfo textExportInfo() const = 0;
    virtual void setTextExportInfo(const tavlocore::TXTextExportInfo& info) = 0;
    virtual void setLocation(const QString& folder) = 0;
    virtual void setFilename(const QString& path) = 0;
    virtual void setProgressController(controls::ProgressController* controller) = 0;
    virtual QObject* exportTarget() = 0;
};

// Makes exports; the application installs the output layer's at launch.
class ProjectExporting {
public:
    virtual ~ProjectExporting() = default;

    virtual bool hasExporterOfKind(ProjectExportKind kind) const = 0;
    // Null when the kind has no exporter.
    virtual std::unique_ptr<ProjectExport> exportOfKind(ProjectExportKind kind, ProjectDocument& document) = 0;

    // Null until the application installs one. Not owned.
    static ProjectExporting* installed();
    static void install(ProjectExporting* exporting);
};

} // namespace project
