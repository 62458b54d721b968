// The selection's text and outline exports through their save panels, the
// user's answers and choices given as a user gives them.
#include "IdeaSpaceViewFakeHost.h"
#include "transfer/CopyCommandsTestFixture.h"

#include "canvas/transfer/SelectionTextExport.h"

#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/collections/TXTableLayout.h"
#include "tavlocore/export/TXTextExportInfo.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/UserDefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>

using namespace tavlocore;
using transfertest::alerts;

namespace {

// The window's recent shares, as the canvas hands them on.
struct SharingHost : IdeaSpaceViewFakeHost {
    // Entries are kept in the order they arrive, so tests can count them and read their titles and
    // selectors.
    void rememberLastSharingInfo(const QVariantMap& entry) override { shares.append(entry); }
    QList<QVariantMap> shares;
};

// These are the process-wide defaults, not a copy for one test, which is why TearDown removes the
// keys the exports may have stored.
platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Decodes the file as UTF-8. The CSV test reads the raw bytes itself, because one of its cases is
// written as UTF-16.
QString contentsOf(const QString& path)
{
    return QString::fromUtf8(transfertest::fileBytes(path));
}

// A test selects figures, queues an answer for the save panel and then runs an export command on
// the view. The panel is answered while the command runs, so files, alerts, recent shares and
// stored defaults can be checked as soon as it returns. The answer must be queued before the
// command is called.
class SelectionTextExportTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        alerts().install();
        // The recorder is shared between tests, so panels and alerts from an earlier one are
        // dropped before this one starts counting.
        alerts().reset();
        canvas.view()->setHost(&host);
    }

    void TearDown() override
    {
        // An answer still waiting here means that a panel or alert the test counted on never
        // appeared.
        EXPECT_EQ(alerts().pendingAlertAnswers(), 0);
        EXPECT_EQ(alerts().pendingPanelAnswers(), 0);
        // The hook is global. Left in place, one that refuses writes would make exports in later
        // tests fail.
        platform::setAtomicWriteBeforeRenameHook({});
        canvas.view()->setHost(nullptr);
        // Exports remember the choices made in their panels. Removing the keys lets the next test
        // start from the built-in defaults whatever ran before it.
        for (const QString& key :
             {canvas::kMarkdownMindmapUseHeadingsToLevelKey, canvas::kExportMarkdownIncludeNoteKey,
              canvas::kExportMarkdownIncludeMetaKey, canvas::kExportMarkdownIncludeAssetsKey,
              canvas::kExportMarkdownAssetsFolderNameKey, canvas::kExportMarkdownSeparateFilesKey,
              canvas::kExportTextIncludeNoteKey, canvas::kExportTextIncludeMetaKey,
              canvas::kExportRichTextIncludeNoteKey, canvas::kExportRichTextIncludeMetaKey,
              canvas::kExportRichTextIncludeImagesKey, canvas::kExportCSVUTF16LittleEndianBOMKey,
              canvas::kSharingRecentExportFigureTextKey, kTXMarkdownListMarkerDefaultsKey})
            defaults().removeObjectForKey(key);
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    // The next save panel is answered with the file, after the boxes named
    // by their user defaults are set as given.
    void answerPanel(const QString& file, const QMap<QString, bool>& boxes = {},
                     const std::function<void(QWidget*)>& more = {})
    {
        // With nothing to change, only the path is queued and the panel's accessory view is left
        // alone.
        if (boxes.isEmpty() && !more) {
            alerts().queueChosenPath(file);
            return;
        }
        // The boxes and the callback are captured by value because the lambda runs later, when the
        // export opens its panel and this function has returned. Anything the callback itself
        // captures by reference must live until then.
        alerts().queueChosenPath(file, [boxes, more](QWidget* accessory) {
            for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) {
                auto* box = accessory->findChild<QCheckBox*>(it.key());
                // A fatal assertion leaves only this lambda, not the test, so the export still
                // goes on after a missing box is reported.
                ASSERT_TRUE(box) << it.key().toStdString();
                box->setChecked(it.value());
            }
            if (more)
                more(accessory);
        });
    }

    canvas::IdeaSpaceView* view() const { return canvas.view(); }

    // The title becomes the text of the root figure. The layout is moved in, so a caller that
    // needs it later takes it from the collection.
    std::shared_ptr<TXCollectionFigure> addCollection(std::shared_ptr<TXCollectionLayout> layout, const QString& title,
                                                      const QPointF& at = QPointF(100, 100))
    {
        auto collection = TXCollectionFigure::create(QString(), std::move(layout));
        canvas.space.quietly([&] {
            canvas.space.layer->addFigure(collection);
            collection->moveToPoint(at);
            collection->rootFigure()->setActiveText(TXAttributedString(title));
        });
        return collection;
    }

    // A null parent puts the item at the top level; otherwise it goes below the given figure. The
    // text is set first because the natural bounds are measured from it.
    std::shared_ptr<TXTextFigure> addItem(TXCollectionFigure& collection, const QString& text,
                                          const std::shared_ptr<TXBaseFigure>& parent = nullptr)
    {
        auto item = TXTextFigure::create();
        canvas.space.quietly([&] {
            item->setActiveText(TXAttributedString(text));
            item->setBoundsToNaturalBounds();
            collection.addChildFigure(item, parent);
        });
        return item;
    }

    // An image item whose asset carries a note.
    std::shared_ptr<TXImageFigure> addPhoto(TXCollectionFigure& collection, const QString& note,
                                            const std::shared_ptr<TXBaseFigure>& parent = nullptr)
    {
        const TXAssetPointer asset =
            canvas.space.addFileAsset(transfertest::writeImageFile(QStringLiteral("photo.png"), Qt::red));
        auto photo = TXImageFigure::create();
        // The note belongs to the asset and the text to the figure. That lets a test find Boots in
        // an export and still check separately whether Waterproof was included.
        canvas.space.quietly([&] {
            asset->setNote(TXAttributedString(note));
            photo->setAssetUUID(asset->uuid());
            photo->setActiveText(TXAttributedString(QStringLiteral("Boots")));
            photo->setBounds(QRectF(0, 0, 40, 30));
            collection.addChildFigure(photo, parent);
        });
        return photo;
    }

    // Selectors come back in the order the shares were recorded, so one comparison checks both
    // which commands were shared and how often.
    QStringList sharedSelectors() const
    {
        QStringList selectors;
        for (const QVariantMap& share : host.shares)
            selectors.append(share.value(QStringLiteral("selector")).toString());
        return selectors;
    }

    QStringList alertTitles() const
    {
        QStringList titles;
        for (const auto& alert : alerts().alerts())
            titles.append(alert.request.messageText);
        return titles;
    }

    QTemporaryDir folder;
    SharingHost host;
    transfertest::CanvasFixture canvas;
};

} // namespace

