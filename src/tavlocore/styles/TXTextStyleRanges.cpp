#include "tavlocore/styles/TXTextStyleRanges.h"

#include <QHash>

namespace tavlocore {

namespace {

// The runs of the range, cut to it, with their character styles; the block
// may stop the walk. Runs of one style that differ in other attributes come
// one by one, so a paragraph bold only in part is not taken as bold as a
// whole and override keys further into a run are not missed.
void enumerateCharacterStyleRuns(const TXAttributedString& text, TXTextRange range,
                                 const std::function<void(TXTextRange run, const QString& uuid, bool& stop)>& block)
{
    const int end = qMin(range.end(), text.length());
    int start = 0;
    bool stop = false;
    for (const TXAttributedString::Run& run : text.runs()) {
        const int runEnd = start + run.length;
        if (runEnd > range.location && start < end) {
            const int from = qMax(start, range.location);
            block(TXTextRange{from, qMin(runEnd, end) - from}, run.attributes.characterStyleUUID(), stop);
            if (stop)
                return;
        }
        if (runEnd >= end)
            return;
        start = runEnd;
    }
}

TXTextRange intersection(TXTextRange a, TXTextRange b)
{
    const int from = qMax(a.location, b.location);
    const int to = qMin(a.end(), b.end());
    return to > from ? TXTextRange{from, to - from} : TXTextRange{from, 0};
}

TXOptionalTextAttributes styleAttributes(const TXParagraphStyleAttributesLookup& lookup, const QString& uuid)
{
    if (uuid.isEmpty() || !lookup)
        return std::nullopt;
    return lookup(uuid);
}

TXTextAttributes paragraphBaseline(const TXTextAttributes& figureDefaults, const TXOptionalTextAttributes& paragraphStyle)
{
    return TXTextStyle::baselineAttributesForFigureDefaultsParagraphStyleAttributesCharacterStyleAttributes(
        figureDefaults, paragraphStyle, std::nullopt);
}

// Every paragraph the range touches: its style, and whether it carries
// overrides of it. Once overrides are found, later paragraphs only tell
// their style, so a selection move stays cheap.
void addParagraphStyles(const TXAttributedString& text, TXTextRange range, bool wholeParagraphs,
                        const TXTextAttributes& figureDefaults, const TXParagraphStyleAttributesLookup& lookup,
                        TXTextStyleUsage& usage)
{
    TXTextStyle::enumerateParagraphRangesInAttributedStringRangeUsingBlock(
        text, range, [&](TXTextRange paragraph, bool&) {
            if (paragraph.length == 0 || paragraph.location >= text.length())
                return;
            const QString uuid = text.attributesAtIndex(paragraph.location).paragraphStyleUUID();
            usage.paragraphStyleUUIDs.insert(uuid);
            if (usage.paragraphHasOverrides)
                return;
            if (!TXTextStyle::paragraphOverrideKeysAtIndexInText(paragraph.location, text).isEmpty()) {
                usage.paragraphHasOverrides = true;
                return;
            }
            const TXOptionalTextAttributes style = styleAttributes(lookup, uuid);
            const TXTextRange characters = wholeParagraphs ? paragraph : intersection(range, paragraph);
            usage.paragraphHasOverrides = rangeHasParagraphOverrides(text, paragraph, figureDefaults, style)
                || rangeHasUniformCharacterOverrides(text, characters, figureDefaults, style);
        });
}

void addCharacterStyles(const TXAttributedString& text, TXTextRange range, TXTextStyleUsage& usage)
{
    enumerateCharacterStyleRuns(text, range, [&](TXTextRange run, const QString& uuid, bool&) {
        usage.characterStyleUUIDs.insert(uuid);
        if (!TXTextStyle::characterOverrideKeysAtIndexInText(run.location, text).isEmpty())
            usage.characterHasOverrides = true;
    });
}

void addStylesOfAttributes(const TXTextAttributes& attributes, TXTextStyleUsage& usage)
{
    usage.paragraphStyleUUIDs.insert(attributes.paragraphStyleUUID());
    usage.characterStyleUUIDs.insert(attributes.characterStyleUUID());
}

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
    const QStringList keys = TXTextStyle::overrideKeysForRangeAttributedStringBaselineAttributesManagedKeys(
        range, text, paragraphBaseline(figureDefaults, paragraphStyle));
    for (const QString& key : keys) {
        if (TXTextStyle::isParagraphOverrideKey(key))
            return true;
    }
    return false;
}

bool rangeHasUniformCharacterOverrides(const TXAttributedString& text, TXTextRange range,
                                       const TXTextAttributes& figureDefaults,
                                       const TXOptionalTextAttributes& paragraphStyle)
{
    if (range.location < 0 || text.isEmpty())
        return false;
    TXTextRange effective = range;
    if (effective.length <= 0)
        effective.length = effective.location < text.length() ? 1 : 0;
    effective = intersection(effective, TXTextRange{0, text.length()});
    if (effective.length <= 0)
        return false;

    const TXTextAttributes baseline = paragraphBaseline(figureDefaults, paragraphStyle);
    // The attributes of the first run that differed in each key.
    QHash<QString, TXTextAttributes> recorded;
    QSet<QString> mixed;
    bool unstyledRunSeen = false;
    enumerateCharacterStyleRuns(text, effective, [&](TXTextRange run, const QString& uuid, bool& stop) {
        if (!uuid.isEmpty())
            return;
        unstyledRunSeen = true;
        const TXTextAttributes attributes = text.attributesAtIndex(run.location);
        for (const QString& key : TXTextStyle::characterOverrideKeys()) {
            if (mixed.contains(key))
                continue;
            const bool same = TXTextStyle::managedAttributeValueIsEqualToValueForKey(attributes, baseline, key);
            const auto first = recorded.constFind(key);
            if (first == recorded.constEnd()) {
                if (!same)
                    recorded.insert(key, attributes);
            } else if (same
                       || !TXTextStyle::managedAttributeValueIsEqualToValueForKey(attributes, first.value(), key)) {
                mixed.insert(key);
            }
        }
        if (!mixed.isEmpty())
            stop = true;
    });
    return unstyledRunSeen && mixed.isEmpty() && !recorded.isEmpty();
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
        addParagraphStyles(text, selection, false, figureDefaults, paragraphStyleAttributes, usage);
        addCharacterStyles(text, selection, usage);
        return;
    }

