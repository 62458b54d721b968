// The canvas's ways out through the window's share picker and the user's
// custom sharing actions.
#include "canvas/IdeaSpaceView.h"

#include "canvas/CanvasHost.h"
#include "canvas/CustomShareLinks.h"
#include "canvas/transfer/SelectionExport.h"

#include "controls/text/AttributedTextConverter.h"
#include "hvcore/TextHelpers.h"

#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/export/TXTextExportInfo.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/meta/TXCustomVariableManager.h"
#include "tavlocore/meta/TXInlineVariables.h"
#include "tavlocore/project/TXProject.h"

#include <QTextDocument>

namespace canvas {

namespace {

// The idea space's title, which names what is shared.
QString sharedItemName(const IdeaSpaceView& view)
{
    // Without a drawing the title is empty, so the name falls back to the localized "Figures", as
    // it does for a title of blanks.
    const QString title = view.drawing()
        ? view.drawing()->variablesDictionary().value(tavlocore::kInlineVariableIdeaSpaceTitle).toString()
        : QString();
    const QString name = title.trimmed().isEmpty() ? platform::localizedString("Figures") : title.trimmed();
    // Callers append an extension and use the result as a file name, where a slash would read as a
    // directory separator: "Plans 1/2" becomes "Plans 1-2".
    return QString(name).replace(QLatin1Char('/'), QLatin1Char('-'));
}

// Opens the link of a custom sharing action. The template travels in the menu item's represented
// object, so a sender that is not a menu item does nothing. The inline variables come from the
// caller, the custom ones from the project.
void openCustomShareLink(IdeaSpaceView& view, QObject* sender, const QVariantMap& inlineVariables,
                         const char* logKey)
{
    const auto* item = qobject_cast<const platform::MenuItem*>(sender);
    if (!item || !view.host())
        return;
    const QString linkTemplate = item->representedObject().toMap().value(kCustomSharingLinkKey).toString();
    // Held for the whole call, so the project cannot go away while the raw pointer to its variable
    // manager is in use. Without a project the custom variables are simply an empty map.
    const std::shared_ptr<tavlocore::TXProject> project = view.project();
    const tavlocore::TXCustomVariableManager* variables = project ? project->customVariableManager() : nullptr;
    QString expanded;
    const QUrl link = customShareLinkFromTemplate(
        linkTemplate, inlineVariables, variables ? variables->customVariablesDictionaryWithScope(0) : QVariantMap(),
        &expanded);
    // Off unless the user default named by the caller is set. linkString shows the template as
    // stored, templateString the text after expansion. Both are logged before the link is tested,
    // so a template that yields no link still leaves a trace.
    if (platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(QString::fromLatin1(logKey), false)) {
        platform::logLine(QString(), QStringLiteral("linkString=%1").arg(linkTemplate));
        platform::logLine(QString(), QStringLiteral("templateString=%1").arg(expanded));
    }
    // An empty link opens nothing and the action ends silently.
    if (!link.isEmpty())
        view.host()->openApplicationLink(link);
}

} // namespace

// The text form of the selection for the picker and the services alike. Three user defaults shape
// it: notes, meta data and rich text, each adding to or changing the export info. Nullopt means
// there is nothing worth sharing, and callers then show nothing.
std::optional<SharedItem> IdeaSpaceView::sharedTextItem() const
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // The two include settings are independent bits of one mask; with neither set the export runs
    // with 0.
    quint32 options = 0;
    if (defaults.boolForKey(QStringLiteral("Share Text Include Note")))
        options |= tavlocore::kTXTextExportIncludeNotes;
    if (defaults.boolForKey(QStringLiteral("Share Text Include Meta")))
        options |= tavlocore::kTXTextExportIncludeMeta;
    const bool rich = defaults.boolForKey(QStringLiteral("Share As Rich Text"));
    const auto text = textForSelectionWithExportInfo(rich ? tavlocore::TXTextExportInfo::exportAsRichTextWithOptions(options)
                                                          : tavlocore::TXTextExportInfo::exportAsPlainTextWithOptions(options));
    // A missing text and one that fails the text test end the same way, so no item with an empty
    // body gets out.
    if (!text || !hvcore::containsText(text->string()))
        return std::nullopt;
    SharedItem item;
    item.text = text->string();
    // The plain text is filled in either way and the HTML only in rich mode, so an empty html
    // field marks a plain item. The text document serves only to turn the attributes into HTML.
    if (rich) {
        QTextDocument document;
        controls::setAttributedString(&document, *text);
        item.html = document.toHtml();
    }
    item.fileName = sharedItemName(*this) + QStringLiteral(".txt");
    return item;
}

