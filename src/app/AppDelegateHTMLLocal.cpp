/*
 * Gathers the local scripts and templates for the Mathjax, Mermaid and Highlight renderers. One
 * path merges the "HTML Local" folders of the bundled and the personal repository into a single
 * folder, and rebuilds it when a fingerprint of the sources differs from the one stored there. The
 * other path sets up the shared renderer objects: it shortens script locations to names found in
 * the local folder, pins the Mermaid digest and hands over templates and styles. An empty QUrl
 * stands for a missing folder throughout, and failures are logged rather than returned to the
 * caller.
 */
#include "app/AppDelegate.h"

#include "hvcore/Digest.h"
#include "hvcore/FileHelpers.h"
#include "hvcore/Renderers.h"
#include "hvcore/Version.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <unistd.h>

namespace app {

namespace {

const QString kLogTag = QStringLiteral("HTML Local");
const QString kHTMLLocalFolderName = QStringLiteral("HTML Local");
const QString kFingerprintFileName = QStringLiteral("localFingerprint.txt");
const QString kUseBundledHTMLLocalKey = QStringLiteral("Use Bundled HTML Local");

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// The empty QUrl covers both an unset repository path and a repository without this folder, so
// callers need one isEmpty() test.
QUrl htmlLocalFolderIn(const QString& repository)
{
    if (repository.isEmpty())
        return {};
    const QString folder = QDir(repository).filePath(kHTMLLocalFolderName);
    return QFileInfo(folder).isDir() ? QUrl::fromLocalFile(folder) : QUrl();
}

// Every regular file below the folder, hidden files and hidden folders left
// out, links neither followed nor listed; in the order the folders list
// them.
void forEachRegularFile(const QString& folder, const std::function<void(const QFileInfo&)>& visit)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        // The link test comes before isDir(), which follows links. A link to a parent folder would
        // otherwise make the recursion run in circles.
        if (entry.fileName().startsWith(QLatin1Char('.')) || entry.isSymLink())
            continue;
        if (entry.isDir())
            forEachRegularFile(entry.filePath(), visit);
        else if (entry.isFile())
            visit(entry);
    }
}

// A file that cannot be opened reads as empty text. The caller that compares fingerprints relies
// on this to treat a missing file as a mismatch.
QString textOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The personal repository's file of that name when it has one, else the
// built-in repository's, which is not looked for.
QUrl templateFileURL(const QString& personal, const QString& bundled, const QString& name)
{
    if (!personal.isEmpty()) {
        const QString path = QDir(personal).filePath(name);
        if (QFileInfo(path).isFile())
            return QUrl::fromLocalFile(path);
    }
    return bundled.isEmpty() ? QUrl() : QUrl::fromLocalFile(QDir(bundled).filePath(name));
}

// The launch's own word on the diagram script, for its log: digested once
// for each copy (its place, size and time) and program version. The
// renderers digest the script again each time before they run it.
bool launchFindsMermaidScriptTrusted(const hvcore::Mermaid& mermaid)
{
    const QString key = QStringLiteral("Mermaid Script Checked At Launch");
    const QFileInfo script(mermaid.scriptFileURL().toLocalFile());
    // Nothing is remembered for a missing script, so one that is put in place later is digested at
    // the next check.
    if (mermaid.scriptFileURL().isEmpty() || !script.isFile())
        return false;
    // A change to any of these parts makes a new text and so forces a new digest. Replacing the
    // script by one of another size does so, and so does a build that pins another digest.
    const QString copy = QStringLiteral("%1|%2|%3|%4|%5")
                             .arg(hvcore::applicationVersion() + QLatin1Char('/') + hvcore::applicationBundleVersion(),
                                  mermaid.pinnedScriptSHA256(), script.absoluteFilePath(),
                                  QString::number(script.size()),
                                  QString::number(script.lastModified().toMSecsSinceEpoch()));
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    const QVariantMap known = defaults.objectForKey(key).toMap();
    // A negative verdict is remembered too, and is repeated without digesting until the copy text
    // changes.
    if (known.value(QStringLiteral("Copy")).toString() == copy)
        return known.value(QStringLiteral("Trusted")).toBool();
    const bool trusted = mermaid.isScriptFileTrusted();
    // One entry is kept and overwritten, so going back to an earlier copy means digesting it
    // again.
    defaults.setObjectForKey(QVariantMap{{QStringLiteral("Copy"), copy}, {QStringLiteral("Trusted"), trusted}}, key);
    return trusted;
}

} // namespace