    // An insertion point, or a selection at the very end.
    QString paragraphUUID = typingAttributes.paragraphStyleUUID();
    if (paragraphUUID.isEmpty()) {
        int index = qMin(selection.location, length - 1);
        // An empty line tells nothing: the paragraph before its line feed does.
        if (index > 0 && text.string().at(index) == u'\n')
            --index;
        paragraphUUID = text.attributesAtIndex(index).paragraphStyleUUID();
    }
    usage.paragraphStyleUUIDs.insert(paragraphUUID);
    if (!usage.paragraphHasOverrides && !paragraphUUID.isEmpty()) {
        const TXOptionalTextAttributes style = styleAttributes(paragraphStyleAttributes, paragraphUUID);
        const TXAttributedString typed(QStringLiteral(" "), typingAttributes);
        const TXTextRange whole{0, 1};
        usage.paragraphHasOverrides = rangeHasParagraphOverrides(typed, whole, figureDefaults, style)
            || rangeHasUniformCharacterOverrides(typed, whole, figureDefaults, style);
    }

    const int index = selection.location >= length ? length - 1 : selection.location;
    QString characterUUID = text.attributesAtIndex(index).characterStyleUUID();
    if (characterUUID.isEmpty())
        characterUUID = typingAttributes.characterStyleUUID();
    if (!TXTextStyle::characterOverrideKeysAtIndexInText(index, text).isEmpty())
        usage.characterHasOverrides = true;
    usage.characterStyleUUIDs.insert(characterUUID);
}

void addTextStylesOfStoredText(const TXAttributedString& text, const TXTextAttributes& activeAttributes,
                               const TXTextAttributes& figureDefaults,
                               const TXParagraphStyleAttributesLookup& paragraphStyleAttributes, TXTextStyleUsage& usage)
{
    if (text.isEmpty()) {
        addStylesOfAttributes(activeAttributes, usage);
        return;
    }
    const TXTextRange whole{0, text.length()};
    addParagraphStyles(text, whole, true, figureDefaults, paragraphStyleAttributes, usage);
    addCharacterStyles(text, whole, usage);
}

} // namespace tavlocore
