// A user pastes a picture from another application, opens Open With on it
// and picks one of the desktop's applications: that application gets the
// picture's file.
#include "CanvasJourneyFixture.h"

#include "canvas/menus/MenuBuilding.h"
#include "tavlocore/library/TXAsset.h"

#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"

#include "support/DesktopApplications.h"

#include <QBuffer>
#include <QImage>
#include <QMenu>

namespace tavlo::journeys {
namespace {

// Encodes the picture in memory, so no image file has to exist beforehand. The PNG format matches
// the image/png type the test's viewer is installed for.
QByteArray pictureBytes()
{
    QImage image(12, 8, QImage::Format_ARGB32);
    // QImage leaves its pixels uninitialised on construction; the fill gives the picture defined
    // content.
    image.fill(Qt::magenta);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Matches on the identifier rather than the visible title. Entries that are not MenuItems, or
// carry another represented object, are passed over; null means the application is not offered.
platform::MenuItem* itemForApplication(const QMenu* menu, const QString& identifier)
{
    for (QAction* action : menu->actions())
        if (auto* item = qobject_cast<platform::MenuItem*>(action); item && item->representedObject() == identifier)
            return item;
    return nullptr;
}

class OpenWithJourneyTest : public CanvasJourney {};

TEST_F(OpenWithJourneyTest, ThePastedPictureOpensInTheApplicationChosenUnderOpenWith)
{
    // Installed ahead of launch(), so the application is already on the desktop when the program
    // starts.
    const auto viewer = tavlo::test::installDesktopApplication(QStringLiteral("tavlo-test-viewer.desktop"),
                                                               QStringLiteral("Picture Viewer"), {QStringLiteral("image/png")});
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto picture = pasteFile(view, QStringLiteral("holiday.png"), pictureBytes());
    ASSERT_TRUE(picture);
    ASSERT_TRUE(picture->asset());
    const QString file = picture->asset()->fileURL();
    // An empty path would make the comparison at the end meaningless, so the test stops here.
    ASSERT_FALSE(file.isEmpty());

    // The context menu's "Open With": an empty submenu the canvas fills as it opens.
    QMenu context;
    QMenu* openWith = canvas::insertSubmenuItem(&context, 0, QStringLiteral("Open With"));
    auto* holder = qobject_cast<platform::MenuItem*>(context.actions().front());
    holder->setTag(canvas::kMenuOpenWithItemTag);
    view->becomeDelegateOfMenu(openWith);

    platform::updateMenuItem(holder);
    EXPECT_TRUE(holder->isEnabled()) << "an application opens the picture";
    context.popup(QPoint(0, 0));
    openWith->popup(QPoint(20, 20));
    settle();
    platform::MenuItem* application = itemForApplication(openWith, viewer.identifier);
    ASSERT_TRUE(application);
    EXPECT_EQ(application->title(), QStringLiteral("Picture Viewer"));
    // Validated by hand like the holder above, because the enabled state checked next is the
    // outcome of validation.
    platform::updateMenuItem(application);
    ASSERT_TRUE(application->isEnabled());

    application->trigger();
    openWith->hide();
    context.hide();
    settle();
    // The whole list is compared: the marker must hold exactly one line, the path of the pasted
    // picture's file.
    EXPECT_EQ(tavlo::test::waitForFileLines(viewer.markerPath), QStringList{file});
}

} // namespace
} // namespace tavlo::journeys
