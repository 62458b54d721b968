/*
 * Supplies the table of insertable variables, the formats for dates and times, and the text typed
 * for a chosen one. The catalogue and the format lists are built once on first use and handed out
 * by reference. inlineVariableEntries() crosses the two into a flat list whose entries point back
 * into those lists instead of copying them. The token of an entry is then wrapped by
 * inlineVariableText(); custom variables have their own wrapping and do not pass through the
 * catalogue.
 */
#include "galleries/InlineVariableCatalogue.h"

#include "tavlocore/meta/TXCustomVariable.h"
#include "tavlocore/meta/TXInlineVariables.h"

namespace galleries {

using namespace tavlocore;

namespace {

constexpr auto Plain = InlineVariableKind::Plain;
constexpr auto Date = InlineVariableKind::Date;
constexpr auto Time = InlineVariableKind::Time;

} // namespace

const QList<InlineVariableGroup>& inlineVariableCatalogue()
{
    // Each row gives page title, menu title, token, kind and sample. Page titles such as "URL"
    // recur between groups and rely on the heading, while menu titles such as "Figure URL" name
    // the group themselves. Date and Time rows carry a null sample, so a reader must check the
    // kind before using it. A figure's start, due and done dates are Plain: each yields one entry
    // without a format suffix. Row order is also the order of the flattened entries.
    static const QList<InlineVariableGroup> catalogue = {
        {"Project Related",
         {
             {"Title", "Project Title", kInlineVariableProjectTitle, Plain, "My Project"},
             {"File Path", "Project File Path", kInlineVariableProjectFilePath, Plain,
              "~/Documents/Tavlo/My Project.tavlo"},
             {"URL", "Project URL", kInlineVariableProjectURL, Plain, "tavlo://..."},
             {"Date Created", "Project Date Created", kInlineVariableProjectDateCreated, Date, nullptr},
             {"Time Created", "Project Time Created", kInlineVariableProjectTimeCreated, Time, nullptr},
             {"Date Saved", "Project Date Saved", kInlineVariableProjectDateSaved, Date, nullptr},
             {"Project Time Saved", "Project Time Saved", kInlineVariableProjectTimeSaved, Time, nullptr},
         }},
        {"Organizer Related",
         {
             {"Section Title", "Section Title", kInlineVariableSectionTitle, Plain, "My Section"},
             {"Root Section Title", "Root Section Title", kInlineVariableRootSectionTitle, Plain, "My Root Section"},
             {"Folder Title", "Folder Title", kInlineVariableFolderTitle, Plain, "My Folder"},
             {"Root Folder Title", "Root Folder Title", kInlineVariableRootFolderTitle, Plain, "My Root Folder"},
             {"Organizer Container Title", "Organizer Container Title", kInlineVariableContainerTitle, Plain,
              "My Folder/Idea Space/Section/Project"},
         }},
        {"Idea Space Related",
         {
             {"Title", "Idea Space Title", kInlineVariableIdeaSpaceTitle, Plain, "My Idea Space"},
             {"URL", "Idea Space URL", kInlineVariableIdeaSpaceURL, Plain, "tavlo://..."},
             {"Journal Subtitle", "Journal Subtitle", kInlineVariableJournalSubtitle, Plain, "Sales Meeting"},
             {"Date Added", "Idea Space Date Added", kInlineVariableIdeaSpaceDateAdded, Date, nullptr},
             {"Time Added", "Idea Space Time Added", kInlineVariableIdeaSpaceTimeAdded, Time, nullptr},
             {"Date Modified", "Idea Space Date Modified", kInlineVariableIdeaSpaceDateModified, Date, nullptr},
             {"Time Modified", "Idea Space Time Modified", kInlineVariableIdeaSpaceTimeModified, Time, nullptr},
         }},
        {"Figure Related",
         {
             {"URL", "Figure URL", kInlineVariableFigureURL, Plain, "tavlo://..."},
             {"Start Date", "Figure Start Date", kInlineVariableFigureStartDate, Plain, "June 1, 2021"},
             {"Due Date", "Figure Due Date", kInlineVariableFigureDueDate, Plain, "June 10, 2021"},
             {"Done Date", "Figure Done Date", kInlineVariableFigureDoneDate, Plain, "June 8, 2021"},
             {"Tag Name", "Figure Tag Name", kInlineVariableFigureTagName, Plain, "Pending"},
             {"Percent Complete", "Figure Percent Complete", kInlineVariableFigurePercentComplete, Plain, "50"},
             {"Custom Data", "Figure Custom Data", kInlineVariableFigureCustomData, Plain, "Price: $5.00"},
             {"Custom Data (Delimited)", "Figure Custom Data (Delimited)", kInlineVariableFigureCustomDataDelimited,
              Plain, "Price: $5.00; Pet: Butternut"},
             {"Date Added", "Figure Date Added", kInlineVariableFigureDateAdded, Date, nullptr},
             {"Time Added", "Figure Time Added", kInlineVariableFigureTimeAdded, Time, nullptr},
             {"Date Modified", "Figure Date Modified", kInlineVariableFigureDateModified, Date, nullptr},
             {"Time Modified", "Figure Time Modified", kInlineVariableFigureTimeModified, Time, nullptr},
         }},
        {"Asset Related",
         {
             {"Date Created", "Asset Date Created", kInlineVariableAssetDateCreated, Date, nullptr},
             {"Time Created", "Asset Time Created", kInlineVariableAssetTimeCreated, Time, nullptr},
             {"Date Modified", "Asset Date Modified", kInlineVariableAssetDateModified, Date, nullptr},
             {"Time Modified", "Asset Time Modified", kInlineVariableAssetTimeModified, Time, nullptr},
         }},
        {"Container Figure Related",
         {
             {"Item Count", "Container Figure Item Count", kInlineVariableContainerFigureItemCount, Plain, "14"},
             {"Date Modified", "Container Figure Date Modified", kInlineVariableContainerFigureDateModified, Date,
              nullptr},
             {"Time Modified", "Container Figure Time Modified", kInlineVariableContainerFigureTimeModified, Time,
              nullptr},
         }},
    };
    return catalogue;
}

const QList<InlineVariableFormat>& inlineVariableFormatsOfKind(InlineVariableKind kind)
{
    // The order matters beyond display, because the time formats are cut from the front of this
    // list.
    static const QList<InlineVariableFormat> dateFormats = {
        {"Short Format", kInlineVariableSuffixShort, QStringLiteral("*SHORT")},
        {"Medium Format", kInlineVariableSuffixMedium, QStringLiteral("*MEDIUM")},
        {"Long Format", kInlineVariableSuffixLong, QStringLiteral("*LONG")},
        {"Full Format", kInlineVariableSuffixFull, QStringLiteral("*FULL")},
    };
    // Copies the first two rows, Short and Medium. Inserting a row ahead of them or reordering
    // them would change what times offer as well as dates.
    static const QList<InlineVariableFormat> timeFormats = dateFormats.mid(0, 2);
    // A static empty list lets the function return a reference for plain variables too, with
    // nothing temporary behind it.
    static const QList<InlineVariableFormat> none;
    switch (kind) {
    case InlineVariableKind::Date:
        return dateFormats;
    case InlineVariableKind::Time:
        return timeFormats;
    case InlineVariableKind::Plain:
        break;
    }
    return none;
}

// Walks groups, variables and formats in catalogue order. The Project group shows the count: three
// plain variables give 3 entries, two dates give 2 × 4 = 8 and two times give 2 × 2 = 4, so 15 in
// all.
QList<InlineVariableEntry> inlineVariableEntries()
{
    QList<InlineVariableEntry> entries;
    // The loops bind by reference because the entries store the addresses of these elements.
    // Looping over copies would leave the pointers dangling once the loop moved on.
    for (const InlineVariableGroup& group : inlineVariableCatalogue()) {
        for (const InlineVariable& variable : group.variables) {
            // Plain variables are handled apart since their format list is empty, and the loop
            // below would add no entry for them.
            if (variable.kind == InlineVariableKind::Plain) {
                entries.append({&group, &variable, nullptr, variable.token});
                continue;
            }
            // The format's suffix is joined to the token here, so an entry's token is complete and
            // needs no further look at its format.
            for (const InlineVariableFormat& format : inlineVariableFormatsOfKind(variable.kind))
                entries.append({&group, &variable, &format, variable.token + format.suffix});
        }
    }
    return entries;
}

QString inlineVariableText(const QString& token)
{
    // Expects the bare token, or the token with its format suffix already attached, as an entry
    // holds it. The prefix and suffix added here enclose the whole and are separate from the
    // format suffix.
    return kInlineVariableFormatPrefix + token + kInlineVariableFormatSuffix;
}

QString customVariableText(const QString& name)
{
    // The name goes in unchanged between the delimiters that TXCustomVariable defines, so typed
    // text follows that class if its syntax changes.
    return TXCustomVariable::syntaxPrefix() + name + TXCustomVariable::syntaxSuffix();
}

} // namespace galleries
