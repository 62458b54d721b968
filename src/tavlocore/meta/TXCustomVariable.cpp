/*
 * Creates custom variables and passes edits of a copy on to the manager it is linked to, if that
 * still exists.
 */
#include "tavlocore/meta/TXCustomVariable.h"

#include "tavlocore/meta/TXManagerCodec.h"

namespace tavlocore {

TXCustomVariable TXCustomVariable::customVariable()
{
    TXCustomVariable variable;
    variable.m_uuid = managercodec::newUUID();
    return variable;
}

TXCustomVariable TXCustomVariable::customVariableWithNameValue(const QString& name, const QString& value)
{
    TXCustomVariable variable = customVariable();
    variable.m_name = name;
    variable.m_value = value;
    return variable;
}

void TXCustomVariable::setName(const QString& name)
{
    // An equal name ends here, so the manager is not called. Otherwise the copy changes first,
    // because the manager is handed the whole variable.
    if (name == m_name)
        return;
    m_name = name;
    if (const auto owner = manager())
        owner->updateCustomVariable(*this);
}

void TXCustomVariable::setValue(const QString& value)
{
    if (value == m_value)
        return;
    m_value = value;
    if (const auto owner = manager())
        owner->updateCustomVariable(*this);
}

} // namespace tavlocore
