/*
 * Fills a project with two pictures of the same name, a tag, a note and a plain file. It writes
 * the source files, copies them into the project's library and places a figure for each on a new
 * drawing. It does not save the project, so it suits the step that openProject runs before its
 * save.
 */
#pragma once

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <QDir>
#include <QImage>

namespace outputtest {

// An idea space "Pictures" of two pictures both named "test.png" (from two
// folders under `sources`), the first tagged "urgent" with the note "Check
// the colours", and a file figure of "notes.txt"; saved with the project.
inline void addPicturesIdeaSpace(tavlocore::TXProject& project, const QString& sources)
{
    const QString files[] = {sources + "/first/test.png", sources + "/second/test.png", sources + "/notes.txt"};
    // Neither QImage::save nor QFile creates missing folders.
    for (const QString& file : files)
        QDir().mkpath(QFileInfo(file).path());
    // Different colours, so that the two files named test.png can still be told apart by content.
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    red.save(files[0]);
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    blue.save(files[1]);
    QFile notes(files[2]);
    notes.open(QIODevice::WriteOnly);
    notes.write("the notes");
    // Closed before the library copies the file, so that the text has been written out by then.
    notes.close();

    tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
    const auto drawing = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Pictures"), nullptr, -1);
    const auto library = project.assetLibrary();
    const auto tag = library->addTagWithName(QStringLiteral("urgent"));
    double y = 40;
    for (const QString& file : files) {
        // A copy leaves the source files where they are.
        const auto asset = library->addAssetFromPathFileTransferOperation(file, tavlocore::kTXFileTransferOperationCopy);
        std::shared_ptr<tavlocore::TXAssetFigure> figure;
        if (file.endsWith(QLatin1String(".png")))
            figure = tavlocore::TXImageFigure::create();
        else
            figure = tavlocore::TXAssetFigure::create();
        figure->setAssetUUID(asset->uuid());
        figure->setBounds(QRectF(40, y, 80, 40));
        // y is 40 on the first pass alone (then 100 and 160), so this picks the first picture. The
        // tag goes on the figure, the note on the asset.
        if (y == 40) {
            figure->addTagUUID(tag->uuid());
            asset->setNote(tavlocore::TXAttributedString(QStringLiteral("Check the colours")));
        }
        drawing->layers().front()->addFigure(figure);
        y += 60;
    }
    organizer->closeDrawing(drawing);
}

} // namespace outputtest
