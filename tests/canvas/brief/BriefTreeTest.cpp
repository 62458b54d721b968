/*
 * Checks the tree of a brief and the text made from it: how visibility spreads, how two trees
 * merge, which item dictionaries can be read and what the rich text and outline show. Trees come
 * from makeBrief where the flags should follow the tree's own rules. They come from dictionaries
 * or a handwritten package where stored flags break those rules and have to stand as they are.
 */
#include "BriefTestSupport.h"

#include "support/FolderFixture.h"

#include <QColor>

using brieftest::Category;
using brieftest::Question;
using canvas::Brief;
using canvas::BriefItemNode;

namespace {

// The brief is released when this returns, so the nodes have to live on without it.
BriefItemNode::Pointer treeOf(const QList<Category>& categories)
{
    return brieftest::makeBrief(QStringLiteral("T"), categories)->rootNode();
}

// The identifier doubles as the title, and questions get the default height and no answer, since
// these tests look only at identifiers and places.
Category category(const char* id, const QStringList& questions = {})
{
    Category made{QString::fromLatin1(id), QString::fromLatin1(id), {}};
    for (const QString& question : questions)
        made.questions.append(Question{question, question});
    return made;
}

} // namespace

// Follows one category through its states. Hiding A hides a1 and a2; showing a1 brings A back;
// hiding a1 leaves A with no visible question, so A hides again.
TEST(BriefTreeTest, VisibilityGoesDownToChildrenAndUpFromThem)
{
    const auto brief = brieftest::makeBrief(QStringLiteral("T"), {category("A", {"a1", "a2"}), category("B", {"b1"})});
    // These plain pointers point into the tree the brief owns. They hold until A is removed below
    // and are not used after that.
    BriefItemNode* a = brief->rootNode()->nodeForIdentifier(QStringLiteral("A"));
    BriefItemNode* a1 = brief->rootNode()->nodeForIdentifier(QStringLiteral("a1"));
    BriefItemNode* a2 = brief->rootNode()->nodeForIdentifier(QStringLiteral("a2"));

    a->setVisible(false);
    EXPECT_FALSE(a1->isVisible());
    EXPECT_FALSE(a2->isVisible());
    EXPECT_EQ(brief->visibleCategories().size(), 1);
    a1->setVisible(true);
    EXPECT_TRUE(a->isVisible()) << "a visible question shows its category";
    // Showing a1 reaches up to its category but not across to a2, so one question counts and not
    // two.
    EXPECT_EQ(brief->visibleQuestionsForCategory(a->briefItem())->size(), 1);
    a1->setVisible(false);
    EXPECT_FALSE(a->isVisible()) << "the last hidden question hides it";

    // A new question is visible, so adding it to the hidden category shows that category.
    auto shown = std::make_shared<canvas::BriefQuestion>();
    brief->addQuestionToCategory(shown, a->briefItem());
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(brief->items().contains(shown->identifier()));
    // Removing a category also takes its questions out of the index, the one added later included.
    brief->removeBriefItem(a);
    EXPECT_EQ(brieftest::treeText(*brief->rootNode()), QStringLiteral("B(b1)"));
    EXPECT_FALSE(brief->items().contains(QStringLiteral("a1")));
    EXPECT_FALSE(brief->items().contains(shown->identifier()));
    // A category outside the tree gives no list at all, which differs from an empty list for one
    // whose questions are all hidden.
    EXPECT_FALSE(brief->visibleQuestionsForCategory(std::make_shared<canvas::BriefCategory>()));

    // A question of a category that is not in the tree is indexed only.
    const auto elsewhere = std::make_shared<canvas::BriefQuestion>();
    brief->addQuestionToCategory(elsewhere, std::make_shared<canvas::BriefCategory>());
    EXPECT_TRUE(brief->items().contains(elsewhere->identifier()));
    EXPECT_FALSE(brief->rootNode()->nodeForBriefItem(elsewhere.get()));

    // Flags read from a package stay as stored.
    const auto read = BriefItemNode::briefItemNodeWithPropertyListRepresentation(QVariantMap{
        {QStringLiteral("children"),
         QVariantList{brieftest::itemEntry("BriefCategory", QStringLiteral("C"), QStringLiteral("C"), true,
                                           {brieftest::itemEntry("BriefQuestion", QStringLiteral("c1"),
                                                                 QStringLiteral("c1"), false)})}}});
    // setVisible would have hidden this category along with its last question; reading does not
    // apply that rule.
    EXPECT_TRUE(read->children().front()->isVisible());
    EXPECT_FALSE(read->children().front()->hasVisibleChildren());
}

