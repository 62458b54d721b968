// The style rows of the Figure popover's Text tab on a real project window:
// which paragraph and character styles the selection shows, choosing one,
// and the commands of the rows' actions menus and update buttons.
#include "FigurePopoverFixture.h"

#include "support/AlertResponder.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/text/HVTextView.h"
#include "inspector/TextStylesExchange.h"
#include "platform/MenuItem.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXTextStylesManager.h"

#include <QLineEdit>
#include <QMenu>

namespace tavlo::journeys {
namespace {

using inspector::FigureShapePopoverController;
using tavlocore::TXAttributedString;
using tavlocore::TXCharacterStylePointer;
using tavlocore::TXParagraphStylePointer;
using tavlocore::TXTextAttributes;
using tavlocore::TXTextFigure;

// Each test starts from a launched project that holds one paragraph style, Quote, and one
// character style, Emphasis. Tests build texts with styledText, open the Text tab with textTabFor
// or editing, then act through the row's pop-up or its actions menu. They read the result back
// from the figure, the styles manager and the undo name, so a row that only looks right does not
// pass.
class FigureShapePopoverTextStylesTest : public FigurePopoverFixture {
protected:
    // The order matters: the alert responder is installed before the window comes up, and the
    // manager can only be read from the project once launchWithProject has set the view. The two
    // styles come last because both helpers add to that manager.
    void SetUp() override
    {
        FigurePopoverFixture::SetUp();
        test::AlertResponder::shared().install();
        launchWithProject();
        manager = view->project()->textStylesManager();
        // A fatal failure in SetUp keeps the test body from running, so the tests use the manager
        // without checking it again.
        ASSERT_TRUE(manager);
        quote = paragraphStyle(QStringLiteral("Quote"), [](TXTextAttributes& attributes) { attributes.setItalic(true); });
        emphasis = characterStyle(QStringLiteral("Emphasis"), [](TXTextAttributes& attributes) {
            attributes.setUnderline(true);
        });
    }

