/*
 * Checks the hrefs, image-map areas, figure records and slide tree that HTMLProjectExporter
 * produces, by calling its methods one at a time instead of running a whole export. Most tests put
 * figures with an action, a jump or an asset on the drawing of the first idea space and compare
 * what the exporter returns for them. The second idea space is the place jumps lead to. File links
 * are worked out from the Site folder and copies land in Site/Documents, so both paths are set
 * before a test begins. The drawing stays open during a test and is closed before the fixture goes
 * down.
 */
#include "OutputFixture.h"

#include "output/HTMLProjectExporter.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXBaseAction.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace outputtest;
using output::HTMLProjectExporter;
using tavlocore::TXBaseAction;

namespace {

// One idea space held open, figures added to it as a test needs them, and
// an exporter of the project with its "Documents" folder in place.
class HTMLLinksTest : public OutputFixture {
protected:
    // The base class goes first because the project is opened through it, and the exporter last
    // because it takes the opened document. A failed ASSERT_TRUE leaves this method early and the
    // test body is skipped, but TearDown still runs, with drawing and exporter unset.
    void SetUp() override
    {
        OutputFixture::SetUp();
        document = openProject({{QStringLiteral("Links"), {}}, {QStringLiteral("Target"), {}}});
        ASSERT_TRUE(document);
        model = document->project();
        const auto spaces = ideaSpacesOf(document);
        space = spaces.at(0);
        target = spaces.at(1);
        drawing = document->organizerItemManager()->loadDrawingWithAsset(space);
        exporter = std::make_unique<HTMLProjectExporter>(document);
        exporter->setLocation(path(QStringLiteral("Site")));
        // No export runs here to choose a folder for copied files, so the tests name it
        // themselves.
        exporter->setDocumentsFolderPath(path(QStringLiteral("Site/Documents")));
    }

    void TearDown() override
    {
        // The exporter was built on the raw document pointer, so it is released before the base
        // class tears down.
        exporter.reset();
        // Null when SetUp stopped before it loaded the drawing.
        if (drawing)
            document->organizerItemManager()->closeDrawing(drawing);
        OutputFixture::TearDown();
    }

    // Returns the figure with its own type, so a test can go on setting asset, jump or action
    // after it is on the drawing. With a pen width of 0 the expected coordinates follow from the
    // bounds alone.
    template <typename Figure>
    std::shared_ptr<Figure> add(std::shared_ptr<Figure> figure, const QRectF& bounds = QRectF(10, 10, 50, 20))
    {
        figure->setBounds(bounds);
        figure->setPenWidth(0);
        drawing->layers().front()->addFigure(figure);
        return figure;
    }

    // The figure names its asset by UUID and holds no pointer to it, so the asset has to be in the
    // library of the open project.
    std::shared_ptr<tavlocore::TXAssetFigure> figureOfAsset(const std::shared_ptr<tavlocore::TXAsset>& asset)
    {
        auto figure = add(tavlocore::TXAssetFigure::create());
        figure->setAssetUUID(asset->uuid());
        return figure;
    }

    // Stores the jump in the project under a fresh UUID and returns that UUID. Figures and actions
    // carry only the UUID, so a jump has to be registered here before they can use it.
    QString jumpTo(const tavlocore::TXBaseJumpTarget& jump)
    {
        const QString uuid = tavlocore::TXBaseFigure::newUUID();
        model->addJumpTargetWithJumpUUID(jump, uuid);
        return uuid;
    }

