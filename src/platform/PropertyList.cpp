/*
 * Converts between QVariant trees and property lists, with libplist doing the parsing and
 * encoding. Reading checks size, depth and structure first, parses under the mutex and then walks
 * the node tree into variants; writing builds the node tree first and encodes it under the mutex.
 * Failure travels up as an invalid variant, a null node or empty data, and the place that finds it
 * fills the optional error text. The file functions add the path to that text, and
 * propertyListValue() sends a value through both directions.
 */
#include "platform/PropertyList.h"

#include "platform/AtomicFile.h"
#include "platform/Localization.h"
#include "platform/PropertyListInput.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <limits>
#include <memory>

namespace platform {

namespace {

// libplist's readers and writers keep state that is not safe to share
// between threads (projects are read on workers).
QMutex& libplistMutex()
{
    static QMutex mutex;
    return mutex;
}


// Property-list dates count seconds from 2001-01-01 00:00:00 UTC.
constexpr qint64 kReferenceDateMSecs = 978307200000;

// Frees a root with everything below it, so one pointer per tree is enough.
struct PlistDeleter {
    void operator()(void* node) const { plist_free(node); }
};
using PlistPointer = std::unique_ptr<void, PlistDeleter>;

// For what libplist hands over as plain heap memory: encoded bytes, dictionary keys and iterators.
struct MallocDeleter {
    void operator()(void* memory) const { std::free(memory); }
};
template <typename T>
using MallocPointer = std::unique_ptr<T, MallocDeleter>;

// Answers T's empty value, which callers read as failure: false, a null node, empty data or an
// invalid variant. `error` may be null when the caller does not want the text.
template <typename T>
T fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return T{};
}

QString tooDeep()
{
    return localizedString("The property list is nested too deeply.");
}

QString damaged()
{
    return localizedString("The property list is damaged or not a property list.");
}

// ---- reading ----

QDateTime dateFromNode(plist_t node)
{
    int32_t seconds = 0;
    int32_t microseconds = 0;
    plist_get_date_val(node, &seconds, &microseconds);
    // libplist truncates toward zero and answers the fraction unsigned, so a
    // negative time has its fraction on the far side of `seconds`; the
    // fraction is also a little short after the binary double's rounding.
    const qint64 fraction = std::llround(double(microseconds) / 1000.0);
    // For -1.5 seconds libplist answers -1 and 500000, so the sum is -1000 - 500 = -1500
    // milliseconds.
    qint64 msecs = qint64(seconds) * 1000 + (seconds < 0 ? -fraction : fraction);
    // A fraction below the earliest whole second would be a date no list
    // can hold again.
    msecs = std::max(msecs, qint64(std::numeric_limits<int32_t>::min()) * 1000);
    return QDateTime::fromMSecsSinceEpoch(kReferenceDateMSecs + msecs, Qt::UTC);
}

// `depth` counts the collections around the node.
QVariant variantFromNode(plist_t node, int depth, QString* error)
{
    const plist_type type = plist_get_node_type(node);
    // The root has depth 0, so kMaxPropertyListDepth collections may lie within each other, and
    // the innermost may still hold plain values.
    if ((type == PLIST_ARRAY || type == PLIST_DICT) && depth >= kMaxPropertyListDepth)
        return fail<QVariant>(error, tooDeep());
    switch (type) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return bool(value);
    }
    case PLIST_UINT: {
        // Stored as 64 bits; negative integers arrive in two's complement.
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // The cast undoes that form: 2^64 - 1 becomes -1 again.
        return qint64(value);
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        const QString string = QString::fromUtf8(text, text ? qsizetype(length) : 0);
        // No list could hold it again, and it would break every later write.
        if (string.contains(QChar(u'\0')))
            return fail<QVariant>(error, damaged());
        return string;
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        // Without bytes to point at, the result is an empty array but not a null one.
        return bytes ? QByteArray(bytes, qsizetype(length)) : QByteArray("");
    }
    case PLIST_DATE:
        return dateFromNode(node);
    case PLIST_UID: {
        uint64_t value = 0;
        plist_get_uid_val(node, &value);
        // A UID has no variant type of its own, so it becomes a map with one entry.
        // nodeFromVariant() makes a dictionary of such a map, not a UID.
        return QVariantMap{{QStringLiteral("CF$UID"), qint64(value)}};
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t count = plist_array_get_size(node);
        list.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            // The item stays owned by the array, so it is not freed here.
            plist_t item = plist_array_get_item(node, i);
            if (!item)
                return fail<QVariant>(error, damaged());
            QVariant value = variantFromNode(item, depth + 1, error);
            // The deeper call has already filled in the error; setting it again would hide the
            // actual reason.
            if (!value.isValid())
                return {};
            list.append(std::move(value));
        }
        return list;
    }
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter rawIterator = nullptr;
        plist_dict_new_iter(node, &rawIterator);
        MallocPointer<void> iterator(rawIterator);
        if (!iterator)
            return fail<QVariant>(error, damaged());
        while (true) {
            char* rawKey = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, iterator.get(), &rawKey, &item);
            MallocPointer<char> key(rawKey);
            // A null item marks the end of the dictionary. The key is a copy to be freed in each
            // round, while the item still belongs to the dictionary.
            if (!item)
                break;
            if (!key)
                return fail<QVariant>(error, damaged());
            QVariant value = variantFromNode(item, depth + 1, error);
            if (!value.isValid())
                return {};
            // Written lists hold their keys sorted; the end hint makes that insert cheap.
            map.insert(map.cend(), QString::fromUtf8(key.get()), std::move(value));
        }
        return map;
    }
    case PLIST_KEY:
    // Keys are consumed by the dictionary iterator above, so one that turns up as a value means
    // damage.
    case PLIST_NONE:
        break;
    }
    return fail<QVariant>(error, damaged());
}

