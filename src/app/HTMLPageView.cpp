/*
 * Shows rich text as a read-only page and answers each request for a resource with an invalid
 * QVariant, so pictures and style sheets stay empty.
 */
#include "app/HTMLPageView.h"

namespace app {

HTMLPageView::HTMLPageView(QWidget* parent)
    : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
}

QVariant HTMLPageView::loadResource(int, const QUrl&)
{
    return QVariant();
}

} // namespace app
