#pragma once

#include <QCborMap>
#include <QString>

#include <memory>

namespace tavlocore {

class TXCustomVariable;

// A manager of custom variables: the project's, or a repository's store. A
// variable's setters hand the changed variable back to it.
class TXCustomVariableOwner {
public:
    virtual ~TXCustomVariableOwner() = default;
    virtual bool updateCustomVariable(const TXCustomVariable& variable) = 0;
};

// A named value that text shows wherever "{$name}" stands. A value that
// knows the manager holding it.
class TXCustomVariable {
public:
    // The delimiters written around a custom variable's name in text.
    static QString syntaxPrefix() { return QStringLiteral("{$"); }
    static QString syntaxSuffix() { return QStringLiteral("}"); }

    // A new variable with a new UUID, held by no manager.
    static TXCustomVariable customVariable();
    static TXCustomVariable customVariableWithNameValue(const QString& name, const QString& value);

    QString uuid() const { return m_uuid; }
    void setUUID(const QString& uuid) { m_uuid = uuid; }
    QString name() const { return m_name; }
    // Also changes the variable where its manager keeps it.
    void setName(const QString& name);
    QString value() const { return m_value; }
    void setValue(const QString& value);
    std::shared_ptr<TXCustomVariableOwner> manager() const { return m_manager.lock(); }
    void setManager(const std::weak_ptr<TXCustomVariableOwner>& manager) { m_manager = manager; }

    bool operator==(const TXCustomVariable& other) const
    {
        return m_uuid == other.m_uuid && m_name == other.m_name && m_value == other.m_value
            && m_unknownEntries == other.m_unknownEntries;
    }

private:
    friend class TXCustomVariableManager;

    QString m_uuid;
    QString m_name;
    QString m_value;
    QCborMap m_unknownEntries;
    std::weak_ptr<TXCustomVariableOwner> m_manager;
};

} // namespace tavlocore
