#pragma once

#include "project/ShelfController.h"

namespace shelves {

// The shelf's "Library" module: one library module at a time under a row
// of segments.
class LibraryShelfController : public project::LibraryShelfController {
    Q_OBJECT
public:
    explicit LibraryShelfController(project::ShelfController* shelfController);

    QString title() const override;
    void selectLibraryModuleWithUniqueName(const QString& name) override;
    QString selectedLibraryModuleUniqueName() const override { return m_selected; }
    void beginSleuthSearchWithPhrase(const QString& phrase) override { m_sleuthPhrase = phrase; }
    QString sleuthPhrase() const override { return m_sleuthPhrase; }

private:
    QString m_selected;
    QString m_sleuthPhrase;
};

} // namespace shelves
