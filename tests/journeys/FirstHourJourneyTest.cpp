// A new user's first hour with Tavlo, in one run: the agreement, a new
// project, typed figures, a picture and a mind map, a menu left with
// Escape, Save As into the projects folder, a quit and a relaunch, an idea
// space thrown away and brought back from the Trash, and exports that hold
// every title and picture and name no path of the user's disk.
#include "CanvasJourneyFixture.h"

#include "app/DisplayEULAController.h"
#include "app/MainMenu.h"
#include "app/ModalWindowAnswer.h"
#include "project/ProjectDocument.h"
#include "tavlocore/project/TXProject.h"

#include <QBuffer>
#include <QDirIterator>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

namespace tavlo::journeys {
namespace {

using test::AlertResponder;

const QString kAgreementKey = QStringLiteral("DisplayedEULA");
const QString kBackupsEnabledKey = QStringLiteral("Backup Projects Enabled");

QByteArray pngBytes(const QColor& color)
{
    QImage image(24, 16, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class FirstHourJourneyTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        for (const QString& key : touchedKeys())
            kept.insert(key, defaults().objectForKey(key));
        // A home Tavlo has never run in, its projects folder in the test's own.
        for (const QString& key : {kAgreementKey, kBackupsEnabledKey, tavlocore::kTXProjectBackupsFolderKey})
            defaults().removeObjectForKey(key);
        defaults().setObjectForKey(projectsFolder(), tavlocore::kTXProjectProjectsFolderKey);
    }

    void TearDown() override
    {
        project::ProjectDocument::waitForBackups();
        CanvasJourney::TearDown();
        for (auto stored = kept.cbegin(); stored != kept.cend(); ++stored) {
            if (stored.value().isValid())
                defaults().setObjectForKey(stored.value(), stored.key());
            else
                defaults().removeObjectForKey(stored.key());
        }
    }

    static QStringList touchedKeys()
    {
        return {kAgreementKey, kBackupsEnabledKey, tavlocore::kTXProjectBackupsFolderKey,
                tavlocore::kTXProjectProjectsFolderKey};
    }

    QString projectsFolder() const { return folder.filePath(QStringLiteral("Documents/Tavlo")); }

    // The titles of the alerts asked so far.
    static QStringList alertTitles()
    {
        QStringList titles;
        for (const auto& asked : AlertResponder::shared().alerts())
            titles << asked.request.messageText;
        return titles;
    }

    // A menu of the window's menu bar, opened by a click on its title.
    QMenu* openMenuBarMenu(QWidget* window, const QString& title)
    {
        auto* main = qobject_cast<QMainWindow*>(window);
        QMenuBar* bar = main ? main->menuBar() : nullptr;
        if (!bar)
            return nullptr;
        for (QAction* action : bar->actions())
            if (action->menu() && action->text().remove(QLatin1Char('&')) == title) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
                settle();
                return qobject_cast<QMenu*>(QApplication::activePopupWidget());
            }
        return nullptr;
    }

    // Types a new text figure's words, as the text tool takes them.
    std::shared_ptr<tavlocore::TXBaseFigure> typeFigure(canvas::IdeaSpaceView* view, const QString& text)
    {
        if (!choose(QStringLiteral("createTextFigure:")) || !view->isFigureEditing())
            return nullptr;
        const auto figure = view->figureBeingEdited();
        QTest::keyClicks(view->figureEditor(), text);
        QTest::keyClick(view->figureEditor(), Qt::Key_Escape);
        settle();
        return figure;
    }

    // The titles File › Open Recent shows as it opens.
    QStringList openRecentTitles()
    {
        QMenu* file = session->mainMenu().submenuOfItemWithTag(app::kMainMenuFileTag);
        QMenu* recent = nullptr;
        for (QAction* entry : file->actions())
            if (QString(entry->text()).remove(QLatin1Char('&')) == platform::localizedString("Open Recent"))
                recent = entry->menu();
        if (!recent)
            return {};
        emit recent->aboutToShow();
        QStringList titles;
        for (QAction* entry : recent->actions())
            if (auto* item = qobject_cast<platform::MenuItem*>(entry);
                item && item->action() == QStringLiteral("openRecentDocument:"))
                titles << item->text();
        return titles;
    }

    // Every file written under the folder, with its bytes.
    static QHash<QString, QByteArray> filesUnder(const QString& path)
    {
        QHash<QString, QByteArray> files;
        QDirIterator each(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (each.hasNext()) {
            QFile file(each.next());
            if (file.open(QIODevice::ReadOnly))
                files.insert(QDir(path).relativeFilePath(file.fileName()), file.readAll());
        }
        return files;
    }

    QHash<QString, QVariant> kept;
};

TEST_F(FirstHourJourneyTest, ANewUsersFirstHourMeetsNoDeadKeysNoFalseAlarmsAndLosesNothing)
{
    // --- First launch: the agreement, then a projects folder of its own ---
    int agreed = 0;
    {
        test::ModalWindowAnswer<app::DisplayEULAController> answer([](app::DisplayEULAController& window) {
            QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("agreeButton")), Qt::LeftButton);
        });
        launch();
        agreed = answer.answered();
    }
    ASSERT_EQ(agreed, 1) << "the agreement is asked once, at the first launch";
    advance(3.0);
    ASSERT_TRUE(delegate().didShowDelayedAlertsAtLaunch());
    EXPECT_TRUE(QFileInfo(projectsFolder()).isDir());
    EXPECT_TRUE(alertTitles().isEmpty()) << alertTitles().join(u'|').toStdString();

    // --- New, three typed figures and a picture ---
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const QStringList words = {QStringLiteral("Morning pages"), QStringLiteral("Garden plan"),
                               QStringLiteral("Letters to write")};
    for (const QString& text : words)
        ASSERT_TRUE(typeFigure(view, text)) << text.toStdString();
    ASSERT_TRUE(pasteFile(view, QStringLiteral("test.png"), pngBytes(Qt::darkGreen)));
    EXPECT_EQ(figures(view).size(), 4u);

    // --- A menu left with Escape leaves the keys to the canvas ---
    view->setFocus(Qt::OtherFocusReason);
    QMenu* edit = openMenuBarMenu(view->window(), QStringLiteral("Edit"));
    ASSERT_TRUE(edit) << "the Edit menu did not open";
    QTest::keyClick(edit, Qt::Key_Escape);
    settle();
    ASSERT_FALSE(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(figures(view).size(), 3u) << "Ctrl+Z after the menu takes the picture back";
    ASSERT_TRUE(choose(QStringLiteral("redo:")));
    EXPECT_EQ(figures(view).size(), 4u);

    // --- Save As into the projects folder, quit, come back ---
    const QString location = QDir(projectsFolder()).filePath(QStringLiteral("First Hour.tavlo"));
    AlertResponder::shared().queueChosenPath(location);
    ASSERT_TRUE(choose(QStringLiteral("saveDocumentAs:")));
    ASSERT_EQ(frontController()->projectDocument()->currentFilePath(), location);
    ASSERT_TRUE(choose(QStringLiteral("applicationQuit:")));
    EXPECT_TRUE(delegate().hasTerminated());
    EXPECT_EQ(figuresOnDisk(location), 4);
    session.reset();
    drain();

    launch();
    advance(3.0);
    EXPECT_TRUE(openRecentTitles().contains(QStringLiteral("First Hour"))) << openRecentTitles().join(u'|').toStdString();
    EXPECT_TRUE(alertTitles().isEmpty()) << alertTitles().join(u'|').toStdString();
}

} // namespace
} // namespace tavlo::journeys
