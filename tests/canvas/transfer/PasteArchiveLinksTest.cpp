/*
 * Copies a shape and a text figure once from a source project and pastes the archive into a fresh
 * target project for each case. The text carries a tag, a jump to the shape and a resource, so
 * each kind of reference has something to resolve. One case offers the archive as written, the
 * other removes three keys from its envelope first. The figures must arrive either way; only the
 * lookups in the target differ.
 */
#include "TransferTestSupport.h"

#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/tags/TXAssetTag.h"

using namespace tavlocore;
using namespace transfertest;

// A paste into another project brings the tags, jumps and resources of the
// copied figures into that project, and a paste of an archive written
// without them (older writers) still pastes the figures.
TEST(PasteArchiveLinks, TagsJumpsAndResourcesEnterTheTargetProject)
{
    ProjectSpace source(QStringLiteral("Source"));
    auto shape = source.add(TXBaseShape::create());
    shape->setBounds(QRectF(20, 20, 50, 50));
    auto text = source.add(TXTextFigure::create());
    text->setBounds(QRectF(100, 20, 80, 20));
    const TXResource bob = source.project->resourceManager()->addResource(
        TXResource::resourceWithNameEmailImage(QStringLiteral("Bob"), QString(), QImage()));
    source.quietly([&] {
        text->addTagUUID(source.library()->addTagWithName(QStringLiteral("Later"))->uuid());
        // The jump leads to the shape, which is copied along, so that its target can be translated
        // to the pasted shape.
        text->setFigureAction(TXBaseAction::actionWithJumpTargetUUID(
            source.project->jumpUUIDForJumpTarget(TXBaseJumpTarget::jumpTargetWithFigure(*shape))));
        text->associateWithResourceUUIDWithInfo(bob.uuid(), TXResourceInstance());
    });
    const auto pasteboard = copyOf(source, {shape, text});

    struct Case {
        const char* name;
        bool withoutLinks;
    };
    for (const Case c : {Case{"with links", false}, Case{"older archive", true}}) {
        // A new project for each case, so that tags and resources brought in by the first cannot
        // satisfy the lookups of the second.
        ProjectSpace target(QStringLiteral("Target %1").arg(QLatin1String(c.name)));
        TestDestination destination(target);
        // Rebuilds the pasteboard from the archive's bytes, so removing keys for one case leaves
        // the source pasteboard as it was.
        auto offered = pasteboardWithArchive(canvas::pasteboardDataForType(*pasteboard, canvas::kFigureArchivePasteboardType));
        if (c.withoutLinks) {
            QCborMap envelope = envelopeOf(canvas::pasteboardDataForType(*offered, canvas::kFigureArchivePasteboardType));
            for (const char* key : {"jumps", "tags", "meta"})
                envelope.remove(QLatin1String(key));
            offered = pasteboardWithArchive(archiveWithEnvelope(envelope));
        }
        canvas::FigureArchivePaste paste(destination);
        TXError error;
        ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboard(offered.get(), &error))
            << c.name << ": " << error.localizedDescription.toStdString();
        // The copy has a UUID of its own and is found through the map from the source UUID.
        const auto pasted = target.drawing->findFigureWithUUID(paste.result().figureUUIDMap.value(text->uuid()));
        ASSERT_TRUE(pasted) << c.name;
        // The figure keeps its tag UUID in both cases. Without the "tags" part that UUID merely
        // leads to no tag in the target, which the next check tells apart.
        ASSERT_EQ(pasted->tagUUIDs().size(), 1) << c.name;
        const bool known = bool(target.project->findTagWithUUID(*pasted->tagUUIDs().cbegin()));
        EXPECT_EQ(known, !c.withoutLinks) << c.name;
        const auto jump = target.project->jumpTargetForJumpUUID(pasted->figureAction()->jumpTargetUUID());
        EXPECT_EQ(bool(jump), !c.withoutLinks) << c.name;
        if (jump) {
            EXPECT_EQ(jump->figureUUID(), paste.result().figureUUIDMap.value(shape->uuid())) << c.name;
        }
        ASSERT_EQ(pasted->resourceUUIDs().size(), 1) << c.name;
        EXPECT_EQ(bool(target.project->resourceManager()->resourceWithUUID(pasted->resourceUUIDs().front())),
                  !c.withoutLinks)
            << c.name;
    }
}
