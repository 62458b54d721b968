#pragma once

#include "canvas/brief/BriefItemNode.h"

#include "tavlocore/text/TXAttributedString.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace canvas {

// Package extensions: a template holds questions, a document answers too.
inline const QString kBriefTemplateExtension = QStringLiteral("cbt");
inline const QString kBriefDocumentExtension = QStringLiteral("cbd");

// A questionnaire: categories of questions with optional answers, a rich
// text description and an icon, kept as a package folder (docs/FORMAT.md,
// "Brief packages"). Briefs come from outside; the model reads them
// bounded and shows no interface but the rename alert. Not bound to a
// thread.
class Brief {
public:
    // A new brief: a new identifier, version 1, an empty tree and index.
    Brief();

    static std::shared_ptr<Brief> briefWithTitle(const QString& title);
    // A copy of the template that is a document.
    static std::shared_ptr<Brief> briefWithTemplate(const Brief& briefTemplate);
    static std::shared_ptr<Brief> briefWithPath(const QString& path) { return briefWithPathWithPassword(path, QString()); }
    // Null when the package does not read.
    static std::shared_ptr<Brief> briefWithPathWithPassword(const QString& path, const QString& password);
    // The first entry of the folder itself whose extension is exactly the
    // document's, opened with the password; null when there is none or it
    // does not read.
    static std::shared_ptr<Brief> briefFileInFolderWithPassword(const QString& folder, const QString& password);
    // A new brief (a new identifier, no password) with copies of this one's
    // content and the same items in its index.
    std::shared_ptr<Brief> copy() const;

    // Reading takes title, location and extension from the path and never
    // moves the package.
    bool readFromFile(const QString& path);
    // A template gets no answers; a document's answers are sealed when the
    // password holds visible text. Replaces the package in one step.
    bool writeToFileAsTemplate(const QString& path, bool asTemplate);
    bool saveToFileAsTemplate(const QString& path, bool asTemplate) { return writeToFileAsTemplate(path, asTemplate); }
    bool saveWithPassword(const QString& password);
    bool saveAsTemplate();
    void revert();
    void setLocationAndTitleFromFilePath(const QString& path);
    // Moves the package under the new title, keeping its extension; the
    // "File Error" alert when that fails.
    bool renameFileTo(const QString& title);
    QString filePath() const;
    QString templateFilePath() const;

    // Bold 18-point categories, bold 12-point blue questions, each followed
    // by its answer (on a line of its own for an input height of 2 or more).
    tavlocore::TXAttributedString rtfWithAnswers(bool withAnswers) const;
    // Category, tab and question (one trailing colon removed), two tabs and
    // the answer on one line; a line per level.
    QString textOutlineWithAnswers(bool withAnswers) const;

    QList<std::shared_ptr<BriefItem>> visibleCategories() const;
    // Null when the category has no node in the tree.
    std::optional<QList<std::shared_ptr<BriefItem>>> visibleQuestionsForCategory(
        const std::shared_ptr<BriefItem>& category) const;
    void addItem(const std::shared_ptr<BriefItem>& item);
    void removeItem(const std::shared_ptr<BriefItem>& item);
    void addCategory(const std::shared_ptr<BriefItem>& category);
    void insertCategoryAtIndex(const std::shared_ptr<BriefItem>& category, qint32 index);
    void addQuestionToCategory(const std::shared_ptr<BriefItem>& question, const std::shared_ptr<BriefItem>& category);
    void insertQuestionInCategoryAtIndex(const std::shared_ptr<BriefItem>& question,
                                         const std::shared_ptr<BriefItem>& category, qint32 index);
    void removeBriefItem(BriefItemNode* node);

    qint32 version() const { return m_version; }
    void setVersion(qint32 version) { m_version = version; }
    const BriefItemNode::Pointer& rootNode() const { return m_rootNode; }
    void setRootNode(BriefItemNode::Pointer root) { m_rootNode = std::move(root); }
    QString location() const { return m_location; }
    void setLocation(const QString& location) { m_location = location; }
    QString title() const { return m_title; }
    // A different title renames the package first and is kept only when
    // that succeeds.
    void setTitle(const QString& title);
    QString extension() const { return m_extension; }
    void setExtension(const QString& extension) { m_extension = extension; }
    QString password() const { return m_password; }
    void setPassword(const QString& password) { m_password = password; }
    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString& identifier) { m_identifier = identifier; }
    const tavlocore::TXAttributedString& attributedDescription() const { return m_description; }
    void setAttributedDescription(const tavlocore::TXAttributedString& text) { m_description = text; }
    const QImage& image() const { return m_image; }
    void setImage(const QImage& image) { m_image = image; }
    // The archived answers (platform/LegacyArchive.h), never sealed here.
    const QByteArray& answers() const { return m_answers; }
    void setAnswers(const QByteArray& answers) { m_answers = answers; }
    const QVariantMap& fileAttributes() const { return m_fileAttributes; }
    const QHash<QString, std::shared_ptr<BriefItem>>& items() const { return m_items; }

private:
    void readAnswers(const QByteArray& stored);

    qint32 m_version = 1;
    BriefItemNode::Pointer m_rootNode;
    QString m_location;
    QString m_title;
    QString m_extension;
    QString m_password;
    QString m_identifier;
    tavlocore::TXAttributedString m_description;
    QImage m_image;
    QByteArray m_answers;
    QVariantMap m_fileAttributes;
    QHash<QString, std::shared_ptr<BriefItem>> m_items;
};

} // namespace canvas
