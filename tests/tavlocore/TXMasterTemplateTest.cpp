/*
 * Checks how a drawing follows a master drawing: it takes over layers, look and figures as
 * instances, and is brought in line again when the master changes. The fixture builds a master and
 * a dependent drawing, each with its own context, and connects them by the master's asset UUID. An
 * instance has a UUID of its own and points back through its master figure UUID, which is how the
 * tests find it. A change in the master reaches the dependent only when reapplyChangesFromMaster
 * is called, and that runs as a step on the dependent's context so it can be undone there.
 * Overrides, references between figures, stencils, switching masters and saving are tested on top
 * of this.
 */
#include "FigureTestContext.h"

#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/drawing/TXGridConstrainer.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

// The dependent drawing and its instances store this value as their link to the master.
const QString kMasterUUID = QStringLiteral("MASTER-ASSET");

// A master idea space with a background layer holding a title and a frame,
// and an idea space that follows it.
struct MasterFixture {
    MasterFixture()
    {
        // Set before the dependent connects below, since this UUID is what it records as its
        // master.
        master->setAssetUUID(kMasterUUID);
        master->setContext(context);
        context->quietly([&] {
            master->addLayer(masterLayer);
            master->setSize(QSizeF(800, 600));
            master->setFillColor(QColor(240, 240, 200));
            master->gridConstrainer()->setVerticalSnapEnabled(true);
            title = TXTextFigure::create();
            title->setBounds(QRectF(10, 10, 200, 30));
            title->setActiveText(TXAttributedString(QStringLiteral("Weekly")));
            frame = TXBaseShape::create();
            frame->setBounds(QRectF(0, 50, 800, 500));
            masterLayer->addFigure(title);
            masterLayer->addFigure(frame);
        });
        // The dependent gets a figure of its own before it is connected, so the tests can tell
        // inherited figures from those that were there already.
        dependent.context->quietly([&] {
            own = TXBaseShape::create();
            own->setBounds(QRectF(300, 300, 40, 40));
            dependent.layer->addFigure(own);
            // The second argument is the master followed until now; null, as there is none yet.
            dependent.drawing->changeToMasterFromCurrentMaster(*master, nullptr);
        });
    }

    // Finds the dependent's figure that points back at the given master figure, or null if there
    // is none, which is how tests see that an instance has gone. It searches the drawing afresh on
    // every call, so after an update the tests ask again and compare UUIDs instead of relying on
    // an earlier pointer.
    std::shared_ptr<TXBaseFigure> instanceOf(const std::shared_ptr<TXBaseFigure>& masterFigure) const
    {
        for (const auto& figure : flattenFigures(dependent.drawing->figures())) {
            if (figure->masterFigureUUID() == masterFigure->uuid())
                return figure;
        }
        return nullptr;
    }

    // A change made in the master, then the dependent brought in line.
    bool changeMaster(const std::function<void()>& change)
    {
        // Runs on the master's context, so the dependent's undo history holds only the update that
        // follows.
        context->quietly(change);
        bool changed = false;
        // The result tells whether the dependent took anything over; false means that it was
        // already in line or no longer follows this master.
        dependent.context->step([&] { changed = dependent.drawing->reapplyChangesFromMaster(*master); });
        return changed;
    }

    // The master's context, separate from dependent.context, on which the tests call undo.
    std::shared_ptr<FigureTestContext> context = std::make_shared<FigureTestContext>();
    std::shared_ptr<TXBaseDrawing> master = TXBaseDrawing::create();
    std::shared_ptr<TXBaseLayer> masterLayer =
        TXBaseLayer::layerWithIdentifierName(QStringLiteral("MASTER-LAYER"), QStringLiteral("Background"));
    std::shared_ptr<TXTextFigure> title;
    std::shared_ptr<TXBaseShape> frame;
    DrawingFixture dependent;
    std::shared_ptr<TXBaseShape> own;
};

