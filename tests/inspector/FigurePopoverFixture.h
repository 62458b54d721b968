#pragma once

// The Figure popover on a real project window: figures added to the canvas
// without undo, inspected through the bar, and the popover its button opens.
#include "journeys/CanvasJourneyFixture.h"

#include "controls/SegmentedControl.h"
#include "controls/colour/HVColorAdjustmentView.h"
#include "controls/colour/HVColorWell.h"
#include "controls/text/HVTextField.h"
#include "inspector/DetachedPopoverControllerCache.h"
#include "inspector/FigureShapeInspectorController.h"
#include "inspector/FigureShapePopoverController.h"
#include "inspector/InspectorController.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/text/TXAttributedString.h"
#include "tavlocore/text/TXTextAttributes.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>

#include <functional>
#include <memory>

namespace tavlo::journeys {

class FigurePopoverFixture : public CanvasJourney {
protected:
    // The defaults the popover reads, as a new user has them.
    static QStringList popoverDefaults()
    {
        return {QLatin1String(inspector::kFigurePopupInspectorTabsDefault),
                QLatin1String(inspector::kFontsShowAllDefault),
                QLatin1String(inspector::kFigureShowCompleteBoundsDefault),
                QLatin1String(inspector::kFigureShowBoundsOriginDefault),
                QLatin1String(inspector::kFiguresNegativeOriginAllowedDefault),
                QLatin1String(inspector::kShapesDefault),
                QStringLiteral("Fonts Show Recently Used"),
                QStringLiteral("Fonts Show Favorites"),
                QStringLiteral("Favorite Font Families"),
                QStringLiteral("Recently Used Font Families"),
                QStringLiteral("Font Sizes")};
    }

    void SetUp() override
    {
        CanvasJourney::SetUp();
        kept = std::make_unique<KeptDefaults>(popoverDefaults());
        for (const QString& key : popoverDefaults())
            defaults().removeObjectForKey(key);
    }

    void TearDown() override
    {
        inspector::DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache().removeAllDetachedPopovers();
        view = nullptr;
        controller = nullptr;
        CanvasJourney::TearDown();
        kept.reset();
    }

    // The program and a new project in front, its canvas in focus.
    void launchWithProject()
    {
        launch();
        view = newProject();
        ASSERT_TRUE(view);
        controller = frontController();
        ASSERT_TRUE(controller);
    }

    inspector::InspectorController* bar() const
    {
        return qobject_cast<inspector::InspectorController*>(controller->inspectorController());
    }

    // The bar's Figure module, while figures are inspected.
    inspector::FigureShapeInspectorController* module() const
    {
        return qobject_cast<inspector::FigureShapeInspectorController*>(
            bar()->moduleControllerWithName(QStringLiteral("FigureShapeInspectorController")));
    }

    // On the active layer, made and placed without an undo step.
    template <class Figure>
    std::shared_ptr<Figure> add(std::shared_ptr<Figure> figure, const QRectF& frame)
    {
        platform::UndoManager* undo = view->undoManager();
        undo->disableUndoRegistration();
        figure->setupWithDefaultStyle();
        figure->setBounds(frame);
        view->activeLayer()->addFigure(figure);
        undo->enableUndoRegistration();
        return figure;
    }

    std::shared_ptr<tavlocore::TXBaseShape> addShape(const QRectF& frame)
    {
        return add(tavlocore::TXBaseShape::create(), frame);
    }

    // A text figure whose text has the attributes given (12 pt when none).
    std::shared_ptr<tavlocore::TXTextFigure> addText(
        const QRectF& frame, const QString& text,
        const std::function<void(tavlocore::TXTextAttributes&)>& adjust = {})
    {
        auto figure = add(tavlocore::TXTextFigure::create(), frame);
        tavlocore::TXTextAttributes attributes;
        attributes.setFontSize(12);
        if (adjust)
            adjust(attributes);
        quietly([&] { figure->setActiveText(tavlocore::TXAttributedString(text, attributes)); });
        return figure;
    }

    // Changes made to set a case up, without an undo step.
    void quietly(const std::function<void()>& change)
    {
        platform::UndoManager* undo = view->undoManager();
        undo->disableUndoRegistration();
        change();
        undo->enableUndoRegistration();
    }

    // The bar refreshed with these figures as the selection.
    void inspect(const TXFigureList& figures)
    {
        QVariantList objects;
        for (const auto& figure : figures)
            objects.append(QVariant::fromValue(figure));
        bar()->refreshWithSelectedObjectsWorker(objects);
    }

    // The bar popover's controller, opened with the Figure button when it
    // is not shown; it shows the inspected figures.
    inspector::FigureShapePopoverController* popover()
    {
        inspector::FigureShapeInspectorController* figure = module();
        if (!figure || !figure->shapeButton())
            return nullptr;
        inspector::FigureShapePopoverController* shown = figure->shapePopoverController();
        if (!shown || !shown->popover() || !shown->popover()->isShown()) {
            QTest::mouseClick(figure->shapeButton(), Qt::LeftButton);
            settle();
        }
        return figure->shapePopoverController();
    }

