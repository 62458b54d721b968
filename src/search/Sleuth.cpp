/*
 * Gets the window from the gallery windows code, passing a fixed name and its localized form.
 */
#include "search/Sleuth.h"

#include "galleries/GalleryWindows.h"
#include "platform/Localization.h"

namespace search {

QWidget* Sleuth::showWindow()
{
    return galleries::showGalleryWindow(QStringLiteral("Sleuth"), platform::localizedString("Sleuth"));
}

} // namespace search
