// The project's own organizer labels, kept among its settings.
#include "tavlocore/project/TXProject.h"

#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProjectFiles.h"

#include "hvcore/ColorStrings.h"

namespace tavlocore {

using namespace projectfiles;

namespace {

// Labels past this number are not kept.
constexpr int kMaximumLabels = 64;

QVariantMap storedLabel(const QVariant& labels, int index)
{
    // Labels count from 1, the list from 0. An index outside the list, or a setting that is no
    // list, gives an empty map instead of failing.
    return labels.toList().value(index - 1).toMap();
}

} // namespace

bool TXProject::isOrganizerLabelOverriden() const
{
    return setting(kSettingOrganizerLabelsOverridden).toBool();
}

void TXProject::setOrganizerLabelOverriden(bool overridden)
{
    // Turning the override off passes an invalid value, which reads back as false. The labels
    // themselves are untouched and show again when it is turned on.
    setSettingWithUndo(kSettingOrganizerLabelsOverridden, overridden ? QVariant(true) : QVariant());
}

QString TXProject::organizerLabelTextForIndex(int index) const
{
    if (isOrganizerLabelOverriden()) {
        const QVariant text = storedLabel(setting(kSettingOrganizerLabels), index).value(kOrganizerLabelText);
        // Each part falls back by itself: a label with only a colour stored still takes its text
        // from the preferences.
        if (text.typeId() == QMetaType::QString && !text.toString().isEmpty())
            return text.toString();
    }
    return TXPreferences::labelTextForIndex(index);
}

QColor TXProject::organizerLabelColorForIndex(int index) const
{
    if (isOrganizerLabelOverriden()) {
        const QColor color =
            hvcore::colorForString(storedLabel(setting(kSettingOrganizerLabels), index).value(kOrganizerLabelColor).toString());
        // A missing or unreadable colour string gives an invalid colour, and the preferences
        // decide.
        if (color.isValid())
            return color;
    }
    return TXPreferences::labelColorForIndex(index);
}

namespace {

// The labels with one entry of label `index` set or removed.
QVariant labelsWithEntry(const QVariant& stored, int index, const QString& key, const QString& value)
{
    QVariantList labels = stored.toList();
    // Fills the gap up to the label with empty dictionaries. Setting the text of label 3 in an
    // empty list gives three entries, the first two empty; clearing it again trims all three and
    // returns an invalid value.
    while (labels.size() < index)
        labels.append(QVariantMap());
    QVariantMap label = labels.at(index - 1).toMap();
    if (value.isEmpty())
        label.remove(key);
    else
        label.insert(key, value);
    // The label was a copy, so it has to be put back into the list.
    labels[index - 1] = label;
    // Only the end is trimmed: an empty entry in the middle must stay, because the position is the
    // label's number.
    while (!labels.isEmpty() && labels.constLast().toMap().isEmpty())
        labels.removeLast();
    return labels.isEmpty() ? QVariant() : QVariant(labels);
}

} // namespace

void TXProject::setOrganizerLabelTextForIndex(const QString& text, int index)
{
    // The lower bound keeps index - 1 from going negative in labelsWithEntry, the upper one limits
    // how far the list is padded. The text is stored even while the override is off.
    if (index < 1 || index > kMaximumLabels)
        return;
    setSettingWithUndo(kSettingOrganizerLabels, labelsWithEntry(setting(kSettingOrganizerLabels), index,
                                                                kOrganizerLabelText, text));
}

void TXProject::setOrganizerLabelColorForIndex(const QColor& color, int index)
{
    if (index < 1 || index > kMaximumLabels)
        return;
    setSettingWithUndo(kSettingOrganizerLabels, labelsWithEntry(setting(kSettingOrganizerLabels), index,
                                                                kOrganizerLabelColor, hvcore::stringForColor(color)));
}

} // namespace tavlocore