// Items are matched by identifier. Ours keep their order, and a new item goes in after the one it
// follows in the newer tree. In the last case N follows A there, so B, A merged with A, N, B gives
// B, A, N.
TEST(BriefTreeTest, MergingKeepsOursAndBringsInWhatTheNewerTreeAdds)
{
    const struct {
        const char* name;
        QList<Category> ours;
        QList<Category> theirs;
        const char* merged;
    } cases[] = {
        {"a new second category", {category("A", {"a1"}), category("C")},
         {category("A", {"a1"}), category("B"), category("C")}, "A(a1), B, C"},
        {"new questions around a kept one", {category("A", {"a1"})}, {category("A", {"a0", "a1", "a2"})},
         "A(a0, a1, a2)"},
        {"new categories first and last", {category("B")}, {category("A"), category("B"), category("C")}, "A, B, C"},
        {"ours only", {category("X", {"x1"}), category("A")}, {category("A")}, "X(x1), A"},
        {"in our order", {category("B"), category("A")}, {category("A"), category("N"), category("B")}, "B, A, N"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto ours = treeOf(test.ours);
        const auto theirs = treeOf(test.theirs);
        const auto merged = ours->briefItemNodeByMergingWithNode(*theirs);
        EXPECT_EQ(brieftest::treeText(*merged), QString::fromLatin1(test.merged));
        // The result is a root of its own and hangs under neither tree.
        EXPECT_FALSE(merged->parent());
        // Our items themselves; theirs as copies.
        if (BriefItemNode* kept = ours->nodeForIdentifier(QStringLiteral("A"))) {
            // Pointers are compared, so the merged tree must share our item. The case in which
            // ours holds only B has no A, and this is skipped.
            EXPECT_EQ(merged->nodeForIdentifier(QStringLiteral("A"))->briefItem(), kept->briefItem());
        }
        // Walks the top level only; added questions are covered by the text comparison above.
        for (const auto& child : merged->children()) {
            BriefItemNode* theirsToo = theirs->nodeForIdentifier(child->identifier());
            if (theirsToo && !ours->nodeForIdentifier(child->identifier())) {
                EXPECT_NE(child->briefItem(), theirsToo->briefItem());
            }
        }
    }
}

// Separates an item that is read from one that is new. Keys missing from a dictionary leave the
// identifier and title empty, while a new item makes up an identifier and is called Untitled.
TEST(BriefTreeTest, ItemsReadOnlyWhatTheirDictionaryHolds)
{
    const auto question = canvas::BriefItem::briefItemWithPropertyListRepresentation(
        QVariantMap{{QStringLiteral("class"), QStringLiteral("BriefQuestion")}});
    auto* read = dynamic_cast<canvas::BriefQuestion*>(question.get());
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->identifier().isEmpty());
    EXPECT_TRUE(read->title().isEmpty());
    // Without stored flags an item counts as visible and expanded, and the height falls back to 1,
    // not 0.
    EXPECT_TRUE(read->isVisible());
    EXPECT_TRUE(read->isExpanded());
    EXPECT_TRUE(read->summary().isEmpty());
    EXPECT_EQ(read->inputType(), 0u);
    EXPECT_EQ(read->inputHeight(), 1u);
    // The base class can be read by name as well as its subclasses.
    for (const char* name : {"BriefCategory", "BriefItem"})
        EXPECT_TRUE(canvas::BriefItem::briefItemWithPropertyListRepresentation({{QStringLiteral("class"), QString::fromLatin1(name)}}));
    // The class name must match exactly: a difference in case or an empty name gives null.
    for (const char* name : {"NSObject", "briefquestion", ""})
        EXPECT_FALSE(canvas::BriefItem::briefItemWithPropertyListRepresentation({{QStringLiteral("class"), QString::fromLatin1(name)}}));

    const canvas::BriefQuestion fresh;
    EXPECT_EQ(fresh.title(), QStringLiteral("Untitled"));
    EXPECT_EQ(fresh.identifier().size(), 36);
    EXPECT_EQ(fresh.description(), QStringLiteral("{id = %1, title = Untitled}").arg(fresh.identifier()));
    // copy() returns the base type, so the cast also shows that the copy kept its class.
    auto copied = std::dynamic_pointer_cast<canvas::BriefQuestion>(fresh.copy());
    ASSERT_TRUE(copied);
    EXPECT_TRUE(copied->isEqual(fresh));
}

