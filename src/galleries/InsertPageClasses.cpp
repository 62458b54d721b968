/*
 * Fills the registry through which embedded pages are created by class name, with one factory for
 * each page type.
 */
#include "galleries/InsertPageClasses.h"

#include "galleries/BasicShapesController.h"
#include "galleries/InsertDateTimeController.h"
#include "galleries/InsertFigurePopoverController.h"
#include "galleries/InsertVariableController.h"
#include "galleries/InstantDocumentController.h"
#include "galleries/YouTubeController.h"
#include "project/EmbeddedGalleryControllerClasses.h"

namespace galleries {

namespace {

// Page needs a constructor taking a delegate and a parent. The name is the lookup key:
// fillSelectorItems leaves out a row whose required page class is not registered under exactly
// that string.
template <typename Page>
void registerPage(const char* className)
{
    project::registerEmbeddedGalleryControllerClass(
        QString::fromLatin1(className),
        [](project::EmbeddedGalleryControllerDelegate* delegate, QObject* parent) -> project::EmbeddedGalleryController* {
            return new Page(delegate, parent);
        });
}

} // namespace

// Has to run before the selector is filled, or rows that require one of these pages are missing
// from it.
void registerInsertPageClasses()
{
    registerPage<BasicShapesController>("BasicShapesController");
    registerPage<InstantDocumentController>("InstantDocumentController");
    registerPage<YouTubeController>("YouTubeController");
    registerPage<InsertVariableController>("InsertVariableController");
    registerPage<InsertDateTimeController>("InsertDateTimeController");
    // Its torn-off panels are made by class name too.
    registerInsertFigurePopoverControllerClass();
}

} // namespace galleries
