// Reading side of TXDrawingCodec. Every read checks the item's type first,
// skips what it does not expect, and never sizes anything by a count taken
// from the data; the stream reader itself stops at the end of the data.
#include "tavlocore/drawing/TXDrawingCodec.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/drawing/TXDrawingChunks.h"
#include "tavlocore/drawing/TXDrawingCodecKeys.h"
#include "tavlocore/drawing/TXGridConstrainer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/figures/TXJumpAnchorFigure.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/figures/TXUnknownFigure.h"
#include "tavlocore/preferences/TXPreferences.h"

#include "platform/Localization.h"
#include "platform/SideBySide.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamReader>
#include <QCborStreamWriter>
#include <QBuffer>
#include <QCborValue>
#include <QImageReader>
#include <QSet>
#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tavlocore {

using namespace drawingcodec;

namespace {

// How deep a skipped value may nest before the data counts as damaged.
inline constexpr int kSkipRecursion = 256;

// Text read in pieces, so that a truncated or lying length stops at the
// first error instead of being trusted.
std::optional<QString> readWholeText(QCborStreamReader& reader)
{
    // Collects the pieces until the reader reports the end of the string, which also moves it on
    // to the next item. An empty text comes back as an empty QString, not as nullopt, so callers
    // can tell it from a failed read.
    QString text;
    auto piece = reader.readString();
    while (piece.status == QCborStreamReader::Ok) {
        text += piece.data;
        piece = reader.readString();
    }
    // The error is only handed back: this function belongs to no decoder and is also used by
    // chunkNamesOfHead, so each caller decides what a broken text means for it.
    if (piece.status == QCborStreamReader::Error)
        return std::nullopt;
    // The reader leaves room to grow, and a loaded figure keeps its texts
    // (a UUID, its own and its lines' ends) for as long as it lives.
    if (text.capacity() > text.size())
        text.squeeze();
    return text;
}
// A pasted image of the largest size, as PNG, with room to spare.
inline constexpr qint64 kMaximumScribbleImageBytes = 96 * 1024 * 1024;
// 96 * 1024 * 1024 is 100,663,296 bytes. The limit is compared with the encoded length before a
// byte is copied, and a longer picture is skipped without failing the read.
inline constexpr qint64 kMaximumBackgroundImageBytes = kMaximumScribbleImageBytes;
// Collections: query text and per-level styles stay within these.
inline constexpr int kMaximumQueryLength = 10000;
// Levels 0 to 1000 are accepted, both ends included; a style for another level is read and
// dropped.
inline constexpr int kMaximumLevelStyle = 1000;

} // namespace

// Reads one block of bytes once, from front to back, by one of three entries: readDocument,
// readChunk or decodeAttributedString. What depends on other chunks, such as unique UUIDs, the
// layout of collections and the order of warnings, is not done here but queued in m_steps and
// m_lists for ChunkedDrawingReading. An instance keeps its pools and results to itself, so several
// can run side by side.
class TXDrawingDecoder {
public:
    // The reader and m_data cover the same bytes, so an offset reported by the reader can be used
    // to cut a raw record out of m_data.
    explicit TXDrawingDecoder(const QByteArray& data)
        : m_data(data)
        , m_reader(data)
    {
    }

    // A list whose records lie in chunk files.
    struct ChunkReference {
        // Must pass isValidChunkName; the name is the key both in the embedded chunks and for the
        // chunk reader callback.
        QString name;
        // How many records the chunk must hold. readRound compares it with what the chunk's own
        // decoder counted, so a chunk with fewer or more records is refused.
        qint64 count = 0;
        // Digest of the chunk's bytes, kDigestLength long. The chunk is decoded only when its
        // bytes give this same digest.
        QByteArray digest;
    };
    // The flag decides which owner counts: a list with items false goes into `layer`, one with
    // items true into `collection`. The references are in document order, and together their
    // records form one continuous list.
    struct ChunkList {
        bool items = false;
        std::vector<ChunkReference> references;
        std::shared_ptr<TXBaseLayer> layer;
        std::shared_ptr<TXCollectionFigure> collection;
        // The nesting at which the items' figures are read.
        int baseDepth = 0;
    };
    // Work that must follow the whole read, in the order a single pass over
    // one document would have done it: UUIDs are claimed in this order, so
    // that the same figure of two with one UUID gets a new one.
    struct Step {
        // What the other two members hold depends on the kind: kClaim and kRefresh use `figure`,
        // kWarning uses `index` into the decoder's own warnings, kUnknownKindWarning uses both,
        // and kList uses `index` into m_lists.
        enum Kind : quint8 { kClaim, kRefresh, kWarning, kUnknownKindWarning, kList };
        Kind kind;
        int index; // warning or list
        TXBaseFigure* figure;
    };
    // One item of a chunk of collection items.
    struct ItemEntry {
        // Items lie flat in a chunk, a parent before its children, with the depth telling the
        // tree. Depths 0, 1, 1, 0 stand for two top items, the first of them with two children.
        // assemble() turns this back into nested nodes.
        int depth;
        std::shared_ptr<TXCollectionNode> node;
    };

    // The top level of a head or whole document, into `drawing`; its layers
    // are kept apart until the chunks are in (see layers()).
    bool readDocument(TXBaseDrawing& drawing);
    // A chunk file of the list's kind.
    bool readChunk(const ChunkList& list);
    // The UUIDs and texts of the figures read, in one block (once the read
    // succeeded).
    void packTexts();
    // Stays 0 as long as fail() has not been called, which readRound relies on to tell a chunk
    // that was read from one that was not.
    int failureCode() const { return m_failureCode; }

    std::vector<Step>& steps() { return m_steps; }
    std::vector<TXDrawingCodecWarning>& ownWarnings() { return m_ownWarnings; }
    // Once the read is over this vector must not grow: units of the chunks keep pointers to its
    // elements.
    std::vector<ChunkList>& lists() { return m_lists; }
    std::vector<std::shared_ptr<TXBaseLayer>>& layers() { return m_layers; }
    // Chunk bytes by name, from a document that carries its chunks inside. They are looked up in
    // the head's decoder alone.
    const QHash<QString, QByteArray>& embeddedChunks() const { return m_embeddedChunks; }
    TXFigureList& records() { return m_records; }
    // The lines read that keep to figures, found as they are read.
    const std::vector<std::shared_ptr<TXLineFigure>>& snappedLines() const { return m_snappedLines; }
    // The items of a chunk in file order, those without a figure included; assemble() and
    // fillCache() leave the latter out themselves.
    std::vector<ItemEntry>& items() { return m_items; }
    // Counts records met, not figures made, so it can be compared with the count the reference
    // promises.
    qint64 recordCount() const { return m_recordCount; }
    static TXError errorForFailure(int code);
    // What the reading after the chunks does to collections.
    static void setItems(TXCollectionFigure& collection, const std::vector<std::shared_ptr<TXCollectionNode>>& items)
    {
        // Inline items go through the same call from readCollectionField, so items from chunks and
        // items in the document reach the collection by one path.
        collection.setHierarchyForReading(nullptr, items);
    }
    static void layOut(TXCollectionFigure& collection) { collection.refreshConnectors(); }

    std::optional<TXAttributedString> decodeAttributedString()
    {
        // Checked up front because readAttributedString skips a value of another type and returns
        // an empty string, which could not be told from a real empty text.
        if (!m_reader.isArray())
            return std::nullopt;
        TXAttributedString string = readAttributedString();
        // The whole data is the string: nothing damaged, nothing after it.
        if (!ok() || m_reader.currentOffset() != m_data.size())
            return std::nullopt;
        return string;
    }

private:
    // State and failure.

    bool ok() { return !m_failed && m_reader.lastError() == QCborError::NoError; }

    // The first failure wins. readDocument may report "not a drawing" and then call fail() again
    // with the default code on its way out; the more exact code is kept.
    void fail(int code = kTXDrawingCodecErrorDamaged)
    {
        if (!m_failed) {
            m_failed = true;
            m_failureCode = code;
        }
    }

    // The warning is stored here and only its index is queued, so that it reaches the caller in
    // document order among the claims, even when the chunk was decoded on another thread.
    void warn(TXDrawingCodecWarning::Kind kind, const QString& uuid, const QString& message)
    {
        m_ownWarnings.push_back(TXDrawingCodecWarning{kind, uuid, message});
        m_steps.push_back(Step{Step::kWarning, int(m_ownWarnings.size()) - 1, nullptr});
    }

    // Steps over one whole item. The reader sees a tag as an item of its
    // own, ahead of the value it tags: both go.
    bool skip()
    {
        // Tags can be stacked, as in tag(tag(value)), so they are stepped over one by one until
        // the reader stands on the value itself.
        while (ok() && m_reader.isTag())
            if (!m_reader.next())
                fail();
        // A container is stepped over whole. Nesting deeper than kSkipRecursion makes next() give
        // up, and the data is then treated as damaged.
        if (ok() && !m_reader.next(kSkipRecursion))
            fail();
        return ok();
    }

    // Primitive values: each consumes exactly one item, or fails.

    std::optional<qint64> readInteger()
    {
        // The value is fetched before skip(), since skip() moves the reader on to the next item.
        if (m_reader.isUnsignedInteger()) {
            const quint64 value = m_reader.toUnsignedInteger();
            skip();
            // CBOR integers reach 2^64 - 1. What does not fit is clamped rather than wrapped: 2^63
            // becomes INT64_MAX instead of a negative number.
            return value > quint64(INT64_MAX) ? INT64_MAX : qint64(value);
        }
        // CBOR keeps the sign apart from the magnitude: for -5 the reader gives 5, which is
        // negated below.
        if (m_reader.isNegativeInteger()) {
            // The magnitude, with 0 standing for 2^64.
            const quint64 magnitude = quint64(m_reader.toNegativeInteger());
            skip();
            // A magnitude of 2^63 is exactly INT64_MIN, and greater ones are clamped to it.
            // Testing before the negation keeps the signed arithmetic below from overflowing.
            if (magnitude == 0 || magnitude > quint64(INT64_MAX))
                return INT64_MIN;
            return -qint64(magnitude);
        }
        // An item of another type is consumed and reported as missing. This is not a failure: the
        // containers stay in step and the rest of the data is still read.
        skip();
        return std::nullopt;
    }

    std::optional<int> readInt()
    {
        // Clamps to 32 bits instead of cutting bits off: 5,000,000,000 becomes 2,147,483,647,
        // which the range checks of callers can still judge.
        const std::optional<qint64> value = readInteger();
        if (!value)
            return std::nullopt;
        return int(std::clamp<qint64>(*value, INT32_MIN, INT32_MAX));
    }

    std::optional<double> readNumber()
    {
        // Takes half, single and double precision floats as well as integers, so a whole number
        // stored in a shorter form reads the same.
        std::optional<double> value;
        if (m_reader.isDouble())
            value = m_reader.toDouble();
        else if (m_reader.isFloat())
            value = double(m_reader.toFloat());
        else if (m_reader.isFloat16())
            value = double(float(m_reader.toFloat16()));
        else if (m_reader.isInteger())
            return readInteger();
        // Reached for floats and for other types alike. The integer branch has returned before
        // this, because readInteger consumes its item itself and a second skip() would swallow the
        // next one.
        skip();
        // NaN and infinities count as missing, so setters and geometry do not receive them from
        // here.
        if (value && !std::isfinite(*value))
            return std::nullopt;
        return value;
    }

    std::optional<bool> readBool()
    {
        // Only the CBOR booleans count. An integer 1 is consumed and gives nullopt, for which
        // callers put in their own default.
        std::optional<bool> value;
        if (m_reader.isBool())
            value = m_reader.toBool();
        skip();
        return value;
    }

    std::optional<QString> readText()
    {
        // As with the other primitives, a wrong type costs one item and is no failure; a text that
        // is broken inside is one.
        if (!m_reader.isString()) {
            skip();
            return std::nullopt;
        }
        // A text of known length lies whole in the data: it is copied out
        // rather than stepped over (stepping decodes it into a string of the
        // reader's own and drops it, twice the allocations for each of a
        // drawing's many texts), then decoded into a string of its own size.
        if (m_reader.isLengthKnown()) {
            // The length is the one the data claims. It is tested against the bytes that are left
            // before the buffer is sized, so a claim of 2^40 bytes in a file of 50 fails without
            // an allocation.
            const quint64 length = m_reader.length();
            if (length > quint64(m_data.size() - m_reader.currentOffset())) {
                fail();
                return std::nullopt;
            }
            // Up to 256 bytes stay on the stack, which covers UUIDs and names; longer texts go to
            // the heap for the time of the decoding.
            QVarLengthArray<char, 256> bytes(static_cast<qsizetype>(length));
            qsizetype read = 0;
            // One chunk of zero bytes is let through, so that an empty text can pass. A second one
            // would mean that the loop makes no progress, and fails the read.
            int emptyChunks = 0;
            for (;;) {
                // Copies straight into the buffer behind what has been read. The loop goes on
                // until EndOfString even when the buffer is full, because that last call is what
                // moves the reader past the text.
                const auto chunk = m_reader.readStringChunk(bytes.data() + read, bytes.size() - read);
                if (chunk.status == QCborStreamReader::EndOfString)
                    break;
                if (chunk.status != QCborStreamReader::Ok || chunk.data < 0 || chunk.data > bytes.size() - read ||
                    (chunk.data == 0 && ++emptyChunks > 1)) {
                    fail();
                    return std::nullopt;
                }
                read += chunk.data;
            }
            // The end came before the claimed length was filled: the rest of the buffer holds
            // nothing that was read.
            if (read != bytes.size()) {
                fail();
                return std::nullopt;
            }
            // Most texts (UUIDs, names) are ASCII, which is Latin-1: made at
            // their size, with no decoder's room to give back.
            if (!bytes.isEmpty() &&
                std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return (uchar(c) & 0x80) == 0; }))
                return QString::fromLatin1(bytes.constData(), bytes.size());
            // Stateless makes a sequence cut off at the end an error instead of waiting for more
            // input. ConvertInitialBom keeps a leading byte order mark as a character of the text
            // rather than dropping it. An empty text takes this way too and comes out empty.
            QStringDecoder utf8(QStringConverter::Utf8,
                                QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
            // The conversion happens in the assignment to QString. hasError() below says something
            // only once that has run, so the type must not become auto.
            QString text = utf8(QByteArrayView(bytes.constData(), bytes.size()));
            // Text that is not valid UTF-8 fails the whole read; it is not patched up with
            // replacement characters.
            if (utf8.hasError()) {
                fail();
                return std::nullopt;
            }
            if (text.capacity() > text.size())
                text.squeeze();
            return text;
        }
        // A text in chunks of its own, without a total length ahead: its size is not known, so it
        // is gathered piece by piece.
        std::optional<QString> text = readWholeText(m_reader);
        if (!text)
            fail();
        return text;
    }

    std::optional<QColor> readColor()
    {
        // readInteger cannot be used here. It clamps at INT64_MAX, while a colour uses all 64
        // bits, 16 for each channel, so colours with the top bit set would come out wrong.
        if (!m_reader.isUnsignedInteger()) {
            skip();
            return std::nullopt;
        }
        const quint64 value = m_reader.toUnsignedInteger();
        skip();
        // Each 64-bit value is some colour, so there is no range to check.
        return QColor::fromRgba64(QRgba64::fromRgba64(value));
    }

    std::optional<QDateTime> readDate()
    {
        // Milliseconds since 1970, read as UTC, so the time zone of the reading machine does not
        // shift the date.
        const std::optional<qint64> milliseconds = readInteger();
        if (!milliseconds)
            return std::nullopt;
        const QDateTime date = QDateTime::fromMSecsSinceEpoch(*milliseconds, Qt::UTC);
        // A number the date type cannot represent counts as missing; most callers then store an
        // empty QDateTime.
        return date.isValid() ? std::optional<QDateTime>(date) : std::nullopt;
    }

    // Containers.

    template <typename Element>
    bool readArray(Element element)
    {
        // A value of another type is skipped and answers false without failing. Where the
        // difference matters, callers look at ok() afterwards.
        if (!m_reader.isArray()) {
            skip();
            return false;
        }
        if (!m_reader.enterContainer()) {
            fail();
            return false;
        }
        // `element` must consume exactly one item per call. If it took none the loop would stand
        // still, and if it took two it would run out of step with the array's positions.
        while (ok() && m_reader.hasNext())
            element();
        if (!ok())
            return false;
        // Leaving steps behind the end of the array, so the caller finds the reader on the item
        // after it.
        if (!m_reader.leaveContainer())
            fail();
        return ok();
    }

    // `field(key)` reads the value of an integer key it knows and answers
    // true; keys it does not know are skipped, or kept in `extras`.
    template <typename Field>
    bool readMap(Field field, TXCodecExtras* extras = nullptr)
    {
        // Same contract as readArray: a wrong type is skipped and gives false, broken data fails.
        if (!m_reader.isMap()) {
            skip();
            return false;
        }
        if (!m_reader.enterContainer()) {
            fail();
            return false;
        }
        while (ok() && m_reader.hasNext()) {
            // Offset of the key, not of the value: an unknown pair is kept with its key, so the
            // range has to begin here.
            const qint64 start = m_reader.currentOffset();
            bool known = false;
            // Known fields have small non-negative keys. Negative, text and larger keys cannot be
            // one of them; they take the other branch and end up with the unknown pairs.
            if (m_reader.isUnsignedInteger() && m_reader.toUnsignedInteger() <= quint64(INT32_MAX)) {
                const int key = int(m_reader.toUnsignedInteger());
                // Steps over the key, so that `field` finds the reader on the value.
                if (!skip())
                    break;
                // `field` answers true after it has consumed the value, and false with the value
                // untouched. A callback that read the value and still answered false would make
                // the skip() below swallow the next key.
                known = field(key);
                if (known || !ok())
                    continue;
            } else if (!skip()) {
                // The key could not be stepped over; the loop ends and the failure is reported
                // behind it.
                break;
            }
            // Consumes the value of a key nobody knew, whatever its type or depth within the skip
            // limit.
            skip();
            if (extras && ok()) {
                // Copies key and value as raw bytes. With a key at offset 120 and a value ending
                // at 134, these 14 bytes are appended unread, and the pair count says how many
                // such pairs the block holds.
                extras->encodedPairs.append(m_data.mid(start, m_reader.currentOffset() - start));
                ++extras->pairCount;
            }
        }
        if (!ok())
            return false;
        if (!m_reader.leaveContainer())
            fail();
        return ok();
    }

    template <typename Entry>
    bool readTextKeyedMap(Entry entry)
    {
        // Unlike readMap this one has no place for unknown pairs: `entry` gets each text key and
        // must consume exactly one value itself.
        if (!m_reader.isMap()) {
            skip();
            return false;
        }
        if (!m_reader.enterContainer()) {
            fail();
            return false;
        }
        while (ok() && m_reader.hasNext()) {
            // A key that is not text has been consumed but gives nullopt; its value is then
            // skipped so that the next key is found in its place.
            const std::optional<QString> key = readText();
            if (!ok())
                break;
            if (key)
                entry(*key);
            else
                skip();
        }
        if (!ok())
            return false;
        if (!m_reader.leaveContainer())
            fail();
        return ok();
    }

    // Most lists are a frame or a few points: they take no allocation, as
    // decodes on several threads would contend for the heap on each.
    using Numbers = QVarLengthArray<double, 8>;
    std::optional<Numbers> readNumbers()
    {
        // All or nothing: [10, "x", 30] gives nullopt rather than two numbers in the wrong places.
        // The remaining elements are read all the same, so the reader ends up behind the array. An
        // empty array gives an empty list.
        Numbers numbers;
        bool allNumbers = true;
        const bool read = readArray([&] {
            const std::optional<double> value = readNumber();
            if (value)
                numbers.push_back(*value);
            else
                allNumbers = false;
        });
        if (!read || !allNumbers)
            return std::nullopt;
        return numbers;
    }

    QStringList readStringList()
    {
        // Elements that are not text are left out and the list gets shorter. Callers that need a
        // fixed number of parts check the size.
        QStringList list;
        readArray([&] {
            if (auto text = readText())
                list.append(*text);
        });
        return list;
    }

    // Offsets and colours in turn; the setter keeps what makes a stop.
    QGradientStops readGradientStops()
    {
        // The array alternates: offset, colour, offset, colour. A last offset without a colour
        // makes no stop.
        QGradientStops stops;
        std::optional<double> offset;
        // Turns over with each element, readable or not. An offset that is no number therefore
        // costs its own stop only, and the following pairs are still matched correctly.
        bool atOffset = true;
        readArray([&] {
            if (atOffset) {
                offset = readNumber();
            } else if (const std::optional<QColor> color = readColor(); color && offset) {
                // Bounds what a long array can pile up. Further elements are still read, as the
                // reader must reach the end of the array.
                if (stops.size() < kTXMaximumGradientStops * 2)
                    stops.append(QGradientStop(*offset, *color));
            }
            atOffset = !atOffset;
        });
        return stops;
    }

    QVector<QPointF> readPoints()
    {
        // The numbers are x and y in turn: five numbers make two points and the odd one is
        // dropped. One element that is no number empties the whole list, since readNumbers then
        // gives nothing.
        QVector<QPointF> points;
        const auto numbers = readNumbers();
        if (numbers) {
            points.reserve(qsizetype(numbers->size() / 2));
            for (qsizetype i = 0; i + 1 < numbers->size(); i += 2)
                points.append(QPointF((*numbers)[i], (*numbers)[i + 1]));
        }
        return points;
    }

    // The model.

    void readDrawing(TXBaseDrawing& drawing);
    void readBackgroundImage(TXBaseDrawing& drawing);
    std::shared_ptr<TXBaseLayer> readLayer();
    void readScribble(TXBaseScribble& scribble);
    void readGrid(TXGridConstrainer& grid);
    std::optional<QRectF> readRect();
    // `position` is set only when the mark carries one, so the caller must give it a starting
    // value.
    std::optional<TXScribbleStroke> readMark(qint64* position);
    void readLinkField(TXBaseFigure& figure, int key);
    std::shared_ptr<TXBaseFigure> readFigure();
    std::shared_ptr<TXBaseFigure> makeFigure(int kind);
    std::shared_ptr<TXBaseFigure> keepUnknownFigure(int kind, qint64 start);
    bool readFigureField(TXBaseFigure& figure, int key);
    bool readShapeField(TXBaseShape& shape, int key);
    bool readAssetField(TXAssetFigure& asset, int key);
    bool readLineField(TXLineFigure& line, int key);
    bool readGroupField(TXGroupFigure& group, int key);
    bool readCollectionField(TXCollectionFigure& collection, int key);
    void readCollectionSyncFileField(TXCollectionFigure& collection, int key);
    std::vector<std::shared_ptr<TXCollectionNode>> readNodes();
    QCborMap readNodeExtras();
    static void applyNodeExtras(TXCollectionNode& target, const QCborMap& extras);
    std::shared_ptr<TXCollectionLayout> readLayout(const QString& collectionUUID);
    TXFigureMeta readMeta();
    TXBaseAction readAction();
    TXAttributedString readAttributedString();
    TXTextAttributes readTextAttributes();
    TXParagraphStyle readParagraphStyle();
    TXLineSnapInfo readSnapInfo();
    void claimUUID(TXBaseFigure& figure);

