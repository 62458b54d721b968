/*
 * Keeps a pop-up of text formatters in step with the texts of the selected figures and writes the
 * chosen formatter back to them as one undo step. A refresh reduces the formatters of
 * m_textObjects to one shared value and selects its item. Picking an item applies the formatter
 * stored in that item, while the custom item opens a sheet. The sheet answers later through a
 * callback, which must allow for the controller or the sheet being gone and gathers the texts anew
 * before it writes. Both ways end in the same setter.
 */
#include "inspector/FigureShapePopoverController.h"

#include "inspector/TextFormatterMenu.h"
#include "inspector/meta/EditCustomKeyController.h"

#include "inspector/InspectorController.h"
#include "inspector/InspectorModuleController.h"

#include "canvas/commands/NamedUndoStep.h"
#include "project/ProjectController.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/meta/TXCustomDataKey.h"

#include <QSignalBlocker>

#include <algorithm>

namespace inspector {

namespace {

// The formatter every object shares: given up at the first that differs.
// Without `countNone`, objects with none do not count.
std::optional<QVariantMap> commonFormatter(const std::vector<FigureTextObject>& objects, bool countNone)
{
    std::optional<QVariantMap> common;
    bool first = true;
    for (const FigureTextObject& object : objects) {
        const QVariantMap formatter = object.figure ? object.figure->textFormatter() : QVariantMap();
        // With formatters A, none, A the result is A when `countNone` is false, and no value when
        // it is true, as none then differs from A.
        if (!countNone && formatter.isEmpty())
            continue;
        if (first) {
            common = formatter;
            first = false;
        } else if (common != formatter) {
            return std::nullopt;
        }
    }
    // Objects that all lack a formatter leave an empty map here; callers get the same answer as
    // for differing ones.
    if (common && common->isEmpty())
        return std::nullopt;
    return common;
}

} // namespace

QComboBox* FigureShapePopoverController::makeTextFormatterPopUp(QWidget* tab)
{
    m_textFormatterPopUp = new QComboBox(tab);
    m_textFormatterPopUp->setObjectName(QStringLiteral("textFormatterPopUp"));
    fillTextFormatterPopUp(m_textFormatterPopUp, readTextFormatters());
    figurepopover::connectAction(m_textFormatterPopUp, this, "takeTextFormatterFrom:");
    return m_textFormatterPopUp;
}

EditCustomKeyController* FigureShapePopoverController::textFormatterSheet() const
{
    return m_textFormatterSheet;
}

void FigureShapePopoverController::refreshTextFormatter()
{
    if (!m_textFormatterPopUp)
        return;
    // One text open in a text view is enough to switch the pop-up off.
    const bool editing = std::any_of(m_textObjects.begin(), m_textObjects.end(),
                                     [](const FigureTextObject& object) { return object.textView; });
    m_textFormatterPopUp->setEnabled(!m_textObjects.empty() && !editing);
    // Showing the index must not count as a pick, or a refresh would write formatters.
    const QSignalBlocker quiet(m_textFormatterPopUp);
    m_textFormatterPopUp->setCurrentIndex(
        indexOfTextFormatter(m_textFormatterPopUp, commonFormatter(m_textObjects, true)));
}

void FigureShapePopoverController::setTextFormatterOfEachTextObject(const QVariantMap& formatter)
{
    // The loop runs over a copy, so it stays valid should m_textObjects be refilled while
    // formatters are being set.
    const std::vector<FigureTextObject> kept = m_textObjects;
    canvas::asOneStep(undoManager(), "Set Formatter", [&] {
        for (const FigureTextObject& object : kept)
            if (object.figure)
                object.figure->setTextFormatter(formatter);
    });
}

void FigureShapePopoverController::takeTextFormatterFrom(QObject*)
{
    if (!m_textFormatterPopUp || m_textObjects.empty())
        return;
    const int index = m_textFormatterPopUp->currentIndex();
    if (textFormatterTagOfItem(m_textFormatterPopUp, index) != kTextFormatterCustomTag) {
        setTextFormatterOfEachTextObject(m_textFormatterPopUp->itemData(index).toMap());
        return;
    }
    project::ProjectController* controller = projectController();
    QWidget* window = controller ? controller->window() : nullptr;
    // The member stays set until the callback clears it, which keeps a second sheet from opening.
    if (!window || m_textFormatterSheet)
        return;
    m_textFormatterSheet = EditCustomKeyController::defaultViewControllerForFormats(window);
    // Texts without a formatter are passed over here, so the sheet can start from the one the
    // others share.
    if (const std::optional<QVariantMap> common = commonFormatter(m_textObjects, false))
        if (const auto key = tavlocore::TXCustomDataKey::customDataKeyWithPropertyListRepresentation(*common))
            m_textFormatterSheet->setCustomDataKey(*key);
    const QPointer<FigureShapePopoverController> self(this);
    const QPointer<EditCustomKeyController> sheet(m_textFormatterSheet);
    m_textFormatterSheet->beginSheetForWindow(window, [self, sheet](int result) {
        // The key is read before anything else, while the sheet still exists.
        const QVariantMap formatter = sheet ? sheet->customDataKey().propertyListRepresentation() : QVariantMap();
        if (sheet)
            sheet->deleteLater();
        if (!self)
            return;
        self->m_textFormatterSheet = nullptr;
        if (result != kEditCustomKeyConfirm || !sheet) {
            // The pop-up still stands on the custom item after a cancel, so the texts' own state
            // is shown again.
            self->refreshText();
            return;
        }
        // The texts of this moment: the selection may have changed meanwhile.
        InspectorModuleController* module = self->inspectorModuleController();
        InspectorController* inspector = module ? module->inspectorController() : nullptr;
        self->m_textObjects = figureTextObjectsOfSelection(
            inspector ? inspector->selectedObjects() : QVariantList(), module ? module->activeIdeaSpaceView() : nullptr);
        self->setTextFormatterOfEachTextObject(formatter);
    });
}

} // namespace inspector
