#pragma once

// The Meta popover on a real project window: figures added to the canvas
// without undo, selected there, and the popover the bar's Meta button opens.
#include "inspector/FigurePopoverFixture.h"

#include "inspector/DetachedPopoverControllerCache.h"
#include "inspector/meta/FigureMetaInspectorController.h"
#include "inspector/meta/FigureMetaPopoverController.h"

#include <QTabWidget>

namespace tavlo::journeys {

class MetaPopoverFixture : public FigurePopoverFixture {
protected:
    // The defaults the Meta page reads and writes, as a new user has them.
    static QStringList metaPopoverDefaults()
    {
        return {QStringLiteral("Percent Complete Steps"),     QStringLiteral("Perecent Complete Shift Step"),
                QStringLiteral("Figure CustomData Adornment Visible"), QStringLiteral("Show Tag Capsules If No Color"),
                QStringLiteral("Uppercase Tag Capsules"),     QStringLiteral("Flags Show Inline Tags"),
                QStringLiteral("Hide Inline Meta")};
    }

    void SetUp() override
    {
        FigurePopoverFixture::SetUp();
        keptMeta = std::make_unique<KeptDefaults>(metaPopoverDefaults());
        for (const QString& key : metaPopoverDefaults())
            defaults().removeObjectForKey(key);
        launchWithProject();
    }

    void TearDown() override
    {
        FigurePopoverFixture::TearDown();
        keptMeta.reset();
    }

    inspector::FigureMetaInspectorController* metaModule() const
    {
        return qobject_cast<inspector::FigureMetaInspectorController*>(
            bar()->moduleControllerWithName(QStringLiteral("FigureMetaInspectorController")));
    }

    // `count` shapes in a row on the active layer, made without an undo step.
    TXFigureList addFigures(int count)
    {
        TXFigureList made;
        for (int index = 0; index < count; ++index)
            made.push_back(addShape(QRectF(40 + 130 * index, 60, 100, 60)));
        settle();
        return made;
    }

    // The figures selected on the canvas and the bar refreshed with them
    // (also when the selection stays as it was).
    void select(const TXFigureList& figures)
    {
        view->addFiguresAsOnlySelection(figures);
        settle();
        inspect(figures);
        settle();
    }

    // The bar popover's controller, whether shown or not (none before its
    // first showing).
    inspector::FigureMetaPopoverController* metaPopover() const
    {
        inspector::FigureMetaInspectorController* meta = metaModule();
        return meta ? meta->metaPopoverController() : nullptr;
    }

    bool isMetaPopoverShown() const
    {
        inspector::FigureMetaPopoverController* shown = metaPopover();
        return shown && shown->popover() && shown->popover()->isShown();
    }

    // The Meta button clicked when the popover is not shown; none when the
    // button is hidden.
    inspector::FigureMetaPopoverController* openMetaPopover()
    {
        inspector::FigureMetaInspectorController* meta = metaModule();
        if (!meta || !meta->metaButton() || !meta->metaButton()->isVisible())
            return nullptr;
        if (!isMetaPopoverShown()) {
            QTest::mouseClick(meta->metaButton(), Qt::LeftButton);
            settle();
        }
        return metaPopover();
    }

    // The Meta button clicked while the popover is shown closes it.
    void closeMetaPopover()
    {
        inspector::FigureMetaInspectorController* meta = metaModule();
        if (meta && meta->metaButton() && isMetaPopoverShown()) {
            QTest::mouseClick(meta->metaButton(), Qt::LeftButton);
            settle();
        }
    }

    // The figures selected and the popover opened on them.
    inspector::FigureMetaPopoverController* metaPopoverFor(const TXFigureList& figures)
    {
        select(figures);
        return openMetaPopover();
    }

    // The torn-off panel's controller (the application keeps one).
    inspector::FigureMetaPopoverController* detachedMetaPopover() const
    {
        inspector::FigureMetaInspectorController* meta = metaModule();
        return meta ? meta->detachedMetaPopoverController() : nullptr;
    }

    bool isMetaPanelVisible() const
    {
        return inspector::DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache()
            .isDetachedWindowForControllerNameVisible(QStringLiteral("FigureMetaPopoverController"));
    }

    // The shown popover dragged off into its panel.
    void tearOffMetaPopover()
    {
        ASSERT_TRUE(isMetaPopoverShown());
        dragOff(metaPopover()->popover()->window());
        settle();
        ASSERT_TRUE(isMetaPanelVisible());
    }

    // The label of the page a popover shows.
    static QString shownPageLabel(const inspector::FigureMetaPopoverController* popover)
    {
        if (!popover || !popover->mainTabView())
            return {};
        const QTabWidget* pages = popover->mainTabView();
        return pages->tabText(pages->currentIndex());
    }

    // The popover's segment with that label clicked; its page shows.
    static void showMetaPage(inspector::FigureMetaPopoverController* popover, const char* label)
    {
        ASSERT_TRUE(popover);
        const QString localized = platform::localizedString(label);
        const int index = segmentLabelled(popover->mainTabSegments(), localized);
        ASSERT_GE(index, 0) << label;
        clickSegment(popover->mainTabSegments(), index);
        ASSERT_EQ(shownPageLabel(popover), localized);
    }

    // The page with that label, to look for its controls.
    static QWidget* metaPage(const inspector::FigureMetaPopoverController* popover, const char* label)
    {
        if (!popover || !popover->mainTabView())
            return nullptr;
        QTabWidget* pages = popover->mainTabView();
        for (int index = 0; index < pages->count(); ++index)
            if (pages->tabText(index) == platform::localizedString(label))
                return pages->widget(index);
        return nullptr;
    }

    std::unique_ptr<KeptDefaults> keptMeta;
};

} // namespace tavlo::journeys