public:
    // A line's ends name the figures they keep to by the same text as those
    // figures' own UUIDs: one string between them, not a copy per end.
    static void shareSnapUUIDs(TXLineFigure& line, const TXBaseDrawing& drawing)
    {
        // Both ends are treated alike. QString is implicitly shared, so assigning the equal text
        // lets the end's own copy go without changing what it says.
        for (TXLineSnapInfo* snap : {&line.m_tailSnap, &line.m_headSnap}) {
            if (snap->figureUUID.isEmpty())
                continue;
            // Needs the figures in the drawing with their final UUIDs. An end whose figure is not
            // found keeps the text it was read with.
            if (const auto target = drawing.findFigureWithUUID(snap->figureUUID))
                snap->figureUUID = target->uuid();
        }
    }

private:
    // Names that recur in every figure (font families) share one string.
    QString interned(const QString& text)
    {
        // The copy returned shares its characters with the one in the set, so a thousand runs in
        // one font hold a single name. The first use of a text adds it.
        const auto it = m_interned.constFind(text);
        if (it != m_interned.constEnd())
            return *it;
        m_interned.insert(text);
        return text;
    }

    // Texts of one run (most notes) with equal attributes and length share
    // their run list: a text of the string in one run of the attributes.
    TXAttributedString textInOneRun(const QString& string, const TXTextAttributes& attributes)
    {
        // A linear search through at most kSharedRunAttributes looks; the index found becomes part
        // of the key below.
        int attributesIndex = 0;
        while (attributesIndex < int(m_runAttributes.size()) && !(m_runAttributes[size_t(attributesIndex)] == attributes))
            ++attributesIndex;
        if (attributesIndex == int(m_runAttributes.size())) {
            // With 32 looks known, a text in a further look is built on its own. It reads the same
            // and merely shares nothing, which keeps the search short in a document of many
            // styles.
            if (m_runAttributes.size() >= kSharedRunAttributes)
                return TXAttributedString(string, attributes);
            m_runAttributes.push_back(attributes);
        }
        // The length belongs to the key because a run covers a number of characters: two texts in
        // one look but of 10 and 12 characters cannot use the same run list.
        const QPair<int, int> key(attributesIndex, int(string.size()));
        // The text keeps its own characters and takes the run list from the stored one.
        if (const auto it = m_sharedRuns.constFind(key); it != m_sharedRuns.constEnd())
            return TXAttributedString::withRunsOf(string, *it);
        TXAttributedString text(string, attributes);
        // The kept text holds no characters of a figure's: those may move
        // into a block of their own.
        m_sharedRuns.insert(key, TXAttributedString(QString(string.size(), QLatin1Char(' ')), attributes));
        return text;
    }
    // The looks and rare fields of the figures read so far, each kept once.
    void shareFieldsOfFigure(TXBaseFigure& figure);

    // Also the bound of the linear search in textInOneRun, so raising it costs time for each text
    // of one run.
    static constexpr size_t kSharedRunAttributes = 32;
    std::optional<std::vector<ChunkReference>> readChunkReferences();
    void readEmbeddedChunks();

    // Unknown figures, layouts and fields are cut out of these bytes by offset, and
    // decodeAttributedString and the document readers compare its size with the final offset to
    // find trailing data.
    const QByteArray m_data;
    QCborStreamReader m_reader;
    std::vector<TXDrawingCodecWarning> m_ownWarnings;
    std::vector<Step> m_steps;
    // Elements are referred to by index, here and in the steps, since nested reads can append
    // lists and move the storage.
    std::vector<ChunkList> m_lists;
    // Layers wait here and not in the drawing, because figures from chunks must be in them and
    // UUIDs settled first.
    std::vector<std::shared_ptr<TXBaseLayer>> m_layers;
    QHash<QString, QByteArray> m_embeddedChunks;
    TXFigureList m_records;
    std::vector<std::shared_ptr<TXLineFigure>> m_snappedLines;
    std::vector<ItemEntry> m_items;
    qint64 m_recordCount = 0;
    bool m_failed = false;
    int m_failureCode = 0;
    // How many figures and item levels enclose the reader's place. readFigure and readNodes refuse
    // to go to kMaximumNesting or beyond, which bounds their recursion.
    int m_depth = 0;
    QSet<QString> m_interned;
    // The keys of m_sharedRuns hold indexes into this vector, so its entries must keep their
    // places for the decoder's lifetime.
    std::vector<TXTextAttributes> m_runAttributes;
    QHash<QPair<int, int>, TXAttributedString> m_sharedRuns;
    // These pools replace equal field blocks with one shared block. They belong to one decoder, so
    // threads decoding different chunks do not meet in them.
    TXSharedFieldsPool<TXFigureStyle> m_styles;
    TXSharedFieldsPool<TXBaseFigureRareFields> m_rareFields;
    TXSharedFieldsPool<TXAssetFigureRareFields> m_rareAssetFields;
    TXSharedFieldsPool<TXLineLook> m_lineLooks;
    TXSharedFieldsPool<TXShapeLook> m_shapeLooks;
    TXSharedFieldsPool<TXAssetFigureLayoutFields> m_layoutFields;
    TXSharedFieldsPool<TXCollectionNodeSettings> m_nodeSettings;
};

// Top level

bool TXDrawingDecoder::readDocument(TXBaseDrawing& drawing)
{
    // The order of the keys matters: format and reader version must come before the drawing. A
    // drawing that stands ahead of its format is skipped, and the read then ends as damaged.
    QString format;
    // Data that names no reader version counts as version 1.
    qint64 readerVersion = 1;
    bool sawDrawing = false;

    // The self-describe tag only marks the data as CBOR: the drawing is the
    // value it tags.
    if (m_reader.isTag() && m_reader.toTag() == QCborTag(kSelfDescribeTag) && !m_reader.next())
        fail();
    // Whatever does not even start like one is not a drawing.
    if (!m_reader.isMap())
        fail(kTXDrawingCodecErrorNotADrawing);
    if (ok()) {
        // Dispatches on the top-level keys. Those not handled below, the plain "version" among
        // them, are skipped without a trace.
        readTextKeyedMap([&](const QString& key) {
            if (key == QLatin1String(kHeaderFormat)) {
                format = readText().value_or(QString());
            } else if (key == QLatin1String(kHeaderReaderVersion)) {
                readerVersion = readInteger().value_or(1);
            } else if (key == QLatin1String(kHeaderDrawing) && format == QLatin1String(kFormatName)
                       && readerVersion <= TXDrawingCodec::kFormatVersion && !sawDrawing) {
                // Set before the read, so a second "drawing" entry is skipped instead of being
                // read on top of the first.
                sawDrawing = true;
                readDrawing(drawing);
            } else if (key == QLatin1String(kHeaderChunks) && m_reader.isMap()) {
                // Taken only in the form of a map from name to bytes. The other form, an array of
                // names, falls to the skip below and is looked at by chunkNamesOfHead.
                readEmbeddedChunks();
            } else {
                skip();
            }
        });
    }
    // The order gives the most telling code: a foreign format first, then a newer version, and
    // damage last, for a missing drawing or bytes left behind the map. A newer file has had its
    // drawing skipped, so testing for the drawing first would call it damaged.
    if (ok() && format != QLatin1String(kFormatName))
        fail(kTXDrawingCodecErrorNotADrawing);
    else if (ok() && readerVersion > TXDrawingCodec::kFormatVersion)
        fail(kTXDrawingCodecErrorNewerVersion);
    else if (ok() && (!sawDrawing || m_reader.currentOffset() != m_data.size()))
        fail();
    // The reader can hold an error that nobody has reported through fail(). This turns it into a
    // recorded failure with the code for damaged data.
    if (!ok())
        fail();
    // Left out after a failure: figures read up to then may be gone already, while m_steps still
    // holds bare pointers to them.
    if (!m_failed)
        packTexts();
    return !m_failed;
}

void TXDrawingDecoder::readEmbeddedChunks()
{
    // Two entries of one name fail the read, since it would be unclear which bytes a reference
    // means.
    readTextKeyedMap([&](const QString& name) {
        // An entry that holds no bytes is passed over. If a list refers to that name, readRound
        // asks the chunk reader callback for it instead.
        if (!m_reader.isByteArray()) {
            skip();
            return;
        }
        // The bytes grow with what is actually read, so a false length does not decide how much is
        // allocated.
        QByteArray bytes;
        auto chunk = m_reader.readByteArray();
        while (chunk.status == QCborStreamReader::Ok) {
            bytes += chunk.data;
            chunk = m_reader.readByteArray();
        }
        if (chunk.status == QCborStreamReader::Error)
            fail();
        else if (m_embeddedChunks.contains(name))
            fail();
        else
            m_embeddedChunks.insert(name, bytes);
    });
}

std::optional<std::vector<TXDrawingDecoder::ChunkReference>> TXDrawingDecoder::readChunkReferences()
{
    // The value is an array of [name, count, digest] entries. A value that is no array is skipped
    // and gives an empty list.
    std::vector<ChunkReference> references;
    // Remembered instead of failing on the spot, so that the array is walked to its end before the
    // result is judged.
    bool valid = true;
    readArray([&] {
        ChunkReference reference;
        // The elements are told apart by position. After the switch expression has run, `index`
        // already stands for the next one.
        int index = 0;
        readArray([&] {
            switch (index++) {
            case 0:
                reference.name = readText().value_or(QString());
                break;
            case 1:
                // -1 stands for a missing or unreadable count and is refused below, so it does not
                // pass for an empty chunk.
                reference.count = readInteger().value_or(-1);
                break;
            case 2:
                // Only a byte string of exactly the digest's length is taken in. Another one is
                // stepped over unread and leaves the digest empty, which the size test below
                // refuses.
                if (m_reader.isByteArray() && m_reader.isLengthKnown()
                    && m_reader.length() == drawingchunks::kDigestLength) {
                    auto part = m_reader.readByteArray();
                    while (part.status == QCborStreamReader::Ok) {
                        reference.digest += part.data;
                        part = m_reader.readByteArray();
                    }
                    if (part.status == QCborStreamReader::Error)
                        fail();
                } else {
                    skip();
                }
                break;
            default:
                // Elements after the digest are passed over, so entries may carry more than these
                // three.
                skip();
                break;
            }
        });
        // A reference the reader cannot follow leaves figures out: damaged.
        if (!drawingchunks::isValidChunkName(reference.name) || reference.count < 0
            || reference.digest.size() != drawingchunks::kDigestLength
            || references.size() >= size_t(drawingchunks::kMaximumChunks))
            valid = false;
        references.push_back(std::move(reference));
    });
    // One bad reference makes the whole list fail, and with it the document.
    if (!ok() || !valid) {
        fail();
        return std::nullopt;
    }
    return references;
}

