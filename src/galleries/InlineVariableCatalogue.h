#pragma once

#include <QList>
#include <QString>

namespace galleries {

// The inline variables the user may insert, as the Variable page and
// Insert › Variable offer them: groups of variables, each variable one
// entry, or a date or time variable an entry per format. Titles and
// samples are English keys, localized where they are shown.
enum class InlineVariableKind { Plain, Date, Time };

struct InlineVariableFormat {
    const char* title;
    // Appended to the variable's token.
    QString suffix;
    // How the page renders its sample ("*SHORT" …).
    QString styleToken;
};

struct InlineVariable {
    const char* pageTitle;
    const char* menuTitle;
    QString token;
    InlineVariableKind kind;
    // Plain variables only.
    const char* pageSample;
};

struct InlineVariableGroup {
    const char* heading;
    QList<InlineVariable> variables;
};

// One insertable entry, flattened in catalogue order.
struct InlineVariableEntry {
    const InlineVariableGroup* group;
    const InlineVariable* variable;
    // Null for a plain variable.
    const InlineVariableFormat* format;
    // The variable's token, with the format's suffix for a format entry.
    QString token;
};

const QList<InlineVariableGroup>& inlineVariableCatalogue();
// Four for dates, two for times, none for plain variables.
const QList<InlineVariableFormat>& inlineVariableFormatsOfKind(InlineVariableKind kind);
QList<InlineVariableEntry> inlineVariableEntries();

// What is typed for an inline variable's token and for a custom variable's name.
QString inlineVariableText(const QString& token);
QString customVariableText(const QString& name);

} // namespace galleries
