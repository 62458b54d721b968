// Save as Stencil: the alert's proposed name and gallery tags, stencils in
// the personal stencils project and among the project's masters, and the
// way from an instance back to its master stencil.
#include "FigureStylesFixture.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace tavlocore;
using tavlo::test::AlertResponder;

namespace {

constexpr int kSave = platform::AlertFirstButtonReturn;
constexpr int kCancel = platform::AlertSecondButtonReturn;

// The returned function captures by value, but of destination it copies just the pointer, so
// callers must pass a string that lives until the alert is answered; literals do. The two tags are
// pop-up indexes, with 0 leaving the first entry chosen.
AlertResponder::AccessoryInput fillIn(const QString& name, const char* destination, int masterTag = 0,
                                      int personalTag = 0)
{
    return [=](QWidget* accessory) {
        // findChild matches object names and gives null on a miss, so the alert's field must be
        // named Required and its radio buttons after the destinations.
        accessory->findChild<QLineEdit*>(QStringLiteral("Required"))->setText(name);
        accessory->findChild<QRadioButton*>(QString::fromLatin1(destination))->click();
        const QList<QComboBox*> popUps = accessory->findChildren<QComboBox*>();
        // A pop-up may be missing when a project has no gallery tags, so the loop sets whichever
        // exist. They are told apart by the word master in the tooltip, compared case-sensitively.
        for (QComboBox* popUp : popUps) {
            const bool master = popUp->toolTip().contains(QLatin1String("master"));
            popUp->setCurrentIndex(master ? masterTag : personalTag);
        }
    };
}

QStringList figureUUIDs(const TXFigureList& figures)
{
    QStringList uuids;
    for (const auto& figure : figures)
        uuids << figure->uuid();
    return uuids;
}

class SaveSelectedAsStencilTest : public FigureStylesFixture {
protected:
    void SetUp() override
    {
        FigureStylesFixture::SetUp();
        host.personalStencils = personal.project;
    }

    // The stencil idea spaces under the root, by title.
    static std::shared_ptr<TXBaseDrawing> stencilNamed(TXProject& project, const TXAssetPointer& root,
                                                      const QString& title)
    {
        // Titles must match exactly and the first match in the organizer's order is returned; null
        // means that no stencil of that title lies under the root.
        TXOrganizerItemManager* organizer = project.organizerItemManager();
        for (const TXAssetPointer& asset : organizer->organizerAssetsUnderParentAsset(root))
            if (asset->title() == title)
                return organizer->weakDrawingWithAsset(asset);
        return nullptr;
    }

    std::shared_ptr<TXBaseDrawing> personalStencil(const QString& title) const
    {
        return stencilNamed(*personal.project, personal.project->organizerItemManager()->defaultParentAsset(), title);
    }

    std::shared_ptr<TXBaseDrawing> masterStencil(const QString& title) const
    {
        return stencilNamed(*project(), project()->organizerItemManager()->masterStencilsRootAsset(), title);
    }