TEST(TXMasterTemplate, AnIdeaSpaceFollowingAMasterInheritsItsLayersLookAndFigures)
{
    MasterFixture f;
    const auto& drawing = *f.dependent.drawing;
    EXPECT_EQ(drawing.masterTemplateAssetUUID(), kMasterUUID);
    EXPECT_EQ(drawing.size(), QSizeF(800, 600));
    EXPECT_EQ(drawing.fillColor(), QColor(240, 240, 200));
    EXPECT_TRUE(drawing.gridConstrainer()->isVerticalSnapEnabled());
    const auto inherited = drawing.layerWithIdentifier(QStringLiteral("MASTER-LAYER"));
    ASSERT_TRUE(inherited);
    EXPECT_EQ(inherited->name(), QStringLiteral("Background"));
    ASSERT_EQ(inherited->figures().size(), 2u);
    const auto title = f.instanceOf(f.title);
    ASSERT_TRUE(title);
    // Instance and master figure are tied by the link and not by a shared UUID, so both can be
    // looked up without confusion.
    EXPECT_NE(title->uuid(), f.title->uuid()) << "an instance is a figure of its own";
    EXPECT_EQ(title->masterAssetUUID(), kMasterUUID);
    // Following a master template and being stamped from a stencil are told apart, though both
    // kinds of figure carry a master asset UUID.
    EXPECT_FALSE(title->isInstanceOfMasterStencil());
    EXPECT_EQ(title->activeText().string(), QStringLiteral("Weekly"));
    EXPECT_EQ(title->bounds(), f.title->bounds());
    EXPECT_EQ(f.dependent.layer->figures(), (TXFigureList{f.own})) << "the idea space's own figures stay its own";
    EXPECT_FALSE(f.dependent.drawing->reapplyChangesFromMaster(*f.master)) << "nothing new the second time";
}

TEST(TXMasterTemplate, ChangesOfTheMasterArriveAndOverridesSurvive)
{
    MasterFixture f;
    auto& drawing = *f.dependent.drawing;
    const auto movedInstance = f.instanceOf(f.frame);
    f.dependent.context->quietly([&] {
        drawing.setSize(QSizeF(1000, 600));
        // Marks the width alone as the drawing's own. The height stays unmarked and must still
        // follow the master.
        drawing.setOverrideMasterWidth();
        movedInstance->moveByDeltaXDeltaY(5, 5);
        // The move takes the instance from (0, 50) to (5, 55), and the flag keeps it there when
        // the master's frame moves to (0, 60).
        movedInstance->setOverrideMasterOrigin();
        // This edit sets no override flag. It lasts only as long as the master's title stays
        // unchanged, as the two updates below show.
        f.instanceOf(f.title)->setActiveText(TXAttributedString(QStringLiteral("Week 12")));
    });

    // The title is left out of this change on purpose of the check further down: size, pen width
    // and position change, the text does not.
    EXPECT_TRUE(f.changeMaster([&] {
        f.master->setSize(QSizeF(900, 700));
        f.frame->setPenWidth(4);
        f.frame->moveByDeltaXDeltaY(0, 10);
    }));
    EXPECT_EQ(drawing.size(), QSizeF(1000, 700)) << "the width is the idea space's own, the height the master's";
    const auto frame = f.instanceOf(f.frame);
    EXPECT_EQ(frame->penWidth(), 4);
    EXPECT_EQ(frame->bounds().topLeft(), QPointF(5, 55)) << "an overridden origin stays";
    EXPECT_TRUE(frame->isOverridingMasterOrigin());
    EXPECT_EQ(frame->uuid(), movedInstance->uuid()) << "an instance keeps its identity";
    EXPECT_EQ(f.instanceOf(f.title)->activeText().string(), QStringLiteral("Week 12"))
        << "a master figure that did not change leaves the instance's own edits alone";

    // Now the master's title itself changes, and its text replaces the instance's own edit.
    f.changeMaster([&] { f.title->setActiveText(TXAttributedString(QStringLiteral("Monthly"))); });
    EXPECT_EQ(f.instanceOf(f.title)->activeText().string(), QStringLiteral("Monthly"));

    // One undo takes back the last update only and returns the text that stood before it.
    f.dependent.context->undo.undo();
    EXPECT_EQ(f.instanceOf(f.title)->activeText().string(), QStringLiteral("Week 12")) << "bringing in line is undone";
}

