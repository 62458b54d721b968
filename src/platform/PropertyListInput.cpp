/*
 * Prepares outside property-list bytes for a parser by converting XML text to UTF-8, measuring how
 * deep its collections nest, and checking the object table of a binary list. The two XML functions
 * go together: xmlDepthWithin() compares single bytes, so it needs the UTF-8 text that xmlAsUtf8()
 * produces. The binary check wraps the data in a BinaryTable, which must accept the trailer before
 * it can look up objects. It then follows references with an explicit stack instead of recursion,
 * so hostile nesting cannot use up the call stack.
 */
#include "platform/PropertyListInput.h"

#include "platform/Localization.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace platform::plistinput {

namespace {

// Finds the encoding name in an XML declaration, or answers an empty array when there is none. For
// <?xml version="1.0" encoding="ISO-8859-1"?> the result is ISO-8859-1. Latin-1 maps each byte to
// one character, so the conversion for the pattern cannot fail whatever the real encoding is.
QByteArray declaredEncoding(const QByteArray& data)
{
    if (!data.startsWith("<?xml"))
        return {};
    const qsizetype end = data.indexOf("?>");
    // A declaration that does not end within the first 512 bytes counts as no declaration.
    if (end < 0 || end > 512)
        return {};
    static const QRegularExpression pattern(
        QStringLiteral("encoding\\s*=\\s*[\"']([A-Za-z0-9._:-]+)[\"']"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(data.left(end)));
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

} // namespace

bool xmlAsUtf8(const QByteArray& data, QByteArray* utf8, QString* error)
{
    // Passing '<' as the expected first character lets Qt recognise UTF-16 and UTF-32 text even
    // when it has no byte-order mark.
    std::optional<QStringConverter::Encoding> encoding =
        QStringConverter::encodingForData(data, u'<');
    if (!encoding) {
        // Without a byte-order mark only an 8-bit declaration can be true of
        // the bytes; the others (UTF-16 declared in UTF-8 text) are ignored.
        const QByteArray declared = declaredEncoding(data);
        if (!declared.isEmpty()) {
            const auto named = QStringConverter::encodingForName(declared.constData());
            if (named == QStringConverter::Latin1)
                encoding = named;
        }
    }
    // UTF-8 input passes through byte for byte apart from its mark. Only the decoding path below
    // can fail.
    if (!encoding || *encoding == QStringConverter::Utf8) {
        *utf8 = data.startsWith("\xEF\xBB\xBF") ? data.mid(3) : data;
        return true;
    }
    QStringDecoder decoder(*encoding);
    QString text = decoder(data);
    if (decoder.hasError()) {
        if (error)
            *error = localizedString("The property list text cannot be decoded.");
        return false;
    }
    // The mark has to go before the test for a declaration, which looks at the very start of the
    // text.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // The declaration names the old encoding; the text is UTF-8 now.
    if (text.startsWith(QLatin1String("<?xml"))) {
        const qsizetype end = text.indexOf(QLatin1String("?>"));
        if (end >= 0)
            text.remove(0, end + 2);
    }
    *utf8 = text.toUtf8();
    return true;
}

namespace {

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
        || c == '-' || c == ':' || c == '.';
}

// Compares the whole name, so "array" matches but "arrays" does not. The length test comes first
// and keeps memcmp inside the name.
bool isCollection(const char* name, qsizetype length)
{
    return (length == 5 && std::memcmp(name, "array", 5) == 0)
        || (length == 4 && std::memcmp(name, "dict", 4) == 0);
}

} // namespace

// Makes one pass over the bytes with a counter in place of a tree. With maxDepth 2, the third
// opening tag of <array><dict><array> raises the counter to 3 and the answer is false. Other
// elements are stepped over without being counted.
bool xmlDepthWithin(const QByteArray& utf8, int maxDepth)
{
    const char* text = utf8.constData();
    const qsizetype size = utf8.size();
    int depth = 0;
    qsizetype i = 0;
    auto startsAt = [&](const char* prefix) {
        const qsizetype length = qsizetype(std::strlen(prefix));
        return size - i >= length && std::memcmp(text + i, prefix, size_t(length)) == 0;
    };
    // An unterminated section moves i to the end of the text, which ends the scan.
    auto skipPast = [&](const char* terminator) {
        const qsizetype found = utf8.indexOf(terminator, i);
        i = found < 0 ? size : found + qsizetype(std::strlen(terminator));
    };
    while (i < size) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        if (startsAt("<!--")) {
            // Steps over the opener first, so its own dashes cannot serve as the end of the
            // comment, as they would in "<!-->".
            i += 4;
            skipPast("-->");
        } else if (startsAt("<![CDATA[")) {
            i += 9;
            skipPast("]]>");
        } else if (i + 1 < size && (text[i + 1] == '?' || text[i + 1] == '!')) {
            i += 2;
            // After the step of two, text[i - 1] is the character that followed '<', and it
            // decides which terminator to look for.
            skipPast(text[i - 1] == '?' ? "?>" : ">");
        } else {
            const bool closing = i + 1 < size && text[i + 1] == '/';
            const qsizetype nameStart = i + (closing ? 2 : 1);
            qsizetype nameEnd = nameStart;
            while (nameEnd < size && isNameChar(text[nameEnd]))
                ++nameEnd;
            const qsizetype close = utf8.indexOf('>', nameEnd);
            const qsizetype tagEnd = close < 0 ? size : close;
            const bool selfClosing = close > 0 && text[close - 1] == '/';
            if (isCollection(text + nameStart, nameEnd - nameStart)) {
                // Stray closing tags leave the counter at zero. A negative value would let later
                // tags nest deeper than the limit.
                if (closing)
                    depth = depth > 0 ? depth - 1 : 0;
                else if (!selfClosing && ++depth > maxDepth)
                    return false;
            }
            // Without a closing '>' this puts i one past the size, which the loop condition
            // accepts as the end.
            i = tagEnd + 1;
        }
    }
    return true;
}

