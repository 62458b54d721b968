/*
 * Parses vCard bytes into contacts and presents a folder of such files as an address book. The
 * text is unfolded into logical lines, each line is cut at its first unquoted colon, and the
 * property name decides which field of the open card the raw value fills; escapes are undone last,
 * once separators have been found. A structural error discards the whole data, not just the card
 * at fault. The store parses the folder again at every call and keeps only the list of left-out
 * files between calls.
 */
#include "platform/Contacts.h"

#include "platform/Localization.h"
#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

bool fail(QString* error, const char* reason)
{
    // Callers may pass a null error when they only need the empty result.
    if (error)
        *error = localizedString(reason);
    return false;
}

// Physical lines joined where a line begins with a space or a tab (the
// folding of RFC 6350, which 2.1 and 3.0 share).
QStringList unfoldedLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype length = text.size();
    // Runs once more when start equals length, so empty text and text ending in a line break both
    // give a final empty line; the parser skips blank lines.
    while (start <= length) {
        qsizetype end = start;
        while (end < length && text.at(end) != QLatin1Char('\r') && text.at(end) != QLatin1Char('\n'))
            ++end;
        const QStringView line = QStringView(text).mid(start, end - start);
        // Only the one leading blank is dropped: "FN:Jo" followed by " hn" becomes "FN:John". A
        // blank at the very start of the text has no line to join and stays as it is.
        if (!lines.isEmpty() && !line.isEmpty() && (line.front() == QLatin1Char(' ') || line.front() == QLatin1Char('\t')))
            lines.last().append(line.mid(1));
        else
            lines.append(line.toString());
        // CR LF counts as one line end. Taken as two, it would put an empty line after each
        // property, and a folded continuation would be joined to that instead of to its property.
        if (end < length && text.at(end) == QLatin1Char('\r') && end + 1 < length && text.at(end + 1) == QLatin1Char('\n'))
            ++end;
        start = end + 1;
    }
    return lines;
}

// The index of the colon that ends the name and parameters; quoted parameter
// values may hold colons. -1 for none.
qsizetype valueSeparator(const QString& line)
{
    bool quoted = false;
    for (qsizetype index = 0; index < line.size(); ++index) {
        const QChar c = line.at(index);
        // In TEL;X="a:b":5 the colon at index 8 lies between quotes, so the result is 11. A quote
        // that is never closed hides every later colon and gives -1.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(':') && !quoted)
            return index;
    }
    return -1;
}

// The property's name without group and parameters, upper-cased.
QString propertyName(QStringView head)
{
    // Parameters are cut off before the group is looked for, so a dot inside a parameter cannot be
    // mistaken for the group's. "item1.EMAIL;type=work" gives "EMAIL".
    const qsizetype parameters = head.indexOf(QLatin1Char(';'));
    QStringView name = parameters < 0 ? head : head.left(parameters);
    const qsizetype group = name.lastIndexOf(QLatin1Char('.'));
    if (group >= 0)
        name = name.mid(group + 1);
    return name.trimmed().toString().toUpper();
}

// Undoes the backslash escapes of a single value. It must run after splitUnescaped, since
// afterwards an escaped separator looks like a real one.
QString unescapedValue(QStringView value)
{
    QString text;
    text.reserve(value.size());
    for (qsizetype index = 0; index < value.size(); ++index) {
        const QChar c = value.at(index);
        // A backslash that ends the value has nothing to escape and is kept.
        if (c != QLatin1Char('\\') || index + 1 == value.size()) {
            text.append(c);
            continue;
        }
        const QChar next = value.at(++index);
        // An escaped n or N is a line break; any other escaped character stands for itself, so
        // "a\,b" gives "a,b".
        text.append(next == QLatin1Char('n') || next == QLatin1Char('N') ? QChar(QLatin1Char('\n')) : next);
    }
    return text;
}

// The raw value cut at the separators that no backslash escapes; the
// escapes stay for unescapedValue.
QList<QStringView> splitUnescaped(QStringView value, QChar separator)
{
    QList<QStringView> parts;
    qsizetype start = 0;
    for (qsizetype index = 0; index < value.size(); ++index) {
        // Steps over the escaped character as well, so "a\;b;c" is cut into "a\;b" and "c".
        if (value.at(index) == QLatin1Char('\\'))
            ++index;
        else if (value.at(index) == separator) {
            parts.append(value.mid(start, index - start));
            start = index + 1;
        }
    }
    // The rest after the last separator is added even when empty, so the list has at least one
    // part. The parts are views into the caller's text and must not outlive it.
    parts.append(value.mid(start));
    return parts;
}

