// The notes window's title for each kind of asset, and how a figure's text
// is brought to one short line for it.
#include "inspector/NotesInspectorController.h"

#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetTypes.h"

#include <gtest/gtest.h>

namespace {

using inspector::NotesInspectorController;

// One row of the title table. The type and the asset title make the asset, and the figure text is
// passed beside it. Organizer kinds take their title from the asset and ignore the figure text, as
// the "x" in the idea space row shows; figures use the text alone. The name becomes part of the
// test's name, so GoogleTest requires it to be unique and made of letters, digits or underscores.
struct TitleCase {
    const char* name;
    QString type;
    QString assetTitle;
    QString figureText;
    QString expected;
};

class NotesWindowTitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(NotesWindowTitleTest, FollowsTheKindOfAsset)
{
    const TitleCase& c = GetParam();
    const auto asset = tavlocore::TXAsset::create(c.type);
    asset->setTitle(c.assetTitle);
    EXPECT_EQ(NotesInspectorController::notesWindowTitle(asset.get(), c.figureText), c.expected);
}

// 25 characters is the longest text shown whole. The 46 of the other one are cut to the first 21,
// ending in "fox j", with three dots added.
const QString k25 = QStringLiteral("abcdefghijklmnopqrstuvwxy");
const QString k46 = QStringLiteral("The quick brown fox jumps over the lazy dog!!!");

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotesWindowTitleTest,
    testing::Values(
        TitleCase{"IdeaSpace", tavlocore::kTXAssetTypeOrganizerIdeaSpace, QStringLiteral("Plans"), QStringLiteral("x"),
                  QStringLiteral("Notes for Idea Space \"Plans\"")},
        TitleCase{"Folder", tavlocore::kTXAssetTypeOrganizerFolder, QStringLiteral("Box"), QString(),
                  QStringLiteral("Notes for Folder \"Box\"")},
        TitleCase{"Document", tavlocore::kTXAssetTypeOrganizerDocument, QStringLiteral("Report.pdf"), QString(),
                  QStringLiteral("Notes for Organizer Document \"Report.pdf\"")},
        TitleCase{"Section", tavlocore::kTXAssetTypeOrganizerSection, QStringLiteral("Work"), QString(),
                  QStringLiteral("Notes for Section \"Work\"")},
        TitleCase{"FigureWithoutText", tavlocore::kTXAssetTypeFigureText, QString(), QString(),
                  QStringLiteral("Figure Notes")},
        TitleCase{"FigureOfWhiteSpace", tavlocore::kTXAssetTypeFigureText, QString(), QStringLiteral(" \n\t "),
                  QStringLiteral("Figure Notes")},
        TitleCase{"FigureOf25Characters", tavlocore::kTXAssetTypeFigureText, QString(), k25,
                  QStringLiteral("Notes for Figure \"%1\"").arg(k25)},
        TitleCase{"FigureOf46Characters", tavlocore::kTXAssetTypeFigureText, QString(), k46,
                  QStringLiteral("Notes for Figure \"The quick brown fox j...\"")}),
    [](const testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

// A null asset is valid input and wins over the figure text, giving the plain title of a window
// with nothing inspected.
TEST(NotesWindowTitle, WithoutAnAssetIsNotes)
{
    EXPECT_EQ(NotesInspectorController::notesWindowTitle(nullptr, QStringLiteral("ignored")), QStringLiteral("Notes"));
}

TEST(NotesWindowTitle, FigureTextIsOneTrimmedLineCutFrom26Characters)
{
    struct Case {
        QString text;
        QString expected;
    };
    const QString k26 = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    // A line break of either kind, the pair CR LF or a paragraph separator becomes one space. From
    // 26 code units on, the first 21 are kept and three dots follow. The padded case has 31
    // characters but 25 after trimming, so it stays whole; the emoji's 2 units and 24 letters make
    // 26, which leaves the emoji and 19 letters.
    const Case cases[] = {
        {QStringLiteral("  Two\nlines  "), QStringLiteral("Two lines")},
        {QStringLiteral("CR LF\r\nand CR\rend"), QStringLiteral("CR LF and CR end")},
        {QStringLiteral("para\u2029graph"), QStringLiteral("para graph")},
        {k26, QStringLiteral("abcdefghijklmnopqrstu...")},
        {k26.left(25), k26.left(25)},
        // Trimmed before it is measured.
        {QStringLiteral("   ") + k26.left(25) + QStringLiteral("   "), k26.left(25)},
        // UTF-16 code units: an emoji counts twice.
        {QStringLiteral("\U0001F600") + k26.left(24), QStringLiteral("\U0001F600") + k26.left(19) + QStringLiteral("...")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NotesInspectorController::shortenedFigureText(c.text), c.expected) << c.text.toStdString();
}

} // namespace