// ---- writing ----

QString cannotWrite(const QString& reason)
{
    return localizedString("The value cannot be stored in a property list: %1").arg(reason);
}

bool utf8Text(const QString& text, QByteArray* utf8, QString* error)
{
    // libplist takes strings and keys as zero-terminated text, so "a", U+0000, "b" would be stored
    // as just "a".
    if (text.contains(QChar(0))) {
        fail<bool>(error, cannotWrite(localizedString("a text holds the character U+0000.")));
        return false;
    }
    *utf8 = text.toUtf8();
    return true;
}

plist_t newInteger(qint64 value)
{
    // Negative values go in as two's complement, the form variantFromNode() casts back.
    return plist_new_uint(uint64_t(value));
}

plist_t nodeFromVariant(const QVariant& value, PropertyListFormat format, int depth, QString* error);

plist_t arrayFromList(const QVariantList& list, PropertyListFormat format, int depth, QString* error)
{
    if (depth >= kMaxPropertyListDepth)
        return fail<plist_t>(error, tooDeep());
    PlistPointer array(plist_new_array());
    for (const QVariant& item : list) {
        plist_t node = nodeFromVariant(item, format, depth + 1, error);
        // Leaving early frees the array together with the items appended so far.
        if (!node)
            return nullptr;
        // The array owns the node from here on, which is why the node has no PlistPointer of its
        // own.
        plist_array_append_item(array.get(), node);
    }
    return array.release();
}

