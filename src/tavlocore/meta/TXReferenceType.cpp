/*
 * Creates reference types and passes changes of name or colour on to the manager holding them.
 */
#include "tavlocore/meta/TXReferenceType.h"

#include "tavlocore/meta/TXManagerCodec.h"

namespace tavlocore {

TXReferenceType TXReferenceType::referenceType()
{
    TXReferenceType type;
    type.m_uuid = managercodec::newUUID();
    return type;
}

TXReferenceType TXReferenceType::referenceTypeWithNameColor(const QString& name, const QColor& color)
{
    // Still without a manager here, so the fields are set directly and no owner is notified.
    TXReferenceType type = referenceType();
    type.m_name = name;
    type.m_color = color;
    return type;
}

void TXReferenceType::setName(const QString& name)
{
    if (name == m_name)
        return;
    // Assigned first, because the owner receives this object and reads the new name from it.
    m_name = name;
    if (const auto owner = manager())
        owner->updateReferenceType(*this);
}

void TXReferenceType::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    if (const auto owner = manager())
        owner->updateReferenceType(*this);
}

} // namespace tavlocore
