#include "galleries/projectcenter/ProjectCenter.h"

namespace galleries {

QString ProjectCenter::finderTagForCategoryTitle(const QString& title) { return title; }
QString ProjectCenter::categoryTitleForFinderTag(const QString& tag) { return tag; }
QStringList ProjectCenter::finderTagsAssociatedWithProjectAtURL(const QUrl&) { return {}; }
QStringList ProjectCenter::categoryFinderTagsAssociatedWithProjectAtURL(const QUrl&) { return {}; }
bool ProjectCenter::setFinderTagsToProjectAtURL(const QStringList&, const QUrl&) { return false; }
void ProjectCenter::addFinderTagsForCategoryTitles(const QStringList&, const QUrl&) {}
void ProjectCenter::removeFinderTagForCategoryTitle(const QString&, const QUrl&) {}
void ProjectCenter::renameFinderTagWithCategoryTitle(const QString&, const QString&, const QUrl&) {}
void ProjectCenter::removeCategoryFinderTagsForProjectAtURL(const QUrl&) {}
QStringList ProjectCenter::categoryTitlesAssociatedWithProject(const ProjectCenterProjectPtr&) const { return {}; }
void ProjectCenter::reapplyCategoryFinderTagsForProject(const ProjectCenterProjectPtr&) const {}
void ProjectCenter::verifyFinderTagsForProjects(const QList<ProjectCenterProjectPtr>&) const {}
void ProjectCenter::verifyCategoriesForProjects(const QList<ProjectCenterProjectPtr>&) {}
void ProjectCenter::associateCategoriesUsingFinderTagsForFiles(const QList<QUrl>&, bool, bool) {}
void ProjectCenter::associateCategoriesUsingFinderTagsForFiles(const QStringList&, bool, bool) {}

} // namespace galleries
