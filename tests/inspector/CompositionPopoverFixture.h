#pragma once

// Tabloids on a real project window, inspected through the bar, and the
// Tabloid popover its button opens.
#include "inspector/CollectionPopoverFixture.h"

#include "inspector/collections/FigureCompositionPopoverController.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/NamedPasteboard.h"
#include "tavlocore/collections/TXCompositionLayout.h"

#include <QMenu>

namespace tavlo::journeys {

using Tabloid = std::shared_ptr<tavlocore::TXCollectionFigure>;

class CompositionPopoverFixture : public CollectionPopoverFixture {
protected:
    void SetUp() override
    {
        CollectionPopoverFixture::SetUp();
        // The pasteboard outlives every window: nothing copied by another test.
        inspector::FigureCompositionPopoverController::rowStylingPasteboard().declareTypes({});
    }

    void TearDown() override
    {
        inspector::FigureCompositionPopoverController::rowStylingPasteboard().declareTypes({});
        CollectionPopoverFixture::TearDown();
    }

    // A tabloid whose `rows` items each stand in a row of their own.
    Tabloid addTabloid(int rows, const QRectF& frame = QRectF(40, 40, 300, 200))
    {
        return addCollection(tavlocore::TXCompositionLayout::collectionLayout(), frame, rows);
    }

    static tavlocore::TXCompositionLayout* layoutOf(const Tabloid& tabloid)
    {
        return dynamic_cast<tavlocore::TXCompositionLayout*>(tabloid->layout());
    }

    static TXFigureList itemsOf(const Tabloid& tabloid) { return tabloid->childrenOfFigure(nullptr); }

    inspector::FigureCollectionInspectorController* compositionModule() const
    {
        return collectionModule("FigureCompositionInspectorController");
    }

    // The selection inspected and the Tabloid popover open on it, on the
    // page with that label.
    inspector::FigureCompositionPopoverController* popoverFor(const TXFigureList& selection,
                                                              const char* page = "Layout")
    {
        shown = selection;
        inspect(selection);
        settle();
        auto* popover = openPopover<inspector::FigureCompositionPopoverController>(compositionModule());
        if (popover) {
            for (int segment = 0; segment < popover->mainTabSegments()->segmentCount(); ++segment)
                if (popover->mainTabSegments()->labelForSegment(segment) == platform::localizedString(page))
                    clickSegment(popover->mainTabSegments(), segment);
            settle();
        }
        return popover;
    }

    // As the framework does after a change of the model.
    void reinspect()
    {
        inspect(shown);
        settle();
    }

    // A click on the stepper's arrow with the keys held, as the matrix
    // popover's test holds Shift.
    void clickStepperHolding(QSpinBox* stepper, bool up, Qt::KeyboardModifiers held)
    {
        QWidget* window = stepper->window();
        const auto keys = {std::pair{Qt::ShiftModifier, Qt::Key_Shift}, std::pair{Qt::AltModifier, Qt::Key_Alt}};
        for (const auto& [modifier, key] : keys)
            if (held.testFlag(modifier))
                QTest::keyPress(window, key, held);
        QStyleOptionSpinBox option;
        option.initFrom(stepper);
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        const QRect arrow = stepper->style()->subControlRect(
            QStyle::CC_SpinBox, &option, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, stepper);
        QTest::mouseClick(stepper, Qt::LeftButton, held, arrow.center());
        for (const auto& [modifier, key] : keys)
            if (held.testFlag(modifier))
                QTest::keyRelease(window, key, Qt::NoModifier);
        settle();
    }

    // The row actions menu's item with that action, validated as the open
    // menu validates it.
    static platform::MenuItem* rowAction(inspector::FigureCompositionPopoverController* popover, const char* action)
    {
        QMenu* menu = popover->rowActionsMenu();
        platform::updateMenu(menu);
        return platform::itemWithTargetAndAction(menu, popover, QLatin1String(action));
    }

    TXFigureList shown;
};

} // namespace tavlo::journeys
