/*
 * Holds the fixed words of the query language and what each one stands for. The tables are
 * function-local statics, built on first use and then shared, so the references returned stay
 * valid while the program runs and callers must not expect a copy of their own. The keys are lower
 * case and compared exactly, so a word has to be lowered before it is looked up: "Due" is not
 * found where "due" is.
 */
#include "tavlocore/query/TXQueryVocabulary.h"

namespace tavlocore::queryvocabulary {

// Organizer kinds each have their own value, while the figure names all map to Figure, so the
// table does not tell an image from a video.
const QHash<QString, TXQueryKind>& kindsByName()
{
    // Filled inside a lambda, so that the map can be built in two steps and still be const.
    static const QHash<QString, TXQueryKind> kinds = [] {
        QHash<QString, TXQueryKind> map{
            {QStringLiteral("organizer"), TXQueryKind::Organizer}, {QStringLiteral("ideaspace"), TXQueryKind::IdeaSpace},
            {QStringLiteral("odoc"), TXQueryKind::Document},       {QStringLiteral("ofolder"), TXQueryKind::Folder},
            {QStringLiteral("oalias"), TXQueryKind::Alias},        {QStringLiteral("journal"), TXQueryKind::Journal},
        };
        const char* figureKinds[] = {"figure",         "text",           "url",      "image",  "doc",
                                     "video",          "audio",          "webarchive", "videorecording",
                                     "audiorecording", "bookmark",       "ideaspacelink", "folder", "tabloid",
                                     "matrix",         "list",           "mindmap",  "table",  "indexcard",
                                     "stack",          "kanban",         "pinboard", "album"};
        // insert replaces an existing entry, so a figure name must not repeat an organizer name
        // above. That is why "folder" gives Figure while "ofolder" gives Folder, and likewise
        // "doc" and "odoc".
        for (const char* name : figureKinds)
            map.insert(QString::fromLatin1(name), TXQueryKind::Figure);
        return map;
    }();
    return kinds;
}

// "unchecked" and "notchecked" are separate flags; neither is an alias that this list resolves to
// the other.
const QStringList& metaFlags()
{
    static const QStringList flags = {
        QStringLiteral("unchecked"), QStringLiteral("checked"),     QStringLiteral("notchecked"),
        QStringLiteral("noted"),     QStringLiteral("rated"),       QStringLiteral("prioritized"),
        QStringLiteral("tagged"),    QStringLiteral("customdata"),  QStringLiteral("action"),
        QStringLiteral("highlighted"), QStringLiteral("syncfile"),  QStringLiteral("original"),
        QStringLiteral("instance"),  QStringLiteral("labeled"),     QStringLiteral("pinned"),
    };
    return flags;
}

// The trailing slash belongs to the key and widens the scope to what lies inside: "section" gives
// Section, "section/" gives SectionTree. Stripping the slash before the lookup would silently
// choose the narrower scope.
const QHash<QString, TXQueryScope>& scopesByName()
{
    static const QHash<QString, TXQueryScope> scopes = {
        {QStringLiteral("project"), TXQueryScope::Project},
        {QStringLiteral("section"), TXQueryScope::Section},
        {QStringLiteral("section/"), TXQueryScope::SectionTree},
        {QStringLiteral("ideaspace"), TXQueryScope::IdeaSpace},
        {QStringLiteral("ideaspace/"), TXQueryScope::IdeaSpaceTree},
        {QStringLiteral("journal"), TXQueryScope::Journal},
        {QStringLiteral("archive"), TXQueryScope::Archive},
        {QStringLiteral("trash"), TXQueryScope::Trash},
    };
    return scopes;
}

// Dates sort newest first; everything else in rising order.
const QHash<QString, TXQuerySortDescriptor>& sortsByName()
{
    // The flag is `ascending`, the direction that goes with the bare word. Start, due and startdue
    // rise, as do title, progress, kind and organizer; done, added, modified, priority and rating
    // fall, putting the latest or highest first. TagSet has no row, as it also needs the name of a
    // set in `parameter`, which is empty here.
    static const QHash<QString, TXQuerySortDescriptor> sorts = {
        {QStringLiteral("title"), {TXQuerySortKey::Title, true, {}}},
        {QStringLiteral("start"), {TXQuerySortKey::Start, true, {}}},
        {QStringLiteral("due"), {TXQuerySortKey::Due, true, {}}},
        {QStringLiteral("startdue"), {TXQuerySortKey::StartDue, true, {}}},
        {QStringLiteral("done"), {TXQuerySortKey::Done, false, {}}},
        {QStringLiteral("added"), {TXQuerySortKey::Added, false, {}}},
        {QStringLiteral("modified"), {TXQuerySortKey::Modified, false, {}}},
        {QStringLiteral("progress"), {TXQuerySortKey::Progress, true, {}}},
        {QStringLiteral("priority"), {TXQuerySortKey::Priority, false, {}}},
        {QStringLiteral("rating"), {TXQuerySortKey::Rating, false, {}}},
        {QStringLiteral("kind"), {TXQuerySortKey::Kind, true, {}}},
        {QStringLiteral("organizer"), {TXQuerySortKey::Organizer, true, {}}},
    };
    return sorts;
}

// Takes the same twelve words as sortsByName, so a new word usually belongs in both. The values
// are bare keys without a direction, and "startdue" becomes ActionDate here but StartDue there.
// TagSet and Resources have no word in this table.
const QHash<QString, TXQueryGroupKey>& groupsByName()
{
    static const QHash<QString, TXQueryGroupKey> groups = {
        {QStringLiteral("title"), TXQueryGroupKey::Title},
        {QStringLiteral("start"), TXQueryGroupKey::Start},
        {QStringLiteral("due"), TXQueryGroupKey::Due},
        {QStringLiteral("startdue"), TXQueryGroupKey::ActionDate},
        {QStringLiteral("done"), TXQueryGroupKey::Done},
        {QStringLiteral("added"), TXQueryGroupKey::Added},
        {QStringLiteral("modified"), TXQueryGroupKey::Modified},
        {QStringLiteral("progress"), TXQueryGroupKey::Progress},
        {QStringLiteral("priority"), TXQueryGroupKey::Priority},
        {QStringLiteral("rating"), TXQueryGroupKey::Rating},
        {QStringLiteral("kind"), TXQueryGroupKey::Kind},
        {QStringLiteral("organizer"), TXQueryGroupKey::Organizer},
    };
    return groups;
}

// "startdue" is not among them: it is a word for sorting and grouping, not a date field.
bool isDateKey(const QString& key)
{
    static const QStringList keys = {QStringLiteral("start"), QStringLiteral("due"), QStringLiteral("done"),
                                     QStringLiteral("added"), QStringLiteral("modified")};
    return keys.contains(key);
}

// No key is both a number and a date key, so the two tests can be made in either order.
bool isNumberKey(const QString& key)
{
    return key == QLatin1String("progress") || key == QLatin1String("rating") || key == QLatin1String("priority");
}

} // namespace tavlocore::queryvocabulary
