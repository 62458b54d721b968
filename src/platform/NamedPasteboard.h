#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// The pasteboard a copied figure style goes to (Format › Font › Copy Style).
inline const QString kPasteboardNameFont = QStringLiteral("Font");

// A pasteboard that lives in this process under its name, apart from the
// system clipboard: what it holds never leaves the program. The types are
// declared first, in order of preference, then given their data. Main thread.
class NamedPasteboard {
public:
    static NamedPasteboard& pasteboardWithName(const QString& name);

    // Empties the pasteboard and sets the types it may hold.
    void declareTypes(const QStringList& types);
    QStringList types() const { return m_types; }
    // False, and nothing kept, for a type that was not declared.
    bool setDataForType(const QByteArray& data, const QString& type);
    bool setStringForType(const QString& string, const QString& type);
    std::optional<QByteArray> dataForType(const QString& type) const;
    // Empty when the type holds no text.
    QString stringForType(const QString& type) const;
    // The first of the types that holds data; empty when none does.
    QString availableTypeFromArray(const QStringList& types) const;
    // Grows with every declaration.
    qint64 changeCount() const { return m_changeCount; }

private:
    QStringList m_types;
    QHash<QString, QByteArray> m_data;
    qint64 m_changeCount = 0;
};

} // namespace platform
