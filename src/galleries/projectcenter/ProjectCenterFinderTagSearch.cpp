#include "galleries/projectcenter/ProjectCenter.h"

namespace galleries {

void ProjectCenter::addCategoriesFromFinderTags() {}
void ProjectCenter::stopSearch() {}
bool ProjectCenter::isSearching() const { return false; }
void ProjectCenter::queryFinished(quint64, const QStringList&) {}

} // namespace galleries
