/*
 * Copies paragraph and character styles between a project and a shared property list file,
 * matching them by UUID and asking the user through modal alerts. Exports read the whole file,
 * merge the project's styles into that copy and write it back in one go, so giving up midway
 * leaves the file alone. Imports change the project's styles directly as the answers come in. Both
 * directions are written once as templates, and two small structs supply what differs between the
 * kinds of style.
 */
#include "inspector/TextStylesExchange.h"

#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/PropertyList.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

namespace inspector {

using namespace tavlocore;

namespace {

Q_LOGGING_CATEGORY(lcTextStylesExchange, "tavlo.inspector.textstyles")

QString exportTarget()
{
    return platform::localizedString("Global Text Styles");
}

QString importTarget()
{
    return platform::localizedString("this project");
}

// Compile-time description of one kind of style for the export and import templates. It holds no
// state; a member added here for a template is needed in CharacterKind too.
struct ParagraphKind {
    static constexpr bool isParagraph = true;
    static QString type() { return QStringLiteral("Paragraph"); }
    // Returns a reference into the given contents, so edits through it land in what is later
    // written; the contents must outlive it.
    static auto& list(TXTextStylesContents& contents) { return contents.paragraphStyles; }
    static const auto& projectStyles(const TXTextStylesManager& manager) { return manager.paragraphStyles(); }
    static TXParagraphStylePointer find(const TXTextStylesManager& manager, const QString& uuid)
    {
        return manager.paragraphStyleForUUID(uuid);
    }
    static bool add(TXTextStylesManager& manager, const TXParagraphStylePointer& style)
    {
        return manager.addParagraphStyle(style);
    }
    static void refresh(TXTextStylesManager& manager, const QString& uuid) { manager.refreshParagraphStyleUUID(uuid); }
    static constexpr const char* exportedTitle = "Exported Paragraph Styles";
    static constexpr const char* importedTitle = "Imported Paragraph Styles";
    // The failure formats take one argument, the file path, which write() fills in at %@.
    static constexpr const char* exportOneFailure = "Unable to export paragraph style to global text styles at %@";
    static constexpr const char* exportAllFailure = "Unable to export paragraph styles to global text styles at %@";
};

// The counterpart of ParagraphKind with the same member names. Its isParagraph is false, which
// also turns off the handling of the default style, since the contents hold a default for
// paragraph styles only.
struct CharacterKind {
    static constexpr bool isParagraph = false;
    static QString type() { return QStringLiteral("Character"); }
    static auto& list(TXTextStylesContents& contents) { return contents.characterStyles; }
    static const auto& projectStyles(const TXTextStylesManager& manager) { return manager.characterStyles(); }
    static TXCharacterStylePointer find(const TXTextStylesManager& manager, const QString& uuid)
    {
        return manager.characterStyleForUUID(uuid);
    }
    static bool add(TXTextStylesManager& manager, const TXCharacterStylePointer& style)
    {
        return manager.addCharacterStyle(style);
    }
    static void refresh(TXTextStylesManager& manager, const QString& uuid) { manager.refreshCharacterStyleUUID(uuid); }
    static constexpr const char* exportedTitle = "Exported Character Styles";
    static constexpr const char* importedTitle = "Imported Character Styles";
    static constexpr const char* exportOneFailure = "Unable to export character style to global text styles at %@";
    static constexpr const char* exportAllFailure = "Unable to export character styles to global text styles at %@";
};

// Gives the position of the first style with this UUID, or -1. The result is signed for that
// reason, so callers test it before casting it to an index.
template <class Styles>
qsizetype indexOfUUID(const Styles& styles, const QString& uuid)
{
    for (qsizetype i = 0; i < qsizetype(styles.size()); ++i) {
        if (styles[size_t(i)]->uuid() == uuid)
            return i;
    }
    return -1;
}

GlobalTextStylesFile unreadable(const QString& reason)
{
    GlobalTextStylesFile file;
    file.state = GlobalTextStylesFile::Unreadable;
    file.reason = reason;
    return file;
}

} // namespace

// An empty path is a normal result here: reading it reports Missing, writing it fails, and the
// exchange's exports and imports return early on it.
QString globalTextStylesFilePath()
{
    const QString personal = TXRepositoryManager::repositoryManager().personalPath();
    return personal.isEmpty() ? QString() : QDir(personal).filePath(TXTextStylesManager::textStylesDataFileName());
}

GlobalTextStylesFile readGlobalTextStylesFile(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows links, so a link whose target is gone reports false. The isSymLink() test
    // keeps such a link from counting as Missing; it fails the isFile() test below and becomes
    // Unreadable, which stops an export from writing there.
    if (path.isEmpty() || (!info.exists() && !info.isSymLink()))
        return {};
    if (!info.isFile())
        return unreadable(platform::localizedString("It is not a file."));
    if (info.size() > TXTextStylesManager::maximumTextStylesFileSize())
        return unreadable(platform::localizedString("The file is too large."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(file.errorString());
    // Reads up to one byte past the limit, because the file may have grown since its size was
    // checked.
    const QByteArray data = file.read(TXTextStylesManager::maximumTextStylesFileSize() + 1);
    if (data.size() > TXTextStylesManager::maximumTextStylesFileSize())
        return unreadable(platform::localizedString("The file is too large."));
    QString reason;
    const QVariant propertyList = platform::propertyListFromData(data, &reason);
    if (!propertyList.isValid())
        return unreadable(reason);
    if (propertyList.typeId() != QMetaType::QVariantMap)
        return unreadable(platform::localizedString("It holds no dictionary."));
    const QVariantMap root = propertyList.toMap();
    // A missing key is accepted, but a key with something other than a list makes the whole file
    // unreadable. Otherwise an export could replace data that was never understood as styles.
    for (const QString& key : {TXTextStylesManager::paragraphStylesKey(), TXTextStylesManager::characterStylesKey()}) {
        if (root.contains(key) && root.value(key).typeId() != QMetaType::QVariantList)
            return unreadable(platform::localizedString("Its styles are not lists."));
    }
    GlobalTextStylesFile read;
    TXError error;
    if (!TXTextStylesManager::readTextStylesPropertyList(propertyList, &read.contents, &error))
        return unreadable(error.localizedDescription);
    // Only the styles and the default are the file's; nothing else is kept.
    read.contents.otherKeys.clear();
    read.state = GlobalTextStylesFile::Read;
    return read;
}

bool writeGlobalTextStylesFile(const TXTextStylesContents& contents, const QString& path, QString* error)
{
    // The error text stays untouched in this case, so callers get false without a reason.
    if (path.isEmpty())
        return false;
    // The caller's contents are const, so the extra keys are dropped from a copy.
    TXTextStylesContents written = contents;
    written.otherKeys.clear();
    const QString folder = QFileInfo(path).path();
    // The result of mkpath is not looked at; if the folder cannot be made, the write below is what
    // reports the failure.
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return platform::writePropertyListFile(path, TXTextStylesManager::textStylesPropertyList(written), error);
}

QString displayNameForStyleName(const QString& name, const QString& uuid)
{
    if (!name.isEmpty())
        return name;
    return uuid.isEmpty() ? platform::localizedString("Untitled") : uuid;
}

// The meaning of the second button depends on allowSkip: with it the buttons are Replace, Skip,
// Cancel, without it Replace, Cancel. Callers that pass false should treat everything but the
// first button as Cancel.
int runTextStyleReplaceAlert(const QString& type, const QString& existingName, const QString& incomingName,
                             const QString& targetName, bool allowSkip)
{
    const QString cancel = platform::localizedString("Cancel");
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedFormat("Replace %@ Style?", {type}), platform::localizedString("Replace"),
        allowSkip ? platform::localizedString("Skip") : cancel, allowSkip ? cancel : QString(),
        platform::localizedFormat(
            "A %@ style named \"%@\" already exists in %@ with the same ID as \"%@\". Do you want to replace it?",
            {type.toLower(), existingName, targetName, incomingName}));
    // Button codes count up from AlertFirstButtonReturn, so the first code plus the number of
    // titles minus one is the last button, which is Cancel in both layouts. With three titles that
    // is the first code plus 2.
    alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn + int(alert.buttonTitles().size()) - 1,
                                    QKeySequence(Qt::Key_Escape));
    return alert.runModal();
}

int runTextStyleNonConflictAlert(const QString& type, const QString& actionName, const QString& styleName,
                                 const QString& targetName, int* rememberedAnswer, bool allowSkip, bool allowCancel)
{
    // A remembered answer is returned before an alert is built, so the caller handles it exactly
    // like a fresh click.
    if (rememberedAnswer && *rememberedAnswer == 1)
        return platform::AlertFirstButtonReturn;
    if (rememberedAnswer && *rememberedAnswer == 2)
        return platform::AlertSecondButtonReturn;
    platform::Alert alert;
    alert.setMessageText(platform::localizedFormat("%@ %@ Style?", {actionName, type}));
    alert.setInformativeText(platform::localizedFormat("A %@ style named \"%@\" doesn't exist in %@. Do you want to %@ it?",
                                                       {type.toLower(), styleName, targetName, actionName.toLower()}));
    alert.addButtonWithTitle(actionName.isEmpty() ? platform::localizedString("OK") : actionName);
    // The order of adding decides the return codes: Cancel is the third button after Skip, but the
    // second when Skip is left out.
    if (allowSkip)
        alert.addButtonWithTitle(platform::localizedString("Skip"));
    if (allowCancel)
        alert.addButtonWithTitle(platform::localizedString("Cancel"));
    alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn + int(alert.buttonTitles().size()) - 1,
                                    QKeySequence(Qt::Key_Escape));
    if (rememberedAnswer) {
        alert.setShowsSuppressionButton(true);
        alert.setSuppressionButtonTitle(platform::localizedString("Use this response for future non-conflicting styles."));
        alert.setSuppressionButtonState(false);
    }
    const int answer = alert.runModal();
    // The third button, Cancel when Skip is offered, is never remembered, even with the box
    // checked. Without Skip the second button would be Cancel and would be stored as 2; the one
    // call of that form passes no rememberedAnswer, so it cannot happen there.
    if (rememberedAnswer && alert.suppressionButtonState() && answer != platform::AlertThirdButtonReturn)
        *rememberedAnswer = answer == platform::AlertFirstButtonReturn ? 1 : 2;
    return answer;
}