bool TXDrawingDecoder::readChunk(const ChunkList& list)
{
    // As at the top of a document, the format must stand before the records; otherwise they are
    // skipped and the chunk counts as unreadable.
    QString format;
    bool sawRecords = false;
    if (m_reader.isTag() && m_reader.toTag() == QCborTag(kSelfDescribeTag) && !m_reader.next())
        fail();
    // A chunk that is no map is plainly damaged. The finer codes are for the head; for chunks
    // readRound makes its own message with the file's name.
    if (!m_reader.isMap())
        fail();
    if (ok()) {
        readTextKeyedMap([&](const QString& key) {
            if (key == QLatin1String(kHeaderFormat)) {
                format = readText().value_or(QString());
            } else if (key == QLatin1String(kChunkRecords) && format == QLatin1String(kChunkFormatName)
                       && !sawRecords) {
                sawRecords = true;
                readArray([&] {
                    // Counted before the record is read, so that a record that yields nothing
                    // still counts.
                    ++m_recordCount;
                    if (!list.items) {
                        // Figures of a layer start at nesting 0, as they do when they stand in the
                        // layer itself.
                        m_depth = 0;
                        if (auto figure = readFigure())
                            m_records.push_back(figure);
                        return;
                    }
                    auto node = std::make_shared<TXCollectionNode>();
                    // -1 means that no depth has been seen. An entry that is empty or no array
                    // leaves it so and fails below.
                    int depth = -1;
                    int index = 0;
                    readArray([&] {
                        switch (index++) {
                        case 0:
                            // The depth is relative to the list. With a base depth of 3, an item
                            // of depth 2 has its figure read at nesting 5. The sum is made in 64
                            // bits, so a huge depth cannot overflow before it is compared with the
                            // limit.
                            depth = readInt().value_or(-1);
                            // As deep as items inside items may go, and no deeper.
                            if (depth < 0 || list.baseDepth + qint64(depth) >= TXDrawingCodec::kMaximumNesting)
                                fail();
                            break;
                        case 1:
                            // Set anew for each item, since consecutive items can lie at different
                            // depths.
                            m_depth = list.baseDepth + depth;
                            node->figure = readFigure();
                            break;
                        case 2:
                            // Must be in place before the extras: applyNodeExtras rebuilds the
                            // settings as a whole and takes the collapsed state over from the
                            // node.
                            node->setCollapsed(readBool().value_or(false));
                            break;
                        case 3:
                            applyNodeExtras(*node, readNodeExtras());
                            break;
                        default:
                            skip();
                            break;
                        }
                    });
                    // Done once the entry is complete, as both the collapsed state and the extras
                    // change the settings.
                    m_nodeSettings.share(node->settings);
                    if (depth < 0)
                        fail();
                    else
                        m_items.push_back(ItemEntry{depth, node});
                });
            } else {
                skip();
            }
        });
    }
    // Without records of the right format, or with bytes behind the map, the chunk is refused.
    if (ok() && (!sawRecords || m_reader.currentOffset() != m_data.size()))
        fail();
    // Each chunk packs its own figures' texts into its own block, on the thread that decodes it.
    if (ok())
        packTexts();
    return ok();
}

// Codes other than the two named ones come out as damaged, and the error then carries that code
// and not the one passed in.
TXError TXDrawingDecoder::errorForFailure(int code)
{
    switch (code) {
    case kTXDrawingCodecErrorNotADrawing:
        return TXError::make(kTXPackageErrorDomain, code, platform::localizedString("The data is not an idea space."));
    case kTXDrawingCodecErrorNewerVersion:
        return TXError::make(kTXPackageErrorDomain, code,
                             platform::localizedString(
                                 "The idea space was saved by a newer version of Tavlo and cannot be opened."));
    default:
        return TXError::make(kTXPackageErrorDomain, kTXDrawingCodecErrorDamaged,
                             platform::localizedString("The idea space could not be read because it is damaged."));
    }
}

void TXDrawingDecoder::readBackgroundImage(TXBaseDrawing& drawing)
{
    // A picture in pieces of unknown total length is skipped as well, because the limit could not
    // be tested ahead.
    if (!m_reader.isByteArray() || !m_reader.isLengthKnown() || m_reader.length() > kMaximumBackgroundImageBytes) {
        skip();
        return;
    }
    // The raw bytes are kept as well as the decoded picture, so they are gathered whole before
    // decoding.
    QByteArray data;
    auto chunk = m_reader.readByteArray();
    while (chunk.status == QCborStreamReader::Ok) {
        data += chunk.data;
        chunk = m_reader.readByteArray();
    }
    if (chunk.status == QCborStreamReader::Error) {
        fail();
        return;
    }
    // A picture that cannot be read is left out; the rest of the idea space still opens.
    const QImage image = TXBaseDrawing::backgroundImageFromData(data);
    if (image.isNull())
        return;
    // The setter comes first and the two fields after it: the key is taken from the picture the
    // drawing holds by then, not from the local one, so bytes and picture can be matched later.
    drawing.setBackgroundImage(image);
    drawing.m_backgroundImagePNGData = data;
    drawing.m_backgroundImagePNGKey = drawing.m_backgroundImage.cacheKey();
}

void TXDrawingDecoder::readDrawing(TXBaseDrawing& drawing)
{
    // Pairs with unknown keys are collected here and handed to the drawing, so that data from a
    // newer writer is not dropped on reading.
    TXCodecExtras extras;
    // The type and its specifier are separate fields that may come in either order, but the setter
    // takes them together. Both are held back until the map has been read.
    qint32 transitionType = kTXTransitionTypeDefault;
    QString transitionSpecifier;
    // Marks the setters below as not being changes by hand, as readFigure does for figures. It
    // must be lowered again whatever the map holds; the callback therefore has no way out that
    // passes the line below.
    ++drawing.m_styleApplicationDepth;
    readMap(
        [&](int key) {
            switch (key) {
            case drawing::kAssetUUID:
                // Two manners of reading recur in this switch. With value_or a value of the wrong
                // type sets the given default; with `if (auto ...)` it leaves what the new drawing
                // already has.
                drawing.setAssetUUID(readText().value_or(QString()));
                return true;
            case drawing::kSize:
                // A size needs exactly two numbers; another count changes nothing.
                if (auto size = readNumbers(); size && size->size() == 2)
                    drawing.setSize(QSizeF((*size)[0], (*size)[1]));
                return true;
            case drawing::kFillColor:
                if (auto color = readColor())
                    drawing.setFillColor(*color);
                return true;
            case drawing::kRestrictions:
                // Keeps the low 32 bits of the number, as the restrictions are a set of flags.
                drawing.setRestrictions(quint32(readInteger().value_or(0)));
                return true;
            case drawing::kLayers:
                // Layers go to m_layers and are added to the drawing at the end of
                // ChunkedDrawingReading::read.
                readArray([&] {
                    if (auto layer = readLayer())
                        m_layers.push_back(layer);
                });
                return true;
            case drawing::kScribble:
                readScribble(*drawing.scribble());
                return true;
            case drawing::kMasterTemplateAssetUUID:
                drawing.setMasterTemplateAssetUUID(readText().value_or(QString()));
                return true;
            case drawing::kTemplateAssetUUID:
                drawing.setTemplateAssetUUID(readText().value_or(QString()));
                return true;
            case drawing::kIdentifier:
                drawing.setIdentifier(readText().value_or(QString()));
                return true;
            case drawing::kOverrideMasterWidth:
                // The setter takes no value and can only switch on, so false and a missing field
                // come to the same.
                if (readBool().value_or(false))
                    drawing.setOverrideMasterWidth();
                return true;
            case drawing::kOverrideMasterHeight:
                if (readBool().value_or(false))
                    drawing.setOverrideMasterHeight();
                return true;
            case drawing::kGrid:
                readGrid(*drawing.gridConstrainer());
                return true;
            case drawing::kStyleUUID:
                // Written to the member directly. What the prior style becomes is settled after
                // the map, when both fields are known.
                drawing.m_styleUUID = readText().value_or(QString());
                return true;
            case drawing::kStylePriorUUID:
                drawing.m_stylePriorUUID = readText().value_or(QString());
                return true;
            case drawing::kNoFill:
                // An invalid QColor stands for no fill. If the map holds a fill colour too, the
                // one that comes later takes effect.
                if (readBool().value_or(false))
                    drawing.setFillColor(QColor());
                return true;
            case drawing::kBackgroundFillStyle:
                drawing.setBackgroundFillStyle(readInt().value_or(kTXBackgroundFillSolid));
                return true;
            case drawing::kFillGradient:
                drawing.setFillGradient(readGradientStops());
                return true;
            case drawing::kGradientAngle:
                if (auto angle = readNumber())
                    drawing.setGradientAngleInDegrees(float(*angle));
                return true;
            case drawing::kGradientCenter:
                if (auto centre = readNumbers(); centre && centre->size() == 2)
                    drawing.setGradientRelativeCenterPosition(QPointF((*centre)[0], (*centre)[1]));
                return true;
            case drawing::kPageBreakColor:
                if (auto color = readColor())
                    drawing.setPageBreakColor(*color);
                return true;
            case drawing::kBackgroundImage:
                readBackgroundImage(drawing);
                return true;
            case drawing::kBackgroundImageTechnique:
                drawing.setBackgroundImageTechnique(readInt().value_or(kTXBackgroundImageTile));
                return true;
            case drawing::kBackgroundImageOpacity:
                if (auto opacity = readNumber())
                    drawing.setBackgroundImageOpacity(float(*opacity));
                return true;
            case drawing::kAutoGrowVertically:
                drawing.setAutoGrowVertically(readInt().value_or(1));
                return true;
            case drawing::kAutoGrowHorizontally:
                drawing.setAutoGrowHorizontally(readInt().value_or(1));
                return true;
            case drawing::kOrientation:
                drawing.setOrientation(readInt().value_or(-1));
                return true;
            case drawing::kTransitionType:
                transitionType = qint32(readInt().value_or(kTXTransitionTypeDefault));
                return true;
            case drawing::kTransitionSpecifier:
                transitionSpecifier = readText().value_or(QString());
                return true;
            default:
                return false;
            }
        },
        &extras);
    // A pair an older version wrote reads as its current form.
    drawing.setTransitionTypeSpecifier(transitionType, transitionSpecifier);
    --drawing.m_styleApplicationDepth;
    // A drawing that has a style adopted that style last, so a prior style that says otherwise is
    // overruled. Without a style the stored prior one stays.
    if (!drawing.m_styleUUID.isEmpty())
        drawing.m_stylePriorUUID = drawing.m_styleUUID;
    drawing.setCodecExtras(extras);
}

std::shared_ptr<TXBaseLayer> TXDrawingDecoder::readLayer()
{
    QString identifier;
    QString name;
    bool hidden = false;
    quint32 restrictions = 0;
    TXFigureList figures;
    TXCodecExtras extras;
    // An index and not a pointer: figures read inline from the same layer can add lists of their
    // own to m_lists and move its elements.
    int chunkList = -1;
    const bool read = readMap(
        [&](int key) {
            switch (key) {
            case layer::kIdentifier:
                identifier = readText().value_or(QString());
                return true;
            case layer::kName:
                name = readText().value_or(QString());
                return true;
            case layer::kHidden:
                hidden = readBool().value_or(false);
                return true;
            case layer::kRestrictions:
                restrictions = quint32(readInteger().value_or(0));
                return true;
            case layer::kFigures:
                // Figures are gathered first and added to the layer at the end, since the layer is
                // made from an identifier and name that may come later in the map.
                readArray([&] {
                    if (auto figure = readFigure())
                        figures.push_back(figure);
                });
                return true;
            case layer::kFigureChunks:
                if (auto references = readChunkReferences()) {
                    // The position at which the new list is about to be stored.
                    chunkList = int(m_lists.size());
                    m_lists.push_back(ChunkList{false, std::move(*references), nullptr, nullptr, 0});
                    // Queued at this very place among the steps, so the figures of the chunks
                    // claim their UUIDs where they would have done so inline.
                    m_steps.push_back(Step{Step::kList, chunkList, nullptr});
                }
                return true;
            default:
                return false;
            }
        },
        &extras);
    // Either the value was no map, and the layer is left out, or the data is broken and the whole
    // read fails anyway.
    if (!read)
        return nullptr;
    auto result = TXBaseLayer::layerWithIdentifierName(identifier, name);
    // The layer did not exist when the list was stored. assemble() adds the chunks' figures to it
    // later.
    if (chunkList >= 0)
        m_lists[size_t(chunkList)].layer = result;
    result->setHidden(hidden);
    result->setRestrictions(restrictions);
    result->setCodecExtras(extras);
    // Carries the inline figures only; for a layer in chunks this list is empty at this point.
    result->addFiguresForReading(std::move(figures));
    return result;
}

void TXDrawingDecoder::readGrid(TXGridConstrainer& grid)
{
    // Starts from the default settings and overwrites what the map brings. They are set in one
    // call at the end, so the grid does not pass through half-read states.
    TXGridSettings settings;
    readMap([&](int key) {
        switch (key) {
        case grid::kStyle:
            // A style of the wrong type keeps the default, as do the sizes and colours.
            settings.style = readInt().value_or(settings.style);
            return true;
        case grid::kMajorSize:
            settings.majorSize = readNumber().value_or(settings.majorSize);
            return true;
        case grid::kMinorStepsPerMajor:
            settings.minorStepsPerMajor = readNumber().value_or(settings.minorStepsPerMajor);
            return true;
        case grid::kMajorLineColor:
            settings.majorLineColor = readColor().value_or(settings.majorLineColor);
            return true;
        case grid::kMinorLineColor:
            settings.minorLineColor = readColor().value_or(settings.minorLineColor);
            return true;
        case grid::kHorizontalDrawn:
            // The four switches differ from the other fields: a value that is no boolean turns
            // them off, while a missing one leaves the default.
            settings.horizontalDrawn = readBool().value_or(false);
            return true;
        case grid::kVerticalDrawn:
            settings.verticalDrawn = readBool().value_or(false);
            return true;
        case grid::kHorizontalSnapEnabled:
            settings.horizontalSnapEnabled = readBool().value_or(false);
            return true;
        case grid::kVerticalSnapEnabled:
            settings.verticalSnapEnabled = readBool().value_or(false);
            return true;
        default:
            return false;
        }
    });
    grid.setSettings(settings);
}

std::optional<QRectF> TXDrawingDecoder::readRect()
{
    // Exactly four numbers: x, y, width and height.
    const auto numbers = readNumbers();
    if (!numbers || numbers->size() != 4)
        return std::nullopt;
    // Normalizing turns negative sizes around: (10, 10, -4, 6) becomes (6, 10, 4, 6). What still
    // has no area is refused.
    const QRectF rect = QRectF((*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]).normalized();
    if (rect.isEmpty())
        return std::nullopt;
    return rect;
}

std::optional<TXScribbleStroke> TXDrawingDecoder::readMark(qint64* position)
{
    // Reads a pasted image or an erasure. Pieces of the map are kept in locals and judged after
    // it, because kind, rectangle and image may come in any order.
    TXScribbleStroke mark;
    int kind = 0;
    std::optional<QRectF> rect;
    QByteArray imageData;
    readMap([&](int key) {
        switch (key) {
        case scribble::kMarkPosition:
            *position = qMax<qint64>(0, readInteger().value_or(0));
            return true;
        case scribble::kMarkKind:
            kind = readInt().value_or(0);
            return true;
        case scribble::kMarkRect:
            rect = readRect();
            return true;
        case scribble::kMarkImage:
            // An image that is too long, or whose length is not given ahead, is skipped. The mark
            // then has no image data and is dropped below, while the rest of the scribble is read
            // on.
            if (m_reader.isByteArray() && m_reader.isLengthKnown()
                && m_reader.length() <= kMaximumScribbleImageBytes) {
                auto chunk = m_reader.readByteArray();
                while (chunk.status == QCborStreamReader::Ok) {
                    imageData += chunk.data;
                    chunk = m_reader.readByteArray();
                }
                if (chunk.status == QCborStreamReader::Error)
                    fail();
            } else {
                skip();
            }
            return true;
        default:
            return false;
        }
    });
    // Both kinds need an area; without one the mark is dropped without a warning.
    if (!ok() || !rect)
        return std::nullopt;
    mark.rect = *rect;
    // An erasure is complete with its rectangle, so it returns before the image is looked at.
    if (kind == scribble::kMarkKindErasure) {
        mark.kind = TXScribbleStroke::Kind::Erasure;
        return mark;
    }
    // Drops marks of a kind unknown here and image marks without bytes.
    if (kind != scribble::kMarkKindImage || imageData.isEmpty())
        return std::nullopt;
    // The size is checked before any pixel is decoded.
    QBuffer buffer(&imageData);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    // Asks for the size from the header, and the format is fixed to PNG, so other data gives an
    // invalid size and no decoding starts.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kTXScribbleMaximumImageSide || size.height() > kTXScribbleMaximumImageSide)
        return std::nullopt;
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    mark.kind = TXScribbleStroke::Kind::Image;
    // One pixel format for all pasted images. The encoded bytes are kept beside it on the next
    // line, unchanged by the conversion.
    mark.image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    mark.imageData = imageData;
    return mark;
}

