#include "tavlocore/links/TXBaseJumpTarget.h"

#include "platform/PropertyList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QVariantList>

#include <functional>

using tavlocore::TXBaseJumpTarget;
using tavlocore::TXTextRange;

namespace {

// The letters are upper case because targets keep UUIDs that way; tests pass lower-case forms in
// and compare the results with these constants.
const QString kProject = QStringLiteral("0F8E6C1A-3B2D-4E5F-9A7B-1C2D3E4F5A6B");
const QString kItem = QStringLiteral("A1B2C3D4-E5F6-4789-ABCD-EF0123456789");
const QString kFigure = QStringLiteral("11111111-2222-4333-8444-555555555555");

// QUrl parses tolerantly by default, so odd text either reaches the decoder in some form or
// becomes an invalid URL. The tests for bad links expect no target in both cases.
QUrl link(const QString& text)
{
    return QUrl(text);
}

// Each test calls make for a target of its own, as some go on to change it by clearing the project
// or setting a title.
struct TargetCase {
    const char* name;
    std::function<TXBaseJumpTarget()> make;
};

std::vector<TargetCase> placeCases()
{
    return {
        {"ProjectItemFigure",
         [] {
             // The fullest place: path, item and figure come from the factory, and the project's
             // UUID is set afterwards.
             auto t = TXBaseJumpTarget::jumpTargetWithProjectURLOrganizerItemAssetUUIDFigureUUID(
                 QUrl::fromLocalFile(QStringLiteral("/home/ann/Projects/Plans.tavlo")), kItem, kFigure);
             t.setProjectUUID(kProject);
             return t;
         }},
        {"PathNeedingEscapes",
         [] {
             // The path holds characters that have a meaning in URLs, and others outside ASCII.
             // The literal %20 has to come back as those three characters and not as a space, so
             // the percent sign itself must be escaped.
             auto t = TXBaseJumpTarget::jumpTargetWithProjectURL(
                 QUrl::fromLocalFile(QStringLiteral("/home/ann/A #1 ?&=+%20 Ünïcode.tavlo")));
             t.setOrganizerItemAssetUUID(kItem);
             return t;
         }},
        {"ProjectUUIDOnly",
         [] {
             TXBaseJumpTarget t;
             t.setProjectUUID(kProject);
             return t;
         }},
        {"ProjectPathOnly",
         [] { return TXBaseJumpTarget::jumpTargetWithProjectURL(QUrl::fromLocalFile(QStringLiteral("/p/x.tavlo"))); }},
        {"WelcomeProject",
         [] {
             // The welcome project has a fixed name in place of a file location. It is therefore
             // set as a path, and projectURL stays empty for it.
             auto t = TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(kItem);
             t.setProjectPath(QString::fromLatin1(TXBaseJumpTarget::kWelcomeProjectPath));
             return t;
         }},
        {"ItemWithPoint",
         [] { return TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUIDPoint(kItem, QPointF(-12.25, 3e5)); }},
        {"FigurePageRange",
         [] {
             // Adds a page and a range of length 0 at 120. An empty range is a valid value and
             // must survive the trip rather than count as no range.
             auto t = TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUIDFigureUUID(kItem, kFigure);
             t.setNumber(7);
             t.setRange(TXTextRange{120, 0});
             return t;
         }},
        {"FigureOnly", [] { return TXBaseJumpTarget::jumpTargetWithFigureUUID(kFigure); }},
        {"ItemByTitle",
         [] { return TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetTitle(QStringLiteral("Q&A = 50% + more #2")); }},
        {"Wikilink",
         [] {
             // The slash is part of the title and must not be read as a separator when the link is
             // decoded.
             TXBaseJumpTarget t;
             t.setWikilinkTitle(QStringLiteral("Ideas/Later"));
             return t;
         }},
    };
}

} // namespace

