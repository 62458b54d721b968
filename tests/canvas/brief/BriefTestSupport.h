/*
 * Makes briefs for the tests in two ways and turns a node tree into one line of text for
 * comparing. makeBrief goes through the brief's own tree operations, so index and visibility come
 * out as that code leaves them. writePackage puts property lists straight on disk instead, which
 * allows states those operations would not leave, such as a visible category with only hidden
 * questions; itemEntry and briefHeader build the dictionaries it takes.
 */
#pragma once

#include "canvas/brief/Brief.h"

#include "platform/LegacyArchive.h"
#include "platform/PropertyList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

namespace brieftest {

struct Question {
    QString id;
    QString title;
    quint32 inputHeight = 1;
    // No value means no entry in the archive; an empty string would still make an entry, with
    // empty text.
    std::optional<QString> answer = std::nullopt;
    // Archived along with the text to mark an attributed answer. It has no effect without an
    // answer.
    bool richAnswer = false;
};

struct Category {
    QString id;
    QString title;
    QList<Question> questions;
};

// A brief of the categories and questions, built through its own tree
// operations, with the answers archived.
inline std::shared_ptr<canvas::Brief> makeBrief(const QString& title, const QList<Category>& categories)
{
    auto brief = canvas::Brief::briefWithTitle(title);
    platform::LegacyArchiveStringDictionary answers;
    for (const Category& category : categories) {
        auto categoryItem = std::make_shared<canvas::BriefCategory>();
        categoryItem->setIdentifier(category.id);
        categoryItem->setTitle(category.title);
        // The category goes in before its questions, because a question added to a category
        // outside the tree is indexed but gets no node.
        brief->addCategory(categoryItem);
        for (const Question& question : category.questions) {
            auto questionItem = std::make_shared<canvas::BriefQuestion>();
            questionItem->setIdentifier(question.id);
            questionItem->setTitle(question.title);
            questionItem->setInputHeight(question.inputHeight);
            brief->addQuestionToCategory(questionItem, categoryItem);
            if (question.answer)
                answers.insert(question.id, {*question.answer, question.richAnswer});
        }
    }
    // With no answers at all setAnswers is not called, so the brief keeps what a new one has.
    if (!answers.isEmpty())
        brief->setAnswers(platform::dataFromLegacyStringDictionary(answers));
    return brief;
}

// The tree as text: "A(q1, q2), B".
inline QString treeText(const canvas::BriefItemNode& node)
{
    QStringList parts;
    // Starts at the children, so the root itself is not named. Hidden nodes are listed like
    // visible ones.
    for (const auto& child : node.children()) {
        QString part = child->briefItem() ? child->identifier() : QStringLiteral("<none>");
        if (!child->children().empty())
            part += QLatin1Char('(') + treeText(*child) + QLatin1Char(')');
        parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

// An item dictionary as a package's items.plist holds it.
inline QVariantMap itemEntry(const char* className, const QString& id, const QString& title, bool visible,
                             const QVariantList& children = {}, const QVariantMap& more = {})
{
    QVariantMap data{{QStringLiteral("class"), QString::fromLatin1(className)},
                     {QStringLiteral("id"), id},
                     {QStringLiteral("title"), title},
                     {QStringLiteral("visible"), visible}};
    // Entries in more replace those of the same name above, so a caller can override the class or
    // the title as well as add keys.
    data.insert(more);
    QVariantMap node{{QStringLiteral("data"), data}};
    // A leaf has no children key at all, rather than an empty list.
    if (!children.isEmpty())
        node.insert(QStringLiteral("children"), children);
    return node;
}

// A package written as another program would: the entries given, nothing
// more.
inline void writePackage(const QString& path, const QVariant& header, const QVariantList& categories,
                         const QByteArray& answers = QByteArray())
{
    // A failed assertion leaves this function only; the calling test goes on from there.
    ASSERT_TRUE(QDir().mkpath(path));
    // Passing an invalid variant is how a test asks for a package without a header. Any valid
    // value is written as it is, even a list.
    if (header.isValid()) {
        ASSERT_TRUE(platform::writePropertyListFile(path + QStringLiteral("/brief.plist"), header));
    }
    // The categories hang under a root dictionary that has no data of its own. An empty list
    // writes no items.plist.
    if (!categories.isEmpty()) {
        ASSERT_TRUE(platform::writePropertyListFile(path + QStringLiteral("/items.plist"),
                                                    QVariantMap{{QStringLiteral("children"), categories}}));
    }
    if (!answers.isEmpty()) {
        QFile file(path + QStringLiteral("/answers.plist"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(answers);
    }
}

// A header with a version; one without it reads back as version 0.
inline QVariantMap briefHeader()
{
    return {{QStringLiteral("identifier"), QStringLiteral("B-1")}, {QStringLiteral("version"), qint64(1)}};
}

} // namespace brieftest
