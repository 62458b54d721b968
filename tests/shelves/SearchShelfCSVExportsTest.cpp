/*
 * Checks the CSV text made from search results and from their references, first by calling the
 * export functions on chosen figures and then through the shelf's own commands. recordsOf() reads
 * the text back into fields, so most tests compare values and the quoting separately instead of
 * whole lines. The helpers build the sources, keys, reference types and expected header from the
 * fixture's project. The later tests queue answers for the file panel and alerts before they start
 * an export, then look at the written bytes, the pasteboard and the alerts shown.
 */
#include "shelves/SearchShelfFixture.h"

#include "hvcore/Folders.h"
#include "platform/Pasteboard.h"
#include "shelves/export/SearchResultsCSV.h"
#include "support/AlertResponder.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXCustomDataKey.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXReference.h"
#include "tavlocore/meta/TXReferenceType.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QStringDecoder>

#include <gtest/gtest.h>

namespace tavlo::journeys {
namespace {

using shelves::SearchResultsCSVOptions;
using shelves::SearchResultsCSVSource;
using tavlocore::TXBaseFigure;
using tavlocore::TXBaseJumpTarget;
using tavlocore::TXReference;
using tavlocore::TXReferenceType;

// Thirteen columns, so the tests count on Tags at index 9, Link at 11 and Notes at 12. Custom data
// columns start at index 13 and reference columns follow them.
const QString kFixedHeader = QStringLiteral("Title,Start Date,Due Date,Done Date,Duration,Duration Units,Percent "
                                            "Complete,Priority,Rating,Tags,Resources,Link,Notes");

// The fields of one record as an RFC 4180 reader sees them, and whether
// each was quoted.
struct Field {
    QString value;
    // Kept apart because the reader strips the quotes from the value, after which the text no
    // longer shows whether the writer had put them there.
    bool quoted = false;
};

// Encoded fully, as the link stands in the file, so that the strings can be compared directly.
QString linkOf(const TXBaseJumpTarget& target)
{
    return QString::fromUtf8(target.encodedAsHyperlinkURL().toEncoded());
}

// Walks the text once, character by character, with inQuotes as the only state besides the field
// and record being filled. Commas and newlines separate only outside quotes; inside they are part
// of the value.
std::vector<std::vector<Field>> recordsOf(const QString& text)
{
    std::vector<std::vector<Field>> records;
    std::vector<Field> record;
    Field field;
    bool inQuotes = false;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar character = text.at(index);
        if (inQuotes) {
            // Inside quotes, two quotes in a row stand for one, so the second is skipped. For "a
            // ""b""" the value is a "b". The length is checked before looking ahead, as a closing
            // quote may be the last character.
            if (character == QLatin1Char('"') && index + 1 < text.size() && text.at(index + 1) == QLatin1Char('"')) {
                field.value += character;
                ++index;
            } else if (character == QLatin1Char('"')) {
                inQuotes = false;
            } else {
                field.value += character;
            }
        } else if (character == QLatin1Char('"')) {
            inQuotes = true;
            field.quoted = true;
        } else if (character == QLatin1Char(',')) {
            record.push_back(field);
            // This also clears the quoted flag, which would otherwise carry over to the next
            // field.
            field = {};
        } else if (character == QLatin1Char('\n')) {
            // The last field of a record has no comma after it, so it is added here before the
            // record is closed.
            record.push_back(field);
            field = {};
            records.push_back(record);
            record.clear();
        } else {
            field.value += character;
        }
    }
    // Every record, the last one included, has to end with a newline. Text after the last newline
    // would never reach the result and is reported here instead.
    EXPECT_TRUE(record.empty() && field.value.isEmpty()) << "the text ends inside a record";
    return records;
}

class SearchShelfCSVExports : public SearchShelfFixture {
protected:
    void SetUp() override
    {
        SearchShelfFixture::SetUp();
        keptCSV = std::make_unique<KeptDefaults>(csvDefaults());
        // Each test starts with these switches absent, and so with the export's defaults, whatever
        // was stored before.
        for (const QString& key : csvDefaults())
            defaults().removeObjectForKey(key);
    }

    void TearDown() override
    {
        keptCSV.reset();
        SearchShelfFixture::TearDown();
    }

