// How figures show their tags by the user's tag display options: capsules in
// the flags row, inline tags' adornments, and inline meta left out of texts.
#include "TXProjectTestSupport.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXFlagLocation.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/render/TXFigureFlags.h"
#include "tavlocore/render/TXFigureRenderer.h"
#include "tavlocore/render/TXTextLayoutCache.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include "platform/UserDefaults.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace tavlocore;
using namespace projecttest;

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Every option the tests here set has to be listed, since clear() removes only these keys. The
// defaults are shared, so a key left out would carry its value into later tests.
const QString kKeys[] = {kTXPreferencesShowTagCapsulesIfNoColor, kTXPreferencesUppercaseTagCapsules,
                         kTXPreferencesFlagsShowInlineTags, kTXPreferencesHideInlineMeta};

// A text figure in a saved project's idea space, a coloured set, a set
// without colour and a keyword.
struct TagDisplayProject : SavedProject {
    // The coloured set holds one tag for each case: a plain name that can become a capsule, one
    // with an emoji that counts as a picture, and one too long for any capsule. Emoji and colour
    // decide between picture and capsule, so changing them here changes what the tables below
    // expect.
    TagDisplayProject()
        : SavedProject(QStringLiteral("Tag Display"))
    {
        coloured = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Status"));
        coloured->setColor(QColor(20, 90, 200));
        coloured->addTag(TXAssetTag::assetTagWithNameImage(QStringLiteral("Very Urgent")));
        coloured->addTag(TXAssetTag::assetTagWithNameImage(QStringLiteral("Starred")));
        coloured->tagWithName(QStringLiteral("Starred"))->setEmoji(QStringLiteral("*"));
        coloured->addTag(TXAssetTag::assetTagWithNameImage(
            QStringLiteral("A name far too long to fit into any capsule of the flags row")));
        project->addProjectTagSet(coloured);
        plain = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Area"));
        plain->addTag(TXAssetTag::assetTagWithNameImage(QStringLiteral("Home")));
        project->addProjectTagSet(plain);
        keyword = project->assetLibrary()->addTagWithName(QStringLiteral("Idea"));
        figure = TXTextFigure::create();
        figure->setBounds(QRectF(100, 100, 120, 40));
        drawing->topLayer()->addFigure(figure);
    }

    // Looks in the coloured set, then in the plain one, then at the keyword, and gives null for an
    // unknown name.
    TXAssetTagPointer tag(const QString& name) const
    {
        for (const auto& set : {coloured, plain})
            if (const auto found = set->tagWithName(name))
                return found;
        return keyword->name() == name ? keyword : nullptr;
    }

    // Replaces all tags of the figure rather than adding to them. Each name must be one that tag()
    // finds, because the result is dereferenced unchecked.
    void tagWith(const QStringList& names)
    {
        QSet<QString> uuids;
        for (const QString& name : names)
            uuids.insert(tag(name)->uuid());
        figure->setTagUUIDs(uuids);
    }

    // The flags are worked out anew at each call, so a test that changes an option has to ask
    // again. The kind is compared as well as the data because the row also holds flags that are
    // not tags, such as rating and checkmark. Null means that the tag has no flag at all, which
    // differs from a flag with an empty capsule title.
    TXFlagPointer tagFlag(const QString& name) const
    {
        for (const auto& flag : TXFigureFlags::flagsForFigure(figure))
            if (flag->flagUUID() == kTXFlagUUIDTag && flag->data().toString() == tag(name)->uuid())
                return flag;
        return nullptr;
    }

    TXAssetTagSetPointer coloured, plain;
    TXAssetTagPointer keyword;
    std::shared_ptr<TXTextFigure> figure;
};

class TXTagDisplay : public testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    void clear()
    {
        // Removing a key is not the same as storing false or 0: it brings back the built-in
        // default, which the inline tag test checks as a case of its own.
        for (const QString& key : kKeys)
            defaults().removeObjectForKey(key);
        // The folder name has to match the one TagDisplayProject passes to SavedProject.
        QDir(packagetest::packagePath(QStringLiteral("Tag Display"))).removeRecursively();
    }
};

