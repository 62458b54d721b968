// Dropped or inserted files that can become collections or text figures:
// each is looked at, asked about (once per group of similar files when the
// user says so) and converted, or handed back to come in as a file.
#include "canvas/IdeaSpaceView.h"

#include "canvas/transfer/FigurePlacement.h"
#include "canvas/transfer/ImportQuestions.h"
#include "canvas/transfer/ParsedCollections.h"
#include "canvas/transfer/PasteAsCollection.h"
#include "canvas/transfer/TQPreprocessCandidate.h"
#include "canvas/transfer/TXPasteRequest.h"
#include "canvas/transfer/TextFigures.h"

#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/parsing/TXCollectionParser.h"
#include "tavlocore/parsing/TXMindMapFileReader.h"
#include "tavlocore/parsing/TXOutlineTextReader.h"
#include "tavlocore/parsing/TXTableTextReader.h"
#include "tavlocore/text/TXTextFiles.h"

#include <QHash>
#include <QMimeDatabase>

namespace canvas {

using namespace tavlocore;

namespace {

// Read with a fallback of false: until the user turns it on, only a text file that comes in as an
// alias gets the file-backed choice.
const QString kAllowEmbeddedFileBackedKey = QStringLiteral("Import Allow Embedded File Backed Text Figures");

bool userDefault(const QString& key, bool fallback)
{
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(key, fallback);
}

// Which formats the user wants to be asked to convert; the others come in
// as files.
struct ImportAskSettings {
    // The members read the defaults when the struct is made, so one instance gives every file of
    // an import the same answers. A key the user never set counts as on.
    bool markdown = userDefault(QStringLiteral("Import Ask Convert Markdown"), true);
    bool taskPaper = userDefault(QStringLiteral("Import Ask Convert TaskPaper"), true);
    bool opml = userDefault(QStringLiteral("Import Ask Convert OPML"), true);
    bool csv = userDefault(QStringLiteral("Import Ask Convert CSV"), true);
    bool tsv = userDefault(QStringLiteral("Import Ask Convert TSV"), true);
    bool mindManager = userDefault(QStringLiteral("Import Ask Convert MindManager"), true);
    bool iThoughts = userDefault(QStringLiteral("Import Ask Convert iThoughts"), true);
    bool mindNode = userDefault(QStringLiteral("Import Ask Convert MindNode"), true);
    bool iMindMap = userDefault(QStringLiteral("Import Ask Convert iMindMap"), true);
};

// An answer given with "use for all", kept under the candidate's groupKey. The direction 0 is the
// tag of "Bidirectionally" in the question's pop-up, so that is what applies when nobody was
// asked.
struct RememberedChoice {
    int choice = kTQImportChoiceFile;
    int syncDirection = 0;
};

bool isTextFile(const QString& path)
{
    // Inheritance is tested, not equality, so a more specific text type such as text/csv counts as
    // well as text/plain itself.
    return QMimeDatabase().mimeTypeForFile(path).inherits(QStringLiteral("text/plain"));
}

// The file as UTF-8 text; none for a file that is no regular file or is
// larger than text files may be.
std::optional<QString> textContentsOfFile(const QString& path)
{
    QByteArray data;
    if (!readBoundedFile(path, TXTextFiles::kMaximumTextFileBytes, data, nullptr))
        return std::nullopt;
    // Bytes that are not valid UTF-8 become replacement characters; a badly encoded file therefore
    // still yields text and not nullopt.
    return QString::fromUtf8(data);
}

bool isMarkdownExtension(const QString& extension)
{
    // Expects a lower-case extension; candidateForFile lowers it before asking.
    return extension == QLatin1String("md") || extension == QLatin1String("markdown");
}

// Parses the file as the outline or table it looks like, and names the
// question after the format.
void parseCandidate(TQPreprocessCandidate& candidate, const IdeaSpaceView& view, bool markdownList,
                    bool markdownTable, bool taskPaper, bool opml, bool csv)
{
    // The candidate keeps the parser after this call: importCandidateAsCollection builds the
    // figures from its result, and a failed parse is explained with its error string.
    candidate.parser = collectionParserOfView(view);
    TXCollectionParser& parser = *candidate.parser;
    // A file that could not be read is parsed as empty text, and the parser's verdict on that
    // decides the kind.
    const QString contents = candidate.contents.value_or(QString());
    const bool outline = markdownList || taskPaper || opml;
    // The caller sets at most one of the flags. There is none for tab-separated files: all of them
    // false means TSV, which is why the last branch tells only csv from the rest.
    if (markdownList) {
        candidate.alertTitle = platform::localizedString("Markdown List File Import");
        candidate.parsed = parser.parseCRTabDelimitedHierarchicalTextWithFormat(contents, kTXOutlineTextFormatMarkdown);
    } else if (taskPaper) {
        candidate.alertTitle = platform::localizedString("TaskPaper File Import");
        candidate.parsed = parser.parseCRTabDelimitedHierarchicalTextWithFormat(contents, kTXOutlineTextFormatTaskPaper);
    } else if (opml) {
        candidate.alertTitle = platform::localizedString("OPML File Import");
        // OPML is the one format the parser reads from the path itself, so candidateForFile loads
        // no contents for it.
        candidate.parsed = parser.parseOPMLFile(candidate.fileName);
    } else if (markdownTable) {
        candidate.alertTitle = platform::localizedString("Markdown Table File Import");
        candidate.parsed = parser.parseMarkdownTabularText(contents);
    } else {
        // Tab-separated files are asked about as CSV files are.
        candidate.alertTitle = platform::localizedString("CSV File Import");
        candidate.parsed = csv ? parser.parseCSVText(contents) : parser.parseTabDelimitedTabularText(contents);
    }
    // A failed parse gets a kind of its own, which leads to a question with the parser's error in
    // place of the conversion choices.
    if (!candidate.parsed)
        candidate.importKind = kTQImportKindParseFailed;
    else
        candidate.importKind = outline ? kTQImportKindOutline : kTQImportKindTable;
    // The depth matters twice: a stack is offered only when it is 1, and it is part of the group
    // key.
    if (candidate.parsed)
        candidate.parsedMaxLevel = parser.maxLevel();
}

// Decides once, before any question is shown, what a file could become: its kind, the title of its
// question, the parsed result and the key that groups it with similar files. A format that is not
// recognised, or that the user does not want to be asked about, leaves importKind untouched and
// the group key empty.
TQPreprocessCandidate candidateForFile(const QString& path, const QUrl& url, bool alias,
                                       const ImportAskSettings& ask, bool allowEmbedded, const IdeaSpaceView& view)
{
    TQPreprocessCandidate candidate;
    candidate.fileName = path;
    candidate.fileURL = url;
    // A reference to the stored member, lowered here so that the comparisons below treat
    // "NOTES.MD" and "notes.md" alike.
    const QString& extension = candidate.pathExtensionLower = hvcore::pathExtension(path).toLower();
    // An alias may always back a text figure; a copied or moved file may do so only when the user
    // default allows it.
    candidate.showAsFileBackedTextFigureChoice = isTextFile(path) && (alias || allowEmbedded);
    const bool markdownFile = isMarkdownExtension(extension);
    // Only formats whose text is examined here are loaded, and only when their question is on;
    // other files are not read into memory at this point.
    if ((markdownFile && ask.markdown) || (extension == QLatin1String("taskpaper") && ask.taskPaper)
        || (extension == QLatin1String("csv") && ask.csv) || (extension == QLatin1String("tsv") && ask.tsv))
        candidate.contents = textContentsOfFile(path);

    // Templates have no setting to turn the question off, so they are tested without one.
    if (extension == QLatin1String("tavlodossiertemplate") || extension == QLatin1String("cbt")) {
        candidate.importKind = kTQImportKindBriefTemplate;
        candidate.alertTitle = platform::localizedString("Dossier Import");
    } else if ((extension == QLatin1String("mmap") && ask.mindManager)
               || (extension == QLatin1String("itmz") && ask.iThoughts)
               || (extension == QLatin1String("mindnode") && ask.mindNode)
               || (extension == QLatin1String("imx") && ask.iMindMap)) {
        candidate.importKind = kTQImportKindMindMapFile;
        candidate.alertTitle = platform::localizedString("Mind Map Import");
    } else {
        const QString contents = candidate.contents.value_or(QString());
        // An empty or unreadable Markdown file is neither list nor table and falls through to the
        // Markdown text kind below. The text conversion later refuses it for having no text, and
        // so it ends up coming in as a file.
        const bool markdown = ask.markdown && markdownFile && !contents.isEmpty();
        const bool markdownList = markdown && containsMarkdownListOnly(contents);
        // A text that passes as a list is not tested as a table, so parseCandidate gets one
        // Markdown flag at most.
        const bool markdownTable = markdown && !markdownList && containsMarkdownTableOnly(contents);
        const bool taskPaper = extension == QLatin1String("taskpaper") && ask.taskPaper;
        const bool opml = extension == QLatin1String("opml") && ask.opml;
        const bool csv = extension == QLatin1String("csv") && ask.csv;
        const bool tsv = extension == QLatin1String("tsv") && ask.tsv;
        if (markdownList || markdownTable || taskPaper || opml || csv || tsv) {
            parseCandidate(candidate, view, markdownList, markdownTable, taskPaper, opml, csv);
        } else if (markdownFile && ask.markdown) {
            candidate.importKind = kTQImportKindMarkdownText;
            candidate.alertTitle = platform::localizedString("Markdown Text File Import");
        }
    }

    // Only a text figure needs the text once the file is parsed.
    if (candidate.importKind != kTQImportKindMarkdownText)
        candidate.contents.reset();
    // Plain files raise no question, so they need no key; the empty key also keeps them out of the
    // group counts.
    if (candidate.importKind != kTQImportKindFile) {
        const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
        // Everything that changes the question or its choices goes into the key, since one answer
        // must fit the whole group. A copied TaskPaper file parsed to depth 2, without the
        // embedded setting, gets "taskpaper|kind|1|2|0|0|0", with the kind as its number. The same
        // file at depth 1 gets another key, because it is also offered a stack, and an answer of
        // "stack" must not reach the deeper one.
        candidate.groupKey = QStringList{extension,
                                         QString::number(candidate.importKind),
                                         flag(candidate.parsed),
                                         QString::number(candidate.parsedMaxLevel),
                                         flag(candidate.showAsFileBackedTextFigureChoice),
                                         flag(alias),
                                         flag(allowEmbedded)}
                                 .join(QLatin1Char('|'));
    }
    return candidate;
}

// The path and URL of a dropped or inserted item; an empty path for what
// is no local file.
std::pair<QString, QUrl> fileOfItem(const QUrl& item)
{
    if (item.isLocalFile())
        return {item.toLocalFile(), item};
    // A bare path without a scheme is accepted too and given a proper file URL, since the URL is
    // what sync files and file-backed figures are linked to.
    if (item.scheme().isEmpty() && !item.path().isEmpty())
        return {item.path(), QUrl::fromLocalFile(item.path())};
    // Web addresses and the like end here; the caller skips an empty path, so they do not show up
    // in the list it returns.
    return {};
}

// One file's conversion as one undo step: the makers name it.
class ConversionStep {
public:
    // Opens the group now and closes it in the destructor, so that each early return of a
    // converter still leaves the undo manager balanced. The manager is borrowed and may be null,
    // in which case both ends do nothing.
    explicit ConversionStep(platform::UndoManager* undo)
        : m_undo(undo)
    {
        if (m_undo)
            m_undo->beginUndoGrouping();
    }
    ~ConversionStep()
    {
        if (m_undo)
            m_undo->endUndoGrouping();
    }
    // A copy would close the same group a second time.
    ConversionStep(const ConversionStep&) = delete;
    ConversionStep& operator=(const ConversionStep&) = delete;

private:
    platform::UndoManager* m_undo;
};

// A collection of the choice from the parsed file; with an alias it keeps
// its link to the file.
bool importCandidateAsCollection(IdeaSpaceView& view, const TQPreprocessCandidate& candidate, int choice,
                                 int syncDirection, bool alias)
{
    TXCollectionParser* parser = candidate.parser.get();
    // Checked before the undo step opens, so a refusal leaves no empty group behind. The false
    // makes the caller keep the file as a file.
    if (!parser || !candidate.parsed)
        return false;
    ConversionStep step(view.undoManager());
    const QString title = hvcore::fileNameOnly(candidate.fileName);
    std::shared_ptr<TXCollectionFigure> collection;
    switch (choice) {
    case kTQImportChoiceList: collection = view.addListUsingParser(parser); break;
    case kTQImportChoiceMindMap: collection = view.addMindmapUsingParserWithDefaultTitle(parser, title); break;
    case kTQImportChoiceStack: collection = view.addStackUsingParserWithDefaultTitle(parser, title); break;
    case kTQImportChoiceTable: collection = view.addTableUsingParser(parser); break;
    // Any other choice leaves the collection null and so counts as not converted.
    default: break;
    }
    if (!collection)
        return false;
    // The TaskPaper finish works on the view's selected collection, not on the returned pointer,
    // so it depends on the new collection being selected at this point.
    if (candidate.pathExtensionLower == QLatin1String("taskpaper")) {
        if (const auto selected = view.selectedCollectionFigure())
            finishTaskPaperCollection(*selected);
    }
    // The file is set before the hash and date are taken, as those are to describe the linked
    // file.
    if (alias) {
        collection->setSyncFile(candidate.fileURL);
        collection->setSyncFileDirection(syncDirection);
        collection->syncFileUpdateHashAndDate();
    }
    return true;
}

// A Markdown or rich text figure of the file's text; a Markdown figure of
// an alias keeps its link to the file.
bool importCandidateAsTextFigure(IdeaSpaceView& view, const TQPreprocessCandidate& candidate, int choice,
                                 int syncDirection, bool alias)
{
    // Only candidates of the Markdown text kind still hold their contents; for others this is
    // empty and the next check refuses them.
    const QString text = candidate.contents.value_or(QString()).trimmed();
    if (!hvcore::containsText(text) || !view.activeLayer() || view.isReadOnly())
        return false;
    ConversionStep step(view.undoManager());
    view.stopEditingFigure();
    view.clearSelection();
    const bool markdown = choice == kTQImportChoiceMarkdownText;
    // The Markdown figure keeps the source text and is told to render it; the rich text figure
    // gets the converted result and loses the source.
    auto figure = newTextFigureWithText(markdown ? TXAttributedString(text) : richTextFromMarkdown(text));
    if (markdown)
        figure->setRenderMarkdown(true);
    if (!FigurePlacement(&view).placeFiguresToLocation({figure}, kHugePoint))
        return false;
    view.updateMetaViaInlineTokensForFigures({figure});
    if (markdown && alias) {
        figure->setSyncFile(candidate.fileURL);
        figure->setSyncFileDirection(syncDirection);
        figure->syncFileUpdateHashAndDate();
    }
    return true;
}

// A text figure whose text lives in the file, copied, aliased or moved in.
bool importCandidateAsFileBackedTextFigure(IdeaSpaceView& view, const TQPreprocessCandidate& candidate, int operation,
                                           const QPointF& location)
{
    // The figure shows the file's text as the file's kind reads (Markdown
    // as it is), and keeps it in the file from then on.
    const std::optional<TXAttributedString> text = TXTextFiles::readTextFromPath(candidate.fileName);
    // All refusals that can be known early come before the undo step, as in the other converters.
    if (!text || !view.activeLayer() || view.isReadOnly())
        return false;
    ConversionStep step(view.undoManager());
    auto figure = newTextFigureWithText(*text);
    if (!FigurePlacement(&view).placeFiguresToLocation({figure}, location))
        return false;
    // The conversion runs on a figure that is already placed, so a failure has to take it out
    // again. Both happen inside the same undo step.
    if (!figure->convertToFileBackedTextFigureWithFileURLFileTransferOperation(candidate.fileURL, operation)) {
        // The library refused the file: the figure goes again, the file
        // comes in as a file.
        view.clearSelection();
        // Placement may have put the figure into a collection or straight on a layer. The
        // collection is asked first, and the figure is removed through whichever holds it.
        if (const auto collection = figure->containingCollection())
            collection->removeFigureFromHierarchy(figure);
        else if (const auto layer = figure->layer())
            layer->removeFigure(figure);
        return false;
    }
    // Reached only with the file attached, so a refused file never changes how the figure
    // displays.
    figure->setDisplayingAs(kTXDisplayingAsTextFigure);
    view.updateMetaViaInlineTokensForFigures({figure});
    return true;
}

} // namespace

// Works in two passes. The first looks at every file, so that the size of each group is known
// before the first question; the second asks and converts in order. Returned are the paths that
// are still to come in as files. The list is also empty after "Stop Import": files converted
// before that stay converted, and those already set aside as files are dropped from the result.
// With autoConvert no question is asked.
QStringList IdeaSpaceView::preprocessPossibleCollectionFiles(const QList<QUrl>& urls, bool autoConvert, int operation,
                                                             const QPointF& location)
{
    if (urls.isEmpty())
        return {};
    const bool alias = operation == kTXFileTransferOperationAlias;
    const ImportAskSettings askSettings;
    const bool allowEmbedded = userDefault(kAllowEmbeddedFileBackedKey, false);

    std::vector<TQPreprocessCandidate> candidates;
    candidates.reserve(size_t(urls.size()));
    // A canvas that cannot change converts nothing: everything is a file.
    const bool converts = drawing() && activeLayer() && !isReadOnly();
    for (const QUrl& item : urls) {
        const auto [path, url] = fileOfItem(item);
        // What has no local path is left out altogether, neither converted nor returned.
        if (path.isEmpty())
            continue;
        if (converts) {
            candidates.push_back(candidateForFile(path, url, alias, askSettings, allowEmbedded, *this));
        } else {
            // Given only path and URL, such a candidate has no group and goes straight to the
            // returned list in the second pass.
            TQPreprocessCandidate file;
            file.fileName = path;
            file.fileURL = url;
            candidates.push_back(std::move(file));
        }
    }
    QHash<QString, int> groupCounts;
    for (const TQPreprocessCandidate& candidate : candidates) {
        if (!candidate.groupKey.isEmpty())
            ++groupCounts[candidate.groupKey];
    }
    // Starts as the full counts and is reduced as the second pass reaches each file, while
    // groupCounts keeps the totals.
    QHash<QString, int> remaining = groupCounts;
    QHash<QString, RememberedChoice> remembered;

    ImportQuestionContext context;
    context.alias = alias;
    // Counts the items as given, including those skipped for having no local path.
    context.severalFiles = urls.size() >= 2;
    QStringList files;
    for (const TQPreprocessCandidate& candidate : candidates) {
        const QString& key = candidate.groupKey;
        // Reduced before the file is handled, so the value now means how many similar files come
        // after this one.
        if (!key.isEmpty() && remaining.value(key) > 0)
            --remaining[key];
        if (candidate.importKind == kTQImportKindFile) {
            files.append(candidate.fileName);
            continue;
        }
        const auto memory = remembered.constFind(key);
        // Whether there was an answer is fixed here and the answer itself copied below, because
        // the insert further down may invalidate the iterator.
        const bool isRemembered = memory != remembered.cend();
        RememberedChoice choice;
        if (isRemembered)
            choice = *memory;
        else if (autoConvert)
            choice.choice = kTQImportChoiceMindMapFile;
        // The check box appears only when it could affect a later file. For three similar CSV
        // files the first sees 3 in the group and 2 remaining, the second 3 and 1, so both offer
        // it; the third sees 0 remaining and does not.
        context.offerUseForAll = !autoConvert && groupCounts.value(key) >= 2 && remaining.value(key) > 0;
        const bool ask = !autoConvert && !isRemembered;
        // What the user answers; "Stop Import" ends the whole call.
        const auto answered = [&](const ImportAnswer& answer) {
            // Tested first, so that a stopped import remembers nothing even if the check box was
            // ticked.
            if (answer.stop)
                return false;
            choice = {answer.choice, answer.syncDirection};
            if (answer.useForAll)
                remembered.insert(key, choice);
            return true;
        };

        bool keepAsFile = false;
        switch (candidate.importKind) {
        case kTQImportKindBriefTemplate: {
            bool convert = autoConvert && !isRemembered;
            if (isRemembered)
                convert = choice.choice == kTQImportChoiceBriefList;
            if (ask) {
                if (!answered(askBriefTemplateImport(candidate, context)))
                    return {};
                convert = choice.choice == kTQImportChoiceBriefList;
            }
            // addListWithCBTFile runs only when converting was chosen; if it fails, the file is
            // kept as a file.
            keepAsFile = !convert || !addListWithCBTFile(candidate.fileName);
            break;
        }
        case kTQImportKindMindMapFile:
            if (ask && !answered(askMindMapFileImport(candidate, context)))
                return {};
            // Skipping leaves keepAsFile false, so the file is neither converted nor returned.
            if (choice.choice == kTQImportChoiceSkip)
                break;
            if (choice.choice != kTQImportChoiceMindMapFile) {
                keepAsFile = true;
            } else if (QString error; !addMindmapWithImportFile(candidate.fileName, &error)) {
                // Said, not silently a file; an import asked for nothing else.
                tellParseFailure(candidate.fileName, error);
                // In a drop the file still comes in as a file after the message; an automatic
                // import ends with the message alone.
                keepAsFile = !autoConvert;
            }
            break;
        case kTQImportKindParseFailed:
            // An import of collections from files says why the file is not
            // one; a drop may still take it as a file.
            if (autoConvert) {
                tellParseFailure(candidate.fileName, candidate.parser ? candidate.parser->errorString() : QString());
                break;
            }
            if (ask && !answered(askParseFailureImport(candidate, context)))
                return {};
            // Importing as a file is the only other answer here, so anything but a skip keeps it.
            keepAsFile = choice.choice != kTQImportChoiceSkip;
            break;
        default: {
            const QList<ImportChoiceItem> items = conversionChoicesForCandidate(candidate, alias);
            // The first item is the preferred conversion: a list for an outline, a table for a
            // table, a Markdown figure for Markdown text. The direction 0 means an alias syncs
            // both ways.
            if (autoConvert && !isRemembered)
                choice = {items.isEmpty() ? int(kTQImportChoiceFile) : items.constFirst().tag, 0};
            if (ask && !answered(askConversionImport(candidate, items, context)))
                return {};
            switch (choice.choice) {
            case kTQImportChoiceSkip:
                break;
            case kTQImportChoiceFileBackedText:
                keepAsFile = !importCandidateAsFileBackedTextFigure(*this, candidate, operation, location);
                break;
            case kTQImportChoiceMarkdownText:
            case kTQImportChoiceRichText:
                keepAsFile = !importCandidateAsTextFigure(*this, candidate, choice.choice, choice.syncDirection, alias);
                break;
            case kTQImportChoiceList:
            case kTQImportChoiceMindMap:
            case kTQImportChoiceStack:
            case kTQImportChoiceTable:
                keepAsFile = !importCandidateAsCollection(*this, candidate, choice.choice, choice.syncDirection, alias);
                break;
            // Reached by the choice to keep the file as it is.
            default:
                keepAsFile = true;
                break;
            }
            break;
        }
        }
        // Also catches conversions that were chosen but made nothing, so a failed attempt does not
        // lose the file.
        if (keepAsFile)
            files.append(candidate.fileName);
    }
    return files;
}

} // namespace canvas
