#include "tavlocore/library/TXNoteCodec.h"
#include "tavlocore/TXCborValues.h"

#include "tavlocore/drawing/TXDrawingCodecKeys.h"

#include <QCborArray>
#include <QCborMap>
#include <QColor>

#include <cmath>

namespace tavlocore::notecodec {

namespace {

using namespace drawingcodec;
using K = TXTextAttributeKey;

std::optional<double> readNumber(const QCborValue& value)
{
    if (!value.isDouble() && !value.isInteger())
        return std::nullopt;
    const double number = value.toDouble();
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

std::optional<int> readInt(const QCborValue& value)
{
    if (!value.isInteger() || value.toInteger() < INT32_MIN || value.toInteger() > INT32_MAX)
        return std::nullopt;
    return int(value.toInteger());
}

std::optional<QColor> readColor(const QCborValue& value)
{
    if (!value.isInteger() || value.toInteger() < 0)
        return std::nullopt;
    return QColor::fromRgba64(QRgba64::fromRgba64(quint64(value.toInteger())));
}

QCborMap encodeParagraph(const TXParagraphStyle& p)
{
    QCborMap map;
    const auto number = [&](int key, double value) {
        if (value != 0)
            map.insert(key, value);
    };
    if (p.alignment != 0)
        map.insert(paragraph::kAlignment, p.alignment);
    number(paragraph::kLineSpacing, p.lineSpacing);
    number(paragraph::kMinimumLineHeight, p.minimumLineHeight);
    number(paragraph::kMaximumLineHeight, p.maximumLineHeight);
    number(paragraph::kLineHeightMultiple, p.lineHeightMultiple);
    number(paragraph::kSpacingBefore, p.paragraphSpacingBefore);
    number(paragraph::kSpacingAfter, p.paragraphSpacingAfter);
    number(paragraph::kFirstLineHeadIndent, p.firstLineHeadIndent);
    number(paragraph::kHeadIndent, p.headIndent);
    number(paragraph::kTailIndent, p.tailIndent);
    if (p.listMarkerStyle != 0)
        map.insert(paragraph::kListMarkerStyle, p.listMarkerStyle);
    if (p.listLevel != 0)
        map.insert(paragraph::kListLevel, p.listLevel);
    return map;
}

std::optional<TXParagraphStyle> decodeParagraph(const QCborValue& value)
{
    if (!value.isMap())
        return std::nullopt;
    TXParagraphStyle p;
    const QCborMap map = value.toMap();
    const std::pair<int, double TXParagraphStyle::*> numbers[] = {
        {paragraph::kLineSpacing, &TXParagraphStyle::lineSpacing},
        {paragraph::kMinimumLineHeight, &TXParagraphStyle::minimumLineHeight},
        {paragraph::kMaximumLineHeight, &TXParagraphStyle::maximumLineHeight},
        {paragraph::kLineHeightMultiple, &TXParagraphStyle::lineHeightMultiple},
        {paragraph::kSpacingBefore, &TXParagraphStyle::paragraphSpacingBefore},
        {paragraph::kSpacingAfter, &TXParagraphStyle::paragraphSpacingAfter},
        {paragraph::kFirstLineHeadIndent, &TXParagraphStyle::firstLineHeadIndent},
        {paragraph::kHeadIndent, &TXParagraphStyle::headIndent},
        {paragraph::kTailIndent, &TXParagraphStyle::tailIndent},
    };
    for (const auto& [key, field] : numbers) {
        if (!map.contains(key))
            continue;
        const auto number = readNumber(map.value(key));
        if (!number)
            return std::nullopt;
        p.*field = *number;
    }
    const std::pair<int, int TXParagraphStyle::*> integers[] = {
        {paragraph::kAlignment, &TXParagraphStyle::alignment},
        {paragraph::kListMarkerStyle, &TXParagraphStyle::listMarkerStyle},
        {paragraph::kListLevel, &TXParagraphStyle::listLevel},
    };
    for (const auto& [key, field] : integers) {
        if (!map.contains(key))
            continue;
        const auto number = readInt(map.value(key));
        if (!number)
            return std::nullopt;
        p.*field = *number;
    }
    return p;
}

QCborMap encodeAttributes(const TXTextAttributes& a)
{
    QCborMap map;
    if (a.has(K::FontFamily))
        map.insert(text::kFontFamily, a.fontFamily());
    if (a.has(K::FontSize))
        map.insert(text::kFontSize, a.fontSize());
    if (a.has(K::FontWeight))
        map.insert(text::kFontWeight, a.fontWeight());
    if (a.has(K::Italic))
        map.insert(text::kItalic, a.isItalic());
    if (a.has(K::ForegroundColor))
        map.insert(text::kForegroundColor, qint64(a.foregroundColor().rgba64()));
    if (a.has(K::BackgroundColor))
        map.insert(text::kBackgroundColor, qint64(a.backgroundColor().rgba64()));
    if (a.has(K::ParagraphStyle))
        map.insert(text::kParagraphStyle, encodeParagraph(a.paragraphStyle()));
    if (a.has(K::Link))
        map.insert(text::kLink, a.link());
    if (a.has(K::Attachment))
        map.insert(text::kAttachment, a.attachment());
    if (a.has(K::BaselineOffset))
        map.insert(text::kBaselineOffset, a.baselineOffset());
    if (a.has(K::Strikethrough))
        map.insert(text::kStrikethrough, a.strikethrough());
    if (a.has(K::Underline))
        map.insert(text::kUnderline, a.underline());
    if (a.has(K::Superscript))
        map.insert(text::kSuperscript, a.superscript());
    if (a.has(K::ParagraphStyleUUID))
        map.insert(text::kParagraphStyleUUID, a.paragraphStyleUUID());
    if (a.has(K::CharacterStyleUUID))
        map.insert(text::kCharacterStyleUUID, a.characterStyleUUID());
    if (a.has(K::ParagraphOverrideKeys))
        map.insert(text::kParagraphOverrideKeys, cborStringArray(a.paragraphOverrideKeys()));
    if (a.has(K::CharacterOverrideKeys))
        map.insert(text::kCharacterOverrideKeys, cborStringArray(a.characterOverrideKeys()));
    return map;
}

// Unknown keys are skipped: attributes a newer version adds do not make the
// note unreadable.
std::optional<TXTextAttributes> decodeAttributes(const QCborValue& value)
{
    if (!value.isMap())
        return std::nullopt;
    TXTextAttributes a;
    const QCborMap map = value.toMap();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const QCborValue keyValue = it.key();
        const QCborValue item = it.value();
        if (!keyValue.isInteger())
            continue;
        bool valid = true;
        switch (keyValue.toInteger()) {
        case text::kFontFamily:
            valid = item.isString();
            a.setFontFamily(item.toString());
            break;
        case text::kFontSize:
            if (const auto number = readNumber(item))
                a.setFontSize(*number);
            else
                valid = false;
            break;
        case text::kFontWeight:
            if (const auto number = readInt(item))
                a.setFontWeight(*number);
            else
                valid = false;
            break;
        case text::kItalic:
            valid = item.isBool();
            a.setItalic(item.toBool());
            break;
        case text::kForegroundColor:
            if (const auto color = readColor(item))
                a.setForegroundColor(*color);
            else
                valid = false;
            break;
        case text::kBackgroundColor:
            if (const auto color = readColor(item))
                a.setBackgroundColor(*color);
            else
                valid = false;
            break;
        case text::kParagraphStyle:
            if (const auto style = decodeParagraph(item))
                a.setParagraphStyle(*style);
            else
                valid = false;
            break;
        case text::kLink:
            valid = item.isString();
            a.setLink(item.toString());
            break;
        case text::kAttachment:
            valid = item.isString();
            a.setAttachment(item.toString());
            break;
        case text::kBaselineOffset:
            if (const auto number = readNumber(item))
                a.setBaselineOffset(*number);
            else
                valid = false;
            break;
        case text::kStrikethrough:
            if (const auto number = readInt(item))
                a.setStrikethrough(*number);
            else
                valid = false;
            break;
        case text::kUnderline:
            if (const auto number = readInt(item))
                a.setUnderline(*number);
            else
                valid = false;
            break;
        case text::kSuperscript:
            if (const auto number = readInt(item))
                a.setSuperscript(*number);
            else
                valid = false;
            break;
        case text::kParagraphStyleUUID:
            valid = item.isString();
            a.setParagraphStyleUUID(item.toString());
            break;
        case text::kCharacterStyleUUID:
            valid = item.isString();
            a.setCharacterStyleUUID(item.toString());
            break;
        case text::kParagraphOverrideKeys:
            if (const auto list = readCborStringArray(item))
                a.setParagraphOverrideKeys(*list);
            else
                valid = false;
            break;
        case text::kCharacterOverrideKeys:
            if (const auto list = readCborStringArray(item))
                a.setCharacterOverrideKeys(*list);
            else
                valid = false;
            break;
        default:
            break;
        }
        if (!valid)
            return std::nullopt;
    }
    return a;
}

} // namespace

QCborValue encodeAttributedString(const TXAttributedString& string)
{
    QCborArray runs;
    for (const TXAttributedString::Run& run : string.runs())
        runs.append(QCborArray{run.length, encodeAttributes(run.attributes)});
    return QCborArray{string.string(), runs};
}

std::optional<TXAttributedString> decodeAttributedString(const QCborValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    const QCborArray array = value.toArray();
    if (array.size() != 2 || !array.at(0).isString() || !array.at(1).isArray())
        return std::nullopt;
    const QString string = array.at(0).toString();
    QList<TXAttributedString::Run> runs;
    qint64 covered = 0;
    for (const QCborValue& item : array.at(1).toArray()) {
        if (!item.isArray())
            return std::nullopt;
        const QCborArray pair = item.toArray();
        if (pair.size() != 2 || !pair.at(0).isInteger())
            return std::nullopt;
        const qint64 length = pair.at(0).toInteger();
        if (length <= 0 || length > string.size() - covered)
            return std::nullopt;
        const auto attributes = decodeAttributes(pair.at(1));
        if (!attributes)
            return std::nullopt;
        covered += length;
        runs.append(TXAttributedString::Run{int(length), *attributes});
    }
    return TXAttributedString::fromRuns(string, runs);
}

} // namespace tavlocore::notecodec
