/*
 * Maps each kind of export to a concrete exporter and hides it behind the project layer's
 * interface. exportOfKind looks the kind up in a fixed table, makes the exporter for the given
 * document and wraps it in an adapter that owns it. The adapter forwards calls to the exporter;
 * those that concern only image or text export test its real type first and otherwise fall back to
 * an empty result.
 */
#include "output/ProjectExportingFactory.h"

#include "output/HTMLProjectExporter.h"
#include "output/ImageProjectExporter.h"
#include "output/PDFProjectExporter.h"
#include "output/TextProjectExporter.h"

#include "project/ProjectExporting.h"

#include <functional>

namespace output {

namespace {

using project::ProjectExportKind;
using ExporterMaker = std::function<std::unique_ptr<ProjectExporter>(project::ProjectDocument*)>;

template <typename Exporter>
std::unique_ptr<ProjectExporter> make(project::ProjectDocument* document)
{
    // The exporter gets no QObject parent, so the returned pointer is its sole owner.
    return std::make_unique<Exporter>(document);
}

// One row per kind that has an exporter; a kind without a row has its
// commands disabled.
const QList<std::pair<ProjectExportKind, ExporterMaker>>& exporterMakers()
{
    // Built on the first call and constant from then on, so pointers to its elements stay valid
    // until the program ends.
    static const QList<std::pair<ProjectExportKind, ExporterMaker>> makers = {
        {ProjectExportKind::Text, make<TextProjectExporter>},
        {ProjectExportKind::PDF, make<PDFProjectExporter>},
        {ProjectExportKind::Image, make<ImageProjectExporter>},
        {ProjectExportKind::HTML, make<HTMLProjectExporter>},
    };
    return makers;
}

class OutputProjectExport : public project::ProjectExport {
public:
    explicit OutputProjectExport(std::unique_ptr<ProjectExporter> exporter)
        : m_exporter(std::move(exporter))
    {
    }

    void setExportedAssets(const tavlocore::TXAssetList& assets) override { m_exporter->setExportedAssets(assets); }
    QString defaultFilename() const override { return m_exporter->defaultFilename(); }
    QString defaultFileExtension() const override
    {
        // With an exporter of another kind the cast gives null and the extension is empty.
        const auto* image = qobject_cast<const ImageProjectExporter*>(m_exporter.get());
        return image ? image->defaultFileExtension() : QString();
    }
    QWidget* accessoryView() override
    {
        return m_exporter->hasAccessoryView() ? m_exporter->accessoryView() : nullptr;
    }
    tavlocore::TXTextExportInfo textExportInfo() const override
    {
        const auto* text = qobject_cast<const TextProjectExporter*>(m_exporter.get());
        return text ? text->textExportInfo() : tavlocore::TXTextExportInfo();
    }
    void setTextExportInfo(const tavlocore::TXTextExportInfo& info) override
    {
        // Settings given to an exporter that is not a text exporter are dropped without notice.
        if (auto* text = qobject_cast<TextProjectExporter*>(m_exporter.get()))
            text->setTextExportInfo(info);
    }
    void setLocation(const QString& folder) override { m_exporter->setLocation(folder); }
    void setFilename(const QString& path) override { m_exporter->setFilename(path); }
    void setProgressController(controls::ProgressController* controller) override
    {
        m_exporter->setProgressController(controller);
    }
    // The pointer is only lent: the adapter must live until the export has ended, since its end
    // destroys the exporter that receives the steps.
    QObject* exportTarget() override { return m_exporter.get(); }

private:
    std::unique_ptr<ProjectExporter> m_exporter;
};

class OutputProjectExporting : public project::ProjectExporting {
public:
    bool hasExporterOfKind(ProjectExportKind kind) const override { return maker(kind) != nullptr; }

    std::unique_ptr<project::ProjectExport> exportOfKind(ProjectExportKind kind,
                                                         project::ProjectDocument& document) override
    {
        const ExporterMaker* make = maker(kind);
        if (!make)
            return nullptr;
        return std::make_unique<OutputProjectExport>((*make)(&document));
    }

private:
    static const ExporterMaker* maker(ProjectExportKind kind)
    {
        // The binding refers to the element in the static list, not to a copy, so its address may
        // be returned.
        for (const auto& [each, make] : exporterMakers())
            if (each == kind)
                return &make;
        return nullptr;
    }
};

} // namespace

project::ProjectExporting& projectExporting()
{
    static OutputProjectExporting exporting;
    return exporting;
}

} // namespace output