TEST(MarkdownAssetsFolderNameTest, OnlyThePlaceholderIsFilledAndTheNameStaysOneFolderBesideTheFile)
{
    struct Case {
        const char* pattern;
        const char* chosen;
        const char* folder;
    };
    // With Notes.md chosen, the placeholder stands for Notes, so "%@ Assets" gives "Notes Assets".
    // Only the first placeholder is filled and a second one vanishes, while %d and %s stay as
    // plain text. A blank pattern, one with a slash, or ".." falls back to Notes. The last row has
    // a file name that yields no usable folder name, and the result is empty.
    const Case cases[] = {
        {"%@ Assets", "/notes/Notes.md", "Notes Assets"},
        {"", "/notes/Notes.md", "Notes"},
        {"  \t", "/notes/Notes.md", "Notes"},
        {"Pictures", "/notes/Notes.md", "Pictures"},
        {"%@ %d %s", "/notes/Notes.md", "Notes %d %s"},
        {"%@ and %@", "/notes/Notes.md", "Notes and "},
        {"../x", "/notes/Notes.md", "Notes"},
        {"..", "/notes/Notes.md", "Notes"},
        {"%@/../x", "/notes/Notes.md", "Notes"},
        {"a/b", "/notes/Notes.md", "Notes"},
        {"%@", "/notes/...md", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(canvas::markdownAssetsFolderNameForFile(QString::fromUtf8(c.pattern), QString::fromUtf8(c.chosen)),
                  QString::fromUtf8(c.folder));
    }
}

// Takes the folder name rules through a whole export: the assets, the links in the text and the
// remembered box must agree on the same folder for each pattern.
TEST_F(SelectionTextExportTest, MarkdownAssetsGoToTheFolderThePatternNamesBesideTheFile)
{
    const auto list = addCollection(TXListLayout::collectionLayout(), QStringLiteral("Gear"));
    addPhoto(*list, QStringLiteral("Waterproof"));
    struct Case {
        const char* pattern;
        const char* folder;
    };
    const Case cases[] = {{"%@ Assets", "Notes Assets"}, {"", "Notes"}, {"../x", "Notes"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // A fresh folder for each pattern keeps the listing below free of files from the pattern
        // before it.
        QTemporaryDir destination(folder.filePath(QStringLiteral("destination-XXXXXX")));
        ASSERT_TRUE(destination.isValid());
        // The pattern is read from the defaults and not from the panel, so it has to be stored
        // before the export runs.
        defaults().setObjectForKey(QString::fromUtf8(c.pattern), canvas::kExportMarkdownAssetsFolderNameKey);
        view()->addFigureAsOnlySelection(list);
        const QString chosen = destination.filePath(QStringLiteral("Notes.md"));
        answerPanel(chosen, {{canvas::kExportMarkdownIncludeAssetsKey, true}});
        view()->exportAsMarkdown(nullptr);

        const QString assets = destination.filePath(QString::fromUtf8(c.folder));
        EXPECT_EQ(QDir(assets).entryList(QDir::Files), QStringList{QStringLiteral("photo.png")});
        // Spaces are escaped in the link but not on disk: the folder "Notes Assets" is linked as
        // "Notes%20Assets/photo.png".
        const QString linked = QString::fromUtf8(c.folder).replace(QLatin1Char(' '), QLatin1String("%20"));
        EXPECT_TRUE(contentsOf(chosen).contains(QStringLiteral("](") + linked + QStringLiteral("/photo.png)")))
            << contentsOf(chosen).toStdString();
        EXPECT_EQ(QDir(destination.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                  (QStringList{QString::fromUtf8(c.folder), QStringLiteral("Notes.md")}))
            << "nothing outside the chosen folder";
        EXPECT_TRUE(defaults().boolForKey(canvas::kExportMarkdownIncludeAssetsKey));
    }
    // The destination lies directly inside the test folder, so "../x" taken literally would have
    // made x here.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("x"))));
    // One share for each of the three patterns.
    EXPECT_EQ(sharedSelectors(), QStringList(3, QStringLiteral("exportAsMarkdown:")));
}

TEST_F(SelectionTextExportTest, SeparateMarkdownFilesAreNumberedInReadingOrderAndStopAtAFigureWithoutText)
{
    struct Case {
        const char* name;
        QStringList texts;
        QStringList written;
        bool shared;
    };
    // In the second case the export writes Day one, meets the empty figure and stops. Day three is
    // not written although it has text, the first file stays on disk, and no share is recorded.
    const Case cases[] = {
        {"all with text", {"Day one", "Day two", "Day three"}, {"Trip 1.md", "Trip 2.md", "Trip 3.md"}, true},
        {"the second empty", {"Day one", "", "Day three"}, {"Trip 1.md"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.shares.clear();
        QTemporaryDir destination(folder.filePath(QStringLiteral("trip-XXXXXX")));
        // Text i stands at y = 40 + 100 * i, so the three lie at 40, 140 and 240, and this list
        // holds the lowest one first.
        TXFigureList figures;
        // Selected from the bottom up: the files follow the reading order.
        for (qsizetype i = c.texts.size() - 1; i >= 0; --i)
            figures.push_back(canvas.addText(c.texts.at(i), QRectF(40, 40 + 100 * i, 200, 40)));
        view()->addFiguresAsOnlySelection(figures);
        // The chosen name serves as a stem: Trip.md leads to Trip 1.md, Trip 2.md and so on, and
        // no file is called Trip.md itself.
        answerPanel(destination.filePath(QStringLiteral("Trip.md")), {{canvas::kExportMarkdownSeparateFilesKey, true}});
        view()->exportAsMarkdown(nullptr);

        QStringList written = QDir(destination.path()).entryList(QDir::Files, QDir::Name);
        EXPECT_EQ(written, c.written);
        // The listing is sorted by name, so file i has to hold text i. Numbering in selection
        // order would put Day three into Trip 1.md.
        for (qsizetype i = 0; i < written.size(); ++i)
            EXPECT_EQ(contentsOf(destination.filePath(written.at(i))), c.texts.at(i));
        EXPECT_EQ(!host.shares.isEmpty(), c.shared);
        EXPECT_TRUE(defaults().boolForKey(canvas::kExportMarkdownSeparateFilesKey));
        // The next case adds its texts at the same places, so these figures are removed first.
        canvas.space.quietly([&] {
            for (const auto& figure : figures)
                canvas.space.layer->removeFigure(figure);
        });
    }
}

TEST_F(SelectionTextExportTest, MindMapHeadingLevelsPutNotesInParagraphsOfTheirOwn)
{
    struct Case {
        const char* name;
        bool mindMap;
        int chosenLevel; // -1: the row is not offered
        const char* contains;
        const char* lacks;
    };
    // At level 2, Day becomes a second-level heading, Boots starts an unindented list, and its
    // note stands as a paragraph without indent. At level 0 there are no headings: Boots is
    // indented by four spaces and its note by eight. A plain list gives that same nested form.
    const Case cases[] = {
        {"mind map, level 2", true, 2, "## Day\n\n- Boots\n\nWaterproof\n\n", "    Waterproof"},
        {"mind map, level 0", true, 0, "    - Boots\n        Waterproof\n", "## "},
        {"list, no heading row", false, -1, "    - Boots\n        Waterproof\n", "## "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored level differs from every level chosen below, so a choice that was not saved
        // would show up as 3.
        defaults().setIntegerForKey(3, canvas::kMarkdownMindmapUseHeadingsToLevelKey);
        std::shared_ptr<TXCollectionLayout> layout = TXListLayout::collectionLayout();
        if (c.mindMap)
            layout = TXMindmapLayout::collectionLayout();
        const auto map = addCollection(std::move(layout), QStringLiteral("Trip"));
        const auto day = addItem(*map, QStringLiteral("Day"));
        addPhoto(*map, QStringLiteral("Waterproof"), day);
        view()->addFigureAsOnlySelection(map);
        const QString chosen = path(QStringLiteral("Map.md"));
        bool offered = false;
        // The callback runs inside the export call further down, while the locals it captures by
        // reference are still alive.
        answerPanel(chosen, {{canvas::kExportMarkdownIncludeNoteKey, true}}, [&](QWidget* accessory) {
            auto* levels = accessory->findChild<QComboBox*>(QStringLiteral("Heading level"));
            offered = levels != nullptr;
            if (levels) {
                EXPECT_EQ(levels->currentText(), QStringLiteral("3")) << "the remembered level shows";
                // The index in the box equals the level, with 0 meaning no headings, so choosing
                // index 2 must store the integer 2.
                levels->setCurrentIndex(c.chosenLevel);
            }
        });
        view()->exportAsMarkdown(nullptr);

        EXPECT_EQ(offered, c.chosenLevel >= 0);
        const QString text = contentsOf(chosen);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.contains))) << text.toStdString();
        EXPECT_FALSE(text.contains(QString::fromUtf8(c.lacks))) << text.toStdString();
        // Where the row is not offered, the remembered 3 is expected to become 0 as well, since
        // qMax(0, -1) is 0.
        EXPECT_EQ(defaults().integerForKey(canvas::kMarkdownMindmapUseHeadingsToLevelKey), qMax(0, c.chosenLevel));
        canvas.space.quietly([&] { canvas.space.layer->removeFigure(map); });
    }
}

TEST_F(SelectionTextExportTest, TheListMarkerChosenIsStoredForTheMarkdownWriter)
{
    const auto list = addCollection(TXListLayout::collectionLayout(), QStringLiteral("Gear"));
    addItem(*list, QStringLiteral("Rope"));
    view()->addFigureAsOnlySelection(list);
    const QString chosen = path(QStringLiteral("Gear.md"));
    // With no marker stored, the box starts at the dash. Choosing another one proves that the
    // panel's choice reaches both the defaults and the file written by this same export.
    answerPanel(chosen, {}, [](QWidget* accessory) {
        auto* marker = accessory->findChild<QComboBox*>(QStringLiteral("List marker"));
        ASSERT_TRUE(marker);
        EXPECT_EQ(marker->currentText(), QStringLiteral("-"));
        marker->setCurrentText(QStringLiteral("*"));
    });
    view()->exportAsMarkdown(nullptr);
    EXPECT_EQ(defaults().stringForKey(kTXMarkdownListMarkerDefaultsKey), QStringLiteral("*"));
    EXPECT_TRUE(contentsOf(chosen).contains(QStringLiteral("* Rope"))) << contentsOf(chosen).toStdString();
}

TEST_F(SelectionTextExportTest, PlainTextTakesNotesAndMetaAsTheBoxesSayAndRemembersThem)
{
    // The photo will carry just the tag's UUID, while the tag and its name sit in a tag set of the
    // project. The export has to bring the two together to print #Urgent.
    auto tags = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Status"));
    auto urgent = TXAssetTag::assetTagWithNameImage(QStringLiteral("Urgent"));
    tags->addTag(urgent);
    canvas.space.quietly([&] { canvas.space.project->addProjectTagSet(tags); });
    const auto list = addCollection(TXListLayout::collectionLayout(), QStringLiteral("Gear"));
    const auto photo = addPhoto(*list, QStringLiteral("Waterproof"));
    canvas.space.quietly([&] { photo->addTagUUID(urgent->uuid()); });

    struct Case {
        bool notes;
        bool meta;
    };
    // The cases run one after another on the same defaults and the same file, so a box or text
    // left over from the previous case would be noticed.
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "notes " << c.notes << " meta " << c.meta);
        view()->addFigureAsOnlySelection(list);
        const QString chosen = path(QStringLiteral("Gear.txt"));
        answerPanel(chosen, {{canvas::kExportTextIncludeNoteKey, c.notes}, {canvas::kExportTextIncludeMetaKey, c.meta}});
        view()->exportAsText(nullptr);
        const QString text = contentsOf(chosen);
        EXPECT_TRUE(text.contains(QStringLiteral("Boots"))) << text.toStdString();
        // Notes and meta are compared with their own boxes, so one box switching the other's text
        // would fail in the first two cases.
        EXPECT_EQ(text.contains(QStringLiteral("Waterproof")), c.notes) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("#Urgent")), c.meta) << text.toStdString();
        EXPECT_EQ(defaults().boolForKey(canvas::kExportTextIncludeNoteKey), c.notes);
        EXPECT_EQ(defaults().boolForKey(canvas::kExportTextIncludeMetaKey), c.meta);
    }
    EXPECT_EQ(alerts().panels().front().request.allowedFileTypes, QStringList{QStringLiteral("txt")});
    EXPECT_TRUE(alerts().panels().front().request.allowsOtherFileTypes);
    // One share for each combination of boxes.
    ASSERT_EQ(host.shares.size(), 3);
    EXPECT_EQ(host.shares.front().value(QStringLiteral("title")).toString(), QStringLiteral("Export Figure As Text"));
}

