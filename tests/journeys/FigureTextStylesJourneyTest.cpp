// Text in the Figure popover as a user works with it: a text edited in
// place given an exact line height and a new paragraph style, the style
// carried to a second project through the global text styles file, and a
// number there shown as a percentage; Edit › Undo takes back each step.
#include "inspector/FigurePopoverFixture.h"

#include "support/AlertResponder.h"

#include "controls/text/HVTextView.h"
#include "inspector/TextStylesExchange.h"
#include "inspector/meta/EditCustomKeyController.h"
#include "platform/MenuItem.h"
#include "tavlocore/meta/TXCustomDataKey.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXTextStylesManager.h"

#include <QLineEdit>
#include <QMenu>

namespace tavlo::journeys {
namespace {

using inspector::FigureShapePopoverController;

// Adds to the popover fixture the three moves the story repeats: pasting a text as the only
// selection, reaching the popover's Text tab, and choosing from the menu behind a row's actions
// button. The helpers report failure as null or false and leave it to the test to assert.
class FigureTextStylesJourneyTest : public FigurePopoverFixture {
protected:
    void SetUp() override
    {
        // The base comes first. The responder then answers alerts from its queue, without which
        // the naming, export and import alerts below would have nobody to press their buttons.
        FigurePopoverFixture::SetUp();
        test::AlertResponder::shared().install();
    }


    // The pasted text, the only selection, shown by the popover's Text tab.
    std::shared_ptr<tavlocore::TXBaseFigure> pasted(const QString& text)
    {
        pasteText(text);
        // A paste is expected to select just what it brought in. With no figure or several
        // selected there is no telling which one is meant, so null is returned.
        if (view->selectedFigures().size() != 1)
            return nullptr;
        return view->selectedFigures().front();
    }

    FigureShapePopoverController* textTab()
    {
        // Events are let run before the popover is looked up, so that it has caught up with the
        // latest selection, and again after the tab is changed. The result can be null and is
        // fetched anew after each change of selection or project.
        settle();
        FigureShapePopoverController* shown = popover();
        if (shown && shown->selectedTabLabel() != QLatin1String("Text"))
            showTab(shown, "Text");
        settle();
        return shown;
    }

    // The row's actions button clicked and an item of its menu chosen.
    bool chooseAction(QPushButton* button, const char* menuName, const QString& title)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        // The menu is a child of the button, found by its object name. It must also be visible,
        // which shows that the click opened it.
        QMenu* menu = button->findChild<QMenu*>(QLatin1String(menuName));
        if (!menu || !menu->isVisible())
            return false;
        platform::MenuItem* item = titled(menu, title);
        // The menu is hidden before the item is triggered, because an open popup grabs mouse and
        // keys and some of these items bring up an alert.
        menu->hide();
        return chooseItem(item);
    }
};

TEST_F(FigureTextStylesJourneyTest, ExactLineHeightAndANewStyleThenTheStyleReachesASecondProjectAndANumberShowsAsAPercent)
{
    launchWithProject();
    const auto figure = pasted(QStringLiteral("Intro\nSecond paragraph"));
    ASSERT_TRUE(figure);
    ASSERT_TRUE(view->startEditingFigureWithEvent(figure, tavlocore::TXEvent{}));
    settle();
    controls::HVTextView* editor = view->figureEditor();
    ASSERT_TRUE(editor);
    // "Intro" and its line break take positions 0 to 5, so 9 lies inside "Second". Length 0 makes
    // it a bare caret, which is enough to pick out the second paragraph.
    editor->setSelectedRange({9, 0});
    settle();

    FigureShapePopoverController* shown = textTab();
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->filteredTextObjects().size(), 1u);
    EXPECT_EQ(shown->filteredTextObjects().front().textView, editor) << "the popover speaks through the editor";
    choosePopUpItem(shown->lineHeightPopUp(), 3);
    const tavlocore::TXParagraphStyle second = editor->attributedString().attributesAtIndex(9).paragraphStyle();
    EXPECT_GT(second.minimumLineHeight, 0);
    // An exact line height is held as equal minimum and maximum heights. The check above, that it
    // is greater than zero, rules out two unset values passing as equal.
    EXPECT_EQ(second.minimumLineHeight, second.maximumLineHeight) << "exactly";