void IdeaSpaceView::showSharePickerForText(QObject*)
{
    // Tested before the text is built, so an empty selection or a view without a host costs no
    // export.
    if (selectedFigures().empty() || !host())
        return;
    if (const std::optional<SharedItem> item = sharedTextItem())
        host()->showSharePickerForItem(*item);
}

// Drawn here, on the main thread, so nothing races the user's edits; the
// picker encodes the picture on a worker.
void IdeaSpaceView::showSharePickerForImage(QObject*)
{
    const ExportedSelection selection = exportedSelectionOfView(*this);
    if (!selection.isExportable() || !host())
        return;
    SharedItem item;
    item.image = bitmapOfSelection(*this, selection.figures, selection.scribbleRect, true);
    item.fileName = sharedItemName(*this) + QStringLiteral(".png");
    // A null picture means the drawing of the selection gave nothing; no picker appears then.
    if (!item.image.isNull())
        host()->showSharePickerForItem(item);
}

// --- Sharing services ---
namespace {

// Reads the service's identifier from the menu item's represented object. A sender that is no menu
// item gives an empty string, which both callers take as a reason to do nothing.
QString serviceOfSender(QObject* sender)
{
    const auto* item = qobject_cast<const platform::MenuItem*>(sender);
    return item ? item->representedObject().toString() : QString();
}

} // namespace

void IdeaSpaceView::shareTextViaService(QObject* sender)
{
    const QString service = serviceOfSender(sender);
    if (service.isEmpty() || !host())
        return;
    // The same item the picker gets, so the include and rich text settings hold here too.
    if (const std::optional<SharedItem> item = sharedTextItem())
        host()->shareItemViaService(*item, service);
}

void IdeaSpaceView::shareImageViaService(QObject* sender)
{
    const QString service = serviceOfSender(sender);
    // Worked out before the guard because the guard asks it whether the selection can be exported;
    // the bitmap is drawn only after all three tests pass.
    const ExportedSelection selection = exportedSelectionOfView(*this);
    if (service.isEmpty() || !selection.isExportable() || !host())
        return;
    SharedItem item;
    item.image = bitmapOfSelection(*this, selection.figures, selection.scribbleRect, true);
    item.fileName = sharedItemName(*this) + QStringLiteral(".png");
    if (!item.image.isNull())
        host()->shareItemViaService(item, service);
}
// --- end of sharing services ---

void IdeaSpaceView::shareIdeaSpaceWithCustomActionsInfo(QObject* sender)
{
    // The drawing's own variables are enough here; no figure keys are added as they are for a
    // shared selection.
    if (drawing())
        openCustomShareLink(*this, sender, drawing()->variablesDictionary(), "Log Share Idea Space With Link");
}

void IdeaSpaceView::shareSelectedFiguresWithCustomActionsInfo(QObject* sender)
{
    const tavlocore::TXFigureList figures = selectedFigures();
    if (figures.empty() || !drawing())
        return;
    // Only the first selected figure feeds the text and note variables, however many are selected.
    // The reference points into the local list, which must outlive it.
    const std::shared_ptr<tavlocore::TXBaseFigure>& first = figures.front();
    // The map is a local value, so the figure keys inserted below do not reach the drawing's own
    // variables.
    QVariantMap variables = drawing()->variablesDictionary();
    // Only asset figures have a text and a note of their own to give.
    const auto* assetFigure = dynamic_cast<const tavlocore::TXAssetFigure*>(first.get());
    // Both figure keys are inserted even when there is nothing to put in them. A first figure that
    // is not an asset figure gives two empty strings, and any value the drawing had under these
    // keys is replaced.
    variables.insert(tavlocore::kInlineVariableFigureText,
                     assetFigure ? assetFigure->activeProcessedPlainText() : QString());
    const std::shared_ptr<tavlocore::TXAsset> asset = assetFigure ? assetFigure->asset() : nullptr;
    variables.insert(tavlocore::kInlineVariableFigureNote, asset ? asset->note().string() : QString());
    openCustomShareLink(*this, sender, variables, "Log Share Figures With Link");
}

} // namespace canvas
