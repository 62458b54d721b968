// Renaming an item brings the texts of links to it up to date, unless the
// link shows a text of the user's own.
#include "OrganizerTestSupport.h"

#include "organizer/OrganizerCellViews.h"
#include "platform/UserDefaults.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/text/TXAttributedString.h"

using namespace organizertest;
using tavlocore::TXAttributedString;
using tavlocore::TXBaseJumpTarget;
using tavlocore::TXTextAttributes;
using tavlocore::TXTextRange;

namespace {

// The setting covers links held in text attributes; Markdown links are updated whatever its value.
// An absent key counts as on, which the "default" case below relies on.
const QString kRichTextKey = QStringLiteral("Update Backlink Rich Text Titles");

// Two items carry the title "Plan": the pie under Notes, and `other` under Plans. Link texts alone
// can't tell them apart, so a test passes only if the update goes by the item a link points to.
// Figures holding the links sit on the banana's drawing, away from the item being renamed.
class OrganizerBacklinksTest : public OrganizerFixture {
protected:
    void SetUp() override
    {
        OrganizerFixture::SetUp();
        // The defaults are one shared object for all tests, so the key is cleared here as well as
        // in TearDown; a value left behind would change which links follow.
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(kRichTextKey);
        fixture.pie->setTitle(QStringLiteral("Plan"));
        other = fixture.addIdeaSpace(QStringLiteral("Plan"), fixture.plans);
        // A failed assertion in SetUp keeps the test body from running, so the tests use `drawing`
        // without checking it again.
        drawing = fixture.manager->weakDrawingWithAsset(fixture.banana);
        ASSERT_TRUE(drawing);
        open();
        // renamePie looks for the pie's row in the items list, so the section holding the pie has
        // to be the one shown.
        controller->selectSectionWithUUID(fixture.notes->uuid());
        QCoreApplication::processEvents();
        // Comes last, so that the title change, the added item and whatever the queued events did
        // can't be undone within a test.
        fixture.project->undoManager()->removeAllActions();
    }

    void TearDown() override
    {
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(kRichTextKey);
        OrganizerFixture::TearDown();
    }

    // The same relative form goes into the figure texts and into the expected texts, so a
    // comparison also shows that the link itself was left alone.
    static QString linkTo(const TXAssetPointer& asset)
    {
        return TXBaseJumpTarget::jumpTargetWithOrganizerItemAsset(*asset).encodedAsRelativeHyperlinkURL().toString();
    }

    // The figure is returned as well as added to the layer, so that a test can read its text after
    // the update and take it out again.
    std::shared_ptr<tavlocore::TXTextFigure> addText(const TXAttributedString& text)
    {
        auto figure = tavlocore::TXTextFigure::create();
        figure->setBounds(QRectF(0, 0, 200, 30));
        figure->setActiveText(text);
        drawing->topLayer()->addFigure(figure);
        return figure;
    }

    // A text whose part `linked` carries the link in the attribute.
    static TXAttributedString attributed(const QString& string, const QString& linked, const QString& link,
                                         bool wikilink)
    {
        TXAttributedString text(string);
        TXTextAttributes attributes;
        if (wikilink)
            attributes.setWikilink(link);
        else
            attributes.setLink(link);
        // The range starts at the first place where `linked` occurs, so `linked` must be part of
        // `string`; otherwise indexOf gives -1. For "see [[Plan]] now" with "[[Plan]]" the range
        // starts at 4 and is 8 long.
        text.addAttributesInRange(attributes, TXTextRange{int(string.indexOf(linked)), int(linked.size())});
        return text;
    }

    // Renames the pie ("Plan") through its title field, as the user does.
    void renamePie(const QString& title)
    {
        // The cell is asked for with `true`, so it is made if the list has not built it yet. A
        // missing cell or a field of another class ends in a null `field`, which the assertion
        // below catches.
        auto* cell = qobject_cast<organizer::OrganizerTableCellView*>(
            items()->viewAtColumnRowMakeIfNecessary(0, rowOf(fixture.pie), true));
        auto* field = cell ? qobject_cast<organizer::OrganizerTitleTextField*>(cell->secondaryTextField()) : nullptr;
        ASSERT_TRUE(field);
        field->beginTitleEditing();
        field->setText(title);
        field->commitTitleEditing();
        // An assertion here leaves only this helper, not the calling test, whose own expectations
        // then still run against the old title.
        ASSERT_EQ(fixture.pie->title(), title);
    }