TEST(BriefTreeTest, TheRichTextShowsVisibleCategoriesWithTheirQuestionsAndAnswers)
{
    // Flags as another program stored them: a visible category whose
    // questions are all hidden, and a hidden one.
    QTemporaryDir scratch;
    // A template save writes no answers, but answers placed in a .cbt package by hand are still
    // read, as the texts below show.
    const QString package = scratch.path() + QStringLiteral("/Form.cbt");
    brieftest::writePackage(
        package, brieftest::briefHeader(),
        {brieftest::itemEntry("BriefCategory", QStringLiteral("C1"), QStringLiteral("Shown"), true,
                              {brieftest::itemEntry("BriefQuestion", QStringLiteral("Q1"), QStringLiteral("Tall"), true, {},
                                                   {{QStringLiteral("input height"), 3}}),
                               brieftest::itemEntry("BriefQuestion", QStringLiteral("Q2"), QStringLiteral("Short:"), true),
                               brieftest::itemEntry("BriefQuestion", QStringLiteral("Q3"), QStringLiteral("Hidden"), false)}),
         brieftest::itemEntry("BriefCategory", QStringLiteral("C2"), QStringLiteral("Empty"), true,
                              {brieftest::itemEntry("BriefQuestion", QStringLiteral("Q4"), QStringLiteral("Off"), false)}),
         brieftest::itemEntry("BriefCategory", QStringLiteral("C3"), QStringLiteral("Gone"), false,
                              {brieftest::itemEntry("BriefQuestion", QStringLiteral("Q5"), QStringLiteral("On"), true)})},
        platform::dataFromLegacyStringDictionary({{QStringLiteral("Q1"), {QStringLiteral("first\nsecond\tpart"), false}},
                                                  {QStringLiteral("Q2"), {QStringLiteral("rich"), true}},
                                                  {QStringLiteral("Q5"), {QStringLiteral("never"), false}}}));
    const auto brief = Brief::briefWithPath(package);
    ASSERT_TRUE(brief);

    const tavlocore::TXAttributedString rich = brief->rtfWithAnswers(true);
    // Tall has a height of 3 and its answer starts on a new line; Short has the default of 1 and
    // its answer follows on the title's line. Empty keeps its heading although its only question
    // is hidden. Gone is left out together with Q5, whose own flag says visible.
    EXPECT_EQ(rich.string(), QStringLiteral("Shown\nTall\n first\nsecond\tpart\nShort:rich\n\nEmpty\n\n"));
    // Gives the attributes at the first place the text occurs, so each word asked for must be
    // present and must not turn up earlier in another word.
    const auto at = [&](const QString& text) { return rich.attributesAtIndex(int(rich.string().indexOf(text))); };
    EXPECT_EQ(at(QStringLiteral("Shown")).fontSize(), 18);
    EXPECT_TRUE(at(QStringLiteral("Shown")).isBold());
    EXPECT_EQ(at(QStringLiteral("Tall")).fontSize(), 12);
    EXPECT_TRUE(at(QStringLiteral("Tall")).isBold());
    EXPECT_EQ(at(QStringLiteral("Tall")).foregroundColor(), QColor(0, 0, 255));
    EXPECT_EQ(at(QStringLiteral("first")).fontSize(), 12);
    EXPECT_FALSE(at(QStringLiteral("first")).isBold());
    EXPECT_FALSE(at(QStringLiteral("rich")).isBold()) << "an attributed answer as it is";
    // Without answers the titles stay, and so does the line on which a tall question's answer
    // would stand.
    EXPECT_EQ(brief->rtfWithAnswers(false).string(), QStringLiteral("Shown\nTall\n\nShort:\n\nEmpty\n\n"));

    // Line breaks and tabs give the outline its structure, so they cannot stay inside an answer:
    // the break becomes a space and the tab is dropped, which turns "second\tpart" into
    // "secondpart".
    EXPECT_EQ(brief->textOutlineWithAnswers(true),
              QStringLiteral("Shown\n\tTall\n\t\tfirst secondpart\n\tShort\n\t\trich\nEmpty\n"));
    EXPECT_EQ(brief->textOutlineWithAnswers(false), QStringLiteral("Shown\n\tTall\n\t\t\n\tShort\n\t\t\nEmpty\n"));
}
