/*
 * Gives style tests one canvas view with a fake host and clean shared state on both sides of a
 * test. Tests place figures with shape or text, choose them with select, send a command to the
 * view and read the outcome from the figures, the undo manager and the alert log. The alert
 * responder and the Styles folder outlive a single test, so set-up and tear-down both clear them.
 */
#pragma once

// A canvas of a project's idea space in a window stand-in, for the font,
// style and stencil commands; the personal styles start and end empty.
#include "IdeaSpaceViewFakeHost.h"
#include "transfer/CopyCommandsTestFixture.h"

#include "canvas/IdeaSpaceView.h"

#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/styles/TXStyleManager.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <QDir>

class FigureStylesFixture : public testing::Test {
protected:
    void SetUp() override
    {
        clearPersonalStyles();
        view()->setHost(&host);
        transfertest::alerts().reset();
    }

    void TearDown() override
    {
        // Checked ahead of the reset, so the count is the one the test itself left behind.
        EXPECT_EQ(transfertest::alerts().pendingAlertAnswers(), 0) << "every queued answer was asked for";
        transfertest::alerts().reset();
        clearPersonalStyles();
    }

    static QString personalRepository() { return tavlocore::TXRepositoryManager::repositoryManager().personalPath(); }
    // Removes the folder itself with its contents. Qt counts a folder that is not there as
    // removed, so a first run needs no special case.
    static void clearPersonalStyles() { QDir(personalRepository() + QStringLiteral("/Styles")).removeRecursively(); }
    static tavlocore::TXStyleManager& styles() { return tavlocore::TXStyleManager::styleManager(); }
    QString masterRepository() const { return tavlocore::TXStyleManager::respositoryPathForProject(*project()); }

    canvas::IdeaSpaceView* view() const { return fixture.view(); }
    std::shared_ptr<tavlocore::TXProject> project() const { return fixture.space.project; }
    platform::UndoManager* undo() const { return fixture.space.undo(); }
    QString undoName() const { return undo()->undoActionName(); }

    std::shared_ptr<tavlocore::TXBaseShape> shape(const QColor& fill, double y = 10) const
    {
        auto figure = fixture.addShape(QRectF(10, y, 80, 40));
        // Filled inside quietly so that arranging a figure leaves no undo step; tests go on to
        // expect canUndo to be false.
        fixture.space.quietly([&] { figure->setFillColor(fill); });
        return figure;
    }

    std::shared_ptr<tavlocore::TXTextFigure> text(const QString& words, double y = 10) const
    {
        return fixture.addText(words, QRectF(10, y, 120, 30));
    }

    void select(const tavlocore::TXFigureList& figures) const { fixture.select(figures); }

    // A menu item in the state a validated menu shows.
    static std::unique_ptr<platform::MenuItem> itemInState(int state, int tag = 0)
    {
        auto item = std::make_unique<platform::MenuItem>();
        item->setState(state);
        item->setTag(tag);
        return item;
    }

    transfertest::CanvasFixture fixture;
    IdeaSpaceViewFakeHost host;
};