// Builds the node for one value, calling itself for what collections hold. The caller owns the
// result; null means that the value, or something inside it, cannot be stored.
plist_t nodeFromVariant(const QVariant& value, PropertyListFormat format, int depth, QString* error)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return plist_new_bool(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return newInteger(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong number = value.toULongLong();
        // 9223372036854775807 still fits. One more would have the bit pattern of a negative number
        // and be read back as one.
        if (number > qulonglong(std::numeric_limits<qint64>::max()))
            return fail<plist_t>(error, cannotWrite(localizedString("the integer %1 is too large.")
                                                        .arg(number)));
        return newInteger(qint64(number));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return plist_new_real(value.toDouble());
    case QMetaType::QString: {
        QByteArray utf8;
        if (!utf8Text(value.toString(), &utf8, error))
            return nullptr;
        return plist_new_string(utf8.constData());
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return plist_new_data(bytes.constData(), uint64_t(bytes.size()));
    }
    case QMetaType::QDateTime: {
        const QDateTime date = value.toDateTime();
        if (!date.isValid())
            return fail<plist_t>(error, cannotWrite(localizedString("the date is invalid.")));
        const qint64 msecs = date.toMSecsSinceEpoch() - kReferenceDateMSecs;
        // Rounds down, so that the fraction is not negative: -1500 ms gives -((1500 + 999) / 1000)
        // = -2 seconds and 500000 microseconds. In XML, where the fraction is dropped, the same
        // date becomes -2 seconds.
        const qint64 seconds = msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000);
        // libplist takes the seconds as 32 bits, which reaches about 68 years to either side of
        // 2001.
        if (seconds < std::numeric_limits<int32_t>::min() || seconds > std::numeric_limits<int32_t>::max())
            return fail<plist_t>(error, cannotWrite(localizedString("the date %1 is out of range.")
                                                        .arg(date.toUTC().toString(Qt::ISODate))));
        // XML holds whole seconds; libplist would round the fraction itself.
        const qint64 microseconds = format == PropertyListFormat::XML ? 0 : (msecs - seconds * 1000) * 1000;
        return plist_new_date(int32_t(seconds), int32_t(microseconds));
    }
    case QMetaType::QStringList: {
        QVariantList list;
        // Turned into a variant list so that the depth limit and the check of each text are the
        // same as for other arrays.
        for (const QString& text : value.toStringList())
            list.append(text);
        return arrayFromList(list, format, depth, error);
    }
    case QMetaType::QVariantList:
        return arrayFromList(value.toList(), format, depth, error);
    case QMetaType::QVariantMap: {
        if (depth >= kMaxPropertyListDepth)
            return fail<plist_t>(error, tooDeep());
        const QVariantMap map = value.toMap();
        PlistPointer dict(plist_new_dict());
        // The map yields its keys in sorted order, the order the reader's end hint relies on to be
        // cheap.
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            QByteArray key;
            if (!utf8Text(it.key(), &key, error))
                return nullptr;
            plist_t node = nodeFromVariant(it.value(), format, depth + 1, error);
            if (!node)
                return nullptr;
            // As with arrays, the dictionary now owns the node.
            plist_dict_set_item(dict.get(), key.constData(), node);
        }
        return dict.release();
    }
    default:
        break;
    }
    // An invalid variant has no type name to report, so it gets a message of its own.
    if (!value.isValid())
        return fail<plist_t>(error, cannotWrite(localizedString("an empty value.")));
    return fail<plist_t>(error, cannotWrite(localizedString("values of type %1 are not supported.")
                                                .arg(QString::fromLatin1(value.typeName()))));
}

} // namespace

QVariant propertyListFromData(const QByteArray& data, QString* error)
{
    if (data.isEmpty())
        return fail<QVariant>(error, localizedString("The property list is empty."));
    // libplist takes lengths as 32 bits; the casts below would cut a larger size short and parse
    // only a part.
    if (quint64(data.size()) > std::numeric_limits<uint32_t>::max())
        return fail<QVariant>(error, localizedString("The property list is too large."));

    plist_t raw = nullptr;
    if (plist_is_binary(data.constData(), uint32_t(data.size()))) {
        // Runs before libplist sees the data, because the depth limit in variantFromNode() applies
        // only once the whole tree has been built.
        switch (plistinput::checkBinaryStructure(data, kMaxPropertyListDepth, kMaxPropertyListNodes)) {
        case plistinput::BinaryCheck::Ok:
            break;
        case plistinput::BinaryCheck::Damaged:
            return fail<QVariant>(error, damaged());
        case plistinput::BinaryCheck::TooDeep:
            return fail<QVariant>(error, tooDeep());
        case plistinput::BinaryCheck::TooLarge:
            return fail<QVariant>(error, localizedString("The property list holds too many values."));
        }
        QMutexLocker lock(&libplistMutex());
        plist_from_bin(data.constData(), uint32_t(data.size()), &raw);
    } else {
        QByteArray utf8;
        // The conversion reports its own error, so nothing is added here.
        if (!plistinput::xmlAsUtf8(data, &utf8, error))
            return {};
        if (!plistinput::xmlDepthWithin(utf8, kMaxPropertyListDepth))
            return fail<QVariant>(error, tooDeep());
        // Checked again because the conversion can lengthen the text: "é" is one byte in Latin-1
        // but two in UTF-8.
        if (quint64(utf8.size()) > std::numeric_limits<uint32_t>::max())
            return fail<QVariant>(error, localizedString("The property list is too large."));
        // The lock ends with this branch. The walk over the tree needs none, as the tree belongs
        // to this call alone.
        QMutexLocker lock(&libplistMutex());
        plist_from_xml(utf8.constData(), uint32_t(utf8.size()), &raw);
    }
    PlistPointer root(raw);
    // When parsing fails, `raw` is still null and so is the root.
    if (!root)
        return fail<QVariant>(error, damaged());
    // Texts and data are copied into the variants, so the result outlives the tree, which is freed
    // on return.
    return variantFromNode(root.get(), 0, error);
}

