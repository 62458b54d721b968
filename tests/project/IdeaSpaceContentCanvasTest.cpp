/*
 * Checks that the canvas from makeIdeaSpaceContentCanvas puts a responder for cut, copy and paste
 * between its view and the view's parent, without breaking the chain that leads on to the parent.
 */
#include "project/IdeaSpaceContentCanvas.h"

#include "platform/ActionDispatch.h"
#include "platform/Responder.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

TEST(IdeaSpaceContentCanvasChain, ClipboardCommandsAnswerBetweenTheCanvasAndItsParents)
{
    QWidget pane;
    std::unique_ptr<project::IdeaSpaceContentCanvas> canvas = project::makeIdeaSpaceContentCanvas();
    QWidget* view = canvas->widget();
    view->setParent(&pane);

    QObject* commands = platform::nextResponder(view);
    ASSERT_NE(commands, nullptr);
    for (const char* action : {"cut", "copy", "paste"})
        EXPECT_TRUE(platform::respondsToAction(commands, QString::fromLatin1(action))) << action;
    // After the commands the chain goes on where the canvas would have.
    EXPECT_EQ(platform::nextResponder(commands), &pane);
    // The canvas goes while pane still exists, because a Qt parent deletes the children it still
    // has when it is destroyed.
    canvas.reset();
}

} // namespace
