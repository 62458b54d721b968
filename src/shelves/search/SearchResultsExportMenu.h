#pragma once

#include <QObject>
#include <QPointer>

class QMenu;
class QWidget;

namespace platform {
class MenuItem;
}

namespace shelves {

class SearchShelfController;

// The target of the export menu's items: each action goes to the shelf's
// command of that name, and every item waits for results.
class SearchResultsExportMenuTarget : public QObject {
    Q_OBJECT
public:
    explicit SearchResultsExportMenuTarget(SearchShelfController* shelf);

    // The menu of the copies and exports, with this as the target.
    QMenu* makeExportMenu(QWidget* parent);

    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);

    Q_INVOKABLE void copyResultsAsRTF(QObject* sender);
    Q_INVOKABLE void exportResultsAsRTF(QObject* sender);
    Q_INVOKABLE void copyResultsAsMarkdown(QObject* sender);
    Q_INVOKABLE void exportResultsAsMarkdown(QObject* sender);
    Q_INVOKABLE void exportResultsAsMarkdownWithAssets(QObject* sender);
    Q_INVOKABLE void copyResultsAsCSV(QObject* sender);
    Q_INVOKABLE void exportResultsAsCSV(QObject* sender);
    Q_INVOKABLE void exportResultingReferencesAsCSV(QObject* sender);
    Q_INVOKABLE void copyResultsAsFigures(QObject* sender);

private:
    QPointer<SearchShelfController> m_shelf;
};

} // namespace shelves
