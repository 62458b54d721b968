/*
 * Fills menus with examples of the query syntax, where each entry shows a title and carries the
 * query text as its represented object for the action's target. Two small helpers create the
 * groups and the entries, and the other functions build on them to fill whatever menu they are
 * given. addQuerySyntaxTypingItems() combines these into the complete menu. The project may be
 * null: parts drawn from its data are then left out or replaced by a disabled note. No state is
 * kept between calls, so a menu shows the project's data as it was when filled.
 */
#include "organizer/QueryTypingMenu.h"

#include "organizer/OrganizerLabels.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/meta/TXTimestamp.h"
#include "tavlocore/meta/TXTimestampManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QRegularExpression>

#include <utility>

namespace organizer {

namespace {

using Entry = std::pair<const char*, const char*>;

// The tables below hold untranslated titles, which are looked up here while the menu is being
// filled.
QString tr(const char* text)
{
    return platform::localizedString(text);
}

// Removes blanks within the text as well as at its ends, so a name of several words becomes one
// unbroken term: "In Progress" gives "InProgress".
QString withoutBlanks(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// A null image leaves the item without an icon. The proportions are kept, so an image of 32 by 16
// becomes 16 by 8 and isn't stretched to a square.
void setIcon16(platform::MenuItem* item, const QImage& image)
{
    if (!image.isNull())
        item->setIcon(QIcon(QPixmap::fromImage(image.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
}

// The length N is deduced from the array, so a table can grow without a count to update. Only the
// title is translated; the query text is syntax and must stay as written in every language.
template <size_t N>
void addEntries(QMenu* menu, const Entry (&entries)[N], const QString& action, QObject* target)
{
    for (const auto& [title, text] : entries)
        addQueryTypingExample(menu, tr(title), action, target, QLatin1String(text));
}

// Takes the title untranslated and translates it itself, unlike addQueryTypingGroup(), which shows
// the title it gets. Passing a translated title here would look it up twice.
template <size_t N>
QMenu* addGroupOfEntries(QMenu* menu, const char* title, const Entry (&entries)[N], const QString& action,
                         QObject* target)
{
    QMenu* group = addQueryTypingGroup(menu, tr(title));
    addEntries(group, entries, action, target);
    return group;
}

// A row to be read, not chosen: it has no action or target and is disabled. It serves as a heading
// above entries and as the content of a group that would otherwise be empty.
void addDisabledNote(QMenu* menu, const QString& title)
{
    platform::addItemWithTitleActionTarget(menu, title, QString(), nullptr)->setEnabled(false);
}

} // namespace

// The submenu is a child of the menu and is deleted with it, so callers don't own the returned
// pointer. A QMenu is a window and doesn't inherit its parent's font, hence the copy; set the font
// of the outer menu before adding groups.
QMenu* addQueryTypingGroup(QMenu* menu, const QString& title)
{
    platform::MenuItem* item = platform::addItemWithTitleActionTarget(menu, title, QString(), nullptr);
    auto* sub = new QMenu(menu);
    sub->setFont(menu->font());
    item->setSubmenu(sub);
    return sub;
}

// The title is only for display, and the text travels with the item as its represented object. The
// item is returned so that callers can add an icon.
platform::MenuItem* addQueryTypingExample(QMenu* menu, const QString& title, const QString& action, QObject* target,
                                          const QString& text)
{
    return platform::addItemWithTitleActionTargetRepresentedObject(menu, title, action, target, text);
}

// Adds the single kinds only. addQuerySyntaxTypingItems() puts its own entry for kind=organizer in
// front of them.
void addOrganizerKindTypingItems(QMenu* menu, const QString& action, QObject* target)
{
    const Entry kinds[] = {{"Ideaspace", "kind=ideaspace"},
                           {"Organizer Document", "kind=odoc"},
                           {"Organizer Folder", "kind=ofolder"},
                           {"Organizer Alias", "kind=oalias"},
                           {"Journal", "kind=journal"}};
    addEntries(menu, kinds, action, target);
}

// Joins the key with an operator and a value, so one set of entries serves every date field: the
// key "due" gives "due=0d" for today and "due>-1w" for the past week. The key must come without an
// operator.
void addDateTypingItems(QMenu* menu, const QString& dateKey, const QString& action, QObject* target,
                        const std::shared_ptr<tavlocore::TXProject>& project)
{
    addQueryTypingExample(menu, tr("Today"), action, target, dateKey + QStringLiteral("=0d"));
    platform::addSeparatorItem(menu);
    // Each suffix starts with its operator, as the key is put directly in front of it.
    const Entry ranges[] = {{"Before Today", "<0d"},      {"Through Today", "<=0d"},         {"Since Yesterday", ">-1d"},
                            {"Within Past Week", ">-1w"}, {"Within Past 2 Weeks", ">-2w"}, {"Within Past Month", ">-1m"}};
    for (const auto& [title, suffix] : ranges)
        addQueryTypingExample(menu, tr(title), action, target, dateKey + QLatin1String(suffix));
    // The list stays empty without a project or a timestamp manager, so all these cases end at the
    // same test. The return comes before the separator, which would otherwise be left at the end
    // of the menu.
    QList<tavlocore::TXTimestamp> milestones;
    if (project && project->timestampManager())
        milestones = project->timestampManager()->timestamps();
    if (milestones.isEmpty())
        return;
    platform::addSeparatorItem(menu);
    addDisabledNote(menu, tr("Milestones"));
    // The title shows the milestone's name, while the query uses its metaString() in lower case
    // after ">=".
    for (const tavlocore::TXTimestamp& milestone : milestones)
        addQueryTypingExample(menu, tr("Since %1").arg(milestone.name()), action, target,
                              dateKey + QStringLiteral(">=") + milestone.metaString().toLower());
}

// Kept apart from the further meta entries in addQuerySyntaxTypingItems(), which calls this first
// and then adds its own to the same group.
void addOrganizerMetaTypingItems(QMenu* menu, const QString& action, QObject* target)
{
    const Entry meta[] = {{"Has Note", "#meta/noted"},
                          {"Has Tag", "#meta/tagged"},
                          {"Has Label", "#meta/labeled"},
                          {"Is Pinned", "#meta/pinned"}};
    addEntries(menu, meta, action, target);
}

void addOrganizerLabelTypingItems(QMenu* menu, const QString& action, QObject* target,
                                  const std::shared_ptr<tavlocore::TXProject>& project, const QList<QImage>& labelImages)
{
    // Labels count from 1 up to and including organizerLabelCount(). The images are indexed by the
    // same number, so the image at 0 isn't used, and a list that is too short leaves the remaining
    // labels without an icon.
    for (int index = 1; index <= organizerLabelCount(); ++index) {
        // A project supplies its own label texts; without one the general texts are used. The
        // query is built from the same text as the title, so "In Progress" gives
        // "#Label/InProgress", with its capitals kept.
        const QString text = project ? project->organizerLabelTextForIndex(index) : organizerLabelTextForIndex(index);
        platform::MenuItem* item =
            addQueryTypingExample(menu, text, action, target, QStringLiteral("#Label/") + withoutBlanks(text));
        if (index < labelImages.size())
            setIcon16(item, labelImages.at(index));
    }
}

// Makes a group for each visible tag set. Without a project nothing is added, and the caller can
// tell from the menu still being empty.
void addTagSetTypingItems(QMenu* menu, const QString& action, QObject* target,
                          const std::shared_ptr<tavlocore::TXProject>& project)
{
    if (!project)
        return;
    for (const auto& set : project->allVisibleTagSets()) {
        QMenu* members = addQueryTypingGroup(menu, set->name());
        // The query comes from the tag's metaString() in lower case, not from the name shown. A
        // tag whose image is null simply gets no icon.
        for (const tavlocore::TXAssetTagPointer& tag : set->tags())
            setIcon16(addQueryTypingExample(members, tag->name(), action, target,
                                            QStringLiteral("#") + tag->metaString().toLower()),
                      tag->resultingImage());
        platform::addSeparatorItem(members);
        // A set's name followed by a slash and no tag stands for any tag of the set: "My Tags"
        // gives "#mytags/".
        addQueryTypingExample(members, tr("Any"), action, target,
                              QStringLiteral("#") + withoutBlanks(set->name()).toLower() + QLatin1Char('/'));
    }
}

void addScopeTypingItems(QMenu* menu, const QString& action, QObject* target)
{
    // Only the trailing slash distinguishes the tree of the current section from that section
    // alone, so it must not be trimmed.
    const Entry scopes[] = {{"Project", "scope:project"},         {"Current Section Only", "scope:section"},
                            {"Current Section Tree", "scope:section/"}, {"Journal", "scope:journal"},
                            {"Archive", "scope:archive"},         {"Trash", "scope:trash"}};
    addEntries(menu, scopes, action, target);
}

// Holds the basic sort keys; addQuerySyntaxTypingItems() adds the others to the same group after
// calling this.
void addSortTypingItems(QMenu* menu, const QString& action, QObject* target)
{
    const Entry sorts[] = {{"Title", "sort:title"},
                           {"Date Added", "sort:added"},
                           {"Date Modified", "sort:modified"},
                           {"Organizer Order", "sort:organizer"}};
    addEntries(menu, sorts, action, target);
}

// Builds the whole menu from top to bottom, so the order of the calls is the order of the rows,
// and moving a block moves its group. Groups that depend on the project are created without one
// too, and keep their fixed entries or show a note.
void addQuerySyntaxTypingItems(QMenu* menu, const QString& action, QObject* target,
                               const std::shared_ptr<tavlocore::TXProject>& project)
{
    // The double quotes and backquotes are part of the query text and tell a phrase and a search
    // of contents from a plain word.
    const Entry words[] = {{"Word", "word"},
                           {"Phrase", "\"exact phrase\""},
                           {"Asset Contents", "`words in files`"}};
    addGroupOfEntries(menu, "Words", words, action, target);

    QMenu* meta = addQueryTypingGroup(menu, tr("Meta"));
    addOrganizerMetaTypingItems(meta, action, target);
    const Entry moreMeta[] = {{"Is Rated", "#meta/rated"},           {"Is Prioritized", "#meta/prioritized"},
                              {"Has Action", "#meta/action"},        {"Is Highlighted", "#meta/highlighted"},
                              {"Has Sync File", "#meta/syncfile"},   {"Is Original", "#meta/original"},
                              {"Is Instance", "#meta/instance"}};
    addEntries(meta, moreMeta, action, target);

    // Mixes two forms of query: check states are "#meta/" terms, while progress is compared as a
    // number, with 100 as complete and 50 as half done.
    const Entry tasks[] = {{"Checked", "#meta/checked"},         {"Unchecked", "#meta/unchecked"},
                           {"Not Checked", "#meta/notchecked"},  {"Not Started", "progress=0"},
                           {"Half Done or More", "progress>=50"}, {"Complete", "progress=100"}};
    addGroupOfEntries(menu, "Tasks", tasks, action, target);
    const Entry ratings[] = {{"Rated", "#meta/rated"},  {"1 Star or More", "rating>=1"}, {"3 Stars or More", "rating>=3"},
                             {"5 Stars", "rating=5"}};
    addGroupOfEntries(menu, "Rating", ratings, action, target);
    const Entry priorities[] = {{"Prioritized", "#meta/prioritized"}, {"Priority 1", "priority=1"},
                                {"Priority 2", "priority=2"},         {"Priority 3", "priority=3"}};
    addGroupOfEntries(menu, "Priority", priorities, action, target);
    const Entry extensions[] = {{"PDF", "ext=pdf"},   {"PNG", "ext=png"},           {"JPEG", "ext=jpg"},
                                {"Markdown", "ext=md"}, {"Plain Text", "ext=txt"}, {"Word Document", "ext=docx"}};
    addGroupOfEntries(menu, "Extension", extensions, action, target);
    // These expressions begin with a slash and have no closing one. The doubled backslash is C++
    // escaping, so the menu carries "/\d+".
    const Entry patterns[] = {{"Starts With", "/^word"}, {"Ends With", "/word$"}, {"Either Spelling", "/colou?r"},
                              {"Number", "/\\d+"}};
    addGroupOfEntries(menu, "Regular Expression", patterns, action, target);
    platform::addSeparatorItem(menu);

    const Entry kinds[] = {{"Any Figure", "kind=figure"},     {"Text", "kind=text"},
                           {"Web Link", "kind=url"},          {"Image", "kind=image"},
                           {"Document", "kind=doc"},          {"Video", "kind=video"},
                           {"Audio", "kind=audio"},           {"Web Archive", "kind=webarchive"},
                           {"Video Recording", "kind=videorecording"}, {"Audio Recording", "kind=audiorecording"},
                           {"Bookmark", "kind=bookmark"},     {"Idea Space Link", "kind=ideaspacelink"},
                           {"Folder", "kind=folder"},         {"Tabloid", "kind=tabloid"},
                           {"Matrix", "kind=matrix"},         {"List", "kind=list"},
                           {"Mind Map", "kind=mindmap"},      {"Table", "kind=table"},
                           {"Index Card", "kind=indexcard"},  {"Stack", "kind=stack"},
                           {"Kanban", "kind=kanban"},         {"Pinboard", "kind=pinboard"},
                           {"Album", "kind=album"}};
    addGroupOfEntries(menu, "Kind", kinds, action, target);
    QMenu* organizerKinds = addQueryTypingGroup(menu, tr("Organizer Kind"));
    addQueryTypingExample(organizerKinds, tr("Any Organizer Item"), action, target, QStringLiteral("kind=organizer"));
    addOrganizerKindTypingItems(organizerKinds, action, target);
    platform::addSeparatorItem(menu);

    const Entry dates[] = {{"Start Date", "start"},
                           {"Due Date", "due"},
                           {"Date Done", "done"},
                           {"Date Added", "added"},
                           {"Date Modified", "modified"}};
    // Each key gets a group of its own filled by addDateTypingItems(), so a project's milestones
    // appear in all five of them as "Since" entries.
    for (const auto& [title, key] : dates)
        addDateTypingItems(addQueryTypingGroup(menu, tr(title)), QLatin1String(key), action, target, project);
    // Complements the date groups: here a milestone is an upper limit on the due date, "due<=",
    // whereas the entries there use it as a lower limit with ">=".
    QMenu* milestones = addQueryTypingGroup(menu, tr("Milestones"));
    if (project && project->timestampManager() && !project->timestampManager()->timestamps().isEmpty()) {
        for (const tavlocore::TXTimestamp& milestone : project->timestampManager()->timestamps())
            addQueryTypingExample(milestones, tr("Due by %1").arg(milestone.name()), action, target,
                                  QStringLiteral("due<=") + milestone.metaString().toLower());
    } else {
        addDisabledNote(milestones, tr("No Milestones"));
    }
    platform::addSeparatorItem(menu);

    QMenu* tags = addQueryTypingGroup(menu, tr("Tags"));
    addTagSetTypingItems(tags, action, target, project);
    // True without a project or without visible tag sets. A set that has no tags still makes a
    // group, so the note isn't shown in that case.
    if (tags->isEmpty())
        addDisabledNote(tags, tr("No Tags"));

    QMenu* customData = addQueryTypingGroup(menu, tr("Custom Data"));
    addQueryTypingExample(customData, tr("Has Custom Data"), action, target, QStringLiteral("#meta/customdata"));
    if (project && project->customDataKeyManager()) {
        const auto keys = project->customDataKeyManager()->customDataKeys();
        // The separator is added only when keys follow, so that it doesn't end the group.
        if (!keys.isEmpty())
            platform::addSeparatorItem(customData);
        for (const auto& key : keys) {
            // The title keeps the name as it is, while the query drops blanks and capitals: "Page
            // Count" gives "#pagecount". A name with a slash is left out because a slash after "#"
            // divides a set from its tag, so "A/B" would read as tag B of set A. A name of blanks
            // only would leave a bare "#".
            const QString name = withoutBlanks(key.name());
            if (!name.isEmpty() && !name.contains(QLatin1Char('/')))
                addQueryTypingExample(customData, key.name(), action, target, QStringLiteral("#") + name.toLower());
        }
    }

    QMenu* resources = addQueryTypingGroup(menu, tr("Resources"));
    addQueryTypingExample(resources, tr("Any Resource"), action, target, QStringLiteral("@*"));
    if (project && project->resourceManager()) {
        const auto all = project->resourceManager()->resources();
        if (!all.isEmpty())
            platform::addSeparatorItem(resources);
        for (const auto& resource : all) {
            // Unlike the names of custom data, the metaString() is used unchanged, without
            // removing blanks or lowering case. An empty one is skipped, as "@" alone names no
            // resource.
            const QString name = resource.metaString();
            if (!name.isEmpty())
                addQueryTypingExample(resources, resource.name(), action, target, QStringLiteral("@") + name);
        }
    }

    QMenu* references = addQueryTypingGroup(menu, tr("Reference Types"));
    // The two fixed entries differ in direction: "^*" finds assets that have a reference, and
    // "=^*" those that are referenced.
    addQueryTypingExample(references, tr("Has Reference"), action, target, QStringLiteral("^*"));
    addQueryTypingExample(references, tr("Is Referenced"), action, target, QStringLiteral("=^*"));
    if (project && project->referenceTypeManager()) {
        const auto types = project->referenceTypeManager()->referenceTypesWithScopeOnlyVisible(0, true);
        if (!types.isEmpty())
            platform::addSeparatorItem(references);
        for (const auto& type : types) {
            // Blanks are removed but capitals stay, so a type "Related To" gives "^RelatedTo". A
            // name with nothing left is skipped.
            const QString name = withoutBlanks(type.name());
            if (!name.isEmpty())
                addQueryTypingExample(references, type.name(), action, target, QStringLiteral("^") + name);
        }
    }

    addOrganizerLabelTypingItems(addQueryTypingGroup(menu, tr("Organizer Labels")), action, target, project);
    platform::addSeparatorItem(menu);

    addScopeTypingItems(addQueryTypingGroup(menu, tr("Scope")), action, target);
    QMenu* sorts = addQueryTypingGroup(menu, tr("Sort"));
    // The shared keys come first and the further ones are added below them in the same group, with
    // no separator between.
    addSortTypingItems(sorts, action, target);
    const Entry moreSorts[] = {{"Start Date", "sort:start"}, {"Due Date", "sort:due"},     {"Date Done", "sort:done"},
                               {"Progress", "sort:progress"}, {"Priority", "sort:priority"}, {"Rating", "sort:rating"},
                               {"Kind", "sort:kind"}};
    addEntries(sorts, moreSorts, action, target);
    const Entry groups[] = {{"Title", "group:title"},        {"Start Date", "group:start"}, {"Due Date", "group:due"},
                            {"Date Done", "group:done"},     {"Date Added", "group:added"}, {"Date Modified", "group:modified"},
                            {"Progress", "group:progress"},  {"Priority", "group:priority"}, {"Rating", "group:rating"},
                            {"Kind", "group:kind"},          {"Organizer Order", "group:organizer"}};
    addGroupOfEntries(menu, "Group", groups, action, target);
    platform::addSeparatorItem(menu);

    const Entry specials[] = {{"limit:25", "limit:25"},
                              {"include:nocheckbox", "include:nocheckbox"},
                              {"include:instances", "include:instances"}};
    // The title is the query text itself, so it is shown as it stands and not passed through tr();
    // a translated title would no longer show what to type.
    for (const auto& [title, text] : specials)
        addQueryTypingExample(menu, QLatin1String(title), action, target, QLatin1String(text));
}

} // namespace organizer