void TXDrawingDecoder::readScribble(TXBaseScribble& scribble)
{
    TXCodecExtras extras;
    std::vector<TXScribbleStroke> strokes;
    // Marks with the position of the stroke they belong before. They lie in a field of their own
    // and are merged with the strokes at the end, as either field may come first.
    std::vector<std::pair<qint64, TXScribbleStroke>> marks;
    readMap(
        [&](int key) {
            if (key == scribble::kRestrictions) {
                scribble.setRestrictions(quint32(readInteger().value_or(0)));
                return true;
            }
            if (key == scribble::kMarks) {
                readArray([&] {
                    qint64 position = 0;
                    // The position starts at 0, so a mark that names none goes before the first
                    // stroke.
                    if (auto mark = readMark(&position))
                        marks.emplace_back(position, std::move(*mark));
                });
                return true;
            }
            if (key != scribble::kStrokes)
                return false;
            readArray([&] {
                TXScribbleStroke stroke;
                // Pressures are held back until the stroke's map is over: how many are needed
                // depends on the points, which may come later.
                QVector<float> pressures;
                readMap([&](int field) {
                    switch (field) {
                    case scribble::kBrushName:
                        stroke.pen.brushName = readText().value_or(stroke.pen.brushName);
                        return true;
                    case scribble::kColor:
                        stroke.pen.color = readColor().value_or(stroke.pen.color);
                        return true;
                    case scribble::kWidth:
                        // Negative widths become 0; a width of the wrong type keeps the pen's
                        // default.
                        stroke.pen.width = qMax(0.0, readNumber().value_or(stroke.pen.width));
                        return true;
                    case scribble::kOpacity:
                        stroke.pen.opacity = qBound(0.0, readNumber().value_or(stroke.pen.opacity), 1.0);
                        return true;
                    case scribble::kEraser:
                        stroke.pen.eraser = readBool().value_or(false);
                        return true;
                    case scribble::kSizePressureSensitive:
                        stroke.pen.sizePressureSensitive = readBool().value_or(false);
                        return true;
                    case scribble::kColorPressureSensitive:
                        stroke.pen.colorPressureSensitive = readBool().value_or(false);
                        return true;
                    case scribble::kPoints:
                        stroke.points = readPoints();
                        return true;
                    case scribble::kPressures:
                        if (auto numbers = readNumbers()) {
                            // Each pressure is brought into the range from 0 to 1.
                            for (const double pressure : *numbers)
                                pressures.append(float(qBound(0.0, pressure, 1.0)));
                        }
                        return true;
                    default:
                        return false;
                    }
                });
                // One pressure per point; missing ones press fully.
                const qsizetype readCount = pressures.size();
                // Cuts surplus pressures or adds places for missing ones. Three points with the
                // single pressure 0.4 end up with 0.4, 1, 1; three points with five pressures keep
                // the first three.
                pressures.resize(stroke.points.size());
                for (qsizetype i = readCount; i < pressures.size(); ++i)
                    pressures[i] = 1.0f;
                stroke.pressures = pressures;
                // A stroke without points has nothing to draw and is left out.
                if (!stroke.points.isEmpty())
                    strokes.push_back(std::move(stroke));
            });
            return true;
        },
        &extras);
    // Each mark goes before the stroke it was made before.
    std::stable_sort(marks.begin(), marks.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TXScribbleStroke> all;
    // Each stroke and each mark goes into the result exactly once, so this is its final size.
    all.reserve(strokes.size() + marks.size());
    size_t next = 0;
    // Runs one step past the last stroke, so that marks behind all strokes find their turn.
    // Strokes A and B with marks at positions 0, 1 and 7 give: mark 0, A, mark 1, B, mark 7.
    for (size_t i = 0; i <= strokes.size(); ++i) {
        // The sort was stable, so marks with the same position keep the order in which they were
        // read. The second condition takes in positions beyond the last stroke.
        while (next < marks.size() && (marks[next].first <= qint64(i) || i == strokes.size()))
            all.push_back(std::move(marks[next++].second));
        if (i < strokes.size())
            all.push_back(std::move(strokes[i]));
    }
    scribble.setStrokes(all);
    scribble.setCodecExtras(extras);
}

// Figures

namespace {

// Figures start with a placeholder UUID: making a fresh one costs a read of
// the system's random source, and nearly every record brings its own.
const QString& placeholderUUID()
{
    // One string shared by every figure still without a UUID. The initialisation of a local static
    // is thread-safe, which matters as decoders run side by side. findRepeatedUUIDs treats this
    // text as a UUID still to be given.
    static const QString placeholder = QStringLiteral("?");
    return placeholder;
}

} // namespace

void TXDrawingDecoder::packTexts()
{
    // A short text alone costs an allocation's header and rounding on top
    // of its characters, and every figure has a UUID and most a text for
    // as long as they live: the figures this decoder made hold theirs in
    // one block, each text with its end mark. A text that is changed
    // leaves the block; the block goes with the last text in it.
    const auto packable = [](const QString& text) { return !text.isEmpty() && text.isDetached(); };
    // Asset, text and image figures keep their text in the same member of TXAssetFigure; the other
    // kinds have none to pack.
    const auto textOf = [](TXBaseFigure& figure) -> TXAttributedString* {
        switch (figure.kind()) {
        case TXFigureKind::Asset:
        case TXFigureKind::Text:
        case TXFigureKind::Image:
            return &static_cast<TXAssetFigure&>(figure).m_text;
        default:
            return nullptr;
        }
    };
    std::vector<TXBaseFigure*> figures;
    qsizetype total = 0;
    // The claims double as the list of figures this decoder made: each figure queues exactly one.
    for (const Step& step : m_steps) {
        if (step.kind != Step::kClaim)
            continue;
        TXBaseFigure& figure = *step.figure;
        const QString& uuid = figure.m_uuid;
        // First pass: adds up characters plus one end mark per text. A UUID of 36 characters and a
        // text of 10 need 37 + 11 = 48 units. Texts shared with another holder are left alone, as
        // moving this copy would not free the original.
        if (packable(uuid) && uuid.constData() != placeholderUUID().constData())
            total += uuid.size() + 1;
        if (const TXAttributedString* text = textOf(figure); text && packable(text->string()))
            total += text->string().size() + 1;
        figures.push_back(&figure);
    }
    // A single figure, or nothing to move, is not worth a block.
    if (figures.size() < 2 || total == 0)
        return;
    // Named variables, not a structured binding: clang 14 cannot capture one.
    const auto allocated = QTypedArrayData<char16_t>::allocate(total);
    // Block and characters come from one allocation. If it fails the texts simply stay where they
    // are, so packing has no error to report.
    QTypedArrayData<char16_t>* const block = allocated.first;
    char16_t* const characters = allocated.second;
    if (!block)
        return;
    char16_t* at = characters;
    char16_t* const end = characters + total;
    const auto moveIn = [&block, &at, end](const QString& text) {
        // Measured again at the moment of moving; the check below against the end of the block
        // guards the copy if the second pass meets more than the first counted.
        const qsizetype length = text.size();
        // Only what was counted fits.
        if (end - at < length + 1)
            return text;
        std::copy_n(reinterpret_cast<const char16_t*>(text.constData()), length, at);
        at[length] = u'\0';
        // A QString made from a data pointer takes over one reference and gives it back when it
        // goes. One has to be added for it first, or the block would be freed while other texts
        // still lie in it.
        block->ref();
        QString packed(QString::DataPointer(block, at, length));
        // Moves behind the end mark, where the next text begins.
        at += length + 1;
        return packed;
    };
    for (TXBaseFigure* figure : figures) {
        // Second pass, with the same tests as the first, so that the same texts are moved that
        // were counted.
        if (packable(figure->m_uuid) && figure->m_uuid.constData() != placeholderUUID().constData())
            figure->m_uuid = moveIn(figure->m_uuid);
        if (TXAttributedString* text = textOf(*figure); text && packable(text->string()))
            text->shareStringOf(moveIn(text->string()));
    }
    // The reference the block came with: the figures hold it now.
    const QString::DataPointer made(block, characters, 0);
}

std::shared_ptr<TXBaseFigure> TXDrawingDecoder::makeFigure(int kind)
{
    // Makes an empty figure of a known kind for readFigure to fill. For another code it returns
    // null, and the whole record is then kept in raw form.
    const QString& uuid = placeholderUUID();
    switch (kind) {
    case kind::kShape: return TXBaseShape::create(uuid);
    case kind::kAsset: return TXAssetFigure::create(uuid);
    case kind::kText: return TXTextFigure::create(uuid);
    case kind::kImage: return TXImageFigure::create(uuid);
    case kind::kLine: return TXLineFigure::create(uuid);
    case kind::kGroup: return TXGroupFigure::create(uuid);
    case kind::kCollection: return TXCollectionFigure::create(uuid);
    case kind::kJumpAnchor: return TXJumpAnchorFigure::create(uuid);
    default: return nullptr;
    }
}

std::shared_ptr<TXBaseFigure> TXDrawingDecoder::readFigure()
{
    // Start of the record, so that it can be cut out byte for byte if the figure turns out to be
    // unknown.
    const qint64 start = m_reader.currentOffset();
    // Too deep is a failure and not a skip: leaving figures out silently would lose part of the
    // drawing.
    if (m_depth >= TXDrawingCodec::kMaximumNesting) {
        fail();
        return nullptr;
    }
    if (!m_reader.isArray()) {
        skip();
        // Something that is no array is still kept, as a figure of kind -1, as long as the bytes
        // themselves could be stepped over.
        return ok() ? keepUnknownFigure(-1, start) : nullptr;
    }
    if (!m_reader.enterContainer()) {
        fail();
        return nullptr;
    }
    // A record is [kind, field map, ...]. An empty array or a kind that is no integer leaves this
    // empty.
    std::optional<int> kind;
    if (m_reader.hasNext())
        kind = readInt();
    std::shared_ptr<TXBaseFigure> figure = kind ? makeFigure(*kind) : nullptr;
    // Catches what does not have that form: an unknown kind, a missing second element, or one that
    // is no map. The rest of the array is stepped over, and then the record is complete and can be
    // kept as it is.
    if (!figure || !ok() || !m_reader.hasNext() || !m_reader.isMap()) {
        while (ok() && m_reader.hasNext())
            skip();
        if (!ok() || !m_reader.leaveContainer()) {
            fail();
            return nullptr;
        }
        // The reader stands behind the array here, which keepUnknownFigure needs to find the end
        // of the record.
        return keepUnknownFigure(kind.value_or(-1), start);
    }

    // Figures met inside the field map, such as group members or a collection's root, count as one
    // deeper. Lowered again below, whether the map could be read or not.
    ++m_depth;
    TXCodecExtras extras;
    const TXFigureKind figureKind = figure->kind();
    // Fields are set through the setters; none of them is a change by hand
    // that would end the figure's adoption of its style.
    ++figure->m_styleApplicationDepth;
    // Fields common to all kinds are tried first, then those of the figure's own kind. The kind
    // must decide, because some numbers mean a field in more than one kind: 42 to 45 serve asset
    // figures and collections. What neither knows goes into `extras`.
    readMap(
        [&](int key) {
            if (readFigureField(*figure, key))
                return true;
            switch (figureKind) {
            case TXFigureKind::Shape:
                return readShapeField(static_cast<TXBaseShape&>(*figure), key);
            case TXFigureKind::Asset:
            case TXFigureKind::Text:
            case TXFigureKind::Image:
                return readAssetField(static_cast<TXAssetFigure&>(*figure), key);
            case TXFigureKind::Line:
                return readLineField(static_cast<TXLineFigure&>(*figure), key);
            case TXFigureKind::Group:
                return readGroupField(static_cast<TXGroupFigure&>(*figure), key);
            case TXFigureKind::Collection:
                return readCollectionField(static_cast<TXCollectionFigure&>(*figure), key);
            // These kinds have no fields of their own; what is not common to all figures is kept
            // as extra.
            case TXFigureKind::JumpAnchor:
            case TXFigureKind::Unknown:
                break;
            }
            return false;
        },
        &extras);
    --figure->m_styleApplicationDepth;
    --m_depth;
    // A figure that has a style's look adopted it last.
    if (const TXBaseFigureRareFields& rare = figure->m_rare.get();
        !rare.styleUUID.isEmpty() && rare.stylePriorUUID != rare.styleUUID)
        figure->m_rare.edit().stylePriorUUID = rare.styleUUID;
    // A displayable key without the specific key it belongs to has no meaning and is cleared.
    if (const TXBaseFigureRareFields& rare = figure->m_rare.get();
        rare.specificStyleKey.isEmpty() && !rare.displayableSpecificStyleKey.isEmpty())
        figure->m_rare.edit().displayableSpecificStyleKey.clear();
    // Comes after the two corrections above, which edit a block of fields; sharing before them
    // would be undone for the figures they touch.
    shareFieldsOfFigure(*figure);
    // Elements after the field map belong to a newer version; they are dropped.
    while (ok() && m_reader.hasNext())
        skip();
    if (!ok() || !m_reader.leaveContainer()) {
        fail();
        return nullptr;
    }
    // Unknown pairs are attached to the figure itself, apart from the fields it understands.
    figure->setCodecExtras(extras);
    // Laid out once its items are all in, which chunks may bring later.
    if (figureKind == TXFigureKind::Collection)
        m_steps.push_back(Step{Step::kRefresh, 0, figure.get()});
    // Collected here so that shareSnapUUIDs has only these lines to visit. The shared pointer
    // keeps the line alive until then.
    if (figureKind == TXFigureKind::Line && static_cast<const TXLineFigure&>(*figure).hasSnapInfoForAnyPoint())
        m_snappedLines.push_back(std::static_pointer_cast<TXLineFigure>(figure));
    // Queued last, after the figures inside have queued theirs. A group and its member with the
    // same UUID thus leave it to the member, and the group gets a new one.
    claimUUID(*figure);
    return figure;
}

std::shared_ptr<TXBaseFigure> TXDrawingDecoder::keepUnknownFigure(int kind, qint64 start)
{
    // The caller must have read past the record, since its end is taken from the reader's place.
    const QByteArray record = m_data.mid(start, m_reader.currentOffset() - start);
    // Its UUID and bounds, where it has them in the usual places.
    QString uuid;
    QRectF bounds;
    // Parses the copied record by itself, so the main reader is not moved. Figures inside the
    // record are not read as figures.
    const QCborValue value = QCborValue::fromCbor(record);
    // Asking an array for an element it does not have gives an undefined value, which is no map,
    // so short records need no test of their own.
    const QCborValue fields = value.isArray() ? value.toArray().at(1) : QCborValue();
    if (fields.isMap()) {
        const QCborMap map = fields.toMap();
        // A UUID that is missing or no text gives an empty string here, and the placeholder is
        // used in its stead.
        uuid = map.value(qint64(figure::kUUID)).toString();
        const QCborArray frame = map.value(qint64(figure::kBounds)).toArray();
        // Bounds are taken only when four numbers are there and all are finite; otherwise they
        // stay an empty rectangle.
        if (frame.size() == 4) {
            const QRectF r(frame.at(0).toDouble(), frame.at(1).toDouble(), frame.at(2).toDouble(),
                           frame.at(3).toDouble());
            if (std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height()))
                bounds = r;
        }
    }
    auto figure = TXUnknownFigure::create(kind, record, uuid.isEmpty() ? placeholderUUID() : uuid);
    figure->m_bounds = bounds;
    // The claim must come before the warning's step: by the time the warning is handed out, the
    // figure has its final UUID.
    claimUUID(*figure);
    // Told with the UUID the figure ends up with.
    m_ownWarnings.push_back(TXDrawingCodecWarning{TXDrawingCodecWarning::kUnknownFigureKind, QString(),
                                                  QStringLiteral("figure of unknown kind %1 kept as it is").arg(kind)});
    // Carries the figure as well as the index, because runSteps fills in the UUID that the stored
    // warning leaves empty.
    m_steps.push_back(Step{Step::kUnknownKindWarning, int(m_ownWarnings.size()) - 1, figure.get()});
    return figure;
}

void TXDrawingDecoder::shareFieldsOfFigure(TXBaseFigure& figure)
{
    // Each pool looks for an equal block among those already seen. Figures drawn alike thus share
    // one style in memory.
    m_styles.share(figure.m_style);
    m_rareFields.share(figure.m_rare);
    switch (figure.kind()) {
    case TXFigureKind::Asset:
    case TXFigureKind::Text:
    case TXFigureKind::Image: {
        auto& asset = static_cast<TXAssetFigure&>(figure);
        m_layoutFields.share(asset.m_layoutFields);
        m_rareAssetFields.share(asset.m_rareAssetFields);
        m_shapeLooks.share(asset.m_shapeLook);
        break;
    }
    // Collections keep their look in the same member as plain shapes and need no pool of their
    // own.
    case TXFigureKind::Shape:
    case TXFigureKind::Collection:
        m_shapeLooks.share(static_cast<TXBaseShape&>(figure).m_shapeLook);
        break;
    case TXFigureKind::Line:
        m_lineLooks.share(static_cast<TXLineFigure&>(figure).m_lineLook);
        break;
    default:
        break;
    }
}

void TXDrawingDecoder::claimUUID(TXBaseFigure& figure)
{
    // Settles nothing yet. Whether a UUID is taken can be judged only when all chunks are read;
    // this notes the figure's place in the order.
    m_steps.push_back(Step{Step::kClaim, 0, &figure});
}