void showTextStylesInfoAlert(const QString& title, const QStringList& names)
{
    if (names.isEmpty())
        return;
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        title, platform::localizedString("OK"), {}, {}, names.join(QStringLiteral(", ")));
    alert.setAlertStyle(platform::AlertStyle::Informational);
    alert.runModal();
}

TextStylesExchange::TextStylesExchange(std::shared_ptr<TXProject> project, const QString& filePath)
    : m_project(std::move(project)), m_filePath(filePath)
{
}

// Null when there is no project or it has no styles manager; the exports and imports test this
// before anything else.
TXTextStylesManager* TextStylesExchange::manager() const
{
    return m_project ? m_project->textStylesManager().get() : nullptr;
}

// Looks only at whether the file exists, not at what it holds, so importing can still return false
// when the file does not read or has no styles of the wanted kind.
bool TextStylesExchange::canImport() const
{
    return manager() && !m_project->isReadOnly() && !m_filePath.isEmpty() && QFileInfo::exists(m_filePath);
}

std::optional<TXTextStylesContents> TextStylesExchange::readForExport() const
{
    GlobalTextStylesFile file = readGlobalTextStylesFile(m_filePath);
    // A missing file also passes, with empty contents, so the first export starts from nothing and
    // creates the file.
    if (file.state != GlobalTextStylesFile::Unreadable)
        return std::move(file.contents);
    qCWarning(lcTextStylesExchange) << "The global text styles file does not read as styles:" << m_filePath
                                    << file.reason;
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString("The Global Text Styles File Cannot Be Read"), platform::localizedString("OK"), {},
        {},
        platform::localizedFormat("“%@” does not read as text styles (%@), so it was left as it is and nothing was "
                                  "exported.",
                                  {m_filePath, file.reason}));
    alert.runModal();
    return std::nullopt;
}

