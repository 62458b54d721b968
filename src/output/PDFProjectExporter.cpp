/*
 * Runs a PDF export by handing the chosen idea spaces and the file name to the project document's
 * print call. The option panel's controller is owned here, and its panel is built on first
 * request. export_ records the outcome before it schedules the end of the activity.
 */
#include "output/PDFProjectExporter.h"

#include "output/PDFAccessoryController.h"

#include "controls/ProgressController.h"
#include "platform/Localization.h"
#include "project/ProjectDocument.h"

namespace output {

PDFProjectExporter::PDFProjectExporter(project::ProjectDocument* document, QObject* parent)
    : ProjectExporter(document, parent), m_accessoryController(std::make_unique<PDFAccessoryController>(document))
{
}

PDFProjectExporter::~PDFProjectExporter() = default;

void PDFProjectExporter::setAccessoryController(std::unique_ptr<PDFAccessoryController> controller)
{
    m_accessoryController = std::move(controller);
}

QWidget* PDFProjectExporter::accessoryView()
{
    // The flag keeps later calls from building a second panel.
    if (!accessoryNIBLoaded()) {
        m_accessoryController->loadAccessoryView();
        setAccessoryNIBLoaded(true);
    }
    return m_accessoryController->accessoryView();
}

void PDFProjectExporter::configureProgressController()
{
    if (controls::ProgressController* progress = progressController()) {
        progress->setTitle(platform::localizedString("Exporting idea spaces as PDF"));
        progress->setCancelEnabled(false);
    }
}

void PDFProjectExporter::export_(QObject* sender)
{
    // Without a document nothing is printed and m_completed keeps its value, yet the end is still
    // scheduled.
    if (project::ProjectDocument* document = projectDocument())
        m_completed = document->printIdeaSpaceAssetsForWindowToFileName(exportedAssets(), nullptr, filename());
    scheduleActivityDidEnd(sender);
}

} // namespace output
