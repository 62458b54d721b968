/*
 * Stores a rich text document as a folder of files or as one flat block, and reads both back under
 * size limits. Both writers first rename attachments that could not be stored, then write the RTF
 * with references and just those attachments that the text names. Both readers need the RTF first:
 * RtfReader turns it into text, and the attachment names found in that text decide which files are
 * added. A refused attachment is noted as a problem and the text is kept, whereas without the RTF
 * the read ends there.
 */
#include "controls/text/rtf/Rtfd.h"

#include "controls/text/rtf/RtfWriter.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>

#include <sys/stat.h>

namespace controls {

namespace {

using tavlocore::TXAttributedString;
using tavlocore::TXTextAttributeKey;

// Thirteen letters and a byte of value 1 make 14 bytes, so the first entry of a flat block starts
// at offset 14.
const QByteArray kFlatMagic("TavloFlatRTFD\x01", 14);

// A set, since several runs may name the same attachment. It has no fixed order, so readFolder may
// charge the files against the total in any order.
QSet<QString> attachmentNamesIn(const TXAttributedString& text)
{
    QSet<QString> names;
    for (const TXAttributedString::Run& run : text.runs()) {
        if (run.attributes.has(TXTextAttributeKey::Attachment) && !run.attributes.attachment().isEmpty())
            names.insert(run.attributes.attachment());
    }
    return names;
}

// A file of exactly maxBytes is accepted: with a limit of 10, ten bytes pass and eleven are
// refused. On failure the problem holds a message that the caller can add to its result.
bool readFileBounded(const QString& path, qint64 maxBytes, QByteArray* data, QString* problem)
{
    const QFileInfo info(path);
    // isFile looks through a link at its target, so a link to a plain file would pass without the
    // separate isSymLink test.
    if (info.isSymLink() || !info.isFile()) {
        *problem = QStringLiteral("“%1” is not a plain file.").arg(info.fileName());
        return false;
    }
    if (info.size() > maxBytes) {
        *problem = QStringLiteral("“%1” is larger than %2 bytes.").arg(info.fileName()).arg(maxBytes);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("“%1” could not be read: %2").arg(info.fileName(), file.errorString());
        return false;
    }
    // The size may have changed since it was checked.
    *data = file.read(maxBytes + 1);
    // One byte more than allowed was asked for, so a file that grew is noticed without being read
    // to its end.
    if (data->size() > maxBytes) {
        *problem = QStringLiteral("“%1” is larger than %2 bytes.").arg(info.fileName()).arg(maxBytes);
        data->clear();
        return false;
    }
    return true;
}

// An entry is a length, the UTF-8 name, a second length and the contents, both lengths being four
// big-endian bytes. The name “a.png” with 3 bytes of data takes 4 + 5 + 4 + 3 = 16 bytes.
// unflatten depends on this order.
void appendEntry(QByteArray& out, const QString& name, const QByteArray& data)
{
    const QByteArray encodedName = name.toUtf8();
    char length[4];
    qToBigEndian<quint32>(quint32(encodedName.size()), length);
    out.append(length, 4);
    out.append(encodedName);
    qToBigEndian<quint32>(quint32(data.size()), length);
    out.append(length, 4);
    out.append(data);
}

// Compares the bytes that are left, and moves the position only on success. With 3 bytes left it
// returns false and the caller stops reading.
bool readLength(const QByteArray& data, qsizetype* position, quint32* value)
{
    if (data.size() - *position < 4)
        return false;
    *value = qFromBigEndian<quint32>(data.constData() + *position);
    *position += 4;
    return true;
}

// The mask can be read only by setting one, so it is set to 0 and put back at once.
mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

// The limit of 255 counts UTF-8 bytes, not characters: “é” repeated 200 times takes 400 bytes and
// is refused. The text file's own name is refused in any letter case, so that “txt.RTF” cannot
// replace the RTF where the file system ignores case.
bool Rtfd::isValidAttachmentName(const QString& name)
{
    // Surrounding spaces would not survive the RTF reference.
    return !name.isEmpty() && name == name.trimmed() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0))
        && name.compare(QLatin1String(kTextFileName), Qt::CaseInsensitive) != 0 && name.toUtf8().size() <= 255;
}

