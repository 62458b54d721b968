/*
 * Packs a file or folder into a zip archive through libzip, and unpacks one in two passes. Packing
 * walks the item recursively, queues its entries on the open archive and leaves the writing to
 * zip_close. Unpacking first describes the entries and checks them and their links in memory; only
 * then does it create the destination and write, links last. Output paths are walked folder by
 * folder from one root descriptor, without following links below it. A failure puts a message in
 * the caller's error string, when there is one, and travels up as false.
 */
#include "platform/ZipArchive.h"

#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/PosixFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSaveFile>
#include <QStringList>

#include <zip.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

using namespace posix;

namespace {

constexpr size_t kChunk = 64 * 1024;
// The longest link target in bytes, applied both when packing and when unpacking.
constexpr zip_uint64_t kMaxLinkTarget = 4095;
// Deep enough for any real chain of links, small enough to stop loops.
constexpr int kMaxLinkDepth = 40;
// What one archive may unpack to: far beyond any project, short of filling
// a disk from a few kilobytes.
constexpr zip_int64_t kMaxEntries = 1'000'000;
// The cast comes before the shift because 64 << 30 does not fit an int. It makes 68,719,476,736
// bytes, and shifting back by 30 gives the 64 shown in the message.
constexpr zip_uint64_t kMaxExtractedBytes = zip_uint64_t(64) << 30;

// Answers false so that a caller can report and give up in one return statement; a null `error`
// drops the message.
bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

QString zipErrorText(int code)
{
    zip_error_t zipError;
    zip_error_init_with_code(&zipError, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&zipError));
    zip_error_fini(&zipError);
    return text;
}

struct ZipCloser {
    // Discarding closes the archive without writing the queued changes, so an early return while
    // packing leaves them unwritten.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipFileHandle = std::unique_ptr<zip_file_t, ZipFileCloser>;

// ---- Writing ----------------------------------------------------------------

bool listFolder(const QString& path, QStringList* names)
{
    DIR* dir = ::opendir(encoded(path).constData());
    if (!dir)
        return false;
    // readdir answers null both at the end and on an error; only errno tells them apart, so it has
    // to be zero before each call.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (!(name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))))
            *names << QFile::decodeName(QByteArray(name));
        // Decoding the name may have touched errno, so it is zeroed again before the next read.
        errno = 0;
    }
    const int code = errno;
    ::closedir(dir);
    // closedir may overwrite errno, and the caller builds its message from it.
    errno = code;
    return code == 0;
}

// Queues entries on an open archive. The count tells zipItem whether there is anything for libzip
// to write.
struct Writer {
    zip_t* archive;
    QString skipPath; // the archive itself, when it lies inside the item
    int entries = 0;
    QString* error;

