/*
 * Keeps one print info for the whole process and turns print infos into binary property lists and
 * back. Reading starts from the default values and overwrites those whose keys are present, so a
 * partial list is accepted, while one bad value among the known keys refuses the whole data.
 */
#include "platform/PrintInfo.h"

#include "platform/PropertyList.h"

#include <QVariantMap>

#include <cmath>

namespace platform {

namespace {

PrintInfo& shared()
{
    static PrintInfo info;
    return info;
}

// Larger data is not a print info.
constexpr qsizetype kMaximumDataSize = 16 * 1024;
// A sheet of 5 m by 5 m is more than any printer takes.
constexpr double kMaximumLength = 14400;

const QString kPaperWidth = QStringLiteral("PaperWidth");
const QString kPaperHeight = QStringLiteral("PaperHeight");
const QString kTopMargin = QStringLiteral("TopMargin");
const QString kBottomMargin = QStringLiteral("BottomMargin");
const QString kLeftMargin = QStringLiteral("LeftMargin");
const QString kRightMargin = QStringLiteral("RightMargin");
const QString kOrientation = QStringLiteral("Orientation");

bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
        return true;
    default:
        return false;
    }
}

// Keeps `target` when the key is absent; refuses a value of another kind or
// outside the range.
bool readLength(const QVariantMap& map, const QString& key, double minimum, double* target)
{
    if (!map.contains(key))
        return true;
    const QVariant value = map.value(key);
    if (!isNumber(value))
        return false;
    const double number = value.toDouble();
    // NaN compares false with both limits and would slip through them, hence the separate test for
    // finite numbers.
    if (!std::isfinite(number) || number < minimum || number > kMaximumLength)
        return false;
    *target = number;
    return true;
}

} // namespace

PrintInfo PrintInfo::sharedPrintInfo()
{
    // The caller gets a copy; changes to it take effect for others through setSharedPrintInfo().
    return shared();
}

void PrintInfo::setSharedPrintInfo(const PrintInfo& info)
{
    shared() = info;
}

QByteArray PrintInfo::data() const
{
    QVariantMap map;
    map.insert(kPaperWidth, paperSize.width());
    map.insert(kPaperHeight, paperSize.height());
    map.insert(kTopMargin, topMargin);
    map.insert(kBottomMargin, bottomMargin);
    map.insert(kLeftMargin, leftMargin);
    map.insert(kRightMargin, rightMargin);
    map.insert(kOrientation, qint64(orientation));
    return dataFromPropertyList(map, PropertyListFormat::Binary);
}

std::optional<PrintInfo> PrintInfo::printInfoFromData(const QByteArray& data)
{
    if (data.isEmpty() || data.size() > kMaximumDataSize)
        return std::nullopt;
    const QVariant value = propertyListFromData(data);
    // A list that could not be parsed comes back as an invalid value and is refused here too.
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = value.toMap();
    PrintInfo info;
    // The defaults stand in for absent keys: a list with just a PaperWidth of 595 gives a sheet of
    // 595 by 792.
    double width = info.paperSize.width();
    double height = info.paperSize.height();
    if (!readLength(map, kPaperWidth, 1, &width) || !readLength(map, kPaperHeight, 1, &height)
        || !readLength(map, kTopMargin, 0, &info.topMargin) || !readLength(map, kBottomMargin, 0, &info.bottomMargin)
        || !readLength(map, kLeftMargin, 0, &info.leftMargin) || !readLength(map, kRightMargin, 0, &info.rightMargin))
        return std::nullopt;
    info.paperSize = QSizeF(width, height);
    if (map.contains(kOrientation)) {
        const QVariant orientation = map.value(kOrientation);
        // A real such as 0.5 would need rounding to become an orientation, so reals are refused.
        if (!isNumber(orientation) || orientation.typeId() == QMetaType::Double)
            return std::nullopt;
        const qint64 number = orientation.toLongLong();
        if (number != 0 && number != 1)
            return std::nullopt;
        // Set directly, because setOrientation() could transpose the paper, and the stored size is
        // already the sheet as it lies.
        info.orientation = int(number);
    }
    return info;
}

} // namespace platform