// Sends each link through its fully encoded text and back, as happens when a link is pasted, so
// the escaping has to hold outside QUrl as well. The fields are compared one by one besides the
// whole target, which shows at once which of them was lost.
TEST(TXBaseJumpTargetHyperlink, AbsoluteFormRoundTripsEveryPlace)
{
    for (const auto& c : placeCases()) {
        SCOPED_TRACE(c.name);
        const TXBaseJumpTarget original = c.make();
        const QUrl encoded = original.encodedAsHyperlinkURL();
        ASSERT_TRUE(encoded.toString().startsWith(QStringLiteral("tavlo://")));
        const auto decoded = TXBaseJumpTarget::jumpTargetFromHyperlink(QUrl(encoded.toString(QUrl::FullyEncoded)));
        // An assertion, since reading an empty optional on the following lines would be undefined
        // behaviour.
        ASSERT_TRUE(decoded.has_value()) << encoded.toString().toStdString();
        EXPECT_EQ(*decoded, original);
        EXPECT_EQ(decoded->projectUUID(), original.projectUUID());
        EXPECT_EQ(decoded->projectPath(), original.projectPath());
        EXPECT_EQ(decoded->projectURL(), original.projectURL());
        EXPECT_EQ(decoded->organizerItemAssetUUID(), original.organizerItemAssetUUID());
        EXPECT_EQ(decoded->figureUUID(), original.figureUUID());
        // A decoded target remembers the link it came from, in addition to the fields read from
        // it.
        EXPECT_EQ(decoded->originalHyperlinkURL(), QUrl(encoded.toString(QUrl::FullyEncoded)));
        EXPECT_FALSE(decoded->isActionJump());
    }
}

// The relative form is made while the target still has its project. The project is then cleared
// from the target to get the expected result, which shows that the encoder left out the project
// and nothing else.
TEST(TXBaseJumpTargetHyperlink, RelativeFormDropsOnlyTheProject)
{
    for (const auto& c : placeCases()) {
        SCOPED_TRACE(c.name);
        TXBaseJumpTarget original = c.make();
        const QUrl relative = original.encodedAsRelativeHyperlinkURL();
        original.clearProject();
        // Taken by cases such as ProjectPathOnly: without the project they name nothing, so both
        // forms are empty.
        if (original.encodedAsHyperlinkURL().isEmpty()) {
            EXPECT_TRUE(relative.isEmpty()) << "a project alone has no relative form";
            continue;
        }
        // With nothing between the slashes and the question mark, the link names no project and
        // refers to whichever is current.
        EXPECT_TRUE(relative.toString().startsWith(QStringLiteral("tavlo://?")));
        const auto decoded = TXBaseJumpTarget::jumpTargetFromHyperlink(relative);
        ASSERT_TRUE(decoded.has_value()) << relative.toString().toStdString();
        EXPECT_TRUE(decoded->isJumpProjectUnspecified());
        EXPECT_EQ(*decoded, original);
    }
}

// UUIDs are matched regardless of case but stored in upper case, so that later comparisons can be
// plain ones. The part after the host becomes an absolute path, /a.tavlo, and is also recorded as
// the last known path.
TEST(TXBaseJumpTargetHyperlink, DecodesUUIDsOfAnyCaseToUpperCase)
{
    const auto decoded = TXBaseJumpTarget::jumpTargetFromHyperlink(
        link(QStringLiteral("tavlo://project/a.tavlo?uuid=%1&item=%2").arg(kProject.toLower(), kItem.toLower())));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->projectUUID(), kProject);
    EXPECT_EQ(decoded->organizerItemAssetUUID(), kItem);
    EXPECT_EQ(decoded->lastKnownProjectPath(), QStringLiteral("/a.tavlo"));

    // Accepted although its path lacks the .tavlo ending. It names a project, yet there is no file
    // behind it, so no file URL is given.
    const auto welcome = TXBaseJumpTarget::jumpTargetFromHyperlink(link(QStringLiteral("tavlo://project/welcome")));
    ASSERT_TRUE(welcome.has_value());
    EXPECT_TRUE(welcome->isWelcomeProject());
    EXPECT_EQ(welcome->projectPath(), QStringLiteral("/welcome"));
    EXPECT_TRUE(welcome->projectURL().isEmpty());
}

