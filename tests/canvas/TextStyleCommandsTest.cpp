/*
 * Checks how paragraph and character styles are applied, cleared and shown in menus, both on whole
 * selected figures and inside a text being edited. A typical test builds a figure, selects it or
 * opens it with a range, sends a command through a menu item, and reads the figure's text, the
 * typing attributes or the undo stack. Edits made in the editor are read from the figure after
 * editing stops. The styles are rebuilt for each test, while the user defaults are shared by the
 * process and have to be cleaned up.
 */
#include "transfer/CopyCommandsTestFixture.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/commands/TextStyleAttributes.h"

#include "controls/text/HVTextView.h"
#include "hvcore/ColorStrings.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXTextStylesManager.h"
#include "tavlocore/view/TXEvent.h"

#include "platform/MenuItem.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QMenu>
#include <QTest>

using namespace tavlocore;
using canvas::applyParagraphBaselineToAttributes;
using canvas::paragraphStyleAttributesForUUID;

namespace {

// Plain ints, so the states can be kept in a QMap and printed by a failing comparison.
constexpr int kOn = platform::ControlStateValueOn;
constexpr int kOff = platform::ControlStateValueOff;
constexpr int kMixed = platform::ControlStateValueMixed;
// Has to be the key the highlight command reads, or the case with a stored colour would get the
// fallback instead.
const QString kHighlightKey = QStringLiteral("Text Highlight Last Used Color");

TXTextAttributes sized(double size)
{
    TXTextAttributes attributes;
    attributes.setFontSize(size);
    return attributes;
}

TXTextAttributes aligned(int alignment, double size)
{
    TXTextAttributes attributes = sized(size);
    TXParagraphStyle paragraph;
    paragraph.alignment = alignment;
    attributes.setParagraphStyle(paragraph);
    return attributes;
}

// One paragraph of a text and the paragraph style it carries (empty: none).
struct Paragraph {
    QString text;
    QString styleUUID;
};

// Supplies two paragraph styles and one character style whose sizes (24, 11 and 13) differ from
// each other and from the 12 of plain text. A size read back therefore tells which source won.
class TextStyleCommandsTest : public testing::Test {
protected:
    void SetUp() override
    {
        view()->setTransferCommands(fixture.commands.get());
        fixture.space.quietly([&] {
            heading = addParagraphStyle(QStringLiteral("Heading"), aligned(kTXTextAlignmentCenter, 24));
            body = addParagraphStyle(QStringLiteral("Body"), aligned(kTXTextAlignmentLeft, 11));
            auto emphasis = TXTextCharacterStyleDefinition::create();
            emphasis->setName(QStringLiteral("Emphasis"));
            TXTextAttributes italic = sized(13);
            italic.setItalic(true);
            emphasis->setAttributes(italic);
            manager()->addCharacterStyle(emphasis);
            // The local variable hides the member of the same name, so this-> is needed to store
            // the UUID where the tests find it.
            this->emphasis = emphasis->uuid();
        });
        // Starts each test with an empty undo stack; the checks that nothing can be undone would
        // otherwise depend on the setup.
        undo()->removeAllActions();
    }

    void TearDown() override
    {
        // Ends an edit that a failed assertion may have left open, before the fixture is
        // destroyed.
        view()->stopEditingFigure();
        defaults().removeObjectForKey(kHighlightKey);
        defaults().removeObjectForKey(kTXPreferencesTextFigureReturnFollowsDefaultParagraphStyle);
    }

    canvas::IdeaSpaceView* view() const { return fixture.view(); }
    controls::HVTextView* editor() const { return view()->figureEditor(); }
    platform::UndoManager* undo() const { return fixture.space.undo(); }
    TXTextStylesManager* manager() const { return fixture.space.project->textStylesManager().get(); }
    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    QString addParagraphStyle(const QString& name, const TXTextAttributes& attributes) const
    {
        auto style = TXTextParagraphStyleDefinition::create();
        style->setName(name);
        style->setAttributes(attributes);
        manager()->addParagraphStyle(style);
        return style->uuid();
    }

