/*
 * Drives the Meta popover through a real window, so a test states which idea spaces are selected
 * and then reads or clicks what the popover offers. SetUp() clears the label preferences,
 * openFruitProject() writes and opens a small project and fills `controller`, selectItems()
 * selects rows and refreshes the bar, and openMetaPopover() and showTab() lead on to a tab. The
 * window, bar and popover helpers go through `controller` unchecked, so a project must be open
 * before they are called. An ASSERT inside a helper ends only that helper; the calling test runs
 * on.
 */
#pragma once

// The organizer's Meta popover on a real project window: idea spaces of a
// saved project selected in the organizer, the bar refreshed with them, and
// the popover its Meta button opens.
#include "journeys/JourneyFixture.h"

#include "controls/SegmentedControl.h"
#include "controls/lists/HVOutlineView.h"
#include "inspector/DetachedPopoverControllerCache.h"
#include "inspector/InspectorController.h"
#include "inspector/meta/OrganizerItemMetaInspectorController.h"
#include "inspector/meta/OrganizerItemMetaPopoverController.h"
#include "organizer/HVTreeNode.h"
#include "organizer/OrganizerController.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "platform/UndoManager.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace tavlo::journeys {

class OrganizerItemMetaFixture : public JourneyFixture {
protected:
    // The global labels and what the popover's wells remember.
    static QStringList labelDefaults()
    {
        QStringList keys{tavlocore::kTXPreferencesLabelCount, QStringLiteral("labelColorWell Last Used Color"),
                         tavlocore::kTXPreferencesGeneralOpenUntitled};
        // Labels count from 1, as 0 stands for no label. Twelve labels with a name key and a
        // colour key each make 24 keys, 27 with the three above.
        for (int index = 1; index <= 12; ++index)
            keys << tavlocore::kTXPreferencesLabelNameTemplate.arg(index)
                 << tavlocore::kTXPreferencesLabelColorTemplate.arg(index);
        return keys;
    }

    void SetUp() override
    {
        // A fatal failure in here makes GoogleTest skip the test body, so no test runs without a
        // usable temporary folder.
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        // Made before the loop below removes the keys; afterwards there would be no values left to
        // keep.
        kept = std::make_unique<KeptDefaults>(labelDefaults());
        for (const QString& key : labelDefaults())
            defaults().removeObjectForKey(key);
        // Comes after the loop because this key is in the list too and would be removed again.
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
    }

    void TearDown() override
    {
        // The cache is shared and not part of the fixture, so popovers left in it could reach into
        // the next test. They go while the window is still there.
        inspector::DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache().removeAllDetachedPopovers();
        controller = nullptr;
        JourneyFixture::TearDown();
        // Released last, so that defaults written while the base class tears down are still
        // covered.
        kept.reset();
    }

    // Ideas, Cherries, Apples, Bananas, in this order, in the project's section.
    void openFruitProject()
    {
        // The package lies in the temporary folder, which is deleted together with the fixture.
        const QString location = folder.filePath(QStringLiteral("Fruit.tavlo"));
        ASSERT_TRUE(makeProjectPackage(location, [](tavlocore::TXProject& project) {
            tavlocore::TXOrganizerItemManager* manager = project.organizerItemManager();
            // The titles are not alphabetical, so a list sorted by title would differ from the
            // organizer's order and a test can tell the two apart.
            for (const char* title : {"Cherries", "Apples", "Bananas"})
                manager->closeDrawing(
                    manager->createDrawingWithTitleParentAtIndex(QString::fromLatin1(title), nullptr, -1));
        }));
        launch();
        controller = openProjectWindow(location);
        ASSERT_TRUE(controller);
    }

    organizer::OrganizerController& organizer() const { return *controller->organizer(); }
    controls::HVOutlineView* items() const { return organizer().organizerOutlineView(); }

    // Looks at idea spaces only, so another kind of asset with the same title is passed over. The
    // title must match exactly; without a match the result is null.
    tavlocore::TXAssetPointer item(const char* title) const
    {
        for (const tavlocore::TXAssetPointer& asset : controller->project()->assetLibrary()->assets())
            if (asset->isTypeOfOrganizerIdeaSpace() && asset->title() == QLatin1String(title))
                return asset;
        return nullptr;
    }

    // The rows selected in the organizer as a click and Ctrl-clicks would,
    // then the bar refreshed.
    void selectItems(const tavlocore::TXAssetList& assets)
    {
        QList<int> rows;
        for (const tavlocore::TXAssetPointer& asset : assets) {
            // A null asset or one without a row gives -1, and the check below then leaves before
            // the selection is touched.
            organizer::HVTreeNode* node = asset ? organizer().organizerNodeForAsset(asset) : nullptr;
            const int row = node ? items()->rowForItem(node) : -1;
            ASSERT_GE(row, 0);
            rows << row;
        }
        items()->setFocus();
        items()->selectRowIndexesByExtendingSelection(rows, false);
        // Gives work that follows a selection change time to finish before the bar reads the
        // selection.
        advance(0.5);
        settle();
        refreshBar();
    }

