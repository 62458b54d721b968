/*
 * Keeps one replaceable pointer for the process: current() answers what setCurrent() installed, or
 * the document controller's adapter while the pointer is null.
 */
#include "app/AppDelegateDocuments.h"

namespace app {

AppDelegateDocuments& documentControllerDocuments();

namespace {
AppDelegateDocuments*& installed()
{
    static AppDelegateDocuments* documents = nullptr;
    return documents;
}
} // namespace

AppDelegateDocuments& AppDelegateDocuments::current()
{
    return installed() ? *installed() : documentControllerDocuments();
}

void AppDelegateDocuments::setCurrent(AppDelegateDocuments* documents)
{
    installed() = documents;
}

} // namespace app
