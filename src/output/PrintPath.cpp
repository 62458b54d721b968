#include "output/PrintPath.h"

#include "hvcore/PathHelpers.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "project/ProjectDocument.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/render/TXFigureRenderer.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

namespace output {

namespace {

const QString kLogTag = QStringLiteral("Print");

} // namespace

PrintPathOptions PrintPathOptions::fromUserDefaults(const project::ProjectDocument& document, bool pdfExport)
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    PrintPathOptions options;
    options.printInfo = document.printInfo();
    document.marginTopLeftBottomRight(&options.printInfo.topMargin, &options.printInfo.leftMargin,
                                      &options.printInfo.bottomMargin, &options.printInfo.rightMargin);
    options.fitToPage = defaults.boolForKey(tavlocore::kTXPreferencesIdeaspacePrintFitToPage);
    options.autoRotate = defaults.boolForKey(tavlocore::kTXPreferencesIdeaspacePrintAutoRotate);
    options.autoExpand = defaults.boolForKey(tavlocore::kTXPreferencesIdeaspacePrintAutoExpand);
    options.background = defaults.boolForKey(tavlocore::kTXPreferencesIdeaspacePrintBackground);
    options.grid = defaults.boolForKey(tavlocore::kTXPreferencesIdeaspacePrintGrid);
    options.headerFooter = defaults.boolForKey(tavlocore::kTXPreferencesIdeaspacePrintHeaderFooter);
    options.headerFormat = defaults.stringForKey(tavlocore::kTXPreferencesIdeaspacePrintHeaderFormat);
    options.footerFormat = defaults.stringForKey(tavlocore::kTXPreferencesIdeaspacePrintFooterFormat);
    options.restrictionLeftOut = pdfExport ? tavlocore::kTXRestrictionNoExport : tavlocore::kTXRestrictionNoPrint;
    return options;
}

QString documentMetaTitleForJob(const project::ProjectDocument& document,
                                const QList<std::shared_ptr<tavlocore::TXAsset>>& ideaSpaces, const QString& pdfPath)
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    if (!defaults.boolForKeyWithDefault(kPDFExportIncludeDocumentMetaKey, true))
        return {};
    if (const QString title = defaults.stringForKey(kDocumentMetaTitleKey); !title.isEmpty())
        return title;
    if (ideaSpaces.size() == 1 && ideaSpaces.first()
        && defaults.boolForKeyWithDefault(kDocumentMetaTitleUseIdeaSpaceTitleKey, true))
        return ideaSpaces.first()->title();
    if (defaults.boolForKeyWithDefault(kDocumentMetaTitleUseProjectNameKey, false)
        && !document.currentFilePath().isEmpty())
        return hvcore::fileNameOnly(document.currentFilePath());
    return QFileInfo(pdfPath).fileName();
}

bool printIdeaSpacesToPDF(project::ProjectDocument& document,
                          const QList<std::shared_ptr<tavlocore::TXAsset>>& ideaSpaces,
                          const PrintPathOptions& options, const QString& pdfPath)
{
    const auto project = document.project();
    tavlocore::TXOrganizerItemManager* manager = project ? project->organizerItemManager() : nullptr;
    if (!manager || ideaSpaces.isEmpty() || pdfPath.isEmpty())
        return false;
    if (QFileInfo(pdfPath).isDir()) {
        platform::logLine(kLogTag, QStringLiteral("Cannot write %1: a folder is in the way").arg(pdfPath));
        return false;
    }
    QSaveFile file(pdfPath);
    if (!file.open(QIODevice::WriteOnly)) {
        platform::logLine(kLogTag, QStringLiteral("Cannot write %1: %2").arg(pdfPath, file.errorString()));
        return false;
    }
    const platform::PrintInfo& info = options.printInfo;
    const QSizeF paper = info.orientation == 1 ? info.paperSize.transposed() : info.paperSize;
    const QRectF printable(info.leftMargin, info.topMargin, paper.width() - info.leftMargin - info.rightMargin,
                           paper.height() - info.topMargin - info.bottomMargin);
    if (printable.isEmpty()) {
        file.cancelWriting();
        platform::logLine(kLogTag, QStringLiteral("Cannot print %1: the margins leave no room").arg(pdfPath));
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(72);
        writer.setCreator(QStringLiteral("Tavlo"));
        writer.setTitle(documentMetaTitleForJob(document, ideaSpaces, pdfPath));
        writer.setPageLayout(QPageLayout(QPageSize(paper, QPageSize::Point), QPageLayout::Portrait, QMarginsF(),
                                         QPageLayout::Point));
        QPainter painter(&writer);
        bool first = true;
        for (const auto& asset : ideaSpaces) {
            const auto drawing = asset ? manager->loadDrawingWithAsset(asset) : nullptr;
            if (!drawing)
                continue;
            if (!first)
                writer.newPage();
            first = false;
            const QRectF area = drawing->bounds();
            double scale = 1;
            if (options.fitToPage && !area.isEmpty())
                scale = std::min(printable.width() / area.width(), printable.height() / area.height());
            painter.save();
            painter.setClipRect(printable);
            painter.translate(printable.topLeft());
            painter.scale(scale, scale);
            painter.translate(-area.topLeft());
            tavlocore::TXRenderOptions render;
            render.drawingToScreen = false;
            render.drawBackground = options.background;
            render.drawGrid = options.grid;
            render.omittedRestrictions = options.restrictionLeftOut;
            tavlocore::TXFigureRenderer::drawDrawing(painter, *drawing, QRectF(), render);
            painter.restore();
            manager->closeDrawing(drawing);
        }
    }
    if (!file.commit()) {
        platform::logLine(kLogTag, QStringLiteral("Cannot write %1: %2").arg(pdfPath, file.errorString()));
        return false;
    }
    return true;
}

PrintPath& PrintPath::shared()
{
    static PrintPath path;
    return path;
}

bool PrintPath::printIdeaSpaces(project::ProjectDocument& document, const QList<std::shared_ptr<tavlocore::TXAsset>>&,
                                const QList<std::shared_ptr<tavlocore::TXAsset>>& ideaSpaces, QWidget*,
                                const QString& fileName)
{
    if (fileName.isEmpty()) {
        platform::logLine(kLogTag, QStringLiteral("Printing on paper is not available yet"));
        return false;
    }
    return printIdeaSpacesToPDF(document, ideaSpaces, PrintPathOptions::fromUserDefaults(document, true), fileName);
}

} // namespace output