    void refreshBar()
    {
        controller->refreshInspectorNow();
        settle();
    }

    inspector::InspectorController* bar() const
    {
        return qobject_cast<inspector::InspectorController*>(controller->inspectorController());
    }

    inspector::OrganizerItemMetaInspectorController* metaModule() const
    {
        return qobject_cast<inspector::OrganizerItemMetaInspectorController*>(
            bar()->moduleControllerWithName(QStringLiteral("OrganizerItemMetaInspectorController")));
    }

    inspector::OrganizerItemMetaPopoverController* metaPopover() const
    {
        inspector::OrganizerItemMetaInspectorController* meta = metaModule();
        return meta ? meta->metaPopoverController() : nullptr;
    }

    // A missing module, controller or popover counts as not shown, so this can be asked before the
    // popover was ever opened.
    bool isMetaPopoverShown() const
    {
        inspector::OrganizerItemMetaPopoverController* shown = metaPopover();
        return shown && shown->popover() && shown->popover()->isShown();
    }

    // The Meta button clicked when the popover is not shown; none when the
    // button is not in the bar.
    inspector::OrganizerItemMetaPopoverController* openMetaPopover()
    {
        inspector::OrganizerItemMetaInspectorController* meta = metaModule();
        if (!meta || !meta->metaButton() || !meta->metaButton()->isVisible())
            return nullptr;
        // An open popover gets no second click, so calling this again just returns it.
        if (!isMetaPopoverShown()) {
            QTest::mouseClick(meta->metaButton(), Qt::LeftButton);
            settle();
        }
        return metaPopover();
    }

    // The popover's segment with that label clicked.
    static void showTab(inspector::OrganizerItemMetaPopoverController* popover, const char* label)
    {
        ASSERT_TRUE(popover);
        controls::SegmentedControl* segments = popover->mainTabSegments();
        // Segments and tabs carry localized text, so callers pass the source label and the
        // comparison uses its translation.
        const QString localized = platform::localizedString(label);
        int index = -1;
        for (int segment = 0; segment < segments->segmentCount(); ++segment)
            if (segments->labelForSegment(segment) == localized)
                index = segment;
        ASSERT_GE(index, 0) << label;
        // The segment the user clicks is the button under the pointer.
        const QPoint centre = segments->rectForSegment(index).center();
        // childAt() is null where no button lies, and mapFrom() turns the centre into the button's
        // own coordinates, which mouseClick() expects.
        QWidget* segment = segments->childAt(centre);
        ASSERT_TRUE(segment) << label;
        QTest::mouseClick(segment, Qt::LeftButton, {}, segment->mapFrom(segments, centre));
        QTabWidget* tabs = popover->mainTabView();
        ASSERT_EQ(tabs->tabText(tabs->currentIndex()), localized);
    }

    // The popover's pull-down item with that action, validated as the menu
    // opening does.
    static platform::MenuItem* labelsMenuItem(inspector::OrganizerItemMetaPopoverController* popover,
                                              const char* action)
    {
        // The cast skips plain actions, such as separators, that are not menu items.
        for (QAction* entry : popover->labelsActionsMenu()->actions())
            if (auto* item = qobject_cast<platform::MenuItem*>(entry); item && item->action() == QLatin1String(action)) {
                // Validated on each lookup, because the enabled state could otherwise date from an
                // earlier selection.
                platform::updateMenuItem(item);
                return item;
            }
        return nullptr;
    }

    // Chosen as a user does: only when it is enabled.
    bool chooseLabelsMenuItem(inspector::OrganizerItemMetaPopoverController* popover, const char* action)
    {
        platform::MenuItem* item = labelsMenuItem(popover, action);
        if (!item || !item->isEnabled())
            return false;
        item->trigger();
        settle();
        return true;
    }

    // Changes made to set a case up, without an undo step.
    void quietly(const std::function<void()>& change) const
    {
        platform::UndoManager* undo = controller->project()->undoManager();
        // An ASSERT or return inside the change leaves only the callback, so registration is still
        // switched on again.
        undo->disableUndoRegistration();
        change();
        undo->enableUndoRegistration();
    }

    static quint64 labelOf(const tavlocore::TXAssetPointer& asset)
    {
        return asset->unsignedAttributeForKeyWithDefault(tavlocore::kTXAssetAttributeIdeaspaceImageIndex, 0);
    }

    static QStringList tagNamesOf(const tavlocore::TXAssetPointer& asset)
    {
        // Identifiers without a tag in the library are skipped, and sorting makes the result
        // independent of the order in which the tags were set.
        QStringList names;
        for (const QString& uuid : asset->tagUUIDs())
            if (const auto tag = asset->library()->findTagWithUUID(uuid))
                names << tag->name();
        names.sort();
        return names;
    }

    QTemporaryDir folder;
    // Not deleted here. Set by openFruitProject() or by a test that opens its own document, and
    // cleared in TearDown() before the window goes.
    project::ProjectController* controller = nullptr;
    std::unique_ptr<KeptDefaults> kept;
};

} // namespace tavlo::journeys
