// The bar's text controls on a real project window: what they show for the
// selected text figures, how their changes reach the texts, and how they
// follow a text view's selection while text is edited.
#include "journeys/CanvasJourneyFixture.h"

#include "controls/SegmentedControl.h"
#include "controls/text/HVTextView.h"
#include "inspector/FigureTextInspectorController.h"
#include "inspector/InspectorController.h"
#include "organizer/OrganizerController.h"
#include "project/ContentController.h"
#include "project/OrganizerFileContentController.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "viewers/TextDocumentView.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStandardItemModel>
#include <QTextCursor>

namespace tavlo::journeys {
namespace {

using inspector::FigureTextInspectorController;
using tavlocore::TXAttributedString;
using tavlocore::TXTextAttributes;
using tavlocore::TXTextFigure;

// Each test starts with a launched application and one new project, whose canvas is kept in view.
// The tests make figures with text(), choose them with select(), act on the controls of the module
// it returns, and then read the outcome from the figures themselves and not from the controls
// alone.
class FigureTextInspectorTest : public CanvasJourney {
protected:
    // The base set-up has to run before launch(), and the project can be made only after that. A
    // fatal failure here keeps the test body from running, so the tests use view without checking
    // it again.
    void SetUp() override
    {
        CanvasJourney::SetUp();
        launch();
        view = newProject();
        ASSERT_TRUE(view);
    }

    void TearDown() override
    {
        // The pointer is cleared before the base class takes its part down, so the fixture holds
        // no canvas pointer through that.
        view = nullptr;
        CanvasJourney::TearDown();
    }

    inspector::InspectorController* bar() const
    {
        // Needs a front controller. The cast gives null for an inspector of another class.
        return qobject_cast<inspector::InspectorController*>(frontController()->inspectorController());
    }

    // Looked up afresh on each call and not stored, so a call after a change of selection or focus
    // gets what the bar holds then. The cast gives null when there is no such module, which is why
    // callers assert on the result.
    FigureTextInspectorController* module() const
    {
        return qobject_cast<FigureTextInspectorController*>(
            bar()->moduleControllerWithName(QStringLiteral("FigureTextInspectorController")));
    }

    // A text figure whose text has the size, the attributes given and, when
    // asked, a minimum line height; made without an undo step.
    std::shared_ptr<TXTextFigure> text(const QString& string, double size,
                                       const std::function<void(TXTextAttributes&)>& adjust = {},
                                       double minimumLineHeight = 0)
    {
        // Registration stays off until the figure is on the canvas, so the undo step a test looks
        // at is the one its control made. In the size test, undo() then takes back the stepper's
        // click and not the adding of a figure. Disabling and enabling must stay paired, and
        // nothing returns between them.
        platform::UndoManager* undo = view->undoManager();
        undo->disableUndoRegistration();
        auto figure = TXTextFigure::create();
        figure->setupWithDefaultStyle();
        TXTextAttributes attributes;
        attributes.setFontSize(size);
        // Zero stands for no line height at all: the text then gets no paragraph style from here,
        // rather than one with a height of 0.
        if (minimumLineHeight > 0) {
            tavlocore::TXParagraphStyle paragraph;
            paragraph.minimumLineHeight = minimumLineHeight;
            attributes.setParagraphStyle(paragraph);
        }
        // Runs after the size and paragraph style are set, so it can override both, and before the
        // string is built from the attributes. An empty function tests as false and is skipped.
        if (adjust)
            adjust(attributes);
        figure->setActiveText(TXAttributedString(string, attributes));
        // The counter moves each new figure 200 to the right: the first is at x 100, the second at
        // 300, the third at 500. With a width of 150 that leaves a gap of 50, so figures of one
        // test don't overlap.
        figure->setBounds(QRectF(100 + 200 * m_made++, 100, 150, 40));
        view->activeLayer()->addFigure(figure);
        undo->enableUndoRegistration();
        return figure;
    }

