#include "project/DocumentPaneSaving.h"

#include "project/ContentController.h"
#include "project/OrganizerFileContentController.h"

namespace project {

namespace {

QList<OrganizerFileContentController*> documentPanes(const ContentController* content)
{
    QList<OrganizerFileContentController*> panes;
    if (!content)
        return panes;
    for (SubContentController* pane : {content->primarySubContentController(), content->secondarySubContentController()})
        if (auto* document = qobject_cast<OrganizerFileContentController*>(pane))
            panes << document;
    return panes;
}

} // namespace

bool contentHasEditedDocumentPanes(const ContentController* content)
{
    for (OrganizerFileContentController* pane : documentPanes(content))
        if (pane->isEdited())
            return true;
    return false;
}

bool saveEditedDocumentPanes(ContentController* content, QString* failedPath)
{
    for (OrganizerFileContentController* pane : documentPanes(content))
        if (pane->isEdited() && !pane->save(failedPath))
            return false;
    return true;
}

} // namespace project