void TextStylesExchange::write(const TXTextStylesContents& contents, const char* failureFormat,
                               const char* successTitle, const QStringList& names) const
{
    QString error;
    // On success the alert lists the names. When every style was skipped the list is empty, so the
    // file is written but no alert appears.
    if (writeGlobalTextStylesFile(contents, m_filePath, &error)) {
        showTextStylesInfoAlert(platform::localizedString(successTitle), names);
        return;
    }
    const QString failure = platform::localizedFormat(failureFormat, {m_filePath});
    qCWarning(lcTextStylesExchange) << failure << error;
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        failure, platform::localizedString("OK"), {}, {}, error);
    alert.runModal();
}

template <class Kind>
void TextStylesExchange::exportSelected(const QString& uuid)
{
    TXTextStylesManager* styles = manager();
    if (uuid.isEmpty() || !styles || m_filePath.isEmpty())
        return;
    // The selected UUID may no longer belong to a style of the project; then nothing is read or
    // asked.
    const auto style = Kind::find(*styles, uuid);
    if (!style)
        return;
    std::optional<TXTextStylesContents> contents = readForExport();
    if (!contents)
        return;
    // A reference into the contents read above, so the changes below are part of what write()
    // receives.
    auto& list = Kind::list(*contents);
    const QString name = displayNameForStyleName(style->name(), style->uuid());
    const qsizetype index = indexOfUUID(list, uuid);
    if (index >= 0) {
        if (runTextStyleReplaceAlert(Kind::type(), list[size_t(index)]->name(), style->name(), exportTarget(), false)
            != platform::AlertFirstButtonReturn)
            return;
        // Takes the old entry's place, which keeps the order of the file's list.
        list[size_t(index)] = style;
    } else {
        // Only a new character style is confirmed; a new paragraph style is added without a
        // question. Skip is not offered, so any answer but the first leaves before the file is
        // written.
        if (!Kind::isParagraph
            && runTextStyleNonConflictAlert(Kind::type(), platform::localizedString("Export"), name, exportTarget(),
                                            nullptr, false, true)
                != platform::AlertFirstButtonReturn)
            return;
        list.push_back(style);
    }
    // The file's default changes only when the exported style is the project's default; exporting
    // another style leaves the default that was read.
    if (Kind::isParagraph && !styles->defaultParagraphStyleUUID().isEmpty()
        && styles->defaultParagraphStyleUUID() == uuid)
        contents->defaultParagraphStyleUUID = uuid;
    write(*contents, Kind::exportOneFailure, Kind::exportedTitle, {name});
}

