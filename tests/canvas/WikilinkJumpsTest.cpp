// Wikilinks whose page is missing, followed from the selected figure: the
// page is found beside the idea space or made, the figure's links are
// repointed to it and the window goes there; and action links.
#include "JumpLinksFixture.h"

#include "canvas/commands/FigureEditorKeys.h"

#include "controls/text/CurrentEvent.h"

using namespace tavlocore;

namespace {

class WikilinkJumpsTest : public JumpLinksFixture {};

} // namespace

TEST_F(WikilinkJumpsTest, TheTitleIsCutAtTheHashUnlessThatIsOff)
{
    struct Case {
        const char* name;
        bool truncate;
        const char* madeTitle;
    };
    const Case cases[] = {
        {"cut by default", true, "Name"},
        {"kept whole", false, "Name#Section"},
    };
    // The hash is written as %23, since a bare one would end the query and begin the URL's
    // fragment; decoded, the title is "Name#Section".
    const QString link = QStringLiteral("tavlo://?wikilink=Name%23Section");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setDefault(c.truncate, canvas::kWikilinkTruncateTitleAtHashKey);
        // The host keeps adding to this list, so it is emptied for the check that each case jumps
        // exactly once.
        host.jumpsInActiveView.clear();
        // The range is a start and a length: the wikilink begins after the 4 characters of "See "
        // and is 16 long with its brackets.
        const auto figure = selectedText(textWith(QStringLiteral("See [[Name#Section]]"), TXTextRange{4, 16},
                                                  wikilinkTo(link)));
        // Holds the modifier keys at none during the jump, because Alt would send it to the other
        // pane.
        const controls::CurrentEventModifiersScope noKeys(Qt::NoModifier);
        ASSERT_TRUE(view()->handleWikilinkJumpTarget(followed(link)));
        EXPECT_EQ(siblingsTitled(QString::fromUtf8(c.madeTitle)), 1);
        ASSERT_EQ(host.jumpsInActiveView.size(), 1);
        const auto item = canvas.space.library()->assetWithUUID(host.jumpsInActiveView[0].first.organizerItemAssetUUID());
        ASSERT_TRUE(item);
        EXPECT_EQ(item->title(), QString::fromUtf8(c.madeTitle));
        EXPECT_TRUE(host.jumpsInActiveView[0].second) << "the active pane";
        EXPECT_EQ(figure->activeText().attributesAtIndex(4).wikilink(), link)
            << "not edited: only rich-text links are repointed";
    }
}

TEST_F(WikilinkJumpsTest, ASiblingWithTheTitleIsReusedAndTheLinksPointAtIt)
{
    const auto plans = addSibling(QStringLiteral("Plans"));
    const QString link = QStringLiteral("tavlo://?name=Plans");
    // "plans" starts at 9 and is 5 long. The words differ from the title in case, so it is the
    // link attribute that ties them to the page.
    const auto figure = selectedText(textWith(QStringLiteral("Read the plans"), TXTextRange{9, 5}, linkTo(link)));

    ASSERT_TRUE(view()->handleWikilinkJumpTarget(followed(link)));
    // The host logs its calls as text; no entry about an idea space means that the sibling was
    // found and no second one made.
    EXPECT_EQ(host.calls.filter(QStringLiteral("idea space")).size(), 0) << "no idea space is made";
    EXPECT_EQ(siblingsTitled(QStringLiteral("Plans")), 1);
    ASSERT_EQ(host.jumpsInActiveView.size(), 1);
    EXPECT_EQ(host.jumpsInActiveView[0].first.organizerItemAssetUUID(), plans->uuid());
    EXPECT_TRUE(host.jumpsInActiveView[0].first.organizerItemAssetTitle().isEmpty());
    EXPECT_EQ(figure->activeText().attributesAtIndex(9).link(), linkToItem(plans))
        << "the link now names the item by its UUID alone";
    // Index 2 lies in "Read", outside the link, and must not pick up the new address.
    EXPECT_EQ(figure->activeText().attributesAtIndex(2).link(), QString());
}

