/*
 * Exports search results as CSV text in two shapes: one row per figure, with fixed columns
 * followed by optional custom data and reference columns, or one row per reference. Titles, tags
 * and resources come from callbacks in the source, and a callback that isn't set gives an empty
 * value. Both write their header first, even without a project. In the first shape the UUID lists
 * gathered for the header also drive the cells of each row, so header and rows must add their
 * columns in the same order.
 */
#include "shelves/export/SearchResultsCSV.h"

#include "platform/UserDefaults.h"
#include "shelves/export/CSVWriter.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXCustomDataKey.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXReference.h"
#include "tavlocore/meta/TXReferenceType.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/project/TXProject.h"

#include <QDateTime>

#include <algorithm>

namespace shelves {

namespace {

using Quoting = CSVWriter::Quoting;

// Written in local time without a zone; an invalid date gives an empty field.
QString dateField(const QDateTime& date)
{
    return date.isValid() ? date.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

// Appends to names in step with the returned UUIDs, so the same index means the same type in both
// when names starts empty. The pointer must not be null. Without a manager the result is empty and
// names is left alone.
QStringList visibleReferenceTypeUUIDs(const tavlocore::TXProject& project, QStringList* names)
{
    QStringList uuids;
    if (tavlocore::TXReferenceTypeManager* manager = project.referenceTypeManager()) {
        for (const tavlocore::TXReferenceType& type : manager->referenceTypesWithScopeOnlyVisible(0, true)) {
            uuids.append(type.uuid());
            names->append(type.name());
        }
    }
    return uuids;
}

// The links of the figure's references of one type; targets that name no
// project lie in this one.
QStringList referenceLinks(tavlocore::TXProject& project, const tavlocore::TXBaseFigure& figure,
                           const QString& typeUUID)
{
    QStringList links;
    for (const tavlocore::TXReference& reference : figure.references()) {
        if (reference.referenceTypeUUID != typeUUID)
            continue;
        // A reference whose jump UUID leads to no target is left out of the list.
        std::optional<tavlocore::TXBaseJumpTarget> target = project.jumpTargetForJumpUUID(reference.jumpUUID);
        if (!target)
            continue;
        // The project has to be filled in before the encoding below, because the link is made from
        // what the target holds at that moment.
        if (target->isJumpProjectUnspecified()) {
            target->setProjectURL(project.locationURL());
            target->setProjectUUID(project.uuid());
        }
        const QString link = hyperlinkText(target->encodedAsHyperlinkURL());
        // Skipping empty links keeps the joined list free of empty entries.
        if (!link.isEmpty())
            links.append(link);
    }
    return links;
}

QString noteField(const tavlocore::TXBaseFigure& figure, bool usesSemicolons)
{
    // The asset's note, or the one a figure without its asset keeps.
    if (!dynamic_cast<const tavlocore::TXAssetFigure*>(&figure))
        return {};
    // Line feeds become spaces, then one separator is swapped for the other: "a, b" becomes "a; b"
    // normally, and "a; b" becomes "a, b" when semicolons are in use.
    QString note = figure.note().string();
    note.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (usesSemicolons)
        note.replace(QLatin1Char(';'), QLatin1Char(','));
    else
        note.replace(QLatin1Char(','), QLatin1Char(';'));
    return note;
}

} // namespace

SearchResultsCSVOptions SearchResultsCSVOptions::fromUserDefaults()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    SearchResultsCSVOptions options;
    // The column settings pass true as their default, so both kinds of columns are written unless
    // a stored setting turns them off.
    options.includesCustomDataColumns = defaults.boolForKeyWithDefault(kSearchCSVIncludeCustomDataColumnsKey, true);
    options.includesReferenceColumns = defaults.boolForKeyWithDefault(kSearchCSVIncludeReferenceColumnsKey, true);
    options.usesSemicolons = defaults.boolForKey(kSearchExportCSVSemicolonsKey);
    return options;
}

// Gives the percentage as a fraction of one without a leading zero: 50 gives ".50" and 100 gives
// "1". Values out of range are clamped first, so -3 gives "0" and 130 gives "1".
QString searchResultsCSVPercentComplete(int percent)
{
    const int clamped = std::clamp(percent, 0, 100);
    if (clamped == 100)
        return QStringLiteral("1");
    if (clamped == 0)
        return QStringLiteral("0");
    // The padding to two digits carries the place value: 5 must give ".05", as ".5" would read as
    // fifty percent.
    return QLatin1Char('.') + QStringLiteral("%1").arg(clamped, 2, 10, QLatin1Char('0'));
}

QString searchResultsCSVText(const SearchResultsCSVSource& source, const SearchResultsCSVOptions& options)
{
    // The writer keeps its default comma between fields even when options.usesSemicolons is set;
    // that option changes only the lists within a field and the notes.
    CSVWriter csv;
    csv.addFields({QStringLiteral("Title"), QStringLiteral("Start Date"), QStringLiteral("Due Date"),
                   QStringLiteral("Done Date"), QStringLiteral("Duration"), QStringLiteral("Duration Units"),
                   QStringLiteral("Percent Complete"), QStringLiteral("Priority"), QStringLiteral("Rating"),
                   QStringLiteral("Tags"), QStringLiteral("Resources"), QStringLiteral("Link"),
                   QStringLiteral("Notes")});
    // Both lists stay empty without a project or when their option is off, and the loops over them
    // below then add no cells.
    QStringList keyUUIDs;
    QStringList typeUUIDs;
    if (source.project) {
        if (options.includesCustomDataColumns && source.project->customDataKeyManager()) {
            const tavlocore::TXCustomDataKeyManager& keys = *source.project->customDataKeyManager();
            keyUUIDs = keys.sortedCustomDataKeyUUIDs();
            for (const QString& uuid : keyUUIDs) {
                const std::optional<tavlocore::TXCustomDataKey> key = keys.customDataKeyWithUUID(uuid);
                // A key that can't be found still gets a column, with an empty name, because each
                // row writes a cell for every UUID in keyUUIDs.
                csv.addField(key ? key->name() : QString());
            }
        }
        if (options.includesReferenceColumns) {
            QStringList names;
            typeUUIDs = visibleReferenceTypeUUIDs(*source.project, &names);
            for (const QString& name : names)
                csv.addField(QStringLiteral("%1 Reference").arg(name));
        }
    }
    csv.endRecord();

    // A list is one field: quoted and joined by commas, or joined by
    // semicolons and quoted only when a name needs it.
    const auto addList = [&](const QStringList& names) {
        if (options.usesSemicolons)
            csv.addField(names.join(QLatin1Char(';')));
        else
            csv.addField(names.join(QLatin1Char(',')), Quoting::Always);
    };
    for (const std::shared_ptr<tavlocore::TXBaseFigure>& pointer : source.figures) {
        // A null figure gives no row at all, not an empty one.
        if (!pointer)
            continue;
        const tavlocore::TXBaseFigure& figure = *pointer;
        // Quoted in every row, whatever it holds; the numbers and dates after it are quoted only
        // if they need it.
        csv.addField(source.displayTitle ? source.displayTitle(figure) : QString(), Quoting::Always);
        csv.addField(dateField(figure.startDate()));
        csv.addField(dateField(figure.dueDate()));
        csv.addField(dateField(figure.doneDate()));
        csv.addField(QString::number(figure.taskDuration()));
        csv.addField(tavlocore::TXBaseFigure::durationUnitStringForDurationUnit(figure.taskDurationUnits()));
        csv.addField(searchResultsCSVPercentComplete(figure.percentComplete()));
        csv.addField(QString::number(figure.priority()));
        csv.addField(QString::number(figure.rating()));
        addList(source.tagNames ? source.tagNames(figure) : QStringList());
        addList(source.resourceNames ? source.resourceNames(figure) : QStringList());
        csv.addField(searchResultLink(figure));
        csv.addField(noteField(figure, options.usesSemicolons), Quoting::Always);
        // A cell is written for each key whatever the figure holds, which keeps the reference
        // columns after it in place.
        for (const QString& uuid : keyUUIDs)
            csv.addField(figure.valueAsStringForCustomDataKeyUUID(uuid), Quoting::Always);
        // Using source.project without a check works here because typeUUIDs has entries only when
        // there is a project.
        for (const QString& uuid : typeUUIDs)
            addList(referenceLinks(*source.project, figure, uuid));
        csv.endRecord();
    }
    return csv.text();
}

// Writes one row per reference, so a figure with three resolvable references takes three rows with
// the same title and link. Without a project or a reference type manager, the text is the header
// alone.
QString searchResultingReferencesCSVText(const SearchResultsCSVSource& source)
{
    CSVWriter csv;
    csv.addRecord({QStringLiteral("Title"), QStringLiteral("Link"), QStringLiteral("Reference Type"),
                   QStringLiteral("Reference To"), QStringLiteral("Reference To Link")});
    if (!source.project)
        return csv.text();
    tavlocore::TXProject& project = *source.project;
    tavlocore::TXReferenceTypeManager* types = project.referenceTypeManager();
    for (const std::shared_ptr<tavlocore::TXBaseFigure>& figure : source.figures) {
        if (!figure || figure->references().isEmpty() || !types)
            continue;
        // Title and link are the same for all of the figure's references, so they are made once,
        // before the loop.
        const QString title = source.displayTitle ? source.displayTitle(*figure) : QString();
        const QString link = searchResultLink(*figure);
        for (const tavlocore::TXReference& reference : figure->references()) {
            std::optional<tavlocore::TXBaseJumpTarget> target = project.jumpTargetForJumpUUID(reference.jumpUUID);
            const std::optional<tavlocore::TXReferenceType> type =
                types->referenceTypeWithUUIDIncludeRepositories(reference.referenceTypeUUID, true);
            // This check comes before the first addField(), so a reference that is passed over
            // leaves no half-written record behind.
            if (!target || !type)
                continue;
            csv.addField(title, Quoting::Always);
            csv.addField(link);
            csv.addField(type->name());
            csv.addField(project.appropriateTitleForJumpTarget(*target), Quoting::Always);
            // A target that names no project gets this one's location before it is encoded, since
            // the link is built from the target as it stands then.
            if (target->isJumpProjectUnspecified())
                target->setProjectURL(project.locationURL());
            csv.addField(hyperlinkText(target->encodedAsHyperlinkURL()));
            csv.endRecord();
        }
    }
    return csv.text();
}

} // namespace shelves