    // Replaces the canvas's selection and lets the application settle before asking for the
    // module, so the result belongs to the new selection. Pointers from an earlier call are best
    // replaced by this one.
    FigureTextInspectorController* select(const std::vector<std::shared_ptr<TXTextFigure>>& figures)
    {
        tavlocore::TXFigureList list(figures.begin(), figures.end());
        view->addFiguresAsOnlySelection(list);
        settle();
        return module();
    }

    // Reads the first character only, which is enough because text() gives the whole string one
    // set of attributes. The text must not be empty.
    static double sizeOf(const TXTextFigure& figure) { return figure.activeText().attributesAtIndex(0).fontSize(); }

    canvas::IdeaSpaceView* view = nullptr;
    int m_made = 0;
};

// The stepper has two modes. With several sizes its value is an offset that is added to each
// text's own size; with one size its value is that size.
TEST_F(FigureTextInspectorTest, MixedSizesMakeTheStepperRelativeAndOneSizeKeepsItAbsolute)
{
    // Sizes 12 and 14, with and without line heights of their own: each
    // moves from its own size.
    for (const double lineHeightFactor : {1.0, 0.0}) {
        SCOPED_TRACE(lineHeightFactor);
        // A factor of 1 gives minimum line heights of 12 and 14. A factor of 0 makes text() leave
        // the paragraph style out, so both kinds of text go through the same checks.
        const auto small = text(QStringLiteral("Small"), 12, {}, 12 * lineHeightFactor);
        const auto large = text(QStringLiteral("Large"), 14, {}, 14 * lineHeightFactor);
        FigureTextInspectorController* texts = select({small, large});
        ASSERT_TRUE(texts);
        EXPECT_TRUE(texts->view()->isVisible());
        EXPECT_TRUE(texts->fontSizeComboBox()->currentText().isEmpty()) << "mixed sizes leave the field empty";
        EXPECT_TRUE(texts->isFontSizeStepperRelative());
        // Zero is the resting offset. One step up makes it 1, which turns 12 into 13 and 14 into
        // 15, so the difference of 2 between the texts is kept.
        EXPECT_EQ(texts->fontSizeStepper()->value(), 0);

        texts->fontSizeStepper()->stepUp();
        EXPECT_EQ(sizeOf(*small), 13);
        EXPECT_EQ(sizeOf(*large), 15);
        // The offset has to return to 0 after it was applied. If it stayed at 1, the next click
        // would make it 2 and move the texts by too much.
        EXPECT_EQ(texts->fontSizeStepper()->value(), 0) << "the stepper rests at 0 again";
        EXPECT_TRUE(texts->isFontSizeStepperRelative());
        // The name is read before undo() because undoing takes this step off the stack.
        EXPECT_EQ(undoName(view), platform::localizedString("Set Font Size"));
        view->undoManager()->undo();
        EXPECT_EQ(sizeOf(*small), 12) << "one step for both";
        EXPECT_EQ(sizeOf(*large), 14);
    }

    // The earlier figures are still on the canvas, but only the selection counts: with one text of
    // size 12 the field has a number to show and the stepper starts from 12.
    const auto single = text(QStringLiteral("Single"), 12);
    FigureTextInspectorController* texts = select({single});
    EXPECT_EQ(texts->fontSizeComboBox()->currentText(), QLatin1String("12"));
    EXPECT_FALSE(texts->isFontSizeStepperRelative());
    texts->fontSizeStepper()->stepUp();
    EXPECT_EQ(sizeOf(*single), 13) << "a click sets the next size directly";
    EXPECT_EQ(texts->fontSizeComboBox()->currentText(), QLatin1String("13"));

    // A size typed into the field.
    texts->fontSizeComboBox()->setEditText(QStringLiteral("20"));
    // Setting the edit text only fills the field. This call is the action that reads it and hands
    // the size to the selected text.
    texts->takeFontSizeFrom(texts->fontSizeComboBox());
    EXPECT_EQ(sizeOf(*single), 20);
}

// The pop-up's order and the stored codes differ only in the middle: item 1 is code 2 and item 2
// is code 1, while 0 and 3 are the same in both. Mixing up the two numberings would therefore swap
// centre and right and go unnoticed for the others.
TEST_F(FigureTextInspectorTest, AlignmentItemsMapToTheTextSystemsCodesBothWays)
{
    struct Case {
        int item;
        int alignment;
    };
    // left 0, centre 2, right 1, justified 3
    const Case cases[] = {{0, 0}, {1, 2}, {2, 1}, {3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Each row is checked in both directions, so a change made to one of the two functions
        // alone fails here.
        EXPECT_EQ(FigureTextInspectorController::textAlignmentForHorizontalAlignmentItem(c.item), c.alignment);
        EXPECT_EQ(FigureTextInspectorController::horizontalAlignmentItemForTextAlignment(c.alignment), c.item);
    }
    EXPECT_EQ(FigureTextInspectorController::textAlignmentForHorizontalAlignmentItem(7), 7) << "passed unchanged";
    // Natural alignment has no item of its own. It is shown as the side where writing starts, so
    // the answer depends on the application's layout direction: item 0 for left to right, item 2
    // for right to left.
    EXPECT_EQ(FigureTextInspectorController::horizontalAlignmentItemForTextAlignment(
                  inspector::kFigureTextNaturalAlignment),
              0);
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(FigureTextInspectorController::horizontalAlignmentItemForTextAlignment(
                  inspector::kFigureTextNaturalAlignment),
              2)
        << "natural reads as right for right-to-left writing";
    // The direction belongs to the whole application and would carry over into later tests. The
    // checks since it was changed are EXPECTs, which don't leave the function, so this line is
    // reached even when they fail.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);

    // The pop-up's centre item centres both texts; a right-aligned text shows the right item.
    const auto first = text(QStringLiteral("One"), 12);
    const auto second = text(QStringLiteral("Two"), 12);
    FigureTextInspectorController* texts = select({first, second});
    // Item 1 has to arrive in the figures as code 2, which is centre; passing the index on
    // unchanged would make both texts right-aligned.
    texts->horizontalAlignmentPopUp()->setCurrentIndex(1);
    texts->takeHorizontalAlignmentFrom(texts->horizontalAlignmentPopUp());
    EXPECT_EQ(first->textHorizontalAlignment(), tavlocore::kTXTextAlignmentCenter);
    EXPECT_EQ(second->textHorizontalAlignment(), tavlocore::kTXTextAlignmentCenter);
    EXPECT_EQ(undoName(view), platform::localizedString("Set Horizontal Alignment"));
    second->setTextHorizontalAlignment(tavlocore::kTXTextAlignmentRight);
    // The figure was changed directly and not through the bar, so it is selected again before the
    // pop-up is read. Right is code 1 and must show as item 2.
    texts = select({second});
    EXPECT_EQ(texts->horizontalAlignmentPopUp()->currentIndex(), 2);

    // Vertical alignment is stored as the item's own index, without a mapping like the horizontal
    // one: item 2 is read back as 2.
    texts->verticalAlignmentPopUp()->setCurrentIndex(2);
    texts->takeVerticalAlignmentFrom(texts->verticalAlignmentPopUp());
    EXPECT_EQ(second->textVerticalAlignment(), 2);
    EXPECT_EQ(undoName(view), platform::localizedString("Set Vertical Alignment"));
}

TEST_F(FigureTextInspectorTest, FamiliesComeFromTheFontDatabaseAndAChosenOneGoesToEveryText)
{
    const auto first = text(QStringLiteral("One"), 12);
    const auto second = text(QStringLiteral("Two"), 12);
    FigureTextInspectorController* texts = select({first, second});
    QComboBox* families = texts->fontFamilyPopUp();
    QStringList expected;
    // The expected list is worked out here from the database, by the rules the pop-up must follow:
    // names starting with a dot are left out, a repeated name counts once, and the order ignores
    // case.
    for (const QString& family : QFontDatabase::families())
        if (!family.startsWith(QLatin1Char('.')) && !expected.contains(family))
            expected << family;
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // With no families at all, the comparison of the two lists would pass without proving
    // anything, and taking the first family further down would read from an empty list.
    ASSERT_FALSE(expected.isEmpty());
    QStringList listed;
    for (int index = 0; index < families->count(); ++index)
        listed << families->itemText(index);
    // Compared before a further collection is added, since the pop-up then holds more than the
    // database's families.
    EXPECT_EQ(listed, expected);

    // Another collection: a separator, its heading (not choosable), each family once.
    const int before = families->count();
    // Of the four names, the second "b" is a repeat and ".Hidden" starts with a dot, so "A" and
    // "b" remain, sorted without regard to case. With the separator and the heading that makes the
    // four new items, at before, before + 1, before + 2 and before + 3.
    texts->addFontsInCollectionHeading({QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("b"),
                                        QStringLiteral(".Hidden")},
                                       QStringLiteral("Favorites"));
    ASSERT_EQ(families->count(), before + 4);
    // Whether a single item can be chosen is not something QComboBox itself tells; it is kept in
    // the item of the standard model behind it.
    auto* model = qobject_cast<QStandardItemModel*>(families->model());
    ASSERT_TRUE(model);
    // QComboBox marks a separator by this text under the accessible description role, which is how
    // it can be told from an item with an empty title.
    EXPECT_EQ(families->itemData(before, Qt::AccessibleDescriptionRole).toString(), QLatin1String("separator"));
    EXPECT_EQ(families->itemText(before + 1), QLatin1String("Favorites"));
    EXPECT_FALSE(model->item(before + 1)->isEnabled());
    EXPECT_EQ(families->itemText(before + 2), QLatin1String("A"));
    EXPECT_EQ(families->itemText(before + 3), QLatin1String("b"));
    // The one name starts with a dot and drops out. The separator and heading must then be left
    // out too, or the pop-up would end in a heading with nothing below it.
    texts->addFontsInCollectionHeading({QStringLiteral(".Only")}, QStringLiteral("Recently Used"));
    EXPECT_EQ(families->count(), before + 4) << "a collection of nothing adds nothing";

    const QString chosen = expected.front();
    families->setCurrentIndex(families->findText(chosen));
    // Changing the index from code does not count as a user's choice in QComboBox and emits no
    // activated signal, so the action is called directly.
    texts->takeFontFamilyFrom(families);
    EXPECT_EQ(first->activeText().attributesAtIndex(0).fontFamily(), chosen);
    EXPECT_EQ(second->activeText().attributesAtIndex(0).fontFamily(), chosen);
    EXPECT_EQ(undoName(view), platform::localizedString("Set Font"));
    EXPECT_EQ(families->currentText(), chosen) << "the pop-up shows the family both now have";
}

// A segment is on only if the trait holds for all selected texts, while a click changes all of
// them, including those that lacked it.
TEST_F(FigureTextInspectorTest, TraitsShowOnlyWhenEveryTextHasThemAndGoToEveryText)
{
    const auto bold = [](TXTextAttributes& attributes) { attributes.setBold(true); };
    const auto boldOne = text(QStringLiteral("Bold"), 12, bold);
    const auto boldTwo = text(QStringLiteral("Bold too"), 12, bold);
    const auto plain = text(QStringLiteral("Plain"), 12);
    struct Case {
        std::vector<std::shared_ptr<TXTextFigure>> figures;
        bool boldShown;
    };
    // The mixed pair comes in both orders. A control that looked at the first figure alone would
    // pass with the plain text in front but fail with the bold one in front.
    const Case cases[] = {{{boldOne, plain}, false}, {{boldOne, boldTwo}, true}, {{plain, boldOne}, false}};
    for (const Case& c : cases) {
        FigureTextInspectorController* texts = select(c.figures);
        EXPECT_EQ(texts->textAttributesControl()->isSelectedForSegment(inspector::kFigureTextBoldSegment),
                  c.boldShown);
    }

    // Underline, then superscript, for both.
    FigureTextInspectorController* texts = select({boldOne, plain});
    // The click goes to the segment's own button, so the control's path to the figures is tested
    // too. Finding the button by index relies on the control having made its tool buttons in the
    // order of the segments.
    QTest::mouseClick(texts->textAttributesControl()->findChildren<QToolButton*>().at(
                          inspector::kFigureTextUnderlineSegment),
                      Qt::LeftButton);
    EXPECT_NE(boldOne->activeText().attributesAtIndex(0).underline(), 0);
    EXPECT_NE(plain->activeText().attributesAtIndex(0).underline(), 0);
    EXPECT_EQ(undoName(view), platform::localizedString("Set Underline"));
    EXPECT_TRUE(texts->textAttributesControl()->isSelectedForSegment(inspector::kFigureTextUnderlineSegment));
    QTest::mouseClick(texts->textAttributesControl()->findChildren<QToolButton*>().at(
                          inspector::kFigureTextSuperscriptSegment),
                      Qt::LeftButton);
    EXPECT_EQ(plain->activeText().attributesAtIndex(0).superscript(), 1);
    EXPECT_EQ(undoName(view), platform::localizedString("Set Superscript"));
    QTest::mouseClick(texts->textAttributesControl()->findChildren<QToolButton*>().at(
                          inspector::kFigureTextSubscriptSegment),
                      Qt::LeftButton);
    // Both segments write one number, 1 for superscript and -1 for subscript, so turning one on
    // necessarily turns the other off.
    EXPECT_EQ(plain->activeText().attributesAtIndex(0).superscript(), -1) << "subscript replaces superscript";
    EXPECT_FALSE(texts->textAttributesControl()->isSelectedForSegment(inspector::kFigureTextSuperscriptSegment));
}

TEST_F(FigureTextInspectorTest, MarkdownSegmentTellsWhetherItsSettingIsTheFiguresOwn)
{
    // Set before the figure is made and selected, so the first state the control shows already
    // comes from this preference.
    defaults().setBoolForKey(true, tavlocore::kTXPreferencesAutomaticMarkdown);
    const auto figure = text(QStringLiteral("# Notes"), 12);
    FigureTextInspectorController* texts = select({figure});
    controls::SegmentedControl* markdown = texts->markdownControl();
    EXPECT_TRUE(markdown->isEnabled());
    // The new figure has no Markdown setting of its own yet, so the preference decides and the
    // tooltip speaks of detection.
    EXPECT_EQ(markdown->toolTipForSegment(0), platform::localizedString("Markdown autodetected"));
    EXPECT_TRUE(markdown->property("markdownImageTinted").toBool());

    // The first click gives the figure a setting of its own, switched on; the second switches that
    // setting off. The preference is still true at that point, so the last state also shows that
    // the figure's own setting wins over it.
    QTest::mouseClick(markdown->findChild<QToolButton*>(), Qt::LeftButton);
    EXPECT_TRUE(figure->renderMarkdown());
    EXPECT_EQ(undoName(view), platform::localizedString("Set Markdown"));
    EXPECT_EQ(markdown->toolTipForSegment(0), platform::localizedString("Markdown enabled"));
    QTest::mouseClick(markdown->findChild<QToolButton*>(), Qt::LeftButton);
    EXPECT_FALSE(figure->renderMarkdown());
    EXPECT_EQ(markdown->toolTipForSegment(0), platform::localizedString("Markdown disabled"));
    EXPECT_FALSE(markdown->property("markdownImageTinted").toBool()) << "the figure's own setting";
    // The key is removed rather than set to false, so that no value from this test stays behind in
    // the preferences.
    defaults().removeObjectForKey(tavlocore::kTXPreferencesAutomaticMarkdown);
}

TEST_F(FigureTextInspectorTest, ColoursGoToEveryTextAndPreviewsWithoutCaptionsHideTheControls)
{
    const auto first = text(QStringLiteral("One"), 12);
    const auto second = text(QStringLiteral("Two"), 12);
    FigureTextInspectorController* texts = select({first, second});
    texts->textColorWell()->setColor(Qt::darkGreen);
    // Giving the well a colour changes only the well; this action carries the colour to the texts.
    texts->takeTextColorFrom(texts->textColorWell());
    EXPECT_EQ(first->activeText().attributesAtIndex(0).foregroundColor(), QColor(Qt::darkGreen));
    EXPECT_EQ(second->activeText().attributesAtIndex(0).foregroundColor(), QColor(Qt::darkGreen));
    EXPECT_EQ(undoName(view), platform::localizedString("Set Text Color"));
    texts->backgroundColorWell()->setColor(QColor(QStringLiteral("#fdfa87")));
    texts->takeBackgroundColorFrom(texts->backgroundColorWell());
    EXPECT_EQ(second->activeText().attributesAtIndex(0).backgroundColor(), QColor(QStringLiteral("#fdfa87")));
    EXPECT_EQ(undoName(view), platform::localizedString("Set Background Color"));
    texts->backgroundColorWell()->setColor(Qt::transparent);
    texts->takeBackgroundColorFrom(texts->backgroundColorWell());
    // Checks for the key and not for a colour: a transparent choice removes the attribute instead
    // of storing a colour that can't be seen.
    EXPECT_FALSE(second->activeText().attributesAtIndex(0).has(tavlocore::TXTextAttributeKey::BackgroundColor))
        << "the clear colour takes the background away";

    // Preparation only, so it leaves no undo step. Both conditions are needed for the controls to
    // go: the figure is shown as a preview, and it has no caption whose text could be formatted.
    view->undoManager()->disableUndoRegistration();
    first->setDisplayingAs(tavlocore::kTXDisplayingAsPreview);
    first->clearCaption();
    view->undoManager()->enableUndoRegistration();
    texts = select({first});
    // isHidden() tells that the view itself was hidden. A check for not being visible would also
    // pass if merely a parent were hidden.
    EXPECT_TRUE(texts->view()->isHidden()) << "a preview without captions shows no text";
}

TEST_F(FigureTextInspectorTest, WhileAFigureIsEditedTheControlsFollowTheSelectionOfItsEditor)
{
    // In "Plain bold" the characters 0 to 5 are plain and 6 to 9 are bold; the ranges used further
    // down rest on these positions.
    const auto figure = text(QStringLiteral("Plain bold"), 12);
    view->undoManager()->disableUndoRegistration();
    TXTextAttributes bold;
    // These attributes start out empty, so the size has to be given here as well for both parts to
    // be 12.
    bold.setFontSize(12);
    bold.setBold(true);
    TXAttributedString mixed(QStringLiteral("Plain "), figure->activeText().attributesAtIndex(0));
    mixed.appendAttributedString(TXAttributedString(QStringLiteral("bold"), bold));
    figure->setActiveText(mixed);
    view->undoManager()->enableUndoRegistration();
    select({figure});
    ASSERT_TRUE(view->startEditingFigureWithEvent(figure, tavlocore::TXEvent{}));
    settle();
    controls::HVTextView* editor = view->figureEditor();
    ASSERT_TRUE(editor);
    FigureTextInspectorController* texts = module();
    ASSERT_TRUE(texts);
    texts->refresh();
    EXPECT_EQ(texts->observedTextView(), editor);
    controls::SegmentedControl* traits = texts->textAttributesControl();

    // A range is a start and a length: {7, 2} covers "ol" in the bold word and {1, 2} covers "la"
    // in the plain one. No refresh() comes in between, so the control must follow the selection by
    // itself.
    editor->setSelectedRange({7, 2});
    EXPECT_TRUE(traits->isSelectedForSegment(inspector::kFigureTextBoldSegment)) << "inside the bold word";
    editor->setSelectedRange({1, 2});
    EXPECT_FALSE(traits->isSelectedForSegment(inspector::kFigureTextBoldSegment));
    EXPECT_EQ(texts->fontSizeComboBox()->currentText(), QLatin1String("12")) << "in the figure's points";

    // A selection at the end of the text reads what typing would produce.
    editor->setSelectedRange({editor->textLength(), 0});
    EXPECT_TRUE(traits->isSelectedForSegment(inspector::kFigureTextBoldSegment));
    editor->setTextBold(false);
    EXPECT_FALSE(traits->isSelectedForSegment(inspector::kFigureTextBoldSegment))
        << "the typing format's change reaches the control";

    // The italic segment acts on the editor's selection only.
    editor->setSelectedRange({0, 5});
    QTest::mouseClick(traits->findChildren<QToolButton*>().at(inspector::kFigureTextItalicSegment), Qt::LeftButton);
    const TXAttributedString edited = editor->attributedString();
    EXPECT_TRUE(edited.attributesAtIndex(0).isItalic());
    EXPECT_FALSE(edited.attributesAtIndex(7).isItalic());
    EXPECT_TRUE(traits->isSelectedForSegment(inspector::kFigureTextItalicSegment));

    view->stopEditingFigure();
    settle();
    texts->refresh();
    // The module has to let go of the editor when editing ends, so it keeps no pointer to it.
    EXPECT_EQ(texts->observedTextView(), nullptr) << "no text view once editing ended";
}

TEST_F(FigureTextInspectorTest, ADocumentsRichTextTakesFontsAndAlignmentButNoFigureSettings)
{
    frontController()->organizer()->organizerOutlineView()->setFocus();
    ASSERT_TRUE(choose(QStringLiteral("addRTFDDocument:")));
    advance(0.5);
    auto* pane = qobject_cast<project::OrganizerFileContentController*>(
        frontController()->contentController()->primarySubContentController());
    // The pane is tested first, so its text view is not asked for on a null pointer.
    ASSERT_TRUE(pane && pane->textView());
    viewers::TextDocumentView* document = pane->textView();
    document->setFocus();
    QTest::keyClicks(document, QStringLiteral("Dear reader"));
    settle();
    FigureTextInspectorController* texts = module();
    ASSERT_TRUE(texts) << "the document pane lists the text controls";
    texts->refresh();
    EXPECT_EQ(texts->observedTextView(), document);
    // These three controls set properties of a text figure, which a document doesn't have.
    // Horizontal alignment stays enabled because it belongs to the paragraphs of any rich text.
    EXPECT_FALSE(texts->markdownControl()->isEnabled());
    EXPECT_FALSE(texts->detectInlineMetaControl()->isEnabled());
    EXPECT_FALSE(texts->verticalAlignmentPopUp()->isEnabled());
    EXPECT_TRUE(texts->horizontalAlignmentPopUp()->isEnabled());

    // Covers "Dear", characters 0 to 3. Character 6 lies in "reader" and shows that bold stops at
    // the end of the selection.
    document->setSelectedRange({0, 4});
    QTest::mouseClick(texts->textAttributesControl()->findChildren<QToolButton*>().at(
                          inspector::kFigureTextBoldSegment),
                      Qt::LeftButton);
    EXPECT_TRUE(document->attributedString().attributesAtIndex(0).isBold());
    EXPECT_FALSE(document->attributedString().attributesAtIndex(6).isBold());
    texts->horizontalAlignmentPopUp()->setCurrentIndex(2);
    texts->takeHorizontalAlignmentFrom(texts->horizontalAlignmentPopUp());
    // Read from the paragraph style and not from a figure: the same pop-up item 2 becomes code 1,
    // right, in the document's text.
    EXPECT_EQ(document->attributedString().attributesAtIndex(0).paragraphStyle().alignment,
              tavlocore::kTXTextAlignmentRight);
    EXPECT_EQ(texts->horizontalAlignmentPopUp()->currentIndex(), 2);
    EXPECT_TRUE(pane->isEdited());
}

} // namespace
} // namespace tavlo::journeys
