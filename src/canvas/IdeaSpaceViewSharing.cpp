// The canvas's ways out through the window's share picker and the user's
// custom sharing actions.
#include "canvas/IdeaSpaceView.h"

#include "canvas/CanvasHost.h"
#include "canvas/CustomShareLinks.h"
#include "canvas/transfer/CanvasTransferCommands.h"

#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/meta/TXCustomVariableManager.h"
#include "tavlocore/meta/TXInlineVariables.h"
#include "tavlocore/project/TXProject.h"

namespace canvas {

namespace {

// The idea space's title, which names what is shared.
QString sharedItemName(const IdeaSpaceView& view)
{
    const QString title = view.drawing()
        ? view.drawing()->variablesDictionary().value(tavlocore::kInlineVariableIdeaSpaceTitle).toString()
        : QString();
    const QString name = title.trimmed().isEmpty() ? platform::localizedString("Figures") : title.trimmed();
    return QString(name).replace(QLatin1Char('/'), QLatin1Char('-'));
}

void openCustomShareLink(IdeaSpaceView& view, QObject* sender, const QVariantMap& inlineVariables,
                         const char* logKey)
{
    const auto* item = qobject_cast<const platform::MenuItem*>(sender);
    if (!item || !view.host())
        return;
    const QString linkTemplate = item->representedObject().toMap().value(kCustomSharingLinkKey).toString();
    const std::shared_ptr<tavlocore::TXProject> project = view.project();
    const tavlocore::TXCustomVariableManager* variables = project ? project->customVariableManager() : nullptr;
    QString expanded;
    const QUrl link = customShareLinkFromTemplate(
        linkTemplate, inlineVariables, variables ? variables->customVariablesDictionaryWithScope(0) : QVariantMap(),
        &expanded);
    if (platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(QString::fromLatin1(logKey), false)) {
        platform::logLine(QString(), QStringLiteral("linkString=%1").arg(linkTemplate));
        platform::logLine(QString(), QStringLiteral("templateString=%1").arg(expanded));
    }
    if (!link.isEmpty())
        view.host()->openApplicationLink(link);
}

} // namespace

void IdeaSpaceView::showSharePickerForText(QObject*)
{
    if (selectedFigures().empty() || !host() || !transferCommands())
        return;
    SharedItem item;
    item.text = transferCommands()->plainTextForSelection();
    item.fileName = sharedItemName(*this) + QStringLiteral(".txt");
    if (!item.text.isEmpty())
        host()->showSharePickerForItem(item);
}

void IdeaSpaceView::showSharePickerForImage(QObject*)
{
    if (selectedFigures().empty() || !host() || !transferCommands())
        return;
    SharedItem item;
    item.image = transferCommands()->imageForSelection(false);
    item.fileName = sharedItemName(*this) + QStringLiteral(".png");
    if (!item.image.isNull())
        host()->showSharePickerForItem(item);
}

void IdeaSpaceView::shareIdeaSpaceWithCustomActionsInfo(QObject* sender)
{
    if (drawing())
        openCustomShareLink(*this, sender, drawing()->variablesDictionary(), "Log Share Idea Space With Link");
}

void IdeaSpaceView::shareSelectedFiguresWithCustomActionsInfo(QObject* sender)
{
    const tavlocore::TXFigureList figures = selectedFigures();
    if (figures.empty() || !drawing())
        return;
    const std::shared_ptr<tavlocore::TXBaseFigure>& first = figures.front();
    QVariantMap variables = drawing()->variablesDictionary();
    variables.insert(tavlocore::kInlineVariableFigureText, first->activeProcessedPlainText());
    const auto* assetFigure = dynamic_cast<const tavlocore::TXAssetFigure*>(first.get());
    const std::shared_ptr<tavlocore::TXAsset> asset = assetFigure ? assetFigure->previewAsset() : nullptr;
    variables.insert(tavlocore::kInlineVariableFigureNote, asset ? asset->note().string() : QString());
    openCustomShareLink(*this, sender, variables, "Log Share Figures With Link");
}

} // namespace canvas