    // The size of 12 is written before adjust runs, so a caller may replace it. A style made with
    // an empty adjust, like Other further down, therefore still carries a font size and nothing
    // else.
    TXParagraphStylePointer paragraphStyle(const QString& name, const std::function<void(TXTextAttributes&)>& adjust)
    {
        auto style = tavlocore::TXTextParagraphStyleDefinition::create();
        // The UUID is written without braces and in upper case, the same form that the test of new
        // styles expects from a style the popover creates.
        style->setUuid(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
        style->setName(name);
        TXTextAttributes attributes;
        attributes.setFontSize(12);
        adjust(attributes);
        style->setAttributes(attributes);
        quietly([&] { manager->addParagraphStyle(style); });
        return style;
    }

    // Unlike a paragraph style this one gets no base size: it holds only what adjust sets.
    // Emphasis thus carries an underline alone and has no say on the size of the text it is
    // applied to.
    TXCharacterStylePointer characterStyle(const QString& name, const std::function<void(TXTextAttributes&)>& adjust)
    {
        auto style = tavlocore::TXTextCharacterStyleDefinition::create();
        style->setUuid(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
        style->setName(name);
        TXTextAttributes attributes;
        adjust(attributes);
        style->setAttributes(attributes);
        quietly([&] { manager->addCharacterStyle(style); });
        return style;
    }

    // Text whose paragraphs all use the style (none for an empty UUID).
    std::shared_ptr<TXTextFigure> styledText(const QString& text, const TXParagraphStylePointer& style,
                                             bool bold = false)
    {
        // The figures stand side by side: at 160 apart and 150 wide, the first spans x 100 to 250
        // and the second 260 to 410, so they do not overlap. A null style leaves the paragraph
        // style UUID unset. With a style, italic is written next to the UUID because setting the
        // UUID on the attributes is separate from giving them the style's look. Bold is left as
        // the one deliberate override over Quote.
        return addText(QRectF(100 + 160 * m_made++, 100, 150, 60), text, [&](TXTextAttributes& attributes) {
            if (style) {
                attributes.setParagraphStyleUUID(style->uuid());
                attributes.setItalic(true);
            }
            attributes.setBold(bold);
        });
    }

    // The figure edited in place, the popover showing it.
    FigureShapePopoverController* editing(const std::shared_ptr<TXTextFigure>& figure, tavlocore::TXTextRange selection)
    {
        // The figure must be the selection and in editing before the popover opens, and the range
        // is set last, so the popover has to follow the caret to where the test puts it. The
        // editor member is filled on the way. A null result means editing did not start or gave no
        // editor, which is why callers assert the result before they touch the editor.
        view->addFiguresAsOnlySelection({figure});
        if (!view->startEditingFigureWithEvent(figure, tavlocore::TXEvent{}))
            return nullptr;
        settle();
        editor = view->figureEditor();
        if (!editor)
            return nullptr;
        FigureShapePopoverController* shown = textTabFor({figure});
        editor->setSelectedRange(selection);
        settle();
        return shown;
    }

    // The actions menu the button pops up, as titles ("-" for a separator).
    static QMenu* actionsMenu(QPushButton* button, const char* name)
    {
        // The menu is looked up as a child of the button by its object name, so a renamed or
        // differently parented menu comes back as null. It is hidden at once, but its actions can
        // still be read and chosen. Tests call this again after each change instead of keeping an
        // older menu, since the titles depend on the current state.
        QTest::mouseClick(button, Qt::LeftButton);
        QMenu* menu = button->findChild<QMenu*>(QLatin1String(name));
        if (menu)
            menu->hide();
        return menu;
    }

    // Qt reads a single ampersand in an action's text as a mnemonic mark, so a literal one is
    // stored doubled. Undoing that here lets tests compare with the title the user reads: "Block
    // && Quote" becomes "Block & Quote".
    static QStringList titlesOf(const QMenu* menu)
    {
        QStringList titles;
        for (const QAction* action : menu->actions())
            titles << (action->isSeparator() ? QStringLiteral("-") : action->text().replace(QStringLiteral("&&"), QStringLiteral("&")));
        return titles;
    }

    // The pop-ups keep each style's UUID as item data, so a lookup does not depend on the shown
    // name, which may carry an addition such as "(default)". findData gives -1 for a UUID that is
    // not listed.
    static int indexOfData(QComboBox* popUp, const QString& uuid) { return popUp->findData(uuid); }

    // Taken from the project of the launched window, so a style added here is one the popover can
    // offer.
    std::shared_ptr<tavlocore::TXTextStylesManager> manager;
    // An italic style of size 12. Tests keep this pointer and read it after a rename or an update
    // to see that the definition itself changed.
    TXParagraphStylePointer quote;
    TXCharacterStylePointer emphasis;
    // Null until editing() has started an edit, so only tests that go through that helper may use
    // it.
    controls::HVTextView* editor = nullptr;
    int m_made = 0;
};

TEST_F(FigureShapePopoverTextStylesTest, AnEmptyLastLineShowsTheStyleOfTheParagraphBeforeItsLineFeed)
{
    const auto figure = styledText(QStringLiteral("First\n"), quote);
    // "First" and its line feed take indexes 0 to 5, so location 6 is the empty last line, where
    // there is no character to read a style from.
    FigureShapePopoverController* shown = editing(figure, {6, 0});
    ASSERT_TRUE(shown);
    // Blank typing attributes take away the other place the style could come from. What the row
    // shows after the refresh must then be read from the line feed at index 5.
    editor->setTypingAttributes(TXTextAttributes());
    shown->refreshTextStyles();
    ASSERT_TRUE(shown->currentParagraphStyleUUID());
    EXPECT_EQ(*shown->currentParagraphStyleUUID(), quote->uuid());
    EXPECT_EQ(shown->paragraphStylePopUp()->currentData().toString(), quote->uuid());
    EXPECT_TRUE(shown->paragraphStylePopUp()->isEnabled());
}

TEST_F(FigureShapePopoverTextStylesTest, ACharacterStyleAtACaretChangesOnlyTheTypingAttributes)
{
    const auto figure = styledText(QStringLiteral("Some text"), nullptr);
    FigureShapePopoverController* shown = editing(figure, {2, 0});
    ASSERT_TRUE(shown);
    const QString before = editor->attributedString().string();
    // Index 2 is the character right after the caret. Its attributes are kept from before the
    // choice so that the underline can be compared afterwards, whatever it was at the start.
    const TXTextAttributes firstBefore = editor->attributedString().attributesAtIndex(2);
    choosePopUpItem(shown->characterStylePopUp(), indexOfData(shown->characterStylePopUp(), emphasis->uuid()));
    // The typing attributes must receive both the style's UUID and its look, here the underline.
    // With the UUID alone, newly typed text would name Emphasis without looking like it.
    EXPECT_EQ(editor->typingAttributes().characterStyleUUID(), emphasis->uuid());
    EXPECT_TRUE(editor->typingAttributes().underline());
    EXPECT_EQ(editor->attributedString().string(), before);
    EXPECT_TRUE(editor->attributedString().attributesAtIndex(2).characterStyleUUID().isEmpty());
    EXPECT_EQ(editor->attributedString().attributesAtIndex(2).underline(), firstBefore.underline());
}

TEST_F(FigureShapePopoverTextStylesTest, TheNoStyleItemAtACaretClearsTheWholeParagraphThatHoldsIt)
{
    const auto figure = styledText(QStringLiteral("Para one\nPara two"), quote);
    FigureShapePopoverController* shown = editing(figure, {3, 0});
    ASSERT_TRUE(shown);
    // The first item of the pop-up stands for no style. Choosing it at a caret works on the whole
    // paragraph, unlike a character style, which at a caret goes to the typing attributes.
    choosePopUpItem(shown->paragraphStylePopUp(), 0);
    const TXAttributedString text = editor->attributedString();
    // "Para one" covers indexes 0 to 7, the line feed is 8 and the second paragraph starts at 9.
    // Checking 0 and 7 covers both ends of the first paragraph, and 10 lies inside the second.
    EXPECT_TRUE(text.attributesAtIndex(0).paragraphStyleUUID().isEmpty());
    EXPECT_TRUE(text.attributesAtIndex(7).paragraphStyleUUID().isEmpty());
    EXPECT_EQ(text.attributesAtIndex(10).paragraphStyleUUID(), quote->uuid()) << "the next paragraph keeps it";
}

TEST_F(FigureShapePopoverTextStylesTest, StylesGoToWholeTextsAndAnEmptyFigureTakesThemIntoItsDefaults)
{
    const auto filled = styledText(QStringLiteral("One\nTwo"), nullptr);
    const auto empty = styledText(QString(), nullptr);
    // No text is being edited here, so the choice applies to the figures as a whole. The empty one
    // has no characters to carry attributes, so its default attributes are the place to look for
    // the style.
    FigureShapePopoverController* shown = textTabFor({filled, empty});
    ASSERT_TRUE(shown);
    choosePopUpItem(shown->paragraphStylePopUp(), indexOfData(shown->paragraphStylePopUp(), quote->uuid()));
    EXPECT_EQ(filled->activeText().attributesAtIndex(0).paragraphStyleUUID(), quote->uuid());
    // Index 5 is the "w" of "Two", in the second paragraph. It shows that the style reaches past
    // the first line feed.
    EXPECT_EQ(filled->activeText().attributesAtIndex(5).paragraphStyleUUID(), quote->uuid());
    EXPECT_TRUE(filled->activeText().attributesAtIndex(5).isItalic());
    EXPECT_TRUE(empty->activeText().isEmpty());
    EXPECT_EQ(empty->defaultActiveTextAttributes().paragraphStyleUUID(), quote->uuid());
    EXPECT_EQ(undoName(), QStringLiteral("Apply Paragraph Style"));
    ASSERT_TRUE(shown->currentParagraphStyleUUID());
    EXPECT_EQ(*shown->currentParagraphStyleUUID(), quote->uuid()) << "the rows show the new state at once";

    // A single undo must take the style off both figures, the characters of the one and the
    // defaults of the other. Two separate steps would leave one of them styled.
    view->undoManager()->undo();
    settle();
    EXPECT_TRUE(filled->activeText().attributesAtIndex(0).paragraphStyleUUID().isEmpty());
    EXPECT_TRUE(empty->defaultActiveTextAttributes().paragraphStyleUUID().isEmpty());
}

TEST_F(FigureShapePopoverTextStylesTest, ActionsMenusOfferWhatTheSelectionAllowsWithSeparatorsOnlyBetweenGroups)
{
    // With nothing styled and a global file to import from.
    ASSERT_TRUE(inspector::writeGlobalTextStylesFile({}, inspector::globalTextStylesFilePath()));
    const auto plain = styledText(QStringLiteral("Plain"), nullptr);
    FigureShapePopoverController* shown = textTabFor({plain});
    ASSERT_TRUE(shown);
    quietly([&] {
        // Quote from SetUp is the only paragraph style, so deleting it leaves none. The popover is
        // already open by then, hence the refresh before the menu is read.
        manager->deleteParagraphStyleWithUUID(quote->uuid());
    });
    shown->refreshTextStyles();
    QMenu* menu = actionsMenu(shown->paragraphStyleActionsButton(), "paragraphStyleActionsMenu");
    ASSERT_TRUE(menu);
    // The whole list is compared, not just searched. That rules out a separator at either end or
    // two in a row where the groups for renaming, deleting and exporting have dropped out.
    EXPECT_EQ(titlesOf(menu), (QStringList{QStringLiteral("New Paragraph Style..."), QStringLiteral("-"),
                                           QStringLiteral("Import Paragraph Styles From Global Text Styles")}));

    // The default's own Set item is checked and disabled.
    quote = paragraphStyle(QStringLiteral("Quote"), [](TXTextAttributes& attributes) { attributes.setItalic(true); });
    quietly([&] { manager->setDefaultParagraphStyleUUID(quote->uuid()); });
    const auto quoted = styledText(QStringLiteral("Quoted"), quote);
    shown = textTabFor({quoted});
    menu = actionsMenu(shown->paragraphStyleActionsButton(), "paragraphStyleActionsMenu");
    ASSERT_TRUE(menu);
    platform::MenuItem* setDefault = titled(menu, QStringLiteral("Set \"Quote\" as Default Paragraph Style"));
    ASSERT_TRUE(setDefault);
    EXPECT_TRUE(setDefault->isChecked());
    EXPECT_FALSE(setDefault->isEnabled());
    EXPECT_TRUE(titled(menu, QStringLiteral("Clear Default Paragraph Style (Quote)")));
    EXPECT_TRUE(titled(menu, QStringLiteral("Export All Paragraph Styles to Global Text Styles")));
    EXPECT_EQ(shown->paragraphStylePopUp()->currentText(), QStringLiteral("Quote (default)"));

    // Two styles mixed: neither the Set item nor Clear Override, still Rename and Delete.
    const TXParagraphStylePointer other = paragraphStyle(QStringLiteral("Other"), [](TXTextAttributes&) {});
    const auto otherText = styledText(QStringLiteral("Other"), other, true);
    // Quote and Other together have no common style, so the current UUID is empty instead of
    // naming either of them.
    shown = textTabFor({quoted, otherText});
    EXPECT_FALSE(shown->currentParagraphStyleUUID());
    menu = actionsMenu(shown->paragraphStyleActionsButton(), "paragraphStyleActionsMenu");
    ASSERT_TRUE(menu);
    const QStringList titles = titlesOf(menu);
    // The Set title has the style's name in its middle, so it cannot be looked up as a whole.
    // Joining the titles allows one search for its fixed ending, whatever the name.
    EXPECT_FALSE(titles.join(u'|').contains(QStringLiteral("as Default Paragraph Style"))) << titles.join(u'|').toStdString();
    EXPECT_FALSE(titles.contains(QStringLiteral("Clear Override")));
    EXPECT_TRUE(titles.contains(QStringLiteral("Rename Style...")));
    EXPECT_TRUE(titles.contains(QStringLiteral("Delete Style...")));
    EXPECT_FALSE(shown->paragraphStyleUpdateButton()->isEnabled()) << "mixed styles update none";

    QMenu* characterMenu = actionsMenu(shown->characterStyleActionsButton(), "characterStyleActionsMenu");
    ASSERT_TRUE(characterMenu);
    EXPECT_EQ(titlesOf(characterMenu).first(), QStringLiteral("New Character Style..."));
    EXPECT_TRUE(titlesOf(characterMenu).contains(QStringLiteral("Import Character Styles From Global Text Styles")));
}

TEST_F(FigureShapePopoverTextStylesTest, ANewStyleTakesTheSelectionsLookAndIsAppliedAtOnce)
{
    const auto figure = styledText(QStringLiteral("Bold words"), nullptr, true);
    FigureShapePopoverController* shown = textTabFor({figure});
    ASSERT_TRUE(shown);

    // The answer is queued before the call because the alert asks for it while the call runs. The
    // second button cancels here, whereas in the delete alert it is the one that deletes.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    shown->createParagraphStyle(nullptr);
    // The one style left is Quote from SetUp.
    EXPECT_EQ(manager->paragraphStyles().size(), 1u) << "Cancel makes none";

    // The name field is either a child of the accessory named "Required" or the accessory itself,
    // so both are tried. A failed assertion in here leaves only this lambda and not the test, so a
    // missing field also shows up later as a wrong name.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, [](QWidget* accessory) {
        auto* field = accessory->findChild<QLineEdit*>(QStringLiteral("Required"));
        if (!field)
            field = qobject_cast<QLineEdit*>(accessory);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->size(), QSize(200, 24));
        QTest::keyClicks(field, QStringLiteral("Loud"));
    });
    QMenu* menu = actionsMenu(shown->paragraphStyleActionsButton(), "paragraphStyleActionsMenu");
    ASSERT_TRUE(menu);
    ASSERT_TRUE(chooseItem(titled(menu, QStringLiteral("New Paragraph Style..."))));
    // Quote and the new style make two. This is fatal because the next line takes the last entry,
    // relying on new styles being appended.
    ASSERT_EQ(manager->paragraphStyles().size(), 2u);
    const TXParagraphStylePointer loud = manager->paragraphStyles().back();
    EXPECT_EQ(loud->name(), QStringLiteral("Loud"));
    EXPECT_EQ(loud->uuid(), loud->uuid().toUpper());
    EXPECT_TRUE(loud->attributes().isBold()) << "the selection's look";
    EXPECT_EQ(figure->activeText().attributesAtIndex(0).paragraphStyleUUID(), loud->uuid());
    EXPECT_EQ(undoName(), QStringLiteral("Apply Paragraph Style"));
    EXPECT_EQ(shown->paragraphStylePopUp()->currentText(), QStringLiteral("Loud"));
}

TEST_F(FigureShapePopoverTextStylesTest, OverridesEnableUpdateAndClearOverrideAndBothBringTextAndStyleInLine)
{
    const auto figure = styledText(QStringLiteral("Shouted"), quote, true);
    FigureShapePopoverController* shown = textTabFor({figure});
    ASSERT_TRUE(shown);
    // styledText wrote the italic that Quote asks for, and bold on top of it. Bold is thus the
    // difference that turns on both Update and Clear Override.
    EXPECT_TRUE(shown->paragraphSelectionHasOverrides()) << "bold over a style without it";
    EXPECT_TRUE(shown->paragraphStyleUpdateButton()->isEnabled());
    EXPECT_EQ(shown->paragraphStyleUpdateButton()->toolTip(), QStringLiteral("Update \"Quote\" Paragraph Style"));

    QMenu* menu = actionsMenu(shown->paragraphStyleActionsButton(), "paragraphStyleActionsMenu");
    ASSERT_TRUE(menu);
    ASSERT_TRUE(chooseItem(titled(menu, QStringLiteral("Clear Override"))));
    EXPECT_FALSE(figure->activeText().attributesAtIndex(0).isBold());
    EXPECT_EQ(undoName(), QStringLiteral("Clear Paragraph Overrides"));
    EXPECT_FALSE(shown->paragraphStyleUpdateButton()->isEnabled());

    // Undo brings the bold back, so the same override can now be settled the other way round, by
    // changing the style instead of the text.
    view->undoManager()->undo();
    settle();
    ASSERT_TRUE(figure->activeText().attributesAtIndex(0).isBold());
    shown = textTabFor({figure});
    QTest::mouseClick(shown->paragraphStyleUpdateButton(), Qt::LeftButton);
    settle();
    // This reads through the pointer made in SetUp, so the update has to change the existing
    // definition. Putting a new one in its place would leave this pointer without bold.
    EXPECT_TRUE(quote->attributes().isBold()) << "the style takes the override";
    EXPECT_TRUE(figure->activeText().attributesAtIndex(0).isBold());
}

TEST_F(FigureShapePopoverTextStylesTest, DefaultRenameDeleteAndExportActOnTheShownStyle)
{
    const auto figure = styledText(QStringLiteral("Quoted"), quote);
    FigureShapePopoverController* shown = textTabFor({figure});
    ASSERT_TRUE(shown);

    QMenu* menu = actionsMenu(shown->paragraphStyleActionsButton(), "paragraphStyleActionsMenu");
    ASSERT_TRUE(chooseItem(titled(menu, QStringLiteral("Set \"Quote\" as Default Paragraph Style"))));
    EXPECT_EQ(manager->defaultParagraphStyleUUID(), quote->uuid());
    // The menu is opened afresh because making Quote the default is what brings up the Clear
    // Default item.
    menu = actionsMenu(shown->paragraphStyleActionsButton(), "paragraphStyleActionsMenu");
    ASSERT_TRUE(chooseItem(titled(menu, QStringLiteral("Clear Default Paragraph Style (Quote)"))));
    EXPECT_TRUE(manager->defaultParagraphStyleUUID().isEmpty());

    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, [](QWidget* accessory) {
        auto* field = accessory->findChild<QLineEdit*>(QStringLiteral("Required"));
        if (!field)
            field = qobject_cast<QLineEdit*>(accessory);
        ASSERT_TRUE(field);
        // The rename field starts with the current name. Selecting it all first makes the typed
        // name replace it instead of being added to it.
        EXPECT_EQ(field->text(), QStringLiteral("Quote"));
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("Block & Quote"));
    });
    menu = actionsMenu(shown->paragraphStyleActionsButton(), "paragraphStyleActionsMenu");
    ASSERT_TRUE(chooseItem(titled(menu, QStringLiteral("Rename Style..."))));
    // The new name has an ampersand on purpose: it must reach the style and the pop-up as a single
    // character, not doubled as in a menu title.
    EXPECT_EQ(quote->name(), QStringLiteral("Block & Quote"));
    EXPECT_EQ(shown->paragraphStylePopUp()->currentText(), QStringLiteral("Block & Quote"));

    // The export tells what it wrote.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    menu = actionsMenu(shown->paragraphStyleActionsButton(), "paragraphStyleActionsMenu");
    ASSERT_TRUE(chooseItem(titled(menu, QStringLiteral("Export Selected Paragraph Style to Global Text Styles"))));
    const inspector::GlobalTextStylesFile file =
        inspector::readGlobalTextStylesFile(inspector::globalTextStylesFilePath());
    // The state is checked first, since the contents only mean something when the file was read.
    // Exactly one paragraph style proves that only the selected one was exported.
    ASSERT_EQ(file.state, inspector::GlobalTextStylesFile::Read);
    ASSERT_EQ(file.contents.paragraphStyles.size(), 1u);
    EXPECT_EQ(file.contents.paragraphStyles.front()->uuid(), quote->uuid());

    // Both buttons of the delete alert are tried in turn. After the first the manager must still
    // find the style, and only the second removes it. The UUID for the last lookup comes from the
    // test's own pointer, not from the manager.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    menu = actionsMenu(shown->paragraphStyleActionsButton(), "paragraphStyleActionsMenu");
    ASSERT_TRUE(chooseItem(titled(menu, QStringLiteral("Delete Style..."))));
    EXPECT_TRUE(manager->paragraphStyleForUUID(quote->uuid())) << "Cancel is the first button";
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    menu = actionsMenu(shown->paragraphStyleActionsButton(), "paragraphStyleActionsMenu");
    ASSERT_TRUE(chooseItem(titled(menu, QStringLiteral("Delete Style..."))));
    EXPECT_FALSE(manager->paragraphStyleForUUID(quote->uuid()));
}

} // namespace
} // namespace tavlo::journeys
