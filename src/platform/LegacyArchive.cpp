/*
 * Reads and writes typed-stream archives whose root is a dictionary of strings and attributed
 * strings. The reader makes one pass: a head byte is fetched and handed to the method that decodes
 * what follows it. Objects, classes and C strings are numbered in one table and raw byte strings
 * in another, in the order they are met, and later references count on that order. Once the whole
 * root is walked, its entries are checked and converted. The first failure sets the message and
 * unwinds the pass. The writer repeats the same numbering with counters.
 */
#include "platform/LegacyArchive.h"

#include <QList>
#include <QStringDecoder>

#include <cstring>
#include <limits>

namespace platform {

namespace {

// Head bytes: values from -128 to -111 are tags, the rest stand for
// themselves; reference numbers start right after the tags.
constexpr qint8 kTagInteger2 = -127;
constexpr qint8 kTagInteger4 = -126;
constexpr qint8 kTagFloatingPoint = -125;
constexpr qint8 kTagNew = -124;
constexpr qint8 kTagNil = -123;
constexpr qint8 kTagEndOfObject = -122;
// The whole range is reserved: a head inside it that has no constant here is refused as an unknown
// tag instead of being read as a number.
constexpr int kFirstTag = -128;
constexpr int kLastTag = -111;
// Works out to -110, so a reference to item 0 is the single byte -110 and item 1 is -109. Item 237
// is 127, the last that fits one byte; item 238 needs the two-byte form.
constexpr qint64 kFirstReferenceNumber = kLastTag + 1;

constexpr char kStreamerVersion = 4;
constexpr int kSystemVersion = 1000;
const QByteArray kLittleEndianSignature = QByteArrayLiteral("streamtyped");
const QByteArray kBigEndianSignature = QByteArrayLiteral("typedstream");

// Type encodings may nest structs and arrays this deep.
constexpr int kMaxTypeNesting = 16;

bool isTag(qint8 head)
{
    return head >= kFirstTag && head <= kLastTag;
}

bool isClassNamed(const QByteArray& name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names) {
        if (name == candidate)
            return true;
    }
    return false;
}

// Other also describes an object whose contents are still being read, since the kind is set after
// they have been decoded.
enum class ObjectKind {
    Other,
    String,
    AttributedString,
    Dictionary,
};

// What the shared object table holds: objects, classes and C strings share
// one numbering.
struct SharedEntry {
    enum class Type { CString, Class, Object };
    static SharedEntry ofType(Type type)
    {
        SharedEntry entry;
        entry.type = type;
        return entry;
    }
    Type type = Type::Object;
    QByteArray className;        // classes
    ObjectKind kind = ObjectKind::Other;
    // An object enters the table before its contents, so something nested in it can refer back to
    // it. This flag tells such a half-read object from a finished one.
    bool complete = false;       // objects: read to their end
    QString text;                // strings and attributed strings
    QList<QPair<int, int>> entries; // dictionaries: key and value object numbers (-1 nil)
};

// Serves a single read(): position, tables and counters start fresh and are not reset.
class Reader {
public:
    explicit Reader(const QByteArray& data) : m_data(data) {}

    std::optional<LegacyArchiveStringDictionary> read();
    QString error() const { return m_error; }

private:
    // Keeps the first message, which is the closest to the cause, and answers false so that
    // callers can return the call itself.
    bool fail(const QString& message)
    {
        if (m_error.isEmpty())
            m_error = message;
        return false;
    }
    // Bounds the work separately from the size of the data, because some types, such as an array
    // of "!", take no bytes however many elements they declare.
    bool spend()
    {
        if (++m_values > kMaxLegacyArchiveValues)
            return fail(QStringLiteral("The archive holds too many values."));
        return true;
    }

    bool rawBytes(qsizetype count, QByteArray* out);
    bool head(qint8* out);
    bool peekHead(qint8* out) const;
    bool integer(qint8 head, bool isSigned, qint64* out);
    bool floating(qint8 head, int size, double* out);
    bool unsharedString(qint8 head, std::optional<QByteArray>* out);
    bool sharedString(qint8 head, std::optional<QByteArray>* out);
    bool reference(qint8 head, SharedEntry::Type type, int* index);
    bool cString(qint8 head);
    bool classChain(qint8 head, int* index);
    bool object(qint8 head, int* index);
    bool objectContents(int index, const QByteArray& className);
    bool typeEncodings(qint8 head, QList<QByteArray>* types);
    bool value(const QByteArray& type, int nesting);
    bool oneObjectGroup(int* index);
    bool expectGroup(const char* encoding, QList<QByteArray>* types = nullptr);
    bool addShared(SharedEntry entry, int* index);