    static QStringList csvDefaults()
    {
        return {shelves::kSearchCSVIncludeCustomDataColumnsKey, shelves::kSearchCSVIncludeReferenceColumnsKey,
                shelves::kSearchExportCSVSemicolonsKey, QStringLiteral("Export CSV UTF16LittleEndianBOM")};
    }

    tavlocore::TXProject& project() const { return *controller->project(); }

    QString addKey(const QString& name)
    {
        QString uuid;
        quietly([&] {
            tavlocore::TXCustomDataKey key = tavlocore::TXCustomDataKey::customDataKey();
            key.setName(name);
            // The uuid is taken from the key the manager returns, and it is what a figure's custom
            // data values are stored under.
            uuid = project().customDataKeyManager()->addCustomDataKey(key).uuid();
        });
        return uuid;
    }

    TXReferenceType addType(const QString& name)
    {
        TXReferenceType type;
        quietly([&] {
            type = project().referenceTypeManager()->addReferenceType(
                TXReferenceType::referenceTypeWithNameColor(name, QColor(200, 40, 40)));
        });
        return type;
    }

    void refer(const std::shared_ptr<TXBaseFigure>& figure, const TXReferenceType& type, const TXBaseJumpTarget& target)
    {
        quietly([&] {
            // A reference holds two uuids, that of its type and that of a jump target. The project
            // has to supply the second, which also makes the target known to it.
            figure->addReference(
                TXReference::referenceOfTypeUUIDToJumpUUID(type.uuid(), project().jumpUUIDForJumpTarget(target)));
        });
    }

    // The header the project's visible reference types give, in its order.
    QString referenceColumns() const
    {
        // Each name brings its own comma in front, so the result can be appended to a header as it
        // stands, and is empty when there are no visible types.
        QString columns;
        const tavlocore::TXReferenceTypeManager& manager = *project().referenceTypeManager();
        for (const TXReferenceType& type : manager.referenceTypesWithScopeOnlyVisible(0, true))
            columns += QStringLiteral(",%1 Reference").arg(type.name());
        return columns;
    }

    // Every figure gets the same tag names, whatever tags it really has, so tests of the Tags
    // column need no tags in the library. The title is asked for without its place.
    SearchResultsCSVSource sourceOf(const std::vector<std::shared_ptr<TXBaseFigure>>& figures,
                                    const QStringList& tags = {}) const
    {
        SearchResultsCSVSource source;
        source.project = controller->project();
        source.figures = figures;
        source.displayTitle = [](const TXBaseFigure& figure) {
            return shelves::searchResultDisplayTitle(figure, false, {});
        };
        source.tagNames = [tags](const TXBaseFigure&) { return tags; };
        return source;
    }

    QString csvOf(const std::vector<std::shared_ptr<TXBaseFigure>>& figures,
                  const SearchResultsCSVOptions& options = {}, const QStringList& tags = {}) const
    {
        return shelves::searchResultsCSVText(sourceOf(figures, tags), options);
    }

    QString out(const QString& name) const { return QDir(folder.path()).filePath(name); }

