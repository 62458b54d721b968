#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

namespace canvas {

// An entry of a brief's tree: a category or a question. Items are shared
// by pointer; the tree's lookups by item go by identity, equality by
// identifier.
class BriefItem {
public:
    // A new item: a new identifier, the title "Untitled", visible, expanded.
    BriefItem();
    virtual ~BriefItem() = default;

    // The item of the class the dictionary names ("BriefCategory",
    // "BriefQuestion" or "BriefItem"); null for any other class.
    static std::shared_ptr<BriefItem> briefItemWithPropertyListRepresentation(const QVariantMap& dictionary);
    virtual QVariantMap propertyListRepresentation() const;
    virtual QString className() const { return QStringLiteral("BriefItem"); }
    virtual std::shared_ptr<BriefItem> copy() const;

    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString& identifier) { m_identifier = identifier; }
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded) { m_expanded = expanded; }

    bool isEqual(const BriefItem& other) const { return this == &other || m_identifier == other.m_identifier; }
    QString description() const;

protected:
    // Takes only what the dictionary holds: a missing identifier or title
    // stays empty.
    explicit BriefItem(const QVariantMap& dictionary);
    void copyFieldsTo(BriefItem& other) const;

private:
    QString m_identifier;
    QString m_title;
    bool m_visible = true;
    bool m_expanded = true;
};

class BriefCategory : public BriefItem {
public:
    BriefCategory() = default;
    explicit BriefCategory(const QVariantMap& dictionary) : BriefItem(dictionary) {}
    QString className() const override { return QStringLiteral("BriefCategory"); }
    std::shared_ptr<BriefItem> copy() const override;
};

class BriefQuestion : public BriefItem {
public:
    // A new question: an empty summary, input type 0, input height 1.
    BriefQuestion() = default;
    explicit BriefQuestion(const QVariantMap& dictionary);
    static std::shared_ptr<BriefQuestion> questionWithPropertyListRepresentation(const QVariantMap& dictionary);
    QVariantMap propertyListRepresentation() const override;
    QString className() const override { return QStringLiteral("BriefQuestion"); }
    // Carries the summary and the input settings too: merged and copied
    // briefs keep how their answers are laid out.
    std::shared_ptr<BriefItem> copy() const override;

    // Stored under "description".
    QString summary() const { return m_summary; }
    void setSummary(const QString& summary) { m_summary = summary; }
    // Passed on only; no value is interpreted here.
    quint32 inputType() const { return m_inputType; }
    void setInputType(quint32 type) { m_inputType = type; }
    // 2 or more puts the answer on a line of its own in the rich text.
    quint32 inputHeight() const { return m_inputHeight; }
    void setInputHeight(quint32 height) { m_inputHeight = height; }

private:
    QString m_summary;
    quint32 m_inputType = 0;
    quint32 m_inputHeight = 1;
};

} // namespace canvas