    // A reference, not a copy: the bytes must outlive the reader.
    const QByteArray& m_data;
    qsizetype m_position = 0;
    bool m_bigEndian = false;
    // Byte strings by number: type encodings, class names and the contents of C strings. This
    // numbering is separate from that of m_shared.
    QList<QByteArray> m_strings;
    QList<SharedEntry> m_shared;
    int m_depth = 0;
    qint64 m_values = 0;
    QString m_error;
};

// Compares with the bytes that remain instead of adding count to the position, so a huge count
// cannot overflow. A null `out` skips the bytes.
bool Reader::rawBytes(qsizetype count, QByteArray* out)
{
    if (count < 0 || count > m_data.size() - m_position)
        return fail(QStringLiteral("The archive ends too early."));
    if (out)
        *out = m_data.mid(m_position, count);
    m_position += count;
    return true;
}

bool Reader::head(qint8* out)
{
    if (m_position >= m_data.size())
        return fail(QStringLiteral("The archive ends too early."));
    *out = qint8(m_data.at(m_position++));
    return true;
}

// Looks without consuming and sets no error, so a caller can leave the head for the method that
// decodes it.
bool Reader::peekHead(qint8* out) const
{
    if (m_position >= m_data.size())
        return false;
    *out = qint8(m_data.at(m_position));
    return true;
}

// Decodes an integer whose head was already read. An untagged head is the value itself: -1 gives
// -1 when signed and 255 when unsigned. A tag announces two or four bytes in the archive's byte
// order.
bool Reader::integer(qint8 head, bool isSigned, qint64* out)
{
    if (!isTag(head)) {
        *out = isSigned ? qint64(head) : qint64(quint8(head));
        return true;
    }
    const int size = head == kTagInteger2 ? 2 : head == kTagInteger4 ? 4 : 0;
    if (size == 0)
        return fail(QStringLiteral("An integer has an unknown tag."));
    QByteArray bytes;
    if (!rawBytes(size, &bytes))
        return false;
    quint32 raw = 0;
    for (int i = 0; i < size; ++i) {
        // Picks the most significant byte first in either order. Little-endian E8 03 is taken as
        // 03, then E8, giving 0x03E8, which is 1000.
        const int at = m_bigEndian ? i : size - 1 - i;
        raw = (raw << 8) | quint8(bytes.at(at));
    }
    // Going through the type of the stored width restores the sign: two bytes FF FF are -1 when
    // signed and 65535 when unsigned.
    if (size == 2)
        *out = isSigned ? qint64(qint16(raw)) : qint64(quint16(raw));
    else
        *out = isSigned ? qint64(qint32(raw)) : qint64(raw);
    return true;
}

bool Reader::floating(qint8 head, int size, double* out)
{
    // A floating-point value may be stored in integer form, so head 3 alone reads as 3.0.
    if (head != kTagFloatingPoint) {
        qint64 whole = 0;
        if (!integer(head, true, &whole))
            return false;
        *out = double(whole);
        return true;
    }
    QByteArray bytes;
    if (!rawBytes(size, &bytes))
        return false;
    quint64 raw = 0;
    for (int i = 0; i < size; ++i) {
        const int at = m_bigEndian ? i : size - 1 - i;
        raw = (raw << 8) | quint8(bytes.at(at));
    }
    if (size == 4) {
        const quint32 narrow = quint32(raw);
        float single = 0;
        // Copies the bit pattern; a pointer cast would break the aliasing rules.
        std::memcpy(&single, &narrow, sizeof single);
        *out = single;
    } else {
        std::memcpy(out, &raw, sizeof *out);
    }
    return true;
}

// Reads a length and that many bytes, and enters nothing in a table. Nil gives no value, which
// stays distinct from a string of length zero. An excessive length fails in rawBytes before
// anything is copied.
bool Reader::unsharedString(qint8 head, std::optional<QByteArray>* out)
{
    if (head == kTagNil) {
        *out = std::nullopt;
        return true;
    }
    qint64 length = 0;
    if (!integer(head, false, &length))
        return false;
    QByteArray bytes;
    if (!rawBytes(qsizetype(length), &bytes))
        return false;
    *out = bytes;
    return true;
}

// Reads a byte string that is either new or a reference. A new one takes the next number in
// m_strings, and a later head of -110 means the first of them again.
bool Reader::sharedString(qint8 head, std::optional<QByteArray>* out)
{
    if (head == kTagNil) {
        *out = std::nullopt;
        return true;
    }
    if (head == kTagNew) {
        qint8 next = 0;
        if (!this->head(&next) || !unsharedString(next, out))
            return false;
        // Keeps nil out of the table, so a reference that resolves yields real bytes.
        if (!*out)
            return fail(QStringLiteral("A shared string is nil."));
        if (m_strings.size() >= kMaxLegacyArchiveObjects)
            return fail(QStringLiteral("The archive holds too many strings."));
        m_strings.append(**out);
        return true;
    }
    qint64 number = 0;
    if (!integer(head, true, &number))
        return false;
    const qint64 index = number - kFirstReferenceNumber;
    if (index < 0 || index >= m_strings.size())
        return fail(QStringLiteral("A shared string refers to nothing."));
    *out = m_strings.at(qsizetype(index));
    return true;
}

// The entry's position is its number, so entries must be added in the order the archive introduces
// them and are never removed.
bool Reader::addShared(SharedEntry entry, int* index)
{
    if (m_shared.size() >= kMaxLegacyArchiveObjects)
        return fail(QStringLiteral("The archive holds too many objects."));
    *index = int(m_shared.size());
    m_shared.append(std::move(entry));
    return true;
}

// Resolves a number in the shared table and insists on the expected type. Since classes, objects
// and C strings share the numbering, a valid number may still name the wrong sort of entry.
bool Reader::reference(qint8 head, SharedEntry::Type type, int* index)
{
    qint64 number = 0;
    if (!integer(head, true, &number))
        return false;
    const qint64 found = number - kFirstReferenceNumber;
    if (found < 0 || found >= m_shared.size() || m_shared.at(qsizetype(found)).type != type)
        return fail(QStringLiteral("A reference points to nothing of its kind."));
    *index = int(found);
    return true;
}

// A new C string uses both tables: its bytes go through sharedString and the string itself takes a
// shared number. The entry carries no text; it is there to keep later reference numbers right.
bool Reader::cString(qint8 head)
{
    if (head == kTagNil)
        return true;
    if (head != kTagNew) {
        int index = 0;
        return reference(head, SharedEntry::Type::CString, &index);
    }
    qint8 next = 0;
    std::optional<QByteArray> contents;
    if (!this->head(&next) || !sharedString(next, &contents))
        return false;
    if (!contents)
        return fail(QStringLiteral("A C string is nil."));
    int index = 0;
    return addShared(SharedEntry::ofType(SharedEntry::Type::CString), &index);
}

// A class is stored with its superclasses up to one seen before (a
// reference) or the root (nil); `index` is the first class's number.
bool Reader::classChain(qint8 head, int* index)
{
    *index = -1;
    // Each turn reads name and version, adds the class, then fetches the head of its superclass.
    // New NSString, new NSObject, nil adds two entries and answers the number of NSString.
    while (head == kTagNew) {
        if (!spend())
            return false;
        qint8 next = 0;
        std::optional<QByteArray> name;
        if (!this->head(&next) || !sharedString(next, &name))
            return false;
        if (!name)
            return fail(QStringLiteral("A class has no name."));
        qint64 version = 0;
        if (!this->head(&next) || !integer(next, true, &version))
            return false;
        SharedEntry entry = SharedEntry::ofType(SharedEntry::Type::Class);
        entry.className = *name;
        int added = 0;
        if (!addShared(std::move(entry), &added))
            return false;
        // Superclasses are numbered too, but the answer stays with the first class of the chain.
        if (*index < 0)
            *index = added;
        if (!this->head(&head))
            return false;
    }
    // Nil straight away leaves the index at -1, which object() refuses as an object without a
    // class.
    if (head == kTagNil)
        return true;
    int superclass = 0;
    if (!reference(head, SharedEntry::Type::Class, &superclass))
        return false;
    // The chain was a bare reference, so the class referred to is itself the answer.
    if (*index < 0)
        *index = superclass;
    return true;
}

// The end of the one type that starts at `position` (a struct or an array
// with what it holds); -1 when the encoding is not one this format stores.
int endOfType(const QByteArray& all, int position, int nesting)
{
    // The nesting limit bounds the recursion on an encoding of many opening brackets.
    if (nesting > kMaxTypeNesting || position >= all.size())
        return -1;
    const char first = all.at(position++);
    if (std::strchr("cCsSiIlLqQfdB*%:+#@!", first))
        return position;
    // An array is "[", a count, one element type and "]", as in "[12c]"; "[c]" has no count and is
    // refused.
    if (first == '[') {
        const int digits = position;
        while (position < all.size() && all.at(position) >= '0' && all.at(position) <= '9')
            ++position;
        if (position == digits)
            return -1;
        position = endOfType(all, position, nesting + 1);
        if (position < 0 || position >= all.size() || all.at(position) != ']')
            return -1;
        return position + 1;
    }
    // A struct is "{name=fields}" or just "{name}". In "{P=ff}" the name is skipped up to "=",
    // then the two f types are stepped over until "}".
    if (first == '{') {
        while (position < all.size() && all.at(position) != '=' && all.at(position) != '}')
            ++position;
        if (position >= all.size())
            return -1;
        if (all.at(position++) == '}')
            return position;
        while (position < all.size() && all.at(position) != '}') {
            position = endOfType(all, position, nesting + 1);
            if (position < 0)
                return -1;
        }
        return position < all.size() ? position + 1 : -1;
    }
    return -1;
}

// Cuts an encoding into its single types: "iI" gives "i" and "I", and "[4c]@" gives "[4c]" and
// "@". No piece is empty, which value() relies on when it looks at the first character.
bool splitTypes(const QByteArray& all, int nesting, QList<QByteArray>* types)
{
    int position = 0;
    while (position < all.size()) {
        const int end = endOfType(all, position, nesting);
        if (end < 0)
            return false;
        types->append(all.mid(position, end - position));
        position = end;
    }
    return true;
}

// Takes a head that was already read, because the caller may first have to tell it from the
// end-of-object tag.
bool Reader::typeEncodings(qint8 head, QList<QByteArray>* types)
{
    std::optional<QByteArray> encoding;
    if (!sharedString(head, &encoding))
        return false;
    if (!encoding || encoding->isEmpty())
        return fail(QStringLiteral("A group of values has no type."));
    types->clear();
    if (!splitTypes(*encoding, 0, types))
        return fail(QStringLiteral("A type encoding cannot be read."));
    return true;
}

// Steps over one value of the given type and drops it. The walk still matters: it moves the
// position and gives numbers to the strings, classes and objects inside, which later references
// need.
bool Reader::value(const QByteArray& type, int nesting)
{
    if (!spend())
        return false;
    const char first = type.at(0);
    qint8 next = 0;
    switch (first) {
    // These types are one plain byte with no head, so a byte such as -127 is data here and not a
    // tag.
    case 'c':
    case 'C':
    case 'B':
        return rawBytes(1, nullptr);
    case '!':
        return true;
    default:
        break;
    }
    if (first == '[') {
        // Checked when the group's types were split: digits, one type, "]".
        int position = 1;
        qint64 count = 0;
        while (type.at(position) >= '0' && type.at(position) <= '9') {
            count = count * 10 + (type.at(position++) - '0');
            // Tested after each digit, so a long run of digits stops early and cannot overflow the
            // count.
            if (count > m_data.size())
                return fail(QStringLiteral("An array is longer than the archive."));
        }
        // Drops the closing bracket: in "[12c]" the digits end at position 3 and one character,
        // "c", remains.
        const QByteArray element = type.mid(position, type.size() - position - 1);
        // Byte arrays are skipped in one step and so cost one value of the budget, not one per
        // element.
        if (element == "c" || element == "C")
            return rawBytes(qsizetype(count), nullptr);
        for (qint64 i = 0; i < count; ++i) {
            if (!value(element, nesting + 1))
                return false;
        }
        return true;
    }
    if (first == '{') {
        const qsizetype equals = type.indexOf('=');
        // A struct without "=" lists no fields, so it takes no bytes.
        if (equals < 0)
            return true;
        QList<QByteArray> fields;
        // Takes the text between "=" and the final "}": for "{P=ff}" that is two characters from
        // position 3.
        if (!splitTypes(type.mid(equals + 1, type.size() - equals - 2), nesting + 1, &fields))
            return fail(QStringLiteral("A type encoding cannot be read."));
        for (const QByteArray& field : fields) {
            if (!value(field, nesting + 1))
                return false;
        }
        return true;
    }
    // The types left from here on begin with a head byte; the ones handled above do not, so it
    // must not be read earlier.
    if (!head(&next))
        return false;
    qint64 whole = 0;
    double real = 0;
    std::optional<QByteArray> bytes;
    int index = 0;
    switch (first) {
    case 's':
    case 'i':
    case 'l':
    case 'q':
        return integer(next, true, &whole);
    case 'S':
    case 'I':
    case 'L':
    case 'Q':
        return integer(next, false, &whole);
    case 'f':
        return floating(next, 4, &real);
    case 'd':
        return floating(next, 8, &real);
    case '*':
        return cString(next);
    case '%':
    case ':':
        return sharedString(next, &bytes);
    case '+':
        return unsharedString(next, &bytes);
    case '#':
        return classChain(next, &index);
    case '@':
        return object(next, &index);
    default:
        return fail(QStringLiteral("A value has an unknown type."));
    }
}

// Reads a group's encoding and demands an exact match, leaving the position at the first value.
// Joining the split types gives the encoding back, so "iI" can be compared as a whole.
bool Reader::expectGroup(const char* encoding, QList<QByteArray>* types)
{
    qint8 next = 0;
    QList<QByteArray> found;
    if (!head(&next) || !typeEncodings(next, &found))
        return false;
    QByteArray joined;
    for (const QByteArray& type : found)
        joined += type;
    if (joined != encoding)
        return fail(QStringLiteral("A value has another type than its class stores."));
    if (types)
        *types = found;
    return true;
}

// Reads a group holding a single object and answers its number, or -1 for nil, which the caller
// has to check for.
bool Reader::oneObjectGroup(int* index)
{
    if (!expectGroup("@"))
        return false;
    qint8 next = 0;
    return head(&next) && object(next, index);
}

bool Reader::object(qint8 head, int* index)
{
    *index = -1;
    if (head == kTagNil)
        return true;
    // May name an object that is still being read, so users of the number look at its kind or its
    // complete flag.
    if (head != kTagNew)
        return reference(head, SharedEntry::Type::Object, index);
    // Objects nest through recursive calls, so this limit protects the stack. The counter is
    // lowered on success alone, which is enough because a failure ends the whole read.
    if (++m_depth > kMaxLegacyArchiveDepth)
        return fail(QStringLiteral("The archive nests objects too deeply."));
    // The object takes its number before its class does: for a first object that is 0, with its
    // new classes following as 1 and 2. Another order would shift every later reference.
    if (!spend() || !addShared(SharedEntry::ofType(SharedEntry::Type::Object), index))
        return false;
    qint8 next = 0;
    int classIndex = -1;
    if (!this->head(&next) || !classChain(next, &classIndex))
        return false;
    if (classIndex < 0)
        return fail(QStringLiteral("An object has no class."));
    // A copy, because reading the contents appends to m_shared and may move its entries.
    const QByteArray className = m_shared.at(classIndex).className;
    if (!objectContents(*index, className))
        return false;
    m_shared[*index].complete = true;
    --m_depth;
    return true;
}

// Decodes the contents by exact class name and stores the result in the object's entry. The known
// classes must hold precisely the expected groups; an object of another class is walked group by
// group. Each way out with success has consumed the end tag.
bool Reader::objectContents(int index, const QByteArray& className)
{
    qint8 next = 0;
    if (isClassNamed(className, {"NSString", "NSMutableString"})) {
        if (!expectGroup("+") || !this->head(&next))
            return false;
        std::optional<QByteArray> bytes;
        if (!unsharedString(next, &bytes))
            return false;
        if (!bytes)
            return fail(QStringLiteral("A string has no bytes."));
        // Stateless decoding reports a sequence cut off at the end as an error instead of keeping
        // it for a further call.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(*bytes);
        if (decoder.hasError())
            return fail(QStringLiteral("A string is not UTF-8."));
        m_shared[index].kind = ObjectKind::String;
        m_shared[index].text = std::move(text);
    } else if (isClassNamed(className, {"NSAttributedString", "NSMutableAttributedString"})) {
        int string = -1;
        if (!oneObjectGroup(&string))
            return false;
        // The three tests refuse nil, an object of another kind and a string not yet read to its
        // end.
        if (string < 0 || m_shared.at(string).kind != ObjectKind::String || !m_shared.at(string).complete)
            return fail(QStringLiteral("An attributed string has no string."));
        const QString text = m_shared.at(string).text;
        qint64 covered = 0;
        qint64 dictionaries = 0;
        // Peeking leaves the end tag for the common check below, which also reports data that ends
        // here.
        while (peekHead(&next) && next != kTagEndOfObject) {
            QList<QByteArray> types;
            if (!expectGroup("iI", &types))
                return false;
            qint64 attributes = 0;
            qint64 length = 0;
            if (!this->head(&next) || !integer(next, true, &attributes) || !this->head(&next)
                || !integer(next, false, &length))
                return false;
            covered += length;
            // Runs number their attributes from 1, and a number may be at most one above those
            // seen. With the text "Hello", runs (1, 3) and (2, 2) cover 3 and then 5 units; a
            // further (1, 1) would make 6 and fail.
            if (attributes < 1 || attributes > dictionaries + 1 || covered > text.size())
                return fail(QStringLiteral("The runs of an attributed string do not fit its text."));
            // The first use of a number is followed by its dictionary; a later run with the same
            // number has none. The dictionary is read to stay in step, and its contents do not
            // reach the result.
            if (attributes == dictionaries + 1) {
                int dictionary = -1;
                if (!oneObjectGroup(&dictionary))
                    return false;
                if (dictionary < 0 || m_shared.at(dictionary).kind != ObjectKind::Dictionary)
                    return fail(QStringLiteral("An attributed string has no attributes."));
                ++dictionaries;
            }
        }
        m_shared[index].kind = ObjectKind::AttributedString;
        m_shared[index].text = text;
    } else if (isClassNamed(className, {"NSDictionary", "NSMutableDictionary"})) {
        if (!expectGroup("i") || !this->head(&next))
            return false;
        qint64 count = 0;
        if (!integer(next, true, &count))
            return false;
        // An entry takes at least one byte, so a count above the remaining bytes cannot be met and
        // is refused before the loop.
        if (count < 0 || count > m_data.size() - m_position)
            return fail(QStringLiteral("A dictionary holds more entries than the archive."));
        QList<QPair<int, int>> entries;
        for (qint64 i = 0; i < count; ++i) {
            int key = -1;
            int value = -1;
            // Key and value come in turn, each as its own one-object group. Nil passes here as -1
            // and is refused later if this is the root.
            if (!oneObjectGroup(&key) || !oneObjectGroup(&value))
                return false;
            entries.append({key, value});
        }
        // Set after all entries are read, so a dictionary that contains itself does not yet count
        // as one while it is being walked.
        m_shared[index].kind = ObjectKind::Dictionary;
        m_shared[index].entries = std::move(entries);
    } else {
        // Walked as data only: typed groups up to the object's end.
        while (true) {
            if (!this->head(&next))
                return false;
            // This branch meets the end tag itself and must return, or the check after the
            // branches would look for a second one.
            if (next == kTagEndOfObject)
                return true;
            QList<QByteArray> types;
            if (!typeEncodings(next, &types))
                return false;
            for (const QByteArray& type : types) {
                if (!value(type, 0))
                    return false;
            }
        }
    }
    if (!this->head(&next))
        return false;
    if (next != kTagEndOfObject)
        return fail(QStringLiteral("An object holds more than its class stores."));
    return true;
}

std::optional<LegacyArchiveStringDictionary> Reader::read()
{
    if (m_data.size() > kMaxLegacyArchiveBytes) {
        fail(QStringLiteral("The archive is too large."));
        return std::nullopt;
    }
    QByteArray header;
    if (!rawBytes(2, &header))
        return std::nullopt;
    // Both signatures have eleven characters, so one length check serves both byte orders.
    if (header.at(0) != kStreamerVersion || header.at(1) != kLittleEndianSignature.size()) {
        fail(QStringLiteral("The data is not a typed stream."));
        return std::nullopt;
    }
    QByteArray signature;
    if (!rawBytes(kLittleEndianSignature.size(), &signature))
        return std::nullopt;
    if (signature == kBigEndianSignature) {
        // Must be set before the system version is read, the first integer that may span several
        // bytes. In little-endian form 1000 is 81 E8 03.
        m_bigEndian = true;
    } else if (signature != kLittleEndianSignature) {
        fail(QStringLiteral("The data is not a typed stream."));
        return std::nullopt;
    }
    qint8 next = 0;
    qint64 system = 0;
    if (!head(&next) || !integer(next, false, &system))
        return std::nullopt;
    if (system != kSystemVersion) {
        fail(QStringLiteral("The typed stream comes from an unknown system version."));
        return std::nullopt;
    }

    int root = -1;
    if (!oneObjectGroup(&root))
        return std::nullopt;
    // The single root must use up the data, so trailing bytes are an error.
    if (m_position != m_data.size()) {
        fail(QStringLiteral("The archive holds more than one value."));
        return std::nullopt;
    }
    if (root < 0 || m_shared.at(root).kind != ObjectKind::Dictionary) {
        fail(QStringLiteral("The archive holds no dictionary."));
        return std::nullopt;
    }
    LegacyArchiveStringDictionary dictionary;
    // Runs after the complete walk, when the numbers can be looked up safely in a table that no
    // longer grows. One string object may serve several entries through references.
    for (const auto& [key, value] : m_shared.at(root).entries) {
        if (key < 0 || m_shared.at(key).kind != ObjectKind::String || !m_shared.at(key).complete) {
            fail(QStringLiteral("A key of the dictionary is not a string."));
            return std::nullopt;
        }
        if (value < 0 || !m_shared.at(value).complete
            || (m_shared.at(value).kind != ObjectKind::String
                && m_shared.at(value).kind != ObjectKind::AttributedString)) {
            fail(QStringLiteral("A value of the dictionary is not a string."));
            return std::nullopt;
        }
        const QString& name = m_shared.at(key).text;
        // Refused instead of letting the later entry silently replace the earlier one.
        if (dictionary.contains(name)) {
            fail(QStringLiteral("The dictionary holds a key twice."));
            return std::nullopt;
        }
        dictionary.insert(name, LegacyArchiveString{m_shared.at(value).text,
                                                    m_shared.at(value).kind == ObjectKind::AttributedString});
    }
    return dictionary;
}

// Writes what the reader takes, little-endian, sharing type encodings and
// classes as the format does.
class Writer {
public:
    QByteArray write(const LegacyArchiveStringDictionary& dictionary);

private:
    void raw(const QByteArray& bytes) { m_out += bytes; }
    void head(qint8 value) { m_out += char(value); }
    void signedInteger(qint64 value);
    void unsignedInteger(quint64 value);
    void sharedString(const QByteArray& string);
    void typeEncoding(const char* encoding) { sharedString(QByteArray(encoding)); }
    // A new object of the class (with its superclasses when they are new).
    void beginObject(const QList<QPair<QByteArray, int>>& chain);
    void endObject() { head(kTagEndOfObject); }
    void string(const QString& text);
    void attributedString(const QString& text);
    void emptyDictionary();

