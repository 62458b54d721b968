/*
 * Sets up both ends of a figure copy and paste for tests. ProjectSpace creates a project on disk
 * with a drawing and a layer, copyOf archives figures from it onto a pasteboard, and
 * TestDestination plays the canvas that receives them. The destination holds the same drawing,
 * layer and project as the space it is built from, so the result of a paste can be looked up
 * through that space. To test damaged input, an archive goes through envelopeOf, is changed, and
 * returns through archiveWithEnvelope and pasteboardWithArchive. Files and projects are written
 * below the test environment's root.
 */
#pragma once

#include "canvas/transfer/FigureArchivePaste.h"
#include "canvas/transfer/FigureArchiveTypes.h"
#include "canvas/transfer/FigureArchiveWriter.h"
#include "canvas/transfer/PasteDestination.h"
#include "canvas/transfer/TXPasteRequest.h"

#include "support/TestEnvironment.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include "platform/UndoManager.h"

#include <QCborMap>
#include <QCborValue>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QObject>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <memory>

namespace transfertest {

// mkpath also succeeds when the folder exists, so the writers below can call this each time.
inline QString filesFolder()
{
    const QString folder = tavlo::test::TestEnvironment::root() + QStringLiteral("/files");
    QDir().mkpath(folder);
    return folder;
}

// Opening with WriteOnly empties an existing file, so writing the same name again replaces its
// contents. The QFile is closed, and its buffer written out, when the function returns; the caller
// can read the path at once.
inline QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = filesFolder() + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// The format is given explicitly, so the file holds PNG data whatever extension the name has.
// Width and height differ, which makes swapped sides visible.
inline QString writeImageFile(const QString& name, const QColor& color)
{
    QImage image(8, 6, QImage::Format_ARGB32);
    image.fill(color);
    const QString path = filesFolder() + QLatin1Char('/') + name;
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// A file that cannot be opened gives the same empty result as an empty file. Compare with contents
// known not to be empty when the test is about the file being there.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A project with one idea space of one layer, and no undo step yet.
struct ProjectSpace {
    explicit ProjectSpace(const QString& name)
    {
        const QString folder = tavlo::test::TestEnvironment::root() + QStringLiteral("/projects");
        QDir().mkpath(folder);
        tavlocore::TXError error;
        project = tavlocore::TXProject::projectAtPathWithPassword(folder + QLatin1Char('/') + name
                                                                      + QStringLiteral(".tavlo"),
                                                                  QString(), &error);
        EXPECT_TRUE(project) << error.localizedDescription.toStdString();
        // With grouping by event off, undo steps do not depend on the event loop. A step begins
        // and ends where step() or the code under test opens and closes a group.
        undo()->setGroupsByEvent(false);
        quietly([&] {
            drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Ideas"),
                                                                                          nullptr, -1);
            // The layer is made and added by hand so that the fixture keeps a pointer to it; add()
            // puts its figures there.
            layer = tavlocore::TXBaseLayer::defaultLayer();
            drawing->addLayer(layer);
        });
        // Clears whatever the set-up still left on the undo stack, so that a test can take
        // canUndo() as a sign of its own changes.
        undo()->removeAllActions();
    }

    platform::UndoManager* undo() const { return project->undoManager(); }
    std::shared_ptr<tavlocore::TXAssetLibrary> library() const { return project->assetLibrary(); }

    // Runs a change with undo registration switched off. Figures and assets that merely prepare a
    // test then add no step that a later undo() would take back instead of the tested one.
    void quietly(const std::function<void()>& change) const
    {
        undo()->disableUndoRegistration();
        change();
        undo()->enableUndoRegistration();
    }

    // Wraps a change in one undo group, for commands that register undo actions without opening a
    // group themselves. A single undo() afterwards takes the whole change back.
    void step(const std::function<void()>& change) const
    {
        undo()->beginUndoGrouping();
        change();
        undo()->endUndoGrouping();
    }

    // The template hands back the figure with its concrete type, so a test can create, add and
    // keep it in one expression without a cast.
    template <typename Figure>
    std::shared_ptr<Figure> add(std::shared_ptr<Figure> figure) const
    {
        quietly([&] { layer->addFigure(figure); });
        return figure;
    }

    tavlocore::TXAssetPointer addFileAsset(const QString& path) const
    {
        tavlocore::TXAssetPointer asset;
        // The result is passed out through the captured variable because quietly() returns
        // nothing.
        quietly([&] { asset = library()->addAssetFromPathFileTransferOperation(path, 0); });
        EXPECT_TRUE(asset);
        return asset;
    }

    // The ids come in the drawing's own order, so comparing two lists checks the order of the
    // figures as well as which ones are there.
    QStringList topLevelUUIDs() const
    {
        QStringList uuids;
        for (const auto& figure : drawing->figures())
            uuids.append(figure->uuid());
        return uuids;
    }

    QStringList assetUUIDs() const
    {
        QStringList uuids;
        for (const auto& asset : library()->assets())
            uuids.append(asset->uuid());
        return uuids;
    }

    // A further idea space of the same project, with one layer.
    std::pair<std::shared_ptr<tavlocore::TXBaseDrawing>, std::shared_ptr<tavlocore::TXBaseLayer>>
    addIdeaSpace(const QString& title) const
    {
        std::shared_ptr<tavlocore::TXBaseDrawing> other;
        auto otherLayer = tavlocore::TXBaseLayer::defaultLayer();
        quietly([&] {
            other = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(title, nullptr, -1);
            other->addLayer(otherLayer);
        });
        // This empties the undo stack of the whole project, not just of the new space. Add further
        // spaces before making the steps a test wants to undo.
        undo()->removeAllActions();
        return {other, otherLayer};
    }

    std::shared_ptr<tavlocore::TXProject> project;
    std::shared_ptr<tavlocore::TXBaseDrawing> drawing;
    std::shared_ptr<tavlocore::TXBaseLayer> layer;
};

// The canvas as the paste sees it, recording what it is told.
class TestDestination : public canvas::PasteDestination {
public:
    // Copies the space's pointers once. The target members are public, so a test can point them at
    // another drawing and layer, such as the pair from addIdeaSpace().
    explicit TestDestination(const ProjectSpace& space)
        : targetDrawing(space.drawing)
        , targetLayer(space.layer)
        , targetProject(space.project)
    {
    }

