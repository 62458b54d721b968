/*
 * Reads and builds zip archives entirely in memory through libzip. A reader has to be opened on a
 * byte array first; it then holds those bytes together with the libzip handle, lists names and
 * inflates single entries within its limits. Building goes the other way: the entries become
 * sources over the caller's bytes, closing the archive writes it into a memory buffer, and that
 * buffer is read back as the result. Failures return false, nothing or an empty array, with a
 * localized message in the optional error string.
 */
#include "platform/ZipInMemory.h"

#include "platform/Localization.h"

#include <zip.h>

namespace platform {

namespace {

// Returns false in every case, so a caller can set the message and leave in one statement. A null
// `error` means that no text is wanted.
bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

ZipEntryReader::~ZipEntryReader()
{
    // Discarding releases the handle without writing. The members are destroyed only after this
    // body, so the bytes the archive reads from still exist here.
    if (m_archive)
        zip_discard(m_archive);
}

bool ZipEntryReader::open(const QByteArray& data, QString* error)
{
    if (data.size() > m_limits.maximumArchiveBytes)
        return fail(error, platform::localizedString("The file is too large to read."));
    // The source made below points into these bytes without copying or freeing them, so the reader
    // must hold them for as long as the archive is open.
    m_data = data;
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* source = zip_source_buffer_create(m_data.constData(), zip_uint64_t(m_data.size()), 0, &zipError);
    if (!source) {
        zip_error_fini(&zipError);
        return fail(error, platform::localizedString("The file is not a zip archive."));
    }
    m_archive = zip_open_from_source(source, ZIP_RDONLY, &zipError);
    zip_error_fini(&zipError);
    if (!m_archive) {
        // A failed open leaves the source with the caller. After a successful one the archive owns
        // it, and freeing it here would release it twice.
        zip_source_free(source);
        return fail(error, platform::localizedString("The file is not a zip archive."));
    }
    if (zip_get_num_entries(m_archive, 0) > m_limits.maximumEntries)
        return fail(error, platform::localizedString("The archive holds too many entries."));
    return true;
}

QStringList ZipEntryReader::entryNames() const
{
    QStringList names;
    if (!m_archive)
        return names;
    const zip_int64_t count = zip_get_num_entries(m_archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // An entry whose name cannot be had is skipped, so a position in the list is not
        // necessarily an index in the archive.
        if (const char* name = zip_get_name(m_archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS))
            names.append(QString::fromUtf8(name));
    }
    return names;
}

// Checks the declared sizes before allocating anything, then holds the inflated data to them. An
// empty entry gives an empty array; a refusal gives nullopt.
std::optional<QByteArray> ZipEntryReader::readEntry(const QString& name, QString* error) const
{
    auto refuse = [&](const char* message) -> std::optional<QByteArray> {
        fail(error, platform::localizedString(message).arg(name));
        return std::nullopt;
    };
    if (!m_archive)
        return refuse("The archive entry “%1” cannot be read.");
    const QByteArray utf8 = name.toUtf8();
    const zip_int64_t index = zip_name_locate(m_archive, utf8.constData(), ZIP_FL_ENC_GUESS);
    if (index < 0)
        return refuse("The archive has no entry “%1”.");
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_archive, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)
        || !(stat.valid & ZIP_STAT_COMP_SIZE))
        return refuse("The archive entry “%1” cannot be read.");
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        return refuse("The archive entry “%1” is encrypted.");
    // Small entries may inflate freely; larger ones only so far.
    const qint64 allowed = qMax<qint64>(qint64(stat.comp_size) * m_limits.maximumRatio, 64 * 1024);
    // With the default ratio of 200, 100 stored bytes give 20,000, so the floor of 65,536 applies,
    // while 1,000 stored bytes allow 200,000. The fixed limit for one entry applies besides.
    if (stat.size > zip_uint64_t(m_limits.maximumEntryBytes) || qint64(stat.size) > allowed)
        return refuse("The archive entry “%1” is too large.");
    zip_file_t* file = zip_fopen_index(m_archive, zip_uint64_t(index), 0);
    if (!file)
        return refuse("The archive entry “%1” cannot be read.");
    QByteArray contents;
    contents.resize(qsizetype(stat.size));
    zip_int64_t total = 0;
    // Reading goes on after the declared size is filled, then into `probe`. If 5,000 declared
    // bytes arrive in one read, the next has no room left: 0 ends the loop, and anything more
    // means the entry is longer than declared.
    while (true) {
        char probe[4096];
        const zip_int64_t room = zip_int64_t(stat.size) - total;
        char* target = room > 0 ? contents.data() + total : probe;
        const zip_int64_t read = zip_fread(file, target, zip_uint64_t(room > 0 ? room : zip_int64_t(sizeof probe)));
        if (read < 0) {
            zip_fclose(file);
            return refuse("The archive entry “%1” is damaged.");
        }
        if (read == 0)
            break;
        if (room <= 0) {
            // More than the entry declares.
            zip_fclose(file);
            return refuse("The archive entry “%1” is damaged.");
        }
        total += read;
    }
    zip_fclose(file);
    // The stream ended before the declared size was reached, so the tail of the array was never
    // filled.
    if (total != zip_int64_t(stat.size))
        return refuse("The archive entry “%1” is damaged.");
    return contents;
}

QByteArray zipDataWithEntries(const QList<std::pair<QString, QByteArray>>& entries, QString* error)
{
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &zipError);
    if (!buffer) {
        zip_error_fini(&zipError);
        fail(error, platform::localizedString("The archive cannot be made."));
        return {};
    }
    // Takes a second reference, because closing the archive gives up its own and the finished
    // bytes are read from the buffer afterwards.
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &zipError);
    zip_error_fini(&zipError);
    auto giveUp = [&]() {
        if (archive)
            zip_discard(archive);
        zip_source_free(buffer);
        fail(error, platform::localizedString("The archive cannot be made."));
        return QByteArray();
    };
    if (!archive)
        return giveUp();
    for (const auto& [name, contents] : entries) {
        // Refers to the caller's bytes without copying them. They are read when the archive is
        // closed, so `entries` must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, contents.constData(), zip_uint64_t(contents.size()), 0);
        if (!source)
            return giveUp();
        // Adds without overwriting, so a name given twice fails and the whole archive is given up.
        // On success the archive takes over the source.
        const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return giveUp();
        }
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
    }
    // Closing writes the archive into the buffer, which the contents must outlive.
    if (zip_close(archive) != 0)
        return giveUp();
    archive = nullptr;
    QByteArray result;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
        result.resize(qsizetype(stat.size));
        const zip_int64_t read = zip_source_read(buffer, result.data(), stat.size);
        zip_source_close(buffer);
        if (read != zip_int64_t(stat.size))
            result.clear();
    }
    zip_source_free(buffer);
    // The failed steps since closing all leave the result empty, so one check reports them.
    if (result.isEmpty())
        fail(error, platform::localizedString("The archive cannot be made."));
    return result;
}

} // namespace platform