TEST_F(SelectionTextExportTest, RichTextIsRTFOrRTFDByAttachmentsAndReplacesTheOlderFileOnlyOnceWritten)
{
    const auto plain = canvas.addText(QStringLiteral("Just words"), QRectF(40, 300, 200, 40));
    const auto list = addCollection(TXListLayout::collectionLayout(), QStringLiteral("Gear"));
    addPhoto(*list, QStringLiteral("Waterproof"));
    struct Case {
        const char* name;
        std::shared_ptr<TXBaseFigure> selected;
        const char* written;
        const char* text;
    };
    // The text alone gives a single RTF file. The list holds an image, so it gives an RTFD
    // package, a folder whose text lies in TXT.rtf.
    const Case cases[] = {
        {"no attachments", plain, "Report.rtf", "Report.rtf"},
        {"an image", list, "Report.rtfd", "Report.rtfd/TXT.rtf"},
    };
    // Images are on in both cases, so the difference in format comes from the content and not from
    // the setting.
    defaults().setBoolForKey(true, canvas::kExportRichTextIncludeImagesKey);
    // The desktop trash on Linux keeps trashed items in this folder under XDG_DATA_HOME, so
    // counting its entries shows whether the older file was moved there.
    const QString trash = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash/files");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = path(QString::fromUtf8(c.written));
        // What an earlier export left under that name.
        const bool package = QString::fromUtf8(c.written).endsWith(QLatin1String("rtfd"));
        if (package) {
            ASSERT_TRUE(QDir().mkpath(target));
        }
        // An RTFD target is a folder, so the older text goes inside it; an RTF target is the file
        // itself.
        ASSERT_TRUE(platform::writeFileAtomically(package ? target + QStringLiteral("/TXT.rtf") : target, "older"));
        const QStringList trashedBefore = QDir(trash).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        bool olderWasThere = false;
        // The hook runs when new content is written but has not yet taken its final name. Reading
        // the target at that moment shows whether the older export is still whole, and returning
        // true lets the write continue.
        platform::setAtomicWriteBeforeRenameHook([&](const QString&) {
            olderWasThere = contentsOf(QFileInfo(target).isDir() ? target + QStringLiteral("/TXT.rtf") : target)
                            == QStringLiteral("older");
            return true;
        });
        view()->addFigureAsOnlySelection(c.selected);
        // The panel offers "rtfd" while images are on; the text decides.
        answerPanel(path(QStringLiteral("Report")));
        view()->exportAsRTF(nullptr);
        // The hook refers to locals of this round, so it must come off before they go out of scope
        // and the next round writes its older file.
        platform::setAtomicWriteBeforeRenameHook({});

        EXPECT_TRUE(olderWasThere) << "the older file stays while the new one is written";
        EXPECT_TRUE(transfertest::fileBytes(path(QString::fromUtf8(c.text))).startsWith("{\\rtf"));
        const QStringList trashed = QDir(trash).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        EXPECT_EQ(trashed.size(), trashedBefore.size() + 1) << "the older file went to the trash";
        EXPECT_EQ(alerts().panels().last().request.allowedFileTypes, QStringList{QStringLiteral("rtfd")});
        // Hidden entries are listed too, so a temporary file left behind under a dotted name would
        // be found.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QString::fromUtf8(c.written)})
            << "nothing is left beside it";
        // Clears the folder so that the next case's listing can expect its own file alone.
        platform::FileSystem::removeItem(target);
    }
    EXPECT_EQ(sharedSelectors(), QStringList(2, QStringLiteral("exportAsRTF:")));
}

