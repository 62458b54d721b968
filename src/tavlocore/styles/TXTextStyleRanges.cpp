/*
 * Finds which paragraph and character styles a selection or a stored text uses, and whether
 * changes made by hand lie over them. Both entry points add to the usage they are given without
 * resetting it, so the results of several texts can be gathered in one; an override flag once
 * raised stays raised. Paragraphs are compared with a baseline of figure defaults and paragraph
 * style, while character overrides in the text are taken from the recorded keys. Empty text has no
 * runs, so the typing or active attributes answer for it.
 */
#include "tavlocore/styles/TXTextStyleRanges.h"

#include <QHash>

namespace tavlocore {

namespace {

// A place in a walk over the runs: the run that holds a location and where
// it starts. Paragraphs visited in order move it forward only, so a long
// text costs one pass, not one per paragraph.
struct RunPlace {
    // Both values must move together. The zero place lies at the start of the text and so suits a
    // walk to any range.
    int index = 0;
    int start = 0;
};

// Moves forward only, so the given place must not lie beyond the location. With runs of 5 and 3
// characters, location 5 passes the first run, as 0 + 5 <= 5, and stops at index 1, start 5. A
// location at or after the end gives an index equal to the number of runs, which must not be used
// to read one.
RunPlace advanceTo(const TXAttributedString& text, int location, RunPlace place)
{
    const QList<TXAttributedString::Run>& runs = text.runs();
    while (place.index < runs.size() && place.start + runs[place.index].length <= location) {
        place.start += runs[place.index].length;
        ++place.index;
    }
    return place;
}

// The runs of the range, cut to it, from a place at or before its start;
// the block may stop the walk. Runs of one character style that differ in
// other attributes come one by one, so a paragraph bold only in part is not
// taken as bold as a whole and override keys further into a run are not
// missed.
void enumerateRuns(const TXAttributedString& text, TXTextRange range, RunPlace place,
                   const std::function<void(TXTextRange run, const TXTextAttributes& attributes, bool& stop)>& block)
{
    const QList<TXAttributedString::Run>& runs = text.runs();
    const int end = qMin(range.end(), text.length());
    place = advanceTo(text, range.location, place);
    bool stop = false;
    // The start grows by the current run's length before the index moves on; the other order would
    // add the wrong length.
    for (int i = place.index, start = place.start; i < runs.size() && start < end; start += runs[i].length, ++i) {
        // With runs of 5 and 3 characters, the range at 3 with length 4 ends at 7 and comes as two
        // pieces: 3 with length 2, then 5 with length 2.
        const int from = qMax(start, range.location);
        block(TXTextRange{from, qMin(start + runs[i].length, end) - from}, runs[i].attributes, stop);
        if (stop)
            return;
    }
}

// Filtered once from the managed keys and then kept, since the walks ask for this list at each
// run.
const QStringList& paragraphOverrideKeys()
{
    static const QStringList keys = [] {
        QStringList paragraph;
        for (const QString& key : TXTextStyle::managedOverrideKeys()) {
            if (TXTextStyle::isParagraphOverrideKey(key))
                paragraph.append(key);
        }
        return paragraph;
    }();
    return keys;
}

// Ranges that do not meet give length 0 at the later start: 0 with length 3 and 5 with length 2
// give 5 with length 0.
TXTextRange intersection(TXTextRange a, TXTextRange b)
{
    const int from = qMax(a.location, b.location);
    const int to = qMin(a.end(), b.end());
    return to > from ? TXTextRange{from, to - from} : TXTextRange{from, 0};
}

// No style and no lookup both give an absent value, which leaves the figure defaults alone as the
// baseline.
TXOptionalTextAttributes styleAttributes(const TXParagraphStyleAttributesLookup& lookup, const QString& uuid)
{
    if (uuid.isEmpty() || !lookup)
        return std::nullopt;
    return lookup(uuid);
}

// The character style is left out on purpose of the comparison: runs that have one are skipped
// when character attributes are compared with this baseline.
TXTextAttributes paragraphBaseline(const TXTextAttributes& figureDefaults, const TXOptionalTextAttributes& paragraphStyle)
{
    return TXTextStyle::baselineAttributesForFigureDefaultsParagraphStyleAttributesCharacterStyleAttributes(
        figureDefaults, paragraphStyle, std::nullopt);
}

// Compares values and not recorded keys, and looks at the paragraph fields only, so a bold run
// does not count here. The walk ends at the first run that differs.
bool hasParagraphOverrides(const TXAttributedString& text, TXTextRange range, const TXTextAttributes& baseline,
                           RunPlace place)
{
    bool found = false;
    enumerateRuns(text, range, place, [&](TXTextRange, const TXTextAttributes& attributes, bool& stop) {
        found = !TXTextStyle::overrideKeysOfAttributesBaselineAttributesKeys(attributes, baseline,
                                                                            paragraphOverrideKeys())
                     .isEmpty();
        stop = found;
    });
    return found;
}

bool hasUniformCharacterOverrides(const TXAttributedString& text, TXTextRange range, const TXTextAttributes& baseline,
                                  RunPlace place)
{
    if (range.location < 0 || text.isEmpty())
        return false;
    TXTextRange effective = range;
    // An empty range is widened to the character after it, so 4 with length 0 becomes 4 with
    // length 1. At the end of the text there is no such character, and the answer is false.
    if (effective.length <= 0)
        effective.length = effective.location < text.length() ? 1 : 0;
    // Cuts off what lies beyond the text: 8 with length 5 in a text of 10 becomes 8 with length 2.
    effective = intersection(effective, TXTextRange{0, text.length()});
    if (effective.length <= 0)
        return false;

    // The attributes of the first run that differed in each key.
    QHash<QString, TXTextAttributes> recorded;
    QSet<QString> mixed;
    bool unstyledRunSeen = false;
    enumerateRuns(text, effective, place, [&](TXTextRange, const TXTextAttributes& attributes, bool& stop) {
        // The look of such a run comes partly from its character style, so a difference from the
        // paragraph baseline would prove nothing. The return leaves this run only; the walk goes
        // on.
        if (!attributes.characterStyleUUID().isEmpty())
            return;
        unstyledRunSeen = true;
        for (const QString& key : TXTextStyle::characterOverrideKeys()) {
            if (mixed.contains(key))
                continue;
            const bool same = TXTextStyle::managedAttributeValueIsEqualToValueForKey(attributes, baseline, key);
            const auto first = recorded.constFind(key);
            if (first == recorded.constEnd()) {
                // A key is recorded with the run's whole attributes, so later runs can be compared
                // with that run in the same key.
                if (!same)
                    recorded.insert(key, attributes);
            } else if (same
                       || !TXTextStyle::managedAttributeValueIsEqualToValueForKey(attributes, first.value(), key)) {
                // With a baseline weight of 400, a run at 700 followed by one at 400 or 900 makes
                // the weight mixed.
                mixed.insert(key);
            }
        }
        // One mixed key settles the answer as false, so the remaining runs need no look.
        if (!mixed.isEmpty())
            stop = true;
    });
    // False too when all runs have a character style or none differs from the baseline.
    return unstyledRunSeen && mixed.isEmpty() && !recorded.isEmpty();
}

// Every paragraph the range touches: its style, and whether it carries
// overrides of it. Once overrides are found, later paragraphs only tell
// their style, so a selection move stays cheap.
void addParagraphStyles(const TXAttributedString& text, TXTextRange range, bool wholeParagraphs,
                        const TXTextAttributes& figureDefaults, const TXParagraphStyleAttributesLookup& lookup,
                        TXTextStyleUsage& usage)
{
    // Shared by all calls of the block below, which relies on the paragraphs coming in ascending
    // order.
    RunPlace place;
    TXTextStyle::enumerateParagraphRangesInAttributedStringRangeUsingBlock(
        text, range, [&](TXTextRange paragraph, bool&) {
            // An empty paragraph, such as the one after a final line feed, has no run of its own;
            // reading one at the end of the text would go past the list.
            if (paragraph.length == 0 || paragraph.location >= text.length())
                return;
            place = advanceTo(text, paragraph.location, place);
            // The first run speaks for the whole paragraph, both for its style and for the
            // recorded paragraph overrides.
            const TXTextAttributes& first = text.runs()[place.index].attributes;
            const QString uuid = first.paragraphStyleUUID();
            usage.paragraphStyleUUIDs.insert(uuid);
            if (usage.paragraphHasOverrides)
                return;
            // The recorded keys are tested first because they need neither a style lookup nor a
            // baseline.
            if (!first.paragraphOverrideKeys().isEmpty()) {
                usage.paragraphHasOverrides = true;
                return;
            }
            const TXTextAttributes baseline = paragraphBaseline(figureDefaults, styleAttributes(lookup, uuid));
            // Paragraph fields are always compared over the whole paragraph, character attributes
            // only over this range. A selection at 3 with length 4 in a paragraph of 10 characters
            // compares characters 3 to 6, unless whole paragraphs are asked for.
            const TXTextRange characters = wholeParagraphs ? paragraph : intersection(range, paragraph);
            // The place is passed by value, so both scans start at the paragraph's first run and
            // the shared place stays there for the next paragraph.
            usage.paragraphHasOverrides = hasParagraphOverrides(text, paragraph, baseline, place)
                || hasUniformCharacterOverrides(text, characters, baseline, place);
        });
}

void addCharacterStyles(const TXAttributedString& text, TXTextRange range, TXTextStyleUsage& usage)
{
    enumerateRuns(text, range, RunPlace(), [&](TXTextRange, const TXTextAttributes& attributes, bool&) {
        // Runs without a character style add an empty UUID. Styled and plain runs together thus
        // give two members and count as mixed.
        usage.characterStyleUUIDs.insert(attributes.characterStyleUUID());
        if (!attributes.characterOverrideKeys().isEmpty())
            usage.characterHasOverrides = true;
    });
}

// Adds the UUIDs only and leaves the override flags as they are.
void addStylesOfAttributes(const TXTextAttributes& attributes, TXTextStyleUsage& usage)
{
    usage.paragraphStyleUUIDs.insert(attributes.paragraphStyleUUID());
    usage.characterStyleUUIDs.insert(attributes.characterStyleUUID());
}

// No member and several members both give an absent value. A present but empty string is a
// different answer: all that was looked at has no style.
std::optional<QString> onlyMember(const QSet<QString>& uuids)
{
    return uuids.size() == 1 ? std::optional<QString>(*uuids.begin()) : std::nullopt;
}

} // namespace

bool rangeHasParagraphOverrides(const TXAttributedString& text, TXTextRange range,
                                const TXTextAttributes& figureDefaults, const TXOptionalTextAttributes& paragraphStyle)
{
    if (range.location < 0)
        return false;
    // The walk starts at the beginning of the text, as no earlier place is known here.
    return hasParagraphOverrides(text, range, paragraphBaseline(figureDefaults, paragraphStyle), RunPlace());
}

bool rangeHasUniformCharacterOverrides(const TXAttributedString& text, TXTextRange range,
                                       const TXTextAttributes& figureDefaults,
                                       const TXOptionalTextAttributes& paragraphStyle)
{
    return hasUniformCharacterOverrides(text, range, paragraphBaseline(figureDefaults, paragraphStyle), RunPlace());
}

std::optional<QString> TXTextStyleUsage::onlyParagraphStyleUUID() const
{
    return onlyMember(paragraphStyleUUIDs);
}

std::optional<QString> TXTextStyleUsage::onlyCharacterStyleUUID() const
{
    return onlyMember(characterStyleUUIDs);
}

QSet<QString> TXTextStyleUsage::mixedParagraphStyleUUIDs() const
{
    // A single style is not a mixture, so one member gives an empty set, just as none does.
    return paragraphStyleUUIDs.size() >= 2 ? paragraphStyleUUIDs : QSet<QString>();
}

QSet<QString> TXTextStyleUsage::mixedCharacterStyleUUIDs() const
{
    return characterStyleUUIDs.size() >= 2 ? characterStyleUUIDs : QSet<QString>();
}

void addTextStylesOfSelection(const TXAttributedString& text, TXTextRange selection,
                              const TXTextAttributes& typingAttributes, const TXTextAttributes& figureDefaults,
                              const TXParagraphStyleAttributesLookup& paragraphStyleAttributes, TXTextStyleUsage& usage)
{
    const int length = text.length();
    // Brings the selection inside the text before any index is formed. In a text of 10, a
    // selection at 8 with length 50 becomes 8 with length 2, and one at 12 becomes 10 with length
    // 0. Bounding the length by what remains avoids adding two numbers that could overflow.
    if (selection.location < 0)
        selection = TXTextRange{0, 0};
    else if (selection.location > length)
        selection = TXTextRange{length, 0};
    else
        selection.length = qBound(0, selection.length, length - selection.location);

    if (text.isEmpty()) {
        addStylesOfAttributes(typingAttributes, usage);
        return;
    }
    if (selection.location < length && selection.length > 0) {
        // False limits the comparison of character attributes to the selected part of each
        // paragraph.
        addParagraphStyles(text, selection, false, figureDefaults, paragraphStyleAttributes, usage);
        addCharacterStyles(text, selection, usage);
        return;
    }

    // An insertion point, or a selection at the very end.
    QString paragraphUUID = typingAttributes.paragraphStyleUUID();
    // For the paragraph style the typing attributes come first, and the text is asked only when
    // they name none.
    if (paragraphUUID.isEmpty()) {
        // The last character stands in for a caret at the end: in "ab" plus a line feed, caret 3
        // gives index 2, which the step below moves to 1.
        int index = qMin(selection.location, length - 1);
        // An empty line tells nothing: the paragraph before its line feed does.
        if (index > 0 && text.string().at(index) == u'\n')
            --index;
        paragraphUUID = text.attributesAtIndex(index).paragraphStyleUUID();
    }
    usage.paragraphStyleUUIDs.insert(paragraphUUID);
    // Without a paragraph style the insertion point reports no paragraph overrides.
    if (!usage.paragraphHasOverrides && !paragraphUUID.isEmpty()) {
        const TXOptionalTextAttributes style = styleAttributes(paragraphStyleAttributes, paragraphUUID);
        // The range tests work on text, so the typing attributes are laid on a single character;
        // which character it is plays no part.
        const TXAttributedString typed(QStringLiteral(" "), typingAttributes);
        const TXTextRange whole{0, 1};
        usage.paragraphHasOverrides = rangeHasParagraphOverrides(typed, whole, figureDefaults, style)
            || rangeHasUniformCharacterOverrides(typed, whole, figureDefaults, style);
    }

    // The text is not empty here, so the last index is valid. For the character style the order is
    // reversed: the text comes first and the typing attributes only fill in when it names none.
    const int index = selection.location >= length ? length - 1 : selection.location;
    QString characterUUID = text.attributesAtIndex(index).characterStyleUUID();
    if (characterUUID.isEmpty())
        characterUUID = typingAttributes.characterStyleUUID();
    // Read from the text even when the style itself came from the typing attributes.
    if (!TXTextStyle::characterOverrideKeysAtIndexInText(index, text).isEmpty())
        usage.characterHasOverrides = true;
    usage.characterStyleUUIDs.insert(characterUUID);
}

void addTextStylesOfStoredText(const TXAttributedString& text, const TXTextAttributes& activeAttributes,
                               const TXTextAttributes& figureDefaults,
                               const TXParagraphStyleAttributesLookup& paragraphStyleAttributes, TXTextStyleUsage& usage)
{
    // The active attributes count only for a text without characters; otherwise the runs alone
    // decide.
    if (text.isEmpty()) {
        addStylesOfAttributes(activeAttributes, usage);
        return;
    }
    const TXTextRange whole{0, text.length()};
    addParagraphStyles(text, whole, true, figureDefaults, paragraphStyleAttributes, usage);
    addCharacterStyles(text, whole, usage);
}

} // namespace tavlocore