// An action names no item and no figure; the target carries the link itself and encodes back to
// exactly that link.
TEST(TXBaseJumpTargetHyperlink, ActionLinksAreActionsInTheCurrentProject)
{
    const QUrl action = link(QStringLiteral("tavlo://?action=check&i=3"));
    const auto decoded = TXBaseJumpTarget::jumpTargetFromHyperlink(action);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_TRUE(decoded->isActionJump());
    EXPECT_TRUE(decoded->isJumpProjectUnspecified());
    EXPECT_TRUE(decoded->organizerItemAssetUUID().isEmpty());
    EXPECT_TRUE(decoded->figureUUID().isEmpty());
    EXPECT_EQ(decoded->originalHyperlinkURL(), action);
    EXPECT_EQ(decoded->encodedAsHyperlinkURL(), action);

    // Differs from the first link in its last digit alone. With all place fields empty, equality
    // has to take the link into account, or any two actions would be equal.
    const auto other = TXBaseJumpTarget::jumpTargetFromHyperlink(link(QStringLiteral("tavlo://?action=check&i=4")));
    ASSERT_TRUE(other.has_value());
    EXPECT_FALSE(*decoded == *other);
}

// These share the scheme but are commands to the application. They must give no target, so that a
// caller doesn't take them for jumps; this includes the bare prefix defaults- and the longer word
// searchall.
TEST(TXBaseJumpTargetHyperlink, ApplicationCommandsAreNotTargets)
{
    for (const char* text : {"tavlo://defaults-write?Some%20Key=1", "tavlo://defaults-delete?Some%20Key",
                             "tavlo://defaults-?x=1", "tavlo://search?query=tag:urgent", "tavlo://searchall"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(TXBaseJumpTarget::jumpTargetFromHyperlink(link(QString::fromLatin1(text))).has_value());
    }
}

// One bad part is enough to refuse the whole link, even if the rest names a valid place. Most
// entries break a single rule in an otherwise good link: the form of a UUID, an unknown or
// repeated key, a missing value, a number out of range, a path with odd segments. When the decoder
// gains a rule, add a link that breaks it here.
TEST(TXBaseJumpTargetHyperlink, MalformedLinksGiveNoTarget)
{
    const QString u = kItem;
    // arg fills the lowest-numbered marker wherever it occurs, so %1 takes the UUID, even twice in
    // one link, while an escape such as %20 stays in the text. In the last entry each letter
    // encodes to six characters, so two titles of 1000 letters make a link of over 12000.
    const QStringList links = {
        QStringLiteral("https://project/a.tavlo?uuid=%1").arg(kProject),
        QStringLiteral("tavlo:"),
        QStringLiteral("tavlo://"),
        QStringLiteral("tavlo://?"),
        QStringLiteral("tavlo:project/a.tavlo"),
        QStringLiteral("tavlo:///a.tavlo?item=%1").arg(u),
        QStringLiteral("tavlo://figure/sample-1"),
        QStringLiteral("tavlo://project?item=%1").arg(u),
        QStringLiteral("tavlo://?item=1234"),
        QStringLiteral("tavlo://?item={%1}").arg(u),
        QStringLiteral("tavlo://?item=%1X").arg(u),
        QStringLiteral("tavlo://?item=%1").arg(QString(u).replace(u'-', u'_')),
        QStringLiteral("tavlo://?uuid=%1&item=%2").arg(kProject, u),
        QStringLiteral("tavlo://?item=%1&evil=1").arg(u),
        QStringLiteral("tavlo://?item=%1&item=%1").arg(u),
        QStringLiteral("tavlo://?item="),
        QStringLiteral("tavlo://?item"),
        QStringLiteral("tavlo://?=x"),
        QStringLiteral("tavlo://?item=%1&page=0").arg(u),
        QStringLiteral("tavlo://?item=%1&page=-1").arg(u),
        QStringLiteral("tavlo://?item=%1&page=1e3").arg(u),
        QStringLiteral("tavlo://?item=%1&page=1234567890").arg(u),
        QStringLiteral("tavlo://?item=%1&range=5").arg(u),
        QStringLiteral("tavlo://?item=%1&range=1,2,3").arg(u),
        QStringLiteral("tavlo://?item=%1&range=-1,2").arg(u),
        QStringLiteral("tavlo://?item=%1&point=nan,1").arg(u),
        QStringLiteral("tavlo://?item=%1&point=inf,0").arg(u),
        QStringLiteral("tavlo://?item=%1&point=1,").arg(u),
        QStringLiteral("tavlo://?item=%1&point=%201,2").arg(u),
        QStringLiteral("tavlo://?item=%1&point=1e400,0").arg(u),
        QStringLiteral("tavlo://?name=line%0Abreak"),
        QStringLiteral("tavlo://?name=") + QString(1100, u'a'),
        QStringLiteral("tavlo://project/etc/passwd?uuid=%1").arg(kProject),
        QStringLiteral("tavlo://project/a/../b.tavlo"),
        QStringLiteral("tavlo://project/a/./b.tavlo"),
        QStringLiteral("tavlo://project//b.tavlo"),
        QStringLiteral("tavlo://project/a%00.tavlo"),
        QStringLiteral("tavlo://project/a.tavlo#frag"),
        QStringLiteral("tavlo://user@project/a.tavlo"),
        QStringLiteral("tavlo://project:80/a.tavlo"),
        // Each title within its own limit, the link as a whole too long.
        QStringLiteral("tavlo://?name=%1&wikilink=%1")
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(QString(1000, QChar(0xE9))))),
    };
    for (const QString& text : links) {
        // Shortens the text shown on failure, because some of the links run to thousands of
        // characters.
        SCOPED_TRACE(text.left(120).toStdString());
        EXPECT_FALSE(TXBaseJumpTarget::jumpTargetFromHyperlink(link(text)).has_value());
    }
    EXPECT_FALSE(TXBaseJumpTarget::jumpTargetFromHyperlink(QUrl()).has_value());
}