    // The figures inspected and the popover showing them on its Text tab.
    inspector::FigureShapePopoverController* textTabFor(const TXFigureList& figures)
    {
        inspect(figures);
        settle();
        inspector::FigureShapePopoverController* shown = popover();
        if (shown && shown->selectedTabLabel() != QLatin1String("Text"))
            showTab(shown, "Text");
        settle();
        return shown;
    }

    QString undoName() const { return CanvasJourney::undoName(view); }

    // Edit › Undo as the open menu shows it over the project window.
    QString editMenuUndoTitle()
    {
        activate(controller->window());
        platform::MenuItem* item = menuItem(QStringLiteral("undo:"));
        platform::updateMenuItem(item);
        return item->title();
    }
    static QString undoTitle(const char* action)
    {
        return platform::localizedFormat("Undo %@", {platform::localizedString(action)});
    }
    void undo()
    {
        activate(controller->window());
        ASSERT_TRUE(chooseItem(menuItem(QStringLiteral("undo:"))));
    }

    // The user opens the well's sliders with a Super-click, types the
    // colour's hex text and clicks away.
    static void pickColor(controls::HVColorWell* well, const QColor& color)
    {
        ASSERT_TRUE(well);
        QTest::mouseClick(well, Qt::LeftButton, Qt::MetaModifier, well->rect().center());
        controls::HVColorAdjustmentView* sliders = well->popoverAdjustmentView();
        ASSERT_TRUE(sliders);
        controls::HVTextField* field = sliders->formatField();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, color.name(QColor::HexRgb));
        QTest::keyClick(field, Qt::Key_Return);
        QTest::mouseClick(well->window(), Qt::LeftButton, {}, QPoint(1, 1));
        ASSERT_FALSE(well->adjustmentPopover()->isShown());
    }

    // The segment with that label, or -1.
    static int segmentLabelled(const controls::SegmentedControl* segments, const QString& label)
    {
        for (int index = 0; segments && index < segments->segmentCount(); ++index)
            if (segments->labelForSegment(index) == label)
                return index;
        return -1;
    }

    // The segment the user clicks is the button under the pointer.
    static void clickSegment(controls::SegmentedControl* segments, int index)
    {
        ASSERT_TRUE(segments);
        const QPoint centre = segments->rectForSegment(index).center();
        QWidget* segment = segments->childAt(centre);
        ASSERT_TRUE(segment) << "segment " << index;
        QTest::mouseClick(segment, Qt::LeftButton, {}, segment->mapFrom(segments, centre));
    }

    // The popover's main segment with that label, clicked.
    static void showTab(inspector::FigureShapePopoverController* popover, const char* label)
    {
        ASSERT_TRUE(popover);
        const int index = segmentLabelled(popover->mainTabSegments(), QLatin1String(label));
        ASSERT_GE(index, 0) << label;
        clickSegment(popover->mainTabSegments(), index);
        ASSERT_EQ(popover->selectedTabLabel(), QLatin1String(label));
    }

    // The pop-up opened with a click, the item pointed at and taken with Return.
    void choosePopUpItem(QComboBox* popUp, int index)
    {
        ASSERT_TRUE(popUp);
        ASSERT_GE(index, 0);
        QTest::mouseClick(popUp, Qt::LeftButton);
        settle();
        QAbstractItemView* list = popUp->view();
        ASSERT_TRUE(list->isVisible()) << "the pop-up's list is open";
        list->setCurrentIndex(list->model()->index(index, popUp->modelColumn()));
        QTest::keyClick(list, Qt::Key_Return);
        settle();
    }

    // A click on the stepper's upper (or lower) arrow.
    static void clickStepper(QAbstractSpinBox* stepper, bool up = true)
    {
        ASSERT_TRUE(stepper);
        QStyleOptionSpinBox option;
        option.initFrom(stepper);
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        const QRect arrow = stepper->style()->subControlRect(
            QStyle::CC_SpinBox, &option, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, stepper);
        QTest::mouseClick(stepper, Qt::LeftButton, {}, arrow.center());
    }

    // What the field held replaced by the typed text, then Return.
    static void typeIntoField(controls::HVTextField* field, const QString& text)
    {
        ASSERT_TRUE(field);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // The popover's background dragged away from the button tears it off.
    static void dragOff(QWidget* popoverWindow)
    {
        ASSERT_TRUE(popoverWindow);
        const QPoint background(2, 2);
        QTest::mousePress(popoverWindow, Qt::LeftButton, {}, background);
        QMouseEvent move(QEvent::MouseMove, QPointF(background + QPoint(40, 30)),
                         QPointF(popoverWindow->mapToGlobal(background + QPoint(40, 30))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(popoverWindow, &move);
    }

    std::unique_ptr<KeptDefaults> kept;
    canvas::IdeaSpaceView* view = nullptr;
    project::ProjectController* controller = nullptr;
};

} // namespace tavlo::journeys
