#pragma once

#include "inspector/InspectorPopoverController.h"

#include <QListWidget>
#include <QPointer>
#include <QVariantList>

namespace inspector {

// The style popover of the style module: the saved styles of the objects'
// group; a click applies one to them and closes the popover.
class StylePopoverController : public InspectorPopoverController {
    Q_OBJECT
public:
    StylePopoverController();

    void willShow() override;
    void refresh() override;
    void willClose() override;

    // What a chosen style goes to: the module's filtered objects.
    QVariantList styleableObjects() const { return filteredObjects(); }
    void closeWindow();

    QListWidget* styleList() const;
    // The group the list shows, and the objects it was set up for.
    QString shownStyleGroup() const { return m_shownGroup; }
    const QVariantList& previousStyleableObjects() const { return m_previousStyleableObjects; }
    // How often the list was set up again (tests).
    int setupCount() const { return m_setupCount; }

protected:
    QWidget* loadView() override;

private:
    void setupForObjects(const QVariantList& objects);
    void chooseStyle(const QString& uuid);

    bool m_didReplacePlaceholder = false;
    QPointer<QListWidget> m_styleList;
    QVariantList m_previousStyleableObjects;
    QString m_shownGroup;
    int m_setupCount = 0;
};

} // namespace inspector