namespace {

// Bounds-checked view of a binary property list.
class BinaryTable {
public:
    // Keeps a pointer into the bytes of `data`, which must outlive the table. Nothing but
    // readTrailer() may be called until that has answered true.
    explicit BinaryTable(const QByteArray& data)
        : m_data(reinterpret_cast<const uchar*>(data.constData())), m_size(quint64(data.size()))
    {
    }

    // Reads the last 32 bytes and accepts them only if the later lookups in the offset table stay
    // inside the data. The smallest size allowed is the 8-byte header plus the trailer.
    bool readTrailer()
    {
        if (m_size < 8 + 32)
            return false;
        const quint64 t = m_size - 32;
        m_offsetSize = m_data[t + 6];
        m_refSize = m_data[t + 7];
        m_objectCount = bigEndian(t + 8, 8);
        m_topObject = bigEndian(t + 16, 8);
        m_tableOffset = bigEndian(t + 24, 8);
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8)
            return false;
        // The count is checked by division because a product of two values from the file could
        // overflow. In a 50-byte file the trailer starts at 18; with the table at 14 and one-byte
        // offsets, at most (18 - 14) / 1 = 4 objects are accepted.
        if (m_objectCount == 0 || m_topObject >= m_objectCount || m_tableOffset < 8 || m_tableOffset > t)
            return false;
        // The offset table lies between the objects and the trailer.
        return m_objectCount <= (t - m_tableOffset) / m_offsetSize;
    }

    quint64 objectCount() const { return m_objectCount; }
    quint64 topObject() const { return m_topObject; }

