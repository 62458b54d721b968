// Tags and a label put on two idea spaces at once from the organizer's Meta
// popover, as a user does it: rows picked in the organizer, the bar's Meta
// button, a tag typed into the tag field, Edit › Undo, a label row picked.
#include "JourneyFixture.h"
#include "OrganizerJourneySupport.h"

#include "controls/lists/HVOutlineView.h"
#include "controls/lists/TableCellView.h"
#include "controls/text/HVTokenField.h"
#include "inspector/meta/OrganizerItemMetaPopoverController.h"
#include "organizer/OrganizerController.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace tavlo::journeys {
namespace {

class OrganizerItemMetaJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
    }

    void TearDown() override
    {
        controller = nullptr;
        JourneyFixture::TearDown();
    }

    organizer::OrganizerController& organizer() const { return *controller->organizer(); }

    // A click on the item's row, Ctrl held to add it to the selection.
    void clickItem(const tavlocore::TXAssetPointer& asset, Qt::KeyboardModifiers modifiers = {})
    {
        controls::HVOutlineView* items = organizer().organizerOutlineView();
        const int row = items->rowForItem(organizer().organizerNodeForAsset(asset));
        ASSERT_GE(row, 0);
        QTest::mouseClick(items->viewport(), Qt::LeftButton, modifiers, items->rectOfRow(row).center());
        advance(QApplication::doubleClickInterval() / 1000.0 + 0.1);
        settle();
    }

    static QStringList tagNamesOf(const tavlocore::TXAssetPointer& asset)
    {
        QStringList names;
        for (const QString& uuid : asset->tagUUIDs())
            if (const auto tag = asset->library()->findTagWithUUID(uuid))
                names << tag->name();
        return names;
    }

    static quint64 labelOf(const tavlocore::TXAssetPointer& asset)
    {
        return asset->unsignedAttributeForKeyWithDefault(tavlocore::kTXAssetAttributeIdeaspaceImageIndex, 0);
    }

    // The picture the item's row shows, from whichever of its cells has one.
    QImage rowImageOf(const tavlocore::TXAssetPointer& asset) const
    {
        controls::HVOutlineView* items = organizer().organizerOutlineView();
        const int row = items->rowForItem(organizer().organizerNodeForAsset(asset));
        for (int column = 0; column < items->numberOfColumns(); ++column)
            if (auto* cell = qobject_cast<controls::TableCellView*>(items->viewAtColumnRowMakeIfNecessary(column, row, true));
                cell && cell->imageView() && !cell->imageView()->image().isNull())
                return cell->imageView()->image();
        return {};
    }

    QTemporaryDir folder;
    project::ProjectController* controller = nullptr;
};

TEST_F(OrganizerItemMetaJourneyTest, TwoIdeaSpacesGetATagAndALabelFromTheMetaPopover)
{
    const QString location = folder.filePath(QStringLiteral("Garden.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location, [](tavlocore::TXProject& project) {
        tavlocore::TXOrganizerItemManager* manager = project.organizerItemManager();
        for (const char* title : {"Roses", "Tulips"})
            manager->closeDrawing(manager->createDrawingWithTitleParentAtIndex(QString::fromLatin1(title), nullptr, -1));
    }));
    launch();
    controller = openProjectWindow(location);
    ASSERT_TRUE(controller);
    activate(controller->window());
    const auto roses = ideaSpaceTitled(*controller, QStringLiteral("Roses"));
    const auto tulips = ideaSpaceTitled(*controller, QStringLiteral("Tulips"));
    ASSERT_TRUE(roses && tulips);

    // Two rows picked in the organizer, then the bar's Meta button.
    clickItem(roses);
    clickItem(tulips, Qt::ControlModifier);
    ASSERT_EQ(organizer().selectedOrganizerAssets().size(), 2);
    auto* meta = barControl<QPushButton>("metaButton");
    ASSERT_TRUE(meta) << "the bar shows the Meta button";
    QTest::mouseClick(meta, Qt::LeftButton);
    settle();
    controls::Popover* shown = shownPopover();
    ASSERT_TRUE(shown);
    auto* popover = qobject_cast<inspector::OrganizerItemMetaPopoverController*>(
        shown->property("inspectorPopoverController").value<QObject*>());
    ASSERT_TRUE(popover);

    // "urgent" typed into the tag field and ended with Tab: both carry it.
    controls::HVTokenField* tags = popover->tagEditor()->tagsCommonTokenField();
    ASSERT_TRUE(tags && tags->isEnabled());
    QTest::mouseClick(tags, Qt::LeftButton);
    QWidget* typing = QApplication::focusWidget();
    ASSERT_TRUE(typing);
    QTest::keyClicks(typing, QStringLiteral("urgent"));
    QTest::keyClick(typing, Qt::Key_Tab);
    settle();
    EXPECT_EQ(tagNamesOf(roses), QStringList{QStringLiteral("urgent")});
    EXPECT_EQ(tagNamesOf(tulips), QStringList{QStringLiteral("urgent")});
    EXPECT_EQ(tags->objectValue().size(), 1);

    // Edit › Undo takes it off both.
    activate(controller->window());
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_TRUE(roses->tagUUIDs().isEmpty());
    EXPECT_TRUE(tulips->tagUUIDs().isEmpty());
    settle();
    EXPECT_TRUE(tags->objectValue().isEmpty()) << "the popover shows the items again";

    // The Labels tab, row 2: both icons take label 2's colour.
    controls::SegmentedControl* segments = popover->mainTabSegments();
    int labelsSegment = -1;
    for (int segment = 0; segment < segments->segmentCount(); ++segment)
        if (segments->labelForSegment(segment) == QLatin1String("Labels"))
            labelsSegment = segment;
    ASSERT_GE(labelsSegment, 0);
    const QPoint centre = segments->rectForSegment(labelsSegment).center();
    QWidget* segment = segments->childAt(centre);
    ASSERT_TRUE(segment);
    QTest::mouseClick(segment, Qt::LeftButton, {}, segment->mapFrom(segments, centre));
    settle();
    controls::HVTableView* labels = popover->labelsTableView();
    ASSERT_TRUE(labels->isVisible());
    QTest::mouseClick(labels->viewport(), Qt::LeftButton, {}, labels->rectOfRow(2).center());
    settle();
    EXPECT_EQ(labelOf(roses), 2u);
    EXPECT_EQ(labelOf(tulips), 2u);
    const QImage labelled = organizer().coloredIdeaSpaceImages().value(2);
    ASSERT_FALSE(labelled.isNull());
    EXPECT_EQ(rowImageOf(roses), labelled);
    EXPECT_EQ(rowImageOf(tulips), labelled);

    // The project's own colour for label 2, as the tab's colour well sets it:
    // the icons follow the project, not the global labels.
    const QColor own = tavlocore::TXPreferences::labelColorForIndex(2) == QColor(Qt::darkCyan) ? QColor(Qt::darkRed)
                                                                                             : QColor(Qt::darkCyan);
    controller->setOrganizerLabelOverriden(true);
    controller->setOrganizerLabelColorForIndex(own, 2);
    settle();
    const QImage recoloured = organizer().coloredIdeaSpaceImages().value(2);
    EXPECT_NE(recoloured, labelled);
    EXPECT_EQ(rowImageOf(roses), recoloured);
}

} // namespace
} // namespace tavlo::journeys