// Works out the expected width apart from the flag itself: the title's advance plus 0.8 of a flag,
// but at least one flag and at most the widest capsule. With a flag size of 10, an advance of 30
// gives 38, while an advance of 1 gives 9 and is raised to 10. Font and layout device have to be
// those used for the flags, as text measures differ between devices.
qreal capsuleWidthOf(const TXBaseFigure& figure, const QString& title)
{
    const qreal size = figure.effectiveFlagSize();
    const QFontMetricsF metrics(TXFigureFlags::capsuleFontOfFigure(figure), textLayoutDevice());
    return std::clamp(metrics.horizontalAdvance(title) + 0.8 * size, size,
                      TXFigureFlags::kMaximumCapsuleWidthInFlags * size);
}

} // namespace

TEST_F(TXTagDisplay, TagsWithoutPicturesShowAsCapsulesByTheOptions)
{
    TagDisplayProject shown;
    shown.tagWith({"Very Urgent", "Starred", "Home", "Idea"});
    const QColor grey = TXFigureFlags::capsuleGreyColor();
    struct Case {
        const char* what;
        bool greyCapsules;
        bool uppercase;
        const char* tag;
        const char* title; // empty: a picture
        QColor colour;
    };
    // A tag with an emoji stays a picture even when grey capsules are asked for. Home and Idea
    // have no colour to use, so they turn into capsules only with the grey option. Upper case
    // changes the capsule title, not whether there is a capsule.
    const Case cases[] = {
        {"a coloured set's tag", false, false, "Very Urgent", "Very Urgent", shown.coloured->color()},
        {"upper case", false, true, "Very Urgent", "VERY URGENT", shown.coloured->color()},
        {"a tag with an emoji", false, false, "Starred", "", {}},
        {"a set without colour", false, false, "Home", "", {}},
        {"a set without colour, grey asked for", true, false, "Home", "Home", grey},
        {"a keyword", false, false, "Idea", "", {}},
        {"a keyword, grey and upper case", true, true, "Idea", "IDEA", grey},
        {"an emoji, grey asked for", true, false, "Starred", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both options are written for every row, so none inherits a value from the row before.
        defaults().setBoolForKey(c.greyCapsules, kTXPreferencesShowTagCapsulesIfNoColor);
        defaults().setBoolForKey(c.uppercase, kTXPreferencesUppercaseTagCapsules);
        const TXFlagPointer flag = shown.tagFlag(QString::fromUtf8(c.tag));
        ASSERT_TRUE(flag);
        EXPECT_EQ(flag->capsuleTitle(), QString::fromUtf8(c.title));
        const qreal size = shown.figure->effectiveFlagSize();
        EXPECT_EQ(flag->bounds().height(), size);
        // A picture is as wide as it is high. Such rows give no colour, so the capsule checks are
        // skipped.
        if (flag->capsuleTitle().isEmpty()) {
            EXPECT_EQ(flag->bounds().width(), size);
            continue;
        }
        EXPECT_EQ(flag->capsuleColor(), c.colour);
        // The title measured is the one shown, so "VERY URGENT" is expected to need the width of
        // its capitals.
        EXPECT_DOUBLE_EQ(flag->bounds().width(), capsuleWidthOf(*shown.figure, flag->capsuleTitle()));
        // The tooltip keeps the tag's own spelling even when the capsule is in upper case.
        EXPECT_EQ(flag->tooltip(), QStringLiteral("#") + shown.tag(QString::fromUtf8(c.tag))->metaString());
    }
}

TEST_F(TXTagDisplay, ALongNameIsCutToTheWidestCapsule)
{
    TagDisplayProject shown;
    const QString name = QStringLiteral("A name far too long to fit into any capsule of the flags row");
    shown.tagWith({name});
    const TXFlagPointer flag = shown.tagFlag(name);
    ASSERT_TRUE(flag);
    const qreal widest = TXFigureFlags::kMaximumCapsuleWidthInFlags * shown.figure->effectiveFlagSize();
    // A limit and not an exact width, since cutting off whole characters seldom fills the capsule
    // to its edge.
    EXPECT_LE(flag->bounds().width(), widest);
    EXPECT_NE(flag->capsuleTitle(), name);
    // The cut is marked by a single ellipsis character, not by three full stops.
    EXPECT_TRUE(flag->capsuleTitle().endsWith(QChar(0x2026))) << flag->capsuleTitle().toStdString();
}

TEST_F(TXTagDisplay, CapsulesTakeTheirRoomInTheRowAndTheAreaHoldsItEverywhere)
{
    TagDisplayProject shown;
    // The grey option turns Home into a capsule too, so the row mixes two wide flags with the
    // square one of Starred.
    defaults().setBoolForKey(true, kTXPreferencesShowTagCapsulesIfNoColor);
    shown.tagWith({"Very Urgent", "Starred", "Home"});
    shown.figure->setRating(2);
    shown.figure->setCheckmarkVisible(true);
    // Twelve positions, from 0 to 330.
    for (int location = 0; location < 360; location += 30) {
        SCOPED_TRACE(location);
        shown.figure->setFlagLocation(location);
        const TXFlagList flags = TXFigureFlags::flagsForFigure(shown.figure);
        // Three tags, the rating and the checkmark: a rating of 2 is still one flag. Fatal because
        // the loop relies on the count.
        ASSERT_EQ(flags.size(), 5u);
        const QRectF area = TXFigureFlags::flagAreaOfFigure(*shown.figure);
        for (size_t i = 0; i < flags.size(); ++i) {
            EXPECT_TRUE(area.contains(flags[i]->bounds()));
            EXPECT_TRUE(TXFigureRenderer::drawingBoundsOfFigure(*shown.figure).contains(flags[i]->bounds()));
            // Widths differ, so each flag has to start from the right edge of the one before.
            // Placing flags by index times flag size would make them overlap a capsule.
            if (i > 0)
                EXPECT_DOUBLE_EQ(flags[i]->bounds().left(), flags[i - 1]->bounds().right() + TXFigureFlags::kFlagSpacing);
            // Asking at each centre shows that hit testing uses the same uneven widths as the
            // layout. The hit is compared by its data, not by pointer.
            const auto hit = TXFigureFlags::flagOfFigureAtPoint(shown.figure, flags[i]->bounds().center());
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->data(), flags[i]->data());
        }
    }
}