    // The references an object holds (none for scalars); false when the
    // object's bytes or references run outside the data, or when a
    // dictionary has a key that is no string or holds U+0000.
    bool references(quint64 object, std::vector<quint64>* refs, bool* collection) const
    {
        refs->clear();
        const quint64 offset = objectOffset(object);
        if (offset < 8 || offset >= m_tableOffset)
            return false;
        const uchar marker = m_data[offset];
        // The high half of the marker is the type: 0xA is an array, 0xC a set, 0xD a dictionary.
        // The low half is the count.
        const uchar kind = marker >> 4;
        *collection = kind == 0xA || kind == 0xC || kind == 0xD;
        if (!*collection)
            return true;
        quint64 count = marker & 0x0F;
        quint64 cursor = offset + 1;
        // A low half of 0xF says that the count follows as an integer object. The bytes DF 10 14
        // start a dictionary of 20 pairs, with the count in one byte.
        if (count == 0x0F) {
            if (cursor >= m_tableOffset)
                return false;
            const uchar intMarker = m_data[cursor];
            if ((intMarker >> 4) != 0x1 || (intMarker & 0x0F) > 3)
                return false;
            const quint64 width = quint64(1) << (intMarker & 0x0F);
            // Comparing with the space left avoids overflow and keeps cursor at or below
            // m_tableOffset, which the subtraction for the references needs.
            if (width > m_tableOffset - cursor - 1)
                return false;
            count = bigEndian(cursor + 1, unsigned(width));
            cursor += 1 + width;
        }
        // A dictionary holds a key and a value reference for each pair, so D3 has six. Doubling a
        // huge count can wrap around; the test of count itself on the next line rejects such a
        // value.
        const quint64 refCount = kind == 0xD ? count * 2 : count;
        if (count > m_tableOffset || refCount > (m_tableOffset - cursor) / m_refSize)
            return false;
        refs->reserve(size_t(refCount));
        for (quint64 k = 0; k < refCount; ++k) {
            const quint64 ref = bigEndian(cursor + k * m_refSize, m_refSize);
            // Callers use these numbers as indexes into their own arrays and pass them back in, so
            // none may reach the object count.
            if (ref >= m_objectCount)
                return false;
            // A dictionary lists its keys first.
            if (kind == 0xD && k < count && !isCleanStringKey(ref))
                return false;
            refs->push_back(ref);
        }
        return true;
    }

private:
    // Needs an object number below m_objectCount; readTrailer() has made sure that the table holds
    // that many entries.
    quint64 objectOffset(quint64 object) const { return bigEndian(m_tableOffset + object * m_offsetSize, m_offsetSize); }

    // libplist asserts on a key that is not a string or holds U+0000.
    bool isCleanStringKey(quint64 object) const
    {
        const quint64 offset = objectOffset(object);
        if (offset < 8 || offset >= m_tableOffset)
            return false;
        const uchar marker = m_data[offset];
        const uchar kind = marker >> 4;
        // 0x5: ASCII, 0x6: UTF-16 big-endian.
        if (kind != 0x5 && kind != 0x6)
            return false;
        quint64 count = marker & 0x0F;
        quint64 cursor = offset + 1;
        if (count == 0x0F) {
            if (cursor >= m_tableOffset)
                return false;
            const uchar intMarker = m_data[cursor];
            if ((intMarker >> 4) != 0x1 || (intMarker & 0x0F) > 3)
                return false;
            const quint64 width = quint64(1) << (intMarker & 0x0F);
            if (width > m_tableOffset - cursor - 1)
                return false;
            count = bigEndian(cursor + 1, unsigned(width));
            cursor += 1 + width;
        }
        // The count of a UTF-16 string is in two-byte units. A unit is U+0000 only if both bytes
        // are zero, so 00 41 passes and 00 00 does not.
        const quint64 unit = kind == 0x6 ? 2 : 1;
        if (count > (m_tableOffset - cursor) / unit)
            return false;
        for (quint64 k = 0; k < count; ++k) {
            const quint64 at = cursor + k * unit;
            if (m_data[at] == 0 && (unit == 1 || m_data[at + 1] == 0))
                return false;
        }
        return true;
    }

    // Does no bounds check of its own, so callers must have checked the range. The bytes 01 2C
    // give 300.
    quint64 bigEndian(quint64 at, unsigned width) const
    {
        quint64 value = 0;
        for (unsigned k = 0; k < width; ++k)
            value = (value << 8) | m_data[at + k];
        return value;
    }

    const uchar* m_data;
    quint64 m_size;
    unsigned m_offsetSize = 0;
    unsigned m_refSize = 0;
    quint64 m_objectCount = 0;
    quint64 m_topObject = 0;
    // The end of the object area as well as the start of the table; references() and
    // isCleanStringKey() use it as their upper limit.
    quint64 m_tableOffset = 0;
};

} // namespace

