/*
 * Drags rows out of one project's organizer and checks what they carry and what a drop into
 * another project does with it. The fixture's controller writes the drag data for a row, a second
 * project with its own host, window and controller receives it as a drop, and the outcome is read
 * from that project's item manager and asset library. The data object has to stay alive through
 * the drop, because the drag info merely points at it. Refused drops are judged by both the return
 * value and an unchanged asset count.
 */
#include "OrganizerTestSupport.h"

#include "controls/lists/DraggingInfo.h"
#include "platform/Pasteboard.h"
#include "tavlocore/organizer/TXOrganizerPasteboardTypes.h"
#include "tavlocore/package/TXProjectPackage.h"

#include <QMimeData>

using namespace organizertest;

namespace {

class OrganizerPasteboardTest : public OrganizerFixture {
protected:
    // A failing ASSERT in here returns from this helper alone; the calling test still goes on.
    void showNotes()
    {
        open();
        ASSERT_TRUE(controller->selectSectionWithUUID(fixture.notes->uuid()));
        }

    // The drag data of one row of the items outline.
    std::unique_ptr<QMimeData> dragOf(const TXAssetPointer& asset)
    {
        // The writer hands out a raw pointer, which the unique_ptr takes over. It is null for a
        // node that may not be dragged, as the check on the root shows, so callers assert the
        // result before using it.
        return std::unique_ptr<QMimeData>(
            controller->outlineViewPasteboardWriterForItem(items(), controller->organizerNodeForAsset(asset)));
    }

    // Another project, bound to an organizer of its own.
    struct Other {
        // The name becomes the file name in the temporary folder: "Aliases" stands for
        // Aliases.tavlo there. ASSERT macros do not compile in a constructor, so a failed open is
        // reported by EXPECT and the lines after it still run.
        explicit Other(const QString& name = QStringLiteral("Other"))
        {
            tavlocore::TXError error;
            project = tavlocore::TXProject::projectAtPathWithPassword(QDir::tempPath() + QLatin1Char('/') + name
                                                                          + QStringLiteral(".tavlo"),
                                                                      QString(), &error);
            EXPECT_TRUE(project) << error.localizedDescription.toStdString();
            host.boundProject = project;
            auto* layout = new QVBoxLayout(&window);
            layout->addWidget(controller.view());
            window.resize(280, 520);
            window.show();
            controller.projectOpening(&host);
            controller.selectFirstSection();
        }
        // Closes the project while the members below still exist.
        ~Other() { controller.projectClosing(); }

        static controls::DraggingInfo dropOf(const QMimeData& data)
        {
            controls::DraggingInfo info;
            info.draggingPasteboard = &data;
            // Both actions are offered, so a result of CopyAction is the controller's choice and
            // not the one thing possible.
            info.draggingSourceOperationMask = Qt::CopyAction | Qt::MoveAction;
            return info;
        }

        // Members are destroyed in reverse order: controller, window, host, project. Keep the
        // controller last, so that the host and project it was opened with outlive it.
        std::shared_ptr<tavlocore::TXProject> project;
        FakeHost host;
        QWidget window;
        organizer::OrganizerController controller;
    };
};

} // namespace

TEST_F(OrganizerPasteboardTest, ARowCarriesItsIdentifiersAndThePackageOfItsBranch)
{
    showNotes();
    selectItem(fixture.folder);
    const auto data = dragOf(fixture.folder);
    ASSERT_TRUE(data);
    // The dragged row is itself the top of the dragged branch, so both identifiers name the
    // folder.
    EXPECT_EQ(platform::pasteboardStringForType(*data, tavlocore::kOrganizerAssetUUIDPasteboardType), fixture.folder->uuid());
    EXPECT_EQ(platform::pasteboardStringForType(*data, tavlocore::kRootAssetUUIDPasteboardType), fixture.folder->uuid());
    EXPECT_EQ(platform::pasteboardStringForType(*data, tavlocore::kProjectUUIDPasteboardType), fixture.project->uuid());
    EXPECT_TRUE(data->hasFormat(QStringLiteral("application/x-") + tavlocore::kTXBaseJumpTargetPasteboardType));
    EXPECT_FALSE(platform::pasteboardHasType(*data, tavlocore::kFromSectionsPasteboardType));
    EXPECT_TRUE(platform::pasteboardHasType(*data, tavlocore::kHVPrivateHyperlinkURLPboardType));
    EXPECT_EQ(platform::pasteboardStringForType(*data, tavlocore::kHVPrivateHyperlinkURLNamePboardType),
              QStringLiteral("Projects"));
    const auto package = tavlocore::TXProjectPackage::packageForProjectFromData(
        fixture.project, platform::pasteboardDataForType(*data, tavlocore::kTXProjectPackagePboardType));
    ASSERT_TRUE(package);
    QStringList packed;
    // Packed items carry the UUIDs of the source project, which is why its library can turn them
    // back into titles. The order is checked too: the folder comes before its children.
    for (const auto& item : package->contents().items)
        packed.append(fixture.library->assetWithUUID(item.assetUUID)->title());
    EXPECT_EQ(packed, (QStringList{QStringLiteral("Projects"), QStringLiteral("Apple Orchard"), QStringLiteral("Beta")}))
        << "the folder with the items below it";
    EXPECT_FALSE(controller->outlineViewPasteboardWriterForItem(items(), controller->organizerTree()))
        << "the root is not dragged";
}