QByteArray dataFromPropertyList(const QVariant& value, PropertyListFormat format, QString* error)
{
    // The tree is built without the lock; just the encoding below holds it.
    PlistPointer root(nodeFromVariant(value, format, 0, error));
    if (!root)
        return {};
    char* raw = nullptr;
    uint32_t length = 0;
    {
        QMutexLocker lock(&libplistMutex());
        if (format == PropertyListFormat::Binary)
            plist_to_bin(root.get(), &raw, &length);
        else
            plist_to_xml(root.get(), &raw, &length);
    }
    MallocPointer<char> bytes(raw);
    // Even an empty dictionary encodes to some bytes, so an empty result can stand for failure and
    // callers need only test isEmpty().
    if (!bytes || length == 0)
        return fail<QByteArray>(error, localizedString("The property list could not be encoded."));
    return QByteArray(bytes.get(), qsizetype(length));
}

QVariant propertyListValue(const QVariant& value, QString* error)
{
    // The round trip brings a value to the form a read from XML would give: an Int 7 comes back as
    // a LongLong, a string list as a variant list, and a date without its fraction of a second.
    const QByteArray data = dataFromPropertyList(value, PropertyListFormat::XML, error);
    if (data.isEmpty())
        return {};
    return propertyListFromData(data, error);
}

QVariant readPropertyListFile(const QString& path, QString* error)
{
    // A pipe or a device in its place must not hang the read, nor a huge
    // file fill memory.
    const QFileInfo info(path);
    // A missing file passes this test and the next, so that open() below supplies the reason.
    if (info.exists() && !info.isFile())
        return fail<QVariant>(error, localizedString("Cannot read “%1”: it is not a file.").arg(path));
    if (info.size() > kMaxPropertyListFileBytes)
        return fail<QVariant>(error, localizedString("Cannot read “%1”: the property list is too large.").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail<QVariant>(error, localizedString("Cannot read “%1”: %2").arg(path, file.errorString()));
    // One byte more than allowed is requested: a file that grew after the size check shows up as
    // too large, while one of exactly the limit is still accepted.
    const QByteArray data = file.read(kMaxPropertyListFileBytes + 1);
    if (data.size() > kMaxPropertyListFileBytes)
        return fail<QVariant>(error, localizedString("Cannot read “%1”: the property list is too large.").arg(path));
    // A read that fails midway can still return the bytes before the failure, so the data alone
    // does not show the error.
    if (file.error() != QFileDevice::NoError)
        return fail<QVariant>(error, localizedString("Cannot read “%1”: %2").arg(path, file.errorString()));
    QString reason;
    QVariant value = propertyListFromData(data, &reason);
    if (!value.isValid())
        return fail<QVariant>(error, localizedString("Cannot read “%1”: %2").arg(path, reason));
    return value;
}

bool writePropertyListFile(const QString& path, const QVariant& value, QString* error)
{
    // The reason is collected locally so that the message can name the path as well.
    QString reason;
    const QByteArray data = dataFromPropertyList(value, PropertyListFormat::XML, &reason);
    // Encoding comes before any access to the file, so a value that cannot be stored leaves the
    // file on disk as it was.
    if (data.isEmpty())
        return fail<bool>(error, localizedString("Cannot write “%1”: %2").arg(path, reason));
    return writeFileAtomically(path, data, error);
}

} // namespace platform
