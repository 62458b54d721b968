#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace tavlocore {

class TXBaseDrawing;
class TXBaseFigure;
class TXProject;

// What a query can ask of one figure, as a value: made from a figure in
// memory, or read back from the content index for an idea space that is not
// loaded. Both paths match through the same code, so they answer alike.
struct TXFigureSearchRecord {
    enum Flag : quint32 {
        kFlagCheckbox = 1,
        kFlagAction = 2,
        kFlagHighlighted = 4,
        kFlagInstance = 8,        // a synced instance of a principal figure
        kFlagMasterInstance = 16, // an instance of a master stencil
        kFlagCollection = 32,
        kFlagSyncFile = 64, // kept in step with an outside file
    };

    QString figureUUID;
    QString ideaSpaceUUID;
    // The name "kind=" uses: text, image, list, mindmap, figure …
    QString kind;
    // The text as written.
    QString title;
    // The note the figure keeps itself, plain (a figure of an asset keeps
    // its note on the asset, which organizer queries search).
    QString note;
    // Title and note, folded for words (TXQueryText::fold).
    QString foldedText;
    QString assetUUID;
    QString extension; // lower case, of the asset's file
    QStringList tagUUIDs;
    QStringList resourceUUIDs;
    QStringList customDataKeyUUIDs;
    // Each reference: the UUID of the figure or organizer item it names, and
    // the reference type's UUID.
    QList<QPair<QString, QString>> references;
    QString principalFigureUUID;
    QDateTime startDate;
    QDateTime dueDate;
    QDateTime doneDate;
    int priority = 0;
    int rating = 0;
    int percentComplete = 0;
    quint32 flags = 0;
    // Place in the idea space, depth first: the organizer order of results.
    int order = 0;

    bool hasFlag(Flag flag) const { return (flags & flag) != 0; }
    bool operator==(const TXFigureSearchRecord&) const = default;

    // Every figure of the drawing that a query can find, depth first. The
    // title figure of a collection is found as the collection.
    static std::vector<TXFigureSearchRecord> recordsOfDrawing(const TXBaseDrawing& drawing, const TXProject& project);
    static TXFigureSearchRecord recordOfFigure(const TXBaseFigure& figure, const QString& ideaSpaceUUID,
                                               const TXProject& project);
    // recordOfFigure in two parts, for records kept while the figure is
    // unchanged: what the figure itself holds, and what is read from outside
    // it (its asset's kind, file and tags, the kind of a collection's layout,
    // task dates, reference targets, master instances), which may change
    // while the figure does not.
    static TXFigureSearchRecord ownRecordOfFigure(const TXBaseFigure& figure, const QString& ideaSpaceUUID);
    static bool readsOutsideFigure(const TXBaseFigure& figure);
    static void addOutsideParts(const TXBaseFigure& figure, const TXProject& project, TXFigureSearchRecord* record);

    // The index's encoding; decoding checks every field and answers nothing
    // for a damaged record.
    QByteArray encoded() const;
    static std::optional<TXFigureSearchRecord> decoded(const QByteArray& bytes, const QString& ideaSpaceUUID);
};

// The records of a drawing a few figures at a time, in the order
// recordsOfDrawing gives them. It keeps the figures it has still to visit,
// so a change to the drawing meanwhile leaves it nothing dangling (the
// caller drops a walk over a drawing that changed).
class TXFigureSearchRecordWalk {
public:
    explicit TXFigureSearchRecordWalk(const TXBaseDrawing& drawing);
    bool atEnd() const { return m_levels.empty(); }
    // Visits the next figure: appends its record to `records`, which holds
    // those of the walk so far.
    void step(const TXProject& project, std::vector<TXFigureSearchRecord>* records);

private:
    struct Level {
        std::vector<std::shared_ptr<TXBaseFigure>> figures;
        size_t next = 0;
        // Found as its collection, not itself.
        const TXBaseFigure* titleFigure = nullptr;
    };
    void dropVisitedLevels();

    QString m_ideaSpaceUUID;
    std::vector<Level> m_levels;
};

} // namespace tavlocore
