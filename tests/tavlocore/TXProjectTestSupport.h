#pragma once

#include "PackageTestSupport.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include "platform/UndoManager.h"

#include <QCoreApplication>
#include <QMap>
#include <QUuid>

#include <functional>
#include <memory>

namespace projecttest {

using tavlocore::TXProject;

inline std::string text(const tavlocore::TXError& error)
{
    return error.localizedDescription.toStdString();
}

// One undo step: what earlier changes grouped by event closes first.
inline void step(TXProject& project, const std::function<void()>& change)
{
    QCoreApplication::processEvents();
    project.undoManager()->beginUndoGrouping();
    change();
    project.undoManager()->endUndoGrouping();
}

// Chunk runs end where figures' UUIDs say: fixed ones cut a big drawing
// into the same chunks at every run of a test.
inline void setFixedUUID(tavlocore::TXBaseFigure& figure, const QString& name)
{
    static const QUuid space(QStringLiteral("6f1c2b9e-3d4a-4e51-9b7c-2a8d0e5f4c31"));
    figure.setUUID(QUuid::createUuidV5(space, name).toString(QUuid::WithoutBraces).toUpper());
}

inline std::shared_ptr<TXProject> reopen(const QString& path, const QString& password = {}, bool readOnly = false)
{
    tavlocore::TXError error;
    auto project = TXProject::projectAtPathWithPasswordReadOnly(path, password, readOnly, &error);
    EXPECT_TRUE(project) << text(error);
    return project;
}

// Every file of the package folder with its bytes.
inline QMap<QString, QByteArray> snapshot(const QString& package)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : packagetest::filesUnder(package))
        files.insert(name, packagetest::fileBytes(package + QLatin1Char('/') + name));
    return files;
}

// Names that are new or changed in `after`.
inline QStringList changedFiles(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after)
{
    QStringList changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!before.contains(it.key()) || before.value(it.key()) != it.value())
            changed.append(it.key());
    }
    return changed;
}

// The stored files among changed names: without the table of contents,
// which every save rewrites.
inline QStringList changedStoredFiles(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after)
{
    QStringList changed = changedFiles(before, after);
    changed.removeIf([](const QString& name) {
        return name == tavlocore::kTXPackageManifestFileName
            || name.startsWith(tavlocore::kTXPackageManifestPagesFolderName + QLatin1Char('/'));
    });
    return changed;
}

// A saved project with one idea space ("Ideas") holding a shape and a text.
struct SavedProject {
    explicit SavedProject(const QString& name = QStringLiteral("Sample"), const QString& password = {})
        : path(packagetest::packagePath(name))
    {
        tavlocore::TXError error;
        project = TXProject::projectAtPathWithPassword(path, password, &error);
        EXPECT_TRUE(project) << projecttest::text(error);
        if (!project)
            return;
        drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Ideas"),
                                                                                      nullptr, -1);
        ideaSpaceUUID = drawing->assetUUID();
        auto layer = drawing->topLayer();
        shape = tavlocore::TXBaseShape::create();
        shape->setBounds(QRectF(10, 10, 100, 50));
        text = tavlocore::TXTextFigure::create();
        text->setBounds(QRectF(200, 10, 100, 30));
        text->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Hello")));
        layer->addFigure(shape);
        layer->addFigure(text);
        EXPECT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << projecttest::text(error);
    }

    tavlocore::TXAssetPointer ideaSpace() const { return project->assetLibrary()->assetWithUUID(ideaSpaceUUID); }

    // Closes and opens the package again.
    void reload(const QString& password = {})
    {
        drawing.reset();
        shape.reset();
        text.reset();
        project->close();
        project = reopen(path, password);
        if (project)
            drawing = project->organizerItemManager()->loadDrawingWithAsset(ideaSpace());
    }

    QString path;
    std::shared_ptr<TXProject> project;
    std::shared_ptr<tavlocore::TXBaseDrawing> drawing;
    QString ideaSpaceUUID;
    std::shared_ptr<tavlocore::TXBaseShape> shape;
    std::shared_ptr<tavlocore::TXTextFigure> text;
};

} // namespace projecttest