TEST(TXBaseJumpTargetHyperlink, EmptyAndOutsideTargets)
{
    EXPECT_TRUE(TXBaseJumpTarget().encodedAsHyperlinkURL().isEmpty());
    EXPECT_TRUE(TXBaseJumpTarget().encodedAsRelativeHyperlinkURL().isEmpty());

    const QUrl web(QStringLiteral("https://example.org/page?a=1"));
    const auto outside = TXBaseJumpTarget::jumpTargetWithURL(web);
    EXPECT_EQ(outside.URL(), web);
    EXPECT_EQ(outside.encodedAsHyperlinkURL(), web);
    EXPECT_FALSE(TXBaseJumpTarget::jumpTargetFromHyperlink(web).has_value());
    EXPECT_TRUE(TXBaseJumpTarget::jumpTargetWithURL(QUrl(QStringLiteral("relative/path"))).URL().isEmpty());
}

// A setter given an unusable value leaves its field unset instead of failing, so callers can pass
// on outside data and look at the field afterwards. Among those dropped are a web address as
// project, page 0, a range that starts before 0 and a point with NaN in it.
TEST(TXBaseJumpTargetFields, SettersKeepOnlyWellFormedValues)
{
    TXBaseJumpTarget t;
    t.setOrganizerItemAssetUUID(QStringLiteral("not-a-uuid"));
    t.setFigureUUID(kFigure.toLower());
    t.setProjectURL(QUrl(QStringLiteral("https://example.org/a.tavlo")));
    t.setNumber(0);
    t.setRange(TXTextRange{-1, 3});
    t.setPoint(QPointF(qQNaN(), 1));
    EXPECT_TRUE(t.organizerItemAssetUUID().isEmpty());
    EXPECT_EQ(t.figureUUID(), kFigure);
    EXPECT_TRUE(t.projectPath().isEmpty());
    // Follows from the refused project URL: with neither UUID nor path, the target means the
    // current project.
    EXPECT_TRUE(t.isJumpProjectUnspecified());
    EXPECT_FALSE(t.number().has_value());
    EXPECT_FALSE(t.range().has_value());
    EXPECT_FALSE(t.point().has_value());
}

