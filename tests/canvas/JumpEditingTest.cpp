// Edit Jump: the link under the editor's caret found and replaced in its
// own form with the target chosen in the jump panel, new links in the form
// the settings choose, the jump action of a figure not being edited, and
// the editor's "[[" completion that opens the panel.
#include "JumpLinksFixture.h"

#include "canvas/commands/JumpEditing.h"

#include "hvcore/TextHelpers.h"
#include "platform/MenuItem.h"
#include "tavlocore/meta/TXBaseAction.h"

using namespace tavlocore;
using canvas::JumpLinkKind;

namespace {

class JumpEditingTest : public JumpLinksFixture {
protected:
    // The panel's answer: the row of the item chosen.
    void choose(const TXAssetPointer& item)
    {
        // Inside a helper a failed ASSERT leaves only the helper, so the calling test would go on
        // to its own checks with the text unchanged.
        ASSERT_TRUE(host.jumpPanelCompletion);
        auto target = TXBaseJumpTarget::jumpTargetWithOrganizerItemAsset(*item);
        // With the project taken off the target, the links written can be compared with
        // linkToItem, which builds its link from the item's UUID alone.
        target.clearProject();
        target.setTitle(item->title());
        host.jumpPanelCompletion(1, target, item->title());
    }

    // Asks the view whether the Edit Jump command is enabled just now. Only the action name is
    // filled in, so the answer rests on that name and on the view's selection or edit.
    bool validates() const
    {
        platform::MenuItem item(QString(), QStringLiteral("editJump:"), QString());
        return view()->validateMenuItem(&item);
    }

    // The query expected when the panel should open on an item of this project: "id=" and the
    // item's UUID in URL-safe Base64. A target in another project is looked up by its whole link
    // instead.
    QString idQuery(const QString& uuid) const
    {
        return QStringLiteral("id=") + hvcore::encodeUUIDAsURLSafeBase64(uuid);
    }
};

} // namespace