TEST_F(OrganizerPasteboardTest, RowsDroppedIntoAnotherProjectAreCopiedThere)
{
    showNotes();
    selectItem(fixture.folder);
    const auto data = dragOf(fixture.folder);
    ASSERT_TRUE(data);
    Other other;
    const auto parent = other.project->organizerItemManager()->defaultParentAsset();
    const controls::DraggingInfo drop = other.dropOf(*data);
    // At the top of the list.
    organizer::HVTreeNode* root = other.controller.rootOrganizer();
    ASSERT_EQ(other.controller.outlineViewValidateDropProposedItemProposedChildIndex(other.controller.organizerOutlineView(),
                                                                                      drop, root, 0),
              Qt::CopyAction);
    ASSERT_TRUE(other.controller.outlineViewAcceptDropItemChildIndex(other.controller.organizerOutlineView(), drop,
                                                                     root, 0));
    turn();
    const tavlocore::TXAssetList top = other.project->organizerItemManager()->organizerAssetsUnderParentAsset(parent);
    ASSERT_FALSE(top.isEmpty());
    EXPECT_EQ(top.front()->title(), QStringLiteral("Projects"));
    // Same title but another UUID: the drop made a new asset instead of reusing the source's
    // identity.
    EXPECT_NE(top.front()->uuid(), fixture.folder->uuid());
    EXPECT_EQ(titles(other.project->organizerItemManager()->organizerAssetsUnderParentAsset(top.front())),
              (QStringList{QStringLiteral("Apple Orchard"), QStringLiteral("Beta")}));
    // Three assets arrived, yet the folder with its branch counts as one paste.
    EXPECT_EQ(other.controller.pasteCounter(), 1);
}

TEST_F(OrganizerPasteboardTest, DropsThatCannotCopyAreRefused)
{
    showNotes();
    selectItem(fixture.pie);
    const auto data = dragOf(fixture.pie);
    ASSERT_TRUE(data);
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QMimeData>()> pasteboard;
        bool readOnly;
    };
    const std::vector<Case> cases = {
        {"no package",
         [] {
             auto plain = std::make_unique<QMimeData>();
             plain->setText(QStringLiteral("text"));
             return plain;
         },
         false},
        {"damaged package",
         [] {
             auto damaged = std::make_unique<QMimeData>();
             // The right type is present with bytes that are no package, so the refusal has to
             // come from the content and not from a missing type.
             platform::setPasteboardDataForType(*damaged, QByteArray("\xd9\xd9\xf7garbage"),
                                                tavlocore::kTXProjectPackagePboardType);
             return damaged;
         },
         false},
        {"read-only project",
         [&] {
             // Copies all formats of the real drag, package included, which leaves the read-only
             // flag as the one reason to refuse.
             auto copy = std::make_unique<QMimeData>();
             for (const QString& format : data->formats())
                 copy->setData(format, data->data(format));
             return copy;
         },
         true},
    };
    for (const Case& c : cases) {
        Other other(QString::fromLatin1(c.name));
        other.project->setReadOnly(c.readOnly);
        const int before = other.project->assetLibrary()->count();
        const auto pasteboard = c.pasteboard();
        EXPECT_FALSE(other.controller.outlineViewAcceptDropItemChildIndex(other.controller.organizerOutlineView(),
                                                                          other.dropOf(*pasteboard), nullptr, 0))
            << c.name;
        EXPECT_EQ(other.project->assetLibrary()->count(), before) << c.name;
        // Lifted again before Other's destructor closes the project.
        other.project->setReadOnly(false);
    }

    // Aliases are made only within one project.
    Other other(QStringLiteral("Aliases"));
    const int before = other.project->assetLibrary()->count();
    // The same drag data is used as for the read-only case, now on a writable project, so it is
    // the request for aliases that fails. The count shows that no plain copy is made instead.
    EXPECT_FALSE(other.controller.outlineViewPasteItemsFromPasteboardOnNodeAtIndexAsAliases(
        other.controller.organizerOutlineView(), data.get(), nullptr, 0, true));
    EXPECT_EQ(other.project->assetLibrary()->count(), before);
}