BinaryCheck checkBinaryStructure(const QByteArray& data, int maxDepth, quint64 maxNodes)
{
    BinaryTable table(data);
    if (!table.readTrailer())
        return BinaryCheck::Damaged;

    // Depth and expanded size of every object, found once each: a shared
    // subtree costs nothing more to check, and reaching an object still on
    // the path is a cycle. The expanded size counts a shared object at every
    // use, as the reader will build it; it saturates past the limit.
    constexpr int kUnknown = -1;
    // Both markers are negative, so a depth of zero or more means the object is finished. The test
    // after enter() relies on this.
    constexpr int kOnPath = -2;
    // Objects are at least one byte each, so the count is bounded by the size.
    std::vector<int> depth(size_t(table.objectCount()), kUnknown);
    // If an array holds the same one-string array twice, the inner one expands to 2 and the outer
    // to 1 + 2 + 2 = 5, although the file has only three objects.
    std::vector<quint64> expanded(size_t(table.objectCount()), 0);
    const auto add = [maxNodes](quint64 a, quint64 b) { return std::min(a + b, maxNodes + 1); };

    struct Frame {
        quint64 object;
        std::vector<quint64> refs;
        size_t next = 0;
        int deepestChild = 0;
        // Starts at one to count the collection itself.
        quint64 nodes = 1;
    };
    std::vector<Frame> path;
    auto enter = [&](quint64 object) -> BinaryCheck {
        Frame frame{object, {}, 0, 0};
        bool collection = false;
        if (!table.references(object, &frame.refs, &collection))
            return BinaryCheck::Damaged;
        // The path holds the collections around this object, so it never grows beyond maxDepth
        // frames.
        if (collection && int(path.size()) >= maxDepth)
            return BinaryCheck::TooDeep;
        if (frame.refs.empty()) {
            depth[object] = collection ? 1 : 0;
            expanded[object] = 1;
            return BinaryCheck::Ok;
        }
        depth[object] = kOnPath;
        path.push_back(std::move(frame));
        return BinaryCheck::Ok;
    };

    if (const BinaryCheck check = enter(table.topObject()); check != BinaryCheck::Ok)
        return check;
    while (!path.empty()) {
        Frame& frame = path.back();
        if (frame.next == frame.refs.size()) {
            // A collection lies one level above its deepest child: an array of scalars has depth
            // 1, an array holding that array depth 2.
            depth[frame.object] = frame.deepestChild + 1;
            expanded[frame.object] = frame.nodes;
            const int finished = depth[frame.object];
            const quint64 nodes = frame.nodes;
            path.pop_back();
            if (!path.empty()) {
                path.back().deepestChild = std::max(path.back().deepestChild, finished);
                path.back().nodes = add(path.back().nodes, nodes);
            }
            continue;
        }
        const quint64 child = frame.refs[frame.next++];
        if (depth[child] == kOnPath)
            return BinaryCheck::Damaged;
        if (depth[child] != kUnknown) {
            frame.deepestChild = std::max(frame.deepestChild, depth[child]);
            frame.nodes = add(frame.nodes, expanded[child]);
            if (frame.nodes > maxNodes)
                return BinaryCheck::TooLarge;
            continue;
        }
        // enter() may push a frame and move the vector's storage, so `frame` must not be used
        // after this call. The lines below go through path.back(), which is the child's own frame
        // if it was pushed.
        if (const BinaryCheck check = enter(child); check != BinaryCheck::Ok)
            return check;
        // An empty collection or a scalar is finished at once.
        if (depth[child] >= 0) {
            path.back().deepestChild = std::max(path.back().deepestChild, depth[child]);
            path.back().nodes = add(path.back().nodes, expanded[child]);
        }
        if (path.back().nodes > maxNodes)
            return BinaryCheck::TooLarge;
    }
    // Finishing a collection adds its size to the parent without a test, so an excess that comes
    // with the last child shows up only here.
    return expanded[table.topObject()] > maxNodes ? BinaryCheck::TooLarge : BinaryCheck::Ok;
}

} // namespace platform::plistinput
