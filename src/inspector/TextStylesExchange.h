#pragma once

#include "tavlocore/styles/TXTextStylesManager.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace tavlocore {
class TXProject;
}

namespace inspector {

// The global text styles file of the personal repository, which carries
// styles from one project to another; empty when there is no personal
// repository.
QString globalTextStylesFilePath();

// What the file at a path holds. A file that is there but does not read as
// text styles is never written over: the user may have put something else
// there.
struct GlobalTextStylesFile {
    enum State { Missing, Read, Unreadable };
    State state = Missing;
    tavlocore::TXTextStylesContents contents;
    // Why it is unreadable.
    QString reason;
};
GlobalTextStylesFile readGlobalTextStylesFile(const QString& path);
// XML, atomically, its folder made; both lists always, the default only
// when it names a paragraph style written.
bool writeGlobalTextStylesFile(const tavlocore::TXTextStylesContents& contents, const QString& path,
                               QString* error = nullptr);

// The name, else the UUID, else "Untitled".
QString displayNameForStyleName(const QString& name, const QString& uuid);

// The alerts of the exchange, modal; they answer AlertFirstButtonReturn and
// on. The type word is "Paragraph" or "Character".
int runTextStyleReplaceAlert(const QString& type, const QString& existingName, const QString& incomingName,
                             const QString& targetName, bool allowSkip);
// `rememberedAnswer` (none to never remember): 0 ask, 1 first button, 2
// second button without asking; the alert's check box sets it.
int runTextStyleNonConflictAlert(const QString& type, const QString& actionName, const QString& styleName,
                                 const QString& targetName, int* rememberedAnswer, bool allowSkip, bool allowCancel);
// Nothing when there are no names.
void showTextStylesInfoAlert(const QString& title, const QStringList& names);

// Export of a project's text styles to the global file and import from it.
// A style is known by its UUID: one the other side has under the same UUID
// is replaced only when the user agrees. Exports never change the project;
// imports change only its styles, each change its own undo step.
class TextStylesExchange {
public:
    explicit TextStylesExchange(std::shared_ptr<tavlocore::TXProject> project,
                                const QString& filePath = globalTextStylesFilePath());

    QString filePath() const { return m_filePath; }
    // Whether there is a file to import from, for the import commands.
    bool canImport() const;

    void exportSelectedParagraphStyle(const QString& uuid);
    void exportSelectedCharacterStyle(const QString& uuid);
    void exportAllParagraphStyles();
    void exportAllCharacterStyles();
    // True when the project's styles changed, so what shows them refreshes.
    bool importParagraphStyles();
    bool importCharacterStyles();

private:
    template <class Kind>
    void exportSelected(const QString& uuid);
    template <class Kind>
    void exportAll();
    template <class Kind>
    bool importAll();
    tavlocore::TXTextStylesManager* manager() const;
    // None, with the user told why, when the file must not be written over.
    std::optional<tavlocore::TXTextStylesContents> readForExport() const;
    void write(const tavlocore::TXTextStylesContents& contents, const char* failureFormat,
               const char* successTitle, const QStringList& names) const;

    std::shared_ptr<tavlocore::TXProject> m_project;
    QString m_filePath;
};

} // namespace inspector