bool TXDrawingDecoder::readFigureField(TXBaseFigure& f, int key)
{
    switch (key) {
    case figure::kUUID:
        // An empty UUID is not set. The placeholder stays, and the figure gets a fresh UUID when
        // its claim is run.
        if (auto uuid = readText(); uuid && !uuid->isEmpty())
            f.setUUID(*uuid);
        return true;
    case figure::kBounds:
        // Set on the member and not through a setter; negative sizes are turned around. Another
        // count than four leaves the figure as it was made.
        if (auto frame = readNumbers(); frame && frame->size() == 4)
            f.m_bounds = QRectF((*frame)[0], (*frame)[1], (*frame)[2], (*frame)[3]).normalized();
        return true;
    case figure::kRotation:
        f.setRotationAngleInDegrees(readNumber().value_or(0));
        return true;
    case figure::kRestrictions:
        f.setRestrictions(quint32(readInteger().value_or(0)));
        return true;
    case figure::kPenColor:
        if (auto color = readColor())
            f.setPenColor(*color);
        return true;
    case figure::kPenWidth:
        if (auto width = readNumber())
            f.setPenWidth(*width);
        return true;
    case figure::kDashedPattern:
        f.setDashedPattern(readText().value_or(QString()));
        return true;
    case figure::kFillStyle:
        f.setFillStyle(readInt().value_or(0));
        return true;
    case figure::kFillColor:
        if (auto color = readColor())
            f.setFillColor(*color);
        return true;
    case figure::kShadowed:
        f.setShadowed(readBool().value_or(false));
        return true;
    case figure::kShadowColor:
        if (auto color = readColor())
            f.setShadowColor(*color);
        return true;
    case figure::kShadowBlur:
        if (auto blur = readNumber())
            f.setShadowBlur(*blur);
        return true;
    case figure::kShadowOffset:
        // Both offsets or neither: a single number changes nothing.
        if (auto offset = readNumbers(); offset && offset->size() == 2) {
            f.setShadowXOffset((*offset)[0]);
            f.setShadowYOffset((*offset)[1]);
        }
        return true;
    case figure::kCornerRadius:
        if (auto radius = readNumber())
            f.setCornerRadius(*radius);
        return true;
    case figure::kOpacity:
        if (auto opacity = readNumber())
            f.setOpacity(*opacity);
        return true;
    case figure::kFlagSize:
        if (auto size = readNumber())
            f.setFlagSize(*size);
        return true;
    // --- adornments ---
    case figure::kFlagLocation:
        f.setFlagLocation(readInt().value_or(kTXDefaultFlagLocation));
        return true;
    case figure::kCheckboxFlagOnLeft:
        // The default for an unreadable value is true here, unlike most switches of a figure.
        f.setCheckboxFlagOnLeft(readBool().value_or(true));
        return true;
    case figure::kShapeEnclosesAdornments:
        f.setShapeEnclosesAdornments(readBool().value_or(false));
        return true;
    case figure::kDecorationImage: {
        // Too large a picture, or one whose length is not known ahead, is stepped over and the
        // figure opens without it.
        if (!m_reader.isByteArray() || !m_reader.isLengthKnown()
            || m_reader.length() > TXBaseFigure::kTXMaximumDecorationImageBytes) {
            skip();
            return true;
        }
        QByteArray data;
        auto chunk = m_reader.readByteArray();
        while (chunk.status == QCborStreamReader::Ok) {
            data += chunk.data;
            chunk = m_reader.readByteArray();
        }
        if (chunk.status == QCborStreamReader::Error)
            fail();
        else
            // A picture that cannot be read is left out; the figure still opens.
            f.setDecorationImage(TXBaseFigure::decorationImageFromData(data));
        return true;
    }
    // --- end of adornments ---
    case figure::kExternalMargin:
        if (auto margin = readNumber())
            f.setExternalMargin(*margin);
        return true;
    case figure::kSizedProportionally:
        f.setSizedProportionally(readBool().value_or(false));
        return true;
    case figure::kFillGradient:
        f.setFillGradient(readGradientStops());
        return true;
    case figure::kGradientAngle:
        if (auto angle = readNumber())
            f.setGradientAngleInDegrees(*angle);
        return true;
    case figure::kUseSmartFillColor:
        f.setUseSmartFillColor(readBool().value_or(false));
        return true;
    case figure::kUseSmartTextColor:
        f.setUseSmartTextColor(readBool().value_or(false));
        return true;
    case figure::kGradientCenter:
        if (auto centre = readNumbers(); centre && centre->size() == 2)
            f.setGradientRelativeCenterPosition(QPointF((*centre)[0], (*centre)[1]));
        return true;
    case figure::kShadowEffect:
        f.setShadowEffect(readInt().value_or(0));
        return true;
    case figure::kAutoUseAsTextShadow:
        f.setAutoUseAsTextShadow(readBool().value_or(false));
        return true;
    case figure::kFlips:
        // Set directly: the figure is in no layer yet, which some setters ask for.
        f.m_rare.edit().flips = quint8(readInteger().value_or(0) & (kTXFigureFlipHorizontal | kTXFigureFlipVertical));
        // The bits were masked to the two flips known here. A kind of figure that cannot be
        // flipped loses them, whatever the data says.
        if (!f.canBeFlipped())
            f.m_rare.edit().flips = 0;
        return true;
    case figure::kAutoLayoutMask:
        f.m_rare.edit().autoLayoutMask =
            quint32(readInteger().value_or(kTXBaseFigureDefaultAutoLayoutMask) & kTXBaseFigureAllAutoLayoutBits);
        return true;
    case figure::kAutoSpaceBelow:
        // The read stands on the left on purpose: && does not evaluate its right side after a
        // false. Were the two swapped, the value would stay unread for figures that bear no text.
        f.m_rare.edit().autoSpaceBelow = readBool().value_or(false) && f.canBearText();
        return true;
    case figure::kStyleUUID:
        f.m_rare.edit().styleUUID = readText().value_or(QString());
        return true;
    case figure::kStylePriorUUID:
        f.m_rare.edit().stylePriorUUID = readText().value_or(QString());
        return true;
    case figure::kSpecificStyleKey:
        // Style keys repeat from figure to figure, so they share one string.
        f.m_rare.edit().specificStyleKey = interned(readText().value_or(QString()));
        return true;
    case figure::kDisplayableSpecificStyleKey:
        f.m_rare.edit().displayableSpecificStyleKey = interned(readText().value_or(QString()));
        return true;
    case figure::kNote:
        f.m_rare.edit().note = readAttributedString();
        return true;
    case figure::kAttributes: {
        // The type is tested before fromCbor, which would otherwise take in a value of another
        // kind whole.
        if (!m_reader.isMap()) {
            skip();
            return true;
        }
        // Property-list values only: what no setter accepts is dropped.
        const QVariantMap attributes = QCborValue::fromCbor(m_reader).toVariant().toMap();
        if (m_reader.lastError() != QCborError::NoError)
            fail();
        // Goes through the setter entry by entry, which lets it judge each value on its own.
        for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
            f.setAttributeForKey(it.value(), it.key());
        return true;
    }
    case figure::kStuck: {
        // Stored as [UUID, x, y].
        QString uuid;
        std::vector<double> position;
        int index = 0;
        readArray([&] {
            if (index++ == 0) {
                uuid = readText().value_or(QString());
            } else if (auto number = readNumber()) {
                position.push_back(*number);
            }
        });
        // A number that cannot be read is not added, so it leaves fewer than two and the tie is
        // dropped rather than set to a wrong place.
        if (!uuid.isEmpty() && position.size() == 2)
            f.setStuckFigure(uuid, QPointF(position[0], position[1]));
        return true;
    }
    case figure::kMeta:
        f.setMeta(readMeta());
        return true;
    case figure::kMasterLink:
    case figure::kOverrideMasterOrigin:
    case figure::kSyncDigest:
    case figure::kPrincipalFigureUUID:
    case figure::kLeadingFigureUUID:
    case figure::kFigureBundleUUID:
        readLinkField(f, key);
        return true;
    default:
        return false;
    }
}

void TXDrawingDecoder::readLinkField(TXBaseFigure& f, int key)
{
    // The links are one value spread over several keys. Each key takes what the figure has so far,
    // changes its part and sets the whole again, so the order of the keys does not matter.
    TXFigureLinks links = f.links();
    switch (key) {
    case figure::kMasterLink: {
        QStringList pair;
        // An element that is no text becomes an empty string and holds its place; otherwise the
        // second text could slip into the first's position.
        readArray([&] { pair.append(readText().value_or(QString())); });
        // Both parts are needed. A link whose asset UUID is empty is ignored and the present one
        // stays.
        if (pair.size() == 2 && !pair[0].isEmpty()) {
            links.masterAssetUUID = pair[0];
            links.masterFigureUUID = pair[1];
        }
        break;
    }
    case figure::kOverrideMasterOrigin:
        links.overrideMasterOrigin = readBool().value_or(false);
        break;
    case figure::kSyncDigest:
        links.syncDigest = readText().value_or(QString());
        break;
    case figure::kPrincipalFigureUUID:
        links.principalFigureUUID = readText().value_or(QString());
        break;
    case figure::kLeadingFigureUUID:
        links.leadingFigureUUID = readText().value_or(QString());
        break;
    case figure::kFigureBundleUUID:
        links.figureBundleUUID = readText().value_or(QString());
        break;
    default:
        skip();
        break;
    }
    f.setLinks(links);
}

bool TXDrawingDecoder::readShapeField(TXBaseShape& shape, int key)
{
    // The one field that shapes add. Asset figures and collections come here too, from the default
    // branch of their own readers.
    if (key != figure::kShapeShifterName)
        return false;
    shape.setShapeShifterName(readText().value_or(QString()));
    return true;
}

bool TXDrawingDecoder::readAssetField(TXAssetFigure& asset, int key)
{
    switch (key) {
    case figure::kAssetUUID:
        asset.setAssetUUID(readText().value_or(QString()));
        return true;
    case figure::kDisplayingAs:
        // The default depends on the figure's kind, so it is asked from the figure and not written
        // here.
        asset.setDisplayingAs(readInt().value_or(asset.defaultDisplayingAs()));
        return true;
    case figure::kInternalMargin:
        if (auto margin = readNumber())
            asset.setInternalMargin(*margin);
        return true;
    case figure::kFreeFormSizing:
        asset.setFreeFormSizing(readBool().value_or(false));
        return true;
    case figure::kAutoSizing:
        asset.setAutoSizing(readBool().value_or(false));
        return true;
    case figure::kTextVerticalAlignment:
        asset.setTextVerticalAlignment(readInt().value_or(0));
        return true;
    case figure::kMinHeight:
        if (auto height = readNumber())
            asset.setMinHeight(*height);
        return true;
    case figure::kSecondaryAssetUUID:
        asset.setSecondaryAssetUUID(readText().value_or(QString()));
        return true;
    case figure::kDisplayPage:
        // Pages count from 1.
        asset.setDisplayPage(readInt().value_or(1));
        return true;
    case figure::kCaptionVisible:
        asset.setCaptionVisible(readBool().value_or(false));
        return true;
    case figure::kIconSize:
        if (auto size = readNumbers(); size && size->size() == 2)
            asset.setIconSize(QSizeF((*size)[0], (*size)[1]));
        return true;
    case figure::kCaptionWithinShapeBorder:
        asset.setCaptionWithinShapeBorder(readBool().value_or(false));
        return true;
    case figure::kPreviewShapeShifterName:
        asset.setPreviewShapeShifterName(readText().value_or(QString()));
        return true;
    case figure::kAutoInflateToAvoidClipping:
        // Set directly: the bounds were saved already grown.
        asset.m_rareAssetFields.edit().autoInflateToAvoidClipping = readBool().value_or(false);
        return true;
    // --- text look ---
    case figure::kTextGradient:
        asset.setTextGradient(readGradientStops());
        return true;
    case figure::kTextGradientAngle:
        if (auto angle = readNumber())
            asset.setTextGradientAngleInDegrees(*angle);
        return true;
    case figure::kTextShadowed:
        asset.setTextShadowed(readBool().value_or(false));
        return true;
    case figure::kTextShadowColor:
        if (auto color = readColor())
            asset.setTextShadowColor(*color);
        return true;
    case figure::kTextShadowBlur:
        if (auto blur = readNumber())
            asset.setTextShadowBlur(*blur);
        return true;
    case figure::kTextShadowOffset:
        if (auto offset = readNumbers(); offset && offset->size() == 2) {
            asset.setTextShadowXOffset((*offset)[0]);
            asset.setTextShadowYOffset((*offset)[1]);
        }
        return true;
    case figure::kTextFormatter: {
        // As with a figure's attributes: tested first, then read whole with fromCbor, which moves
        // the reader by itself.
        if (!m_reader.isMap()) {
            skip();
            return true;
        }
        const QVariantMap formatter = QCborValue::fromCbor(m_reader).toVariant().toMap();
        if (m_reader.lastError() != QCborError::NoError)
            fail();
        asset.setTextFormatter(formatter);
        return true;
    }
    case figure::kPlaceholderText:
        asset.setPlaceholderText(readText().value_or(QString()));
        return true;
    // --- end of text look ---
    case figure::kText:
        asset.setActiveText(readAttributedString());
        return true;
    case figure::kDefaultTextAttributes:
        asset.setDefaultActiveTextAttributes(readTextAttributes());
        return true;
    case figure::kDetectInlineMeta:
        // An unreadable value leaves the setting untouched, which is not the same as setting it to
        // false.
        if (const std::optional<bool> detect = readBool())
            asset.setDetectInlineMetaSetting(*detect);
        return true;
    case figure::kEquation:
        // Equation and alignment share one setter but are two fields. Each case passes on the
        // current value of the other, so they may arrive in either order.
        asset.setEquationAlignment(readText().value_or(QString()), asset.equationAlignment());
        return true;
    case figure::kEquationAlignment:
        asset.setEquationAlignment(asset.equation(), readInt().value_or(0));
        return true;
    case figure::kEquationNotation:
        asset.setEquationNotation(readInt().value_or(0));
        return true;
    case figure::kRenderMarkdown:
        if (const std::optional<bool> render = readBool())
            asset.setRenderMarkdownSetting(*render);
        return true;
    case figure::kPlaceholder:
        asset.setPlaceholder(readBool().value_or(false));
        return true;
    case figure::kSyncFileBookmark:
        // Stored as base64 text; a field of another type gives an empty bookmark. The path is
        // passed through unchanged, as bookmark and path are set together.
        asset.setSyncFileBookmarkLastKnownPath(QByteArray::fromBase64(readText().value_or(QString()).toLatin1()),
                                               asset.syncFileLastKnownPath());
        return true;
    case figure::kSyncFileLastKnownPath:
        asset.setSyncFileBookmarkLastKnownPath(asset.syncFileBookmark(), readText().value_or(QString()));
        return true;
    case figure::kSyncFileDirection:
        asset.setSyncFileDirection(readInt().value_or(0));
        return true;
    case figure::kSyncFileDigest:
        asset.setSyncFileDigest(QByteArray::fromBase64(readText().value_or(QString()).toLatin1()));
        return true;
    case figure::kSyncFileDate:
        asset.setSyncFileDate(readDate().value_or(QDateTime()));
        return true;
    case figure::kBackingFileDigest:
        asset.setBackingFileDigest(QByteArray::fromBase64(readText().value_or(QString()).toLatin1()));
        return true;
    default:
        // An asset figure is a shape as well, so what is not its own is offered to the shape
        // before it counts as unknown.
        return readShapeField(asset, key);
    }
}

TXLineSnapInfo TXDrawingDecoder::readSnapInfo()
{
    // Stored as [figure UUID, mode, connection point, x, y]. Missing elements leave the defaults
    // of the struct.
    TXLineSnapInfo info;
    int index = 0;
    double relative[2] = {0, 0};
    int numbers = 0;
    readArray([&] {
        switch (index++) {
        case 0:
            // The reading after the chunks makes it share its figure's UUID text.
            info.figureUUID = readText().value_or(QString());
            break;
        case 1:
            // Values outside the known modes are moved to the nearest end of the range.
            info.mode = qBound(0, readInt().value_or(0), int(kTXLineSnapPosition));
            break;
        case 2:
            info.connectionPointIndex = qMax(0, readInt().value_or(0));
            break;
        default: {
            const double number = readNumber().value_or(0);
            // Numbers beyond the second are read but not stored; the counter goes on, so the
            // array's bound is kept.
            if (numbers < 2)
                relative[numbers] = number;
            ++numbers;
            break;
        }
        }
    });
    // Without both coordinates the default position stays. A coordinate of the wrong type has
    // counted as 0.
    if (numbers >= 2)
        info.relativePosition = QPointF(relative[0], relative[1]);
    return info;
}

bool TXDrawingDecoder::readLineField(TXLineFigure& line, int key)
{
    switch (key) {
    case figure::kPoints: {
        // The points are read before the head's snap is taken off, so that changes to the line
        // follow one another without a read in between.
        const QVector<QPointF> points = readPoints();
        // Snaps read earlier refer to the last point; keep them there.
        const TXLineSnapInfo head = line.snapInfoAtPointIndex(line.lastEndpointIndex());
        // The last index is about to change. If the line had two points and five are read, the
        // head's snap moves from index 1 to index 4; without clearing it would stay behind at
        // index 1 in the middle of the line.
        line.clearSnapInfoAtPointIndex(line.lastEndpointIndex());
        line.setPoints(points);
        line.setSnapInfoAtPointIndex(line.lastEndpointIndex(), head);
        return true;
    }
    case figure::kTailSnap:
        // The tail is at index 0 whatever the number of points, so it needs no such care.
        line.setSnapInfoAtPointIndex(0, readSnapInfo());
        return true;
    case figure::kHeadSnap:
        line.setSnapInfoAtPointIndex(line.lastEndpointIndex(), readSnapInfo());
        return true;
    case figure::kLineType:
        line.setLineType(readInt().value_or(0));
        return true;
    case figure::kHeadDecoration:
        line.setHeadDecoration(readText().value_or(QString()));
        return true;
    case figure::kHeadDecorationFilled:
        line.setHeadDecorationFilled(readBool().value_or(false));
        return true;
    case figure::kTailDecoration:
        line.setTailDecoration(readText().value_or(QString()));
        return true;
    case figure::kTailDecorationFilled:
        line.setTailDecorationFilled(readBool().value_or(false));
        return true;
    case figure::kDecorationScale:
        if (auto scale = readNumber())
            line.setDecorationScale(*scale);
        return true;
    default:
        return false;
    }
}

bool TXDrawingDecoder::readGroupField(TXGroupFigure& group, int key)
{
    if (key != figure::kMembers)
        return false;
    readArray([&] {
        // The members are read by the same readFigure, one level deeper, and join the group in
        // file order.
        if (auto member = readFigure())
            group.addMember(member);
    });
    return true;
}