// Follows one target through a change of file, the welcome project and no project at all.
TEST(TXBaseJumpTargetFields, ProjectReferenceAndLastKnownPath)
{
    auto t = TXBaseJumpTarget::jumpTargetWithProjectURL(QUrl::fromLocalFile(QStringLiteral("/old/P.tavlo")));
    t.setProjectURL(QUrl::fromLocalFile(QStringLiteral("/new/P.tavlo")));
    EXPECT_EQ(t.projectURL(), QUrl::fromLocalFile(QStringLiteral("/new/P.tavlo")));
    // Changing the project keeps the path that was recorded first, so the two values now differ on
    // purpose.
    EXPECT_EQ(t.lastKnownProjectPath(), QStringLiteral("/old/P.tavlo"));

    t.setProjectPath(QString::fromLatin1(TXBaseJumpTarget::kWelcomeProjectPath));
    EXPECT_TRUE(t.isWelcomeProject());
    EXPECT_TRUE(t.projectURL().isEmpty());
    // The welcome project has no file URL but is still a named project. Code that wants to know
    // whether a project is given must not test projectURL for that.
    EXPECT_FALSE(t.isJumpProjectUnspecified());

    t.clearProject();
    EXPECT_TRUE(t.isJumpProjectUnspecified());
    // Clearing removes the remembered path too, so nothing of the old project is left behind.
    EXPECT_TRUE(t.lastKnownProjectPath().isEmpty());
}

// Three rules in turn: a target that names no project is within any project, a UUID decides when
// the target has one, and otherwise the path does.
TEST(TXBaseJumpTargetFields, WithinProject)
{
    const QString location = QStringLiteral("/p/Plans.tavlo");
    const auto relative = TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(kItem);
    EXPECT_TRUE(relative.isJumpWithinProjectIdentifiedBy(kProject, location));

    auto byUUID = relative;
    byUUID.setProjectUUID(kProject);
    byUUID.setProjectPath(QStringLiteral("/elsewhere/Plans.tavlo"));
    // The paths differ here, but the equal UUID settles it, so a project that was moved is still
    // recognised. The case of the letters doesn't matter.
    EXPECT_TRUE(byUUID.isJumpWithinProjectIdentifiedBy(kProject.toLower(), location));
    EXPECT_FALSE(byUUID.isJumpWithinProjectIdentifiedBy(kItem, location));

    auto byPath = relative;
    byPath.setProjectPath(location);
    EXPECT_TRUE(byPath.isJumpWithinProjectIdentifiedBy(kProject, location));
    EXPECT_FALSE(byPath.isJumpWithinProjectIdentifiedBy(kProject, QStringLiteral("/p/Other.tavlo")));
}

// Adds the names from the least to the most specific, and each new one must take over: the
// project's file name without its ending, then the wikilink, the item's title and the target's own
// title.
TEST(TXBaseJumpTargetFields, TitleForHyperlinkPrefersTheMostSpecificName)
{
    auto t = TXBaseJumpTarget::jumpTargetWithProjectURL(QUrl::fromLocalFile(QStringLiteral("/p/My Plans.tavlo")));
    EXPECT_EQ(t.titleForHyperlink(), QStringLiteral("My Plans"));
    t.setWikilinkTitle(QStringLiteral("Wiki"));
    EXPECT_EQ(t.titleForHyperlink(), QStringLiteral("Wiki"));
    t.setOrganizerItemAssetTitle(QStringLiteral("Item"));
    EXPECT_EQ(t.titleForHyperlink(), QStringLiteral("Item"));
    t.setTitle(QStringLiteral("Shown"));
    EXPECT_EQ(t.titleForHyperlink(), QStringLiteral("Shown"));
}

