#pragma once

#include "shelves/libraries/LibraryModuleController.h"

namespace shelves {

// The library of web searches: an empty page for now that keeps the phrase
// the window's find-in-Sleuth command hands it.
class SleuthLibraryController : public LibraryModuleController {
    Q_OBJECT
public:
    explicit SleuthLibraryController(LibraryShelfController* libraryShelfController);
    QString title() const override;

    // An empty phrase runs no search.
    void beginSearchWithPhrase(const QString& phrase) { m_phrase = phrase; }
    QString phrase() const { return m_phrase; }

private:
    QString m_phrase;
};

} // namespace shelves