    QByteArray m_out;
    // A string's position is its reference number, matching the reader's table of byte strings.
    QList<QByteArray> m_strings;
    QMap<QByteArray, int> m_classNumbers;
    // Next free number for objects and classes together; m_classNumbers holds numbers from this
    // same sequence.
    int m_shared = 0;
};

// Uses the shortest form that cannot be mistaken for a tag. 5 is the byte 05, -120 lies among the
// tags and becomes 81 88 FF, and 70000 becomes 82 70 11 01 00.
void Writer::signedInteger(qint64 value)
{
    if (value >= std::numeric_limits<qint8>::min() && value <= std::numeric_limits<qint8>::max()
        && !isTag(qint8(value))) {
        head(qint8(value));
    } else if (value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max()) {
        head(kTagInteger2);
        const quint16 bits = quint16(qint16(value));
        m_out += char(bits & 0xff);
        m_out += char(bits >> 8);
    } else {
        head(kTagInteger4);
        const quint32 bits = quint32(qint32(value));
        for (int shift = 0; shift < 32; shift += 8)
            m_out += char((bits >> shift) & 0xff);
    }
}

// For example, 200 goes out as 81 C8 00; as the single byte C8 a signed reader would take it for
// -56.
void Writer::unsignedInteger(quint64 value)
{
    // Values that read the same whether a reader takes them as signed or not.
    signedInteger(qint64(value));
}

// The first use writes the tag, length and bytes; a repeat writes just the reference. The encoding
// "@" is the first string of an archive, so its later uses are the one byte -110.
void Writer::sharedString(const QByteArray& string)
{
    const qsizetype known = m_strings.indexOf(string);
    if (known >= 0) {
        signedInteger(kFirstReferenceNumber + known);
        return;
    }
    head(kTagNew);
    unsignedInteger(quint64(string.size()));
    raw(string);
    m_strings.append(string);
}

// Numbers the object before its classes, as the reader does. The root is object 0 with
// NSDictionary 1 and NSObject 2. A first key is then object 3 with the new class NSString 4, and
// its superclass is written as reference -108.
void Writer::beginObject(const QList<QPair<QByteArray, int>>& chain)
{
    head(kTagNew);
    ++m_shared;
    for (const auto& [name, version] : chain) {
        const auto known = m_classNumbers.constFind(name);
        if (known != m_classNumbers.constEnd()) {
            signedInteger(kFirstReferenceNumber + *known);
            // A known class was written with its superclasses, so the reference ends the chain and
            // no nil follows.
            return;
        }
        head(kTagNew);
        sharedString(name);
        signedInteger(version);
        m_classNumbers.insert(name, m_shared++);
    }
    head(kTagNil);
}

void Writer::string(const QString& text)
{
    beginObject({{"NSString", 1}, {"NSObject", 0}});
    typeEncoding("+");
    // The length written is that of the UTF-8 bytes, not of the characters: "é" counts as 2.
    const QByteArray utf8 = text.toUtf8();
    unsignedInteger(quint64(utf8.size()));
    raw(utf8);
    endObject();
}

void Writer::emptyDictionary()
{
    beginObject({{"NSDictionary", 0}, {"NSObject", 0}});
    typeEncoding("i");
    signedInteger(0);
    endObject();
}

void Writer::attributedString(const QString& text)
{
    beginObject({{"NSAttributedString", 0}, {"NSObject", 0}});
    typeEncoding("@");
    string(text);
    // One run spans the whole text, counted in UTF-16 units, and introduces attribute number 1
    // with an empty dictionary. Numbers start again in each attributed string, so the dictionary
    // is written anew every time. Empty text gets no run.
    if (!text.isEmpty()) {
        typeEncoding("iI");
        signedInteger(1);
        unsignedInteger(quint64(text.size()));
        typeEncoding("@");
        emptyDictionary();
    }
    endObject();
}

QByteArray Writer::write(const LegacyArchiveStringDictionary& dictionary)
{
    m_out += kStreamerVersion;
    m_out += char(kLittleEndianSignature.size());
    raw(kLittleEndianSignature);
    unsignedInteger(kSystemVersion);
    typeEncoding("@");
    beginObject({{"NSDictionary", 0}, {"NSObject", 0}});
    typeEncoding("i");
    signedInteger(dictionary.size());
    // Keys and values are written as new objects even when their texts are equal; encodings and
    // classes are what gets shared.
    for (auto entry = dictionary.constBegin(); entry != dictionary.constEnd(); ++entry) {
        typeEncoding("@");
        string(entry.key());
        typeEncoding("@");
        if (entry->attributed)
            attributedString(entry->text);
        else
            string(entry->text);
    }
    endObject();
    return m_out;
}

} // namespace

// Sets `error` on failure alone and leaves it untouched on success; it may be null.
std::optional<LegacyArchiveStringDictionary> legacyStringDictionaryFromData(const QByteArray& data, QString* error)
{
    Reader reader(data);
    auto dictionary = reader.read();
    if (!dictionary && error)
        *error = reader.error();
    return dictionary;
}

QByteArray dataFromLegacyStringDictionary(const LegacyArchiveStringDictionary& dictionary)
{
    // A fresh writer per call, since numbers carried over from another archive would refer to
    // nothing in this one.
    return Writer().write(dictionary);
}

} // namespace platform