    // Joins the paragraphs with line breaks, each break carrying the style of the paragraph it
    // ends. "Title" in heading and "Text" in body become "Title\nText", with heading at 0 to 5 and
    // body at 6 to 9. Only the style's UUID is set, not its attributes: the size stays 12 until a
    // command applies the style, which is how tests tell a marked text from a restyled one.
    std::shared_ptr<TXTextFigure> textFigure(const QList<Paragraph>& paragraphs, double y = 10) const
    {
        TXAttributedString text;
        for (int i = 0; i < paragraphs.size(); ++i) {
            TXTextAttributes attributes = sized(12);
            if (!paragraphs[i].styleUUID.isEmpty())
                attributes.setParagraphStyleUUID(paragraphs[i].styleUUID);
            const QString line = paragraphs[i].text + (i + 1 < paragraphs.size() ? QStringLiteral("\n") : QString());
            text.appendAttributedString(TXAttributedString(line, attributes));
        }
        auto figure = fixture.addText(QString(), QRectF(10, y, 200, 60));
        fixture.space.quietly([&] { figure->setActiveText(text); });
        return figure;
    }

    void edit(const std::shared_ptr<TXBaseFigure>& figure, TXTextRange selection) const
    {
        // A failed assertion here leaves only this helper, not the calling test. The range is a
        // start and a length, and is set after the edit begins because it belongs to the editor.
        ASSERT_TRUE(view()->startEditingFigureWithEvent(figure, TXEvent()));
        editor()->setSelectedRange(selection);
    }

    // The filled menu's states by represented UUID ("" for the item that clears).
    QMap<QString, int> paragraphMenuStates() const { return statesOf(&canvas::IdeaSpaceView::fillParagraphStylesMenu); }
    QMap<QString, int> characterMenuStates() const { return statesOf(&canvas::IdeaSpaceView::fillCharacterStylesMenu); }

    // Runs one of the view's fill methods on a temporary menu and copies the states out before the
    // menu and its items are destroyed. An invalid represented object turns into the empty key.
    // Two items with the same UUID would collapse into one entry, so a duplicate also shows up as
    // a wrong or missing count.
    QMap<QString, int> statesOf(void (canvas::IdeaSpaceView::*fill)(QMenu*)) const
    {
        QMenu menu;
        (view()->*fill)(&menu);
        QMap<QString, int> states;
        for (QAction* action : menu.actions()) {
            auto* item = qobject_cast<platform::MenuItem*>(action);
            EXPECT_TRUE(item);
            // The expectation above records a foreign action as a failure but does not stop, so
            // the null pointer must be skipped here.
            if (item)
                states.insert(item->representedObject().toString(), item->state());
        }
        return states;
    }

    // Sends the apply command from a menu item representing `uuid` (invalid: none).
    void apply(void (canvas::IdeaSpaceView::*command)(QObject*), const QVariant& uuid) const
    {
        // Lives only for this call, so the command has to read the UUID before it returns.
        platform::MenuItem item;
        item.setRepresentedObject(uuid);
        (view()->*command)(&item);
    }

