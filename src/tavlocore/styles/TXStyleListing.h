#pragma once

#include <QList>
#include <QString>

namespace tavlocore {

class TXProject;

// Where a listed style is kept.
enum class TXStyleSource { Bundled, Personal, Masters };

// A named style of a group, as style lists and menus show it.
struct TXListedStyle {
    QString uuid;
    QString name;
    TXStyleSource source = TXStyleSource::Bundled;
    bool operator==(const TXListedStyle&) const = default;
};

// The group's named styles kept in the repository, in their listed order
// (unnamed ones left out), marked as coming from `source`.
QList<TXListedStyle> listedStylesInRepositoryForGroup(const QString& repository, const QString& group,
                                                      TXStyleSource source = TXStyleSource::Bundled);
// The group's named styles of the bundled, then the personal, then (with a
// project) the project's master repository.
QList<TXListedStyle> listedStylesInGroupIncludeMastersInProject(const QString& group, const TXProject* project);

} // namespace tavlocore