TEST_F(TXTagDisplay, ACapsuleIsPaintedInItsColourWithinItsBounds)
{
    TagDisplayProject shown;
    shown.tagWith({"Very Urgent"});
    const TXFlagPointer flag = shown.tagFlag(QStringLiteral("Very Urgent"));
    ASSERT_TRUE(flag);
    // A picture here would make the colour check below meaningless.
    ASSERT_FALSE(flag->capsuleTitle().isEmpty());
    QImage page(400, 300, QImage::Format_ARGB32_Premultiplied);
    // On a transparent page, any pixel with alpha was painted by the flags. The figure itself is
    // not drawn.
    page.fill(Qt::transparent);
    QPainter painter(&page);
    TXFigureFlags::drawFlagsOfFigure(painter, *shown.figure);
    // Painting has to be finished before the pixels are read.
    painter.end();
    const QRectF bounds = flag->bounds();
    // In the rounded end, left of the title.
    const QPoint inEnd(int(bounds.left() + bounds.height() * 0.25), int(bounds.center().y()));
    EXPECT_EQ(QColor(page.pixel(inEnd)).rgb(), shown.coloured->color().rgb());
    // A pixel counts as inside if it merely touches the bounds, because smoothed edges colour
    // pixels that are only partly covered: a capsule starting at 100.5 also tints pixel 100. The
    // first stray pixel ends the test instead of reporting thousands.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qAlpha(page.pixel(x, y)) != 0)
                ASSERT_TRUE(bounds.intersects(QRectF(x, y, 1, 1))) << "painted off the capsule at " << x << "," << y;
}

