#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tavlocore {

inline const QString kTXQueryErrorDomain = QStringLiteral("com.quenfar.tavlocore.query");

// Codes of errors in kTXQueryErrorDomain.
enum TXQueryErrorCode : int {
    kTXQueryErrorTooLong = 1,
    kTXQueryErrorTooManyTerms = 2,
    kTXQueryErrorUnclosedQuote = 3,
    kTXQueryErrorEmptyTerm = 4,
    kTXQueryErrorUnknownKind = 5,
    kTXQueryErrorBadDate = 6,
    kTXQueryErrorUnknownKeyword = 7,
    kTXQueryErrorBadNumber = 8,
    kTXQueryErrorUnsupported = 9,
    kTXQueryErrorUnknownMilestone = 10,
    kTXQueryErrorBadPattern = 11,
};

// Bounds on what the parser accepts, so that a pasted document or a hostile
// saved search cannot make a query slow to parse or to run.
inline constexpr int kTXQueryMaximumLength = 2000;
inline constexpr int kTXQueryMaximumTerms = 64;

// Where the search looks when the text has no "scope:" term. The values are
// stored with the organizer's "Filter Scope" default, so they never change.
enum class TXQueryScope : quint32 {
    Project = 0,       // every section, the Journal and Recovered; no Archive, Trash or masters
    SectionTree = 1,   // the current section and the sections inside it
    Section = 2,       // the current section only
    Journal = 3,
    Archive = 4,
    Trash = 5,
    IdeaSpace = 6,     // the current organizer item
    IdeaSpaceTree = 7, // the current organizer item and the items inside it
};

// Sort keys; the values are the query's sort codes.
enum class TXQuerySortKey : int {
    None = 2,
    Organizer = 1,
    Start = 3,
    Due = 4,
    Done = 5,
    Added = 6,
    Modified = 7,
    Rating = 8,
    Priority = 9,
    Progress = 10,
    StartDue = 11,
    TagSet = 13,
    Title = 14,
    Kind = 15,
};

// Grouping keys; the values are the query's grouping codes. Title and
// Progress lie beyond the codes other programs read.
enum class TXQueryGroupKey : int {
    None = 0,
    Organizer = 1,
    Start = 2,
    Due = 3,
    Done = 4,
    Added = 5,
    Modified = 6,
    Rating = 7,
    Priority = 8,
    Kind = 9,
    TagSet = 10,
    ActionDate = 11,
    Resources = 12,
    Title = 13,
    Progress = 14,
};

struct TXQueryGroupDescriptor {
    TXQueryGroupKey key = TXQueryGroupKey::None;
    // The tag set's name for TagSet.
    QString parameter;
    bool operator==(const TXQueryGroupDescriptor&) const = default;
};

struct TXQuerySortDescriptor {
    TXQuerySortKey key = TXQuerySortKey::None;
    bool ascending = true;
    // The tag set's name for TagSet.
    QString parameter;
    bool operator==(const TXQuerySortDescriptor&) const = default;
};

enum class TXQueryComparison { Equal, Less, LessOrEqual, Greater, GreaterOrEqual };

// Organizer kinds first; the figure kinds a query may name match no
// organizer item.
enum class TXQueryKind {
    Organizer,
    IdeaSpace,
    Document,
    Folder,
    Alias,
    Journal,
    Figure, // any figure kind
};

// One term of a query. All terms must hold for an item to match.
struct TXQueryTerm {
    enum class Type {
        Text,        // one word, anywhere in the title or note
        Phrase,      // words in this order, anywhere in the title or note
        Tag,         // a tag by its name
        TagSet,      // any tag of the set
        Label,       // the organizer label by its name
        Meta,        // a meta flag
        Kind,
        Extension,   // the file extension of a document
        RelativeDate,
        MilestoneDate,
        Number,      // progress, rating, priority
        Content,     // words inside the file of an asset
        Pattern,     // a regular expression on titles, as typed
        Resource,    // assigned to the resource; "*" any
        Reference,   // holds a reference of the type; "*" any
        Referenced,  // is the target of a reference of the type; "*" any
    };

    Type type = Type::Text;
    // Text, Phrase and Content: folded for matching (TXQueryText::fold).
    // Tag, TagSet, Meta, Extension, MilestoneDate: lower case. Label: blanks
    // removed. Resource, Reference, Referenced: compact names or "*".
    QString value;
    // The date key (start, due, done, added, modified) or number key.
    QString field;
    TXQueryComparison comparison = TXQueryComparison::Equal;
    TXQueryKind kind = TXQueryKind::Organizer;
    // RelativeDate: amount of `unit` (d, w, m, y) from today; Number: the number.
    int amount = 0;
    QChar unit;
    // 1-based character position in the query text.
    int position = 0;

    bool operator==(const TXQueryTerm&) const = default;
};

// A parsed query: the terms (combined with AND) and the options.
struct TXQuerySyntax {
    std::vector<TXQueryTerm> terms;
    std::optional<TXQueryScope> scope;
    std::vector<TXQuerySortDescriptor> sortDescriptors;
    std::optional<int> limit;
    QStringList includes;
    std::optional<TXQueryGroupDescriptor> grouping;
};

} // namespace tavlocore
