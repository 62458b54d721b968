// Format › Font: copying and pasting whole figure styles, exporting a
// style file, the font panel's changes and the text trait toggles.
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/MenuItemValue.h"
#include "canvas/commands/NamedUndoStep.h"
#include "canvas/commands/ShareableStyle.h"

#include "controls/text/FontManager.h"
#include "controls/text/TextFontConverter.h"
#include "hvcore/Alerts.h"
#include "hvcore/PathHelpers.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXStyleDictionary.h"
#include "tavlocore/styles/TXStyleFile.h"
#include "tavlocore/styles/TXStyleManager.h"

#include "platform/FilePanels.h"
#include "platform/Localization.h"
#include "platform/NamedPasteboard.h"

namespace canvas {

using namespace tavlocore;

namespace {

// copyFont and pasteFont both go through this named pasteboard, so a copied style does not replace
// what the user has on the general one.
platform::NamedPasteboard& fontPasteboard()
{
    return platform::NamedPasteboard::pasteboardWithName(platform::kPasteboardNameFont);
}

// The asset figures among the flattened selected unlocked figures, each
// changed, as one named step.
void changeSelectedTextFigures(IdeaSpaceView& view, const char* name,
                               const std::function<void(TXAssetFigure&)>& change)
{
    asOneStep(view.undoManager(), name, [&] {
        for (const auto& figure : flattenFigures(view.selectedUnlockedFigures()))
            if (auto asset = std::dynamic_pointer_cast<TXAssetFigure>(figure))
                change(*asset);
    });
}

} // namespace

void IdeaSpaceView::copyFont(QObject*)
{
    // Needs exactly one figure with a non-empty style. All checks come before the pasteboard is
    // touched, so a refused copy leaves the style copied earlier in place.
    const TXFigureList figures = selectedFiguresBackToFront();
    if (figures.size() != 1)
        return;
    const QVariantMap style = figures.front()->currentStyle();
    if (style.isEmpty())
        return;
    const QString uuid = figures.front()->styleUUID();
    // The UUID type is declared only when the figure has a UUID, so that a reader does not find a
    // type announced without its value. The same condition guards the write at the end; keep the
    // two in step.
    QStringList types{kFigureStylePasteboardType};
    if (!uuid.isEmpty())
        types << kFigureStyleUUIDPasteboardType;
    platform::NamedPasteboard& pasteboard = fontPasteboard();
    pasteboard.declareTypes(types);
    pasteboard.setDataForType(styleDictionaryPasteboardData(style), kFigureStylePasteboardType);
    if (!uuid.isEmpty())
        pasteboard.setStringForType(uuid, kFigureStyleUUIDPasteboardType);
}

void IdeaSpaceView::pasteFont(QObject*)
{
    const platform::NamedPasteboard& pasteboard = fontPasteboard();
    if (pasteboard.availableTypeFromArray({kFigureStylePasteboardType, kFigureStyleUUIDPasteboardType}).isEmpty())
        return;
    // The attributes are required and the UUID alone is not enough: a pasteboard holding only the
    // UUID passes the type check above but stops here. Decoding happens before the step is opened,
    // so unreadable data leaves no undo entry.
    const std::optional<QByteArray> data = pasteboard.dataForType(kFigureStylePasteboardType);
    const std::optional<QVariantMap> style = data ? styleDictionaryFromPasteboardData(*data) : std::nullopt;
    if (!style)
        return;
    const QString uuid = pasteboard.stringForType(kFigureStyleUUIDPasteboardType);
    asOneStep(undoManager(), "Paste Style", [&] {
        for (const auto& figure : selectedUnlockedFigures())
            figure->setAttributesWithStyleStyleUUID(*style, uuid);
    });
}

void IdeaSpaceView::exportStyle(QObject*)
{
    const TXFigureList figures = selectedFigures();
    // Two or more figures have no single style to export. With none selected, the style of the
    // idea space is exported instead.
    if (figures.size() >= 2)
        return;
    // The cast gives both branches a common type. Without a drawing it yields null, which the
    // check below catches.
    TXStyleable* styleable = figures.empty() ? static_cast<TXStyleable*>(drawing().get()) : figures.front().get();
    if (!styleable)
        return;
    const std::optional<ShareableStyle> shared = shareableStyleOf(*styleable, this->project().get());
    if (!shared)
        return;
    // References into the shared style, which stays in scope until the export is done.
    const QString& groupName = shared->groupName;
    const QString& name = shared->name;

    platform::SavePanel panel;
    // Only the suggested file name is made safe for the file system; the style itself is exported
    // under its unchanged name.
    panel.setNameFieldStringValue(hvcore::fileSafe(name));
    panel.setAllowedFileTypes({kTXStyleFileExtension});
    panel.setTitle(platform::localizedFormat("Export %@ Style", {groupName}));
    panel.setPrompt(platform::localizedString("Export"));
    panel.setMessage(platform::localizedFormat("Export the selected %@ style.", {groupName.toLower()}));
    if (panel.runModal() != platform::ModalResponseOK || panel.URL().isEmpty())
        return;
    TXError error;
    if (!TXStyleManager::styleManager().exportStyleForGroupWithUUIDWithNameToFile(
            shared->style, shared->group, QString(), name, panel.URL().toLocalFile(), &error))
        // A file that was not written is not left unsaid.
        hvcore::HVRunWarningAlert(platform::localizedString("Unable to Export Style"), error.localizedDescription);
}

void IdeaSpaceView::changeFont(QObject* sender)
{
    // The font panel's change arrives as a converter in the sender. Anything else, null included,
    // is ignored.
    const auto* converter = dynamic_cast<const controls::TextFontConverter*>(sender);
    if (!converter)
        return;
    // The figure gets a conversion function and not a finished font, so text in several fonts can
    // have each one converted from its own starting point.
    changeSelectedTextFigures(*this, "Change Font", [converter](TXAssetFigure& figure) {
        figure.changeFont([converter](const QFont& font) { return converter->convertFont(font); });
    });
}

void IdeaSpaceView::bold(QObject* sender)
{
    // Read once, before the figures are changed, so a mixed selection ends up all bold or all
    // plain rather than each figure being flipped.
    const bool on = toggledValueFromSender(sender);
    controls::FontManager* fonts = controls::FontManager::sharedFontManager();
    // The shared font manager is told as well as the figures, so its trait follows the toggle even
    // when no text figure is selected.
    on ? fonts->addFontTrait(sender) : fonts->removeFontTrait(sender);
    changeSelectedTextFigures(*this, "Toggle Bold", [on](TXAssetFigure& figure) { figure.setTextBold(on); });
}

void IdeaSpaceView::italic(QObject* sender)
{
    // Works as in bold(): one value for all figures, passed to the font manager first and then set
    // on the text.
    const bool on = toggledValueFromSender(sender);
    controls::FontManager* fonts = controls::FontManager::sharedFontManager();
    on ? fonts->addFontTrait(sender) : fonts->removeFontTrait(sender);
    changeSelectedTextFigures(*this, "Toggle Italics", [on](TXAssetFigure& figure) { figure.setTextItalic(on); });
}

void IdeaSpaceView::underline(QObject* sender)
{
    // Underline and strikethrough are text attributes and not font traits, so these two toggles
    // change only the figures and leave the font manager alone.
    const bool on = toggledValueFromSender(sender);
    changeSelectedTextFigures(*this, "Toggle Underline", [on](TXAssetFigure& figure) { figure.setTextUnderline(on); });
}

void IdeaSpaceView::strikethrough(QObject* sender)
{
    const bool on = toggledValueFromSender(sender);
    changeSelectedTextFigures(*this, "Toggle Strikethrough",
                              [on](TXAssetFigure& figure) { figure.setTextStrikethrough(on); });
}

} // namespace canvas
