#include "project/ProjectDocument.h"

#include "project/IdeaSpaceContentController.h"
#include "project/ProjectController.h"
#include "project/ProjectPrinting.h"

#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace project {

namespace {

const QString kPrintInfoAttribute = QStringLiteral("PrintInfo");
const QString kMarginsAttribute = QStringLiteral("Margins");
const QString kUseSmallestMarginsAttribute = QStringLiteral("UseSmallestMargins");

ProjectPrinting* s_printing = nullptr;

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// The stored "Margins": x left, y top, width right, height bottom. A value
// of another form or with a side no margin can be counts as absent.
std::optional<QRectF> storedMargins(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString();
    const QRectF margins = IdeaSpaceContentController::rectFromString(text);
    if (margins.isNull() && IdeaSpaceContentController::stringFromRect(margins) != text)
        return std::nullopt;
    for (const double side : {margins.x(), margins.y(), margins.width(), margins.height()}) {
        if (!std::isfinite(side) || side < 0)
            return std::nullopt;
    }
    return margins;
}

} // namespace

ProjectPrinting* ProjectPrinting::installed()
{
    return s_printing;
}

void ProjectPrinting::install(ProjectPrinting* printing)
{
    s_printing = printing;
}

bool ProjectDocument::printIdeaSpaceAssetsForWindowToFileName(const QList<std::shared_ptr<tavlocore::TXAsset>>& assets,
                                                              QWidget* window, const QString& fileName, QString* error)
{
    if (ProjectPrinting* printing = ProjectPrinting::installed())
        return printing->printIdeaSpaceAssetsForWindowToFileName(*this, assets, window, fileName, error);
    platform::logLine(QStringLiteral("Print"), QStringLiteral("No printing is installed"));
    return false;
}

void ProjectDocument::printDocumentAssets(const QList<std::shared_ptr<tavlocore::TXAsset>>& assets)
{
    if (ProjectPrinting* printing = ProjectPrinting::installed())
        printing->printDocumentAssets(*this, assets);
    else
        platform::logLine(QStringLiteral("Print"), QStringLiteral("No printing is installed"));
}

void ProjectDocument::setPrintInfo(const platform::PrintInfo& info)
{
    platform::PrintInfo installed = info;
    if (useSmallestMargins()) {
        m_printInfo = installed;
        marginTopLeftBottomRight(&installed.topMargin, &installed.leftMargin, &installed.bottomMargin,
                                 &installed.rightMargin);
    }
    m_printInfo = installed;
    if (m_project)
        m_project->setAttributeForKey(m_printInfo.data(), kPrintInfoAttribute);
    for (ProjectController* controller : projectControllers())
        controller->updatedPrintInfo(m_printInfo);
}

void ProjectDocument::marginTopLeftBottomRight(double* top, double* left, double* bottom, double* right) const
{
    double t = 0;
    double l = 0;
    double b = 0;
    double r = 0;
    if (useSmallestMargins()) {
        const QRectF area = m_printInfo.imageablePageBoundsOrPaper();
        const QSizeF paper = m_printInfo.paperSize;
        l = area.width() > paper.width() ? 0 : area.x();
        b = area.height() > paper.height() ? 0 : area.y();
        r = paper.width() - l - std::min(area.width(), paper.width());
        t = paper.height() - b - std::min(area.height(), paper.height());
    } else if (const std::optional<QRectF> stored =
                   m_project ? storedMargins(m_project->attributeForKey(kMarginsAttribute)) : std::nullopt) {
        l = stored->x();
        t = stored->y();
        r = stored->width();
        b = stored->height();
    } else {
        l = defaults().doubleForKey(tavlocore::kTXPreferencesIdeaspaceLeftMargin);
        t = defaults().doubleForKey(tavlocore::kTXPreferencesIdeaspaceTopMargin);
        r = defaults().doubleForKey(tavlocore::kTXPreferencesIdeaspaceRightMargin);
        b = defaults().doubleForKey(tavlocore::kTXPreferencesIdeaspaceBottomMargin);
    }
    if (top)
        *top = t;
    if (left)
        *left = l;
    if (bottom)
        *bottom = b;
    if (right)
        *right = r;
}

void ProjectDocument::setMarginTopLeftBottomRight(double top, double left, double bottom, double right)
{
    double currentTop = 0;
    double currentLeft = 0;
    double currentBottom = 0;
    double currentRight = 0;
    marginTopLeftBottomRight(&currentTop, &currentLeft, &currentBottom, &currentRight);
    if (top == currentTop && left == currentLeft && bottom == currentBottom && right == currentRight)
        return;
    const auto side = [](double value, double current) { return value == -1.0 ? current : value; };
    const QRectF margins(side(left, currentLeft), side(top, currentTop), side(right, currentRight),
                         side(bottom, currentBottom));
    if (m_project)
        m_project->setAttributeForKey(IdeaSpaceContentController::stringFromRect(margins), kMarginsAttribute);
    updatePrintInfoWithUpdatedMargins();
}

bool ProjectDocument::useSmallestMargins() const
{
    const bool fallback = defaults().boolForKey(tavlocore::kTXPreferencesIdeaspaceUseSmallestMargins);
    return m_project ? m_project->boolAttributeForKeyWithDefault(kUseSmallestMarginsAttribute, fallback) : fallback;
}

void ProjectDocument::setUseSmallestMargins(bool use)
{
    if (m_project)
        m_project->setBoolAttributeForKey(use, kUseSmallestMarginsAttribute);
    updatePrintInfoWithUpdatedMargins();
}

void ProjectDocument::updatePrintInfoWithUpdatedMargins()
{
    platform::PrintInfo info = m_printInfo;
    marginTopLeftBottomRight(&info.topMargin, &info.leftMargin, &info.bottomMargin, &info.rightMargin);
    setPrintInfo(info);
}

} // namespace project