    static QByteArray contentsOf(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened gives an empty array, so comparing it with expected text
        // fails for a missing file as well.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<KeptDefaults> keptCSV;
};

TEST_F(SearchShelfCSVExports, TheHeaderNamesTheCustomDataKeysAndReferenceTypesInTheProjectsOrder)
{
    // With no figures the header is still written, and it ends with a newline.
    EXPECT_EQ(csvOf({}), kFixedHeader + QLatin1Char('\n'));

    addKey(QStringLiteral("Budget"));
    addType(QStringLiteral("Source"));
    addType(QStringLiteral("Context"));
    const QString header = csvOf({}).section(QLatin1Char('\n'), 0, 0);
    // Compared twice: with the order the manager reports, and then with the literal order. The
    // types were added as Source and then Context, so the order in which they were added would
    // fail the second check.
    EXPECT_EQ(header, kFixedHeader + QStringLiteral(",Budget") + referenceColumns());
    // The project lists its reference types by name.
    EXPECT_EQ(header, kFixedHeader + QStringLiteral(",Budget,Context Reference,Source Reference"));

    // The two groups of columns are switched off one after the other, which shows that each has
    // its own option.
    SearchResultsCSVOptions withoutReferences;
    withoutReferences.includesReferenceColumns = false;
    EXPECT_EQ(csvOf({}, withoutReferences), kFixedHeader + QStringLiteral(",Budget\n"));
    withoutReferences.includesCustomDataColumns = false;
    EXPECT_EQ(csvOf({}, withoutReferences), kFixedHeader + QStringLiteral("\n"));
}

TEST_F(SearchShelfCSVExports, HeaderNamesHoldingCommasOrQuotesAreQuoted)
{
    addKey(QStringLiteral("Cost, net"));
    addKey(QStringLiteral("Size \"in\""));
    SearchResultsCSVOptions options;
    options.includesReferenceColumns = false;
    // A comma alone is enough to quote a name. In the second name each inner quote is doubled and
    // the whole is put in quotes, so its end shows three quotes in a row: two for the inner one
    // and one that closes the field.
    EXPECT_EQ(csvOf({}, options),
              kFixedHeader + QStringLiteral(",\"Cost, net\",\"Size \"\"in\"\"\"\n"));
}

TEST_F(SearchShelfCSVExports, ARecordCarriesTheFiguresTaskDataInItsColumns)
{
    const QString budget = addKey(QStringLiteral("Budget"));
    // The second line is there to show that only the first line of a figure's text becomes its
    // title.
    auto task = addText(QRectF(40, 40, 200, 40), QStringLiteral("Call \"the\" bank\nsecond line"));
    const QDateTime due(QDate(2026, 3, 14), QTime(9, 30, 0));
    quietly([&] {
        task->setCheckmarkVisible(true);
        task->setPercentComplete(40);
        task->setUseDueDate(true);
        task->setDueDate(due);
        task->setTaskDuration(3);
        task->setPriority(2);
        task->setRating(4);
        task->setValueForCustomDataKeyUUID(QStringLiteral("1,200 \"net\""), budget);
    });
    SearchResultsCSVOptions options;
    options.includesReferenceColumns = false;
    const QString text = csvOf({task}, options, {QStringLiteral("Red"), QStringLiteral("Blue")});
    // The title's two quotes are written as four, between quotes.
    EXPECT_TRUE(text.contains(QStringLiteral("\n\"Call \"\"the\"\" bank\",")));

    const auto records = recordsOf(text);
    // The header and one record.
    ASSERT_EQ(records.size(), 2u);
    const std::vector<Field>& fields = records[1];
    // Thirteen fixed columns and Budget. The reference columns are switched off, so the custom
    // data value is the last field.
    ASSERT_EQ(fields.size(), 14u);
    EXPECT_EQ(fields[0].value, QStringLiteral("Call \"the\" bank"));
    EXPECT_TRUE(fields[0].quoted);
    // The test sets no start date, so the expected text comes from the figure: its start in local
    // time, or an empty field when it has none.
    EXPECT_EQ(fields[1].value, task->startDate().isValid()
                                   ? task->startDate().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                   : QString());
    EXPECT_EQ(fields[2].value, due.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    EXPECT_EQ(fields[3].value, QString());
    EXPECT_EQ(fields[4].value, QStringLiteral("3"));
    EXPECT_EQ(fields[5].value, TXBaseFigure::durationUnitStringForDurationUnit(task->taskDurationUnits()));
    EXPECT_EQ(fields[6].value, QStringLiteral(".40"));
    EXPECT_EQ(fields[7].value, QStringLiteral("2"));
    EXPECT_EQ(fields[8].value, QStringLiteral("4"));
    // The two names are joined by a comma into a single field, which therefore has to be quoted.
    EXPECT_EQ(fields[9].value, QStringLiteral("Red,Blue"));
    EXPECT_TRUE(fields[9].quoted);
    EXPECT_EQ(fields[10].value, QString());
    EXPECT_EQ(fields[11].value,
              linkOf(TXBaseJumpTarget::jumpTargetWithFigure(*task)));
    EXPECT_FALSE(fields[11].value.isEmpty());
    // The notes are quoted even though this task was given no note.
    EXPECT_TRUE(fields[12].quoted);
    // A value holding a comma and quotes stays one field.
    EXPECT_EQ(fields[13].value, QStringLiteral("1,200 \"net\""));
    EXPECT_TRUE(fields[13].quoted);
}

TEST_F(SearchShelfCSVExports, PercentCompleteIsAFractionOfOne)
{
    struct Case {
        int percent;
        const char* field;
    };
    // Fractions have two digits and no zero in front, so 5 percent is ".05" and not ".5". The two
    // ends are written as the whole numbers 1 and 0.
    const Case cases[] = {{100, "1"}, {0, "0"}, {40, ".40"}, {5, ".05"}, {99, ".99"}};
    std::vector<std::shared_ptr<TXBaseFigure>> figures;
    for (const Case& entry : cases) {
        // Each figure is placed 50 lower than the one before and is 40 high, at 40, 90, 140 and so
        // on, so none of them overlap.
        auto figure = addText(QRectF(40, 40 + 50 * double(figures.size()), 200, 40), QStringLiteral("Task"));
        quietly([&] { figure->setPercentComplete(entry.percent); });
        figures.push_back(figure);
    }
    SearchResultsCSVOptions options;
    options.includesReferenceColumns = false;
    const auto records = recordsOf(csvOf(figures, options));
    // One record for each case and the header, which is why the loop below reads at index + 1.
    ASSERT_EQ(records.size(), std::size(cases) + 1);
    for (std::size_t index = 0; index < std::size(cases); ++index)
        EXPECT_EQ(records[index + 1][6].value, QString::fromUtf8(cases[index].field)) << cases[index].percent;
    // Whatever a figure holds, the column stays within 0 and 1.
    EXPECT_EQ(shelves::searchResultsCSVPercentComplete(250), QStringLiteral("1"));
    EXPECT_EQ(shelves::searchResultsCSVPercentComplete(-3), QStringLiteral("0"));
}

TEST_F(SearchShelfCSVExports, NotesAndListsFollowTheSemicolonSetting)
{
    auto noted = addText(QRectF(40, 40, 200, 40), QStringLiteral("Noted"));
    // Holds a comma, a semicolon, quotes and a line break, so one note shows how each of them is
    // treated under both settings.
    quietly([&] { noted->setNote(tavlocore::TXAttributedString(QStringLiteral("Bring it, now; \"all\"\nof it"))); });
    SearchResultsCSVOptions options;
    options.includesReferenceColumns = false;
    options.includesCustomDataColumns = false;

    auto records = recordsOf(csvOf({noted}, options, {QStringLiteral("Red"), QStringLiteral("Blue")}));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1][9].value, QStringLiteral("Red,Blue"));
    // While commas separate list entries, commas inside a note turn into semicolons. The line
    // break becomes a space, and the quotes survive.
    EXPECT_EQ(records[1][12].value, QStringLiteral("Bring it; now; \"all\" of it"));
    EXPECT_TRUE(records[1][12].quoted);