RichTextDocument Rtfd::withStorableAttachmentNames(const RichTextDocument& document)
{
    RichTextDocument result = document;
    result.attachments.clear();
    // Maps old names to new ones for the runs below; used holds the names given so far in lower
    // case, so “Photo.png” and “photo.png” count as a clash and the one met second is renamed.
    QHash<QString, QString> renamed;
    QSet<QString> used;
    int counter = 0;
    for (auto it = document.attachments.constBegin(); it != document.attachments.constEnd(); ++it) {
        QString name = it.key();
        if (!isValidAttachmentName(name) || used.contains(name.toLower())) {
            const QString suffix = QFileInfo(name).suffix();
            // A short, valid suffix is kept so that the file type stays visible: “scan/1.png”
            // becomes “Attachment 1.png”.
            const bool safeSuffix = !suffix.isEmpty() && suffix.size() <= 8 && isValidAttachmentName(suffix);
            do {
                // The new name must avoid the names already given and also the original ones still
                // to come. The counter runs on across attachments, so no number is tried twice.
                name = QStringLiteral("Attachment %1").arg(++counter) + (safeSuffix ? u'.' + suffix : QString());
            } while (used.contains(name.toLower()) || document.attachments.contains(name));
            renamed.insert(it.key(), name);
        }
        used.insert(name.toLower());
        result.attachments.insert(name, it.value());
    }
    if (renamed.isEmpty())
        return result;
    QList<TXAttributedString::Run> runs = document.text.runs();
    for (TXAttributedString::Run& run : runs) {
        if (run.attributes.has(TXTextAttributeKey::Attachment) && renamed.contains(run.attributes.attachment()))
            run.attributes.setAttachment(renamed.value(run.attributes.attachment()));
    }
    result.text = TXAttributedString::fromRuns(document.text.string(), runs);
    return result;
}

RichTextReadResult Rtfd::readFolder(const QString& path, const RtfdReadLimits& limits)
{
    RichTextReadResult result;
    if (!QFileInfo(path).isDir()) {
        result.problems.append(QStringLiteral("“%1” is not an RTFD folder.").arg(path));
        return result;
    }
    QByteArray rtf;
    QString problem;
    if (!readFileBounded(QDir(path).filePath(QLatin1String(kTextFileName)), limits.maxFileBytes, &rtf, &problem)) {
        result.problems.append(problem);
        return result;
    }
    result = RtfReader::read(rtf, limits.rtf);
    if (!result.ok)
        return result;
    // The RTF counts towards the total, so the attachments share what it leaves.
    qint64 total = rtf.size();
    for (const QString& name : attachmentNamesIn(result.document.text)) {
        if (result.document.attachments.contains(name))
            continue;
        if (!isValidAttachmentName(name)) {
            result.problems.append(QStringLiteral("The attachment name “%1” was refused.").arg(name));
            continue;
        }
        QByteArray data;
        // The limit is the smaller of the file limit and what is left of the total: with 250 of
        // 256 MiB used, the next file may have 6 MiB, not 64.
        if (!readFileBounded(QDir(path).filePath(name), qMin(limits.maxFileBytes, limits.maxTotalBytes - total), &data,
                             &problem)) {
            result.problems.append(problem);
            continue;
        }
        total += data.size();
        result.document.attachments.insert(name, data);
    }
    return result;
}

