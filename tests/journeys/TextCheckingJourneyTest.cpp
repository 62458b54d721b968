// Edit › Spelling and Grammar › Check Spelling While Typing, as a user
// meets it while writing in a figure on the canvas.
#include "JourneyFixture.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/text/HVTextView.h"
#include "hvcore/SpellChecker.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/view/TXEvent.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace tavlo::journeys {
namespace {

class TextCheckingJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
    }

    canvas::IdeaSpaceView* openProjectCanvas()
    {
        const QString location = folder.filePath(QStringLiteral("Notes.tavlo"));
        if (!makeProjectPackage(location))
            return nullptr;
        project::ProjectDocument* opened = nullptr;
        documents().openDocumentWithContentsOfURLDisplayCompletionHandler(
            QUrl::fromLocalFile(location), true,
            [&](platform::Document* document, bool, const platform::Error&) {
                opened = qobject_cast<project::ProjectDocument*>(document);
            });
        settle();
        if (!opened || !opened->projectController())
            return nullptr;
        activate(opened->projectController()->window());
        return qobject_cast<canvas::IdeaSpaceView*>(opened->projectController()->activeIdeaSpaceView());
    }

    static QStringList underlinedWords(const controls::HVTextView& view)
    {
        QStringList words;
        for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next())
            for (const QTextLayout::FormatRange& range : block.layout()->formats())
                if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                    words << block.text().mid(range.start, range.length);
        return words;
    }

    QTemporaryDir folder;
};

TEST_F(TextCheckingJourneyTest, MisspeltWordsInAFigureAreUnderlinedUntilTheMenuSwitchesCheckingOff)
{
    launch();
    canvas::IdeaSpaceView* canvas = openProjectCanvas();
    ASSERT_TRUE(canvas);
    canvas->setFocus(Qt::OtherFocusReason);
    QGuiApplication::clipboard()->setText(QStringLiteral("a wrold of notes"));
    ASSERT_TRUE(choose(QStringLiteral("paste:")));
    ASSERT_EQ(canvas->drawing()->figures().size(), 1);

    // Editing the figure's text, as a double-click on it starts it.
    ASSERT_TRUE(canvas->startEditingFigureWithEvent(canvas->drawing()->figures().front(), tavlocore::TXEvent{}));
    controls::HVTextView* editor = canvas->figureEditor();
    ASSERT_TRUE(editor && editor->hasFocus());
    hvcore::SpellChecker::shared().waitForDictionary();
    QTest::keyClicks(editor, QStringLiteral(" teh end"));
    settle();
    EXPECT_EQ(underlinedWords(*editor), (QStringList{QStringLiteral("wrold"), QStringLiteral("teh")}));
    EXPECT_EQ(menuItem(QStringLiteral("toggleContinuousSpellChecking:"))->state(), platform::ControlStateValueOn);

    ASSERT_TRUE(choose(QStringLiteral("toggleContinuousSpellChecking:")));
    EXPECT_TRUE(underlinedWords(*editor).isEmpty());
    EXPECT_EQ(menuItem(QStringLiteral("toggleContinuousSpellChecking:"))->state(), platform::ControlStateValueOff);
    EXPECT_FALSE(defaults().boolForKey(tavlocore::kTXPreferencesCheckSpellingAsYouType));

    ASSERT_TRUE(choose(QStringLiteral("toggleContinuousSpellChecking:")));
    EXPECT_EQ(underlinedWords(*editor), (QStringList{QStringLiteral("wrold"), QStringLiteral("teh")}));
}

} // namespace
} // namespace tavlo::journeys