    bool setAttributes(zip_int64_t index, const struct stat& st)
    {
        // Zip keeps the Unix mode in the upper 16 bits of the external attributes. A plain file
        // with mode 0100644, which is 0x81A4, is stored as 0x81A40000; describe() shifts it back.
        const zip_uint32_t attributes = zip_uint32_t(st.st_mode & 0177777) << 16;
        if (zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, attributes) != 0
            || zip_file_set_mtime(archive, zip_uint64_t(index), st.st_mtim.tv_sec, 0) != 0)
            return fail(error, QString::fromUtf8(zip_strerror(archive)));
        return true;
    }

    // Adds one item and, for a folder, everything under it. `name` is the path inside the archive;
    // it is empty only for a top folder packed without its parent, which gets no entry of its own,
    // so its child is stored as "a.txt" rather than "Folder/a.txt".
    bool addEntry(const QString& path, const QString& name)
    {
        struct stat st;
        const QByteArray file = encoded(path);
        // lstat, so a link is stored as a link and never followed; a link to a parent folder
        // cannot make the walk endless.
        if (::lstat(file.constData(), &st) != 0)
            return fail(error, localizedString("Cannot add “%1” to the archive: %2").arg(path, errnoText(errno)));
        const QByteArray entryName = name.toUtf8();

        if (S_ISDIR(st.st_mode)) {
            if (!name.isEmpty()) {
                const zip_int64_t index = zip_dir_add(archive, (entryName + '/').constData(), ZIP_FL_ENC_UTF_8);
                if (index < 0 || !setAttributes(index, st))
                    return fail(error, QString::fromUtf8(zip_strerror(archive)));
                ++entries;
            }
            QStringList children;
            if (!listFolder(path, &children))
                return fail(error, localizedString("Cannot add “%1” to the archive: %2").arg(path, errnoText(errno)));
            // Folder listings come in no fixed order; sorting gives the same entry order for the
            // same names.
            std::sort(children.begin(), children.end());
            for (const QString& child : children) {
                const QString childPath = path + QLatin1Char('/') + child;
                if (childPath == skipPath)
                    continue;
                if (!addEntry(childPath, name.isEmpty() ? child : name + QLatin1Char('/') + child))
                    return false;
            }
            return true;
        }

        zip_source_t* source = nullptr;
        if (S_ISREG(st.st_mode)) {
            // libzip only opens and reads the file during zip_close, so it must still be there
            // then, and a read error shows up there rather than here.
            source = zip_source_file(archive, file.constData(), 0, 0);
        } else if (S_ISLNK(st.st_mode)) {
            // readlink cuts a long target short without an error. With room for more than the
            // limit, a target that is too long gives a count above 4095 and is refused instead of
            // stored cut.
            std::vector<char> target(kMaxLinkTarget + 2);
            const ssize_t n = ::readlink(file.constData(), target.data(), target.size());
            if (n < 0 || size_t(n) > kMaxLinkTarget)
                return fail(error, localizedString("Cannot add the link “%1” to the archive.").arg(path));
            // Made with malloc because the last argument of zip_source_buffer hands the block to
            // libzip, which releases it with free. The extra byte keeps the request above zero.
            void* copy = std::malloc(size_t(n) + 1);
            if (!copy)
                return fail(error, errnoText(ENOMEM));
            std::memcpy(copy, target.data(), size_t(n));
            source = zip_source_buffer(archive, copy, zip_uint64_t(n), 1);
            // Ownership passes only on success, so the block is still ours here.
            if (!source)
                std::free(copy);
        } else {
            return fail(error, localizedString("Cannot add “%1” to the archive: it is not a file, folder or link.")
                                   .arg(path));
        }
        if (!source)
            return fail(error, QString::fromUtf8(zip_strerror(archive)));
        const zip_int64_t index = zip_file_add(archive, entryName.constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // zip_file_add takes over the source only when it succeeds.
            zip_source_free(source);
            return fail(error, QString::fromUtf8(zip_strerror(archive)));
        }
        if (S_ISLNK(st.st_mode))
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
        ++entries;
        return setAttributes(index, st);
    }
};

// libzip writes no file for an archive without entries; an empty folder
// still deserves one: the lone end-of-central-directory record.
bool writeEmptyArchive(const QString& zipPath, QString* error)
{
    QSaveFile file(zipPath);
    QByteArray record(22, 0);
    std::memcpy(record.data(), "PK\x05\x06", 4);
    if (!file.open(QIODevice::WriteOnly) || file.write(record) != record.size() || !file.commit())
        return fail(error, localizedString("Cannot write the archive “%1”: %2").arg(zipPath, file.errorString()));
    return true;
}

// ---- Reading ----------------------------------------------------------------

enum class EntryKind { File, Folder, Link };

// One archive entry as describe() reads it, before anything is written.
struct Entry {
    zip_uint64_t index = 0;
    QString name;        // as stored, for messages
    QStringList parts;   // the cleaned relative path
    EntryKind kind = EntryKind::File;
    // The declared unpacked size, or 0 when the archive gives none; writeContents holds the entry
    // to it exactly.
    zip_uint64_t size = 0;
    // The type bits are included; meaningful only with hasMode.
    mode_t mode = 0;
    bool hasMode = false;
    time_t mtime = 0;
    bool hasTime = false;
    QByteArray linkTarget;
};

// Resolves the archive's links against each other, each link once: a link
// whose target names other links costs only its own parts, however often it
// is mentioned.
class LinkResolver {
public:
    explicit LinkResolver(const QHash<QString, Entry*>& links) : m_links(links) {}