TEST_F(SelectionTextExportTest, ARichTextFileThatCannotBeWrittenLeavesTheOlderOneAndIsShown)
{
    const auto plain = canvas.addText(QStringLiteral("Just words"), QRectF(40, 300, 200, 40));
    const QString target = path(QStringLiteral("Report.rtf"));
    ASSERT_TRUE(platform::writeFileAtomically(target, "older"));
    // Set only after the older file is in place, because returning false makes an atomic write
    // fail and would have stopped that one too.
    platform::setAtomicWriteBeforeRenameHook([](const QString&) { return false; });
    view()->addFigureAsOnlySelection(plain);
    // Images are switched off, so the export aims at a plain RTF file with the same name as the
    // older one.
    answerPanel(target, {{canvas::kExportRichTextIncludeImagesKey, false}});
    // The failure is reported in an alert that needs an answer. TearDown would complain if the
    // alert never came.
    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);
    view()->exportAsRTF(nullptr);

    EXPECT_EQ(transfertest::fileBytes(target), QByteArray("older"));
    EXPECT_EQ(alertTitles(), QStringList{QStringLiteral("Export Failed")});
    EXPECT_TRUE(alerts().alerts().front().request.informativeText.contains(QStringLiteral("Report.rtf")));
    EXPECT_TRUE(host.shares.isEmpty());
    // The listing includes hidden entries, so the refused file must not remain under a temporary
    // name either.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("Report.rtf")});
}

