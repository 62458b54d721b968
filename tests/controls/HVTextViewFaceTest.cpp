// The face, kern and capitalisation setters of the rich-text view on its
// selection, the edit notification they and typing post, and the font
// manager's faces and family lists.
#include "controls/text/FontManager.h"
#include "controls/text/HVTextView.h"
#include "platform/NotificationCenter.h"
#include "support/KeptDefaults.h"

#include <gtest/gtest.h>

#include <QFontDialog>
#include <QTest>

using controls::FontManager;
using controls::HVTextView;
using tavlocore::TXAttributedString;
using tavlocore::TXTextAttributeKey;
using tavlocore::TXTextAttributes;
using tavlocore::TXTextRange;

namespace {

// The tests need this family's Book and Bold faces to be installed.
const QString kFamily = QStringLiteral("DejaVu Sans");

// The edited masks the view posts while it is alive.
class EditedMasks {
public:
    // Collects from construction to destruction, so where a test creates it decides which edits
    // count. The callback holds this object's address, so the destructor has to remove the
    // observer. The tests declare it after the view, and it therefore goes first.
    explicit EditedMasks(HVTextView& view)
    {
        m_token = platform::NotificationCenter::defaultCenter().addObserver(
            &view, QLatin1String(controls::kTextStorageDidProcessEditingNotification), &view,
            [this](const platform::Notification& notification) {
                masks.append(notification.userInfo.value(QLatin1String(controls::kTextStorageEditedMaskKey)).toInt());
            });
    }
    ~EditedMasks() { platform::NotificationCenter::defaultCenter().removeObserverToken(m_token); }

    // One entry for each notification, in order, so the length tells how many edits were posted.
    QList<int> masks;

private:
    platform::ObserverToken m_token = 0;
};

// "Hello world" in the family at 12 points.
void fillView(HVTextView& view)
{
    TXTextAttributes attributes;
    attributes.setFontFamily(kFamily);
    attributes.setFontSize(12);
    view.setAttributedString(TXAttributedString(QStringLiteral("Hello world"), attributes));
}

TXTextAttributes attributesAt(const HVTextView& view, int index)
{
    return view.attributedString().attributesAtIndex(index);
}

} // namespace

