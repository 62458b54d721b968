/*
 * Turns figures into flat search records and converts these to and from CBOR bytes. A record is
 * made in two passes: first what the figure itself holds, then what depends on the project, such
 * as its assets and jump targets. The walk does this for a whole drawing, one figure per step, and
 * numbers the records in visiting order. Encoding and decoding share a fixed order of array
 * elements and must change together. The idea space's UUID and the folded text are not stored: the
 * caller passes the first back in, and the second is rebuilt.
 */
#include "tavlocore/query/TXFigureSearchRecord.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCollectionLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQueryText.h"

#include <QCborArray>
#include <QCborValue>
#include <QFileInfo>


namespace tavlocore {

namespace {

// Records are small; a larger one is not ours.
constexpr qsizetype kMaximumRecordBytes = 8 * 1024 * 1024;
// A list longer than this makes decoded refuse the whole record.
constexpr qsizetype kMaximumListItems = 10000;

// These words are written into encoded records, so changing one leaves records already stored with
// the old word. An unlisted type gives an empty string, which kindOfFigure turns into "asset".
QString kindOfAssetType(const QString& type)
{
    static const QHash<QString, QString> names = {
        {kTXAssetTypeFigureText, QStringLiteral("text")},
        {kTXAssetTypeFigureImage, QStringLiteral("image")},
        {kTXAssetTypeFigureDocument, QStringLiteral("doc")},
        {kTXAssetTypeFigureMovie, QStringLiteral("video")},
        {kTXAssetTypeFigureMusic, QStringLiteral("audio")},
        {kTXAssetTypeFigureWebURL, QStringLiteral("url")},
        {kTXAssetTypeFigureWebArchive, QStringLiteral("webarchive")},
        {kTXAssetTypeFigureVideoRecording, QStringLiteral("videorecording")},
        {kTXAssetTypeFigureAudioRecording, QStringLiteral("audiorecording")},
        {kTXAssetTypeFigureBookmark, QStringLiteral("bookmark")},
        {kTXAssetTypeFigureIdeaSpaceLink, QStringLiteral("ideaspacelink")},
        {kTXAssetTypeOrganizerFolder, QStringLiteral("folder")},
    };
    return names.value(type);
}

QString kindOfCollection(const TXCollectionFigure& collection)
{
    // A collection without a layout is treated as Unknown and ends up as plain "collection".
    switch (collection.layout() ? collection.layout()->layoutKind() : TXCollectionLayoutKind::Unknown) {
    case TXCollectionLayoutKind::List:
        return QStringLiteral("list");
    case TXCollectionLayoutKind::Mindmap:
        return QStringLiteral("mindmap");
    case TXCollectionLayoutKind::Table:
        return QStringLiteral("table");
    case TXCollectionLayoutKind::Matrix:
        return QStringLiteral("matrix");
    case TXCollectionLayoutKind::Stack:
        return QStringLiteral("stack");
    case TXCollectionLayoutKind::Kanban:
        return QStringLiteral("kanban");
    case TXCollectionLayoutKind::Composition:
        return QStringLiteral("tabloid");
    case TXCollectionLayoutKind::IndexCard:
        return QStringLiteral("indexcard");
    case TXCollectionLayoutKind::Album:
        return QStringLiteral("album");
    case TXCollectionLayoutKind::Pinboard:
        return QStringLiteral("pinboard");
    default:
        return QStringLiteral("collection");
    }
}

// The asset may be null. An asset figure is then just "asset", which is how ownRecordOfFigure
// leaves it until addOutsideParts looks the asset up and names the kind more closely.
QString kindOfFigure(const TXBaseFigure& figure, const TXAsset* asset)
{
    switch (figure.kind()) {
    case TXFigureKind::Text:
        return QStringLiteral("text");
    case TXFigureKind::Image:
        return QStringLiteral("image");
    case TXFigureKind::Collection:
        return kindOfCollection(static_cast<const TXCollectionFigure&>(figure));
    case TXFigureKind::Asset:
        if (asset) {
            const QString name = kindOfAssetType(asset->type());
            if (!name.isEmpty())
                return name;
        }
        return QStringLiteral("asset");
    default:
        return QStringLiteral("figure");
    }
}

bool isHighlighted(const TXAttributedString& text)
{
    // One run with a background that is not fully transparent is enough.
    for (const TXAttributedString::Run& run : text.runs()) {
        if (run.attributes.backgroundColor().isValid() && run.attributes.backgroundColor().alpha() > 0)
            return true;
    }
    return false;
}

QString targetOfJump(const TXProject& project, const QString& jumpUUID)
{
    const std::optional<TXBaseJumpTarget> target = project.jumpTargetForJumpUUID(jumpUUID);
    if (!target)
        return {};
    // The figure is the closer target and wins over its organizer item. A jump that cannot be
    // resolved gives an empty string, and the reference is still recorded with its type.
    return target->figureUUID().isEmpty() ? target->organizerItemAssetUUID() : target->figureUUID();
}

QCborArray stringArray(const QStringList& list)
{
    QCborArray array;
    for (const QString& item : list)
        array.append(item);
    return array;
}

bool readStrings(const QCborValue& value, QStringList* list)
{
    // Strings are appended as they are read, so a failure can leave the list partly filled;
    // decoded then drops the whole record.
    if (!value.isArray() || value.toArray().size() > kMaximumListItems)
        return false;
    for (const QCborValue& item : value.toArray()) {
        if (!item.isString())
            return false;
        list->append(item.toString());
    }
    return true;
}

QCborValue dateValue(const QDateTime& date)
{
    // Null stands for "no date", which keeps it apart from 0, the valid date at the start of 1970.
    return date.isValid() ? QCborValue(date.toMSecsSinceEpoch()) : QCborValue(QCborValue::Null);
}

bool readDate(const QCborValue& value, QDateTime* date)
{
    // Null leaves the date untouched, so it stays invalid in a fresh record and still counts as
    // read.
    if (value.isNull())
        return true;
    if (!value.isInteger())
        return false;
    *date = QDateTime::fromMSecsSinceEpoch(value.toInteger(), Qt::UTC);
    return date->isValid();
}

// The words a text query looks for: the title's, then the note's.
QString foldedTextOf(const TXFigureSearchRecord& record)
{
    if (record.note.isEmpty())
        return TXQueryText::fold(record.title);
    // The separator keeps the two texts apart: without it, a title ending in "red" and a note
    // starting with "car" would run together as "redcar" and match a word found in neither.
    return TXQueryText::fold(record.title + QChar(0x1) + record.note);
}

// ownRecordOfFigure casts figures of these kinds to TXAssetFigure without a check, so a kind added
// here must belong to that class.
bool isAssetKind(const TXBaseFigure& figure)
{
    return figure.kind() == TXFigureKind::Asset || figure.kind() == TXFigureKind::Text
        || figure.kind() == TXFigureKind::Image;
}

// Both bounds are inclusive, and the number is written only when the value passes.
bool readSmall(const QCborValue& value, int maximum, int* number)
{
    if (!value.isInteger() || value.toInteger() < 0 || value.toInteger() > maximum)
        return false;
    *number = int(value.toInteger());
    return true;
}

} // namespace

TXFigureSearchRecord TXFigureSearchRecord::recordOfFigure(const TXBaseFigure& figure, const QString& ideaSpaceUUID,
                                                          const TXProject& project)
{
    TXFigureSearchRecord record = ownRecordOfFigure(figure, ideaSpaceUUID);
    addOutsideParts(figure, project, &record);
    return record;
}

// Reads nothing but the figure, so it needs no project. The extension, references, dates and
// master flag are left at their defaults for addOutsideParts to fill.
TXFigureSearchRecord TXFigureSearchRecord::ownRecordOfFigure(const TXBaseFigure& figure, const QString& ideaSpaceUUID)
{
    TXFigureSearchRecord record;
    record.figureUUID = figure.uuid();
    record.ideaSpaceUUID = ideaSpaceUUID;
    if (isAssetKind(figure)) {
        const auto& assetFigure = static_cast<const TXAssetFigure&>(figure);
        record.assetUUID = assetFigure.assetUUID();
        // As stored: a file missing for now still names the figure's link.
        if (!assetFigure.syncFileBookmark().isEmpty() || !assetFigure.syncFileLastKnownPath().isEmpty())
            record.flags |= kFlagSyncFile;
    }
    record.kind = kindOfFigure(figure, nullptr);
    const TXBaseFigure* textHolder = &figure;
    if (figure.kind() == TXFigureKind::Collection) {
        record.flags |= kFlagCollection;
        const auto& collection = static_cast<const TXCollectionFigure&>(figure);
        if (!collection.syncFileLink().isEmpty())
            record.flags |= kFlagSyncFile;
        // A collection's title is the text of its root figure. There may be no root, so the holder
        // can be null from here on.
        textHolder = collection.rootFigure().get();
    }
    if (textHolder && textHolder->canBearText()) {
        const TXAttributedString& text = textHolder->activeText();
        record.title = text.string();
        if (isHighlighted(text))
            record.flags |= kFlagHighlighted;
    }
    record.note = figure.ownNote().string();
    // A collection's record carries both notes, its own first and then the root figure's on a new
    // line, because the root figure gets no record in the walk.
    if (textHolder && textHolder != &figure && !textHolder->ownNote().isEmpty())
        record.note += (record.note.isEmpty() ? QString() : QStringLiteral("\n")) + textHolder->ownNote().string();
    record.foldedText = foldedTextOf(record);
    const QSet<QString> ownTags = figure.tagUUIDs();
    QStringList tags(ownTags.cbegin(), ownTags.cend());
    // A QSet has no fixed order; sorted, the same tags encode to the same bytes each time.
    tags.sort();
    record.tagUUIDs = tags;
    record.resourceUUIDs = figure.resourceUUIDs();
    record.customDataKeyUUIDs = figure.customDataKeyUUIDs();
    record.principalFigureUUID = figure.principalFigureUUID();
    record.priority = figure.priority();
    record.rating = figure.rating();
    record.percentComplete = figure.percentComplete();
    if (figure.isCheckmarkVisible())
        record.flags |= kFlagCheckbox;
    if (figure.figureAction())
        record.flags |= kFlagAction;
    if (figure.isInstanceOfPrincipalFigure())
        record.flags |= kFlagInstance;
    return record;
}

// Tells whether addOutsideParts may have something to add. The tests mirror its parts: kind and
// extension, tags, dates, references and master. A part added there needs its test here too.
bool TXFigureSearchRecord::readsOutsideFigure(const TXBaseFigure& figure)
{
    if (figure.kind() == TXFigureKind::Asset || figure.kind() == TXFigureKind::Collection)
        return true;
    // Catches figures of the asset class whose kind is not Asset, such as a text figure that is
    // tied to an asset.
    if (const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(&figure); assetFigure && !assetFigure->assetUUID().isEmpty())
        return true;
    return figure.useStartDate() || figure.useDueDate() || figure.useDoneDate() || !figure.references().isEmpty()
        || !figure.masterAssetUUID().isEmpty();
}

// Needs a record that ownRecordOfFigure has filled, since the asset is looked up by the record's
// assetUUID. Each part is replaced or cleared, not added to, so it can run again on the same
// record after the project has changed.
void TXFigureSearchRecord::addOutsideParts(const TXBaseFigure& figure, const TXProject& project,
                                           TXFigureSearchRecord* record)
{
    TXAssetPointer asset;
    if (isAssetKind(figure) && !record->assetUUID.isEmpty() && project.assetLibrary())
        asset = project.assetLibrary()->assetWithUUID(record->assetUUID);
    // Only the last suffix counts, in lower case: "Report.PDF" gives "pdf" and "notes.tar.gz"
    // gives "gz".
    if (asset && asset->hasFile())
        record->extension = QFileInfo(asset->fileName()).suffix().toLower();
    else
        record->extension.clear();
    if (figure.kind() == TXFigureKind::Asset || figure.kind() == TXFigureKind::Collection)
        record->kind = kindOfFigure(figure, asset.get());
    // The project given may hold the asset where the figure's drawing is
    // not (yet) in it.
    if (const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(&figure); assetFigure && !assetFigure->assetUUID().isEmpty()) {
        // Replaces the tags the figure gave by itself with those found through the library, sorted
        // for the same reason as there.
        const QSet<QString> figureTags = TXAssetFigure::figureTagUUIDsOfInLibrary(figure, project.assetLibrary().get());
        QStringList tags(figureTags.cbegin(), figureTags.cend());
        tags.sort();
        record->tagUUIDs = tags;
    }
    record->references.clear();
    for (const TXReference& reference : figure.references())
        record->references.append({targetOfJump(project, reference.jumpUUID), reference.referenceTypeUUID});
    // A date the figure holds but does not use is recorded as none.
    record->startDate = figure.useStartDate() ? figure.startDate() : QDateTime();
    record->dueDate = figure.useDueDate() ? figure.dueDate() : QDateTime();
    record->doneDate = figure.useDoneDate() ? figure.doneDate() : QDateTime();
    // The flag is cleared as well as set, because the record may still carry it from an earlier
    // pass.
    if (figure.isInstanceOfMasterStencil())
        record->flags |= kFlagMasterInstance;
    else
        record->flags &= ~quint32(kFlagMasterInstance);
}

std::vector<TXFigureSearchRecord> TXFigureSearchRecord::recordsOfDrawing(const TXBaseDrawing& drawing,
                                                                         const TXProject& project)
{
    std::vector<TXFigureSearchRecord> records;
    TXFigureSearchRecordWalk walk(drawing);
    while (!walk.atEnd())
        walk.step(project, &records);
    return records;
}

// Keeps its place in a stack of levels instead of recursing, so the caller can pause between
// steps. A drawing without figures leaves the stack empty at once, and step then does nothing.
TXFigureSearchRecordWalk::TXFigureSearchRecordWalk(const TXBaseDrawing& drawing)
    : m_ideaSpaceUUID(drawing.assetUUID())
{
    m_levels.push_back(Level{drawing.figures(), 0, nullptr});
    dropVisitedLevels();
}

void TXFigureSearchRecordWalk::dropVisitedLevels()
{
    // Loops because finishing the last child can also finish its parent's level, and so on up.
    // Afterwards the top level, if there is one, has a figure left to visit.
    while (!m_levels.empty() && m_levels.back().next >= m_levels.back().figures.size())
        m_levels.pop_back();
}

void TXFigureSearchRecordWalk::step(const TXProject& project, std::vector<TXFigureSearchRecord>* records)
{
    if (m_levels.empty())
        return;
    Level& level = m_levels.back();
    // The index moves on before any children are pushed, so the walk comes back to the next
    // sibling. The figure is held by its own pointer, as the level may be moved or dropped before
    // the step ends.
    const std::shared_ptr<TXBaseFigure> figure = level.figures[level.next++];
    // A collection's root figure is skipped because its text and note are already in the
    // collection's record. Its children are still visited below.
    if (figure.get() != level.titleFigure) {
        records->push_back(TXFigureSearchRecord::recordOfFigure(*figure, m_ideaSpaceUUID, project));
        // The order is the position in the vector, so one walk must be given the same vector at
        // each step. For a collection with a root and a child A, followed by a figure B, the
        // orders are collection 0, A 1, B 2.
        records->back().order = int(records->size()) - 1;
    }
    const TXBaseFigure* innerTitle = figure->kind() == TXFigureKind::Collection
        ? static_cast<const TXCollectionFigure&>(*figure).rootFigure().get()
        : nullptr;
    // Depth first: the children before the figures after this one.
    if (TXFigureList children = figure->childFigures(); !children.empty())
        m_levels.push_back(Level{std::move(children), 0, innerTitle});
    dropVisitedLevels();
}

QByteArray TXFigureSearchRecord::encoded() const
{
    QCborArray references;
    for (const auto& [target, type] : this->references)
        references.append(QCborArray{target, type});
    // decoded reads these 19 elements by position, so none may be moved or taken out. The note
    // comes last, at index 18, which lets records without it keep the same positions.
    const QCborArray array{figureUUID,      kind,           title,          assetUUID,
                           extension,       stringArray(tagUUIDs), stringArray(resourceUUIDs),
                           stringArray(customDataKeyUUIDs), references, principalFigureUUID,
                           dateValue(startDate), dateValue(dueDate), dateValue(doneDate),
                           priority,        rating,         percentComplete, qint64(flags), order,
                           note};
    return QCborValue(array).toCbor();
}

std::optional<TXFigureSearchRecord> TXFigureSearchRecord::decoded(const QByteArray& bytes, const QString& ideaSpaceUUID)
{
    // Checked before parsing, so that oversized data costs no work.
    if (bytes.size() > kMaximumRecordBytes)
        return std::nullopt;
    QCborParserError parseError;
    const QCborValue value = QCborValue::fromCbor(bytes, &parseError);
    // Records written before notes were kept end after the order.
    if (parseError.error != QCborError::NoError || !value.isArray() || value.toArray().size() < 18
        || value.toArray().size() > 19)
        return std::nullopt;
    const QCborArray array = value.toArray();
    if (array.size() == 19 && !array.at(18).isString())
        return std::nullopt;
    // The elements that must be strings: figure, kind, title, asset, extension and, at 9, the
    // principal figure. An empty string passes.
    for (int i : {0, 1, 2, 3, 4, 9}) {
        if (!array.at(i).isString())
            return std::nullopt;
    }
    TXFigureSearchRecord record;
    record.ideaSpaceUUID = ideaSpaceUUID;
    record.figureUUID = array.at(0).toString();
    record.kind = array.at(1).toString();
    record.title = array.at(2).toString();
    record.assetUUID = array.at(3).toString();
    record.extension = array.at(4).toString();
    record.principalFigureUUID = array.at(9).toString();
    if (!readStrings(array.at(5), &record.tagUUIDs) || !readStrings(array.at(6), &record.resourceUUIDs)
        || !readStrings(array.at(7), &record.customDataKeyUUIDs) || !array.at(8).isArray()
        || array.at(8).toArray().size() > kMaximumListItems)
        return std::nullopt;
    // A single malformed pair refuses the whole record, not just that reference.
    for (const QCborValue& reference : array.at(8).toArray()) {
        const QCborArray pair = reference.toArray();
        if (!reference.isArray() || pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isString())
            return std::nullopt;
        record.references.append({pair.at(0).toString(), pair.at(1).toString()});
    }
    int order = 0;
    qint64 flags = array.at(16).toInteger(-1);
    // Values out of range are refused, not clamped: priority and rating run from 0 to 5,
    // completion from 0 to 100. Flags must fit in 16 bits, so a new flag above 0xFFFF would make
    // its records unreadable here.
    if (!readDate(array.at(10), &record.startDate) || !readDate(array.at(11), &record.dueDate)
        || !readDate(array.at(12), &record.doneDate) || !readSmall(array.at(13), 5, &record.priority)
        || !readSmall(array.at(14), 5, &record.rating) || !readSmall(array.at(15), 100, &record.percentComplete)
        || !array.at(16).isInteger() || flags < 0 || flags > 0xFFFF || !readSmall(array.at(17), INT32_MAX, &order))
        return std::nullopt;
    record.flags = quint32(flags);
    record.order = order;
    // In a record of 18 elements index 18 is undefined, which toString turns into an empty note.
    record.note = array.at(18).toString();
    // Must follow the title and the note, from which it is built.
    record.foldedText = foldedTextOf(record);
    return record;
}

} // namespace tavlocore
