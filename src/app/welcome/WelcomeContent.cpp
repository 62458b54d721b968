/*
 * Fills a project with the pages of the Welcome tour. Each page is a function that draws on a
 * WelcomeCanvas, and a table in fillWelcomeProject gives the pages their titles and order.
 * Positions are fixed numbers in the drawing's coordinates: the canvas sizes each text to its
 * content but moves nothing out of the way. Shapes are kept in variables where an arrow has to
 * join them.
 */
#include "app/welcome/WelcomeContent.h"

#include "app/welcome/WelcomeCanvas.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <functional>

namespace welcome {

using namespace tavlocore;

namespace {

// On the first two pages blue stands for the project, green for the organizer and yellow for idea
// spaces, so the pictures match. The later pages use the colours freely.
const QColor kBlue(205, 225, 250);
const QColor kGreen(210, 238, 212);
const QColor kYellow(255, 240, 190);
const QColor kRose(250, 215, 215);

// The left edge shared by the pages, and the width given to their headings, which reach to 680.
constexpr double kLeft = 40;
constexpr double kWide = 640;
// Body text stays narrow, so that a small window shows whole lines.
constexpr double kColumn = 480;

// The tops are set by hand, so a wording that wraps onto more lines may need everything below it
// moved down.
void welcomePage(WelcomeCanvas& canvas)
{
    canvas.heading(QStringLiteral("Welcome to Tavlo"), {kLeft, 40}, kWide);
    canvas.text(QStringLiteral("Tavlo is a place for your ideas. You write notes, draw shapes and join them with "
                               "lines on a free canvas, and you keep everything that belongs together in one "
                               "project."),
                {kLeft, 100}, kColumn);
    // The three shapes share the middle line y = 252 (220 + 64 / 2 and 200 + 104 / 2) and stand 60
    // points apart, which makes both arrows level and equally long. Changing a height means
    // changing the top as well.
    const auto project =
        canvas.shape(QStringLiteral("RoundedRect"), {kLeft, 220, 150, 64}, kBlue, QStringLiteral("Project"));
    const auto organizer =
        canvas.shape(QStringLiteral("RoundedRect"), {250, 220, 150, 64}, kGreen, QStringLiteral("Organizer"));
    const auto ideaSpaces =
        canvas.shape(QStringLiteral("Cloud"), {460, 200, 190, 104}, kYellow, QStringLiteral("Idea spaces"));
    canvas.arrow(project, organizer);
    canvas.arrow(organizer, ideaSpaces);
    // The quoted name repeats the second page's title in fillWelcomeProject; the two must be
    // changed together.
    canvas.text(QStringLiteral("The items in the organizer on the left lead through Tavlo one step at a time. "
                               "Click the next one, “Projects, organizer and idea spaces”, to go on."),
                {kLeft, 340}, kColumn);
    canvas.text(QStringLiteral("This project is your own copy: move, change and delete whatever you like. Hold Alt "
                               "while you choose Help › Welcome to Tavlo to get a fresh copy."),
                {kLeft, 420}, kColumn);
}

// Shapes stand in a column on the left, each with its explanation beside it from x = 230. The
// texts start about level with their shapes, so a pair has to be moved together.
void projectsPage(WelcomeCanvas& canvas)
{
    canvas.heading(QStringLiteral("Projects, organizer and idea spaces"), {kLeft, 40}, kWide);
    const auto project =
        canvas.shape(QStringLiteral("RoundedRect"), {kLeft, 120, 150, 64}, kBlue, QStringLiteral("Project"));
    canvas.text(QStringLiteral("A project is one package on your disk: a folder whose name ends in “.tavlo”. It "
                               "holds everything you put into it. File › New (Ctrl+N) starts a project, "
                               "File › Open… (Ctrl+O) opens one."),
                {230, 110}, kColumn);
    const auto organizer =
        canvas.shape(QStringLiteral("Rectangle"), {kLeft, 270, 150, 64}, kGreen, QStringLiteral("Organizer"));
    canvas.text(QStringLiteral("The organizer is the list on the left of the window. It holds the items of the "
                               "project. Click an item to show it; double-click its title to rename it."),
                {230, 260}, kColumn);
    // The cloud is 20 points wider than the boxes above, so it starts 10 further left. All three
    // then have their centre at x = 115 (40 + 150 / 2 and 30 + 170 / 2), and the arrows run
    // straight down.
    const auto ideaSpace =
        canvas.shape(QStringLiteral("Cloud"), {kLeft - 10, 410, 170, 96}, kYellow, QStringLiteral("Idea space"));
    canvas.text(QStringLiteral("An idea space is a canvas for one topic. Text, shapes and lines stay wherever you "
                               "put them. This page is an idea space, and so is every item of this project."),
                {230, 420}, kColumn);
    canvas.arrow(project, organizer);
    canvas.arrow(organizer, ideaSpace);
}

void canvasPage(WelcomeCanvas& canvas)
{
    canvas.heading(QStringLiteral("Working on the canvas"), {kLeft, 40}, kWide);
    // Each step carries its own top because the steps differ in length: the first two have 80
    // points until the next one, the third and fourth 60. A new step needs a top that leaves room
    // for its wrapped lines.
    const struct {
        const char* text;
        double top;
    } steps[] = {
        {"Paste text. Copy some text in any program, click an empty place of this canvas and press Ctrl+V: the "
         "text becomes a text figure.",
         100},
        {"Select. Click a figure to select it. Drag across an empty place to select several figures; Ctrl+A "
         "selects them all.",
         180},
        {"Move. Drag a selected figure to move it. The lines joined to it follow.", 260},
        {"Edit. Double-click a text figure to change its text, and press Escape when you are done.", 320},
        {"Remove. Press Delete to remove the selected figures. Ctrl+Z undoes the last change and Ctrl+Shift+Z "
         "does it again.",
         380},
    };
    // The table holds plain char literals, so they are decoded as UTF-8 here.
    for (const auto& step : steps)
        canvas.text(QString::fromUtf8(step.text), {kLeft, step.top}, kColumn);
    // These two are there to try the steps on: dragging the diamond shows the joined line
    // following, and the oval has text to edit. They start at 570 and 550, to the right of the
    // text column, which ends at 40 + 480 = 520. Both have their centre at x = 660, so the arrow
    // is upright.
    const auto drag = canvas.shape(QStringLiteral("Diamond"), {570, 130, 180, 110}, kRose, QStringLiteral("Drag me"));
    const auto edit =
        canvas.shape(QStringLiteral("Oval"), {550, 340, 220, 90}, kBlue, QStringLiteral("Double-click me"));
    canvas.arrow(drag, edit);
}

void savingPage(WelcomeCanvas& canvas)
{
    canvas.heading(QStringLiteral("Saving your work"), {kLeft, 40}, kWide);
    canvas.text(QStringLiteral("Tavlo saves by itself. Shortly after each change the project is written to disk, "
                               "so nothing is lost when you forget."),
                {kLeft, 100}, kColumn);
    canvas.text(QStringLiteral("Ctrl+S saves at once. File › Save As… (Ctrl+Shift+S) gives a new project its name "
                               "and its place."),
                {kLeft, 180}, kColumn);
    canvas.text(QStringLiteral("Closing a window (Ctrl+W) saves its project first. When you quit Tavlo (Ctrl+Q), "
                               "the projects that were open open again at the next start."),
                {kLeft, 260}, kColumn);
    // The same arrangement as the row on the first page: the middle line is y = 412 (380 + 64 / 2
    // and 365 + 94 / 2), with gaps of 60 points for the arrows.
    const auto change =
        canvas.shape(QStringLiteral("RoundedRect"), {kLeft, 380, 150, 64}, kYellow, QStringLiteral("A change"));
    const auto saved =
        canvas.shape(QStringLiteral("RoundedRect"), {250, 380, 170, 64}, kGreen, QStringLiteral("Saved by itself"));
    const auto disk =
        canvas.shape(QStringLiteral("Document"), {480, 365, 140, 94}, kBlue, QStringLiteral("On disk"));
    canvas.arrow(change, saved);
    canvas.arrow(saved, disk);
}

// Two lists side by side, with no shapes. The left one ends at 40 + 300 = 340 and the right one
// runs from 360 to 700, so the gap is 20 points.
void shortcutsPage(WelcomeCanvas& canvas)
{
    canvas.heading(QStringLiteral("Keyboard shortcuts"), {kLeft, 40}, kWide);
    canvas.list(QStringLiteral("Projects"),
                {QStringLiteral("Ctrl+N   New project"), QStringLiteral("Ctrl+O   Open…"), QStringLiteral("Ctrl+S   Save"),
                 QStringLiteral("Ctrl+Shift+S   Save As…"), QStringLiteral("Ctrl+W   Close the window"),
                 QStringLiteral("Ctrl+Q   Quit Tavlo")},
                {kLeft, 100}, 300);
    canvas.list(QStringLiteral("Editing"),
                {QStringLiteral("Ctrl+Z   Undo"), QStringLiteral("Ctrl+Shift+Z   Redo"), QStringLiteral("Ctrl+X   Cut"),
                 QStringLiteral("Ctrl+C   Copy"), QStringLiteral("Ctrl+V   Paste"), QStringLiteral("Ctrl+A   Select All"),
                 QStringLiteral("Delete   Remove the selected figures"),
                 QStringLiteral("Escape   Stop editing a text")},
                {360, 100}, 340);
    // This stands below both lists. The longer one has a title and eight lines, with 320 points
    // between its top and this text; further shortcuts use up that room.
    canvas.text(QStringLiteral("Every command is also in the menus, which show the shortcuts beside their items."),
                {kLeft, 420}, kColumn);
}

} // namespace

// Creates the pages through the organizer and does not save; the caller does that. The pages
// measure text, so fonts must be available, which is why main sets up a QGuiApplication first.
void fillWelcomeProject(TXProject& project)
{
    TXOrganizerItemManager* organizer = project.organizerItemManager();
    const TXAssetPointer section = organizer->defaultParentAsset();
    // Without a default parent the title is skipped, and the pages are still created with the null
    // pointer passed as their parent.
    if (section)
        section->setTitle(QStringLiteral("Getting Started"));
    // The order here is the order in the organizer, since the index counts up from 0: "Welcome"
    // gets 0 and "Keyboard shortcuts" gets 4.
    const std::pair<const char*, std::function<void(WelcomeCanvas&)>> pages[] = {
        {"Welcome", welcomePage},
        {"Projects, organizer and idea spaces", projectsPage},
        {"Working on the canvas", canvasPage},
        {"Saving your work", savingPage},
        {"Keyboard shortcuts", shortcutsPage},
    };
    int index = 0;
    for (const auto& [title, fill] : pages) {
        const auto drawing =
            organizer->createDrawingWithTitleParentAtIndex(QString::fromUtf8(title), section, index++);
        // Each page gets a canvas of its own, bound to the drawing just created, so a page
        // function cannot draw on another page.
        WelcomeCanvas canvas(drawing);
        fill(canvas);
    }
}

} // namespace welcome