TEST(HVTextViewFace, EachSetterChangesOnlyTheSelectionInOneStepAndPostsAnAttributesEdit)
{
    // The first function makes the change; the second tells whether the attributes at one index
    // show it. The same check is used inside and outside the selection, so it must be false for
    // the text as filled.
    struct Case {
        const char* name;
        std::function<void(HVTextView&)> set;
        std::function<bool(const TXTextAttributes&)> took;
    };
    const Case cases[] = {
        {"face", [](HVTextView& v) { v.setTextFontFace(QStringLiteral("DejaVuSans-Bold")); },
         [](const TXTextAttributes& a) { return a.fontStyleName() == QStringLiteral("Bold") && a.isBold(); }},
        {"kern", [](HVTextView& v) { v.setTextKern(1.5); },
         [](const TXTextAttributes& a) { return a.has(TXTextAttributeKey::Kern) && a.kern() == 1.5; }},
        {"capitalisation", [](HVTextView& v) { v.setTextCapitalization(int(QFont::SmallCaps)); },
         [](const TXTextAttributes& a) { return a.capitalization() == int(QFont::SmallCaps); }},
        {"bold", [](HVTextView& v) { v.setTextBold(true); }, [](const TXTextAttributes& a) { return a.isBold(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HVTextView view;
        fillView(view);
        const TXAttributedString before = view.attributedString();
        // Location 6 and length 5 select world. Index 8, checked below, lies inside it and index 2
        // lies in Hello.
        view.setSelectedRange(TXTextRange{6, 5});
        // Created after the text is filled and selected, so only the setter's own notifications
        // are collected.
        EditedMasks edits(view);
        c.set(view);
        EXPECT_TRUE(c.took(attributesAt(view, 8)));
        EXPECT_FALSE(c.took(attributesAt(view, 2))) << "outside the selection nothing changes";
        ASSERT_FALSE(edits.masks.isEmpty());
        // Equality rules out a mask that also reports changed characters.
        for (const int mask : edits.masks)
            EXPECT_EQ(mask, controls::kTextStorageEditedAttributes);
        // A single undo has to bring back the whole earlier text with its attributes, so a setter
        // that left two steps would fail here.
        view.document()->undo();
        EXPECT_EQ(view.attributedString(), before) << "one undo step";
    }
}

TEST(HVTextViewFace, NoKernGoesBackToTheFontsOwnAndUnknownValuesChangeNothing)
{
    HVTextView view;
    fillView(view);
    view.setSelectedRange(TXTextRange{0, 11});
    // A kern is set first so that there is something for the empty value to remove. The attribute
    // must be gone and not merely zero, since a kern of 0 is a value of its own.
    view.setTextKern(2);
    view.setTextKern(std::nullopt);
    EXPECT_FALSE(attributesAt(view, 3).has(TXTextAttributeKey::Kern));

    const TXAttributedString before = view.attributedString();
    // Starts after the kern changes above, so the list stays empty only if the three refused calls
    // post nothing.
    EditedMasks edits(view);
    view.setTextFontFace(QStringLiteral("NoSuchFace-Regular"));
    // QFont's capitalisation values run from 0 to 4, so 7 names none of them.
    view.setTextCapitalization(7);
    // NaN is unequal even to itself, so a plain comparison with the old value would take it for a
    // change; it has to be refused as such.
    view.setTextKern(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(view.attributedString(), before);
    EXPECT_TRUE(edits.masks.isEmpty());
}

TEST(HVTextViewFace, BoldAfterANamedFaceLetsTheFaceGo)
{
    HVTextView view;
    fillView(view);
    view.setSelectedRange(TXTextRange{0, 5});
    view.setTextFontFace(QStringLiteral("DejaVuSans-Bold"));
    // The face set above is itself bold. If its style name stayed, the text would still name the
    // Bold face after bold is turned off.
    view.setTextBold(false);
    const TXTextAttributes plain = attributesAt(view, 1);
    EXPECT_FALSE(plain.has(TXTextAttributeKey::FontStyleName));
    EXPECT_FALSE(plain.isBold());
}

TEST(HVTextViewFace, TypingPostsACharactersEdit)
{
    HVTextView view;
    fillView(view);
    // A length of 0 is a caret, here between Hello and the space.
    view.setSelectedRange(TXTextRange{5, 0});
    EditedMasks edits(view);
    QTest::keyClicks(&view, QStringLiteral("ab"));
    EXPECT_EQ(view.string(), QStringLiteral("Helloab world"));
    // Two keys give two notifications, one for each letter, and neither reports changed
    // attributes.
    EXPECT_EQ(edits.masks, (QList<int>{controls::kTextStorageEditedCharacters, controls::kTextStorageEditedCharacters}));

    // A letter typed over one as long changes the characters too.
    edits.masks.clear();
    view.setSelectedRange(TXTextRange{0, 1});
    // H becomes J and the text stays 13 characters long, so comparing lengths would not reveal the
    // edit.
    QTest::keyClicks(&view, QStringLiteral("J"));
    EXPECT_EQ(view.string(), QStringLiteral("Jelloab world"));
    ASSERT_FALSE(edits.masks.isEmpty());
    // Only the last mask is checked, so other notifications may come before it.
    EXPECT_EQ(edits.masks.last(), controls::kTextStorageEditedCharacters);

    edits.masks.clear();
    fillView(view);
    ASSERT_FALSE(edits.masks.isEmpty());
    EXPECT_EQ(edits.masks.last(), controls::kTextStorageEditedCharacters) << "a new text";
}

TEST(HVTextViewFace, AFamilysMembersCarryPostScriptNamesAndTraits)
{
    const QList<controls::FontMember> members = FontManager::sharedFontManager()->availableMembersOfFontFamily(kFamily);
    // Stops the test on a wrong count, because the lines below index both members. The order is
    // fixed too: Book, then Bold.
    ASSERT_EQ(members.size(), 2) << "the tests' fonts hold the family's Book and Bold faces";
    EXPECT_EQ(members[0].postScriptName, QStringLiteral("DejaVuSans"));
    EXPECT_EQ(members[0].faceName, QStringLiteral("Book"));
    EXPECT_EQ(members[0].weight, 400);
    EXPECT_EQ(members[0].traits, 0);
    EXPECT_EQ(members[1].postScriptName, QStringLiteral("DejaVuSans-Bold"));
    EXPECT_EQ(members[1].traits, FontManager::kBoldTrait);
    EXPECT_TRUE(FontManager::sharedFontManager()->availableMembersOfFontFamily(QStringLiteral("No Such Family")).isEmpty());
}

TEST(HVTextViewFace, RecentFamiliesKeepTheTenNewestFirstWithoutRepeats)
{
    tavlo::test::KeptDefaults kept({QLatin1String(controls::kRecentlyUsedFontFamiliesDefault)});
    // Twelve families are two more than the list keeps, so Family 0 and Family 1 drop out.
    for (int i = 0; i < 12; ++i)
        FontManager::noteRecentlyUsedFontFamily(QStringLiteral("Family %1").arg(i));
    // Family 5 is already in the list and must move to the front instead of appearing twice.
    FontManager::noteRecentlyUsedFontFamily(QStringLiteral("Family 5"));
    // An empty name must not be recorded; otherwise it would now stand first.
    FontManager::noteRecentlyUsedFontFamily(QString());
    QStringList expected = {QStringLiteral("Family 5")};
    // The loop ends on the list's size and not on i. It gives 5, 11, 10, 9, 8, 7, 6, 4, 3, 2,
    // skipping 5 the second time.
    for (int i = 11; expected.size() < 10; --i) {
        if (i != 5)
            expected.append(QStringLiteral("Family %1").arg(i));
    }
    EXPECT_EQ(FontManager::recentlyUsedFontFamilies(), expected);

    // A family chosen in the font panel is one the user used.
    FontManager* manager = FontManager::sharedFontManager();
    manager->orderFrontFontPanel(nullptr);
    QFont serif(QStringLiteral("DejaVu Serif"));
    // Keeps the panel's present size, so the choice differs in family and not in size.
    serif.setPointSizeF(manager->fontPanel()->currentFont().pointSizeF());
    manager->fontPanel()->setCurrentFont(serif);
    manager->fontPanel()->hide();
    EXPECT_EQ(FontManager::recentlyUsedFontFamilies().value(0), QStringLiteral("DejaVu Serif"));
    // The new family pushes out the oldest, Family 2, and the list stays at ten.
    EXPECT_EQ(FontManager::recentlyUsedFontFamilies().size(), 10);
}