template <class Kind>
void TextStylesExchange::exportAll()
{
    TXTextStylesManager* styles = manager();
    if (!styles || Kind::projectStyles(*styles).empty() || m_filePath.isEmpty())
        return;
    std::optional<TXTextStylesContents> contents = readForExport();
    if (!contents)
        return;
    auto& list = Kind::list(*contents);
    QStringList names;
    for (const auto& style : Kind::projectStyles(*styles)) {
        const QString name = displayNameForStyleName(style->name(), style->uuid());
        const qsizetype index = indexOfUUID(list, style->uuid());
        // Styles new to the file are added without asking, whatever their kind. Only a UUID
        // already listed leads to a question.
        if (index < 0) {
            list.push_back(style);
            names.append(name);
            continue;
        }
        const int answer =
            runTextStyleReplaceAlert(Kind::type(), list[size_t(index)]->name(), style->name(), exportTarget(), true);
        if (answer == platform::AlertFirstButtonReturn) {
            list[size_t(index)] = style;
            names.append(name);
        } else if (answer != platform::AlertSecondButtonReturn) {
            // Cancel leaves before write(), so the replacements and additions agreed to earlier in
            // the loop are dropped too and the file stays as it was.
            return;
        }
    }
    // Applies even if the default style itself was skipped. Skip is offered only for a UUID the
    // file already lists, so after the loop each project style is in the list under its UUID, old
    // or new.
    if (Kind::isParagraph && !styles->defaultParagraphStyleUUID().isEmpty())
        contents->defaultParagraphStyleUUID = styles->defaultParagraphStyleUUID();
    write(*contents, Kind::exportAllFailure, Kind::exportedTitle, names);
}

