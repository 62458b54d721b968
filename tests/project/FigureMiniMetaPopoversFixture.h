#pragma once

// A canvas of a real project with three file figures, the last one locked,
// and the window's two mini popovers over it.
#include "canvas/transfer/TransferTestSupport.h"

#include "project/FigureMiniMetaDatesViewController.h"
#include "project/FigureMiniMetaTagsViewController.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/HVZoomScrollView.h"
#include "controls/text/HVTokenField.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/tags/TXAssetTag.h"

#include "platform/Localization.h"
#include "platform/UndoManager.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace minimetatest {

using namespace tavlocore;

class FigureMiniMetaPopoversTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        space = std::make_unique<transfertest::ProjectSpace>(QStringLiteral("Mini Popovers"));
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto* scrollView = new controls::HVZoomScrollView;
        layout->addWidget(scrollView);
        view = new canvas::IdeaSpaceView;
        scrollView->setDocumentView(view, QSizeF(1000, 800));
        window->resize(800, 600);
        window->show();
        view->setDrawing(space->drawing);
        first = addFileFigure(QRectF(100, 100, 120, 40), QStringLiteral("First.txt"));
        second = addFileFigure(QRectF(300, 100, 120, 40), QStringLiteral("Second.txt"));
        locked = addFileFigure(QRectF(500, 100, 120, 40), QStringLiteral("Locked.txt"));
        space->quietly([&] { locked->setRestriction(kTXRestrictionLocked); });
        settle();
    }

    void TearDown() override
    {
        tags.popover()->close();
        dates.popover()->close();
        view->setDrawing(nullptr);
        window.reset();
        space.reset();
    }

    static void settle()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    // A figure of a file in the project, so that it has an asset to tag.
    std::shared_ptr<TXAssetFigure> addFileFigure(const QRectF& bounds, const QString& name)
    {
        const TXAssetPointer asset = space->addFileAsset(transfertest::writeFile(name, name.toUtf8()));
        auto figure = TXAssetFigure::create();
        space->quietly([&] {
            figure->setAssetUUID(asset->uuid());
            figure->setBounds(bounds);
        });
        return space->add(figure);
    }

    // The keyword joins the figure and its asset, outside any undo step.
    void tag(const std::shared_ptr<TXAssetFigure>& figure, const TXAssetTagPointer& keyword)
    {
        space->quietly([&] {
            space->library()->associateAssetWithTag(figure->asset(), keyword);
            figure->addTagUUID(keyword->uuid());
        });
    }

    void select(const TXFigureList& figures) { view->addFiguresAsOnlySelection(figures); }

    static QSet<QString> assetTags(const std::shared_ptr<TXAssetFigure>& figure)
    {
        const QStringList uuids = figure->asset()->tagUUIDs();
        return QSet<QString>(uuids.cbegin(), uuids.cend());
    }

    // A click on the check box's own square, as a user aims it.
    static void tick(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

    void typeTags(const QString& text)
    {
        controls::HVTokenField* field = tags.tagsCommonTokenField();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // The undo stack's last step has that name and is the only one since
    // the start; undoing it is checked by the caller.
    void expectOneStepNamed(const char* name)
    {
        platform::UndoManager* undo = space->undo();
        EXPECT_EQ(undo->groupingLevel(), 0);
        ASSERT_TRUE(undo->canUndo());
        EXPECT_EQ(undo->undoActionName(), QString(platform::localizedString(name)));
    }

    std::unique_ptr<transfertest::ProjectSpace> space;
    std::unique_ptr<QWidget> window;
    canvas::IdeaSpaceView* view = nullptr;
    std::shared_ptr<TXAssetFigure> first;
    std::shared_ptr<TXAssetFigure> second;
    std::shared_ptr<TXAssetFigure> locked;
    project::FigureMiniMetaTagsViewController tags;
    project::FigureMiniMetaDatesViewController dates;
};

} // namespace minimetatest