    transfertest::CanvasFixture fixture;
    QString heading;
    QString body;
    QString emphasis;
};

TEST_F(TextStyleCommandsTest, MenusMarkTheOneStyleInUseOrEveryMixedOne)
{
    struct Case {
        const char* situation;
        QList<Paragraph> paragraphs;
        std::optional<TXTextRange> editedSelection;
        QList<QString> on;
        QList<QString> mixed;
    };
    const QString none;
    // In "Title\nText" the range {2, 6} covers 2 to 7 and so touches both paragraphs, while {7, 2}
    // covers 7 and 8, inside "Text" alone. One style in use is marked on. As soon as two are in
    // use, both are mixed and neither is on; text without a style counts as a use of the clearing
    // item.
    const QList<Case> cases = {
        {"a selection over two styled paragraphs", {{"Title", heading}, {"Text", body}}, TXTextRange{2, 6}, {},
         {heading, body}},
        {"a selection over a styled and a plain paragraph", {{"Title", heading}, {"Text", none}}, TXTextRange{0, 8},
         {}, {heading, none}},
        {"a selection inside one paragraph", {{"Title", heading}, {"Text", body}}, TXTextRange{7, 2}, {body}, {}},
        {"the whole figure, not edited", {{"Title", heading}, {"Text", body}}, std::nullopt, {}, {heading, body}},
        {"a figure in one style, not edited", {{"Title", heading}, {"More", heading}}, std::nullopt, {heading}, {}},
    };
    for (const Case& c : cases) {
        const auto figure = textFigure(c.paragraphs);
        if (c.editedSelection)
            edit(figure, *c.editedSelection);
        else
            fixture.select({figure});
        const QMap<QString, int> states = paragraphMenuStates();
        EXPECT_EQ(states.size(), 3) << c.situation << ": the item that clears and the two styles";
        for (auto it = states.begin(); it != states.end(); ++it) {
            // A key in neither list must be off, so a mark too many fails as surely as a missing
            // one.
            const int expected = c.on.contains(it.key()) ? kOn : c.mixed.contains(it.key()) ? kMixed : kOff;
            EXPECT_EQ(it.value(), expected) << c.situation << ": " << it.key().toStdString();
        }
        // Without this the next case could still be read through the open editor instead of the
        // figure selection.
        view()->stopEditingFigure();
    }
}

TEST_F(TextStyleCommandsTest, TheCaretOnTheEmptyLastLineShowsTheStyleOfTheLineBefore)
{
    const auto figure = textFigure({{"Title", heading}, {"", QString()}});
    // The text is "Title\n", six characters long, so the caret at 6 has no character after it.
    // With the style taken out of the typing attributes below, heading can only come from the line
    // break at index 5.
    edit(figure, TXTextRange{6, 0});
    TXTextAttributes typing = editor()->typingAttributes();
    typing.remove(TXTextAttributeKey::ParagraphStyleUUID);
    editor()->setTypingAttributes(typing);
    EXPECT_EQ(paragraphMenuStates().value(heading), kOn);

    // Character styles follow another rule: nothing in the text carries emphasis, so the mark can
    // only come from here.
    typing.setCharacterStyleUUID(emphasis);
    editor()->setTypingAttributes(typing);
    const QMap<QString, int> characters = characterMenuStates();
    EXPECT_EQ(characters.value(emphasis), kOn) << "the caret's character style comes from the typing attributes";
    EXPECT_EQ(characters.value(QString()), kOff);
}

TEST_F(TextStyleCommandsTest, APreviewWithoutCaptionsIsNeitherStyledNorCounted)
{
    const auto text = textFigure({{"Words", body}});
    auto picture = TXImageFigure::create();
    picture->setBounds(QRectF(300, 10, 50, 50));
    fixture.space.add(picture);
    fixture.space.quietly([&] {
        // The caption carries heading's UUID but no font size. Applying heading would add one, so
        // the size still missing at the end proves the picture was passed over, which the UUID
        // alone could not show.
        TXTextAttributes styled;
        styled.setParagraphStyleUUID(heading);
        picture->setActiveText(TXAttributedString(QStringLiteral("Caption"), styled));
    });
    ASSERT_TRUE(picture->isDisplayingAsPreview());
    fixture.select({text, picture});

    EXPECT_EQ(view()->selectedUnlockedTextFigures(), std::vector<std::shared_ptr<TXAssetFigure>>{text});
    // On rather than mixed: the picture's heading would otherwise count as a second style beside
    // body.
    EXPECT_EQ(paragraphMenuStates().value(body), kOn);
    apply(&canvas::IdeaSpaceView::applyParagraphStyleFromMenu, heading);
    EXPECT_EQ(text->activeText().attributesAtIndex(0).paragraphStyleUUID(), heading);
    EXPECT_EQ(picture->activeText().attributesAtIndex(0).paragraphStyleUUID(), heading) << "as it was";
    EXPECT_EQ(picture->activeText().attributesAtIndex(0).has(TXTextAttributeKey::FontSize), false);
}

TEST_F(TextStyleCommandsTest, WholeFiguresTakeAndLoseTheParagraphStyleAsOneNamedStep)
{
    const auto figure = textFigure({{"One", QString()}, {"Two", body}});
    // Starts lower than two lines of the heading's 24 points, so the height of at least 48 checked
    // later can only come from the figure growing.
    fixture.space.quietly([&] { figure->setBounds(QRectF(10, 10, 200, 20)); });
    const TXAttributedString before = figure->activeText();
    fixture.select({figure});

    apply(&canvas::IdeaSpaceView::applyParagraphStyleFromMenu, heading);
    // In "One\nTwo" index 0 lies in the first paragraph and 4 in the second, so both the plain and
    // the already styled paragraph must change.
    for (int index : {0, 4}) {
        const TXTextAttributes attributes = figure->activeText().attributesAtIndex(index);
        EXPECT_EQ(attributes.paragraphStyleUUID(), heading) << index;
        EXPECT_EQ(attributes.fontSize(), 24) << index;
        EXPECT_EQ(attributes.paragraphStyle().alignment, kTXTextAlignmentCenter) << index;
    }
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Apply Paragraph Style"));
    EXPECT_GE(figure->bounds().height(), 24 * 2) << "the figure follows its taller text";

    apply(&canvas::IdeaSpaceView::applyParagraphStyleFromMenu, QVariant());
    EXPECT_EQ(figure->activeText().attributesAtIndex(0).paragraphStyleUUID(), QString());
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Clear Paragraph Style"));

    // The first undo takes back the clearing, the second the applying. Getting the exact earlier
    // text shows that each command was a single step.
    undo()->undo();
    undo()->undo();
    EXPECT_EQ(figure->activeText(), before);
}

TEST_F(TextStyleCommandsTest, AnEmptyFigureKeepsTheStyleInItsDefaultAttributes)
{
    const auto figure = fixture.addText(QString(), QRectF(10, 10, 80, 30));
    fixture.select({figure});

    // With no characters to carry attributes, the style goes to the figure's defaults, and the
    // menu reads it from there too.
    apply(&canvas::IdeaSpaceView::applyParagraphStyleFromMenu, heading);
    EXPECT_TRUE(figure->activeText().isEmpty());
    EXPECT_EQ(figure->defaultActiveTextAttributes().paragraphStyleUUID(), heading);
    EXPECT_EQ(figure->defaultActiveTextAttributes().fontSize(), 24);
    EXPECT_EQ(paragraphMenuStates().value(heading), kOn);

    // Lays emphasis over heading: the size goes from 24 to 13 and italic is added, but the
    // paragraph style stays recorded.
    apply(&canvas::IdeaSpaceView::applyCharacterStyleFromMenu, emphasis);
    EXPECT_EQ(figure->defaultActiveTextAttributes().characterStyleUUID(), emphasis);
    EXPECT_EQ(figure->defaultActiveTextAttributes().paragraphStyleUUID(), heading);
    EXPECT_TRUE(figure->defaultActiveTextAttributes().isItalic());
    EXPECT_EQ(figure->defaultActiveTextAttributes().fontSize(), 13) << "the character style over the paragraph's";
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Apply Character Style"));

    // An empty string clears the style here, as the invalid variant does for the paragraph style
    // in the test above.
    apply(&canvas::IdeaSpaceView::applyCharacterStyleFromMenu, QString());
    EXPECT_EQ(figure->defaultActiveTextAttributes().characterStyleUUID(), QString());
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Clear Character Style"));
}

TEST_F(TextStyleCommandsTest, ACaretInAnEmptyEditedTextChangesOnlyTheTypingAttributes)
{
    const auto figure = fixture.addText(QString(), QRectF(10, 10, 80, 30));
    edit(figure, TXTextRange{0, 0});
    // Taken once editing has begun, so that the comparison below sees only what the command does.
    const TXTextAttributes figureDefaults = figure->defaultActiveTextAttributes();

    apply(&canvas::IdeaSpaceView::applyParagraphStyleFromMenu, heading);
    EXPECT_EQ(editor()->typingAttributes().paragraphStyleUUID(), heading);
    EXPECT_EQ(editor()->typingAttributes().paragraphStyle().alignment, kTXTextAlignmentCenter);
    EXPECT_EQ(editor()->textLength(), 0);
    EXPECT_EQ(figure->defaultActiveTextAttributes(), figureDefaults);
    EXPECT_FALSE(undo()->canUndo()) << "the model has no step to name";

    // Typing turns the typing attributes into real text, and stopping the edit brings that text to
    // the figure.
    QTest::keyClicks(editor(), QStringLiteral("Hi"));
    view()->stopEditingFigure();
    EXPECT_EQ(figure->activeText().attributesAtIndex(0).paragraphStyleUUID(), heading) << "what is typed takes it";
}

TEST_F(TextStyleCommandsTest, CharacterStyleChangesOnlyTheSelectedPartOfAParagraph)
{
    const auto figure = textFigure({{"Alpha beta", body}, {"Gamma", body}});
    // The range covers 6 to 15 of "Alpha beta\nGamma": "beta", the line break and all of "Gamma".
    // Index 5, the space before it, is the nearest character that must stay plain, and 15 is the
    // last that must change. Unlike a paragraph style, this one is not widened to the whole
    // paragraph.
    edit(figure, TXTextRange{6, 10});
    apply(&canvas::IdeaSpaceView::applyCharacterStyleFromMenu, emphasis);
    EXPECT_EQ(editor()->selectedRange(), (TXTextRange{6, 10})) << "the selection is kept";
    view()->stopEditingFigure();

    const TXAttributedString& text = figure->activeText();
    EXPECT_EQ(text.string(), QStringLiteral("Alpha beta\nGamma"));
    EXPECT_EQ(text.attributesAtIndex(0).characterStyleUUID(), QString());
    EXPECT_FALSE(text.attributesAtIndex(5).isItalic());
    for (int index : {6, 9, 11, 15}) {
        EXPECT_EQ(text.attributesAtIndex(index).characterStyleUUID(), emphasis) << index;
        EXPECT_TRUE(text.attributesAtIndex(index).isItalic()) << index;
        EXPECT_EQ(text.attributesAtIndex(index).paragraphStyleUUID(), body) << index;
    }
}

TEST_F(TextStyleCommandsTest, StylesAppliedInTheEditorKeepTheirSizesAtAnyZoom)
{
    // The editor shows text at the zoom, so a style of 24 has to become 48 there and return to 24
    // in the figure. Applying it unscaled would leave the figure with 12.
    fixture.shown.scrollView->setScaleFactor(2.0);
    const auto figure = textFigure({{"Title", QString()}, {"Text", QString()}});
    edit(figure, TXTextRange{0, 3});
    apply(&canvas::IdeaSpaceView::applyParagraphStyleFromMenu, heading);
    EXPECT_EQ(editor()->attributedString().attributesAtIndex(0).fontSize(), 48) << "shown at the zoom";
    view()->stopEditingFigure();
    EXPECT_EQ(figure->activeText().attributesAtIndex(0).fontSize(), 24);
    EXPECT_EQ(figure->activeText().attributesAtIndex(0).paragraphStyleUUID(), heading);
    // Index 7 is inside "Text", the second paragraph, which the selection {0, 3} does not reach.
    EXPECT_EQ(figure->activeText().attributesAtIndex(7).paragraphStyleUUID(), QString()) << "the next paragraph stays";
    EXPECT_EQ(figure->activeText().attributesAtIndex(7).fontSize(), 12);
}

TEST_F(TextStyleCommandsTest, AUUIDThatIsNoStringOrNamesNoStyleChangesNothing)
{
    const auto figure = textFigure({{"Words", body}});
    const TXAttributedString before = figure->activeText();
    fixture.select({figure});
    // QVariant::toString() would turn 42 into "42" and a list of one string into that string,
    // which here is a real style's UUID. The type must be checked before converting, or the list
    // would apply heading.
    for (const QVariant& uuid : {QVariant(QStringLiteral("NO-SUCH-STYLE")), QVariant(42), QVariant(QStringList{heading})}) {
        apply(&canvas::IdeaSpaceView::applyParagraphStyleFromMenu, uuid);
        apply(&canvas::IdeaSpaceView::applyCharacterStyleFromMenu, uuid);
        EXPECT_EQ(figure->activeText(), before) << uuid.toString().toStdString();
    }
    EXPECT_FALSE(undo()->canUndo());
    view()->applyParagraphStyleFromMenu(view());
    EXPECT_EQ(figure->activeText(), before) << "a sender that is no menu item";
    // A value of the wrong type normalizes to an empty string, yet applying 42 above left body in
    // place. An empty result alone therefore must not be taken as a request to clear.
    EXPECT_EQ(canvas::IdeaSpaceView::normalizedTextStyleUUID(QVariant(7)), QString());
    EXPECT_EQ(canvas::IdeaSpaceView::normalizedTextStyleUUID(QVariant(heading)), heading);
}

TEST_F(TextStyleCommandsTest, TheParagraphBaselineSparesTextUnderACharacterStyle)
{
    const TXTextAttributes figureDefaults = sized(10);
    const TXOptionalTextAttributes paragraph = aligned(kTXTextAlignmentRight, 30);
    struct Case {
        const char* situation;
        QString characterStyle;
        double expectedSize;
        bool overridesKept;
    };
    // Three sizes tell the sources apart: 20 on the text, 30 in the paragraph style, 10 in the
    // figure defaults. Under a character style the text keeps 20 and its override keys; plain text
    // takes 30 and loses them. The alignment changes in both cases, since it belongs to the
    // paragraph.
    for (const Case& c : {Case{"under a character style", QStringLiteral("C-1"), 20, true},
                          Case{"plain text", QString(), 30, false}}) {
        TXTextAttributes attributes = sized(20);
        if (!c.characterStyle.isEmpty())
            attributes.setCharacterStyleUUID(c.characterStyle);
        attributes.setCharacterOverrideKeys({QStringLiteral("fontSize")});
        applyParagraphBaselineToAttributes(&attributes, paragraph, figureDefaults);
        EXPECT_EQ(attributes.paragraphStyle().alignment, kTXTextAlignmentRight) << c.situation;
        EXPECT_EQ(attributes.fontSize(), c.expectedSize) << c.situation;
        EXPECT_EQ(attributes.has(TXTextAttributeKey::CharacterOverrideKeys), c.overridesKept) << c.situation;
    }
    // Null attributes must be accepted; there is no result to compare, only a crash to notice.
    applyParagraphBaselineToAttributes(nullptr, paragraph, figureDefaults);
}

TEST_F(TextStyleCommandsTest, ParagraphStyleAttributesNeedANonEmptyStringNamingAStyle)
{
    for (const QVariant& uuid : {QVariant(QString()), QVariant(), QVariant(5), QVariant(QStringLiteral("unknown"))})
        EXPECT_FALSE(paragraphStyleAttributesForUUID(manager(), uuid)) << uuid.toString().toStdString();
    const TXOptionalTextAttributes found = paragraphStyleAttributesForUUID(manager(), heading);
    // Stops the test before an empty optional is dereferenced below.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->fontSize(), 24);
    EXPECT_FALSE(paragraphStyleAttributesForUUID(nullptr, heading));
}

TEST_F(TextStyleCommandsTest, ReturnAfterAHeadingTypesInTheDefaultParagraphStyle)
{
    struct Case {
        const char* situation;
        QString paragraphStyle;
        bool defaultStyleSet;
        bool settingOn;
        QString expected;
    };
    // The typing style changes only when the text has a style, a default style is set and the
    // setting is on. Each middle case takes away one of these conditions, and the last has nothing
    // to change.
    const QList<Case> cases = {
        {"a heading", heading, true, true, body},
        {"no default style", heading, false, true, heading},
        {"the setting off", heading, true, false, heading},
        {"text without a style", QString(), true, true, QString()},
        {"text in the default style", body, true, true, body},
    };
    for (const Case& c : cases) {
        // Both the default style and the setting are written for each case, so none inherits them
        // from the one before.
        fixture.space.quietly([&] { manager()->setDefaultParagraphStyleUUID(c.defaultStyleSet ? body : QString()); });
        defaults().setBoolForKey(c.settingOn, kTXPreferencesTextFigureReturnFollowsDefaultParagraphStyle);
        const auto figure = textFigure({{"Words", c.paragraphStyle}});
        edit(figure, TXTextRange{5, 0});
        // Called directly with the caret after "Words", with no Return key sent, so only the
        // choice of typing attributes is tested.
        view()->applyDefaultParagraphStyleFollowingReturnIfNeededForTextViewEditingFigure(editor(), figure);
        const TXTextAttributes typing = editor()->typingAttributes();
        EXPECT_EQ(typing.paragraphStyleUUID(), c.expected) << c.situation;
        // The text itself has size 12, so 11 shows that body's attributes were taken over and not
        // just its UUID.
        if (c.expected == body && c.paragraphStyle == heading)
            EXPECT_EQ(typing.fontSize(), 11) << c.situation << ": the default style's size";
        view()->stopEditingFigure();
    }
    view()->applyDefaultParagraphStyleFollowingReturnIfNeededForTextViewEditingFigure(nullptr, nullptr);
}

TEST_F(TextStyleCommandsTest, HighlightColoursTheEditedSelection)
{
    const auto figure = textFigure({{"Mark this", QString()}});
    fixture.select({figure});
    // Selecting the figure is not enough: the command needs a text under edit and must leave the
    // figure alone here.
    view()->highlightSelectedText(nullptr);
    EXPECT_EQ(figure->activeText().attributesAtIndex(0).has(TXTextAttributeKey::BackgroundColor), false)
        << "nothing is edited";

    struct Case {
        const char* situation;
        QString setting;
        QString expected;
    };
    // Both cases use the same figure, so the second also shows that a new colour replaces the one
    // already there.
    for (const Case& c : {Case{"unset", QString(), QStringLiteral("#fdfa87")},
                          Case{"the last colour of the well", QStringLiteral("#ff0000"), QStringLiteral("#ff0000")}}) {
        if (c.setting.isEmpty())
            defaults().removeObjectForKey(kHighlightKey);
        else
            defaults().setObjectForKey(c.setting, kHighlightKey);
        // The range covers "this", at 5 to 8, so index 0 lies outside it and must stay without a
        // background.
        edit(figure, TXTextRange{5, 4});
        view()->highlightSelectedText(nullptr);
        view()->stopEditingFigure();
        const TXAttributedString& text = figure->activeText();
        EXPECT_EQ(text.attributesAtIndex(5).backgroundColor(), hvcore::colorForString(c.expected)) << c.situation;
        EXPECT_FALSE(text.attributesAtIndex(0).has(TXTextAttributeKey::BackgroundColor)) << c.situation;
    }
}

} // namespace