void TXDrawingDecoder::readCollectionSyncFileField(TXCollectionFigure& collection, int key)
{
    // Takes the link as it stands, changes one part and sets it again, since its parts arrive as
    // separate fields.
    TXSyncFileLink link = collection.syncFileLink();
    switch (key) {
    case figure::kSyncFileBookmark:
        link.bookmark = QByteArray::fromBase64(readText().value_or(QString()).toLatin1());
        break;
    case figure::kSyncFileLastKnownPath:
        link.lastKnownPath = readText().value_or(QString());
        break;
    case figure::kSyncFileDirection:
        // Directions run from 0 to 2; others are moved to the nearer end.
        link.direction = qBound(0, readInt().value_or(0), 2);
        break;
    case figure::kSyncFileDigest:
        link.digest = QByteArray::fromBase64(readText().value_or(QString()).toLatin1());
        break;
    case figure::kSyncFileDate:
        link.date = readDate().value_or(QDateTime());
        break;
    default:
        skip();
        // Leaves without setting the link, as nothing of it has changed.
        return;
    }
    collection.setSyncFileLinkForReading(link);
}

bool TXDrawingDecoder::readCollectionField(TXCollectionFigure& collection, int key)
{
    switch (key) {
    case figure::kLayout:
        // Without a usable layout in the data the collection keeps the one it was made with.
        if (auto layout = readLayout(collection.uuid()))
            collection.setLayoutForReading(layout);
        return true;
    case figure::kRoot:
        // The root comes with an empty list of items; items from their own field follow in a
        // separate call.
        if (auto root = readFigure())
            collection.setHierarchyForReading(root, {});
        return true;
    case figure::kItems: {
        // Items lie one level below the collection's own fields. The raised depth counts for the
        // limit and is taken back after the read.
        ++m_depth;
        const auto nodes = readNodes();
        --m_depth;
        collection.setHierarchyForReading(nullptr, nodes);
        return true;
    }
    case figure::kItemChunks:
        if (auto references = readChunkReferences()) {
            const int list = int(m_lists.size());
            // The collection is held by a shared pointer until assemble() gives it its items. The
            // base depth is m_depth + 1, the nesting at which inline items would have been read,
            // so both forms meet the limit at the same depth.
            m_lists.push_back(ChunkList{true, std::move(*references), nullptr,
                                        std::static_pointer_cast<TXCollectionFigure>(collection.shared_from_this()),
                                        m_depth + 1});
            // Stands before the collection's own refresh and claim, which readFigure queues at its
            // end. The items are thus claimed first, as they would be inline.
            m_steps.push_back(Step{Step::kList, list, nullptr});
        }
        return true;
    case figure::kDynamicContentType:
        // Six values go through one setter but come as six fields. Each case replaces its own and
        // hands back the other five as the collection reports them, so the fields may come in any
        // order.
        collection.setDynamicContentForReading(readInt().value_or(0), collection.queryString(),
                                               collection.syncedCopySourceCollectionUUID(),
                                               collection.tableOfContentsTextOnlyAtLevel(),
                                               collection.tableOfContentsCollapseAtLevel(),
                                               collection.tableOfContentsStopAtLevel());
        return true;
    case figure::kQueryString:
        // The query text is cut to its first 10,000 characters.
        collection.setDynamicContentForReading(collection.dynamicContentType(), readText().value_or(QString()).left(kMaximumQueryLength),
                                               collection.syncedCopySourceCollectionUUID(),
                                               collection.tableOfContentsTextOnlyAtLevel(),
                                               collection.tableOfContentsCollapseAtLevel(),
                                               collection.tableOfContentsStopAtLevel());
        return true;
    case figure::kSyncedCopySource:
        // Cut to 64 characters, which bounds what a damaged or overlong UUID field can store.
        collection.setDynamicContentForReading(collection.dynamicContentType(), collection.queryString(),
                                               readText().value_or(QString()).left(64),
                                               collection.tableOfContentsTextOnlyAtLevel(),
                                               collection.tableOfContentsCollapseAtLevel(),
                                               collection.tableOfContentsStopAtLevel());
        return true;
    case figure::kTableOfContentsTextOnlyAtLevel:
        collection.setDynamicContentForReading(collection.dynamicContentType(), collection.queryString(),
                                               collection.syncedCopySourceCollectionUUID(), readInt().value_or(0),
                                               collection.tableOfContentsCollapseAtLevel(),
                                               collection.tableOfContentsStopAtLevel());
        return true;
    case figure::kTableOfContentsCollapseAtLevel:
        collection.setDynamicContentForReading(collection.dynamicContentType(), collection.queryString(),
                                               collection.syncedCopySourceCollectionUUID(),
                                               collection.tableOfContentsTextOnlyAtLevel(), readInt().value_or(0),
                                               collection.tableOfContentsStopAtLevel());
        return true;
    case figure::kTableOfContentsStopAtLevel:
        collection.setDynamicContentForReading(collection.dynamicContentType(), collection.queryString(),
                                               collection.syncedCopySourceCollectionUUID(),
                                               collection.tableOfContentsTextOnlyAtLevel(),
                                               collection.tableOfContentsCollapseAtLevel(), readInt().value_or(0));
        return true;
    case figure::kSyncFileBookmark:
    case figure::kSyncFileLastKnownPath:
    case figure::kSyncFileDirection:
    case figure::kSyncFileDigest:
    case figure::kSyncFileDate:
        readCollectionSyncFileField(collection, key);
        return true;
    case figure::kLevelStyles: {
        // The value is a list of [level, style map] entries. If a level occurs twice, the later
        // entry replaces the earlier.
        QHash<int, QVariantMap> styles;
        readArray([&] {
            std::optional<int> level;
            QVariantMap style;
            int index = 0;
            readArray([&] {
                if (index++ == 0) {
                    level = readInt();
                } else if (index == 2 && m_reader.isMap()) {
                    // `index` has been raised by the comparison above, so the value 2 means the
                    // second element.
                    style = QCborValue::fromCbor(m_reader).toVariant().toMap();
                    if (m_reader.lastError() != QCborError::NoError)
                        fail();
                } else {
                    skip();
                }
            });
            // Needs a level from 0 to kMaximumLevelStyle and a style with something in it; other
            // entries are dropped singly.
            if (level && *level >= 0 && *level <= kMaximumLevelStyle && !style.isEmpty())
                styles.insert(*level, style);
        });
        collection.setLevelStylesForReading(styles);
        return true;
    }
    case figure::kRootNodeExtras:
        // The capture's initialiser runs here, when the lambda is made, so the value is read from
        // the stream at once. Only applying it to the root is left to the collection.
        collection.setRootNodeExtrasForReading(
            [extras = readNodeExtras()](TXCollectionNode& root) { applyNodeExtras(root, extras); });
        return true;
    default:
        return readShapeField(collection, key);
    }
}

QCborMap TXDrawingDecoder::readNodeExtras()
{
    if (!m_reader.isMap()) {
        skip();
        return QCborMap();
    }
    // Read as one value instead of through readMap, since the result may be applied later, as for
    // the root node. Keys that applyNodeExtras does not ask for have no effect.
    const QCborValue extras = QCborValue::fromCbor(m_reader);
    if (m_reader.lastError() != QCborError::NoError)
        fail();
    return extras.toMap();
}

void TXDrawingDecoder::applyNodeExtras(TXCollectionNode& target, const QCborMap& extras)
{
    // Whether the node is collapsed came before its extras.
    TXCollectionNodeSettings settings;
    // The settings are replaced as a whole at the end, so the state read earlier has to be carried
    // over.
    settings.collapsed = target.collapsed();
    settings.inheritsColors = extras.value(node::kInheritsColors).toBool(false);
    settings.childrenInheritColors = extras.value(node::kChildrenInheritColors).toBool(false);
    const QCborValue techniques = extras.value(node::kSortingTechniques);
    if (techniques.isArray()) {
        for (const QCborValue& code : techniques.toArray()) {
            // Codes from 1 to 199, each once and at most 16 in all. [5, 5, 300, 7] gives 5 and 7,
            // in the order of the data.
            if (code.isInteger() && code.toInteger() > 0 && code.toInteger() < 200 &&
                settings.sortingTechniques.size() < 16 && !settings.sortingTechniques.contains(int(code.toInteger())))
                settings.sortingTechniques.append(int(code.toInteger()));
        }
    }
    settings.sortingRecursively = extras.value(node::kSortingRecursively).toBool(false);
    const QCborValue start = extras.value(node::kStartNumber);
    // Kept between 0 and 1,000,000. A start number that is missing or no integer becomes 1, not 0.
    settings.startNumber = start.isInteger() ? int(qBound(qint64(0), start.toInteger(), qint64(1000000))) : 1;
    // Most nodes keep the defaults, and share them.
    target.settings = settings == TXCollectionNodeSettings() ? TXSharedFields<TXCollectionNodeSettings>()
                                                             : TXSharedFields<TXCollectionNodeSettings>(settings);
}

std::vector<std::shared_ptr<TXCollectionNode>> TXDrawingDecoder::readNodes()
{
    std::vector<std::shared_ptr<TXCollectionNode>> nodes;
    // Guards the recursion: readNodes calls itself for the children of each item.
    if (m_depth >= TXDrawingCodec::kMaximumNesting) {
        fail();
        return nodes;
    }
    readArray([&] {
        auto node = std::make_shared<TXCollectionNode>();
        // An item is [figure, collapsed, children, extras]. The elements are told apart by
        // position, and later ones may be missing.
        int index = 0;
        readArray([&] {
            switch (index++) {
            case 0:
                node->figure = readFigure();
                break;
            case 1:
                node->setCollapsed(readBool().value_or(false));
                break;
            case 2:
                // Raised around the children, so that their figures are read one level deeper than
                // this item's.
                ++m_depth;
                node->children = readNodes();
                --m_depth;
                break;
            case 3:
                applyNodeExtras(*node, readNodeExtras());
                break;
            default:
                skip();
                break;
            }
        });
        // Equal settings become one block, as in readChunk, once all parts of the item are in.
        m_nodeSettings.share(node->settings);
        if (node->figure) {
            nodes.push_back(node);
        } else {
            // An item without a figure is dropped; its own items move up.
            for (const auto& child : node->children)
                nodes.push_back(child);
        }
    });
    // The nodes live as long as their collection, so the room left from growing is given back.
    nodes.shrink_to_fit();
    return nodes;
}

std::shared_ptr<TXCollectionLayout> TXDrawingDecoder::readLayout(const QString& collectionUUID)
{
    // Stays null when the array has no settings element or the value is no array; the caller then
    // sets no layout.
    std::shared_ptr<TXCollectionLayout> result;
    int index = 0;
    int kind = 0;
    readArray([&] {
        // A layout is [kind, settings]. The kind must be read first, as it decides how the
        // settings are treated.
        if (index++ == 0) {
            kind = readInt().value_or(0);
            return;
        }
        // `index` is already one ahead, so 2 means the second element; those after it are skipped.
        if (index != 2) {
            skip();
            return;
        }
        if (auto known = TXCollectionLayout::layoutForKindCode(kind)) {
            // Settings read as a value: what the layout does not know it ignores.
            const QCborValue settings = QCborValue::fromCbor(m_reader);
            if (m_reader.lastError() != QCborError::NoError) {
                fail();
                return;
            }
            // Settings that are no map are replaced by an empty one, so restoreStoredSettings is
            // called for each known layout.
            known->restoreStoredSettings(settings.isMap() ? settings.toMap() : QCborMap());
            result = known;
        } else {
            const qint64 start = m_reader.currentOffset();
            skip();
            if (ok()) {
                // Keeps the settings as the raw bytes they were, together with the kind code, so
                // nothing of an unknown layout is lost in the reading.
                result = std::make_shared<TXUnknownLayout>(kind, m_data.mid(start, m_reader.currentOffset() - start));
                warn(TXDrawingCodecWarning::kUnknownLayoutKind, collectionUUID,
                     QStringLiteral("collection layout of unknown kind %1 kept as it is").arg(kind));
            }
        }
    });
    return result;
}

// Meta data

TXFigureMeta TXDrawingDecoder::readMeta()
{
    // Starts from the defaults of the struct. A field that is missing keeps its default; one of
    // the wrong type gets the fallback written in its case.
    TXFigureMeta meta;
    readMap([&](int key) {
        switch (key) {
        case meta::kTagUUIDs:
            // The tags form a set, so one that is listed twice counts once.
            for (const QString& tag : readStringList())
                meta.tagUUIDs.insert(tag);
            return true;
        case meta::kUseStartDate: meta.useStartDate = readBool().value_or(false); return true;
        case meta::kStartDate: meta.startDate = readDate().value_or(QDateTime()); return true;
        case meta::kStartDateTechnique: meta.startDateTechnique = readInt().value_or(0); return true;
        case meta::kUseDueDate: meta.useDueDate = readBool().value_or(false); return true;
        case meta::kDueDate: meta.dueDate = readDate().value_or(QDateTime()); return true;
        case meta::kDueDateTechnique: meta.dueDateTechnique = readInt().value_or(0); return true;
        case meta::kUseDoneDate: meta.useDoneDate = readBool().value_or(false); return true;
        case meta::kDoneDate: meta.doneDate = readDate().value_or(QDateTime()); return true;
        // The duration is brought into its range by the type's own function, after readInteger has
        // clamped it to 64 bits.
        case meta::kTaskDuration: meta.taskDuration = TXFigureMeta::clampedDuration(readInteger().value_or(0)); return true;
        case meta::kTaskDurationUnits:
            meta.taskDurationUnits = readInt().value_or(kTXDurationUnitDay);
            return true;
        case meta::kPriority: meta.priority = readInt().value_or(0); return true;
        case meta::kRating: meta.rating = readInt().value_or(0); return true;
        case meta::kPercentComplete: meta.percentComplete = readInt().value_or(0); return true;
        case meta::kCheckmarkVisible: meta.checkmarkVisible = readBool().value_or(false); return true;
        case meta::kCheckedValue: meta.checkedValue = readInt().value_or(0); return true;
        case meta::kResources:
            readTextKeyedMap([&](const QString& uuid) {
                // Shares are held between 0 and 100: 250 becomes 100, and a value that is no
                // number becomes 0.
                const qint64 percent = readInteger().value_or(0);
                meta.resources.insert(uuid, TXResourceInstance::resourceInstanceWithPercentComplete(
                                                quint32(std::clamp<qint64>(percent, 0, 100))));
            });
            return true;
        case meta::kResourcesTechnique: meta.resourcesTechnique = readInt().value_or(0); return true;
        case meta::kCustomData:
            readTextKeyedMap([&](const QString& uuid) {
                // A custom value is text or a number. readNumber consumes other types too, so an
                // entry of another kind is passed over without upsetting the map.
                if (m_reader.isString()) {
                    meta.customData.insert(uuid, readText().value_or(QString()));
                } else if (auto number = readNumber()) {
                    meta.customData.insert(uuid, *number);
                }
            });
            return true;
        case meta::kReferences:
            readArray([&] {
                QStringList parts = readStringList();
                // Two texts make a reference. Elements that are no text have been dropped by then,
                // so a damaged one leaves too few and the entry is ignored.
                if (parts.size() == 2)
                    meta.references.append(TXReference{parts[0], parts[1]});
            });
            return true;
        case meta::kAction: meta.action = readAction(); return true;
        // Defaults to true when the value cannot be read.
        case meta::kActionsVisible: meta.actionsVisible = readBool().value_or(true); return true;
        case meta::kJumpUUID: meta.jumpUUID = readText().value_or(QString()); return true;
        // --- adornments ---
        case meta::kPercentCompleteToFromChildren:
            meta.percentCompleteToFromChildren = readBool().value_or(false);
            return true;
        case meta::kPercentCompleteFromResources:
            meta.percentCompleteFromResources = readBool().value_or(false);
            return true;
        // --- end of adornments ---
        default: return false;
        }
    });
    return meta;
}

TXBaseAction TXDrawingDecoder::readAction()
{
    TXBaseAction action;
    readMap([&](int key) {
        switch (key) {
        case action::kType: action.setType(readInt().value_or(0)); return true;
        case action::kDirection: action.setDirection(readInt().value_or(0)); return true;
        // In strict mode a text that is no proper URL gives an invalid QUrl instead of a repaired
        // one.
        case action::kWebURL: action.setWebURL(QUrl(readText().value_or(QString()), QUrl::StrictMode)); return true;
        case action::kWebLinkTitle: action.setWebLinkTitle(readText().value_or(QString())); return true;
        case action::kEmailTo: action.setEmailTo(readText().value_or(QString())); return true;
        case action::kEmailSubject: action.setEmailSubject(readText().value_or(QString())); return true;
        case action::kFileURL: action.setFileURL(QUrl(readText().value_or(QString()), QUrl::StrictMode)); return true;
        case action::kJumpTargetUUID: action.setJumpTargetUUID(readText().value_or(QString())); return true;
        case action::kAppleScript: action.setAppleScript(readText().value_or(QString())); return true;
        default: return false;
        }
    });
    return action;
}

// Text

