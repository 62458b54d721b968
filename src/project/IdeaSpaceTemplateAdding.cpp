#include "project/IdeaSpaceTemplateAdding.h"

#include "organizer/OrganizerController.h"
#include "project/ProjectController.h"
#include "project/ProjectWindowParts.h"

#include <QMetaObject>

namespace project {

bool addIdeaSpaceWithIdeaSpaceTemplateAssetInWindow(ProjectController& controller,
                                                   const tavlocore::TXAssetPointer& templateAsset)
{
    if (!templateAsset)
        return false;
    if (controller.isMastersVisible()) {
        // The masters panel adds from templates once it offers the operation.
        QObject* masters = controller.mastersController();
        const char* signature = "addIdeaSpaceWithIdeaSpaceTemplateAsset(tavlocore::TXAssetPointer)";
        if (!masters || masters->metaObject()->indexOfMethod(signature) < 0)
            return false;
        bool added = false;
        QMetaObject::invokeMethod(masters, "addIdeaSpaceWithIdeaSpaceTemplateAsset", Qt::DirectConnection,
                                  Q_RETURN_ARG(bool, added), Q_ARG(tavlocore::TXAssetPointer, templateAsset));
        return added;
    }
    organizer::OrganizerController* organizer = controller.organizer();
    return organizer && organizer->addIdeaSpaceWithIdeaSpaceTemplateAsset(templateAsset);
}

} // namespace project