QUrl AppDelegate::bundledHTMLLocalResourcesFolderURL() const
{
    // The setting counts as on when it is absent. Switched off, it makes the bundled folder look
    // missing, and loadHTMLRenderingServices() then falls back to the personal one.
    if (!defaults().boolForKeyWithDefault(kUseBundledHTMLLocalKey, true))
        return {};
    return htmlLocalFolderIn(tavlocore::TXRepositoryManager::repositoryManager().bundledPath());
}

QUrl AppDelegate::personalHTMLLocalResourcesFolderURL() const
{
    return htmlLocalFolderIn(tavlocore::TXRepositoryManager::repositoryManager().personalPath());
}

// Builds one line of text for each visited file and digests the whole. The weak form uses name,
// size and modification time and reads no contents; the strong form uses name and content digest.
// Lines follow the order of the folder listing, so another order gives another fingerprint. A URL
// that is not local gives an empty string.
QString AppDelegate::fingerprintOfDirectoryStrong(const QUrl& folder, bool strong)
{
    if (!folder.isLocalFile())
        return {};
    QString text;
    forEachRegularFile(folder.toLocalFile(), [&](const QFileInfo& file) {
        if (!strong) {
            const QDateTime modified = file.lastModified();
            const double seconds = modified.isValid() ? modified.toMSecsSinceEpoch() / 1000.0 : 0.0;
            // The time is rounded to whole seconds: "a.js" with 1200 bytes, modified at second
            // 12.6, gives the line "a.js|1200|13".
            text += QStringLiteral("%1|%2|%3\n")
                        .arg(file.fileName())
                        .arg(file.size())
                        .arg(QString::asprintf("%0.f", seconds));
            // This leaves the visitor for one file only; the walk goes on with the next.
            return;
        }
        QFile contents(file.filePath());
        // Stays "0" for a file that cannot be opened, so the file still counts in the fingerprint
        // by its name.
        QString digest = QStringLiteral("0");
        if (contents.open(QIODevice::ReadOnly)) {
            // An empty file cannot be mapped, hence the size test. When mapping is skipped or
            // fails, readAll() supplies the bytes instead.
            uchar* mapped = contents.size() > 0 ? contents.map(0, contents.size()) : nullptr;
            // fromRawData() does not copy: the array points into the mapping, which lasts only as
            // long as the QFile. The digest is therefore taken inside this block.
            const QByteArray data = mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped),
                                                                      qsizetype(contents.size()))
                                           : contents.readAll();
            digest = hvcore::sha256AsURLSafeBase64(data);
        }
        text += QStringLiteral("%1|%2\n").arg(file.fileName(), digest.isEmpty() ? QStringLiteral("-") : digest);
    });
    return hvcore::sha256AsURLSafeBase64(text);
}

// Copies the files of the source to the same relative places below the destination. Files of the
// same name are replaced and others there stay, so with several sources the last one wins. An
// empty QUrl is not a local file and makes the call do nothing, which lets callers pass a missing
// folder.
void AppDelegate::overlayContentsOfFolderOntoFolder(const QUrl& source, const QUrl& destination)
{
    if (!source.isLocalFile() || !destination.isLocalFile())
        return;
    const QString from = QDir::cleanPath(source.toLocalFile());
    const QString onto = QDir::cleanPath(destination.toLocalFile());
    forEachRegularFile(from, [&](const QFileInfo& file) {
        const QString path = file.filePath();
        if (!path.startsWith(from))
            return;
        // With the source "/r/HTML Local", the file "/r/HTML Local/js/x.js" leaves "/js/x.js".
        // Removing the leading slash matters, since QDir::filePath() would return an absolute path
        // unchanged and ignore the destination.
        QString relative = path.mid(from.size());
        while (relative.startsWith(QLatin1Char('/')))
            relative.remove(0, 1);
        const QString target = QDir(onto).filePath(relative);
        // QFile::copy() does not create folders, so this has to come before the copy.
        hvcore::createPathToFile(target);
        // QFile::copy() refuses to overwrite, so an existing target goes first. exists() follows
        // links and is false for a dangling one, which is why links are tested separately;
        // remove() deletes the link, not the file it points to.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
            QFile existing(target);
            if (!existing.remove()) {
                platform::logLine(kLogTag, QStringLiteral("Overlay: failed to replace %1: %2")
                                               .arg(target, existing.errorString()));
                // Gives up on this file only; the remaining files are still copied.
                return;
            }
        }
        QFile copy(path);
        if (!copy.copy(target))
            platform::logLine(kLogTag, QStringLiteral("Overlay: failed to copy %1 → %2: %3")
                                           .arg(path, target, copy.errorString()));
    });
}