TEST(TXBaseJumpTargetPropertyList, RoundTripsEveryField)
{
    auto cases = placeCases();
    cases.push_back({"OutsideURL", [] {
                         auto t = TXBaseJumpTarget::jumpTargetWithURL(QUrl(QStringLiteral("https://example.org/x")));
                         t.setTitle(QStringLiteral("Example"));
                         return t;
                     }});
    cases.push_back({"Action", [] {
                         return *TXBaseJumpTarget::jumpTargetFromHyperlink(QUrl(QStringLiteral("tavlo://?action=check&i=2")));
                     }});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TXBaseJumpTarget original = c.make();
        // Links aren't checked for a title, but the property list has to store one, so each case
        // gets its own.
        original.setTitle(QStringLiteral("Title of %1").arg(QLatin1String(c.name)));
        const auto restored = TXBaseJumpTarget::jumpTargetWithPropertyList(original.propertyList());
        ASSERT_TRUE(restored.has_value());
        EXPECT_EQ(*restored, original);
        EXPECT_EQ(restored->title(), original.title());
        EXPECT_EQ(restored->lastKnownProjectPath(), original.lastKnownProjectPath());
        EXPECT_EQ(restored->originalHyperlinkURL(), original.originalHyperlinkURL());
        // Writing the restored target again must give the same list, which also covers fields not
        // named above, such as page, range and point.
        EXPECT_EQ(restored->propertyList(), original.propertyList());
    }
}

// Saved data may be damaged or come from a program with more fields. Each entry except the item's
// UUID is unusable or unknown, and the item must still come through with all the others left out.
TEST(TXBaseJumpTargetPropertyList, DropsBadFieldsAndIgnoresUnknownKeys)
{
    QVariantMap map;
    map.insert(QStringLiteral("ProjectUUID"), 42);
    map.insert(QStringLiteral("ProjectPath"), QStringLiteral("relative/P.tavlo"));
    map.insert(QStringLiteral("OrganizerItemAssetUUID"), kItem);
    map.insert(QStringLiteral("FigureUUID"), QVariantList{kFigure});
    // Text is not converted to a number, so "3" doesn't count as page 3.
    map.insert(QStringLiteral("Number"), QStringLiteral("3"));
    // Location and length stand or fall together: the length of 2 is fine, but the negative
    // location voids the range.
    map.insert(QStringLiteral("RangeLocation"), qint64(-5));
    map.insert(QStringLiteral("RangeLength"), 2);
    // There is no matching y value, and half a point is no point.
    map.insert(QStringLiteral("PointX"), 4.5);
    map.insert(QStringLiteral("URL"), QStringLiteral("no scheme"));
    map.insert(QStringLiteral("OriginalHyperlinkURL"), QStringLiteral("https://example.org"));
    map.insert(QStringLiteral("Title"), QString(70000, u't'));
    map.insert(QStringLiteral("FutureField"), QVariantMap{{QStringLiteral("x"), 1}});

    const auto t = TXBaseJumpTarget::jumpTargetWithPropertyList(map);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->organizerItemAssetUUID(), kItem);
    EXPECT_TRUE(t->isJumpProjectUnspecified());
    EXPECT_TRUE(t->figureUUID().isEmpty());
    EXPECT_FALSE(t->number().has_value());
    EXPECT_FALSE(t->range().has_value());
    EXPECT_FALSE(t->point().has_value());
    EXPECT_TRUE(t->URL().isEmpty());
    EXPECT_TRUE(t->originalHyperlinkURL().isEmpty());
    EXPECT_TRUE(t->title().isEmpty());
}

// The kind of value decides, not its content. An empty dictionary is accepted as a target that
// names nothing, whereas the pasteboard reader refuses one without a place.
TEST(TXBaseJumpTargetPropertyList, OnlyADictionaryIsATarget)
{
    for (const QVariant& value : {QVariant(), QVariant(QStringLiteral("tavlo://?item=x")), QVariant(QVariantList{}),
                                  QVariant(QByteArray("bplist00"))}) {
        EXPECT_FALSE(TXBaseJumpTarget::jumpTargetWithPropertyList(value).has_value());
    }
    EXPECT_TRUE(TXBaseJumpTarget::jumpTargetWithPropertyList(QVariantMap{}).has_value());
}

