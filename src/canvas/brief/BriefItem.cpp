/*
 * Turns brief entries into property-list dictionaries and back, and copies them. The stored class
 * name picks the type to build, and each type writes its own name through the virtual className(),
 * so the two must match. The common fields are read, written and copied by the base class, and the
 * question type adds its own on top. Reading reports no bad field: absent flags and unusable
 * numbers take defaults.
 */
#include "canvas/brief/BriefItem.h"

#include "platform/Localization.h"

#include <QUuid>

#include <limits>

namespace canvas {

namespace {

// These strings are the stored form: if one changes, entries written earlier read as lacking that
// value.
const QString kClassKey = QStringLiteral("class");
const QString kIdentifierKey = QStringLiteral("id");
const QString kTitleKey = QStringLiteral("title");
const QString kVisibleKey = QStringLiteral("visible");
const QString kExpandedKey = QStringLiteral("expanded");
const QString kSummaryKey = QStringLiteral("description");
const QString kInputTypeKey = QStringLiteral("input type");
const QString kInputHeightKey = QStringLiteral("input height");

bool boolValue(const QVariantMap& dictionary, const QString& key, bool fallback)
{
    const QVariant value = dictionary.value(key);
    return value.isValid() ? value.toBool() : fallback;
}

quint32 unsignedValue(const QVariantMap& dictionary, const QString& key, quint32 fallback)
{
    bool ok = false;
    const qint64 value = dictionary.value(key).toLongLong(&ok);
    // Checked before narrowing: 4294967296 would wrap to 0, so it gives the fallback, as do -1,
    // text that is no number and a missing key.
    if (!ok || value < 0 || value > qint64(std::numeric_limits<quint32>::max()))
        return fallback;
    return quint32(value);
}

} // namespace

BriefItem::BriefItem()
    : m_identifier(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper())
    , m_title(platform::localizedString("Untitled"))
{
}

BriefItem::BriefItem(const QVariantMap& dictionary)
    : m_identifier(dictionary.value(kIdentifierKey).toString())
    , m_title(dictionary.value(kTitleKey).toString())
    , m_visible(boolValue(dictionary, kVisibleKey, true))
    , m_expanded(boolValue(dictionary, kExpandedKey, true))
{
}

std::shared_ptr<BriefItem> BriefItem::briefItemWithPropertyListRepresentation(const QVariantMap& dictionary)
{
    const QString name = dictionary.value(kClassKey).toString();
    if (name == QLatin1String("BriefCategory"))
        return std::make_shared<BriefCategory>(dictionary);
    if (name == QLatin1String("BriefQuestion"))
        return std::make_shared<BriefQuestion>(dictionary);
    // make_shared cannot reach the protected constructor, so this class is created with new.
    if (name == QLatin1String("BriefItem"))
        return std::shared_ptr<BriefItem>(new BriefItem(dictionary));
    return nullptr;
}

QVariantMap BriefItem::propertyListRepresentation() const
{
    QVariantMap dictionary{{kClassKey, className()}, {kVisibleKey, m_visible}, {kExpandedKey, m_expanded}};
    // Empty strings are left out and read back as empty, so nothing is lost.
    if (!m_identifier.isEmpty())
        dictionary.insert(kIdentifierKey, m_identifier);
    if (!m_title.isEmpty())
        dictionary.insert(kTitleKey, m_title);
    return dictionary;
}

void BriefItem::copyFieldsTo(BriefItem& other) const
{
    // The identifier goes along, replacing the one the copy's constructor generated, so a copy
    // equals its source under isEqual.
    other.m_identifier = m_identifier;
    other.m_title = m_title;
    other.m_visible = m_visible;
    other.m_expanded = m_expanded;
}

std::shared_ptr<BriefItem> BriefItem::copy() const
{
    auto item = std::make_shared<BriefItem>();
    copyFieldsTo(*item);
    return item;
}

QString BriefItem::description() const
{
    // Both values go in with one arg call, so a title that contains "%1" is not substituted again.
    return QStringLiteral("{id = %1, title = %2}").arg(m_identifier, m_title);
}

std::shared_ptr<BriefItem> BriefCategory::copy() const
{
    auto item = std::make_shared<BriefCategory>();
    copyFieldsTo(*item);
    return item;
}

BriefQuestion::BriefQuestion(const QVariantMap& dictionary)
    : BriefItem(dictionary)
    , m_summary(dictionary.value(kSummaryKey).toString())
    , m_inputType(unsignedValue(dictionary, kInputTypeKey, 0))
    , m_inputHeight(unsignedValue(dictionary, kInputHeightKey, 1))
{
}

std::shared_ptr<BriefQuestion> BriefQuestion::questionWithPropertyListRepresentation(const QVariantMap& dictionary)
{
    // The class key is not checked here, unlike in briefItemWithPropertyListRepresentation.
    return std::make_shared<BriefQuestion>(dictionary);
}

QVariantMap BriefQuestion::propertyListRepresentation() const
{
    QVariantMap dictionary = BriefItem::propertyListRepresentation();
    if (!m_summary.isEmpty())
        dictionary.insert(kSummaryKey, m_summary);
    // qint64 holds the whole quint32 range, and unsignedValue reads the number back through the
    // same type.
    dictionary.insert(kInputTypeKey, qint64(m_inputType));
    dictionary.insert(kInputHeightKey, qint64(m_inputHeight));
    return dictionary;
}

std::shared_ptr<BriefItem> BriefQuestion::copy() const
{
    auto item = std::make_shared<BriefQuestion>();
    copyFieldsTo(*item);
    item->m_summary = m_summary;
    item->m_inputType = m_inputType;
    item->m_inputHeight = m_inputHeight;
    return item;
}

} // namespace canvas
