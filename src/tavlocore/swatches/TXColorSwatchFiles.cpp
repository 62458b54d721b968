/*
 * Turns the bytes of an imported swatch file into a list of colours and, for the binary form, a
 * palette name. The binary reader walks a big-endian cursor over the whole file, then gives each
 * block a cursor of its own, so a bad length inside one block cannot reach into the next. The text
 * reader normalises line ends and takes one colour per line. Both build their result locally and
 * return it only once the whole input has passed, so a caller gets a complete palette or none,
 * with a localized reason.
 */
#include "tavlocore/swatches/TXColorSwatchFiles.h"

#include "hvcore/ColorConversions.h"
#include "hvcore/ColorStrings.h"
#include "platform/Localization.h"

#include <cmath>
#include <cstring>

namespace tavlocore {

namespace {

constexpr quint16 kColorEntry = 0x0001;
constexpr quint16 kGroupStart = 0xC001;
constexpr quint16 kGroupEnd = 0xC002;
constexpr quint32 kMaximumBlockCount = 65536;

// Returning std::nullopt_t lets a reader write the reason and leave in one statement, as it
// converts to an empty optional. The error pointer may be null, and then the reason is dropped.
std::nullopt_t refuse(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

// Big-endian fields of one stretch of bytes; a read past its end fails it.
class Fields {
public:
    // Keeps a view, not a copy: the bytes must outlive this object and whatever bytes() returned.
    explicit Fields(QByteArrayView bytes) : m_bytes(bytes) {}

    bool ok() const { return m_ok; }
    qsizetype remaining() const { return m_bytes.size() - m_offset; }

    quint16 u16()
    {
        if (!take(2))
            return 0;
        // take() has already moved the offset, so the two bytes lie behind it. The quint8 casts
        // matter where char is signed: without them 0xC0 would extend its sign and spoil the upper
        // bits.
        return quint16((quint8(m_bytes[m_offset - 2]) << 8) | quint8(m_bytes[m_offset - 1]));
    }
    quint32 u32()
    {
        // The high half is read in a statement of its own because C++ does not fix the order in
        // which the operands of | are evaluated. Halves 0x0001 and 0x0002 give 0x00010002.
        const quint32 high = u16();
        return (high << 16) | u16();
    }
    float f32()
    {
        const quint32 bits = u32();
        float value = 0;
        // Copies the bit pattern instead of converting the number: 0x3F800000 becomes 1.0.
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    QByteArrayView bytes(qsizetype count)
    {
        if (!take(count))
            return {};
        return m_bytes.sliced(m_offset - count, count);
    }
    // A length-prefixed UTF-16 name whose count includes the final NUL.
    QString name()
    {
        const quint16 units = u16();
        // "Red" is stored as a count of 4 and 8 bytes, the NUL among them. All the counted bytes
        // are consumed even when the text ends earlier or is cut below, so the next field starts
        // at the right place.
        const QByteArrayView raw = bytes(qsizetype(units) * 2);
        if (!m_ok || units == 0)
            return {};
        QString text;
        text.reserve(units);
        for (qsizetype i = 0; i + 1 < raw.size(); i += 2) {
            const char16_t unit = char16_t((quint8(raw[i]) << 8) | quint8(raw[i + 1]));
            // The name ends at its NUL, which no stored text may hold.
            if (unit == 0)
                break;
            text.append(QChar(unit));
        }
        // Cut before the surrogate pass, since the cut itself can split a pair and leave a lone
        // high surrogate at the end.
        text.truncate(TXColorSwatchFiles::kMaximumNameLength);
        // A lone surrogate is no character and cannot be stored: it becomes "?".
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ++i;
            else if (text.at(i).isSurrogate())
                text[i] = QLatin1Char('?');
        }
        return text;
    }

private:
    bool take(qsizetype count)
    {
        // Failure is sticky: after one short read all later reads fail too and yield zero or
        // empty, so callers may read several fields and test ok() once. Comparing with remaining()
        // avoids an overflowing sum, and the negative test catches a 32-bit length that does not
        // fit a narrower qsizetype.
        if (!m_ok || count < 0 || count > remaining()) {
            m_ok = false;
            return false;
        }
        m_offset += count;
        return true;
    }

    QByteArrayView m_bytes;
    qsizetype m_offset = 0;
    bool m_ok = true;
};

// An empty text passes, so the caller has to check the length as well.
bool isHexadecimal(QStringView text)
{
    for (const QChar c : text) {
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            return false;
    }
    return true;
}

} // namespace

std::optional<TXColorSwatchFileContents> TXColorSwatchFiles::readAdobeSwatchExchange(const QByteArray& data,
                                                                                     QString* error)
{
    const QString damaged = platform::localizedString("The swatch file is damaged.");
    if (data.size() > kMaximumFileSize)
        return refuse(error, platform::localizedString("The swatch file is too large."));
    Fields file(data);
    // A file shorter than four bytes yields an empty view here and is refused as the wrong kind of
    // file, not as a damaged one.
    if (file.bytes(4) != QByteArrayView("ASEF"))
        return refuse(error, platform::localizedString("The file is not an Adobe Swatch Exchange file."));
    const quint16 major = file.u16();
    // The second version number is read only to step over it; the first alone decides.
    file.u16();
    const quint32 blocks = file.u32();
    if (!file.ok() || major != 1 || blocks > kMaximumBlockCount)
        return refuse(error, damaged);

    TXColorSwatchFileContents contents;
    for (quint32 index = 0; index < blocks; ++index) {
        const quint16 type = file.u16();
        const quint32 length = file.u32();
        const QByteArrayView body = file.bytes(qsizetype(length));
        if (!file.ok())
            return refuse(error, damaged);
        // The outer cursor already stands behind this block, so a colour entry may be left half
        // read, and fields after those used here are ignored.
        Fields block(body);
        if (type == kGroupStart) {
            const QString name = block.name();
            if (!block.ok())
                return refuse(error, damaged);
            // Keeps the first group name that is not blank: a group named with spaces only leaves
            // the place to the next one.
            if (contents.name.isEmpty())
                contents.name = name.trimmed();
        } else if (type == kColorEntry) {
            // The entry's name is not kept, but it has to be read because its length decides where
            // the colour model starts.
            block.name();
            const QByteArrayView model = block.bytes(4);
            if (!block.ok())
                return refuse(error, damaged);
            int count = 0;
            if (model == QByteArrayView("RGB "))
                count = 3;
            else if (model == QByteArrayView("CMYK"))
                count = 4;
            if (count == 0)
                continue;
            double values[4] = {};
            for (int i = 0; i < count; ++i) {
                const float value = block.f32();
                // A NaN or infinity is refused because clamping could not give it a meaning. A
                // short read yields 0, passes here and is caught by the ok() test after the loop.
                if (!std::isfinite(value))
                    return refuse(error, damaged);
                values[i] = qBound(0.0, double(value), 1.0);
            }
            if (!block.ok())
                return refuse(error, damaged);
            // Checked before appending, so 4096 colours are accepted and the next one refuses the
            // file.
            if (contents.colors.size() >= kMaximumColorCount)
                return refuse(error, platform::localizedString("The swatch file holds too many colours."));
            if (count == 3) {
                contents.colors.append(hvcore::colorWithSRGBRedGreenBlueAlpha(values[0], values[1], values[2], 1));
            } else {
                // Each ink takes away from white, and black scales what is left. Cyan 0.5 and
                // black 0.2 without other inks give black = 0.8, then red 0.5 * 0.8 = 0.4 and
                // green and blue 0.8.
                const double black = 1 - values[3];
                contents.colors.append(hvcore::colorWithSRGBRedGreenBlueAlpha(
                    (1 - values[0]) * black, (1 - values[1]) * black, (1 - values[2]) * black, 1));
            }
        } else if (type != kGroupEnd) {
            return refuse(error, damaged);
        }
    }
    if (contents.colors.isEmpty())
        return refuse(error, platform::localizedString("The swatch file holds no RGB or CMYK colours."));
    return contents;
}

std::optional<TXColorSwatchFileContents> TXColorSwatchFiles::readColorSwatchText(const QByteArray& data,
                                                                                 QString* error)
{
    if (data.size() > kMaximumFileSize)
        return refuse(error, platform::localizedString("The swatch file is too large."));
    QString text = QString::fromUtf8(data);
    text.replace(QLatin1String("\r\n"), QLatin1String("\r")).replace(QLatin1Char('\n'), QLatin1Char('\r'));
    // fromUtf8 puts the replacement character where bytes are not valid UTF-8, so finding it means
    // the data is not text. A file that really contains that character is refused as well.
    if (text.contains(QChar::ReplacementCharacter))
        return refuse(error, platform::localizedString("The swatch file is not text."));
    TXColorSwatchFileContents contents;
    int lineNumber = 0;
    for (QStringView line : QStringView(text).split(QLatin1Char('\r'))) {
        // Blank lines are counted before they are skipped, so the number in the message is the one
        // a text editor shows.
        ++lineNumber;
        QStringView value = line.trimmed();
        if (value.isEmpty())
            continue;
        if (value.startsWith(QLatin1Char('#')))
            value = value.mid(1);
        // The length is taken without the "#", which is then put back, so both spellings reach
        // colorForString in the same form. "12345" has five digits, stays an invalid colour and
        // refuses the whole file.
        const QColor color = isHexadecimal(value) && (value.size() == 3 || value.size() == 6 || value.size() == 8)
            ? hvcore::colorForString(QLatin1Char('#') + value.toString())
            : QColor();
        if (!color.isValid())
            return refuse(error, platform::localizedString("Line %1 of the swatch file is not a hexadecimal colour.")
                                     .arg(lineNumber));
        if (contents.colors.size() >= kMaximumColorCount)
            return refuse(error, platform::localizedString("The swatch file holds too many colours."));
        contents.colors.append(color);
    }
    if (contents.colors.isEmpty())
        return refuse(error, platform::localizedString("The swatch file holds no colours."));
    return contents;
}

} // namespace tavlocore
