/*
 * Builds a project file through the model, opens it as a document and drives an exporter over it
 * on a manual clock. A test usually calls openProject, passes the result of ideaSpacesOf to its
 * exporter and hands that to runExport, then looks at the files. Alerts and user defaults are
 * shared by the whole process, so the fixture clears them around each test.
 */
#pragma once

#include "controls/ProgressController.h"
#include "platform/Clock.h"
#include "platform/DocumentControllerBase.h"
#include "platform/UserDefaults.h"
#include "project/ProjectDocument.h"
#include "project/ProjectDocumentServices.h"
#include "support/AlertResponder.h"
#include "support/DocumentServicesStandIn.h"
#include "support/FolderFixture.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QDir>
#include <QTimer>

#include <functional>

namespace outputtest {

using ServicesController = tavlo::test::DocumentServicesStandIn;

// What one idea space of a test project holds.
struct IdeaSpaceContent {
    QString title;
    QStringList texts;
    QSizeF size = QSizeF(800, 600);
};

// A saved project of idea spaces opened as a real project document, and
// exports run through the progress controller's modal session on a clock
// the test moves.
class OutputFixture : public tavlo::test::FolderFixture {
protected:
    void SetUp() override
    {
        tavlocore::TXPreferences::registerDefaults();
        // The responder is one shared object; without a reset, answers or alerts left by another
        // test would upset the counts.
        tavlo::test::AlertResponder::shared().reset();
    }

    void TearDown() override
    {
        tavlo::test::AlertResponder::shared().reset();
        // Covers the keys set through setDefault. A test that changes a default in another way has
        // to take it back itself.
        for (const QString& key : m_defaultsSet)
            platform::UserDefaults::standardUserDefaults().removeObjectForKey(key);
    }

    // A user default for this test only.
    void setDefault(const QVariant& value, const QString& key)
    {
        m_defaultsSet.append(key);
        platform::UserDefaults::standardUserDefaults().setObjectForKey(value, key);
    }

    // Each idea space gets its texts as text figures, one under another.
    project::ProjectDocument* openProject(const QList<IdeaSpaceContent>& spaces,
                                          const std::function<void(tavlocore::TXProject&)>& more = {},
                                          const QString& fileName = QStringLiteral("Plans.tavlo"))
    {
        const QString location = path(fileName);
        tavlocore::TXError error;
        auto model = tavlocore::TXProject::projectAtPathWithPassword(location, QString(), &error);
        EXPECT_TRUE(model) << error.localizedDescription.toStdString();
        // EXPECT does not end the method, so the null model is caught here. Callers test the
        // answer with ASSERT_TRUE before they use it.
        if (!model)
            return nullptr;
        auto* manager = model->organizerItemManager();
        for (const IdeaSpaceContent& space : spaces) {
            // Index -1 without a parent puts each drawing behind the ones before it, so the list's
            // order is the order of export.
            auto drawing = manager->createDrawingWithTitleParentAtIndex(space.title, nullptr, -1);
            drawing->setSize(space.size);
            // Tops at 40, 100, 160 and so on: the figures are 40 high, which leaves gaps of 20.
            double y = 40;
            for (const QString& text : space.texts) {
                auto figure = tavlocore::TXTextFigure::create();
                figure->setBounds(QRectF(40, y, 300, 40));
                figure->setActiveText(tavlocore::TXAttributedString(text));
                drawing->layers().front()->addFigure(figure);
                y += 60;
            }
            manager->closeDrawing(drawing);
        }
        // Runs after the idea spaces exist and before the save, so its changes end up in the file.
        if (more)
            more(*model);
        EXPECT_TRUE(model->saveOnSuccessClearEdits(true, &error)) << error.localizedDescription.toStdString();
        // The model is saved and closed before the document opens the same path. What a test sees
        // has therefore been through the file and is not shared with this model.
        model->close();

        auto* document = new project::ProjectDocument;
        platform::Error openError;
        EXPECT_TRUE(document->initWithContentsOfURLOfType(QUrl::fromLocalFile(location),
                                                          project::kProjectDocumentType, &openError))
            << openError.localizedDescription.toStdString();
        controller.addDocument(document);
        return document;
    }

    static QList<std::shared_ptr<tavlocore::TXAsset>> ideaSpacesOf(project::ProjectDocument* document)
    {
        QList<std::shared_ptr<tavlocore::TXAsset>> spaces;
        for (const auto& asset :
             document->organizerItemManager()->publicDrawingAssetsUnderParentAssetWithoutRestriction(nullptr, 0))
            spaces.append(asset);
        return spaces;
    }

    // Runs the export as the caller would: a progress controller, then its
    // modal activity with "export:", while the clock moves a second at a
    // time. Answers the clock seconds it took.
    template <typename Exporter>
    qint64 runExport(Exporter& exporter)
    {
        // The start value is arbitrary for the result, as it is subtracted again below: 103,000 -
        // 100,000 is 3 seconds.
        platform::ManualClock clock(100'000);
        platform::Clock::setCurrent(&clock);
        controls::ProgressController progress;
        exporter.setProgressController(&progress);
        QTimer ticker;
        // A zero interval fires whenever the event loop has nothing else waiting. The clock thus
        // moves while the modal session handles events, and an export that waits for the next
        // second gets there without real waiting.
        ticker.setInterval(0);
        QObject::connect(&ticker, &QTimer::timeout, [&clock] { clock.advance(1000); });
        ticker.start();
        progress.runModalActivityWithTargetSelector(&exporter, QStringLiteral("export:"));
        ticker.stop();
        const qint64 seconds = (clock.nowMilliseconds() - 100'000) / 1000;
        // The clock is a local variable, so it must stop being the current one before this method
        // returns.
        platform::Clock::setCurrent(nullptr);
        return seconds;
    }

    static QStringList filesIn(const QString& folder)
    {
        // Hidden is needed for .manifest.plist, and Dirs lets a stray folder show up in the
        // comparison too.
        return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    ServicesController controller;
    QStringList m_defaultsSet;
};

} // namespace outputtest
