/*
 * Keeps a project's master Markdown styles in step with a working copy in a temporary folder,
 * where an editor can change them, and stores whether dashed lists are supported.
 * m_masterMarkdownStyles holds the valid state and the file only mirrors it. The folder is made
 * when its URL is first asked for; before that nothing is written to or read from a working copy.
 * Bytes edited in the file are taken in without an undo step, while an import goes through undo
 * and is written back to the file. Both ways post kTXProjectMarkdownStylesChanged once the styles
 * object has accepted new bytes.
 */
#include "tavlocore/project/TXProject.h"

#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/TemporaryFolder.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/styles/TXMasterMarkdownStyles.h"

#include <QFile>
#include <QFileInfo>

namespace tavlocore {

namespace {

const QString kSettingMarkdownDashedLists = QStringLiteral("Markdown Dashed Lists Supported");
const QString kLogTag = QStringLiteral("Markdown Styles");

// The file's bytes, or none when it cannot be read or is too large to be
// a style sheet.
std::optional<QByteArray> readStyleFile(const QString& path, QString* problem)
{
    // The problem pointer must not be null; it is set whenever nothing is returned. An empty file
    // is no failure and gives empty bytes.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = file.errorString();
        return std::nullopt;
    }
    // One byte more than allowed is asked for: a file of exactly the maximum size passes, a longer
    // one shows itself by the extra byte without being read whole.
    QByteArray bytes = file.read(TXMasterMarkdownStyles::kMaximumFileSize + 1);
    if (bytes.size() > TXMasterMarkdownStyles::kMaximumFileSize) {
        *problem = platform::localizedString("The file is too large for a style file.");
        return std::nullopt;
    }
    return bytes;
}

} // namespace

bool TXProject::markdownDashedListsSupported() const
{
    // The project's own value wins, even when false. The user default lies under a different key
    // than the setting.
    const QVariant value = setting(kSettingMarkdownDashedLists);
    if (value.isValid())
        return value.toBool();
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kTXPreferencesMarkdownDashedLists, false);
}

void TXProject::setMarkdownDashedListSupported(bool supported)
{
    setSetting(kSettingMarkdownDashedLists, supported);
}

// Master Markdown styles

QByteArray TXProject::masterMarkdownStyles() const
{
    // Empty for a closed project as well as for one without styles.
    return m_masterMarkdownStyles && !m_closed ? m_masterMarkdownStyles->styles() : QByteArray();
}

QUrl TXProject::masterMarkdownStylesFileURL()
{
    if (m_closed || !m_masterMarkdownStyles)
        return {};
    // The folder is made once and then reused. After a failure the member stays empty, so the next
    // call tries again.
    if (m_markdownStylesFolder.isEmpty()) {
        QString problem;
        m_markdownStylesFolder =
            platform::TemporaryFolder::createUniqueFolder(QStringLiteral("Tavlo Markdown Styles XXXXXX"), &problem);
        if (m_markdownStylesFolder.isEmpty()) {
            platform::logLine(kLogTag, QStringLiteral("No folder for the working copy: %1").arg(problem));
            return {};
        }
    }
    const QString path = m_markdownStylesFolder + QLatin1Char('/') + m_masterMarkdownStyles->dataFileName();
    // A file already there is left alone, since it may hold edits not yet loaded. With empty
    // styles none is written, so the URL can name a file that does not exist yet.
    if (!QFileInfo::exists(path) && !m_masterMarkdownStyles->styles().isEmpty())
        writeMarkdownStylesWorkingCopy();
    return QUrl::fromLocalFile(path);
}

void TXProject::writeMarkdownStylesWorkingCopy() const
{
    // No folder means nobody has asked for the working copy yet.
    if (m_markdownStylesFolder.isEmpty() || !m_masterMarkdownStyles)
        return;
    const QString path = m_markdownStylesFolder + QLatin1Char('/') + m_masterMarkdownStyles->dataFileName();
    QString problem;
    // Written atomically so that an editor never sees half a file. A failure is only logged; the
    // styles in the project stand.
    if (!platform::writeFileAtomically(path, m_masterMarkdownStyles->styles(), &problem))
        platform::logLine(kLogTag, QStringLiteral("The working copy %1 was not written: %2").arg(path, problem));
}

bool TXProject::loadMasterMarkdownStylesIfChanged()
{
    if (isReadOnly() || !m_masterMarkdownStyles || m_markdownStylesFolder.isEmpty())
        return false;
    const QString path = m_markdownStylesFolder + QLatin1Char('/') + m_masterMarkdownStyles->dataFileName();
    // A deleted working copy does not count as an edit and leaves the styles as they are.
    if (!QFileInfo(path).isFile())
        return false;
    QString problem;
    const std::optional<QByteArray> bytes = readStyleFile(path, &problem);
    if (!bytes) {
        platform::logLine(kLogTag, QStringLiteral("The working copy %1 stays out: %2").arg(path, problem));
        return false;
    }
    // The edit was made, and is undone, in the editor.
    if (!m_masterMarkdownStyles->setStyles(*bytes))
        return false;
    // The working copy is not written here: the bytes just came from it.
    m_centre->postNotificationName(kTXProjectMarkdownStylesChanged, this);
    return true;
}

bool TXProject::importMasterMarkdownStyleFile(const QUrl& url, TXError* error)
{
    // Fills the error when the caller wants one and returns false, so that each check can end in
    // one return.
    const auto fail = [error](int code, const QString& description) {
        if (error)
            *error = TXError::make(kTXProjectErrorDomain, code, description);
        return false;
    };
    if (isReadOnly() || !m_masterMarkdownStyles)
        return fail(kTXProjectErrorReadOnly, platform::localizedString("The project is read-only."));
    if (!url.isLocalFile())
        return fail(kTXProjectErrorNotFound, platform::localizedString("No style file was chosen."));
    QString problem;
    const std::optional<QByteArray> bytes = readStyleFile(url.toLocalFile(), &problem);
    if (!bytes)
        return fail(kTXProjectErrorNotFound,
                    platform::localizedString("The style file “%1” could not be read: %2")
                        .arg(QFileInfo(url.toLocalFile()).fileName(), problem));
    // From here the import counts as done, even when the styles object takes no change and no undo
    // step arises.
    setMasterMarkdownStylesWithUndo(*bytes);
    return true;
}

void TXProject::setMasterMarkdownStylesWithUndo(const QByteArray& styles)
{
    if (isReadOnly() || !m_masterMarkdownStyles)
        return;
    // Taken before setStyles, as the undo step needs the bytes being replaced.
    const QByteArray old = m_masterMarkdownStyles->styles();
    if (!m_masterMarkdownStyles->setStyles(styles))
        return;
    std::weak_ptr<TXProject> weak = weak_from_this();
    // Undo calls this same method with the old bytes, which registers the opposite step: after A
    // became B, undo sets A and leaves a step back to B for redo. The weak pointer keeps the undo
    // stack from holding its own project alive.
    m_undo->registerUndoWithTarget(nullptr, [weak, old]() {
        if (const auto project = weak.lock())
            project->setMasterMarkdownStylesWithUndo(old);
    });
    // Without this the file would keep the old bytes, and the next
    // loadMasterMarkdownStylesIfChanged would bring them back.
    writeMarkdownStylesWorkingCopy();
    m_centre->postNotificationName(kTXProjectMarkdownStylesChanged, this);
}

} // namespace tavlocore