TEST(TXMasterTemplate, FiguresAddedOrRemovedInTheMasterComeAndGo)
{
    MasterFixture f;
    auto extra = TXBaseShape::create();
    f.changeMaster([&] {
        extra->setBounds(QRectF(600, 10, 10, 10));
        // The new figure goes in below the existing ones, so the update has to cope with an
        // insertion at the front and not just at the end.
        f.masterLayer->insertFigureAtIndex(extra, 0);
        f.masterLayer->removeFigure(f.title);
        f.master->addLayer(TXBaseLayer::layerWithIdentifierName(QStringLiteral("TOP"), QStringLiteral("Notes")));
    });
    ASSERT_TRUE(f.instanceOf(extra));
    EXPECT_EQ(f.instanceOf(extra)->bounds(), extra->bounds());
    EXPECT_FALSE(f.instanceOf(f.title));
    const auto& layers = f.dependent.drawing->layers();
    // The two master layers plus the drawing's own layer make three.
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0]->identifier(), QStringLiteral("MASTER-LAYER"));
    EXPECT_EQ(layers[1]->identifier(), QStringLiteral("TOP")) << "the master's order, above the layer before";
    EXPECT_TRUE(f.instanceOf(f.frame)) << "the rest stays";
}

TEST(TXMasterTemplate, ReferencesAmongMasterFiguresPointAtTheirInstances)
{
    // Figures in a master refer to each other by UUID. Copied as they are, such references would
    // point at figures that are not in the dependent drawing, so they must be translated to the
    // instances.
    MasterFixture f;
    auto line = TXLineFigure::create();
    auto group = TXGroupFigure::create();
    auto member = TXBaseShape::create();
    f.changeMaster([&] {
        line->setPoints({QPointF(0, 0), QPointF(50, 50)});
        // The line's first point is tied to the master's frame; in the dependent the same point
        // must name the frame's instance.
        line->setSnapInfoAtPointIndex(0, TXLineSnapInfo{f.frame->uuid(), 1, 0, QPointF()});
        member->setBounds(QRectF(1, 1, 5, 5));
        group->addMember(member);
        f.masterLayer->addFigure(line);
        f.masterLayer->addFigure(group);
    });
    const auto instanceLine = std::dynamic_pointer_cast<TXLineFigure>(f.instanceOf(line));
    ASSERT_TRUE(instanceLine);
    EXPECT_EQ(instanceLine->snapInfoAtPointIndex(0).figureUUID, f.instanceOf(f.frame)->uuid());
    const auto instanceGroup = std::dynamic_pointer_cast<TXGroupFigure>(f.instanceOf(group));
    ASSERT_TRUE(instanceGroup);
    // Noted before the next update, which must change the member without giving it a new UUID.
    const QString memberUUID = instanceGroup->members().front()->uuid();
    EXPECT_NE(memberUUID, member->uuid());
    // Only the contained figure changes, not the group itself, and the update must still notice
    // it.
    f.changeMaster([&] { member->setPenWidth(3); });
    const auto again = std::dynamic_pointer_cast<TXGroupFigure>(f.instanceOf(group));
    EXPECT_EQ(again->members().front()->uuid(), memberUUID) << "contained figures keep their UUIDs across updates";
    EXPECT_EQ(again->members().front()->penWidth(), 3);
}

TEST(TXMasterTemplate, DisconnectingAndChangingMasters)
{
    MasterFixture f;
    auto& drawing = *f.dependent.drawing;
    auto other = TXBaseDrawing::create();
    other->setAssetUUID(QStringLiteral("OTHER-MASTER"));
    auto note = TXBaseShape::create();
    note->setBounds(QRectF(1, 2, 3, 4));
    auto otherLayer = TXBaseLayer::layerWithIdentifierName(QStringLiteral("OTHER-LAYER"), QString());
    otherLayer->addFigure(note);
    other->addLayer(otherLayer);

    // Here the current master is passed along with the new one. Instances of the old master go,
    // and its layer goes too, as nothing of the drawing's own was on it.
    f.dependent.context->step([&] { drawing.changeToMasterFromCurrentMaster(*other, f.master.get()); });
    EXPECT_EQ(drawing.masterTemplateAssetUUID(), QStringLiteral("OTHER-MASTER"));
    EXPECT_FALSE(f.instanceOf(f.title));
    EXPECT_FALSE(drawing.layerWithIdentifier(QStringLiteral("MASTER-LAYER"))) << "the old master's empty layer went";
    ASSERT_TRUE(drawing.layerWithIdentifier(QStringLiteral("OTHER-LAYER")));
    EXPECT_EQ(drawing.layerWithIdentifier(QStringLiteral("OTHER-LAYER"))->figures().size(), 1u);
    f.dependent.context->undo.undo();
    EXPECT_EQ(drawing.masterTemplateAssetUUID(), kMasterUUID) << "changing the master is one undo step";
    EXPECT_TRUE(f.instanceOf(f.title));

    // Disconnecting clears the drawing's link and the one in each of its figures.
    f.dependent.context->step([&] { drawing.disconnectFromMaster(); });
    EXPECT_TRUE(drawing.masterTemplateAssetUUID().isEmpty());
    for (const auto& figure : drawing.figures())
        EXPECT_TRUE(figure->masterAssetUUID().isEmpty());
    // The master does change here, but the drawing no longer names it, so the update finds nothing
    // to do and returns false.
    EXPECT_FALSE(f.changeMaster([&] { f.title->setPenWidth(9); })) << "nothing comes any more";
}