// Other programs can put anything under the pasteboard type: only a
// bounded property list dictionary that names a place is a target.
TEST(TXBaseJumpTargetPasteboard, OnlyBoundedDataNamingAPlaceIsATarget)
{
    const TXBaseJumpTarget figure = TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUIDFigureUUID(kItem, kFigure);
    const QByteArray binary = platform::dataFromPropertyList(figure.propertyList(), platform::PropertyListFormat::Binary);
    const QByteArray xml = platform::dataFromPropertyList(figure.propertyList(), platform::PropertyListFormat::XML);
    ASSERT_FALSE(binary.isEmpty());

    // The reader isn't told the format, so it has to accept both binary and XML data.
    for (const QByteArray& data : {binary, xml}) {
        const auto read = TXBaseJumpTarget::jumpTargetWithPasteboardData(data);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, figure);
    }

    // A long title that keeps the data just under the limit still reads.
    TXBaseJumpTarget titled = figure;
    titled.setTitle(QString(60000, u't'));
    const QByteArray large = platform::dataFromPropertyList(titled.propertyList(), platform::PropertyListFormat::Binary);
    // Confirms that the sample really is within the limit, so that a failure on the next line
    // can't be due to its size.
    ASSERT_LE(large.size(), TXBaseJumpTarget::kMaximumPasteboardDataSize);
    EXPECT_TRUE(TXBaseJumpTarget::jumpTargetWithPasteboardData(large).has_value());

    QByteArray oversized = xml;
    const qsizetype end = oversized.lastIndexOf("</plist>");
    ASSERT_GT(end, 0);
    // Spaces before the closing tag leave the XML valid and its content unchanged, so size is the
    // only reason for refusing it. The same padding in binary data would damage it.
    oversized.insert(end, QByteArray(TXBaseJumpTarget::kMaximumPasteboardDataSize, ' '));
    // Each sample fails at a different stage. The damaged one is overwritten from offset 8, just
    // after the bplist00 header, so it still looks like a binary list at its start. The one that
    // names nothing is a valid dictionary whose single known field is bad.
    const struct {
        const char* name;
        QByteArray data;
    } refused[] = {
        {"empty", QByteArray()},
        {"plain text", QByteArray("tavlo://?item=") + kItem.toUtf8()},
        {"cut short", binary.left(binary.size() / 2)},
        {"damaged", QByteArray(binary).replace(8, 6, QByteArray(6, '\xff'))},
        {"not a dictionary",
         platform::dataFromPropertyList(QVariantList{kItem}, platform::PropertyListFormat::Binary)},
        {"names nothing",
         platform::dataFromPropertyList(QVariantMap{{QStringLiteral("FigureUUID"), QStringLiteral("not a UUID")},
                                                    {QStringLiteral("Future"), 1}},
                                        platform::PropertyListFormat::Binary)},
        {"over the limit", oversized},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(TXBaseJumpTarget::jumpTargetWithPasteboardData(c.data).has_value());
    }
}

// A bookmark can be made only for a project that exists on disk, so the test creates a package,
// which is a folder, in a temporary directory that is deleted at the end.
TEST(TXBaseJumpTargetFields, BookmarkOfTheProjectPackage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString package = folder.filePath(QStringLiteral("Plans.tavlo"));
    ASSERT_TRUE(QDir().mkpath(package));

    // Fails for a path with nothing there and for a target without a project; both are reported by
    // the return value.
    auto missing = TXBaseJumpTarget::jumpTargetWithProjectURL(QUrl::fromLocalFile(folder.filePath(QStringLiteral("Gone.tavlo"))));
    EXPECT_FALSE(missing.encodeBookmarkForProjectURL());
    EXPECT_FALSE(TXBaseJumpTarget().encodeBookmarkForProjectURL());

    auto t = TXBaseJumpTarget::jumpTargetWithProjectURL(QUrl::fromLocalFile(package));
    ASSERT_TRUE(t.encodeBookmarkForProjectURL());
    EXPECT_FALSE(t.projectBookmarkData().isEmpty());
    const auto restored = TXBaseJumpTarget::jumpTargetWithPropertyList(t.propertyList());
    ASSERT_TRUE(restored.has_value());
    EXPECT_EQ(restored->projectBookmarkData(), t.projectBookmarkData());

    // The new path need not exist. Changing it is enough to drop the bookmark, which would
    // otherwise lead back to the earlier package.
    t.setProjectPath(folder.filePath(QStringLiteral("Moved.tavlo")));
    EXPECT_TRUE(t.projectBookmarkData().isEmpty()) << "a bookmark belongs to the package it was made for";
}
