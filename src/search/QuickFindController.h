#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLineEdit;

namespace project {
class ProjectController;
}

namespace search {

// The Quick Find panel of a project window.
class QuickFindController {
public:
    static QuickFindController& shared();

    // Puts a non-empty text into the search field and searches at once when
    // there is a text or the project changed.
    static void showPanelForProjectControllerWithQueryText(project::ProjectController* controller,
                                                           const QString& text);

    QWidget* panel() const { return m_panel; }
    QString queryText() const;
    project::ProjectController* projectController() const;
    int searchCount() const { return m_searchCount; }

private:
    QuickFindController() = default;
    void showFor(project::ProjectController* controller, const QString& text);

    QPointer<QWidget> m_panel;
    QPointer<QLineEdit> m_field;
    QPointer<QObject> m_controller;
    int m_searchCount = 0;
};

} // namespace search