TEST_F(WikilinkJumpsTest, AltShowsThePageInTheOtherPane)
{
    addSibling(QStringLiteral("Plans"));
    // The text carries no link attribute; the typed brackets alone are enough to match the title
    // in the link.
    selectedText(TXAttributedString(QStringLiteral("[[Plans]]")));
    const controls::CurrentEventModifiersScope alt(Qt::AltModifier);
    ASSERT_TRUE(view()->handleWikilinkJumpTarget(followed(QStringLiteral("tavlo://?name=Plans"))));
    ASSERT_EQ(host.jumpsInActiveView.size(), 1);
    EXPECT_FALSE(host.jumpsInActiveView[0].second);
}

TEST_F(WikilinkJumpsTest, ALinkToADeletedItemMakesItAgainWithItsUUID)
{
    const QString gone = QStringLiteral("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
    // The link names both a UUID that the library does not hold and a title, so the new item can
    // take its identity from the one and its name from the other.
    const QString link = QStringLiteral("tavlo://?item=%1&wikilink=Gone").arg(gone);
    selectedText(TXAttributedString(QStringLiteral("Back to [[Gone]]")));

    ASSERT_TRUE(view()->handleWikilinkJumpTarget(followed(link)));
    const auto item = canvas.space.library()->assetWithUUID(gone);
    ASSERT_TRUE(item) << "other links naming the UUID work again";
    EXPECT_EQ(item->title(), QStringLiteral("Gone"));
    EXPECT_EQ(manager()->parentOfOrganizerAsset(item), parentOfIdeas());
    ASSERT_EQ(host.jumpsInActiveView.size(), 1);
    EXPECT_EQ(host.jumpsInActiveView[0].first.organizerItemAssetUUID(), gone);

    // Making the item, naming it and going there must be a single undo step. The check for
    // "Untitled" catches an undo that takes back the name but leaves the item.
    undo()->undo();
    EXPECT_FALSE(canvas.space.library()->assetWithUUID(gone)) << "one step takes it all back";
    EXPECT_EQ(siblingsTitled(QStringLiteral("Gone")), 0);
    EXPECT_EQ(siblingsTitled(QStringLiteral("Untitled")), 0);
}

TEST_F(WikilinkJumpsTest, WhileEditedEveryFormOfTheLinkIsRepointed)
{
    const QString link = QStringLiteral("tavlo://?wikilink=Plans");
    // Holds the link in three forms: a wikilink with the attribute at 0 to 8, bare brackets at 15
    // to 23, and a rich-text link on "plans" at 29 to 33. The indexes checked below fall into
    // these ranges.
    TXAttributedString text = textWith(QStringLiteral("[[Plans]] then [[Plans]] and plans"), TXTextRange{0, 9},
                                       wikilinkTo(link));
    text.addAttributesInRange(linkTo(link), TXTextRange{29, 5});
    // An empty range at 3 puts the caret inside the first wikilink.
    const auto figure = editedText(text, TXTextRange{3, 0});

    ASSERT_TRUE(view()->handleWikilinkJumpTarget(followed(link)));
    ASSERT_EQ(host.jumpsInActiveView.size(), 1);
    const auto item = canvas.space.library()->assetWithUUID(host.jumpsInActiveView[0].first.organizerItemAssetUUID());
    ASSERT_TRUE(item);
    const QString repointed = linkToItem(item, QStringLiteral("Plans"));
    const TXAttributedString now = editor()->attributedString();
    EXPECT_EQ(now.string(), text.string());
    EXPECT_EQ(now.attributesAtIndex(0).wikilink(), repointed);
    EXPECT_EQ(now.attributesAtIndex(15).wikilink(), repointed) << "the bare wikilink gets the attribute";
    EXPECT_EQ(now.attributesAtIndex(23).wikilink(), repointed) << "over its whole text";
    // Index 12 is in the word "then" between two links, which must stay plain.
    EXPECT_EQ(now.attributesAtIndex(12).wikilink(), QString());
    EXPECT_EQ(now.attributesAtIndex(30).link(), repointed);
    EXPECT_EQ(figure->activeText(), text) << "the editor holds the change until the edit ends";
}

TEST_F(WikilinkJumpsTest, ALinkNotInTheSelectedFigureChangesNothing)
{
    const QString link = QStringLiteral("tavlo://?wikilink=Elsewhere");
    struct Case {
        const char* name;
        bool select;
        TXAttributedString text;
    };
    // The first two rows have a selected figure that holds some other link. The last has the right
    // title in its text and fails only because nothing is selected.
    const Case cases[] = {
        {"another title", true, TXAttributedString(QStringLiteral("[[Here]]"))},
        {"another URL", true, textWith(QStringLiteral("[[Here]]"), TXTextRange{0, 8}, wikilinkTo(QStringLiteral("tavlo://?wikilink=Here")))},
        {"nothing selected", false, TXAttributedString(QStringLiteral("[[Elsewhere]]"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectedText(c.text);
        if (!c.select)
            view()->clearSelection();
        EXPECT_FALSE(view()->handleWikilinkJumpTarget(followed(link)));
    }
    // Checked after all rows together: a refused link makes no item, no jump and no undo step in
    // any of them.
    EXPECT_EQ(host.calls.filter(QStringLiteral("idea space")).size(), 0);
    EXPECT_TRUE(host.jumpsInActiveView.isEmpty());
    EXPECT_FALSE(undo()->canUndo());
}

TEST_F(WikilinkJumpsTest, ATitleWrittenWithASectionOrAShownTitleIsTheLinkFollowed)
{
    // The part after the hash or the bar is left out when the typed text is compared, so both
    // match a link that says only "Name".
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"a section", "See [[Name#Part]]"},
        {"a shown title", "See [[Name|the name]]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.jumpsInActiveView.clear();
        selectedText(TXAttributedString(QString::fromUtf8(c.text)));
        // Following a typed wikilink names the page by its title alone.
        ASSERT_TRUE(view()->handleWikilinkJumpTarget(
            followed(spelled(TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetTitle(QStringLiteral("Name"))
                                 .encodedAsHyperlinkURL()))));
        EXPECT_EQ(host.jumpsInActiveView.size(), 1);
    }
    // The first row makes the page and the second must find it again, so one sibling is left after
    // two jumps.
    EXPECT_EQ(siblingsTitled(QStringLiteral("Name")), 1) << "made once, then found";
}

TEST_F(WikilinkJumpsTest, ActionLinksToggleTheNumberedCheckBox)
{
    const QString text = QStringLiteral("- [ ] one\n- [x] two\n- [ ] three");
    struct Case {
        const char* name;
        const char* link;
        const char* expected;
    };
    // Boxes are counted from 0, so i=2 is the third line, and a checked box is unchecked again. A
    // missing, negative or too large number and an action other than check leave the text as it
    // was.
    const Case cases[] = {
        {"check without a number", "tavlo://?action=check", "- [ ] one\n- [x] two\n- [ ] three"},
        {"box 2", "tavlo://?action=check&i=2", "- [ ] one\n- [x] two\n- [x] three"},
        {"box 1 unchecks", "tavlo://?action=check&i=1", "- [ ] one\n- [ ] two\n- [ ] three"},
        {"no box 3", "tavlo://?action=check&i=3", "- [ ] one\n- [x] two\n- [ ] three"},
        {"a negative number", "tavlo://?action=check&i=-1", "- [ ] one\n- [x] two\n- [ ] three"},
        {"another action", "tavlo://?action=open&i=0", "- [ ] one\n- [x] two\n- [ ] three"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh figure, so that the toggles do not add up.
        const auto figure = selectedText(TXAttributedString(text));
        view()->handleActionJumpTarget(followed(QString::fromUtf8(c.link)));
        EXPECT_EQ(figure->activeText().string(), QString::fromUtf8(c.expected));
    }
}

TEST_F(WikilinkJumpsTest, AnActionLinkTogglesInTheEditorWhileTheFigureIsEdited)
{
    // The text is 9 characters long, so the caret is at its end. Swapping the space for an x keeps
    // the length, and the same offset stays right.
    const auto figure = editedText(TXAttributedString(QStringLiteral("- [ ] one")), TXTextRange{9, 0});
    view()->handleActionJumpTarget(followed(QStringLiteral("tavlo://?action=check&i=0")));
    EXPECT_EQ(editor()->string(), QStringLiteral("- [x] one"));
    EXPECT_EQ(editor()->selectedRange(), (TXTextRange{9, 0})) << "the caret stays";
}