    options.usesSemicolons = true;
    const QString text = csvOf({noted}, options, {QStringLiteral("Red"), QStringLiteral("Blue")});
    // Looked for in the raw text, because the point is that the field stands without quotes:
    // joined by a semicolon, the names hold no comma.
    EXPECT_TRUE(text.contains(QStringLiteral(",Red;Blue,")));
    records = recordsOf(text);
    // The exchange runs the other way here: the note's semicolon becomes a comma, and its own
    // comma stays.
    EXPECT_EQ(records[1][12].value, QStringLiteral("Bring it, now, \"all\" of it"));
    // A name holding a comma cannot stand unquoted.
    records = recordsOf(csvOf({noted}, options, {QStringLiteral("Red, dark"), QStringLiteral("Blue")}));
    // A comma that had slipped out unquoted would have split the tags in two and given fourteen
    // fields.
    ASSERT_EQ(records[1].size(), 13u);
    EXPECT_EQ(records[1][9].value, QStringLiteral("Red, dark;Blue"));
    EXPECT_TRUE(records[1][9].quoted);
}

TEST_F(SearchShelfCSVExports, ReferencesFillTheirTypesColumnAndTheReferencesReport)
{
    const TXReferenceType source = addType(QStringLiteral("Source"));
    const TXReferenceType context = addType(QStringLiteral("Context"));
    auto letter = addText(QRectF(40, 140, 200, 40), QStringLiteral("Bank letter"));
    auto statement = addText(QRectF(40, 200, 200, 40), QStringLiteral("Statement"));
    auto task = addText(QRectF(40, 40, 200, 40), QStringLiteral("Call the bank"));
    // Two references of the same type from one figure, which have to share that type's column.
    refer(task, source, TXBaseJumpTarget::jumpTargetWithFigure(*letter));
    refer(task, source, TXBaseJumpTarget::jumpTargetWithFigure(*statement));
    // A reference whose type is gone gives no record.
    refer(task, TXReferenceType::referenceTypeWithNameColor(QStringLiteral("Gone"), QColor(1, 2, 3)),
          TXBaseJumpTarget::jumpTargetWithFigure(*letter));

    // Without the custom data columns, the reference columns start directly at index 13.
    SearchResultsCSVOptions options;
    options.includesCustomDataColumns = false;
    const auto records = recordsOf(csvOf({task, letter}, options));
    ASSERT_EQ(records.size(), 3u);
    // The helper's text begins with a comma, and skipping empty parts drops the nothing in front
    // of it, so the first type has index 0.
    const QStringList types = referenceColumns().split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Context comes first and Source second, which gives 13 and 14. A name that is not found has
    // index -1 and gives 12, which the check for at least 13 below catches before the number is
    // used as an index.
    const qsizetype sourceColumn = 13 + types.indexOf(QStringLiteral("Source Reference"));
    const qsizetype contextColumn = 13 + types.indexOf(QStringLiteral("Context Reference"));
    ASSERT_GE(sourceColumn, 13);
    ASSERT_GE(contextColumn, 13);
    ASSERT_EQ(records[1].size(), std::size_t(13 + types.size()));
    // The links of one type are joined by commas in one field, in the order the references were
    // added.
    const QStringList links = records[1][std::size_t(sourceColumn)].value.split(QLatin1Char(','));
    ASSERT_EQ(links.size(), 2);
    // Targets that name no project are linked inside this one.
    TXBaseJumpTarget inProject = TXBaseJumpTarget::jumpTargetWithFigure(*letter);
    ASSERT_TRUE(inProject.isJumpProjectUnspecified());
    // The expected link needs both the project's location and its uuid. Without them it is the
    // bare link, which the check after next shows to be a different one.
    inProject.setProjectURL(project().locationURL());
    inProject.setProjectUUID(project().uuid());
    EXPECT_EQ(links[0], linkOf(inProject));
    EXPECT_NE(links[0], linkOf(TXBaseJumpTarget::jumpTargetWithFigure(*letter)));
    EXPECT_TRUE(records[1][std::size_t(sourceColumn)].quoted);
    EXPECT_EQ(records[1][std::size_t(contextColumn)].value, QString());
    // The letter is only pointed at. It has no references of its own, so its field is empty.
    EXPECT_EQ(records[2][std::size_t(sourceColumn)].value, QString());

    // The report has one record for each reference, not for each figure. The task's two references
    // with a known type give two, the one whose type is gone gives none, and the letter adds
    // nothing, which makes three with the header.
    const auto report = recordsOf(shelves::searchResultingReferencesCSVText(sourceOf({task, letter})));
    ASSERT_EQ(report.size(), 3u);
    EXPECT_EQ(report[0].size(), 5u);
    EXPECT_EQ(report[0][0].value, QStringLiteral("Title"));
    EXPECT_EQ(report[0][4].value, QStringLiteral("Reference To Link"));
    // Both records repeat the title of the figure that holds the reference. They differ in what
    // they point to, which is checked after the loop.
    for (std::size_t index : {1u, 2u}) {
        ASSERT_EQ(report[index].size(), 5u);
        EXPECT_EQ(report[index][0].value, QStringLiteral("Call the bank"));
        EXPECT_EQ(report[index][2].value, QStringLiteral("Source"));
        EXPECT_FALSE(report[index][4].value.isEmpty());
    }
    // The figure's own link names no project, unlike the links in the results' reference columns.
    EXPECT_EQ(report[1][1].value, linkOf(TXBaseJumpTarget::jumpTargetWithFigure(*task)));
    EXPECT_EQ(report[1][3].value,
              project().appropriateTitleForJumpTarget(TXBaseJumpTarget::jumpTargetWithFigure(*letter)));
    EXPECT_EQ(report[2][3].value,
              project().appropriateTitleForJumpTarget(TXBaseJumpTarget::jumpTargetWithFigure(*statement)));
}

TEST_F(SearchShelfCSVExports, TitlesNameTheirPlaceUnlessTheGroupsDo)
{
    auto blank = addText(QRectF(40, 40, 200, 40), QString());
    auto named = addText(QRectF(40, 100, 200, 40), QStringLiteral("First\nSecond"));
    // Answers with a place only when the asset is there and its title is asked for, so the first
    // check below also shows that both are passed on.
    const auto place = [](const std::shared_ptr<tavlocore::TXAsset>& asset, bool includeTitle) {
        return asset && includeTitle ? QStringLiteral("Work/Monday") : QString();
    };
    // The second argument decides whether the place follows in brackets. In either case only the
    // first line of the text is used.
    EXPECT_EQ(shelves::searchResultDisplayTitle(*named, true, place), QStringLiteral("First [Work/Monday]"));
    EXPECT_EQ(shelves::searchResultDisplayTitle(*named, false, place), QStringLiteral("First"));
    EXPECT_EQ(shelves::searchResultDisplayTitle(*blank, false, place), QStringLiteral("<no title>"));
}

TEST_F(SearchShelfCSVExports, ExportsWriteTheChosenFileInTheChosenEncoding)
{
    shelves::SearchShelfController* shelf = showSearchShelf();
    ASSERT_TRUE(shelf);
    // No search has run yet, so this text serves as the reference for both the file and the
    // pasteboard below.
    const QString header = shelf->resultsAsStringAsCSV();
    ASSERT_TRUE(header.startsWith(kFixedHeader));

    defaults().setBoolForKey(true, QStringLiteral("Export CSV UTF16LittleEndianBOM"));
    const QString path = out(QStringLiteral("Results.csv"));
    // The answer has to wait in the queue before the export starts, because the panel is asked for
    // during the call.
    test::AlertResponder::shared().queueChosenPath(path);
    shelf->exportResultsAsCSV(nullptr);
    const platform::PanelRequest& panel = test::AlertResponder::shared().panels().last().request;
    EXPECT_EQ(panel.title, QStringLiteral("Export CSV"));
    EXPECT_EQ(panel.message, QStringLiteral("Export the search results as a CSV document."));
    EXPECT_EQ(panel.prompt, QStringLiteral("Export"));
    EXPECT_EQ(panel.allowedFileTypes, QStringList{QStringLiteral("csv")});
    EXPECT_EQ(panel.directoryURL, QUrl::fromLocalFile(hvcore::desktopFolder()));
    EXPECT_EQ(panel.nameFieldStringValue, project().name());
    const QByteArray utf16 = contentsOf(path);
    ASSERT_GE(utf16.size(), 2);
    // FF FE is the byte order mark of little-endian UTF-16. It is checked by itself and then left
    // out of the bytes given to the decoder.
    EXPECT_EQ(quint8(utf16[0]), 0xFF);
    EXPECT_EQ(quint8(utf16[1]), 0xFE);
    QStringDecoder decoder(QStringConverter::Utf16LE);
    EXPECT_EQ(QString(decoder(utf16.mid(2))), header);
    // The copy is text whatever the files are written in.
    shelf->copyResultsAsCSV(nullptr);
    const QMimeData* copied = platform::Pasteboard::generalPasteboard().contents();
    ASSERT_TRUE(copied);
    // Compared while the UTF-16 switch is still on, so this shows that the switch affects files
    // only.
    EXPECT_EQ(copied->text(), header);

    defaults().setBoolForKey(false, QStringLiteral("Export CSV UTF16LittleEndianBOM"));
    const QString references = out(QStringLiteral("References.csv"));
    test::AlertResponder::shared().queueChosenPath(references);
    shelf->exportResultingReferencesAsCSV(nullptr);
    const platform::PanelRequest& second = test::AlertResponder::shared().panels().last().request;
    EXPECT_EQ(second.title, QStringLiteral("Export References CSV"));
    EXPECT_EQ(second.nameFieldStringValue, project().name() + QStringLiteral(" References"));
    // With the switch off the file starts directly with the text, without a byte order mark. There
    // are no results, so the header is the whole report.
    EXPECT_EQ(contentsOf(references), QByteArray("Title,Link,Reference Type,Reference To,Reference To Link\n"));

    // Cancelled, nothing is written.
    const QString cancelled = out(QStringLiteral("Cancelled.csv"));
    test::AlertResponder::shared().queuePanelCancel();
    shelf->exportResultsAsCSV(nullptr);
    EXPECT_FALSE(QFile::exists(cancelled));
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

TEST_F(SearchShelfCSVExports, TheShelfsResultsGoOutAsCSV)
{
    const TXReferenceType source = addType(QStringLiteral("Source"));
    auto letter = addText(QRectF(40, 140, 200, 40), QStringLiteral("Letter"));
    auto task = addText(QRectF(40, 40, 200, 40), QStringLiteral("Call \"the\" bank"));
    // This figure and the letter do not hold the word searched for, so only the task may appear in
    // the results.
    addText(QRectF(40, 240, 200, 40), QStringLiteral("Lunch"));
    std::shared_ptr<tavlocore::TXAssetTag> red;
    std::shared_ptr<tavlocore::TXAssetTag> blue;
    quietly([&] {
        red = project().assetLibrary()->addTagWithName(QStringLiteral("Red"));
        blue = project().assetLibrary()->addTagWithName(QStringLiteral("Blue"));
        task->addTagUUID(red->uuid());
        task->addTagUUID(blue->uuid());
        task->setPercentComplete(5);
    });
    // The references column and the report below both get their one entry from this.
    refer(task, source, TXBaseJumpTarget::jumpTargetWithFigure(*letter));
    shelves::SearchShelfController* shelf = showSearchShelf();
    ASSERT_TRUE(shelf);
    shelf->performSearchWithText(QStringLiteral("bank"));
    settle();
    ASSERT_TRUE(shelf->query());

    const QString text = shelf->resultsAsStringAsCSV();
    const auto records = recordsOf(text);
    ASSERT_EQ(records.size(), 2u) << text.toStdString();
    // Only the start is compared, because outside a grouped search the place follows the title.
    // The full title is checked further down, once the place is known.
    EXPECT_TRUE(records[1][0].value.startsWith(QStringLiteral("Call \"the\" bank"))) << text.toStdString();
    EXPECT_EQ(records[1][6].value, QStringLiteral(".05"));
    // Sorted because the test does not rely on the order in which a figure's tags are written.
    QStringList tags = records[1][9].value.split(QLatin1Char(','));
    tags.sort();
    EXPECT_EQ(tags, (QStringList{QStringLiteral("Blue"), QStringLiteral("Red")}));
    // Source is the only reference type added here, so its column is the last, and it must hold
    // the link to the letter.
    EXPECT_FALSE(records[1].back().value.isEmpty());

    const auto report = recordsOf(shelf->resultingReferencesAsStringAsCSV());
    ASSERT_EQ(report.size(), 2u);
    // Both exports have to name the figure in the same way, with its place.
    EXPECT_EQ(report[1][0].value, records[1][0].value);
    EXPECT_EQ(report[1][2].value, QStringLiteral("Source"));

    const QString path = out(QStringLiteral("Bank.csv"));
    test::AlertResponder::shared().queueChosenPath(path);
    shelf->exportResultsAsCSV(nullptr);
    // The file holds exactly the text the shelf returns, in UTF-8, since SetUp removed the UTF-16
    // switch.
    EXPECT_EQ(contentsOf(path), text.toUtf8());

    // Grouped by organizer location, the groups tell the place.
    const QString place = shelf->titleWithSectionForIdeaSpaceAsset(
        project().assetLibrary()->assetWithUUID(task->drawing()->assetUUID()), true);
    ASSERT_FALSE(place.isEmpty());
    EXPECT_EQ(records[1][0].value, QStringLiteral("Call \"the\" bank [%1]").arg(place));
    // The same search with grouping added. The results are otherwise the same, so the only
    // difference expected in the title is the missing place.
    shelf->performSearchWithText(QStringLiteral("bank group:organizer"));
    settle();
    const auto grouped = recordsOf(shelf->resultsAsStringAsCSV());
    ASSERT_EQ(grouped.size(), 2u);
    EXPECT_EQ(grouped[1][0].value, QStringLiteral("Call \"the\" bank"));
}

TEST_F(SearchShelfCSVExports, AFailedWriteIsShownNamingTheFile)
{
    shelves::SearchShelfController* shelf = showSearchShelf();
    ASSERT_TRUE(shelf);
    // A name longer than any folder takes, whoever runs the test.
    const QString name = QString(300, QLatin1Char('R')) + QStringLiteral(".csv");
    // The name has 304 characters with its ending, while common file systems stop at 255, so
    // opening the file fails even for a user who may write anywhere.
    const QString path = out(name);
    test::AlertResponder::shared().queueChosenPath(path);
    // The failure is shown during the export, so the answer that closes the alert is queued
    // beforehand, next to the chosen path.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    shelf->exportResultsAsCSV(nullptr);
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    // The alert must name the file, so that the user can tell which export failed.
    EXPECT_TRUE(test::AlertResponder::shared().alerts().last().request.informativeText.contains(name));
}

} // namespace
} // namespace tavlo::journeys
