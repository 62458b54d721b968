/*
 * Generates a saved project whose contents follow by arithmetic from the space and figure numbers,
 * and a query with a fixed clock to run on it. The tag, resource and reference type constants tie
 * the two together: fill() stores them in figures, and the lookups of fixtureQuery() turn them
 * into names. identities() and titles() reduce results to string lists that tests can compare
 * across runs or after reload().
 */
#pragma once

#include "TXProjectTestSupport.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/query/TXQuery.h"
#include "tavlocore/search/TXContentIndex.h"

#include "platform/RunLoop.h"

#include <QHash>
#include <QStringList>

#include <ostream>
#include <QTimeZone>

// Kept in the global namespace because googletest finds PrintTo by argument-dependent lookup,
// which would not search figurequerytest for a QStringList.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

namespace figurequerytest {

using namespace tavlocore;

inline const QTimeZone kZone(3600);
// Noon at a fixed offset of one hour from UTC, so relative dates come out the same whatever the
// machine's clock and time zone.
inline const QDateTime kNow(QDate(2026, 12, 21), QTime(12, 0), kZone);
inline const QString kUrgent = QStringLiteral("TAG-URGENT");
inline const QString kActive = QStringLiteral("TAG-ACTIVE");
inline const QString kAnna = QStringLiteral("RES-ANNA");
inline const QString kBlocks = QStringLiteral("TYPE-BLOCKS");

// A query with a fixed clock and the tag, resource and reference type names
// the generated projects use.
inline std::shared_ptr<TXQuery> fixtureQuery(const std::shared_ptr<TXProject>& project, bool usesIndex = true)
{
    auto query = TXQuery::queryProject(project);
    // Passing false runs the same query without the content index, so a test can compare both ways
    // of answering.
    query->setUsesContentIndex(usesIndex);
    query->setNowProvider([] { return kNow; });
    query->setTagLookup([](const QString& uuid) -> std::optional<TXQueryTagName> {
        if (uuid == kUrgent)
            return TXQueryTagName{QStringLiteral("urgent"), QStringLiteral("Status")};
        if (uuid == kActive)
            return TXQueryTagName{QStringLiteral("active"), QStringLiteral("Status")};
        return std::nullopt;
    });
    query->setMetaNameLookup([](TXQueryMetaKind kind, const QString& uuid) -> QString {
        if (kind == TXQueryMetaKind::Resource && uuid == kAnna)
            return QStringLiteral("anna");
        if (kind == TXQueryMetaKind::ReferenceType && uuid == kBlocks)
            return QStringLiteral("Blocks");
        return {};
    });
    return query;
}

// What a result is, across two runs: a figure's UUID, or the organizer item
// a wrapper shows.
inline QStringList identities(const std::vector<std::shared_ptr<TXBaseFigure>>& figures)
{
    QStringList result;
    for (const auto& figure : figures) {
        if (figure->isInDrawing())
            result.append(figure->uuid());
        else
            result.append(QStringLiteral("item:") + static_cast<const TXAssetFigure&>(*figure).assetUUID());
    }
    return result;
}

inline QStringList titles(const std::vector<std::shared_ptr<TXBaseFigure>>& figures)
{
    QStringList result;
    for (const auto& figure : figures) {
        const auto* holder = figure.get();
        // A collection is represented by its root figure's text. Figures that bear no text add an
        // empty string, so the result keeps the length and order of the input.
        if (figure->kind() == TXFigureKind::Collection)
            holder = static_cast<const TXCollectionFigure&>(*figure).rootFigure().get();
        result.append(holder && holder->canBearText() ? holder->activeText().string() : QString());
    }
    return result;
}

// As many phrases as fill() makes text figures in a space, so each space holds every phrase once,
// rotated by its number: space 1 runs from "Banana split 1" to "apple pie 1". Adding or removing a
// phrase shifts the texts of the generated figures.
inline const QStringList kWords = {
    QStringLiteral("apple pie"),         QStringLiteral("Banana split"),   QStringLiteral("Crème brûlée"),
    QStringLiteral("report due"),        QStringLiteral("mac10 notes"),    QStringLiteral("first then second"),
    QStringLiteral("plain"),
};

// A saved project of `spaces` idea spaces "Space <i>", each with eight
// figures whose text, tags, numbers, dates, resources and references follow
// from their place, and a list collection.
struct GeneratedProject {
    explicit GeneratedProject(int spaces = 12, const QString& password = {}, const QString& name = QStringLiteral("Generated"))
        : path(packagetest::packagePath(name)), password(password)
    {
        TXError error;
        project = TXProject::projectAtPathWithPassword(path, password, &error);
        // The expectation records a failure without stopping the test, so project can be null
        // after construction; reload() and waitForIndex() need it to be set.
        EXPECT_TRUE(project) << projecttest::text(error);
        if (!project)
            return;
        for (int i = 0; i < spaces; ++i) {
            auto drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(
                QStringLiteral("Space %1").arg(i), nullptr, -1);
            spaceUUIDs.append(drawing->assetUUID());
            fill(*drawing, i);
        }
        EXPECT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << projecttest::text(error);
        // Needed only while the spaces are filled; letting go here keeps the fixture from holding
        // a figure of a project that reload() closes.
        firstFigure.reset();
    }

