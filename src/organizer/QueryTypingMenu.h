#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <memory>

class QMenu;
class QObject;

namespace platform {
class MenuItem;
}

namespace tavlocore {
class TXProject;
}

namespace organizer {

// The query-syntax examples that typing menus offer, kept in one place so the
// organizer's filter and Quick Find type the same terms. Example items carry
// `action`, `target` and the text to insert as represented object; groups are
// submenus without an action.
QMenu* addQueryTypingGroup(QMenu* menu, const QString& title);
platform::MenuItem* addQueryTypingExample(QMenu* menu, const QString& title, const QString& action, QObject* target,
                                          const QString& text);

void addOrganizerKindTypingItems(QMenu* menu, const QString& action, QObject* target);
// Today, relative ranges and, when the project has milestones, "Since" each.
void addDateTypingItems(QMenu* menu, const QString& dateKey, const QString& action, QObject* target,
                        const std::shared_ptr<tavlocore::TXProject>& project);
void addOrganizerMetaTypingItems(QMenu* menu, const QString& action, QObject* target);
// `labelImages` by label index; missing ones leave the items without icon.
void addOrganizerLabelTypingItems(QMenu* menu, const QString& action, QObject* target,
                                  const std::shared_ptr<tavlocore::TXProject>& project,
                                  const QList<QImage>& labelImages = {});
void addTagSetTypingItems(QMenu* menu, const QString& action, QObject* target,
                          const std::shared_ptr<tavlocore::TXProject>& project);
void addScopeTypingItems(QMenu* menu, const QString& action, QObject* target);
void addSortTypingItems(QMenu* menu, const QString& action, QObject* target);

// Every group of the query syntax, for searches over items and figures.
void addQuerySyntaxTypingItems(QMenu* menu, const QString& action, QObject* target,
                               const std::shared_ptr<tavlocore::TXProject>& project);

} // namespace organizer