    TXAssetPointer other;
    std::shared_ptr<tavlocore::TXBaseDrawing> drawing;
};

// Covers three cases in one rename: two stale links within one text, a link whose text the user
// chose, and a link with the same text that leads to the other item. Only the first is rewritten.
TEST_F(OrganizerBacklinksTest, MarkdownLinksShowingTheOldTitleFollowTheRename)
{
    const QString link = linkTo(fixture.pie);
    // A single arg() call fills every %1, so both links get the same target. The two matches also
    // show that the update goes on after the first replacement, although the new title is longer
    // than the old one.
    auto both = addText(TXAttributedString(QStringLiteral("[Plan](%1) and [Plan](%1).").arg(link)));
    auto own = addText(TXAttributedString(QStringLiteral("read [see the plan](%1) first").arg(link)));
    auto elsewhere = addText(TXAttributedString(QStringLiteral("[Plan](%1)").arg(linkTo(other))));

    renamePie(QStringLiteral("Project Plan"));

    EXPECT_EQ(both->activeText().string(),
              QStringLiteral("[Project Plan](%1) and [Project Plan](%1).").arg(link));
    EXPECT_EQ(own->activeText().string(), QStringLiteral("read [see the plan](%1) first").arg(link));
    EXPECT_EQ(elsewhere->activeText().string(), QStringLiteral("[Plan](%1)").arg(linkTo(other)));
}

// The title stands in the visible brackets while the target is held in the wikilink attribute, so
// `ours` and `theirs` have identical strings and differ only in that attribute. In `titled` just
// the part before the bar is the item's title; "the plan" after it stays.
TEST_F(OrganizerBacklinksTest, WikilinksFollowOnlyWhenTheirLinkNamesTheItem)
{
    auto ours = addText(attributed(QStringLiteral("see [[Plan]] now"), QStringLiteral("[[Plan]]"),
                                   linkTo(fixture.pie), true));
    auto titled = addText(attributed(QStringLiteral("[[Plan|the plan]]"), QStringLiteral("[[Plan|the plan]]"),
                                     linkTo(fixture.pie), true));
    auto theirs = addText(attributed(QStringLiteral("see [[Plan]] now"), QStringLiteral("[[Plan]]"),
                                     linkTo(other), true));
    // The other item's figure must be found too, or the test proves nothing.
    addText(TXAttributedString(QStringLiteral("[Plan](%1)").arg(linkTo(fixture.pie))));

    renamePie(QStringLiteral("Project Plan"));

    EXPECT_EQ(ours->activeText().string(), QStringLiteral("see [[Project Plan]] now"));
    // Index 4 is the first bracket after "see ". The replaced text must take over the attribute,
    // or the next rename would no longer find the link.
    EXPECT_EQ(ours->activeText().attributesAtIndex(4).wikilink(), linkTo(fixture.pie))
        << "the link stays on the new text";
    EXPECT_EQ(titled->activeText().string(), QStringLiteral("[[Project Plan|the plan]]"));
    EXPECT_EQ(theirs->activeText().string(), QStringLiteral("see [[Plan]] now"));
}

// Calls the update directly rather than through the title field, so the old title can be passed
// separately from the item's current one.
TEST_F(OrganizerBacklinksTest, RichTextLinksFollowWhileTheSettingHolds)
{
    struct Case {
        const char* name;
        // nullopt stands for a missing key, which is not the same as a stored false.
        std::optional<bool> setting;
        const char* expected;
    };
    const Case cases[] = {
        {"default", std::nullopt, "go to Project Plan today"},
        {"on", true, "go to Project Plan today"},
        {"off", false, "go to Plan today"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        if (test.setting)
            platform::UserDefaults::standardUserDefaults().setBoolForKey(*test.setting, kRichTextKey);
        else
            platform::UserDefaults::standardUserDefaults().removeObjectForKey(kRichTextKey);
        // The previous round left the title at "Project Plan"; the figures made next show "Plan"
        // and must begin in step with the item.
        fixture.pie->setTitle(QStringLiteral("Plan"));
        auto rich = addText(
            attributed(QStringLiteral("go to Plan today"), QStringLiteral("Plan"), linkTo(fixture.pie), false));
        auto markdown = addText(TXAttributedString(QStringLiteral("[Plan](%1)").arg(linkTo(fixture.pie))));

        // Old title and current title are both "Plan" at this point, so the call has nothing to
        // bring up to date.
        controller->syncTitleChangeToInlineBacklinks(fixture.pie, QStringLiteral("Plan"));
        EXPECT_EQ(rich->activeText().string(), QStringLiteral("go to Plan today")) << "the title did not change yet";
        EXPECT_EQ(markdown->activeText().string(), QStringLiteral("[Plan](%1)").arg(linkTo(fixture.pie)))
            << "the title did not change yet";

        fixture.pie->setTitle(QStringLiteral("Project Plan"));
        controller->syncTitleChangeToInlineBacklinks(fixture.pie, QStringLiteral("Plan"));
        EXPECT_EQ(rich->activeText().string(), QString::fromLatin1(test.expected));
        // Expected in the "off" round too: the setting holds back the rich text link only.
        EXPECT_EQ(markdown->activeText().string(), QStringLiteral("[Project Plan](%1)").arg(linkTo(fixture.pie)));
        // Both figures go, so that the next round's update meets no leftovers from this one.
        drawing->topLayer()->removeFigure(rich);
        drawing->topLayer()->removeFigure(markdown);
    }
}

// The link attribute covers the entire Markdown text, brackets and target included, so the same
// characters qualify both as a Markdown link and as a rich text link. If both replacements ran,
// the second would overwrite the whole run with the bare title.
TEST_F(OrganizerBacklinksTest, ARichTextLinkInsideAnUpdatedMarkdownLinkIsNotReplacedAgain)
{
    const QString string = QStringLiteral("[Plan](%1)").arg(linkTo(fixture.pie));
    TXAttributedString text(string);
    TXTextAttributes attributes;
    attributes.setLink(linkTo(fixture.pie));
    text.addAttributesInRange(attributes, TXTextRange{0, int(string.size())});
    auto figure = addText(text);

    // Without an old title the whole run would otherwise count as a stale link text.
    fixture.pie->setTitle(QStringLiteral("Project Plan"));
    controller->syncTitleChangeToInlineBacklinks(fixture.pie, QString());

    EXPECT_EQ(figure->activeText().string(), QStringLiteral("[Project Plan](%1)").arg(linkTo(fixture.pie)));
}

// "Old" matches neither title, which separates the two calls: with "Plan" as the old title the
// update stops because nothing changed, while with an empty one it rewrites "[Old]" to "[Plan]"
// although the item was never renamed.
TEST_F(OrganizerBacklinksTest, EqualTitlesTouchNoFigure)
{
    const QString link = linkTo(fixture.pie);
    auto figure = addText(TXAttributedString(QStringLiteral("[Old](%1)").arg(link)));

    controller->syncTitleChangeToInlineBacklinks(fixture.pie, QStringLiteral("Plan"));
    EXPECT_EQ(figure->activeText().string(), QStringLiteral("[Old](%1)").arg(link))
        << "the old title equals the new one";

    controller->syncTitleChangeToInlineBacklinks(fixture.pie, QString());
    EXPECT_EQ(figure->activeText().string(), QStringLiteral("[Plan](%1)").arg(link))
        << "without an old title every link to the item shows the new one";
}

TEST_F(OrganizerBacklinksTest, TheUpdateRegistersNoUndo)
{
    auto figure = addText(TXAttributedString(QStringLiteral("[Plan](%1)").arg(linkTo(fixture.pie))));
    // Adding the figure may itself register undo, so both managers are emptied after it and before
    // the rename.
    drawing->undoManager()->removeAllActions();
    fixture.project->undoManager()->removeAllActions();

    renamePie(QStringLiteral("Project Plan"));
    QCoreApplication::processEvents();

    EXPECT_EQ(figure->activeText().string(), QStringLiteral("[Project Plan](%1)").arg(linkTo(fixture.pie)));
    EXPECT_FALSE(figure->isUndoDisabled()) << "undo is on again afterwards";
    platform::UndoManager* undo = fixture.project->undoManager();
    ASSERT_TRUE(undo->canUndo());
    undo->undo();
    EXPECT_EQ(fixture.pie->title(), QStringLiteral("Plan"));
    EXPECT_FALSE(undo->canUndo()) << "the rename is the only step";
    // Undoing the rename restores the title but not the link text, since the text change was never
    // registered.
    EXPECT_EQ(figure->activeText().string(), QStringLiteral("[Project Plan](%1)").arg(linkTo(fixture.pie)));
    // The drawing may share the project's undo manager, which has just been checked; only a
    // separate one needs its own look.
    if (drawing->undoManager() != undo)
        EXPECT_FALSE(drawing->undoManager()->canUndo());
}

} // namespace
