#pragma once

#include "galleries/projectcenter/ProjectCenterProject.h"
#include "project/ProjectCenterCategory.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace galleries {

using project::kCategoryListModifiedNotification;
using project::kCategoryNameChangedNotification;

// A named, ordered group of tracked projects.
class ProjectCenterCategory : public std::enable_shared_from_this<ProjectCenterCategory> {
public:
    ProjectCenterCategory();
    explicit ProjectCenterCategory(const QString& title);
    virtual ~ProjectCenterCategory();
    ProjectCenterCategory(const ProjectCenterCategory&) = delete;
    ProjectCenterCategory& operator=(const ProjectCenterCategory&) = delete;

    static std::shared_ptr<ProjectCenterCategory> projectCenterCategoryWithTitle(const QString& title);
    static std::shared_ptr<ProjectCenterCategory> projectCenterCategoryWithPropertyList(const QVariantMap& plist);

    QString uuid() const;
    void resetUUID();
    QString title() const { return m_title; }
    // Posts "Category Name Changed" once the registry has loaded and both
    // titles are present.
    void setTitle(const QString& title);

    // A copy of the members, in member order.
    QList<ProjectCenterProjectPtr> projects() const;
    bool sortByTitle() const { return m_sortByTitle; }
    void setSortByTitle(bool sort) { m_sortByTitle = sort; }
    bool isCategoryPackaged() const { return m_categoryPackaged; }
    void setCategoryPackaged(bool packaged) { m_categoryPackaged = packaged; }
    bool isCategoryHidden() const { return m_categoryHidden; }
    void setCategoryHidden(bool hidden) { m_categoryHidden = hidden; }

    virtual bool canAddProjects() const { return true; }
    virtual bool canRemoveProjects() const { return true; }

    // Same record object.
    bool containsProject(const ProjectCenterProjectPtr& project) const;
    // Equal by path.
    bool containsEqualProject(const ProjectCenterProject& project) const;

    bool addProject(const ProjectCenterProjectPtr& project);
    bool addProjectAtIndex(const ProjectCenterProjectPtr& project, unsigned index);
    // addProject for each, with one sort and one notice.
    void addProjects(const QList<ProjectCenterProjectPtr>& projects);
    void removeProject(const ProjectCenterProjectPtr& project);
    void removeProjectAtIndex(unsigned index);
    void removeAllProjects();
    void sortProjects();

    void loadFromPropertyListRepresentation(const QVariantMap& plist);
    QVariantMap propertyListRepresentation() const;
    QString description() const;

protected:
    // The built-in categories, whose uuids are fixed.
    ProjectCenterCategory(const QString& uuid, const QString& title, bool sortByTitle);
    void postListModified();

private:
    friend class ProjectCenter;
    void observeProjectChanges();

    mutable std::mutex m_mutex; // uuid and members
    QString m_uuid;
    QString m_title;
    QList<ProjectCenterProjectPtr> m_projects;
    bool m_sortByTitle = true;
    bool m_categoryPackaged = false;
    bool m_categoryHidden = false;
};

// The built-in "Recently Opened" category; never written to the file.
class ProjectCenterMostRecentCategory : public ProjectCenterCategory {
public:
    ProjectCenterMostRecentCategory();
    bool canAddProjects() const override { return false; }
    bool canRemoveProjects() const override { return true; }
};

using ProjectCenterCategoryPtr = std::shared_ptr<ProjectCenterCategory>;

} // namespace galleries
