/*
 * Creates, copies, renames and edits a brief in memory and works out where its package lies. The
 * package path is put together from location, title and extension at each call, so changing one of
 * them changes where the next save goes. Questions and categories are held twice: in the node
 * tree, which gives order and visibility, and in an index by identifier. The category and question
 * methods update both, whereas addItem and removeItem touch the index alone.
 */
#include "canvas/brief/Brief.h"

#include "hvcore/Alerts.h"
#include "hvcore/TextHelpers.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <functional>

namespace canvas {

Brief::Brief()
    : m_rootNode(BriefItemNode::briefItemNodeWithBriefItem(nullptr))
    , m_identifier(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper())
{
    // The image would be the application's "defaultTemplate" resource,
    // which this application does not ship: a new brief has no icon.
}

std::shared_ptr<Brief> Brief::briefWithTitle(const QString& title)
{
    auto brief = std::make_shared<Brief>();
    brief->m_title = title;
    brief->m_extension = kBriefDocumentExtension;
    return brief;
}

std::shared_ptr<Brief> Brief::briefWithTemplate(const Brief& briefTemplate)
{
    auto brief = briefTemplate.copy();
    brief->m_extension = kBriefDocumentExtension;
    return brief;
}

std::shared_ptr<Brief> Brief::briefWithPathWithPassword(const QString& path, const QString& password)
{
    auto brief = std::make_shared<Brief>();
    brief->m_password = password;
    if (!brief->readFromFile(path))
        return nullptr;
    return brief;
}

std::shared_ptr<Brief> Brief::briefFileInFolderWithPassword(const QString& folder, const QString& password)
{
    // Names in order, so that the same folder always gives the same brief.
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                     QDir::Name);
    for (const QString& name : names) {
        // Only the name is examined, and case counts. The first match decides: if it does not
        // read, the result is null and later entries are not tried.
        if (QFileInfo(name).suffix() == kBriefDocumentExtension)
            return briefWithPathWithPassword(QDir(folder).filePath(name), password);
    }
    return nullptr;
}

std::shared_ptr<Brief> Brief::copy() const
{
    // Identifier, password and file attributes are not carried over. The copied nodes hold new
    // item objects, so visibleQuestionsForCategory on the copy needs a category taken from the
    // copy's own tree, not from this one.
    auto brief = std::make_shared<Brief>();
    brief->m_title = m_title;
    brief->m_location = m_location;
    brief->m_extension = m_extension;
    brief->m_version = m_version;
    brief->m_description = m_description;
    brief->m_image = m_image;
    brief->m_answers = m_answers;
    brief->m_rootNode = m_rootNode->copy();
    brief->m_items = m_items;
    return brief;
}

void Brief::setLocationAndTitleFromFilePath(const QString& path)
{
    // cleanPath drops a trailing slash, which would otherwise leave an empty file name.
    // "/a/Plan.v2.cbd/" gives location "/a", title "Plan.v2" and extension "cbd", as only the last
    // dot separates the extension.
    const QFileInfo info(QDir::cleanPath(path));
    m_title = info.completeBaseName();
    m_location = info.path();
    m_extension = info.suffix();
}

QString Brief::filePath() const
{
    const QString name = m_extension.isEmpty() ? m_title : m_title + QLatin1Char('.') + m_extension;
    return m_location + QLatin1Char('/') + name;
}

QString Brief::templateFilePath() const
{
    return m_location + QLatin1Char('/') + m_title + QLatin1Char('.') + kBriefTemplateExtension;
}

bool Brief::saveWithPassword(const QString& password)
{
    if (m_location.isEmpty() || m_title.isEmpty())
        return false;
    m_password = password;
    return writeToFileAsTemplate(filePath(), false);
}

bool Brief::saveAsTemplate()
{
    if (m_location.isEmpty() || m_title.isEmpty())
        return false;
    // The extension has to change before filePath() is called, or the template would go to the
    // document's path. The brief in memory becomes the template too, without its answers.
    m_extension = kBriefTemplateExtension;
    m_answers.clear();
    return writeToFileAsTemplate(filePath(), true);
}

