/*
 * Keeps a style's UUID, name and attributes and turns them into a property list and back. The name
 * and attribute setters share one sequence: an equal value ends early, the owner may refuse, then
 * the field is stored and the owner is told. Reading and the silent assignment write the fields
 * directly. A new style gets its UUID while it still has no owner, since an owned style refuses a
 * different one.
 */
#include "tavlocore/styles/TXTextStyleDefinition.h"

#include "tavlocore/styles/TXTextStyle.h"
#include "tavlocore/styles/TXTextStylePropertyList.h"

#include <QUuid>

namespace tavlocore {

namespace {

const QString kUUIDKey = QStringLiteral("uuid");
const QString kNameKey = QStringLiteral("name");
const QString kAttributesKey = QStringLiteral("attributes");
// The two limits act differently on reading: a longer UUID refuses the whole record, a longer name
// is cut to fit.
constexpr qsizetype kMaximumUUIDLength = 64;
constexpr qsizetype kMaximumNameLength = 1024;

QString newUUID()
{
    // Without braces this is 36 characters, within the length that reading accepts.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

} // namespace

bool TXTextStyleDefinition::setUuid(const QString& uuid)
{
    // With an owner nothing is stored; asking for the UUID it already has still answers true.
    if (m_owner)
        return uuid == m_uuid;
    m_uuid = uuid;
    return true;
}

void TXTextStyleDefinition::setName(const QString& name)
{
    // The comparison comes first so that setting the same name asks the owner nothing. The owner
    // is asked before the store, while the definition still holds the old name.
    if (name == m_name || (m_owner && !m_owner->textStyleDefinitionWillChange(*this)))
        return;
    m_name = name;
    if (m_owner)
        m_owner->textStyleDefinitionDidChange(*this);
}

void TXTextStyleDefinition::setAttributes(const TXTextAttributes& attributes)
{
    // Filtered before the comparison, so a change in unmanaged attributes alone counts as no
    // change and the owner hears nothing.
    const TXTextAttributes managed = attributes.attributesWithKeys(TXTextStyle::managedAttributeKeys());
    if (managed == m_attributes || (m_owner && !m_owner->textStyleDefinitionWillChange(*this)))
        return;
    m_attributes = managed;
    if (m_owner)
        m_owner->textStyleDefinitionDidChange(*this);
}

void TXTextStyleDefinition::assignNameAndAttributes(const QString& name, const TXTextAttributes& attributes)
{
    m_name = name;
    m_attributes = attributes.attributesWithKeys(TXTextStyle::managedAttributeKeys());
}

QVariantMap TXTextStyleDefinition::propertyListRepresentation() const
{
    return {{kUUIDKey, m_uuid}, {kNameKey, m_name}, {kAttributesKey, propertyListForTextStyleAttributes(m_attributes)}};
}

bool TXTextStyleDefinition::readPropertyListRepresentation(const QVariant& propertyList)
{
    if (propertyList.typeId() != QMetaType::QVariantMap)
        return false;
    const QVariantMap map = propertyList.toMap();
    const QVariant uuid = map.value(kUUIDKey);
    // Checked before any field is written, so a refused record leaves the definition as it was.
    if (uuid.typeId() != QMetaType::QString || uuid.toString().size() > kMaximumUUIDLength)
        return false;
    m_uuid = uuid.toString();
    const QVariant name = map.value(kNameKey);
    if (name.typeId() == QMetaType::QString)
        m_name = name.toString().left(kMaximumNameLength);
    const QVariant attributes = map.value(kAttributesKey);
    // A missing or mistyped dictionary keeps the present attributes and does not refuse the
    // record.
    if (attributes.typeId() == QMetaType::QVariantMap)
        m_attributes = textStyleAttributesFromPropertyList(attributes.toMap());
    return true;
}

std::shared_ptr<TXTextParagraphStyleDefinition> TXTextParagraphStyleDefinition::create()
{
    auto definition = std::shared_ptr<TXTextParagraphStyleDefinition>(new TXTextParagraphStyleDefinition());
    definition->setUuid(newUUID());
    return definition;
}

std::shared_ptr<TXTextParagraphStyleDefinition>
TXTextParagraphStyleDefinition::paragraphStyleWithPropertyListRepresentation(const QVariant& propertyList)
{
    auto definition = std::shared_ptr<TXTextParagraphStyleDefinition>(new TXTextParagraphStyleDefinition());
    return definition->readPropertyListRepresentation(propertyList) ? definition : nullptr;
}

std::shared_ptr<TXTextCharacterStyleDefinition> TXTextCharacterStyleDefinition::create()
{
    auto definition = std::shared_ptr<TXTextCharacterStyleDefinition>(new TXTextCharacterStyleDefinition());
    definition->setUuid(newUUID());
    return definition;
}

std::shared_ptr<TXTextCharacterStyleDefinition>
TXTextCharacterStyleDefinition::characterStyleWithPropertyListRepresentation(const QVariant& propertyList)
{
    auto definition = std::shared_ptr<TXTextCharacterStyleDefinition>(new TXTextCharacterStyleDefinition());
    return definition->readPropertyListRepresentation(propertyList) ? definition : nullptr;
}

} // namespace tavlocore
