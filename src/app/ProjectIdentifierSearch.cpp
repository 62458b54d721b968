#include "app/ProjectIdentifierSearch.h"

#include <QTimer>

namespace app {

struct ProjectIdentifierSearch::Walk {};

ProjectSearchScope ProjectSearchScope::standardScope(const QList<QUrl>&)
{
    return {};
}

ProjectIdentifierSearch::ProjectIdentifierSearch(QObject* parent)
    : QObject(parent)
{
}

ProjectIdentifierSearch::~ProjectIdentifierSearch() = default;

void ProjectIdentifierSearch::startSearchForIdentifier(const QString& identifier, const ProjectSearchScope&)
{
    QTimer::singleShot(0, this, [this, identifier] { emit searchFinished(identifier, QString()); });
}

void ProjectIdentifierSearch::cancel() {}

bool ProjectIdentifierSearch::isSearching() const
{
    return false;
}

bool ProjectIdentifierSearch::packageMatchesIdentifier(const QString&, const QString&)
{
    return false;
}

} // namespace app