bool Rtfd::writeFolder(const RichTextDocument& document, const QString& path, QString* error)
{
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    const RichTextDocument storable = withStorableAttachmentNames(document);
    const QFileInfo target(path);
    const QString parent = target.absolutePath();
    const QString destination = target.absoluteFilePath();
    // Staging beside the target keeps both on one file system, so that the finished folder can be
    // moved into place by a rename.
    const QString staging = platform::TemporaryFolder::createUniqueFolderAtTemplatePath(
        parent + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"), error);
    if (staging.isEmpty())
        return false;
    auto abandon = [&](const QString& message) {
        platform::FileSystem::removeItem(staging);
        return fail(message);
    };

    QString writeError;
    const QByteArray rtf = RtfWriter::write(storable, RtfWriteOptions{true});
    if (!platform::writeFileAtomically(QDir(staging).filePath(QLatin1String(kTextFileName)), rtf, &writeError))
        return abandon(writeError);
    const QSet<QString> referenced = attachmentNamesIn(storable.text);
    for (auto it = storable.attachments.constBegin(); it != storable.attachments.constEnd(); ++it) {
        if (referenced.contains(it.key())
            && !platform::writeFileAtomically(QDir(staging).filePath(it.key()), it.value(), &writeError))
            return abandon(writeError);
    }
    // mkdtemp made the folder private; the document gets ordinary permissions.
    struct stat existing {};
    // lstat does not follow a link, so a link at the destination counts as an existing item and is
    // itself moved aside, its target left alone.
    const bool replacing = ::lstat(QFile::encodeName(destination).constData(), &existing) == 0;
    // A replaced folder passes on its permissions, with full access for the owner added: 0555
    // becomes 0755. Otherwise the umask decides, 022 giving 0755.
    const mode_t mode = replacing && S_ISDIR(existing.st_mode) ? ((existing.st_mode & 0777) | S_IRWXU)
                                                               : (0777 & ~currentUmask());
    ::chmod(QFile::encodeName(staging).constData(), mode);

    QDir folder(parent);
    if (!replacing) {
        if (!folder.rename(staging, destination))
            return abandon(platform::localizedString("“%1” could not be saved.").arg(path));
        return true;
    }
    const QString previous = platform::TemporaryFolder::createUniqueFolderAtTemplatePath(
        parent + QStringLiteral("/.") + target.fileName() + QStringLiteral(".old.XXXXXX"), error);
    if (previous.isEmpty())
        return abandon(error ? *error : QString());
    // The old item moves into a fresh folder, so it never meets a name someone else chose.
    const QString aside = previous + QStringLiteral("/") + target.fileName();
    if (!folder.rename(destination, aside)) {
        platform::FileSystem::removeItem(previous);
        return abandon(platform::localizedString("“%1” could not be replaced.").arg(path));
    }
    if (!folder.rename(staging, destination)) {
        folder.rename(aside, destination);
        platform::FileSystem::removeItem(previous);
        return abandon(platform::localizedString("“%1” could not be replaced.").arg(path));
    }
    platform::FileSystem::removeItem(previous);
    return true;
}

// Attachments that the text does not name are left out, as in writeFolder.
QByteArray Rtfd::flatten(const RichTextDocument& document)
{
    const RichTextDocument storable = withStorableAttachmentNames(document);
    QByteArray out = kFlatMagic;
    appendEntry(out, QLatin1String(kTextFileName), RtfWriter::write(storable, RtfWriteOptions{true}));
    const QSet<QString> referenced = attachmentNamesIn(storable.text);
    for (auto it = storable.attachments.constBegin(); it != storable.attachments.constEnd(); ++it) {
        if (referenced.contains(it.key()))
            appendEntry(out, it.key(), it.value());
    }
    return out;
}

RichTextReadResult Rtfd::unflatten(const QByteArray& data, const RtfdReadLimits& limits)
{
    RichTextReadResult result;
    if (!data.startsWith(kFlatMagic)) {
        result.problems.append(QStringLiteral("The data is not flat RTFD."));
        return result;
    }
    qsizetype position = kFlatMagic.size();
    QByteArray rtf;
    bool haveText = false;
    QMap<QString, QByteArray> files;
    qint64 total = 0;
    int entries = 0;
    QStringList problems;
    while (position < data.size()) {
        quint32 nameLength = 0;
        quint32 dataLength = 0;
        if (++entries > limits.maxEntries) {
            problems.append(QStringLiteral("More than %1 entries; the rest was not read.").arg(limits.maxEntries));
            break;
        }
        // The length is checked against the remaining data before the name is read; a broken
        // length ends the loop, because the start of the next entry is then unknown.
        if (!readLength(data, &position, &nameLength) || nameLength > 1024 || data.size() - position < nameLength) {
            problems.append(QStringLiteral("The data ends inside an entry."));
            break;
        }
        const QString name = QString::fromUtf8(data.constData() + position, nameLength);
        position += nameLength;
        if (!readLength(data, &position, &dataLength) || data.size() - position < qsizetype(dataLength)) {
            problems.append(QStringLiteral("The data ends inside an entry."));
            break;
        }
        const QByteArray contents = data.mid(position, dataLength);
        position += dataLength;
        // Entries that are skipped still count, so once the total is exceeded each later entry is
        // refused too.
        total += dataLength;
        if (dataLength > limits.maxFileBytes || total > limits.maxTotalBytes) {
            problems.append(QStringLiteral("“%1” is larger than the allowed size.").arg(name));
            continue;
        }
        // The first text file wins. A second one falls through to the name check, which refuses
        // its name.
        if (name == QLatin1String(kTextFileName) && !haveText) {
            rtf = contents;
            haveText = true;
        } else if (isValidAttachmentName(name)) {
            files.insert(name, contents);
        } else {
            problems.append(QStringLiteral("The attachment name “%1” was refused.").arg(name));
        }
    }
    if (!haveText) {
        result.problems = problems;
        result.problems.append(QStringLiteral("The data holds no %1.").arg(QLatin1String(kTextFileName)));
        return result;
    }
    result = RtfReader::read(rtf, limits.rtf);
    // The read replaced the whole result, so the problems met while unpacking are put back in
    // front.
    result.problems = problems + result.problems;
    if (!result.ok)
        return result;
    for (const QString& name : attachmentNamesIn(result.document.text)) {
        if (!result.document.attachments.contains(name) && files.contains(name))
            result.document.attachments.insert(name, files.value(name));
    }
    return result;
}

} // namespace controls