void AppDelegate::prepareHTMLLocalResourcesFolder()
{
    const QUrl bundled = bundledHTMLLocalResourcesFolderURL();
    const QUrl personal = personalHTMLLocalResourcesFolderURL();
    // A missing folder leaves its part empty: with only a personal folder the text is "b:|p:"
    // followed by that digest. Adding or removing a whole folder therefore changes the text as
    // well.
    const QString combined =
        QStringLiteral("b:%1|p:%2")
            .arg(bundled.isEmpty() ? QString() : fingerprintOfDirectoryStrong(bundled, false),
                 personal.isEmpty() ? QString() : fingerprintOfDirectoryStrong(personal, false));

    const QUrl mergedURL = hvcore::htmlLocalResourcesFolderURL();
    if (mergedURL.isEmpty()) {
        platform::logLine(kLogTag, QStringLiteral("Failed to create temp folder: no temporary folder"));
        return;
    }
    const QString merged = mergedURL.toLocalFile();
    // What the renderers load comes from here: a link or a folder of
    // another user is never filled, emptied or used.
    const QFileInfo mergedInfo(merged);
    // This has to stand before the fingerprint is read and before the folder is emptied, since
    // both act on whatever the path names. The link test is separate because the other tests look
    // at a link's target. A path where nothing exists passes and is created below.
    if (mergedInfo.isSymLink() || (mergedInfo.exists() && (!mergedInfo.isDir() || mergedInfo.ownerId() != ::getuid()))) {
        platform::logLine(kLogTag, QStringLiteral("Refused %1: it is a link or not a folder of this user").arg(merged));
        return;
    }
    const QString fingerprintPath = QDir(merged).filePath(kFingerprintFileName);
    QString error;
    // A missing fingerprint file reads as empty text, which cannot equal the combined text, as
    // that holds at least "b:|p:". The first run therefore always builds the folder.
    if (textOfFile(fingerprintPath) == combined) {
        if (!QFileInfo(merged).isDir() && !hvcore::createPath(merged, &error))
            platform::logLine(kLogTag, QStringLiteral("Recreate temp folder failed: %1").arg(error));
        return;
    }

    // Emptying first drops files that have since left both sources; an overlay alone would keep
    // them. The old fingerprint goes with them.
    QDir(merged).removeRecursively();
    if (!hvcore::createPath(merged, &error)) {
        platform::logLine(kLogTag, QStringLiteral("Failed to create temp folder: %1").arg(error));
        return;
    }
    // The order decides who wins: the personal folder comes second, so its files replace bundled
    // ones with the same relative path.
    overlayContentsOfFolderOntoFolder(bundled, mergedURL);
    overlayContentsOfFolderOntoFolder(personal, mergedURL);
    // Written last, so a run that is cut short leaves no matching fingerprint and the next one
    // builds the folder again.
    if (!platform::writeFileAtomically(fingerprintPath, combined.toUtf8(), &error))
        platform::logLine(kLogTag, QStringLiteral("Failed to write localFingerprint.txt: %1").arg(error));
}