    // Not owned here: the pointer comes from openProject and this class never deletes it.
    project::ProjectDocument* document = nullptr;
    std::shared_ptr<tavlocore::TXProject> model;
    std::shared_ptr<tavlocore::TXAsset> space;
    std::shared_ptr<tavlocore::TXAsset> target;
    std::shared_ptr<tavlocore::TXBaseDrawing> drawing;
    std::unique_ptr<HTMLProjectExporter> exporter;
};

// Corners are truncated after they are added up, while width and height are truncated alone. With
// x 10.7 and width 100.5 the right corner is 111.2, cut to 111, but the width is cut to 100, not
// to 111 - 10 = 101. At scale 0.5 the same edge is 55.6, cut to 55, and the width 50.25, cut to
// 50.
TEST_F(HTMLLinksTest, CornersAndBoundsAreTruncatedEachByItself)
{
    const auto figure = add(tavlocore::TXBaseShape::create(), QRectF(10.7, 20.2, 100.5, 50));
    const struct {
        double scale;
        QPointF offset;
        const char* coords;
        QVariantMap bounds;
    } cases[] = {
        {1, {}, "10,20 111,20 111,70 10,70", {{"x", 10}, {"y", 20}, {"width", 100}, {"height", 50}}},
        {0.5, {}, "5,10 55,10 55,35 5,35", {{"x", 5}, {"y", 10}, {"width", 50}, {"height", 25}}},
        {1, {-10, -20}, "0,0 101,0 101,50 0,50", {{"x", 0}, {"y", 0}, {"width", 100}, {"height", 50}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.coords);
        // The scale stays on the exporter until it is set again, so every case sets its own.
        exporter->setCurrentScaleFactor(test.scale);
        EXPECT_EQ(exporter->coordsForFigureWithOffset(figure.get(), test.offset), test.coords);
        const QVariantMap bounds = exporter->boundsDictionaryForFigureWithOffset(figure.get(), test.offset);
        // Only the keys of the table are compared; a further key in the result does not fail the
        // test.
        for (const QString& key : test.bounds.keys())
            EXPECT_EQ(bounds.value(key).toInt(), test.bounds.value(key).toInt()) << key.toStdString();
    }
    // A missing figure gives four zero corners, not an empty string.
    EXPECT_EQ(exporter->coordsForFigureWithOffset(nullptr, {}), "0,0 0,0 0,0 0,0");
}

// Each action is checked three ways: by itself, through a figure that carries it, and by whether
// an area is made, which happens only for an href that is not null.
TEST_F(HTMLLinksTest, ActionsLinkToSlidesAndToSafeAddressesOnly)
{
    const QString toTarget = jumpTo(tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(target->uuid()));
    // This target leads to a web address and to no item of the project, so there is no slide to go
    // to.
    const QString toNowhere = jumpTo(tavlocore::TXBaseJumpTarget::jumpTargetWithURL(QUrl("https://example.com")));
    // Web addresses with http, https or ftp style schemes pass, with a space written as %20, while
    // javascript, data and file addresses give no href. In a mail link the question mark and
    // equals sign of the address become %3F and %3D, so text after the address stays part of it
    // and cannot start a header field; the ampersand in the subject becomes %26 for the same
    // reason.
    const struct {
        const char* name;
        TXBaseAction action;
        QString href;
    } cases[] = {
        {"first", TXBaseAction::actionWithDirection(0), "javascript:goToFirstSlide()"},
        {"last", TXBaseAction::actionWithDirection(1), "javascript:goToLastSlide()"},
        {"previous", TXBaseAction::actionWithDirection(2), "javascript:goToPreviousSlide()"},
        {"next", TXBaseAction::actionWithDirection(3), "javascript:goToNextSlide()"},
        {"back", TXBaseAction::actionWithDirection(4), "javascript:history.back()"},
        {"forward", TXBaseAction::actionWithDirection(5), "javascript:history.forward()"},
        {"web", TXBaseAction::actionWithWebURL(QUrl("https://example.com/a b")), "https://example.com/a%20b"},
        {"ftp", TXBaseAction::actionWithWebURL(QUrl("ftp://example.com/f")), "ftp://example.com/f"},
        {"script", TXBaseAction::actionWithWebURL(QUrl("javascript:alert(1)")), QString()},
        {"data", TXBaseAction::actionWithWebURL(QUrl("data:text/html,<b>x</b>")), QString()},
        {"mail", TXBaseAction::actionWithEmailToSubject("ann@example.com", "Plan & budget?"),
         "mailto:ann@example.com?subject=Plan%20%26%20budget%3F"},
        {"mail that adds a header", TXBaseAction::actionWithEmailToSubject("ann@example.com?cc=eve@example.com", "x"),
         "mailto:ann@example.com%3Fcc%3Deve@example.com?subject=x"},
        {"jump", TXBaseAction::actionWithJumpTargetUUID(toTarget),
         "javascript:goToSlideWithUUID('" + target->uuid() + "')"},
        {"jump to no item", TXBaseAction::actionWithJumpTargetUUID(toNowhere), QString()},
        {"file", TXBaseAction::actionWithFileURL(QUrl::fromLocalFile("/etc/hosts")), QString()},
        {"script file", TXBaseAction::actionWithAppleScript("beep"), QString()},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(exporter->hrefForAction(test.action), test.href);
        // The figures pile up on the drawing from case to case, which does no harm, since the
        // exporter is handed the one figure to look at.
        const auto figure = add(tavlocore::TXBaseShape::create());
        figure->setFigureAction(test.action);
        EXPECT_EQ(exporter->exportHrefForFigure(*figure), test.href);
        EXPECT_EQ(exporter->exportAssetsGenerateAreaForFigureWithOffsetHref(*figure, {}, test.href).has_value(),
                  !test.href.isNull());
    }
}

// Shows the order in which a figure's sources of a link are asked: its action, then its jump, then
// its asset. An action of no type ends the search, while a jump that leads to no item lets it go
// on.
TEST_F(HTMLLinksTest, AnActionOfNoTypeHidesTheJumpAndTheAsset)
{
    const auto site = model->assetLibrary()->addAssetOfTypeWithTitle(tavlocore::kTXAssetTypeFigureWebURL, "Site");
    site->setURL(QUrl("https://example.com/site"));
    const QString toTarget = jumpTo(tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(target->uuid()));
    const QString toNowhere = jumpTo(tavlocore::TXBaseJumpTarget::jumpTargetWithURL(QUrl("https://example.com")));

    const auto silent = figureOfAsset(site);
    silent->setJumpUUID(toTarget);
    // Setting this action differs from setting none at all: the next figure has the same asset and
    // jump but no action, and its jump is used.
    silent->setFigureAction(TXBaseAction::actionNone());
    EXPECT_TRUE(exporter->exportHrefForFigure(*silent).isNull());

    const auto jumping = figureOfAsset(site);
    jumping->setJumpUUID(toTarget);
    EXPECT_EQ(exporter->exportHrefForFigure(*jumping), "javascript:goToSlideWithUUID('" + target->uuid() + "')");

    const auto falling = figureOfAsset(site);
    falling->setJumpUUID(toNowhere);
    EXPECT_EQ(exporter->exportHrefForFigure(*falling), "https://example.com/site");

    // The asset is of the web address type, yet its file address gives no link, so the scheme
    // counts and not the type alone.
    const auto local = model->assetLibrary()->addAssetOfTypeWithTitle(tavlocore::kTXAssetTypeFigureWebURL, "Local");
    local->setURL(QUrl("file:///etc/passwd"));
    EXPECT_TRUE(exporter->exportHrefForFigure(*figureOfAsset(local)).isNull());
}

// Asking for the href is also what copies the file, into a folder named by the asset's container.
// The href is percent-encoded, but the file on disk keeps the space in its name.
TEST_F(HTMLLinksTest, LinkedFilesAreCopiedOnceUntilTheyChange)
{
    write(path("Outside/report one.txt"), "first");
    const auto asset = model->assetLibrary()->addAssetFromPathFileTransferOperation(
        path("Outside/report one.txt"), tavlocore::kTXFileTransferOperationCopy);
    ASSERT_TRUE(asset);
    const auto figure = figureOfAsset(asset);
    const QString href = exporter->exportHrefForFigure(*figure);
    EXPECT_EQ(href, "Documents/" + asset->assetContainer() + "/report%20one.txt");
    const QString copy = path("Site/Documents/" + asset->assetContainer() + "/report one.txt");
    EXPECT_EQ(read(copy), "first");
    const QDateTime copied = QFileInfo(copy).lastModified();

    // The pause makes a second copy show: written 20 ms later, it would carry another modification
    // time.
    QTest::qWait(20);
    EXPECT_EQ(exporter->exportHrefForFigure(*figure), href);
    EXPECT_EQ(QFileInfo(copy).lastModified(), copied) << "not newer: not copied again";

    QTest::qWait(20);
    // This changes the asset's own file, not the one in Outside, and after the pause it is newer
    // than the copy in Site.
    write(asset->fileURL(), "second");
    exporter->exportHrefForFigure(*figure);
    EXPECT_EQ(read(copy), "second");
}

// An alias stands for a folder outside the project, so its href leads from Site up one level to
// Outside, and not even an empty container folder appears in Documents.
TEST_F(HTMLLinksTest, AnAliasedFolderIsNeverCopied)
{
    QDir().mkpath(path("Outside/My Folder"));
    const auto asset = model->assetLibrary()->addAssetFromPathFileTransferOperation(
        path("Outside/My Folder"), tavlocore::kTXFileTransferOperationAlias);
    ASSERT_TRUE(asset);
    ASSERT_TRUE(asset->isFileAnAlias());
    const auto figure = figureOfAsset(asset);
    const QString href = exporter->exportHrefForFigure(*figure);
    EXPECT_EQ(href, "../Outside/My%20Folder") << "from the export folder, naming no folder of the disk";
    EXPECT_FALSE(QFileInfo::exists(path("Site/Documents/" + asset->assetContainer())));

    // With this setting off, an alias that is not exported gets no link at all.
    setDefault(false, output::kHTMLExportStillLinkToNonExportedAliasesKey);
    EXPECT_TRUE(exporter->exportHrefForFigure(*figure).isNull());
}

// An SVG area needs an href, but a figure record is made without one too, so that figures with no
// link are still listed.
TEST_F(HTMLLinksTest, AreasAndFigureRecords)
{
    const auto site = model->assetLibrary()->addAssetOfTypeWithTitle(tavlocore::kTXAssetTypeFigureWebURL, "Home page");
    site->setURL(QUrl("https://example.com"));
    site->setNote(tavlocore::TXAttributedString(QStringLiteral("Check the prices")));
    const auto figure = figureOfAsset(site);
    figure->setPriority(2);
    figure->setCheckmarkVisible(true);
    const QString href = exporter->exportHrefForFigure(*figure);

    const auto svg = exporter->exportSVGAreaForFigureWithOffsetHref(*figure, {}, href);
    ASSERT_TRUE(svg);
    EXPECT_EQ(svg->value("title").toString(), "Home page");
    EXPECT_EQ(svg->value("width").toInt(), 50);
    EXPECT_FALSE(exporter->exportSVGAreaForFigureWithOffsetHref(*figure, {}, QString()));

    const QVariantMap record = exporter->exportAllFiguresDictionaryForFigureWithOffsetHref(*figure, {}, href);
    EXPECT_EQ(record.value("id").toString(), figure->uuid());
    EXPECT_EQ(record.value("href").toString(), "https://example.com");
    // The bounds start at 10,10 and measure 50 by 20, so the far corner is 10 + 50 = 60 and 10 +
    // 20 = 30.
    EXPECT_EQ(record.value("coords").toString(), "10,10 60,10 60,30 10,30");
    const QVariantMap meta = record.value("meta").toMap();
    EXPECT_EQ(meta.value("priority").toInt(), 2);
    EXPECT_FALSE(meta.value("priorityText").toString().isEmpty());
    EXPECT_TRUE(meta.value("checkmarkVisible").toBool());
    EXPECT_EQ(meta.value("assetId").toString(), site->uuid());
    EXPECT_EQ(meta.value("url").toString(), "https://example.com");
    EXPECT_TRUE(meta.value("tavloLink").toString().startsWith("tavlo://"));
    // No rating was set on the figure, and the key is left out instead of holding a zero.
    EXPECT_FALSE(meta.contains("rating"));
    // The note was set on the asset, not on the figure, so a figure of an asset shows the asset's
    // note.
    EXPECT_EQ(meta.value("note").toString(), "Check the prices");

    const auto plain = add(tavlocore::TXBaseShape::create());
    EXPECT_FALSE(exporter->exportAllFiguresDictionaryForFigureWithOffsetHref(*plain, {}, QString())
                     .value("meta").toMap().contains("note"));
    plain->setNote(tavlocore::TXAttributedString(QStringLiteral("Paint it blue")));
    const QVariantMap bare = exporter->exportAllFiguresDictionaryForFigureWithOffsetHref(*plain, {}, QString());
    EXPECT_EQ(bare.value("meta").toMap().value("note").toString(), "Paint it blue") << "a shape keeps its own";
    EXPECT_FALSE(bare.contains("href"));
    EXPECT_EQ(bare.value("shape").toString(), "polygon");
    EXPECT_EQ(bare.value("kind").toString(), "shape");
}

// Newer records hold a list under tags, older ones a text under tagNames with quoted names parted
// by commas and no brackets around them. A text that does not read as such names gives an empty
// list, not the part that could be read.
TEST_F(HTMLLinksTest, AreaTagsAreReadFromOlderRecordsToo)
{
    const struct {
        const char* name;
        QVariantMap area;
        QVariantList tags;
    } cases[] = {
        {"a list", {{"tags", QVariantList{"a", "b"}}}, {"a", "b"}},
        {"older text", {{"tagNames", "\"a\",\"b\""}}, {"a", "b"}},
        {"damaged text", {{"tagNames", "a\",\"b"}}, {}},
        {"an object in the text", {{"tagNames", "]{\"a\":1}["}}, {}},
        {"nothing", {}, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(HTMLProjectExporter::tagsForAreaDictionary(test.area), test.tags);
    }
}

// Feeds a small tree and one handmade record to the exporter. The target has no record, so its
// first node is replaced by the child below it and its second, which has no children, vanishes,
// leaving one slide.
TEST_F(HTMLLinksTest, TheSlideTreeAndItsJSON)
{
    tavlocore::TXOrganizerTreeNode root;
    tavlocore::TXOrganizerTreeNode notExported{target, {}};
    notExported.children.push_back({space, {}});
    root.children.push_back(std::move(notExported));
    root.children.push_back({target, {}});
    // Records are looked up by the UUID of the item. They hold bare file names; the slide adds the
    // Contents folder and the encoding, so "a b.png" becomes "Contents/a%20b.png".
    exporter->setAllExportedData({
        {space->uuid(),
         QVariantMap{{"thumbnailFilePath", "a-Thumb.png"},
                     {"imageFilePath", "a b.png"},
                     {"imageSize", QVariantMap{{"width", 40.0}, {"height", 30.0}}},
                     {"imageMapAreas", QVariantList{QVariantMap{{"href", "https://x/</script>"},
                                                                {"shape", "polygon"},
                                                                {"coords", "0,0 1,0 1,1 0,1"}}}}}},
    });
    // The stamp counts seconds, so the clock's 1,000,000,000,000 ms become 1,000,000,000 and, less
    // 978,307,200, give 21,692,800. A step of 1000 ms raises it by one, the least that changes the
    // image address.
    platform::ManualClock clock(1'000'000'000'000);
    platform::Clock::setCurrent(&clock);
    const QVariant first = exporter->javascriptSlidesObjectForNode(root);
    clock.advance(1000);
    const QVariant second = exporter->javascriptSlidesObjectForNode(root);
    // The clock lives on this test's stack, so it is unset here, before an ASSERT below can leave
    // the test with the pointer still in use.
    platform::Clock::setCurrent(nullptr);

    ASSERT_EQ(first.typeId(), QMetaType::QVariantList);
    const QVariantList slides = first.toList();
    ASSERT_EQ(slides.size(), 1) << "the item without a record gives its child its place";
    const QVariantMap slide = slides.first().toMap();
    EXPECT_EQ(slide.value("uuid").toString(), space->uuid());
    EXPECT_EQ(slide.value("image").toString(), "Contents/a%20b.png?nocache=" + QString::number(1'000'000'000 - 978'307'200));
    EXPECT_NE(slide.value("image"), second.toList().first().toMap().value("image")) << "another second, another stamp";
    EXPECT_EQ(slide.value("imagemap").toList().size(), 1);
    EXPECT_FALSE(slide.contains("childHierarchy"));

    // The JSON is placed inside a script element, which a plain closing tag in the data would end.
    // An escaped slash is valid JSON, so the parsed value is the original address again.
    const QString json = HTMLProjectExporter::JSONStringForObject(first);
    EXPECT_FALSE(json.contains("</script>"));
    EXPECT_TRUE(json.contains("<\\/script>"));
    const QJsonDocument parsed = QJsonDocument::fromJson(json.toUtf8());
    EXPECT_EQ(
        parsed.array().first().toObject().value("imagemap").toArray().first().toObject().value("href").toString(),
        QStringLiteral("https://x/</script>"));
    // A bare number is neither a list nor a dictionary and gives a null string.
    EXPECT_TRUE(HTMLProjectExporter::JSONStringForObject(QVariant(3)).isNull());
}

} // namespace
