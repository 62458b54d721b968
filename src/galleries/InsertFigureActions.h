#pragma once

#include "tavlocore/collections/TXCollectionLayout.h"

#include <QIcon>
#include <QList>
#include <QString>

#include <optional>

namespace galleries {

// One row of the insert selector, before it is localized.
struct InsertSelectorRow {
    const char* title;
    // A shipped image name, or "txt", "html", "generic" for the desktop's
    // icon of that kind of file.
    const char* image;
    const char* action;
    bool drillDown;
    // The page class the row needs; a row whose page nobody registered is left out.
    const char* requiredPageClass = nullptr;
    // Recording rows stay out while a recording runs.
    bool hiddenWhileRecording = false;
};

// What an action does: a canvas command, a page, or both (the command when
// the row's icon was clicked).
struct InsertAction {
    const char* action;
    // Sent to the canvas when the icon was clicked, or always without a page.
    const char* creation = nullptr;
    // A registered page class, or empty with galleryFigureClass set for the
    // style gallery.
    const char* pageClass = nullptr;
    const char* galleryFigureClass = nullptr;
    std::optional<tavlocore::TXCollectionLayoutKind> galleryLayout;
    const char* galleryDisallowedFigureClass = nullptr;
    const char* pageTitle = nullptr;

    bool opensPage() const { return pageClass || galleryFigureClass; }
};

const QList<InsertSelectorRow>& insertSelectorRows();
// None for an action outside the table.
const InsertAction* insertActionNamed(const QString& action);
// The documentation anchor: "figures/#inserting-figures" for none, empty for
// an action without one.
QString insertHelpAnchorForAction(const QString& action);
// The row image by its name, drawn in the colour of the list's text.
QIcon insertRowImageNamed(const QString& name, const QColor& color);

} // namespace galleries
