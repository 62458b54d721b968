// The Journal's year and month order, kept per project.
#include "tavlocore/project/TXProject.h"

#include "platform/UserDefaults.h"

namespace tavlocore {

namespace {

// The same key serves the project's settings and the user defaults.
const QString kYearsDescendingKey = QStringLiteral("Journal Sort Years Descending");
const QString kMonthsDescendingKey = QStringLiteral("Journal Sort Months Descending");

} // namespace

bool TXProject::organizerJournalJournalSortYearsDescending() const
{
    // A value stored in the project wins, even a stored false; the user default counts only while
    // the project has none.
    const QVariant value = setting(kYearsDescendingKey);
    if (value.isValid())
        return value.toBool();
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kYearsDescendingKey, false);
}

void TXProject::setOrganizerJournalJournalSortYearsDescending(bool descending)
{
    // Storing false is a choice too and does not return the project to the user default. No undo
    // step is asked for here.
    setSetting(kYearsDescendingKey, descending);
}

bool TXProject::organizerJournalJournalSortMonthsDescending() const
{
    // Looked up as for the years: project first, then user default, then ascending.
    const QVariant value = setting(kMonthsDescendingKey);
    if (value.isValid())
        return value.toBool();
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kMonthsDescendingKey, false);
}

void TXProject::setOrganizerJournalJournalSortMonthsDescending(bool descending)
{
    setSetting(kMonthsDescendingKey, descending);
}

} // namespace tavlocore