// A name from N (family; given; additional; prefixes; suffixes), in the
// order it is spoken: prefixes, given, additional, family, suffixes. Each
// part may list several values.
QString nameFromParts(QStringView value)
{
    const QList<QStringView> parts = splitUnescaped(value, QLatin1Char(';'));
    QStringList words;
    // The numbers are positions in N: "Doe;Jane;Q;Dr;" gives "Dr Jane Q Doe". A card may stop
    // early, so positions past the end are skipped.
    for (const int part : {3, 1, 2, 0, 4}) {
        if (part >= parts.size())
            continue;
        for (const QStringView listed : splitUnescaped(parts.at(part), QLatin1Char(','))) {
            // simplified() also turns an escaped line break into a single space, keeping the name
            // on one line.
            const QString word = unescapedValue(listed).simplified();
            if (!word.isEmpty())
                words.append(word);
        }
    }
    return words.join(QLatin1Char(' '));
}

// The parameters after the property's name, upper-cased ("ENCODING=B").
QStringList propertyParameters(QStringView head)
{
    QStringList parameters;
    const QList<QStringView> parts = head.split(QLatin1Char(';'));
    for (qsizetype index = 1; index < parts.size(); ++index)
        parameters.append(parts.at(index).trimmed().toString().toUpper());
    return parameters;
}

// Decodes strictly: one bad character refuses the whole text, and an empty result counts as a
// failure too.
std::optional<QByteArray> base64Bytes(QStringView text)
{
    QByteArray packed;
    packed.reserve(text.size());
    // White space left over from folding is dropped. A character beyond ASCII becomes '!', which
    // is outside the base64 alphabet and stops the decoding; cut to its low byte instead, U+0141
    // would pass as 'A'.
    for (const QChar c : text)
        if (!c.isSpace())
            packed.append(char(c.unicode() < 128 ? c.unicode() : '!'));
    auto decoded = QByteArray::fromBase64Encoding(packed, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    return decoded.decoded;
}

// PHOTO's bytes when the card carries them itself: base64 (ENCODING=b or
// BASE64, versions 2.1 and 3.0) or a data: URI (4.0). A link to elsewhere
// is never followed.
QByteArray photoBytes(QStringView head, QStringView value)
{
    value = value.trimmed();
    if (value.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) {
        const qsizetype comma = value.indexOf(QLatin1Char(','));
        if (comma < 0)
            return {};
        // Some writers escape the comma as vCard text.
        QStringView media = value.mid(5, comma - 5);
        // Left in place, the backslash would make the media part end in ";base64\" and miss the
        // test for base64 below.
        if (media.endsWith(QLatin1Char('\\')))
            media.chop(1);
        const QStringView payload = value.mid(comma + 1);
        if (media.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive))
            return base64Bytes(payload).value_or(QByteArray());
        // A data: URI not marked as base64 carries its bytes percent-encoded.
        return QByteArray::fromPercentEncoding(payload.toUtf8());
    }
    // The parameters come upper-cased, so "encoding=b" matches as well. Without one of these marks
    // the value is taken for a link and gives no bytes.
    for (const QString& parameter : propertyParameters(head)) {
        if (parameter == QLatin1String("ENCODING=B") || parameter == QLatin1String("ENCODING=BASE64")
            || parameter == QLatin1String("BASE64"))
            return base64Bytes(value).value_or(QByteArray());
    }
    return {};
}

} // namespace

// Writes to error only on failure, so the caller should pass it in empty. Empty or blank data is
// no failure: it gives no cards and no error.
QList<Contact> ContactVCardSerialization::contactsWithData(const QByteArray& data, QString* error)
{
    QList<Contact> contacts;
    if (data.size() > kMaximumDataSize) {
        fail(error, "The contact card is too large.");
        return {};
    }
    // Engaged between BEGIN and END. Together with nameOfParts it is all the state carried from
    // one line to the next.
    std::optional<Contact> card;
    QString nameOfParts;
    for (const QString& line : unfoldedLines(QString::fromUtf8(data))) {
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype colon = valueSeparator(line);
        // Zero means that the line starts with the colon and has no name, -1 that it has no colon
        // outside quotes.
        if (colon <= 0) {
            fail(error, "The contact card holds a line that is not a property.");
            return {};
        }
        const QString name = propertyName(QStringView(line).left(colon));
        const QStringView value = QStringView(line).mid(colon + 1);
        // The order of the branches matters: every branch after the one for a missing card
        // dereferences the card. Properties that no branch names are ignored.
        if (name == QLatin1String("BEGIN") && value.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0) {
            if (card) {
                fail(error, "The contact card holds a card inside a card.");
                return {};
            }
            card = Contact();
            nameOfParts.clear();
        } else if (!card) {
            fail(error, "The contact card holds text outside a card.");
            return {};
        } else if (name == QLatin1String("END")
                   && value.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0) {
            // Tested before appending, so card 10000 is still accepted, and the end of card 10001
            // refuses the whole data.
            if (contacts.size() == kMaximumContacts) {
                fail(error, "The contact card holds too many cards.");
                return {};
            }
            // FN wins over N whichever comes first in the card, so the choice has to wait until
            // the end.
            if (card->fullName.isEmpty())
                card->fullName = nameOfParts;
            contacts.append(*card);
            card.reset();
        } else if (name == QLatin1String("FN")) {
            // The first FN that is not empty is kept; later ones are ignored.
            if (card->fullName.isEmpty())
                card->fullName = unescapedValue(value).trimmed();
        } else if (name == QLatin1String("N")) {
            if (nameOfParts.isEmpty())
                nameOfParts = nameFromParts(value);
        } else if (name == QLatin1String("PHOTO")) {
            // A link leaves the bytes empty, so a later PHOTO with inline data can still fill
            // them.
            if (card->photoData.isEmpty())
                card->photoData = photoBytes(QStringView(line).left(colon), value);
        } else if (name == QLatin1String("X-ABUID")) {
            // The address book's own identifier wins over the card's UID.
            card->cardIdentifier = unescapedValue(value).trimmed();
        } else if (name == QLatin1String("UID")) {
            if (card->cardIdentifier.isEmpty())
                card->cardIdentifier = unescapedValue(value).trimmed();
        } else if (name == QLatin1String("EMAIL")) {
            const QString address = unescapedValue(value).trimmed();
            if (!address.isEmpty())
                card->emailAddresses.append(address);
        }
    }
    if (card) {
        fail(error, "The contact card ends inside a card.");
        return {};
    }
    return contacts;
}

} // namespace platform

