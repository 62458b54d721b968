#pragma once

#include "controls/SegmentedControl.h"
#include "project/ShelfController.h"
#include "shelves/libraries/LibraryModuleController.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QStringList>

namespace shelves {

// The shelf's "Library" module: one library module at a time under a row
// of segments, one segment per visible module. It remembers the module
// last shown in "Library Last Viewed" for every window.
class LibraryShelfController : public project::LibraryShelfController {
    Q_OBJECT
public:
    // The short names the shelf makes its modules from, in order; a name
    // becomes a class name with "LibraryController" after it.
    static QStringList defaultLibraryModuleNames();

    explicit LibraryShelfController(project::ShelfController* shelfController,
                                    const QStringList& libraryModuleNames = defaultLibraryModuleNames());
    ~LibraryShelfController() override;

    QString title() const override;
    QIcon rawIcon() const override;
    void projectOpening() override;
    void projectClosing() override;
    // The current library module's too; activation stores its name.
    void activate() override;
    void deactivate() override;
    // The host's.
    void refreshTitle();

    QList<LibraryModuleController*> libraryModuleControllers() const { return m_libraryModuleControllers; }
    // The modules with a segment, in segment order.
    QStringList visibleModuleUniqueNames() const { return m_visibleModuleUniqueNames; }
    LibraryModuleController* controllerWithName(const QString& name) const;
    LibraryModuleController* selectedLibraryModuleController() const { return m_currentLibraryModuleController; }
    QString selectedLibraryModuleUniqueName() const override;
    // Nothing for the shown module, or for one that is missing or not visible.
    void selectLibraryModuleWithUniqueName(const QString& name) override;
    // The segments' action.
    Q_INVOKABLE void takeLibrarySelectionFrom(QObject* sender);
    // False when the name has no segment.
    bool selectSegmentWithUniqueName(const QString& name);
    // Rebuilds the segments and shows the module last viewed, else the first.
    void setupToolbarSegments();

    void beginSleuthSearchWithPhrase(const QString& phrase) override;
    QString sleuthPhrase() const override;

    controls::SegmentedControl* librarySegments() const { return m_librarySegments; }
    QFrame* librarySegmentsLine() const { return m_librarySegmentsLine; }

protected:
    QWidget* makeView() override;
    void viewDidLoad() override;

private:
    QPointer<controls::SegmentedControl> m_librarySegments;
    QPointer<QFrame> m_librarySegmentsLine;
    QPointer<QWidget> m_libraryModuleArea;
    QList<LibraryModuleController*> m_libraryModuleControllers;
    QStringList m_visibleModuleUniqueNames;
    QPointer<LibraryModuleController> m_currentLibraryModuleController;
};

} // namespace shelves
