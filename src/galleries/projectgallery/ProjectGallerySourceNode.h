#pragma once

#include "galleries/projectcenter/ProjectCenterCategory.h"

#include <QString>

#include <memory>
#include <variant>
#include <vector>

namespace galleries {

// A row of the project gallery's source list. Its data is one key and one
// value: the key is what the row is remembered by (selection, expansion),
// the value what it shows, a title or a category. The root has no data.
// A node owns its children; the tree is rebuilt, never edited in place.
class ProjectGallerySourceNode {
public:
    using Value = std::variant<std::monostate, QString, ProjectCenterCategoryPtr>;

    ProjectGallerySourceNode() = default;
    ProjectGallerySourceNode(QString key, Value value) : m_hasData(true), m_key(std::move(key)), m_value(std::move(value)) {}
    ProjectGallerySourceNode(const ProjectGallerySourceNode&) = delete;
    ProjectGallerySourceNode& operator=(const ProjectGallerySourceNode&) = delete;

    bool hasData() const { return m_hasData; }
    const QString& key() const { return m_key; }
    const Value& value() const { return m_value; }
    // Empty unless the value is a title.
    QString stringValue() const
    {
        const QString* text = std::get_if<QString>(&m_value);
        return text ? *text : QString();
    }
    bool hasStringValue() const { return std::holds_alternative<QString>(m_value); }
    ProjectCenterCategoryPtr categoryValue() const
    {
        const ProjectCenterCategoryPtr* category = std::get_if<ProjectCenterCategoryPtr>(&m_value);
        return category ? *category : nullptr;
    }

    ProjectGallerySourceNode* parent() const { return m_parent; }
    // A child of the root.
    bool isGroup() const { return m_parent && !m_parent->m_parent; }
    int numberOfChildren() const { return int(m_children.size()); }
    bool hasChildren() const { return !m_children.empty(); }
    // Null outside the children.
    ProjectGallerySourceNode* childAtIndex(int index) const
    {
        return index >= 0 && index < numberOfChildren() ? m_children[size_t(index)].get() : nullptr;
    }
    ProjectGallerySourceNode* addChild(QString key, Value value)
    {
        m_children.push_back(std::make_unique<ProjectGallerySourceNode>(std::move(key), std::move(value)));
        m_children.back()->m_parent = this;
        return m_children.back().get();
    }

    // Every descendant, depth first, each before its children.
    std::vector<ProjectGallerySourceNode*> allChildrenRecursively() const
    {
        std::vector<ProjectGallerySourceNode*> nodes;
        appendDescendants(nodes);
        return nodes;
    }

private:
    void appendDescendants(std::vector<ProjectGallerySourceNode*>& nodes) const
    {
        for (const auto& child : m_children) {
            nodes.push_back(child.get());
            child->appendDescendants(nodes);
        }
    }

    bool m_hasData = false;
    QString m_key;
    Value m_value;
    ProjectGallerySourceNode* m_parent = nullptr;
    std::vector<std::unique_ptr<ProjectGallerySourceNode>> m_children;
};

} // namespace galleries
