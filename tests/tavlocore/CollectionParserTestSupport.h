#pragma once

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/parsing/TXCollectionParser.h"
#include "tavlocore/parsing/TXInlineMeta.h"

#include <QHash>
#include <QStringList>

// A tree as text: "title{item{child,child},item}", "∅" for a missing title,
// "☐"/"☑" before the items that show a check box.
inline QString describeFigure(const tavlocore::TXBaseFigure* figure)
{
    if (!figure)
        return QStringLiteral("∅");
    QString text;
    if (figure->isCheckmarkVisible())
        text += figure->checkedValue() ? QStringLiteral("☑") : QStringLiteral("☐");
    return text + figure->activeText().string();
}

inline QString describeTree(const tavlocore::TXCollectionNode& node)
{
    QString text = describeFigure(node.figure.get());
    if (node.children.empty())
        return text;
    QStringList children;
    for (const auto& child : node.children)
        children.append(describeTree(*child));
    return text + QLatin1Char('{') + children.join(QLatin1Char(',')) + QLatin1Char('}');
}

inline QString describeTree(const tavlocore::TXCollectionParser& parser)
{
    return describeTree(*parser.figureHierarchy());
}

// Tag and resource names of a project kept in memory, for the resolver
// seam that the project's tag sets and resources will answer.
class MemoryMetaNames : public tavlocore::TXInlineMetaResolver {
public:
    QString tagUUIDWithName(const QString& name) override { return uuidFor(tags, QStringLiteral("TAG-"), name); }
    QString resourceUUIDWithFullName(const QString& name) override
    {
        return uuidFor(resources, QStringLiteral("RES-"), name);
    }
    QString nameOfTagWithUUID(const QString& uuid) const override { return tags.key(uuid); }
    QString nameOfResourceWithUUID(const QString& uuid) const override { return resources.key(uuid); }

    QHash<QString, QString> tags;
    QHash<QString, QString> resources;

private:
    static QString uuidFor(QHash<QString, QString>& names, const QString& prefix, const QString& name)
    {
        if (!names.contains(name))
            names.insert(name, prefix + name.toUpper());
        return names.value(name);
    }
};