    // The folders the target leads to from `stack`, or nothing when it
    // leaves the destination, loops, or chains too many links.
    std::optional<QStringList> resolveTarget(QStringList stack, const QByteArray& target, int depth = 0)
    {
        // Counts how deeply links lead into other links, not how many links one target names.
        if (depth > kMaxLinkDepth)
            return std::nullopt;
        const QStringList parts = QString::fromUtf8(target).split(QLatin1Char('/'));
        for (const QString& part : parts) {
            if (part.isEmpty() || part == QLatin1String("."))
                continue;
            if (part == QLatin1String("..")) {
                if (stack.isEmpty())
                    return std::nullopt;
                // For a link "a/l" with target "../b/x" the stack starts as [a], empties here, and
                // ends as [b, x]. With "../../b" the second ".." would find it empty and be
                // refused.
                stack.removeLast();
                continue;
            }
            stack << part;
            const QString path = stack.join(QLatin1Char('/'));
            if (m_links.contains(path)) {
                const std::optional<QStringList> resolved = resolveLink(path, depth + 1);
                if (!resolved)
                    return std::nullopt;
                // The resolved folders replace the stack, so a later ".." climbs from where the
                // link leads, not from where it stands.
                stack = *resolved;
            }
        }
        return stack;
    }

private:
    // Resolves a link by its path in the archive, which must be a key of m_links. A remembered
    // failure comes back as an empty optional, distinct from a path not tried yet.
    std::optional<QStringList> resolveLink(const QString& path, int depth)
    {
        if (const auto known = m_resolved.constFind(path); known != m_resolved.constEnd())
            return *known;
        // Reaching a link while it is being resolved is a loop.
        if (m_resolving.contains(path))
            return std::nullopt;
        m_resolving.insert(path);
        // A relative target starts from the folder that holds the link, so the link's own name is
        // dropped.
        QStringList base = path.split(QLatin1Char('/'));
        base.removeLast();
        const std::optional<QStringList> resolved = resolveTarget(base, m_links.value(path)->linkTarget, depth);
        m_resolving.remove(path);
        // A failure refuses the whole archive, so it needs no second look.
        m_resolved.insert(path, resolved);
        return resolved;
    }

    // Held by reference, so the table must outlive the resolver. Keys are the cleaned parts joined
    // with "/", the same form that resolveTarget builds.
    const QHash<QString, Entry*>& m_links;
    QHash<QString, std::optional<QStringList>> m_resolved;
    // The links on the current chain of calls; each is taken out again once its target has been
    // worked out.
    QSet<QString> m_resolving;
};

// Call check() first: it fills m_entries, and extract() writes just what it finds there. A refusal
// in check() comes before anything touches the disk.
class Extractor {
public:
    Extractor(zip_t* archive, const QString& zipPath, QString* error)
        : m_archive(archive), m_zipPath(zipPath), m_error(error)
    {
    }

