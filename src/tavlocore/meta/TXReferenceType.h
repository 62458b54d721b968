#pragma once

#include <QCborMap>
#include <QColor>
#include <QString>

#include <memory>

namespace tavlocore {

class TXReferenceType;

// A manager of reference types: the project's, or a repository's store. A
// type's setters hand the changed type back to it.
class TXReferenceTypeOwner {
public:
    virtual ~TXReferenceTypeOwner() = default;
    // False when the owner does not hold a type of that UUID or may not
    // change.
    virtual bool updateReferenceType(const TXReferenceType& type) = 0;
};

// A kind of typed link ("Source", "Depends on") with a name and a colour;
// references name it by UUID. A value that knows the manager holding it.
class TXReferenceType {
public:
    // A new type with a new UUID, held by no manager.
    static TXReferenceType referenceType();
    static TXReferenceType referenceTypeWithNameColor(const QString& name, const QColor& color);

    QString uuid() const { return m_uuid; }
    void setUUID(const QString& uuid) { m_uuid = uuid; }
    QString name() const { return m_name; }
    // Also changes the type where its manager keeps it.
    void setName(const QString& name);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    // Null when no manager holds the type (or it is gone).
    std::shared_ptr<TXReferenceTypeOwner> manager() const { return m_manager.lock(); }
    // For managers, as they hand out what they hold.
    void setManager(const std::weak_ptr<TXReferenceTypeOwner>& manager) { m_manager = manager; }

    // The same type with the same name and colour (the manager is not
    // compared).
    bool operator==(const TXReferenceType& other) const
    {
        return m_uuid == other.m_uuid && m_name == other.m_name && m_color == other.m_color
            && m_unknownEntries == other.m_unknownEntries;
    }

private:
    friend class TXReferenceTypeManager;

    QString m_uuid;
    QString m_name;
    QColor m_color;
    QCborMap m_unknownEntries;
    std::weak_ptr<TXReferenceTypeOwner> m_manager;
};

} // namespace tavlocore
