// The user escapes a tag from the editor's context menu, then inserts the
// date and time and a variable from the Insert menu onto an empty canvas.
#include "CanvasJourneyFixture.h"

#include "controls/text/HVTextView.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

namespace tavlo::journeys {
namespace {

class InsertingJourneyTest : public CanvasJourney {
protected:
    // A right click on the character at the index; the editor's menu runs
    // its own loop, so what the user does there is done as it opens.
    QStringList rightClickAndChoose(controls::HVTextView* editor, int index, int choice)
    {
        QStringList titles;
        QTimer::singleShot(0, editor, [&titles, choice] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            platform::MenuItem* chosen = nullptr;
            for (QAction* entry : menu->actions()) {
                titles.append(entry->isSeparator() ? QStringLiteral("-") : entry->text());
                if (titles.size() - 1 == choice)
                    chosen = qobject_cast<platform::MenuItem*>(entry);
            }
            if (chosen && platform::updateMenuItem(chosen))
                chosen->trigger();
            menu->close();
        });
        // The line in view, as the user scrolls it, and the click across the character.
        editor->verticalScrollBar()->setValue(0);
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(index);
        const QRect caret = editor->cursorRect(cursor);
        const QPoint point(caret.center().x() + 1,
                           qBound(1, caret.center().y(), qMax(1, editor->viewport()->height() - 2)));
        // The press, then the menu request the desktop makes of it.
        QTest::mouseClick(editor->viewport(), Qt::RightButton, {}, point);
        EXPECT_FALSE(QApplication::activePopupWidget()) << "the canvas leaves the editor's click alone";
        QContextMenuEvent request(QContextMenuEvent::Mouse, point, editor->viewport()->mapToGlobal(point));
        QApplication::sendEvent(editor->viewport(), &request);
        settle();
        return titles;
    }
};

TEST_F(InsertingJourneyTest, ATagIsEscapedFromTheEditorsMenu)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    // A note written earlier, opened for typing with a double click.
    auto note = tavlocore::TXTextFigure::create();
    view->undoManager()->disableUndoRegistration();
    note->setupWithDefaultStyle();
    note->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Buy #milk, more #milk")));
    note->setBoundsToNaturalBounds();
    view->activeLayer()->addFigure(note);
    note->moveToPoint(QPointF(120, 100));
    view->undoManager()->enableUndoRegistration();
    settle();
    doubleClick(view, note->bounds().center());
    controls::HVTextView* editor = view->figureEditor();
    ASSERT_TRUE(editor && view->isFigureEditing());
    ASSERT_EQ(editor->attributedString().string(), QStringLiteral("Buy #milk, more #milk"));

    const QStringList titles = rightClickAndChoose(editor, 6, 0);
    ASSERT_GE(titles.size(), 4) << qPrintable(titles.join(QLatin1Char('|')));
    EXPECT_EQ(titles.mid(0, 4), QStringList({QStringLiteral("Escape #milk"), QStringLiteral("Detect Inline Meta In Figure"),
                                             QStringLiteral("Detect Inline Meta By Default"), QStringLiteral("-")}));
    EXPECT_EQ(editor->attributedString().string(), QStringLiteral("Buy \\#milk, more \\#milk"));

    const QStringList after = rightClickAndChoose(editor, 7, 0);
    ASSERT_FALSE(after.isEmpty());
    EXPECT_EQ(after.first(), QStringLiteral("Detect Inline Meta In Figure")) << "an escaped tag is offered no more";
    const auto figure = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(view->figureBeingEdited());
    ASSERT_TRUE(figure);
    EXPECT_TRUE(figure->detectInlineMeta()) << "the figure's switch was chosen";
}

TEST_F(InsertingJourneyTest, DateAndTimeAndAVariableOnAnEmptyCanvasMakeTextFigures)
{
    defaults().setObjectForKey(QStringLiteral("yyyy-MM-dd"), tavlocore::kTXPreferencesGeneralInsertDateStyle);
    defaults().setObjectForKey(QStringLiteral("HH:mm"), tavlocore::kTXPreferencesGeneralInsertTimeStyle);
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    ASSERT_TRUE(figures(view).empty());

    const QString before = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    ASSERT_TRUE(choose(QStringLiteral("insertDateTime:")));
    const QString after = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    ASSERT_EQ(figures(view).size(), 1u);
    const QString text = figures(view).front()->activeText().string();
    EXPECT_TRUE(text.startsWith(before + QLatin1Char(' ')) || text.startsWith(after + QLatin1Char(' ')))
        << qPrintable(text);
    EXPECT_EQ(text.size(), QStringLiteral("yyyy-MM-dd HH:mm").size());
    EXPECT_FALSE(view->isFigureEditing());

    // Insert › Date shows today in each style, the remembered one first with its key.
    platform::MenuItem* preferred = menuItemWhere([](const platform::MenuItem& item) {
        return item.action() == QLatin1String("insertDate:") && item.representedObject() == QStringLiteral("yyyy-MM-dd");
    });
    ASSERT_TRUE(preferred);
    EXPECT_EQ(preferred->keyEquivalent(), QStringLiteral(";"));
    EXPECT_TRUE(preferred->title() == before || preferred->title() == after);

    platform::MenuItem* variable = menuItemWhere([](const platform::MenuItem& item) {
        return item.action() == QLatin1String("insertVariable:")
            && item.representedObject() == QStringLiteral("IdeaSpaceTitle");
    });
    ASSERT_TRUE(variable && variable->isEnabled());
    variable->trigger();
    settle();
    ASSERT_EQ(figures(view).size(), 2u);
    EXPECT_EQ(figures(view).back()->activeText().string(), QStringLiteral("{{IdeaSpaceTitle}}"));
}

} // namespace
} // namespace tavlo::journeys