    // The answer is queued before the command that asks for it. The callback types the name into
    // the alert's accessory view, which may hold the field or be the field itself.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, [](QWidget* accessory) {
        auto* field = accessory->findChild<QLineEdit*>(QStringLiteral("Required"));
        if (!field)
            field = qobject_cast<QLineEdit*>(accessory);
        ASSERT_TRUE(field);
        QTest::keyClicks(field, QStringLiteral("Quote"));
    });
    ASSERT_TRUE(chooseAction(shown->paragraphStyleActionsButton(), "paragraphStyleActionsMenu",
                             QStringLiteral("New Paragraph Style...")));
    const auto manager = view->project()->textStylesManager();
    ASSERT_EQ(manager->paragraphStyles().size(), 1u);
    // The text refers to its style by this identifier and not by name, so the same value serves to
    // find the style in the text, in the pop-up and later in the second project.
    const QString quote = manager->paragraphStyles().front()->uuid();
    EXPECT_EQ(manager->paragraphStyles().front()->name(), QStringLiteral("Quote"));
    EXPECT_EQ(editor->attributedString().attributesAtIndex(9).paragraphStyleUUID(), quote);
    EXPECT_TRUE(editor->attributedString().attributesAtIndex(0).paragraphStyleUUID().isEmpty())
        << "only the paragraph holding the caret";
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Apply Paragraph Style"));

    // The export asks one question of its own, so it needs a fresh answer.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    ASSERT_TRUE(chooseAction(shown->paragraphStyleActionsButton(), "paragraphStyleActionsMenu",
                             QStringLiteral("Export Selected Paragraph Style to Global Text Styles")));
    EXPECT_EQ(inspector::readGlobalTextStylesFile(inspector::globalTextStylesFilePath()).contents.paragraphStyles.size(),
              1u);

    // Undo takes the style off the paragraph, and Redo must then restore the very same identifier
    // and not a new style of the same name.
    undo();
    EXPECT_TRUE(editor->attributedString().attributesAtIndex(9).paragraphStyleUUID().isEmpty()) << "taken back";
    activate(controller->window());
    ASSERT_TRUE(chooseItem(menuItem(QStringLiteral("redo:"))));
    EXPECT_EQ(editor->attributedString().attributesAtIndex(9).paragraphStyleUUID(), quote) << "and done again";

    // Done editing, the whole figure takes the style: one named step.
    view->stopEditingFigure();
    // The editor is gone once the edit stops, so the canvas is given the focus before the figure
    // is selected again as a whole.
    view->setFocus(Qt::OtherFocusReason);
    settle();
    view->addFiguresAsOnlySelection({figure});
    shown = textTab();
    ASSERT_TRUE(shown);
    // The row is looked up by the style's identifier, so the test does not depend on what else the
    // pop-up lists.
    choosePopUpItem(shown->paragraphStylePopUp(), shown->paragraphStylePopUp()->findData(quote));
    EXPECT_EQ(figure->activeText().attributesAtIndex(0).paragraphStyleUUID(), quote);
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Apply Paragraph Style"));
    undo();
    // Index 0 had no style before this step and loses it again, while index 9 got its style during
    // the edit and keeps it. Undo therefore restores each paragraph's earlier state and does not
    // simply clear the figure.
    EXPECT_TRUE(figure->activeText().attributesAtIndex(0).paragraphStyleUUID().isEmpty());
    EXPECT_EQ(figure->activeText().attributesAtIndex(9).paragraphStyleUUID(), quote) << "the edit's own stays";

    // A second project takes the style in.
    canvas::IdeaSpaceView* first = view;
    view = newProject();
    ASSERT_TRUE(view && view != first);
    // The fixture's view and controller both move to the new project, since pasted() and the
    // checks below work through them.
    controller = frontController();
    const auto number = pasted(QStringLiteral("0.25"));
    ASSERT_TRUE(number);
    shown = textTab();
    ASSERT_TRUE(shown);
    // Two answers are queued because the import asks twice.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    ASSERT_TRUE(chooseAction(shown->paragraphStyleActionsButton(), "paragraphStyleActionsMenu",
                             QStringLiteral("Import Paragraph Styles From Global Text Styles")));
    const auto secondManager = view->project()->textStylesManager();
    // The imported style is found under the identifier it had in the first project, so import
    // keeps the identity and does not mint another.
    ASSERT_TRUE(secondManager->paragraphStyleForUUID(quote));
    EXPECT_EQ(secondManager->paragraphStyleForUUID(quote)->name(), QStringLiteral("Quote"));
    EXPECT_GE(shown->paragraphStylePopUp()->findData(quote), 0) << "the pop-up lists it";

    QComboBox* formats = shown->textFormatterPopUp();
    // The last item of the formatter pop-up opens the sheet.
    choosePopUpItem(formats, formats->count() - 1);
    inspector::EditCustomKeyController* sheet = shown->textFormatterSheet();
    ASSERT_TRUE(sheet);
    QComboBox* styles = sheet->stylePopUpButton();
    // findData gives -1 when no row holds the value, so the row is checked before it is chosen.
    const int percent = styles->findData(int(tavlocore::TXCustomDataKey::kNumberStylePercent));
    ASSERT_GE(percent, 0);
    choosePopUpItem(styles, percent);
    EXPECT_EQ(sheet->createButton()->text(), QStringLiteral("Set"));
    QTest::mouseClick(sheet->createButton(), Qt::LeftButton);
    settle();
    auto* asset = dynamic_cast<tavlocore::TXAssetFigure*>(number.get());
    ASSERT_TRUE(asset);
    // 0.25 is shown as 25 with a percent sign. The two parts are looked for separately, because
    // locales differ in what they put between them.
    EXPECT_TRUE(asset->displayedText().string().contains(u'%')) << asset->displayedText().string().toStdString();
    EXPECT_TRUE(asset->displayedText().string().contains(QStringLiteral("25")));
    // The formatter changes what is displayed and leaves the stored text alone, so undoing it has
    // only the display to bring back.
    EXPECT_EQ(asset->activeText().string(), QStringLiteral("0.25")) << "the text itself stays";
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set Formatter"));
    undo();
    EXPECT_EQ(asset->displayedText().string(), QStringLiteral("0.25"));
}

} // namespace
} // namespace tavlo::journeys