template <class Kind>
bool TextStylesExchange::importAll()
{
    TXTextStylesManager* styles = manager();
    if (!styles || m_project->isReadOnly() || m_filePath.isEmpty() || !QFileInfo::exists(m_filePath))
        return false;
    GlobalTextStylesFile file = readGlobalTextStylesFile(m_filePath);
    // Refers to a list inside the file object, which therefore has to live until the loop is done.
    const auto& incoming = Kind::list(file.contents);
    if (file.state != GlobalTextStylesFile::Read || incoming.empty())
        return false;
    // Lives for one import only, so the choice for non-conflicting styles is asked anew next time.
    int rememberedAnswer = 0;
    QStringList changedUUIDs;
    QStringList names;
    bool changed = false;
    for (const auto& record : incoming) {
        const QString name = displayNameForStyleName(record->name(), record->uuid());
        const auto existing = Kind::find(*styles, record->uuid());
        if (!existing) {
            // New paragraph styles are confirmed, with Skip and Cancel, unless an answer is
            // remembered; new character styles are taken without asking. Replacements are not
            // covered by the remembered answer and are asked about each time.
            const int answer = Kind::isParagraph
                ? runTextStyleNonConflictAlert(Kind::type(), platform::localizedString("Import"), name, importTarget(),
                                               &rememberedAnswer, true, true)
                : platform::AlertFirstButtonReturn;
            if (answer == platform::AlertFirstButtonReturn) {
                // A style the manager refuses is neither named in the closing alert nor counted as
                // a change, and the import goes on.
                if (Kind::add(*styles, record)) {
                    names.append(name);
                    changed = true;
                }
            } else if (answer != platform::AlertSecondButtonReturn) {
                // Leaves the loop, not the method: the steps after it must still run for the
                // styles already taken in.
                break;
            }
            continue;
        }
        const int answer =
            runTextStyleReplaceAlert(Kind::type(), existing->name(), record->name(), importTarget(), true);
        if (answer == platform::AlertFirstButtonReturn) {
            // The project's own style object is changed in place and keeps its UUID, instead of
            // being swapped for the file's. Its UUID is noted so that it can be refreshed after
            // the loop.
            existing->setName(record->name());
            existing->setAttributes(record->attributes());
            changedUUIDs.append(existing->uuid());
            names.append(name);
            changed = true;
        } else if (answer != platform::AlertSecondButtonReturn) {
            break;
        }
    }
    // What came in before a Cancel stays, and the file's default still applies.
    const QString defaultUUID = file.contents.defaultParagraphStyleUUID;
    // Looked up after the loop, so a default that has just been imported is found. If the user
    // skipped that style and the project lacks it, the lookup fails and the project keeps its own
    // default.
    const bool takesDefault = Kind::isParagraph && !defaultUUID.isEmpty() && styles->paragraphStyleForUUID(defaultUUID);
    // Taking the default is enough to report a change: with every style skipped but the default
    // present in the project, the import still returns true. Only when neither happened does it
    // return false, leaving the edited flag alone.
    if (takesDefault)
        styles->setDefaultParagraphStyleUUID(defaultUUID);
    else if (!changed)
        return false;
    // Only replaced styles need this, since added ones are not in the list. It runs after the
    // loop, when name and attributes are both in place.
    for (const QString& uuid : changedUUIDs)
        Kind::refresh(*styles, uuid);
    styles->setEdited(true);
    showTextStylesInfoAlert(platform::localizedString(Kind::importedTitle), names);
    return true;
}

// The templates are defined in this source file, so other sources reach them through these plain
// methods, each of which picks one kind.
void TextStylesExchange::exportSelectedParagraphStyle(const QString& uuid)
{
    exportSelected<ParagraphKind>(uuid);
}

void TextStylesExchange::exportSelectedCharacterStyle(const QString& uuid)
{
    exportSelected<CharacterKind>(uuid);
}

void TextStylesExchange::exportAllParagraphStyles()
{
    exportAll<ParagraphKind>();
}

void TextStylesExchange::exportAllCharacterStyles()
{
    exportAll<CharacterKind>();
}

bool TextStylesExchange::importParagraphStyles()
{
    return importAll<ParagraphKind>();
}

bool TextStylesExchange::importCharacterStyles()
{
    return importAll<CharacterKind>();
}

} // namespace inspector