    void fill(TXBaseDrawing& drawing, int i)
    {
        auto layer = drawing.topLayer();
        for (int j = 0; j < 7; ++j) {
            auto figure = TXTextFigure::create();
            figure->setBounds(QRectF(10 + 120 * j, 10, 100, 30));
            // The space number at the end makes texts differ between spaces: space 2, figure 6
            // reads "Banana split 2".
            figure->setActiveText(TXAttributedString(kWords.at((i + j) % kWords.size()) + QStringLiteral(" %1").arg(i)));
            layer->addFigure(figure);
            if (j % 3 == 0)
                figure->setRating((i + j) % 6);
            if (j % 4 == 1)
                figure->setPriority((i * j) % 6);
            if (j % 2 == 0) {
                figure->setCheckmarkVisible(true);
                // Capped at 100: space 2, figure 4 gives 20 + 100 = 120 and is stored as 100,
                // while space 3, figure 4 gives 130, which wraps to 5.
                figure->setPercentComplete((i * 10 + j * 25) % 125 > 100 ? 100 : (i * 10 + j * 25) % 125);
            }
            if (j % 5 == 0)
                figure->addTagUUID(kUrgent);
            if (i % 3 == 0 && j == 2)
                figure->addTagUUID(kActive);
            if (j == 3) {
                figure->setUseDueDate(true);
                // Due dates lie on both sides of kNow: space 0 is six days past, space 6 is due
                // exactly at kNow, and space 11 is five days ahead.
                figure->setDueDate(kNow.addDays(i - 6));
            }
            if (j == 4)
                figure->associateWithResourceUUIDWithInfo(kAnna, TXResourceInstance());
            if (i == 0 && j == 0)
                firstFigure = figure;
            // Relies on space 0 being filled first, since that sets firstFigure and the front of
            // spaceUUIDs. A project of one space therefore has no reference at all.
            if (i == 1 && j == 1 && firstFigure) {
                const QString jump = project->jumpUUIDForJumpTarget(TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUIDFigureUUID(
                    spaceUUIDs.front(), firstFigure->uuid()));
                figure->addReference(TXReference{kBlocks, jump});
            }
        }
        auto list = TXCollectionFigure::create();
        list->setBounds(QRectF(10, 100, 200, 200));
        layer->addFigure(list);
        // The list gets a title but no items; titles() reports it by this text, such as "Groceries
        // 4".
        list->rootFigure()->setActiveText(TXAttributedString(QStringLiteral("Groceries %1").arg(i)));
    }

    ~GeneratedProject()
    {
        if (project)
            project->close();
    }

    // What the index's writer still had to write is dropped at a close,
    // so the reopened project answers from a complete index.
    void reload()
    {
        // A timeout is recorded as a failure, but the project is still closed and reopened.
        EXPECT_TRUE(waitForIndex());
        project->close();
        project = projecttest::reopen(path, password);
    }

    bool waitForIndex() const
    {
        // Keeps the main run loop turning while it waits, and returns false if the index is not
        // idle within the limit.
        return platform::RunLoop::main().runUntil([this] { return project->contentIndex()->isIdle(); }, 30);
    }

    QString path;
    QString password;
    // Replaced by reload(), so fetch figures and drawings again afterwards; those taken earlier
    // belong to the closed project.
    std::shared_ptr<TXProject> project;
    // In order of creation, so index 3 is "Space 3". Plain strings, which stay usable for lookups
    // after reload().
    QStringList spaceUUIDs;
    // Set while the constructor runs and null afterwards, so tests cannot use it to reach the
    // first figure.
    std::shared_ptr<TXBaseFigure> firstFigure;
};

} // namespace figurequerytest