void Brief::revert()
{
    // Tree and index are emptied first, so a brief that has no location ends up empty but keeps
    // its title.
    m_items.clear();
    m_rootNode = BriefItemNode::briefItemNodeWithBriefItem(nullptr);
    if (!m_location.isEmpty())
        readFromFile(filePath());
}

void Brief::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    // renameFileTo finds the package through filePath(), which still needs the old title, so the
    // new one is stored afterwards.
    if (renameFileTo(title))
        m_title = title;
}

bool Brief::renameFileTo(const QString& title)
{
    // Having nothing on disk to move counts as success, which lets setTitle name a brief that was
    // never saved.
    if (!hvcore::containsText(m_location) || !platform::FileSystem::existsNoFollow(filePath()))
        return true;
    // The package keeps its own kind: a template stays a template.
    const QString name = m_extension.isEmpty() ? title : title + QLatin1Char('.') + m_extension;
    if (platform::FileSystem::moveItem(filePath(), m_location + QLatin1Char('/') + name))
        return true;
    hvcore::HVRunWarningAlert(platform::localizedString("File Error"), platform::localizedString("Can't rename file."),
                              platform::localizedString("OK"));
    return false;
}

QList<std::shared_ptr<BriefItem>> Brief::visibleCategories() const
{
    return m_rootNode->visibleChildren();
}

std::optional<QList<std::shared_ptr<BriefItem>>> Brief::visibleQuestionsForCategory(
    const std::shared_ptr<BriefItem>& category) const
{
    // A null category finds no node either. A category whose questions are all hidden gives an
    // empty list, not null.
    BriefItemNode* node = m_rootNode->nodeForBriefItem(category.get());
    if (!node)
        return std::nullopt;
    return node->visibleChildren();
}

void Brief::addItem(const std::shared_ptr<BriefItem>& item)
{
    if (item)
        m_items.insert(item->identifier(), item);
}

void Brief::removeItem(const std::shared_ptr<BriefItem>& item)
{
    if (item)
        m_items.remove(item->identifier());
}

void Brief::addCategory(const std::shared_ptr<BriefItem>& category)
{
    insertCategoryAtIndex(category, -1);
}

void Brief::insertCategoryAtIndex(const std::shared_ptr<BriefItem>& category, qint32 index)
{
    if (!category)
        return;
    addItem(category);
    m_rootNode->insertChildAtIndex(BriefItemNode::briefItemNodeWithBriefItem(category), index);
}

void Brief::addQuestionToCategory(const std::shared_ptr<BriefItem>& question,
                                  const std::shared_ptr<BriefItem>& category)
{
    insertQuestionInCategoryAtIndex(question, category, -1);
}

void Brief::insertQuestionInCategoryAtIndex(const std::shared_ptr<BriefItem>& question,
                                            const std::shared_ptr<BriefItem>& category, qint32 index)
{
    if (!question)
        return;
    addItem(question);
    // Inserting recomputes the category's visibility, so a hidden category shows again once it
    // gets a visible question.
    if (BriefItemNode* node = m_rootNode->nodeForBriefItem(category.get()))
        node->insertChildAtIndex(BriefItemNode::briefItemNodeWithBriefItem(question), index);
}

void Brief::removeBriefItem(BriefItemNode* node)
{
    if (!node)
        return;
    const std::function<void(const BriefItemNode&)> unindex = [&](const BriefItemNode& below) {
        removeItem(below.briefItem());
        for (const auto& child : below.children())
            unindex(*child);
    };
    // The index is updated before the node is detached, because the parent may hold the last
    // reference and removeChild would then destroy the subtree.
    unindex(*node);
    if (BriefItemNode* parent = node->parent())
        parent->removeChild(node);
}

} // namespace canvas