    // A project of its own, apart from the one under test, so a stencil saved to one destination
    // cannot satisfy a check on the other.
    transfertest::ProjectSpace personal{QStringLiteral("Personal Stencils")};
};

TEST_F(SaveSelectedAsStencilTest, AMasterStencilMakesTheSelectedFiguresItsInstances)
{
    const auto first = shape(Qt::red, 150);
    const auto second = shape(Qt::blue, 260);
    select({first, second});
    // The answer is queued first because the command shows its alert and finishes the save within
    // the call; the results are read right after it returns.
    transfertest::alerts().queueAlertAnswer(kSave, std::nullopt, fillIn(QStringLiteral("Pair"), "Master"));
    view()->saveSelectedAsStencil(nullptr);
    // This has to stop the test when no alert was shown, since front() on an empty list is
    // undefined.
    ASSERT_EQ(transfertest::alerts().alerts().size(), 1);
    const auto& request = transfertest::alerts().alerts().front().request;
    EXPECT_EQ(request.messageText, platform::localizedString("Save As Complex Stencil"));
    EXPECT_EQ(request.helpAnchor, QStringLiteral("figures/#figure-stencils"));
    EXPECT_FALSE(request.firstButtonEnabled) << "no name proposed for several figures";

    const auto stencil = masterStencil(QStringLiteral("Pair"));
    ASSERT_TRUE(stencil);
    const TXFigureList copies = stencil->topLayer()->figures();
    ASSERT_EQ(copies.size(), 2u);
    // A null rectangle adds nothing to a union, so frames ends as the box around the copies. Its
    // corner at the origin allows the figures to keep their offsets from each other.
    QRectF frames;
    for (const auto& copy : copies)
        frames |= copy->bounds();
    EXPECT_EQ(frames.topLeft(), QPointF(0, 0)) << "the stencil's figures start at its origin";
    for (const auto& figure : {first, second}) {
        EXPECT_EQ(figure->masterAssetUUID(), stencil->assetUUID());
        EXPECT_TRUE(figure->isInstanceOfMasterStencil());
    }
    // masterFigureUUID names one figure inside the stencil, while masterAssetUUID names the
    // stencil as a whole; the way back to the master below needs both.
    EXPECT_TRUE(figureUUIDs(copies).contains(first->masterFigureUUID())) << "each instance names its copy";
    EXPECT_FALSE(personalStencil(QStringLiteral("Pair")))
        << "Master alone: nothing personal";

    // An instance goes back to its master; with two selected nothing happens.
    view()->editSelectedMasterStencil(nullptr);
    EXPECT_TRUE(host.openedJumpTargets.isEmpty());
    select({first});
    view()->editSelectedMasterStencil(nullptr);
    ASSERT_EQ(host.openedJumpTargets.size(), 1);
    EXPECT_EQ(host.openedJumpTargets.front().organizerItemAssetUUID(), stencil->assetUUID());
    EXPECT_EQ(host.openedJumpTargets.front().figureUUID(), first->masterFigureUUID());
}

TEST_F(SaveSelectedAsStencilTest, APersonalStencilIsTaggedForItsGalleryAndSavedSoon)
{
    // The tag must exist before the alert opens, because the personal pop-up is expected to list
    // it.
    const auto tag = personal.library()->addTagWithNameWithCustomKeyValue(QStringLiteral("Shapes"),
                                                                          kTXAssetTagCollectionKey, true);
    const auto figure = shape(Qt::red, 300);
    select({figure});
    QStringList personalChoices;
    // Starts true so that the check below fails if the alert's callback never runs; the callback
    // resets it and then looks for a master pop-up.
    bool masterPopUp = true;
    transfertest::alerts().queueAlertAnswer(kSave, std::nullopt, [&](QWidget* accessory) {
        for (QComboBox* popUp : accessory->findChildren<QComboBox*>()) {
            if (popUp->toolTip().contains(QLatin1String("master")))
                continue;
            for (int i = 0; i < popUp->count(); ++i)
                personalChoices << popUp->itemText(i);
        }
        masterPopUp = false;
        for (QComboBox* popUp : accessory->findChildren<QComboBox*>())
            masterPopUp = masterPopUp || popUp->toolTip().contains(QLatin1String("master"));
        // Index 1 of the personal pop-up is Shapes, as index 0 is the entry Choose Optional Tag.
        // The choices are collected before this call fills in the form.
        fillIn(QStringLiteral("Box"), "Both", 0, 1)(accessory);
    });
    view()->saveSelectedAsStencil(nullptr);
    EXPECT_EQ(personalChoices, (QStringList{platform::localizedString("Choose Optional Tag"), QStringLiteral("Shapes")}));
    EXPECT_FALSE(masterPopUp) << "the project has no gallery tags: no pop-up";

    const auto stencil = personalStencil(QStringLiteral("Box"));
    ASSERT_TRUE(stencil);
    ASSERT_EQ(stencil->topLayer()->figures().size(), 1u);
    EXPECT_EQ(stencil->topLayer()->figures().front()->bounds().topLeft(), QPointF(0, 0));
    // The tag is attached to the stencil's asset in the personal library, so the asset is looked
    // up there by the UUID of the stencil's drawing.
    EXPECT_TRUE(personal.library()->assetWithUUID(stencil->assetUUID())->isAssociatedWithTagUUID(tag->uuid()));
    EXPECT_EQ(host.personalStencilsAutosaves, 1);
    EXPECT_TRUE(masterStencil(QStringLiteral("Box"))) << "Both: the master stencil too";
    // With Both, the selected figure becomes an instance of the master stencil, as it does with
    // Master alone.
    EXPECT_FALSE(figure->masterAssetUUID().isEmpty());
}

TEST_F(SaveSelectedAsStencilTest, ASingleCollectionProposesTheFirstLineOfItsTitle)
{
    const auto map = TXCollectionFigure::create(QString(), TXMindmapLayout::collectionLayout());
    fixture.space.quietly([&] {
        fixture.space.layer->addFigure(map);
        // The line break is the point of this title: the proposal must stop at it and give Plan.
        map->rootFigure()->setActiveText(TXAttributedString(QStringLiteral("Plan\nsecond line")));
    });
    const struct {
        const char* what;
        std::shared_ptr<TXBaseFigure> figure;
        QString proposed;
    } cases[] = {
        {"a mind map", map, QStringLiteral("Plan")},
        {"a shape", shape(Qt::red, 400), QString()},
    };
    for (const auto& c : cases) {
        select({c.figure});
        QString proposed;
        // Cancel leaves the project as it was, so the second case starts from the same state as
        // the first. The field is read while the alert is still open.
        transfertest::alerts().queueAlertAnswer(kCancel, std::nullopt, [&](QWidget* accessory) {
            proposed = accessory->findChild<QLineEdit*>(QStringLiteral("Required"))->text();
        });
        view()->saveSelectedAsStencil(nullptr);
        EXPECT_EQ(proposed, c.proposed) << c.what;
        // Alerts pile up over the cases, so last() picks the one just shown. Save is enabled
        // exactly when a name was proposed: yes for Plan, no for the shape's empty name.
        EXPECT_EQ(transfertest::alerts().alerts().last().request.firstButtonEnabled, !c.proposed.isEmpty()) << c.what;
        EXPECT_EQ(transfertest::alerts().alerts().last().request.messageText,
                  platform::localizedFormat("Save As %@ Stencil", {c.figure->displayableKeyForStyleGroup()}));
    }
    EXPECT_FALSE(masterStencil(QStringLiteral("Plan"))) << "Cancel saves nothing";
}

} // namespace