// Shortens a script location to its bare file name when the base folder holds a file of that name,
// and otherwise returns it unchanged. An empty location, a base that is not local or a setting
// switched off returns early, without the warning.
QString AppDelegate::autodetectLocalScriptURLStringBaseFolderFileURLDefaultsKey(const QString& location,
                                                                                const QUrl& baseFolder,
                                                                                const QString& defaultsKey) const
{
    if (location.isEmpty() || !baseFolder.isLocalFile())
        return location;
    if (!defaults().boolForKeyWithDefault(defaultsKey, true))
        return location;
    QString trimmed = location;
    while (trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    // "lib/mathjax.js/" is first trimmed to "lib/mathjax.js" and gives "mathjax.js". Without any
    // slash lastIndexOf() is -1, so the text is taken from position 0, that is, whole.
    const QString fileName = trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
    const QString base = baseFolder.toLocalFile();
    if (!fileName.isEmpty() && QFileInfo(QDir(base).filePath(fileName)).isFile())
        return fileName;
    // Scripts are never fetched from the network, so this engine stays
    // without one.
    platform::logLine(kLogTag, QStringLiteral("WARNING: '%1' not found in %2 — %3 is not loaded from the network, "
                                              "so this engine renders nothing; verify the HTML Local folder "
                                              "contains '%1'.")
                                   .arg(fileName, base, location));
    return location;
}

void AppDelegate::loadHTMLRenderingServices()
{
    QUrl local = bundledHTMLLocalResourcesFolderURL();
    // One folder is chosen here, not a mixture: the personal one is used only when the bundled one
    // is missing or switched off.
    if (local.isEmpty())
        local = personalHTMLLocalResourcesFolderURL();

    hvcore::Mathjax& mathjax = hvcore::Mathjax::sharedMathjax();
    mathjax.setMathjaxURLString(autodetectLocalScriptURLStringBaseFolderFileURLDefaultsKey(
        mathjax.mathjaxURLString(), mathjax.baseFolderFileURL(), QStringLiteral("Mathjax Local Autodetect JS")));
    if (defaults().boolForKeyWithDefault(QStringLiteral("Mathjax Log"), false))
        platform::logLine(QStringLiteral("Mathjax"),
                          QStringLiteral("mathjaxURLString = %1.").arg(mathjax.mathjaxURLString()));
    hvcore::Mermaid& mermaid = hvcore::Mermaid::sharedMermaid();
    mermaid.setMermaidURLString(autodetectLocalScriptURLStringBaseFolderFileURLDefaultsKey(
        mermaid.mermaidURLString(), mermaid.baseFolderFileURL(), QStringLiteral("Mermaid Local Autodetect JS")));
    if (defaults().boolForKeyWithDefault(QStringLiteral("Mermaid Log"), false))
        platform::logLine(QStringLiteral("Mermaid"),
                          QStringLiteral("mermaidURLString = %1.").arg(mermaid.mermaidURLString()));
    // --- Mermaid: only the release the build pinned is ever run.
    mermaid.setPinnedScriptSHA256(QStringLiteral(TAVLO_MERMAID_SHA256));
    // The pinned digest has to be set before this call, because it is part of the text under which
    // the verdict is remembered. The result only decides about the log line; the setup below goes
    // on either way.
    if (!launchFindsMermaidScriptTrusted(mermaid))
        platform::logLine(QStringLiteral("Mermaid"),
                          QStringLiteral("%1 is missing or not the pinned release; diagrams stay unrendered.")
                              .arg(mermaid.scriptFileURL().isEmpty() ? mermaid.mermaidURLString()
                                                                     : mermaid.scriptFileURL().toLocalFile()));
    // --- end of Mermaid
    hvcore::Highlight& highlight = hvcore::Highlight::sharedHighlight();
    highlight.setHighlightURLString(autodetectLocalScriptURLStringBaseFolderFileURLDefaultsKey(
        highlight.highlightURLString(), highlight.baseFolderFileURL(),
        QStringLiteral("Highlight Local Autodetect JS")));
    if (defaults().boolForKeyWithDefault(QStringLiteral("Highlight Log"), false))
        platform::logLine(QStringLiteral("Highlight"),
                          QStringLiteral("highlightURLString = %1.").arg(highlight.highlightURLString()));

    const tavlocore::TXRepositoryManager& repositories = tavlocore::TXRepositoryManager::repositoryManager();
    const QString personal = repositories.personalPath();
    const QString bundled = repositories.bundledPath();
    // "Mathjax" leads to "MathjaxTemplate.html" and "MathjaxTemplate.css". The two are looked up
    // separately, so a personal style sheet can go together with the built-in template.
    const auto templates = [&](const char* name) {
        const QString base = QString::fromLatin1(name);
        return std::pair(templateFileURL(personal, bundled, base + QStringLiteral("Template.html")),
                         templateFileURL(personal, bundled, base + QStringLiteral("Template.css")));
    };
    const auto [mathjaxTemplate, mathjaxCSS] = templates("Mathjax");
    hvcore::Mathjax::setupSharedMathjaxWithTemplateURLCssURLLocalResourcesFolderURL(mathjaxTemplate, mathjaxCSS, local);
    const auto [mermaidTemplate, mermaidCSS] = templates("Mermaid");
    hvcore::Mermaid::setupSharedMermaidWithTemplateURLCssURLLocalResourcesFolderURL(mermaidTemplate, mermaidCSS, local);
    const auto [highlightTemplate, highlightCSS] = templates("Highlight");
    hvcore::Highlight::setupSharedHighlightWithTemplateURLCssURLLocalResourcesFolderURL(highlightTemplate,
                                                                                       highlightCSS, local);
}

} // namespace app