// --- calendar and contact stores ---
namespace platform {

namespace {

const QString kContactsLogTag = QStringLiteral("Contacts");

} // namespace

QString FileContactStore::defaultContactsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Tavlo/Contacts");
}

FileContactStore::FileContactStore(const QString& folder)
    : m_folder(QDir::cleanPath(folder))
{
}

// Although const, this replaces m_damagedFiles, so damagedFiles() describes the latest reading,
// including one started by a lookup.
QList<Contact> FileContactStore::contactsInDefaultContainer() const
{
    QStringList damaged;
    QList<Contact> contacts;
    // Sorting by name keeps the order of contacts steady and settles which files fall beyond the
    // limits. A folder that does not exist gives no files and no report.
    const QFileInfoList files = QDir(m_folder).entryInfoList({QStringLiteral("*.vcf"), QStringLiteral("*.vcard")},
                                                             QDir::Files | QDir::Readable, QDir::Name);
    int read = 0;
    for (const QFileInfo& file : files) {
        // File 5001 and those after it are not opened, but each is still listed as left out.
        if (++read > kMaximumFiles || contacts.size() >= kMaximumStoreContacts) {
            damaged << localizedString("%1: more contacts than Tavlo reads.").arg(file.fileName());
            continue;
        }
        QString reason;
        QByteArray data;
        QFile input(file.filePath());
        // The size check avoids opening a file that is too large. Reading one byte past the bound
        // lets the parser also refuse a file that has grown since its size was taken.
        if (file.size() > ContactVCardSerialization::kMaximumDataSize)
            reason = localizedString("The contact card is too large.");
        else if (!input.open(QIODevice::ReadOnly))
            reason = localizedString("The file cannot be read.");
        else
            data = input.read(ContactVCardSerialization::kMaximumDataSize + 1);
        QList<Contact> cards;
        if (reason.isEmpty())
            cards = ContactVCardSerialization::contactsWithData(data, &reason);
        // A file without any card gives no error from the parser but is reported here all the
        // same.
        if (!reason.isEmpty() || cards.isEmpty()) {
            damaged << QStringLiteral("%1: %2").arg(
                file.fileName(), reason.isEmpty() ? localizedString("The file holds no contact card.") : reason);
            continue;
        }
        // The limit can fall inside a file: with 49998 contacts already read, a file of five cards
        // adds two.
        for (qsizetype index = 0; index < cards.size() && contacts.size() < kMaximumStoreContacts; ++index) {
            Contact contact = cards.at(index);
            // Cards are counted from 1, so the second card of "a.vcf" without its own identifier
            // becomes "a.vcf:2". Such an identifier changes when the file is renamed or its cards
            // are reordered.
            contact.identifier = contact.cardIdentifier.isEmpty()
                                     ? QStringLiteral("%1:%2").arg(file.fileName()).arg(index + 1)
                                     : contact.cardIdentifier;
            contacts.append(contact);
        }
    }
    // Reported once per change of what is damaged, not at every reading.
    if (damaged != m_damagedFiles)
        for (const QString& line : damaged)
            logLine(kContactsLogTag, localizedString("Skipped contacts %1").arg(line));
    // Stored only now because the comparison above needs the list of the previous reading.
    m_damagedFiles = damaged;
    return contacts;
}

// Reads the whole folder for each lookup. When several cards share an identifier, the first in
// file name order wins.
std::optional<Contact> FileContactStore::unifiedContactWithIdentifier(const QString& identifier) const
{
    if (identifier.isEmpty())
        return std::nullopt;
    for (const Contact& contact : contactsInDefaultContainer())
        if (contact.identifier == identifier)
            return contact;
    return std::nullopt;
}

} // namespace platform
// --- end of calendar and contact stores ---