    std::shared_ptr<tavlocore::TXBaseDrawing> drawing() const override { return targetDrawing; }
    std::shared_ptr<tavlocore::TXBaseLayer> activeLayer() const override { return targetLayer; }
    std::shared_ptr<tavlocore::TXProject> project() const override { return targetProject; }
    // The interface asks for a mutable QObject from a const method, hence the cast. The address
    // stays the same for the life of the destination.
    QObject* undoTarget() const override { return const_cast<QObject*>(&target); }
    QRectF visibleRect() const override { return visible; }
    tavlocore::TXFigureList selectedFigures() const override { return selection; }
    std::shared_ptr<tavlocore::TXCollectionFigure> activeUnlockedCollectionFigureViaSelectedItem() const override
    {
        return activeCollection;
    }
    // Counts the call even when nothing was selected, so a test can tell that the paste asked for
    // clearing.
    void clearSelection() override
    {
        selection.clear();
        ++clearedSelections;
    }
    // Replaces the selection without touching clearedSelections; that counter shows explicit
    // clearing alone.
    void addFiguresAsOnlySelection(const tavlocore::TXFigureList& figures) override { selection = figures; }
    void scrollRectToVisible(const QRectF& rect) override { scrolledTo = rect; }
    // Points pass unchanged until a test sets constrain, for example to a function that rounds to
    // a grid.
    QPointF constrainPoint(const QPointF& point) const override { return constrain ? constrain(point) : point; }
    bool isMouseButtonDown() const override { return mouseDown; }
    QPointF mouseDownPointInView() const override { return mouseDownPoint; }
    void setMouseDownPointInView(const QPointF& point) override { mouseDownPoint = point; }
    quint32 pasteCounter() const override { return counter; }
    void setSelectedScribbleImageRect(const QImage& image, const QRectF& rect) override
    {
        scribbleImage = image;
        scribbleRect = rect;
    }
    void pasteDidMissAssets() override { ++missedAssetWarnings; }

    std::shared_ptr<tavlocore::TXBaseDrawing> targetDrawing;
    std::shared_ptr<tavlocore::TXBaseLayer> targetLayer;
    std::shared_ptr<tavlocore::TXProject> targetProject;
    QObject target;
    QRectF visible = QRectF(0, 0, 800, 600);
    tavlocore::TXFigureList selection;
    std::shared_ptr<tavlocore::TXCollectionFigure> activeCollection;
    int clearedSelections = 0;
    QRectF scrolledTo;
    std::function<QPointF(const QPointF&)> constrain;
    bool mouseDown = false;
    QPointF mouseDownPoint = canvas::kHugePoint;
    // Nothing in this class raises the counter. A test of repeated pastes has to set it between
    // them.
    quint32 counter = 1;
    QImage scribbleImage;
    QRectF scribbleRect;
    int missedAssetWarnings = 0;
};

// A pasteboard holding the figures as a copy from the space.
inline std::unique_ptr<QMimeData> copyOf(const ProjectSpace& space, const tavlocore::TXFigureList& figures)
{
    // The archive is made by the writer the application code provides, so a paste in a test reads
    // the real format and not a hand-made imitation.
    auto pasteboard = std::make_unique<QMimeData>();
    canvas::FigureArchiveSource source;
    source.figures = figures;
    source.project = space.project;
    EXPECT_TRUE(canvas::FigureArchiveWriter::copyToPasteboard(*pasteboard, source));
    return pasteboard;
}

// The archive's envelope, to damage it on purpose.
inline QCborMap envelopeOf(const QByteArray& archive)
{
    // The archive is a CBOR map inside a tag: taggedValue() takes the tag off and toMap() gives
    // the map. Bytes of another shape give an empty map and no error.
    return QCborValue::fromCbor(archive).taggedValue().toMap();
}

// The way back from envelopeOf(): wraps the map in the CBOR signature tag again, so that just the
// entries a test changed differ in content.
inline QByteArray archiveWithEnvelope(const QCborMap& envelope)
{
    return QCborValue(QCborKnownTags::Signature, envelope).toCbor();
}

// Places the bytes on the pasteboard as they are, without going through the writer. Damaged
// archives therefore reach the paste code unaltered.
inline std::unique_ptr<QMimeData> pasteboardWithArchive(const QByteArray& archive)
{
    auto pasteboard = std::make_unique<QMimeData>();
    canvas::setPasteboardDataForType(*pasteboard, archive, canvas::kFigureArchivePasteboardType);
    return pasteboard;
}

} // namespace transfertest