    bool check()
    {
        const zip_int64_t count = zip_get_num_entries(m_archive, 0);
        if (count < 0)
            return refuse(localizedString("it cannot be read"));
        if (count > kMaxEntries)
            return refuse(localizedString("it holds more than %1 entries").arg(kMaxEntries));
        m_entries.reserve(size_t(count));
        for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
            Entry entry;
            if (!describe(i, &entry))
                return false;
            m_totalBytes += entry.size;
            if (m_totalBytes > kMaxExtractedBytes)
                return refuse(localizedString("it would unpack to more than %1 GB").arg(kMaxExtractedBytes >> 30));
            // A name such as "./" leaves no parts. It stands for the destination itself, so there
            // is nothing to write.
            if (!entry.parts.isEmpty())
                m_entries.push_back(std::move(entry));
        }
        QHash<QString, Entry*> links;
        // The table points into m_entries, which must not grow from here on: a reallocation would
        // leave the pointers dangling.
        for (Entry& entry : m_entries)
            if (entry.kind == EntryKind::Link)
                links.insert(entry.parts.join(QLatin1Char('/')), &entry);
        LinkResolver resolver(links);
        // A file "a/b/c" is tested as "a", "a/b" and "a/b/c", so a link of the same path refuses
        // it too. A link "a/b/c" is tested only as "a" and "a/b", because its own path is in the
        // table.
        for (const Entry& entry : m_entries) {
            // Nothing is written through a link, not even one of the archive's.
            for (qsizetype depth = 1; depth < entry.parts.size() + (entry.kind == EntryKind::Link ? 0 : 1); ++depth)
                if (links.contains(entry.parts.mid(0, depth).join(QLatin1Char('/'))))
                    return refuse(localizedString("the entry “%1” lies inside a link").arg(entry.name));
            if (entry.kind == EntryKind::Link) {
                QStringList base = entry.parts;
                base.removeLast();
                if (!resolver.resolveTarget(base, entry.linkTarget))
                    return refuse(localizedString("the link “%1” leads outside the destination").arg(entry.name));
            }
        }
        return true;
    }

    bool extract(const QString& destination)
    {
        m_destination = destination;
        // Opened without O_NOFOLLOW, so the destination itself may be a link to a folder; the rule
        // against links begins below it.
        m_root.reset(::open(encoded(destination).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!m_root.valid())
            return writeFailed(destination, errno);
        // Links last, so no entry is ever written through one.
        for (const Entry& entry : m_entries)
            if (entry.kind != EntryKind::Link && !write(entry))
                return false;
        for (const Entry& entry : m_entries)
            if (entry.kind == EntryKind::Link && !write(entry))
                return false;
        return true;
    }

private:
    bool refuse(const QString& reason)
    {
        return fail(m_error, localizedString("The archive “%1” cannot be extracted: %2.").arg(m_zipPath, reason));
    }

    bool writeFailed(const QString& path, int code)
    {
        return fail(m_error, localizedString("Cannot extract “%1” from “%2”: %3")
                                 .arg(path, m_zipPath, errnoText(code)));
    }

    // Fills in one entry from the archive's directory and refuses names and types that cannot be
    // unpacked. Only for a link is data read as well, since check() needs the target.
    bool describe(zip_uint64_t index, Entry* entry)
    {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_archive, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !st.name)
            return refuse(QString::fromUtf8(zip_strerror(m_archive)));
        entry->index = index;
        entry->name = QString::fromUtf8(st.name);
        const QString& name = entry->name;
        if (name.isEmpty())
            return refuse(localizedString("an entry has no name"));
        if (name.contains(QLatin1Char('\\')))
            return refuse(localizedString("the entry name “%1” holds a backslash").arg(name));
        // A colon in second place is a drive letter, as in "C:/x".
        if (name.startsWith(QLatin1Char('/')) || (name.size() > 1 && name.at(1) == QLatin1Char(':')))
            return refuse(localizedString("the entry name “%1” is absolute").arg(name));
        for (const QString& part : name.split(QLatin1Char('/'))) {
            if (part == QLatin1String(".."))
                return refuse(localizedString("the entry name “%1” leads outside the destination").arg(name));
            // Empty and "." parts are dropped, so "a//b/./c" becomes [a, b, c] and compares equal
            // to "a/b/c" in the link table.
            if (!part.isEmpty() && part != QLatin1String("."))
                entry->parts << part;
        }
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return refuse(localizedString("the entry “%1” is encrypted").arg(name));
        entry->size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        if (st.valid & ZIP_STAT_MTIME) {
            entry->mtime = st.mtime;
            entry->hasTime = true;
        }

        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // The upper half is a Unix mode only when the entry says it was made on Unix; otherwise
        // hasMode stays false and writeContents uses 0644.
        if (zip_file_get_external_attributes(m_archive, index, 0, &system, &attributes) == 0
            && system == ZIP_OPSYS_UNIX && (attributes >> 16) != 0) {
            entry->mode = mode_t(attributes >> 16);
            entry->hasMode = true;
        }
        const mode_t type = entry->mode & S_IFMT;
        // The trailing slash decides first, whatever the mode says. Archives without Unix modes
        // mark their folders by it alone.
        if (name.endsWith(QLatin1Char('/')) || (entry->hasMode && type == S_IFDIR)) {
            entry->kind = EntryKind::Folder;
        } else if (entry->hasMode && type == S_IFLNK) {
            entry->kind = EntryKind::Link;
            if (entry->parts.isEmpty())
                return refuse(localizedString("the link “%1” has no name").arg(name));
            if (!readLinkTarget(*entry))
                return false;
        } else if (entry->hasMode && type != 0 && type != S_IFREG) {
            return refuse(localizedString("the entry “%1” is not a file, folder or link").arg(name));
        }
        return true;
    }

    bool readLinkTarget(Entry& entry)
    {
        if (entry.size == 0 || entry.size > kMaxLinkTarget)
            return refuse(localizedString("the link “%1” has no usable target").arg(entry.name));
        ZipFileHandle file(zip_fopen_index(m_archive, entry.index, 0));
        if (!file)
            return refuse(QString::fromUtf8(zip_strerror(m_archive)));
        // One byte larger than the limit. The loop refuses once that byte is filled, so there is
        // room at each read and a count of 0 can only mean the end.
        QByteArray target(qsizetype(kMaxLinkTarget + 1), Qt::Uninitialized);
        qsizetype got = 0;
        for (;;) {
            const zip_int64_t n = zip_fread(file.get(), target.data() + got, zip_uint64_t(target.size() - got));
            if (n < 0)
                return refuse(QString::fromUtf8(zip_file_strerror(file.get())));
            if (n == 0)
                break;
            got += qsizetype(n);
            if (got > qsizetype(kMaxLinkTarget))
                return refuse(localizedString("the link “%1” has no usable target").arg(entry.name));
        }
        target.truncate(got);
        // A zero byte would end the target early in symlinkat, so the link made would differ from
        // the one checked.
        if (zip_uint64_t(got) != entry.size || target.contains('\0'))
            return refuse(localizedString("the link “%1” has no usable target").arg(entry.name));
        if (target.startsWith('/') || target.contains('\\'))
            return refuse(localizedString("the link “%1” leads outside the destination").arg(entry.name));
        entry.linkTarget = target;
        return true;
    }

    // Opens (making when missing) the folders above the entry's last part,
    // never following a link. Answers the descriptor of the last folder.
    bool openParent(const Entry& entry, qsizetype folders, UniqueFd* parent)
    {
        // A duplicate, so the walk can close each folder as it moves on while m_root stays open
        // for the next entry.
        UniqueFd current(::fcntl(m_root.get(), F_DUPFD_CLOEXEC, 0));
        QString path = m_destination;
        for (qsizetype i = 0; i < folders; ++i) {
            const QByteArray part = QFile::encodeName(entry.parts.at(i));
            path += QLatin1Char('/') + entry.parts.at(i);
            // An existing name is fine here; the open that follows decides whether it really is a
            // folder.
            if (::mkdirat(current.get(), part.constData(), 0755) != 0 && errno != EEXIST)
                return writeFailed(path, errno);
            UniqueFd next(::openat(current.get(), part.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            // O_NOFOLLOW can report a link as ELOOP, whose text speaks of too many links; "not a
            // directory" describes the obstacle better.
            if (!next.valid())
                return writeFailed(path, errno == ELOOP ? ENOTDIR : errno);
            current = std::move(next);
        }
        *parent = std::move(current);
        return true;
    }

    // Clears a file or link in the way; a folder in the way is an error.
    bool clearPlace(int folder, const QByteArray& name, const QString& path)
    {
        struct stat st;
        // Nothing there is the usual case and counts as cleared.
        if (::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT || writeFailed(path, errno);
        if (S_ISDIR(st.st_mode))
            return writeFailed(path, EISDIR);
        // unlinkat removes a link itself, not what it points to. When two entries of one kind
        // share a path, the later one replaces the earlier here.
        if (::unlinkat(folder, name.constData(), 0) != 0)
            return writeFailed(path, errno);
        return true;
    }

    bool write(const Entry& entry)
    {
        const QString path = m_destination + QLatin1Char('/') + entry.parts.join(QLatin1Char('/'));
        if (entry.kind == EntryKind::Folder) {
            UniqueFd folder;
            // Making all the parts, the last included, is the whole job for a folder; the
            // descriptor is not needed further.
            return openParent(entry, entry.parts.size(), &folder);
        }
        UniqueFd parent;
        // One part fewer than for a folder: the last part is the file or link itself.
        if (!openParent(entry, entry.parts.size() - 1, &parent))
            return false;
        const QByteArray name = QFile::encodeName(entry.parts.last());
        if (!clearPlace(parent.get(), name, path))
            return false;
        if (entry.kind == EntryKind::Link) {
            if (::symlinkat(entry.linkTarget.constData(), parent.get(), name.constData()) != 0)
                return writeFailed(path, errno);
            return true;
        }

        // O_EXCL makes the call fail if something has taken the name since clearPlace, instead of
        // writing into it. The file stays private to its owner until its contents are complete.
        UniqueFd out(::openat(parent.get(), name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              0600));
        if (!out.valid())
            return writeFailed(path, errno);
        if (writeContents(entry, out, path))
            return true;
        // No half-written file stays behind.
        out.reset();
        ::unlinkat(parent.get(), name.constData(), 0);
        return false;
    }

    // Copies the entry's data into `out`, then sets mode and time and closes it. On failure
    // write() removes the file, so this only has to report.
    bool writeContents(const Entry& entry, UniqueFd& out, const QString& path)
    {
        ZipFileHandle file(zip_fopen_index(m_archive, entry.index, 0));
        if (!file)
            return refuse(QString::fromUtf8(zip_strerror(m_archive)));
        std::unique_ptr<char[]> buffer(new char[kChunk]);
        zip_uint64_t total = 0;
        for (;;) {
            const zip_int64_t n = zip_fread(file.get(), buffer.get(), kChunk);
            if (n < 0)
                return refuse(localizedString("the entry “%1” is damaged (%2)")
                                  .arg(entry.name, QString::fromUtf8(zip_file_strerror(file.get()))));
            if (n == 0)
                break;
            total += zip_uint64_t(n);
            // Tested before the chunk is written, so the file never grows past the declared size
            // that check() counted.
            if (total > entry.size)
                return refuse(localizedString("the entry “%1” holds more than it declares").arg(entry.name));
            if (!writeFully(out.get(), buffer.get(), size_t(n)))
                return writeFailed(path, errno);
        }
        if (total != entry.size)
            return refuse(localizedString("the entry “%1” is shorter than it declares").arg(entry.name));
        // Keeps the permission bits and drops setuid, setgid and sticky; the owner can always read
        // and write. 0100755 gives 0755, and 0100444 gives 0644.
        const mode_t mode = entry.hasMode ? ((entry.mode & 0777) | S_IRUSR | S_IWUSR) : 0644;
        ::fchmod(out.get(), mode);
        // Set after the last write, which would otherwise move the modification time to now.
        if (entry.hasTime) {
            const struct timespec times[2] = {{entry.mtime, 0}, {entry.mtime, 0}};
            ::futimens(out.get(), times);
        }
        // Closed by hand because some write errors are only reported by close; release() first
        // gives up ownership, so the descriptor is not closed twice.
        if (::close(out.release()) != 0)
            return writeFailed(path, errno);
        return true;
    }

    zip_t* m_archive;
    QString m_zipPath;
    QString* m_error;
    std::vector<Entry> m_entries;
    zip_uint64_t m_totalBytes = 0;
    QString m_destination;
    // The open destination folder; openParent starts from it, so paths are not looked up again
    // from the top.
    UniqueFd m_root;
};

} // namespace

bool ZipArchive::zipItem(const QString& itemPath, const QString& zipPath, bool keepParent, QString* error)
{
    // Both paths are made absolute and cleaned so that addEntry can recognise the archive among
    // the item's children by comparing text.
    const QString item = QDir::cleanPath(QFileInfo(itemPath).absoluteFilePath());
    const QString target = QDir::cleanPath(QFileInfo(zipPath).absoluteFilePath());
    struct stat st;
    if (::lstat(encoded(item).constData(), &st) != 0)
        return fail(error, localizedString("“%1” does not exist.").arg(item));
    // lstat does not follow links, so a link given as the item itself is refused, while links
    // inside a folder are stored.
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode))
        return fail(error, localizedString("Only files and folders can be archived: “%1”.").arg(item));

    int code = 0;
    ZipHandle archive(zip_open(encoded(target).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!archive)
        return fail(error, localizedString("Cannot write the archive “%1”: %2").arg(target, zipErrorText(code)));
    Writer writer{archive.get(), target, 0, error};
    // A file always needs a name in the archive; a folder has one only with keepParent.
    const QString topName = (S_ISREG(st.st_mode) || keepParent) ? QFileInfo(item).fileName() : QString();
    if (!writer.addEntry(item, topName))
        return false;
    if (writer.entries == 0)
        return writeEmptyArchive(target, error);
    // This is where the data is read, compressed and written. On failure libzip keeps the handle
    // alive, so its error text can be read and the ZipHandle discards it.
    if (zip_close(archive.get()) != 0)
        return fail(error, localizedString("Cannot write the archive “%1”: %2")
                               .arg(target, QString::fromUtf8(zip_strerror(archive.get()))));
    // A successful zip_close has already freed the archive; discarding it as well would free it
    // twice.
    archive.release();
    return true;
}

bool ZipArchive::unzip(const QString& zipPath, const QString& destination, QString* error)
{
    int code = 0;
    // No ZIP_CHECKCONS: it refuses the archives of macOS's Archive Utility.
    // Damaged data still fails its checksum while it is read.
    ZipHandle archive(zip_open(encoded(zipPath).constData(), ZIP_RDONLY, &code));
    if (!archive)
        return fail(error, localizedString("“%1” is not a readable zip archive: %2").arg(zipPath, zipErrorText(code)));
    Extractor extractor(archive.get(), zipPath, error);
    if (!extractor.check())
        return false;
    // Comes after check(), so a refused archive does not leave a new empty folder behind.
    if (!FileSystem::createDirectory(destination, error))
        return false;
    return extractor.extract(QDir::cleanPath(destination));
}

} // namespace platform