TEST(TXMasterTemplate, StencilInstancesTakeTheMasterFigureButKeepTheirPlace)
{
    MasterFixture f;
    auto stencil = TXBaseDrawing::createWithDefaultLayer();
    stencil->setAssetUUID(QStringLiteral("STENCIL"));
    auto stamp = TXBaseShape::create();
    stamp->setBounds(QRectF(0, 0, 30, 30));
    stencil->topLayer()->addFigure(stamp);

    // The idea space's own figure becomes an instance of the stencil's copy.
    f.dependent.drawing->connectFiguresToMasterFigureInstancesUsingMapWithMasterAssetUUID(
        {f.own}, {{f.own->uuid(), stamp->uuid()}}, QStringLiteral("STENCIL"));
    EXPECT_TRUE(f.own->isInstanceOfMasterStencil());
    // The drawing now depends on two assets: its master template and the stencil one of its
    // figures comes from.
    EXPECT_EQ(f.dependent.drawing->dependencyMasterAssetUUIDs(), (QSet<QString>{kMasterUUID, QStringLiteral("STENCIL")}));

    stamp->setFillStyle(1);
    stamp->setFillColor(QColor(Qt::green));
    // The stencil is not the drawing's master template, yet the update accepts it, because one of
    // the figures is linked to its asset.
    EXPECT_TRUE(f.dependent.drawing->reapplyChangesFromMaster(*stencil));
    const auto placed = f.dependent.drawing->findFigureWithUUID(f.own->uuid());
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->fillColor(), QColor(Qt::green));
    // The stencil figure lies at (0, 0); the instance takes its fill but stays at (300, 300).
    EXPECT_EQ(placed->bounds().topLeft(), QPointF(300, 300));
    EXPECT_EQ(f.dependent.drawing->layers().size(), 2u) << "a stencil brings no layers";
}

TEST(TXMasterTemplate, MasterFieldsAreSaved)
{
    MasterFixture f;
    f.dependent.context->quietly([&] {
        f.dependent.drawing->setTemplateAssetUUID(QStringLiteral("TEMPLATE"));
        f.dependent.drawing->setOverrideMasterHeight();
        f.instanceOf(f.frame)->setOverrideMasterOrigin();
        f.own->setPrincipalFigureUUID(QStringLiteral("PRINCIPAL"));
    });
    const QByteArray encoded = TXDrawingCodec::encodeDrawing(*f.dependent.drawing);
    TXError error;
    const auto decoded = TXDrawingCodec::decodeDrawing(encoded, &error);
    ASSERT_TRUE(decoded) << error.localizedDescription.toStdString();
    // Encoding the decoded drawing must give the same bytes. That alone would not show a field
    // that was never written, so the fields are also checked one by one.
    EXPECT_EQ(TXDrawingCodec::encodeDrawing(*decoded), encoded);
    EXPECT_EQ(decoded->masterTemplateAssetUUID(), kMasterUUID);
    EXPECT_EQ(decoded->templateAssetUUID(), QStringLiteral("TEMPLATE"));
    EXPECT_TRUE(decoded->isOverridingMasterHeight());
    // Only the height override was set, so this shows that the two flags are stored apart.
    EXPECT_FALSE(decoded->isOverridingMasterWidth());
    const auto frame = decoded->findFigureWithUUID(f.instanceOf(f.frame)->uuid());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->links(), f.instanceOf(f.frame)->links());
    EXPECT_EQ(decoded->findFigureWithUUID(f.own->uuid())->principalFigureUUID(), QStringLiteral("PRINCIPAL"));

    // Clearing the master UUID directly can be undone as well, not only a change made through the
    // connect and disconnect calls.
    f.dependent.context->step([&] { f.dependent.drawing->setMasterTemplateAssetUUID(QString()); });
    f.dependent.context->undo.undo();
    EXPECT_EQ(f.dependent.drawing->masterTemplateAssetUUID(), kMasterUUID);
}

} // namespace