TXAttributedString TXDrawingDecoder::readAttributedString()
{
    // The form is [text, [[length, attributes], ...]]. Lengths count QString units, since they are
    // compared with the string's size.
    QString string;
    QList<TXAttributedString::Run> runs;
    // Kept outside the list, which then needs no allocation for the common text with a single run.
    TXAttributedString::Run firstRun;
    int runCount = 0;
    int index = 0;
    readArray([&] {
        switch (index++) {
        case 0:
            string = readText().value_or(QString());
            break;
        case 1:
            readArray([&] {
                TXAttributedString::Run run;
                int part = 0;
                readArray([&] {
                    if (part++ == 0)
                        run.length = int(std::clamp<qint64>(readInteger().value_or(0), 0, INT32_MAX));
                    else if (part == 2)
                        run.attributes = readTextAttributes();
                    else
                        skip();
                });
                // The first run waits: most texts have only it.
                if (runCount++ == 0) {
                    // Returns without touching `runs`; only a second run shows that the list is
                    // needed.
                    firstRun = run;
                    return;
                }
                // The second run has come: the first goes in ahead of it, so the order is kept.
                // Later runs find the list filled.
                if (runs.isEmpty())
                    runs.append(firstRun);
                runs.append(run);
            });
            break;
        default:
            skip();
            break;
        }
    });
    // One run over the whole text, as most notes are: what fromRuns would
    // make of it, sharing the runs of an equal look.
    if (runCount == 1 && !string.isEmpty() && firstRun.length >= string.size())
        return textInOneRun(string, firstRun.attributes);
    // Reached when the single run does not cover the text, such as a run of 3 over 5 characters,
    // or when the text is empty. fromRuns has to settle these and needs the run in the list.
    if (runCount == 1)
        runs.append(firstRun);
    // Also takes a text without runs, for which the list is empty.
    TXAttributedString text = TXAttributedString::fromRuns(string, runs);
    // Several runs may come back as one. That result can use the shared run list just as well.
    if (text.runs().size() == 1)
        return textInOneRun(string, text.runs().front().attributes);
    return text;
}

TXTextAttributes TXDrawingDecoder::readTextAttributes()
{
    // An attribute of the wrong type stays unset instead of getting a default, so it does not
    // count as chosen in this run. Unknown keys are dropped, as no extras are passed to readMap.
    TXTextAttributes a;
    readMap([&](int key) {
        switch (key) {
        case text::kFontFamily:
            // Font names recur in run after run, so they are interned; the same is done for the
            // style name below.
            if (auto family = readText())
                a.setFontFamily(interned(*family));
            return true;
        case text::kFontSize:
            if (auto size = readNumber())
                a.setFontSize(*size);
            return true;
        case text::kFontWeight:
            if (auto weight = readInt())
                a.setFontWeight(*weight);
            return true;
        case text::kItalic:
            if (auto italic = readBool())
                a.setItalic(*italic);
            return true;
        case text::kForegroundColor:
            if (auto color = readColor())
                a.setForegroundColor(*color);
            return true;
        case text::kBackgroundColor:
            if (auto color = readColor())
                a.setBackgroundColor(*color);
            return true;
        case text::kParagraphStyle:
            // Tested here because readParagraphStyle would return a default style for a wrong
            // type, and setting that would give the text a style it was not saved with.
            if (m_reader.isMap())
                a.setParagraphStyle(readParagraphStyle());
            else
                skip();
            return true;
        case text::kLink:
            if (auto link = readText())
                a.setLink(*link);
            return true;
        case text::kWikilink:
            if (auto wikilink = readText())
                a.setWikilink(*wikilink);
            return true;
        case text::kAttachment:
            if (auto attachment = readText())
                a.setAttachment(*attachment);
            return true;
        case text::kBaselineOffset:
            if (auto offset = readNumber())
                a.setBaselineOffset(*offset);
            return true;
        case text::kStrikethrough:
            if (auto style = readInt())
                a.setStrikethrough(*style);
            return true;
        case text::kUnderline:
            if (auto style = readInt())
                a.setUnderline(*style);
            return true;
        case text::kSuperscript:
            if (auto level = readInt())
                a.setSuperscript(*level);
            return true;
        case text::kParagraphStyleUUID:
            if (auto uuid = readText())
                a.setParagraphStyleUUID(*uuid);
            return true;
        case text::kCharacterStyleUUID:
            if (auto uuid = readText())
                a.setCharacterStyleUUID(*uuid);
            return true;
        case text::kParagraphOverrideKeys:
            // As with the paragraph style: an empty list set by mistake would differ from no list
            // at all.
            if (m_reader.isArray())
                a.setParagraphOverrideKeys(readStringList());
            else
                skip();
            return true;
        case text::kCharacterOverrideKeys:
            if (m_reader.isArray())
                a.setCharacterOverrideKeys(readStringList());
            else
                skip();
            return true;
        // text face, kern, capitalisation
        case text::kFontStyleName:
            if (auto styleName = readText())
                a.setFontStyleName(interned(*styleName));
            return true;
        case text::kKern:
            if (auto kern = readNumber())
                a.setKern(*kern);
            return true;
        case text::kCapitalization:
            if (auto capitalization = readInt())
                a.setCapitalization(*capitalization);
            return true;
        default:
            return false;
        }
    });
    return a;
}

TXParagraphStyle TXDrawingDecoder::readParagraphStyle()
{
    TXParagraphStyle p;
    // For distances that cannot be negative: -3 becomes 0, and so does a value that is no number.
    auto length = [this](double& field) { field = qMax(0.0, readNumber().value_or(0)); };
    // For indents, which may be negative and are taken as they are.
    auto offset = [this](double& field) { field = readNumber().value_or(0); };
    readMap([&](int key) {
        switch (key) {
        // Alignments run from 0 to 3; others are moved to the nearer end.
        case paragraph::kAlignment: p.alignment = qBound(0, readInt().value_or(0), 3); return true;
        case paragraph::kLineSpacing: length(p.lineSpacing); return true;
        case paragraph::kMinimumLineHeight: length(p.minimumLineHeight); return true;
        case paragraph::kMaximumLineHeight: length(p.maximumLineHeight); return true;
        case paragraph::kLineHeightMultiple: length(p.lineHeightMultiple); return true;
        case paragraph::kSpacingBefore: length(p.paragraphSpacingBefore); return true;
        case paragraph::kSpacingAfter: length(p.paragraphSpacingAfter); return true;
        case paragraph::kFirstLineHeadIndent: offset(p.firstLineHeadIndent); return true;
        case paragraph::kHeadIndent: offset(p.headIndent); return true;
        case paragraph::kTailIndent: offset(p.tailIndent); return true;
        case paragraph::kListMarkerStyle: p.listMarkerStyle = readInt().value_or(0); return true;
        case paragraph::kListLevel: p.listLevel = qMax(0, readInt().value_or(0)); return true;
        default: return false;
        }
    });
    return p;
}

namespace {

// The file of a chunk is "Chunks/<name>.cbor" beside its head: the errors
// name it, so that the user learns which file of the idea space is wrong.
TXError damagedChunkError(const QString& name, const QString& reason)
{
    return TXError::make(kTXPackageErrorDomain, kTXDrawingCodecErrorDamaged,
                         platform::localizedString("The file “Chunks/%1.cbor” of the idea space is damaged (%2).")
                             .arg(name, reason));
}

// The storage's own error names the file and why it could not be read.
TXError unreadableChunkError(const QString& name, const TXError& readError)
{
    // Only when the storage gave no error of its own is the chunk reported as missing.
    if (readError)
        return readError;
    return TXError::make(kTXPackageErrorDomain, kTXDrawingCodecErrorDamaged,
                         platform::localizedString("The file “Chunks/%1.cbor” of the idea space is missing.")
                             .arg(name));
}

// A head (or whole document) and every chunk it leads to, read in rounds:
// the chunks a round names are read from the storage one after another and
// decoded side by side; chunks may name further chunks (a collection among
// a layer's figures). Then the figures are put together and the deferred
// steps run on this thread, in document order.
class ChunkedDrawingReading {
public:
    // `readChunk` is held by reference and must outlive the object. It may be an empty function,
    // in which case chunks can come only from inside the document.
    ChunkedDrawingReading(const TXDrawingCodec::ChunkReader& readChunk, std::vector<TXDrawingCodecWarning>* warnings,
                          TXDrawingChunkCache* cache)
        : m_readChunk(readChunk)
        , m_warnings(warnings)
        , m_cache(cache)
    {
    }

    std::shared_ptr<TXBaseDrawing> read(const QByteArray& head, TXError* error);

private:
    // The head or one chunk, with its bytes, its decoder and its links to other units. Unit 0 is
    // the head.
    struct Unit {
        QByteArray bytes;
        // On the heap, so that pointers and references into the decoder stay good when m_units
        // grows and moves its units.
        std::unique_ptr<TXDrawingDecoder> decoder;
        // The list this chunk belongs to, and where in it.
        int parentUnit = -1;
        int list = -1;
        // Points into the list vector of the parent's decoder, which no longer changes once that
        // decoder has read its bytes. Null for the head.
        const TXDrawingDecoder::ChunkList* chunkList = nullptr;
        QString name;
        QByteArray digest;
        // The bytes are those the reference was written with.
        bool intact = false;
        // The chunks of each list of this unit, by unit index.
        std::vector<std::vector<int>> chunksOfLists;
        // Names of all chunks below this one, at any depth; filled by fillCache.
        QStringList nested;
    };

    bool readRound(const std::vector<int>& parents, TXError* error);
    bool listedChunksCanBeRead(const QByteArray& head, TXError* error) const;
    static void decodeSideBySide(std::vector<Unit*>& units);
    void assemble();
    template <typename Visit>
    void walkSteps(const Visit& visit);
    void runSteps();
    void findRepeatedUUIDs();
    void claim(TXBaseFigure& figure);
    void fillCache();
    void shareSnapUUIDs(const TXBaseDrawing& drawing);

