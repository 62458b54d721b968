#include "project/ProjectDocument.h"

#include "project/IdeaSpaceContentController.h"
#include "project/ProjectOutputServices.h"

#include "hvcore/Alerts.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include <algorithm>
#include <iterator>

namespace project {

namespace {

const QString kMarginsAttribute = QStringLiteral("Margins");
const QString kUseSmallestMarginsAttribute = QStringLiteral("UseSmallestMargins");

ProjectOutputServices* g_outputServices = nullptr;

} // namespace

ProjectOutputServices* ProjectOutputServices::shared()
{
    return g_outputServices;
}

void ProjectOutputServices::setShared(ProjectOutputServices* services)
{
    g_outputServices = services;
}

bool ProjectDocument::printIdeaSpaceAssetsForWindowToFileName(const QList<std::shared_ptr<tavlocore::TXAsset>>& assets,
                                                              QWidget* window, const QString& fileName)
{
    QList<std::shared_ptr<tavlocore::TXAsset>> ideaSpaces;
    for (const auto& asset : assets) {
        if (asset && asset->isTypeOfOrganizerIdeaSpace())
            ideaSpaces.append(asset);
    }
    if (ideaSpaces.isEmpty()) {
        hvcore::HVRunInformationalAlert(platform::localizedString("Nothing to Print"),
                                        platform::localizedString("There was nothing to print. Perhaps the selected "
                                                                  "idea spaces have permissions which do not permit "
                                                                  "printing?"));
        return false;
    }
    ProjectOutputServices* services = ProjectOutputServices::shared();
    if (!services) {
        platform::logLine(QStringLiteral("Print"), QStringLiteral("No print path is installed"));
        return false;
    }
    return services->printIdeaSpaces(*this, assets, ideaSpaces, window, fileName);
}

void ProjectDocument::marginTopLeftBottomRight(double* top, double* left, double* bottom, double* right) const
{
    double values[4] = {0, 0, 0, 0};
    const auto projectOrNull = project();
    bool hasStored = false;
    const QRectF stored = projectOrNull
                              ? IdeaSpaceContentController::rectFromString(
                                    projectOrNull->attributeForKey(kMarginsAttribute).toString(), &hasStored)
                              : QRectF();
    // The print info here knows no printer's imageable area: the whole
    // paper is printable, so the smallest margins are 0.
    if (useSmallestMargins()) {
    } else if (hasStored) {
        values[0] = stored.y();
        values[1] = stored.x();
        values[2] = stored.height();
        values[3] = stored.width();
    } else {
        const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
        values[0] = defaults.doubleForKey(tavlocore::kTXPreferencesIdeaspaceTopMargin);
        values[1] = defaults.doubleForKey(tavlocore::kTXPreferencesIdeaspaceLeftMargin);
        values[2] = defaults.doubleForKey(tavlocore::kTXPreferencesIdeaspaceBottomMargin);
        values[3] = defaults.doubleForKey(tavlocore::kTXPreferencesIdeaspaceRightMargin);
    }
    if (top)
        *top = values[0];
    if (left)
        *left = values[1];
    if (bottom)
        *bottom = values[2];
    if (right)
        *right = values[3];
}

void ProjectDocument::setMarginTopLeftBottomRight(double top, double left, double bottom, double right)
{
    double current[4];
    marginTopLeftBottomRight(&current[0], &current[1], &current[2], &current[3]);
    const double wanted[4] = {top < 0 ? current[0] : top, left < 0 ? current[1] : left,
                              bottom < 0 ? current[2] : bottom, right < 0 ? current[3] : right};
    if (std::equal(std::begin(wanted), std::end(wanted), std::begin(current)))
        return;
    if (const auto projectOrNull = project())
        projectOrNull->setAttributeForKey(
            IdeaSpaceContentController::stringFromRect(QRectF(wanted[1], wanted[0], wanted[3], wanted[2])),
            kMarginsAttribute);
    platform::PrintInfo info = printInfo();
    info.topMargin = wanted[0];
    info.leftMargin = wanted[1];
    info.bottomMargin = wanted[2];
    info.rightMargin = wanted[3];
    setPrintInfo(info);
}

bool ProjectDocument::useSmallestMargins() const
{
    const bool fallback = platform::UserDefaults::standardUserDefaults().boolForKey(
        tavlocore::kTXPreferencesIdeaspaceUseSmallestMargins);
    const auto projectOrNull = project();
    return projectOrNull ? projectOrNull->boolAttributeForKeyWithDefault(kUseSmallestMarginsAttribute, fallback)
                         : fallback;
}

void ProjectDocument::setUseSmallestMargins(bool smallest)
{
    if (const auto projectOrNull = project())
        projectOrNull->setBoolAttributeForKey(smallest, kUseSmallestMarginsAttribute);
    platform::PrintInfo info = printInfo();
    marginTopLeftBottomRight(&info.topMargin, &info.leftMargin, &info.bottomMargin, &info.rightMargin);
    setPrintInfo(info);
}

} // namespace project