// Runs on bare attributed strings, with no canvas or editor. The ranges are location and length,
// and they cover the whole link with its brackets, since that is what a replacement has to
// overwrite.
TEST(JumpLinkAtCaretTest, FindsTheLinkTheCaretStandsIn)
{
    TXAttributedString rich(QStringLiteral("a link here"));
    TXTextAttributes link;
    link.setLink(QStringLiteral("https://example.org/"));
    rich.addAttributesInRange(link, TXTextRange{2, 4});
    TXAttributedString wiki(QStringLiteral("[[Plans]]"));
    TXTextAttributes wikilink;
    wikilink.setWikilink(QStringLiteral("tavlo://?wikilink=Plans"));
    // The attribute covers all nine characters of "[[Plans]]", brackets included. With it the
    // wikilink reports a URL; the same text without the attribute reports an empty one, unless the
    // title is itself a URL.
    wiki.addAttributesInRange(wikilink, TXTextRange{0, 9});
    struct Case {
        const char* name;
        TXAttributedString text;
        int caret;
        std::optional<TXTextRange> range;
        JumpLinkKind kind;
        const char* url;
    };
    // The end of a link is exclusive. In "Go [Old](x:y) now" the link starts at 3 and is 10 long,
    // so its closing parenthesis is at 12: a caret at 12 is still in the link and one at 13 is
    // not. Typed brackets differ, as in "x [[" the caret at 4 stands right at the end of the range
    // {2, 2} and still finds them.
    const Case cases[] = {
        {"inside a Markdown link", TXAttributedString(QStringLiteral("Go [Old](tavlo://?item=A) now")), 5,
         TXTextRange{3, 22}, JumpLinkKind::MarkdownLink, "tavlo://?item=A"},
        {"on its closing parenthesis", TXAttributedString(QStringLiteral("Go [Old](x:y) now")), 12,
         TXTextRange{3, 10}, JumpLinkKind::MarkdownLink, "x:y"},
        {"after it", TXAttributedString(QStringLiteral("Go [Old](x:y) now")), 13, std::nullopt, JumpLinkKind::None,
         ""},
        {"a wikilink with its URL", wiki, 4, TXTextRange{0, 9}, JumpLinkKind::Wikilink, "tavlo://?wikilink=Plans"},
        {"a wikilink naming a title", TXAttributedString(QStringLiteral("x [[Plans]]")), 2, TXTextRange{2, 9},
         JumpLinkKind::Wikilink, ""},
        {"a wikilink whose title is a URL", TXAttributedString(QStringLiteral("[[https://example.org/a]]")), 3,
         TXTextRange{0, 25}, JumpLinkKind::Wikilink, "https://example.org/a"},
        {"a wikilink with a shown title", TXAttributedString(QStringLiteral("[[Plans|the plans]]")), 10,
         TXTextRange{0, 19}, JumpLinkKind::Wikilink, ""},
        {"a rich-text link", rich, 4, TXTextRange{2, 4}, JumpLinkKind::RichTextLink, "https://example.org/"},
        {"typed brackets, closed", TXAttributedString(QStringLiteral("x [[]]")), 4, TXTextRange{2, 4},
         JumpLinkKind::TypedBrackets, ""},
        {"typed brackets", TXAttributedString(QStringLiteral("x [[")), 4, TXTextRange{2, 2},
         JumpLinkKind::TypedBrackets, ""},
        {"plain text", TXAttributedString(QStringLiteral("plain words")), 3, std::nullopt, JumpLinkKind::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const canvas::JumpLinkAtCaret found = canvas::jumpLinkAtCaret(c.text, c.caret);
        // Both sides are optional, so a case without a link requires an absent range, not an empty
        // one.
        EXPECT_EQ(found.range, c.range);
        EXPECT_EQ(found.kind, c.kind);
        EXPECT_EQ(found.url, QString::fromUtf8(c.url));
    }
}

// Label and address change together: with the caret at 5, inside "Old", the whole "[Old](...)"
// gives way to a Markdown link with the title and the relative link of the chosen item, and the
// words on both sides stay.
TEST_F(JumpEditingTest, AMarkdownLinkUnderTheCaretIsReplacedWhole)
{
    const auto old = addSibling(QStringLiteral("Old"));
    const auto plans = addSibling(QStringLiteral("Plans"));
    const QString text = QStringLiteral("Go [Old](%1) now").arg(linkToItem(old));
    editedText(TXAttributedString(text), TXTextRange{5, 0});
    ASSERT_TRUE(validates());

    view()->editJump(nullptr);
    // The whole list is compared, which also shows that one editJump opens the panel once.
    EXPECT_EQ(host.jumpPanelQueries, QStringList{idQuery(old->uuid())}) << "the link's own target, by its UUID";
    choose(plans);
    EXPECT_EQ(editor()->string(), QStringLiteral("Go [Plans](%1) now").arg(linkToItem(plans)));
}

// The attribute on the old link holds only a title, so there is no UUID to hand to the panel and
// the query is empty. The replacement carries the chosen item's link in the attribute, while the
// visible text is just the bracketed title.
TEST_F(JumpEditingTest, AWikilinkUnderTheCaretIsReplacedWithTheChosenTargetsWikilink)
{
    const auto plans = addSibling(QStringLiteral("Plans"));
    const auto figure = editedText(textWith(QStringLiteral("see [[Old]] now"), TXTextRange{4, 7},
                                            wikilinkTo(QStringLiteral("tavlo://?wikilink=Old"))),
                                   TXTextRange{7, 0});
    view()->editJump(nullptr);
    ASSERT_EQ(host.jumpPanelQueries.size(), 1);
    EXPECT_EQ(host.jumpPanelQueries[0], QString()) << "a link by title names nothing to look up";
    choose(plans);
    EXPECT_EQ(editor()->string(), QStringLiteral("see [[Plans]] now"));
    const TXAttributedString now = editor()->attributedString();
    // "[[Plans]]" begins at 4 and is 9 characters long, so 4 and 12 are its first and last
    // brackets and 13 is the space after it. The attribute must cover the brackets too, but must
    // not run on into the following text.
    EXPECT_EQ(now.attributesAtIndex(4).wikilink(), linkToItem(plans));
    EXPECT_EQ(now.attributesAtIndex(12).wikilink(), linkToItem(plans)) << "over the whole link";
    EXPECT_FALSE(now.attributesAtIndex(13).has(TXTextAttributeKey::Wikilink));
    EXPECT_TRUE(figure->renderMarkdown());
}

// Brackets with nothing between them count as an unfinished wikilink. The answer takes their
// place, including the closing pair when it is there, so "x [[]] y" does not end up with four
// closing brackets.
TEST_F(JumpEditingTest, TwoTypedBracketsBecomeTheWikilink)
{
    const auto plans = addSibling(QStringLiteral("Plans"));
    struct Case {
        const char* name;
        const char* text;
        int caret;
        const char* result;
    };
    const Case cases[] = {
        {"closed as they were typed", "x [[]] y", 4, "x [[Plans]] y"},
        {"open", "x [[ y", 4, "x [[Plans]] y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editedText(TXAttributedString(QString::fromUtf8(c.text)), TXTextRange{c.caret, 0});
        view()->editJump(nullptr);
        choose(plans);
        EXPECT_EQ(editor()->string(), QString::fromUtf8(c.result));
        // Index 3 is the second opening bracket in both results, which lies within the attribute's
        // range.
        EXPECT_EQ(editor()->attributedString().attributesAtIndex(3).wikilink(), linkToItem(plans));
        // Each pass opens a new figure in the editor, so the edit is closed before the next one
        // starts.
        view()->stopEditingFigure();
    }
}

// The form is chosen in two steps. Whether the figure renders Markdown comes first, from the
// figure's own setting or, failing that, the user default; without Markdown the link is rich text
// whatever the preference. With Markdown the preferred type decides: 1 gives a wikilink, 2 rich
// text, and an unset or unknown value such as 7 a Markdown link.
TEST_F(JumpEditingTest, ANewLinkReplacesTheSelectionInTheFormTheSettingsChoose)
{
    const auto plans = addSibling(QStringLiteral("Plans"));
    const QString link = linkToItem(plans);
    struct Case {
        const char* name;
        std::optional<bool> renderMarkdown;
        std::optional<bool> automaticMarkdown;
        std::optional<int> preferred;
        QString result;
        bool richLink;
    };
    const Case cases[] = {
        {"Markdown off", false, std::nullopt, 1, QStringLiteral("a Plans b"), true},
        {"Markdown on, no preference", true, std::nullopt, std::nullopt, QStringLiteral("a [Plans](%1) b").arg(link),
         false},
        {"Markdown on, wikilinks", true, std::nullopt, 1, QStringLiteral("a [[Plans]] b"), false},
        {"Markdown on, rich text", true, std::nullopt, 2, QStringLiteral("a Plans b"), true},
        {"Markdown on, an unknown form", true, std::nullopt, 7, QStringLiteral("a [Plans](%1) b").arg(link), false},
        {"Markdown by the user default", std::nullopt, true, 1, QStringLiteral("a [[Plans]] b"), false},
        {"no choice, no default", std::nullopt, false, 1, QStringLiteral("a Plans b"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the figure is made, so that a figure with no choice of its own meets the
        // default from the start. Cases without this value choose for the figure explicitly, so a
        // default left by an earlier case does not matter to them.
        if (c.automaticMarkdown)
            setDefault(*c.automaticMarkdown, kTXPreferencesAutomaticMarkdown);
        if (c.preferred)
            setDefault(*c.preferred, canvas::kMarkdownJumpPreferLinkTypeKey);
        else
            defaults().removeObjectForKey(canvas::kMarkdownJumpPreferLinkTypeKey);
        // A figure that is selected but not yet open, because the Markdown choice has to be on it
        // before the editor starts.
        auto figure = selectedText(TXAttributedString(QStringLiteral("a word b")));
        if (c.renderMarkdown)
            canvas.space.quietly([&] { figure->setRenderMarkdown(*c.renderMarkdown); });
        ASSERT_TRUE(view()->startEditingFigureWithEvent(figure, TXEvent()));
        // Location 2, length 4 selects "word" in "a word b"; the answer replaces just that.
        editor()->setSelectedRange(TXTextRange{2, 4});
        view()->editJump(nullptr);
        choose(plans);
        EXPECT_EQ(editor()->string(), c.result);
        // Index 3 lies inside the new link in all three forms. Only rich text has the link
        // attribute there; a Markdown link keeps its address in the text, and a wikilink has an
        // attribute of its own.
        EXPECT_EQ(editor()->attributedString().attributesAtIndex(3).link(), c.richLink ? link : QString());
        view()->stopEditingFigure();
    }
}

// The panel can answer with typed text and no target. The part before the hash is then the title
// to look for: "Existing#Part" finds the sibling "Existing" and links to it by UUID, while "New
// Page#Part" finds none and links by the title "New Page". The brackets show the text as typed,
// hash and all.
TEST_F(JumpEditingTest, ATypedTitleThatMatchesNothingNamesThePageByTitleOrBySibling)
{
    const auto existing = addSibling(QStringLiteral("Existing"));
    struct Case {
        const char* name;
        const char* typed;
        QString url;
    };
    const Case cases[] = {
        {"a new page, cut at the hash", "New Page#Part",
         spelled(TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetTitle(QStringLiteral("New Page"))
                     .encodedAsHyperlinkURL())},
        {"the sibling of that title", "Existing#Part", linkToItem(existing)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editedText(TXAttributedString(QStringLiteral("x [[]]")), TXTextRange{4, 0});
        view()->editJump(nullptr);
        ASSERT_TRUE(host.jumpPanelCompletion);
        host.jumpPanelCompletion(1, std::nullopt, QString::fromUtf8(c.typed));
        EXPECT_EQ(editor()->string(), QStringLiteral("x [[%1]]").arg(QString::fromUtf8(c.typed))) << "the whole text";
        EXPECT_EQ(editor()->attributedString().attributesAtIndex(2).wikilink(), c.url);
        view()->stopEditingFigure();
    }
}

// Outside an edit the command works on the figure's jump action, not on its text. The text holds
// "[[Old]]" on purpose, to show that a link in it is neither looked up nor rewritten.
TEST_F(JumpEditingTest, AFigureNotBeingEditedGetsItsJumpActionReplaced)
{
    const auto old = addSibling(QStringLiteral("Old"));
    const auto plans = addSibling(QStringLiteral("Plans"));
    const auto figure = selectedText(TXAttributedString(QStringLiteral("a [[Old]] b")));
    // Done quietly after selectedText has emptied the undo stack, so the starting action leaves no
    // step there and the single undo at the end reverts just the replacement.
    canvas.space.quietly([&] {
        figure->setFigureAction(TXBaseAction::actionWithJumpTargetUUID(
            project()->jumpUUIDForJumpTarget(TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(old->uuid()))));
    });
    ASSERT_TRUE(validates());

    view()->editJump(nullptr);
    EXPECT_EQ(host.jumpPanelQueries, QStringList{idQuery(old->uuid())}) << "the action's target";
    choose(plans);
    const std::optional<TXBaseAction> action = figure->figureAction();
    ASSERT_TRUE(action);
    ASSERT_EQ(action->type(), TXBaseAction::kTypeJump);
    // The action stores only a jump UUID; the project keeps the target itself, so the item has to
    // be read through the project's lookup.
    const auto target = project()->jumpTargetForJumpUUID(action->jumpTargetUUID());
    ASSERT_TRUE(target);
    EXPECT_EQ(target->organizerItemAssetUUID(), plans->uuid());
    EXPECT_EQ(figure->activeText().string(), QStringLiteral("a [[Old]] b")) << "the text is untouched";

    undo()->undo();
    EXPECT_EQ(project()->jumpTargetForJumpUUID(figure->figureAction()->jumpTargetUUID())->organizerItemAssetUUID(),
              old->uuid());
}

// An "id=" query could not tell which project the item is in, so the panel gets the full link.
TEST_F(JumpEditingTest, TheQueryOfATargetElsewhereIsItsWholeLink)
{
    const QString elsewhere = QStringLiteral("tavlo://project/home/someone/Other.tavlo?uuid=11111111-2222-4333-8444-"
                                             "555555555555&item=0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
    editedText(TXAttributedString(QStringLiteral("[x](%1)").arg(elsewhere)), TXTextRange{1, 0});
    view()->editJump(nullptr);
    ASSERT_EQ(host.jumpPanelQueries.size(), 1);
    // The expected text is the link parsed and encoded again, not the string typed, as the two may
    // be spelled differently.
    EXPECT_EQ(host.jumpPanelQueries[0], spelled(followed(elsewhere).encodedAsHyperlinkURL()));
}

// The callback can arrive late, after the edit that asked for it has ended, and must then do
// nothing.
TEST_F(JumpEditingTest, CancellingOrLosingTheEditChangesNothing)
{
    const auto plans = addSibling(QStringLiteral("Plans"));
    const auto figure = editedText(TXAttributedString(QStringLiteral("x [[]]")), TXTextRange{4, 0});
    view()->editJump(nullptr);
    host.jumpPanelCompletion(0, std::nullopt, QString());
    EXPECT_EQ(editor()->string(), QStringLiteral("x [[]]"));

    // The first panel was cancelled, so the brackets are still there and the command can be given
    // again in the same edit.
    view()->editJump(nullptr);
    view()->stopEditingFigure();
    choose(plans);
    EXPECT_EQ(figure->activeText().string(), QStringLiteral("x [[]]")) << "an answer for an edit that ended";
    // With the edit over, the figure is one not being edited. The late answer must not be taken
    // for that case and become the figure's jump action.
    EXPECT_FALSE(figure->figureAction());
}

// editJump is called even where validation has refused it, because the command has to check the
// selection itself: first a lone shape, then no selection at all.
TEST_F(JumpEditingTest, WithoutOneAssetFigureThereIsNoPanel)
{
    canvas.select({canvas.addShape(QRectF(10, 10, 50, 50))});
    EXPECT_FALSE(validates());
    view()->editJump(nullptr);
    view()->clearSelection();
    EXPECT_FALSE(validates());
    view()->editJump(nullptr);
    EXPECT_TRUE(host.jumpPanelQueries.isEmpty());
}

// Completion is asked for as the text view does it: first the range, then the items for that
// range. The panel opens as a side effect of the second call, whose own list stays empty in every
// case.
TEST_F(JumpEditingTest, TypingTwoBracketsAsksForTheJumpOnlyWhereAWikilinkCanStart)
{
    struct Case {
        const char* name;
        std::optional<bool> setting;
        const char* text;
        int caret;
        bool opens;
    };
    // The count of characters after the caret matters: "a [[b" with one letter left still opens
    // the panel, "a [[bc" with two does not. In the backslash case the C++ escape stands for one
    // character, so the text is five characters long and the caret is at its end.
    const Case cases[] = {
        {"the setting unset", std::nullopt, "a [[", 4, false},
        {"the setting on", true, "a [[", 4, true},
        {"before a word", true, "a [[bc", 4, false},
        {"before the last letter", true, "a [[b", 4, true},
        {"after a backslash", true, "a \\[[", 5, false},
        {"no brackets", true, "a bc", 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.setting)
            setDefault(*c.setting, canvas::kWikilinkAutocompleteShowJumpKey);
        else
            defaults().removeObjectForKey(canvas::kWikilinkAutocompleteShowJumpKey);
        // The host serves all the cases, so queries of an earlier one would spoil the count.
        host.jumpPanelQueries.clear();
        editedText(TXAttributedString(QString::fromUtf8(c.text)), TXTextRange{c.caret, 0});
        const TXTextRange range = view()->textViewRangeForUserCompletion(editor(), TXTextRange{c.caret, 0});
        int selected = 0;
        EXPECT_TRUE(view()->textViewCompletionItemsForPartialWordRangeIndexOfSelectedItem(editor(), range, &selected)
                        .isEmpty())
            << "the canvas offers no items of its own";
        EXPECT_EQ(host.jumpPanelQueries.size(), c.opens ? 1 : 0);
        view()->stopEditingFigure();
    }
}