    const TXDrawingCodec::ChunkReader& m_readChunk;
    std::vector<TXDrawingCodecWarning>* m_warnings;
    TXDrawingChunkCache* m_cache;
    // Parents stand before the chunks they lead to, as units are appended round by round.
    // assemble() and fillCache() run backwards through it and rely on that.
    std::vector<Unit> m_units;
    // Names of the chunks taken up so far. A name occurring a second time is refused, so chunks
    // that refer to each other in a circle cannot keep the rounds going.
    QSet<QString> m_names;
    // The figures that must take a new UUID, and how many figures claim one.
    QSet<const TXBaseFigure*> m_repeated;
    qsizetype m_claimCount = 0;
    // Figures that got a new UUID and so differ from what the storage holds; the cache is told of
    // them.
    std::vector<TXBaseFigure*> m_renewed;
};

// The steps build on one another: the chunks are put together first, repeated UUIDs are found
// while all still have their stored ones, runSteps then renews and lays out, and after that the
// layers join the drawing.
std::shared_ptr<TXBaseDrawing> ChunkedDrawingReading::read(const QByteArray& head, TXError* error)
{
    auto drawing = TXBaseDrawing::create();
    Unit top;
    top.bytes = head;
    top.decoder = std::make_unique<TXDrawingDecoder>(head);
    m_units.push_back(std::move(top));
    // The head is read alone on this thread. Its lists tell which chunks the first round needs.
    if (!m_units[0].decoder->readDocument(*drawing)) {
        if (error)
            *error = TXDrawingDecoder::errorForFailure(m_units[0].decoder->failureCode());
        return nullptr;
    }
    // If the head names chunks 1 and 2, and a collection in chunk 2 names chunk 3, the rounds work
    // on the lists of {0}, then of {2}. Chunk 3 names none, so the loop ends.
    std::vector<int> round{0};
    while (!round.empty()) {
        // Units from here on are the ones the coming round adds.
        const size_t first = m_units.size();
        if (!readRound(round, error))
            return nullptr;
        round.clear();
        for (size_t unit = first; unit < m_units.size(); ++unit) {
            if (!m_units[unit].decoder->lists().empty())
                round.push_back(int(unit));
        }
    }
    if (!listedChunksCanBeRead(head, error))
        return nullptr;
    assemble();
    findRepeatedUUIDs();
    runSteps();
    // The number of claims is the number of figures read, counted by findRepeatedUUIDs, so the
    // drawing can make room once.
    drawing->reserveFigures(m_claimCount);
    for (const auto& layer : m_units[0].decoder->layers())
        drawing->addLayer(layer);
    // Must wait until the layers are in the drawing and the UUIDs are final, since it looks the
    // figures up by UUID.
    shareSnapUUIDs(*drawing);
    // A drawing always has somewhere to put figures.
    if (drawing->layers().empty())
        drawing->addLayer(TXBaseLayer::defaultLayer());
    if (m_cache)
        fillCache();
    // Clears what an earlier call may have left there, so a caller can judge success by the error
    // too.
    if (error)
        *error = TXError();
    return drawing;
}

bool ChunkedDrawingReading::readRound(const std::vector<int>& parents, TXError* error)
{
    const auto damaged = [error] {
        if (error)
            *error = TXDrawingDecoder::errorForFailure(kTXDrawingCodecErrorDamaged);
        return false;
    };
    // The head's own chunks are preferred to those from the callback. The reference stays good
    // while m_units grows, because the map lies in the heap-held decoder.
    const QHash<QString, QByteArray>& embedded = m_units[0].decoder->embeddedChunks();
    std::vector<std::pair<int, TXDrawingDecoder::ChunkReference>> wanted;
    for (const int parent : parents) {
        const auto& lists = m_units[size_t(parent)].decoder->lists();
        // One slot per list, filled in reference order; assemble() and walkSteps() look the chunks
        // up by the index of the list.
        m_units[size_t(parent)].chunksOfLists.resize(lists.size());
        for (size_t list = 0; list < lists.size(); ++list) {
            for (const auto& reference : lists[list].references) {
                // Each chunk holds one run of one list: a name twice would
                // make figures twice.
                if (m_names.contains(reference.name) || m_names.size() >= drawingchunks::kMaximumChunks)
                    return damaged();
                // Noted before the bytes are fetched; a failure below ends the whole read, so
                // nothing has to be taken back.
                m_names.insert(reference.name);
                std::optional<QByteArray> bytes;
                TXError readError;
                if (const auto found = embedded.constFind(reference.name); found != embedded.cend())
                    bytes = *found;
                else if (m_readChunk)
                    bytes = m_readChunk(reference.name, &readError);
                // Neither embedded nor readable. The storage's own error is used where there is
                // one.
                if (!bytes) {
                    if (error)
                        *error = unreadableChunkError(reference.name, readError);
                    return false;
                }
                // The size before push_back is the index that the new unit will get.
                m_units[size_t(parent)].chunksOfLists[list].push_back(int(m_units.size()));
                Unit unit;
                unit.bytes = *bytes;
                // Only sets the decoder up; the decoding itself happens side by side once the
                // round's chunks are all fetched.
                unit.decoder = std::make_unique<TXDrawingDecoder>(unit.bytes);
                unit.parentUnit = parent;
                unit.list = int(list);
                unit.chunkList = &lists[list];
                unit.name = reference.name;
                unit.digest = reference.digest;
                m_units.push_back(std::move(unit));
                wanted.emplace_back(int(m_units.size()) - 1, reference);
            }
        }
    }
    // The pointers are collected only now that the round's units are all in place: an earlier
    // push_back could have moved the units and left them dangling.
    std::vector<Unit*> units;
    for (const auto& [index, reference] : wanted)
        units.push_back(&m_units[size_t(index)]);
    decodeSideBySide(units);
    // Checked in reference order after the whole round is done, so the same damaged drawing names
    // the same chunk no matter which thread finished first.
    for (const auto& [index, reference] : wanted) {
        const Unit& unit = m_units[size_t(index)];
        QString reason;
        // From the most basic cause to the finest. A chunk with the wrong digest was not decoded
        // at all, so its record count would say nothing.
        if (!unit.intact)
            reason = platform::localizedString("it is not the file the idea space was saved with");
        else if (unit.decoder->failureCode() != 0)
            reason = platform::localizedString("its contents cannot be read");
        else if (unit.decoder->recordCount() != reference.count)
            reason = platform::localizedString("it holds %1 records where the idea space lists %2")
                         .arg(unit.decoder->recordCount())
                         .arg(reference.count);
        if (reason.isEmpty())
            continue;
        if (error)
            *error = damagedChunkError(unit.name, reason);
        return false;
    }
    return true;
}

bool ChunkedDrawingReading::listedChunksCanBeRead(const QByteArray& head, TXError* error) const
{
    // The head's list is part of it: a chunk it names that is missing makes
    // the drawing damaged here as in the one document bundleChunkedDrawing
    // makes. Those the references led to are read already.
    for (const QString& name : TXDrawingCodec::chunkNamesOfHead(head)) {
        // Leaves the names that no list leads to, which would go unnoticed otherwise.
        if (m_names.contains(name))
            continue;
        TXError readError;
        // The bytes are only fetched to see that they are there; they are neither checked against
        // a digest nor decoded.
        if (!m_readChunk || !m_readChunk(name, &readError)) {
            if (error)
                *error = unreadableChunkError(name, readError);
            return false;
        }
    }
    return true;
}

void ChunkedDrawingReading::decodeSideBySide(std::vector<Unit*>& units)
{
    // Decoding builds plain figures only: no notification, no shared cache,
    // no other figure. What touches more (claims, layouts) waits for the steps.
    platform::runSideBySide(units.size(), 2, [&units](size_t index) {
        // Each call touches the unit of its own index and nothing of the others.
        Unit& unit = *units[index];
        // The digest is compared before decoding, so altered bytes do not reach the decoder.
        unit.intact = drawingchunks::digestOf(unit.bytes) == unit.digest;
        if (unit.intact)
            unit.decoder->readChunk(*unit.chunkList);
    });
}

void ChunkedDrawingReading::assemble()
{
    // Deepest lists first: a collection takes its items before it goes into
    // its layer or its parent collection.
    for (size_t unit = m_units.size(); unit-- > 0;) {
        TXDrawingDecoder& decoder = *m_units[unit].decoder;
        auto& lists = decoder.lists();
        // Backwards here too: the list of a collection inside another is stored before the outer
        // one, or comes from a later unit.
        for (size_t list = lists.size(); list-- > 0;) {
            const TXDrawingDecoder::ChunkList& chunkList = lists[list];
            const std::vector<int>& chunks = m_units[unit].chunksOfLists[list];
            if (!chunkList.items) {
                TXFigureList figures;
                for (const int chunk : chunks) {
                    // Copied and not moved, as fillCache goes through the same records later.
                    TXFigureList& records = m_units[size_t(chunk)].decoder->records();
                    figures.insert(figures.end(), records.begin(), records.end());
                }
                if (chunkList.layer)
                    chunkList.layer->addFiguresForReading(std::move(figures));
                continue;
            }
            // Each item under the nearest one before it that is less deep; an
            // item without a figure is left out and its own items move up.
            std::vector<std::shared_ptr<TXCollectionNode>> top;
            // The nodes that can still take children, from the top item down to the latest, with
            // their depths. The stack is carried from one chunk to the next, so a chunk may begin
            // in the middle of a subtree.
            std::vector<std::pair<int, TXCollectionNode*>> open;
            // A node whose items are all read keeps no room to grow: a
            // collection lives as long as its drawing.
            const auto close = [&open] {
                open.back().second->children.shrink_to_fit();
                open.pop_back();
            };
            for (const int chunk : chunks) {
                for (auto& entry : m_units[size_t(chunk)].decoder->items()) {
                    if (!entry.node->figure)
                        continue;
                    // Closes what is as deep as the new item or deeper. Depths 0, 1, 2, 1 for A,
                    // B, C, D: C goes under B; D closes C and B and goes under A.
                    while (!open.empty() && open.back().first >= entry.depth)
                        close();
                    if (open.empty())
                        top.push_back(entry.node);
                    else
                        open.back().second->children.push_back(entry.node);
                    // A node without a figure does not get here, so deeper items after it find the
                    // nearest open node with a figure as their parent.
                    open.emplace_back(entry.depth, entry.node.get());
                }
            }
            while (!open.empty())
                close();
            // A collection without items keeps what it had.
            if (chunkList.collection && !top.empty())
                TXDrawingDecoder::setItems(*chunkList.collection, top);
        }
    }
}

template <typename Visit>
void ChunkedDrawingReading::walkSteps(const Visit& visit)
{
    // An explicit stack of (unit, next step): chunks inside chunks must not
    // deepen the call stack.
    std::vector<std::pair<int, size_t>> pending{{0, 0}};
    while (!pending.empty()) {
        // A reference into the stack: it must not be used after a push or pop, which can move or
        // remove the entry.
        auto& [current, position] = pending.back();
        TXDrawingDecoder& decoder = *m_units[size_t(current)].decoder;
        if (position >= decoder.steps().size()) {
            pending.pop_back();
            continue;
        }
        // The step is copied and the position moved on before anything is pushed, since
        // emplace_back may move the stack.
        const TXDrawingDecoder::Step step = decoder.steps()[position++];
        if (step.kind == TXDrawingDecoder::Step::kList) {
            const std::vector<int> chunks = m_units[size_t(current)].chunksOfLists[size_t(step.index)];
            // Pushed in reverse, so the first chunk lies on top and is walked first. When it is
            // done the next follows, and after the last one the walk resumes behind the list in
            // the parent.
            for (auto it = chunks.crbegin(); it != chunks.crend(); ++it)
                pending.emplace_back(*it, 0);
            continue;
        }
        visit(decoder, step);
    }
}

void ChunkedDrawingReading::findRepeatedUUIDs()
{
    // Filled by the same walk that runSteps makes later, so this is the order in which the figures
    // claim their UUIDs.
    std::vector<const TXBaseFigure*> claims;
    walkSteps([&claims](TXDrawingDecoder&, const TXDrawingDecoder::Step& step) {
        if (step.kind == TXDrawingDecoder::Step::kClaim)
            claims.push_back(step.figure);
    });
    m_claimCount = qsizetype(claims.size());
    // A UUID is repeated when a figure before it in document order has it.
    // Big drawings are looked at in shards by hash, side by side: each shard
    // keeps document order among its own UUIDs, and equal UUIDs share one.
    constexpr size_t kShards = 16;
    constexpr size_t kBlock = 4096;
    // Sharding starts at 4 * 4096 = 16,384 figures; smaller drawings are gone through once, in a
    // single shard.
    const size_t shards = claims.size() >= 4 * kBlock ? kShards : 1;
    std::vector<quint8> shardOf(shards > 1 ? claims.size() : 0);
    if (shards > 1) {
        platform::runBlocksSideBySide(claims.size(), kBlock, 2, [&](size_t begin, size_t end) {
            // Seed 0 for all, so equal UUIDs get the same hash and land in the same shard,
            // whichever thread works it out.
            for (size_t index = begin; index < end; ++index)
                shardOf[index] = quint8(qHash(claims[index]->uuid(), 0) % kShards);
        });
    }
    // One list per shard, so the threads do not write to a common container; they are merged
    // below.
    std::vector<std::vector<const TXBaseFigure*>> repeated(shards);
    platform::runSideBySide(shards, 1, [&](size_t shard) {
        QSet<QStringView> seen;
        // An even share, a quarter more and 16: for 16,384 figures in 16 shards this is 1024 + 256
        // + 16 = 1296 places.
        seen.reserve(qsizetype(claims.size() / shards + claims.size() / (4 * shards) + 16));
        const QString& placeholder = placeholderUUID();
        for (size_t index = 0; index < claims.size(); ++index) {
            // Each shard walks the full list and takes only its own. That keeps the document order
            // without sorting.
            if (shards > 1 && shardOf[index] != shard)
                continue;
            const QString& uuid = claims[index]->uuid();
            // The placeholder is no UUID: even the first figure that has it must get a new one.
            if (uuid == placeholder) {
                repeated[shard].push_back(claims[index]);
                continue;
            }
            // A set that does not grow on insert had the UUID already, which saves a separate
            // lookup. The set holds views into the figures' strings, which is fine as no UUID is
            // changed during this search.
            const qsizetype before = seen.size();
            seen.insert(QStringView(uuid));
            if (seen.size() == before)
                repeated[shard].push_back(claims[index]);
        }
    });
    // The order in m_repeated is of no account: claim() only asks whether a figure is in it.
    for (const auto& figures : repeated) {
        for (const TXBaseFigure* figure : figures)
            m_repeated.insert(figure);
    }
}

void ChunkedDrawingReading::claim(TXBaseFigure& figure)
{
    // A figure not in the set keeps its UUID; in a drawing without repeats this ends at the first
    // test.
    if (m_repeated.isEmpty() || !m_repeated.contains(&figure))
        return;
    // Kept for the message, before it is replaced.
    const QString old = figure.uuid();
    figure.setUUID(TXBaseFigure::newUUID());
    m_renewed.push_back(&figure);
    // A figure that simply had no UUID gets one silently; the warning is for a real UUID that
    // occurred twice.
    if (old != placeholderUUID() && m_warnings)
        m_warnings->push_back(TXDrawingCodecWarning{
            TXDrawingCodecWarning::kDuplicateUUID, figure.uuid(),
            QStringLiteral("figure UUID %1 appeared twice; the later figure is now %2").arg(old, figure.uuid())});
}

void ChunkedDrawingReading::runSteps()
{
    walkSteps([this](TXDrawingDecoder& decoder, const TXDrawingDecoder::Step& step) {
        switch (step.kind) {
        case TXDrawingDecoder::Step::kClaim:
            claim(*step.figure);
            break;
        case TXDrawingDecoder::Step::kRefresh:
            // By now assemble() has given the collection its items, so the connectors can be made
            // for all of them.
            TXDrawingDecoder::layOut(*static_cast<TXCollectionFigure*>(step.figure));
            break;
        case TXDrawingDecoder::Step::kWarning:
            if (m_warnings)
                m_warnings->push_back(decoder.ownWarnings()[size_t(step.index)]);
            break;
        case TXDrawingDecoder::Step::kUnknownKindWarning:
            if (m_warnings) {
                // A copy is changed, since the decoder's own warning was stored without a UUID.
                // The figure's claim ran earlier, so this is the UUID it keeps.
                TXDrawingCodecWarning warning = decoder.ownWarnings()[size_t(step.index)];
                warning.figureUUID = step.figure->uuid();
                m_warnings->push_back(warning);
            }
            break;
        // walkSteps handles lists itself and does not pass them on; the case completes the switch.
        case TXDrawingDecoder::Step::kList:
            break;
        }
    });
}

void ChunkedDrawingReading::shareSnapUUIDs(const TXBaseDrawing& drawing)
{
    // Each decoder found its lines as it read them: no walk over every
    // figure. A line the drawing did not take is held by its decoder
    // meanwhile, and sharing its equal UUIDs changes nothing of it.
    std::vector<TXLineFigure*> lines;
    // Includes the lines of the head and of all chunks.
    for (const Unit& unit : m_units) {
        for (const auto& line : unit.decoder->snappedLines())
            lines.push_back(line.get());
    }
    // The drawing is only read meanwhile, and each line is changed by one
    // thread alone.
    platform::runBlocksSideBySide(lines.size(), 512, 4, [&lines, &drawing](size_t begin, size_t end) {
        for (size_t index = begin; index < end; ++index)
            TXDrawingDecoder::shareSnapUUIDs(*lines[index], drawing);
    });
}

void ChunkedDrawingReading::fillCache()
{
    // Later units are inside earlier ones: their names are known first.
    for (size_t unit = m_units.size(); unit-- > 1;) {
        // The loop stops before unit 0, which is the head and no chunk.
        Unit& chunk = m_units[unit];
        for (const auto& lists : chunk.chunksOfLists) {
            for (const int inner : lists) {
                // The direct chunk and then those below it, whose list is complete because their
                // units come later and have been treated already.
                chunk.nested.append(m_units[size_t(inner)].name);
                chunk.nested.append(m_units[size_t(inner)].nested);
            }
        }
        TXDrawingChunkCache::Chunk stored;
        // The number of records as read. It is compared below with what could actually be stored.
        stored.count = chunk.decoder->recordCount();
        stored.nested = chunk.nested;
        stored.digest = chunk.digest;
        const bool items = chunk.chunkList->items;
        // Room for just its records: the cache keeps them as long as the drawing.
        stored.reserve(size_t(std::max<qint64>(0, stored.count)), items);
        if (items) {
            for (const auto& entry : chunk.decoder->items()) {
                // The item's depth and state are stored beside the figure. An item without a
                // figure is not stored, which makes the sizes differ and clears the records below.
                if (entry.node->figure)
                    stored.append(*entry.node->figure, drawingchunks::itemState(entry.depth, *entry.node), true);
            }
        } else {
            for (const auto& figure : chunk.decoder->records())
                stored.append(*figure, 0, false);
        }
        // A chunk that did not read back as it was written is written again.
        if (qint64(stored.size()) != stored.count)
            stored.clearRecords();
        m_cache->noteEncodedChunk(chunk.name, std::move(stored));
    }
    m_cache->encodeWasStored();
    // These figures now have another UUID than their chunk holds, so they are marked as changed.
    for (TXBaseFigure* figure : m_renewed)
        m_cache->markFigureChanged(*figure);
    if (!m_renewed.empty())
        m_cache->markChangesInexact();
}

} // namespace

std::shared_ptr<TXBaseDrawing> TXDrawingCodec::decodeDrawing(const QByteArray& data, TXError* error,
                                                             std::vector<TXDrawingCodecWarning>* warnings)
{
    // Passes an empty reader and no cache: a drawing whose chunks lie in separate files fails here
    // with a missing chunk, while one that carries its chunks inside is read whole.
    return decodeChunkedDrawing(data, ChunkReader(), error, warnings, nullptr);
}

std::shared_ptr<TXBaseDrawing> TXDrawingCodec::decodeChunkedDrawing(const QByteArray& head, const ChunkReader& readChunk,
                                                                    TXError* error,
                                                                    std::vector<TXDrawingCodecWarning>* warnings,
                                                                    TXDrawingChunkCache* cache)
{
    // Comes before the reading, which fills the cache only at its very end and only on success.
    if (cache)
        cache->beginEncode();
    ChunkedDrawingReading reading(readChunk, warnings, cache);
    return reading.read(head, error);
}

QStringList TXDrawingCodec::chunkNamesOfHead(const QByteArray& head)
{
    QStringList names;
    // Looks through the top level with a reader of its own and builds no figures, so the names can
    // be had without decoding the drawing. Data that cannot be read gives an empty list rather
    // than an error.
    QCborStreamReader reader(head);
    if (reader.isTag() && !reader.next())
        return {};
    if (!reader.isMap() || !reader.enterContainer())
        return {};
    while (reader.lastError() == QCborError::NoError && reader.hasNext()) {
        // Stays empty for a key that is no text; the value behind it is then skipped like that of
        // an unknown key.
        QString key;
        if (reader.isString()) {
            const std::optional<QString> text = readWholeText(reader);
            if (!text)
                return {};
            key = *text;
        } else if (!reader.next()) {
            return {};
        }
        // A key with no value behind it ends the search.
        if (!reader.hasNext())
            break;
        // Only the array form lists names of separate files. In a document with embedded chunks
        // the same key holds a map, which is skipped, so such a document has no names here.
        if (key == QLatin1String(kHeaderChunks) && reader.isArray()) {
            if (!reader.enterContainer())
                return {};
            while (reader.lastError() == QCborError::NoError && reader.hasNext()) {
                // Elements that are no text are passed over, and invalid names are left out below,
                // without giving up the list.
                if (!reader.isString()) {
                    if (!reader.next())
                        return {};
                    continue;
                }
                const std::optional<QString> name = readWholeText(reader);
                if (!name)
                    return {};
                if (drawingchunks::isValidChunkName(*name))
                    names.append(*name);
            }
            if (reader.lastError() != QCborError::NoError || !reader.leaveContainer())
                return {};
        } else if (!reader.next(kSkipRecursion)) {
            return {};
        }
    }
    // Names gathered before an error are thrown away, so a broken head does not give half a list.
    return reader.lastError() == QCborError::NoError ? names : QStringList();
}

std::optional<QByteArray> TXDrawingCodec::bundleChunkedDrawing(const QByteArray& head, const ChunkReader& readChunk,
                                                               TXError* error)
{
    const QStringList names = chunkNamesOfHead(head);
    // Nothing to bundle: the head is returned as it is. This holds for a head that cannot be read
    // as well, whose damage shows when it is decoded.
    if (names.isEmpty())
        return head;
    const auto damaged = [error] {
        if (error)
            *error = TXDrawingDecoder::errorForFailure(kTXDrawingCodecErrorDamaged);
        return std::nullopt;
    };
    // The head's top-level entries as they are, but its list of chunk names
    // becomes the chunks themselves.
    QCborStreamReader reader(head);
    if (reader.isTag() && !reader.next())
        return damaged();
    // At most 16 entries are accepted. With the chunks added that is 17, still below the 24 from
    // which a map's size would no longer fit into its first byte.
    if (!reader.isMap() || !reader.isLengthKnown() || reader.length() > 16 || !reader.enterContainer())
        return damaged();
    quint64 kept = 0;
    QByteArray entries;
    while (reader.lastError() == QCborError::NoError && reader.hasNext()) {
        // The entry is copied from its key on, so the offset is taken before the key is read.
        const qint64 start = reader.currentOffset();
        QString key;
        if (reader.isString())
            key = QCborValue::fromCbor(reader).toString();
        else
            reader.next();
        // The key must have a value, and the value must be steppable within the nesting limit; the
        // reader then stands at the end of the entry.
        if (reader.lastError() != QCborError::NoError || !reader.hasNext() || !reader.next(kSkipRecursion))
            return damaged();
        // The list of names is left out and not counted, as the map of chunks takes its place
        // under the same key.
        if (key == QLatin1String(kHeaderChunks))
            continue;
        // Copied byte for byte. Order and encoding stay as they were, so format and version still
        // come before the drawing if they did in the head.
        entries.append(head.constData() + start, reader.currentOffset() - start);
        ++kept;
    }
    if (reader.lastError() != QCborError::NoError)
        return damaged();

    QByteArray chunks;
    {
        // The writer has a block of its own, so that it closes before the bytes are used. It
        // writes one key and its map, as a fragment to be set into the outer map.
        QCborStreamWriter chunkWriter(&chunks);
        chunkWriter.append(QLatin1String(kHeaderChunks));
        chunkWriter.startMap(quint64(names.size()));
        for (const QString& name : names) {
            TXError readError;
            // Without a reader callback the first name already fails, with the error for a missing
            // file.
            const std::optional<QByteArray> bytes = readChunk ? readChunk(name, &readError) : std::nullopt;
            if (!bytes) {
                if (error)
                    *error = unreadableChunkError(name, readError);
                return std::nullopt;
            }
            chunkWriter.append(name);
            chunkWriter.append(*bytes);
        }
        chunkWriter.endMap();
    }
    QByteArray result;
    // The 8 spare bytes cover the 3 of the tag and the 1 of the map's head.
    result.reserve(entries.size() + chunks.size() + 8);
    // The self-describe tag, then a map of fewer than 24 entries (one byte).
    result.append(char(0xd9)).append(char(0xd9)).append(char(0xf7));
    // The low bits of a map's first byte hold its number of entries: with three entries kept and
    // the chunks added, 0xa0 + 4 is 0xa4.
    result.append(char(0xa0 + int(kept + 1)));
    result.append(entries);
    // The chunks come last. That is fine for readDocument, which only collects them; they are
    // looked up after the whole head has been read.
    result.append(chunks);
    return result;
}

std::optional<TXAttributedString> TXDrawingCodec::decodeAttributedString(const QByteArray& data)
{
    // A decoder for this one string. A failure or trailing bytes give nullopt, and no error text
    // is made.
    TXDrawingDecoder decoder(data);
    return decoder.decodeAttributedString();
}

} // namespace tavlocore