TEST_F(SelectionTextExportTest, AFailedTextWriteIsShownAndRecordsNoShare)
{
    const auto figure = canvas.addText(QStringLiteral("Just words"), QRectF(40, 300, 200, 40));
    view()->addFigureAsOnlySelection(figure);
    // The disk refuses the file just before it would take its name.
    platform::setAtomicWriteBeforeRenameHook([](const QString&) { return false; });
    answerPanel(path(QStringLiteral("Words.md")));
    // Queued in advance for the failure alert that opens during the export.
    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);
    view()->exportAsMarkdown(nullptr);
    EXPECT_EQ(alertTitles(), QStringList{QStringLiteral("Export Failed")});
    EXPECT_TRUE(alerts().alerts().front().request.informativeText.contains(QStringLiteral("Words.md")));
    // There was no earlier file under this name, so after the refused write nothing may exist
    // there.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Words.md"))));
    EXPECT_TRUE(host.shares.isEmpty());
}

TEST_F(SelectionTextExportTest, RecentSharesFollowTheirSetting)
{
    const auto figure = canvas.addText(QStringLiteral("Just words"), QRectF(40, 300, 200, 40));
    view()->addFigureAsOnlySelection(figure);
    // The setting governs the record and not the export: the file is written in both rounds, and
    // the share appears only in the first.
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        host.shares.clear();
        defaults().setBoolForKey(allowed, canvas::kSharingRecentExportFigureTextKey);
        answerPanel(path(QStringLiteral("Words.md")));
        view()->exportAsMarkdown(nullptr);
        EXPECT_EQ(contentsOf(path(QStringLiteral("Words.md"))), QStringLiteral("Just words"));
        EXPECT_EQ(host.shares.size(), allowed ? 1 : 0);
    }
}

