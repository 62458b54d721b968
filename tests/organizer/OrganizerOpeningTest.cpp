/*
 * Checks what the organizer's section and item outlines show when a project opens, and what a save
 * writes back for the next opening. The tests put values in the project's session, call open() and
 * compare the selection, the expanded rows, the scroll position and the jumps recorded by the
 * host. Session values have to be set before open(), as that is when they are restored. One test
 * runs the whole circle of save, close and reopen; others cover absent, outdated and malformed
 * values and a save from the trash. The last two check the cells and a drawn picture of the
 * sidebar.
 */
#include "OrganizerTestSupport.h"

#include "organizer/OrganizerCellViews.h"

#include <QScrollBar>

using namespace organizertest;

namespace {

class OrganizerOpeningTest : public OrganizerFixture {
protected:
    OrganizerOpeningTest() : OrganizerFixture(60) {}

    // The stored item state is kept per section; this fills in the UUID of Notes, so the keys
    // built here do not touch the state of another section.
    QString key(const char* format) const { return QString::fromLatin1(format).arg(fixture.notes->uuid()); }

    TXAssetPointer noteNamed(const QString& title) const
    {
        for (const TXAssetPointer& asset : fixture.manager->organizerAssetsUnderParentAsset(fixture.notes)) {
            if (asset->title() == title)
                return asset;
        }
        return nullptr;
    }
};

TEST_F(OrganizerOpeningTest, BuildsBothOutlinesAndRestoresTheStoredViewState)
{
    fixture.setSession(uuidList({fixture.notes}), QStringLiteral("Last Viewed Section"));
    fixture.setSession(uuidList({fixture.notes, fixture.folder}), key("Expanded Ideaspaces For Section %1"));
    // An item that shows at the stored scroll position.
    const TXAssetPointer extra = noteNamed(QStringLiteral("Extra 6"));
    ASSERT_TRUE(extra);
    fixture.setSession(uuidList({extra}), key("Last Viewed Ideaspaces For Section %1"));
    fixture.setSession(QStringLiteral("{0, 120}"), key("Scroll Position For Section %1"));
    open();

    // Sections: the header, the user's sections and the special ones.
    ASSERT_TRUE(controller->rootSection());
    EXPECT_GE(sections()->numberOfRows(), 5);
    EXPECT_TRUE(controller->isSectionsVisible());
    EXPECT_EQ(controller->currentSectionAsset(), fixture.notes);
    EXPECT_EQ(controller->selectedSectionAssets(), tavlocore::TXAssetList{fixture.notes});

    // Items: the header row, the folder expanded, its first item selected.
    ASSERT_TRUE(controller->rootOrganizer());
    EXPECT_EQ(controller->rootOrganizer()->asset(), fixture.notes);
    EXPECT_TRUE(items()->isItemExpanded(controller->organizerNodeForAsset(fixture.folder)));
    EXPECT_GE(rowOf(fixture.orchard), 0);
    EXPECT_EQ(controller->selectedOrganizerAssets(), tavlocore::TXAssetList{extra});
    // A scroll bar clamps its value to its range, so 120 holds only when the list is at least that
    // much taller than the view.
    EXPECT_EQ(items()->verticalScrollBar()->value(), 120);
    // The last viewed item is shown.
    ASSERT_FALSE(host.jumps.empty());
    EXPECT_EQ(host.jumps.back().itemUUID, extra->uuid());
}

// Shows the fallback that restored state has to differ from: the first section is Plans, not
// Notes.
TEST_F(OrganizerOpeningTest, WithoutStoredStateTheFirstSectionAndItemAreSelected)
{
    open();
    EXPECT_EQ(controller->currentSectionAsset(), fixture.plans);
    ASSERT_EQ(controller->selectedOrganizerAssets().size(), 1);
    EXPECT_EQ(controller->selectedOrganizerAssets().first()->title(), QStringLiteral("Plan One"));
    EXPECT_EQ(items()->verticalScrollBar()->value(), 0);
}

TEST_F(OrganizerOpeningTest, SavingStoresTheStateThatTheNextOpeningRestores)
{
    open();
    // Plans opens by default, so the test moves to Notes; otherwise the reopening could not tell a
    // restored section from the fallback.
    ASSERT_TRUE(controller->selectSectionWithUUID(fixture.notes->uuid()));
    ASSERT_EQ(controller->currentSectionAsset(), fixture.notes);
    items()->expandItem(controller->organizerNodeForAsset(fixture.folder));
    selectItem(fixture.beta);
    controller->prepareForProjectSave();

    EXPECT_EQ(fixture.session(QStringLiteral("Last Viewed Section")).toList(), uuidList({fixture.notes}));
    EXPECT_EQ(fixture.session(key("Last Viewed Ideaspaces For Section %1")).toList(), uuidList({fixture.beta}));
    EXPECT_TRUE(fixture.session(key("Expanded Ideaspaces For Section %1")).toList().contains(fixture.folder->uuid()));
    EXPECT_EQ(fixture.session(QStringLiteral("Sections Visible")).toBool(), true);
    EXPECT_TRUE(fixture.session(key("Scroll Position For Section %1")).toString().startsWith(QLatin1Char('{')));

    // Closing drops the node tree and empties the outline, so what shows after the next open()
    // comes from the session and not from leftover rows.
    controller->projectClosing();
    EXPECT_FALSE(controller->rootOrganizer());
    EXPECT_EQ(items()->numberOfRows(), 0);

    open();
    EXPECT_EQ(controller->currentSectionAsset(), fixture.notes);
    EXPECT_EQ(controller->selectedOrganizerAssets(), tavlocore::TXAssetList{fixture.beta});
}

TEST_F(OrganizerOpeningTest, StoredUUIDsOfDeletedItemsAreSkipped)
{
    fixture.setSession(uuidList({fixture.notes}), QStringLiteral("Last Viewed Section"));
    // One entry is a UUID that matches nothing, the other is not even a string; both must be
    // passed over without ending the restore. The section value is valid, so only the item
    // fallback is at work.
    fixture.setSession(QVariantList{QStringLiteral("NO-SUCH-ITEM"), 7}, key("Last Viewed Ideaspaces For Section %1"));
    fixture.setSession(QStringLiteral("not a point"), key("Scroll Position For Section %1"));
    open();
    // The first item that is not a header is selected instead.
    ASSERT_EQ(controller->selectedOrganizerAssets().size(), 1);
    EXPECT_EQ(controller->selectedOrganizerAssets().first(), fixture.folder);
    EXPECT_EQ(items()->verticalScrollBar()->value(), 0);
}

TEST_F(OrganizerOpeningTest, SavingWhileTheTrashIsSelectedLeavesTheStoredStateAlone)
{
    open();
    // The first save stores Plans, the section open by default. A save with the trash selected
    // must leave that value, not store the trash as the place to return to.
    controller->prepareForProjectSave();
    const QVariant before = fixture.session(QStringLiteral("Last Viewed Section"));
    controller->showTrash(nullptr);
    ASSERT_TRUE(controller->isTrashSelected());
    controller->prepareForProjectSave();
    EXPECT_EQ(fixture.session(QStringLiteral("Last Viewed Section")), before);
}

TEST_F(OrganizerOpeningTest, RowsShowTitlesAndHeaders)
{
    open();
    controller->selectSectionWithUUID(fixture.notes->uuid());
    auto* header = qobject_cast<organizer::OrganizerTableCellView*>(items()->viewAtColumnRowMakeIfNecessary(0, 0, true));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->textField()->text(), QStringLiteral("Notes"));
    EXPECT_TRUE(header->textField()->isReadOnly());
    auto* pie = qobject_cast<organizer::OrganizerTableCellView*>(
        items()->viewAtColumnRowMakeIfNecessary(0, rowOf(fixture.pie), true));
    ASSERT_TRUE(pie);
    // Items hold their title in the secondary field, which is editable, while the header uses the
    // read-only main field.
    EXPECT_EQ(pie->secondaryTextField()->text(), QStringLiteral("Apple Pie"));
    EXPECT_FALSE(pie->secondaryTextField()->isReadOnly());
    // Header rows are neither selectable nor disclosable.
    organizer::HVTreeNode* root = controller->rootOrganizer();
    EXPECT_TRUE(controller->outlineViewIsGroupItem(items(), root));
    EXPECT_FALSE(controller->outlineViewShouldSelectItem(items(), root));
    EXPECT_FALSE(controller->outlineViewShouldShowOutlineCellForItem(items(), root));
    EXPECT_FALSE(controller->outlineViewShouldSelectItem(sections(), controller->rootSection()));
}

TEST_F(OrganizerOpeningTest, TheSidebarDrawsTheFixtureProject)
{
    open();
    controller->selectSectionWithUUID(fixture.notes->uuid());
    items()->expandItem(controller->organizerNodeForAsset(fixture.folder));
    fixture.pie->setUnsignedAttributeForKey(2, tavlocore::kTXAssetAttributeIdeaspaceImageIndex);
    // Lets pending layout and repaint events run before the picture is taken.
    QApplication::processEvents();
    const QImage image = controller->view()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    // Something besides the background was drawn.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 4);
    // Setting this variable keeps the picture for a look; the save is not checked and does not
    // affect the result.
    if (const QByteArray out = qgetenv("TAVLO_ORGANIZER_SCREENSHOT"); !out.isEmpty())
        image.save(QString::fromLocal8Bit(out));
}

} // namespace
