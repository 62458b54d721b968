#pragma once

#include "tavlocore/text/TXTextAttributes.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

namespace tavlocore {

class TXTextStyleDefinition;

// The manager that holds definitions hears of each change first (to
// register its undo, or to refuse it) and after it (to save and announce it).
class TXTextStyleDefinitionOwner {
public:
    virtual ~TXTextStyleDefinitionOwner() = default;
    // False refuses the change.
    virtual bool textStyleDefinitionWillChange(TXTextStyleDefinition& definition) = 0;
    virtual void textStyleDefinitionDidChange(TXTextStyleDefinition& definition) = 0;
};

// A named paragraph or character style: a UUID, a name and the text
// attributes it gives. Main thread while it belongs to a manager.
class TXTextStyleDefinition : public std::enable_shared_from_this<TXTextStyleDefinition> {
public:
    enum class Kind { Paragraph, Character };

    virtual ~TXTextStyleDefinition() = default;
    TXTextStyleDefinition(const TXTextStyleDefinition&) = delete;
    TXTextStyleDefinition& operator=(const TXTextStyleDefinition&) = delete;

    virtual Kind kind() const = 0;

    QString uuid() const { return m_uuid; }
    // Texts find their style by UUID, so a style in a manager keeps its
    // own; answers whether it took the new one.
    bool setUuid(const QString& uuid);
    QString name() const { return m_name; }
    void setName(const QString& name);
    // Only the managed attributes (TXTextStyle::managedAttributeKeys) count.
    const TXTextAttributes& attributes() const { return m_attributes; }
    void setAttributes(const TXTextAttributes& attributes);

    // {"uuid", "name", "attributes"}; see docs/FORMAT.md.
    QVariantMap propertyListRepresentation() const;

    // For the manager that takes the definition in or lets it go.
    TXTextStyleDefinitionOwner* owner() const { return m_owner; }
    void setOwner(TXTextStyleDefinitionOwner* owner) { m_owner = owner; }
    // Sets the fields without telling the owner (its undo and reading).
    void assignNameAndAttributes(const QString& name, const TXTextAttributes& attributes);

protected:
    TXTextStyleDefinition() = default;
    // False for anything but a dictionary with a UUID string; the other
    // keys are read only with values of the right type and size.
    bool readPropertyListRepresentation(const QVariant& propertyList);

private:
    QString m_uuid;
    QString m_name;
    TXTextAttributes m_attributes;
    TXTextStyleDefinitionOwner* m_owner = nullptr;
};

class TXTextParagraphStyleDefinition : public TXTextStyleDefinition {
public:
    // A new style with a new UUID.
    static std::shared_ptr<TXTextParagraphStyleDefinition> create();
    // Null when the property list is no style record.
    static std::shared_ptr<TXTextParagraphStyleDefinition>
    paragraphStyleWithPropertyListRepresentation(const QVariant& propertyList);
    Kind kind() const override { return Kind::Paragraph; }
};

class TXTextCharacterStyleDefinition : public TXTextStyleDefinition {
public:
    static std::shared_ptr<TXTextCharacterStyleDefinition> create();
    static std::shared_ptr<TXTextCharacterStyleDefinition>
    characterStyleWithPropertyListRepresentation(const QVariant& propertyList);
    Kind kind() const override { return Kind::Character; }
};

using TXTextStyleDefinitionPointer = std::shared_ptr<TXTextStyleDefinition>;

} // namespace tavlocore