TEST_F(SelectionTextExportTest, CSVIsForTablesOnlyAndTakesTheEncodingItsSettingNames)
{
    const auto list = addCollection(TXListLayout::collectionLayout(), QStringLiteral("Gear"));
    addItem(*list, QStringLiteral("Rope"));
    view()->addFigureAsOnlySelection(list);
    // No panel answer is queued, because the command has to return before it opens one.
    view()->exportTableCollectionAsCSV(nullptr);
    EXPECT_TRUE(alerts().panels().isEmpty()) << "a list is no table";

    const auto table = addCollection(TXTableLayout::collectionLayout(), QStringLiteral("Prices"), QPointF(500, 100));
    canvas.space.quietly([&] {
        auto* layout = static_cast<TXTableLayout*>(table->layout());
        // One body row of two columns without headers or footers leaves just the cells (0, 0) and
        // (0, 1), so the CSV has a single line.
        layout->setNumberOfBodyRowsBodyColumns(1, 2);
        layout->setNumberOfRowHeaders(0);
        layout->setNumberOfColumnHeaders(0);
        layout->setNumberOfRowFooters(0);
        layout->setNumberOfColumnFooters(0);
        layout->figureAtRowColumn(0, 0)->setActiveText(TXAttributedString(QStringLiteral("Tea")));
        layout->figureAtRowColumn(0, 1)->setActiveText(TXAttributedString(QStringLiteral("3 €")));
    });
    for (const bool utf16 : {false, true}) {
        SCOPED_TRACE(utf16);
        defaults().setBoolForKey(utf16, canvas::kExportCSVUTF16LittleEndianBOMKey);
        // Selecting one cell is enough to export its table: the expected line holds the second
        // cell too.
        view()->addFigureAsOnlySelection(static_cast<TXTableLayout*>(table->layout())->figureAtRowColumn(0, 0));
        const QString chosen = path(QStringLiteral("Prices.csv"));
        answerPanel(chosen);
        view()->exportTableCollectionAsCSV(nullptr);
        const QByteArray bytes = transfertest::fileBytes(chosen);
        QString text;
        if (utf16) {
            // The file must start with the two bytes of the UTF-16 little-endian mark. They are
            // cut off before decoding so that they don't end up in the text.
            ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
            text = QStringDecoder(QStringConverter::Utf16LE).decode(bytes.mid(2));
        } else {
            text = QString::fromUtf8(bytes);
        }
        // The euro sign lies outside ASCII, so it survives only if the bytes are read in the
        // encoding they were written in. The line ends with a carriage return and a line feed.
        EXPECT_EQ(text, QStringLiteral("Tea,3 €\r\n"));
    }
    EXPECT_EQ(alerts().panels().front().request.title, QStringLiteral("Export CSV"));
    EXPECT_TRUE(host.shares.isEmpty()) << "CSV records no recent share";
}

