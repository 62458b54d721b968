/*
 * Builds a label row value in one call, as its fields have no setters.
 */
#include "inspector/meta/LabelItem.h"

namespace inspector {

LabelItem LabelItem::itemWithTitleColor(const QString& title, const QColor& color)
{
    LabelItem item;
    item.m_title = title;
    item.m_color = color;
    return item;
}

} // namespace inspector