TEST_F(TXTagDisplay, InlineTagsAreAdornedAsTheOptionSays)
{
    TagDisplayProject shown;
    // The words name the tags, whatever their spaces.
    shown.figure->setActiveText(TXAttributedString(QStringLiteral("Call back #Status/VeryUrgent #Status/Starred")));
    // Home is on the figure but not in its text, so it is no inline tag and the option must leave
    // it alone.
    shown.tagWith({"Very Urgent", "Starred", "Home"});
    ASSERT_EQ(shown.figure->inlineTagUUIDs().size(), 2);
    struct Case {
        const char* what;
        // No value means the key is absent, which has to be told apart from a stored 0.
        std::optional<int> option;
        bool urgentShown;
        bool urgentCapsule;
        bool starredShown;
    };
    // Unset behaves like 1, not like 0. Very Urgent has no emoji, so it changes from an untitled
    // flag at 1 to a capsule at 2, while Starred keeps its picture in both.
    const Case cases[] = {
        {"unset: pictures only", std::nullopt, true, false, true},
        {"0: no adornment", 0, false, false, false},
        {"1: pictures only", 1, true, false, true},
        {"2: pictures, else capsules", 2, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.option)
            defaults().setIntegerForKey(*c.option, kTXPreferencesFlagsShowInlineTags);
        else
            defaults().removeObjectForKey(kTXPreferencesFlagsShowInlineTags);
        const TXFlagPointer urgent = shown.tagFlag(QStringLiteral("Very Urgent"));
        EXPECT_EQ(bool(urgent), c.urgentShown);
        if (urgent)
            EXPECT_EQ(!urgent->capsuleTitle().isEmpty(), c.urgentCapsule);
        const TXFlagPointer starred = shown.tagFlag(QStringLiteral("Starred"));
        EXPECT_EQ(bool(starred), c.starredShown);
        if (starred)
            EXPECT_TRUE(starred->capsuleTitle().isEmpty());
        // A tag not written in the text keeps its flag.
        EXPECT_TRUE(shown.tagFlag(QStringLiteral("Home")));
    }
}

TEST_F(TXTagDisplay, HiddenInlineMetaLeavesTheDrawnTextAndFrameButNotTheText)
{
    TagDisplayProject shown;
    const QString written = QStringLiteral("Call #Status/Starred and @Anna today");
    // The frame has to follow the text for the width comparisons below to mean anything.
    shown.figure->setAutoSizing(true);
    shown.figure->setActiveText(TXAttributedString(written));
    shown.figure->updateBounds();
    // Measured while the option is still unset, so this is the width with all words drawn.
    const qreal fullWidth = shown.figure->bounds().width();

    struct Case {
        const char* text;
        const char* shown;
    };
    // A hidden word takes one neighbouring space with it, so "Call #Status/Starred and" closes up
    // to "Call and". "#Red" goes although no such tag exists in the project. A lone hash, a hash
    // after a character and an @ inside a word are ordinary text, and where nothing is hidden the
    // outer spaces stay.
    const Case cases[] = {
        {"Call #Status/Starred and @Anna today", "Call and today"},
        {"#Red first", "first"},
        {"No meta here", "No meta here"},
        {"  Spaced # and 5# stay  ", "  Spaced # and 5# stay  "},
        {"Mail me@home.example", "Mail me@home.example"},
        {"", ""},
    };
    defaults().setBoolForKey(true, kTXPreferencesHideInlineMeta);
    for (const Case& c : cases) {
        shown.figure->setActiveText(TXAttributedString(QString::fromUtf8(c.text)));
        EXPECT_EQ(shown.figure->displayedText().string(), QString::fromUtf8(c.shown)) << c.text;
        EXPECT_EQ(shown.figure->activeText().string(), QString::fromUtf8(c.text)) << "the text keeps its words";
    }

    // The loop ended with an empty text, so the original is put back before measuring.
    shown.figure->setActiveText(TXAttributedString(written));
    shown.figure->updateBounds();
    EXPECT_LT(shown.figure->bounds().width(), fullWidth) << "the frame fits the text as drawn";
    defaults().setBoolForKey(false, kTXPreferencesHideInlineMeta);
    // The displayed text follows the option without the text being set again; the frame is
    // measured after another updateBounds().
    EXPECT_EQ(shown.figure->displayedText().string(), written);
    shown.figure->updateBounds();
    EXPECT_EQ(shown.figure->bounds().width(), fullWidth);
}