TEST_F(SelectionTextExportTest, TaskPaperHoldsTheTextOfTheSelectionNotOfTheWholeCollection)
{
    const auto list = addCollection(TXListLayout::collectionLayout(), QStringLiteral("Trip"));
    const auto pack = addItem(*list, QStringLiteral("Pack"));
    addItem(*list, QStringLiteral("Fuel"));
    const auto drive = addItem(*list, QStringLiteral("Drive"));
    // Fuel stands between the two selected items and is left out, so an export of the whole list
    // or of the range between them would fail.
    view()->addFiguresAsOnlySelection({pack, drive});
    const QString chosen = path(QStringLiteral("Trip.taskpaper"));
    answerPanel(chosen);
    view()->exportCollectionAsTaskPaper(nullptr);
    const QString text = contentsOf(chosen);
    EXPECT_TRUE(text.contains(QStringLiteral("Pack")) && text.contains(QStringLiteral("Drive"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Fuel"))) << text.toStdString();
    EXPECT_EQ(alerts().panels().front().request.allowedFileTypes, QStringList{QStringLiteral("taskpaper")});
}

TEST_F(SelectionTextExportTest, OutlineAndMindMapFilesOfTheSelectedCollection)
{
    const auto list = addCollection(TXListLayout::collectionLayout(), QStringLiteral("Trip"));
    addItem(*list, QStringLiteral("Pack"));
    struct Case {
        // A pointer to the view's member function lets one loop run all five commands, which share
        // the same signature.
        void (canvas::IdeaSpaceView::*command)(QObject*);
        const char* file;
        const char* title;
    };
    const Case cases[] = {
        {&canvas::IdeaSpaceView::exportCollectionAsOPML, "Trip.opml", "Export OPML"},
        {&canvas::IdeaSpaceView::exportCollectionAsMMAP, "Trip.mmap", "Export MMAP"},
        {&canvas::IdeaSpaceView::exportCollectionAsITMZ, "Trip.itmz", "Export iThoughts"},
        {&canvas::IdeaSpaceView::exportCollectionAsMindNode, "Trip.mindnode", "Export MindNode Classic"},
        {&canvas::IdeaSpaceView::exportCollectionAsiMindMap, "Trip.imx", "Export iMindMap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        view()->addFigureAsOnlySelection(list);
        answerPanel(path(QString::fromUtf8(c.file)));
        (view()->*c.command)(nullptr);
        EXPECT_EQ(alerts().panels().last().request.title, QString::fromUtf8(c.title));
        // The formats are checked here for being written under the chosen name. Only the OPML is
        // also read for its text afterwards.
        EXPECT_TRUE(platform::FileSystem::exists(path(QString::fromUtf8(c.file))));
    }
    EXPECT_TRUE(contentsOf(path(QStringLiteral("Trip.opml"))).contains(QStringLiteral("Pack")));

    // Nothing to write without a collection.
    alerts().reset();
    view()->addFigureAsOnlySelection(canvas.addText(QStringLiteral("Alone"), QRectF(40, 400, 100, 30)));
    for (const Case& c : cases)
        (view()->*c.command)(nullptr);
    EXPECT_TRUE(alerts().panels().isEmpty());
}
