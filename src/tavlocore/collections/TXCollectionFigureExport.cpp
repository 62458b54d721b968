// A collection's exports, with what its project knows: tag and resource
// names and the asset files.
#include "tavlocore/collections/TXCollectionFigure.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/export/TXCollectionExport.h"
#include "tavlocore/parsing/TXProjectInlineMeta.h"
#include "tavlocore/project/TXProject.h"

namespace tavlocore {

namespace {

// Gathers what one export needs from the collection's project. `project` stays null when the
// collection is not in a drawing or its drawing has no project, and then `context.library` and
// `context.names` keep the values a fresh TXExportContext has.
struct ProjectExport {
    explicit ProjectExport(const TXCollectionFigure& collection, QStringList* problems = nullptr)
        : project(collection.isInDrawing() && collection.drawing() ? collection.drawing()->project() : nullptr)
        , names(project)
    {
        if (project) {
            context.library = project->assetLibrary();
            context.names = &names;
        }
        context.problems = problems;
    }

    // The order of these members matters: C++ initializes them as declared, and `names` is built
    // from `project`. `context` points at `names` inside the same object, so a copy of this struct
    // would still point into the one it was copied from.
    std::shared_ptr<TXProject> project;
    TXProjectInlineMeta names;
    TXExportContext context;
};

} // namespace

// Passes `problems` on to the export through the context; the tree exports below leave it null and
// have no such list.
TXAttributedString TXCollectionFigure::attributedStringWithExportInfo(const TXTextExportInfo& info,
                                                                      QStringList* problems) const
{
    const ProjectExport exporting(*this, problems);
    // The namespace has to be spelled out, because the plain name would find this member function
    // first and hide the free function that does the work.
    return tavlocore::attributedStringWithExportInfo(*this, info, exporting.context);
}

QString TXCollectionFigure::opmlOutlineForTree(const TXCollectionNode* tree) const
{
    const ProjectExport exporting(*this);
    return tavlocore::opmlOutlineForTree(*this, tree, exporting.context);
}

bool TXCollectionFigure::exportTreeToMMAPFile(const TXCollectionNode* tree, const QString& path, QString* error) const
{
    // Kept as a named local so that the names and the project outlive the call that reads them
    // through the context.
    const ProjectExport exporting(*this);
    return tavlocore::exportTreeToMMAPFile(*this, tree, path, exporting.context, error);
}

bool TXCollectionFigure::exportTreeToITMZFile(const TXCollectionNode* tree, const QString& path, QString* error) const
{
    const ProjectExport exporting(*this);
    return tavlocore::exportTreeToITMZFile(*this, tree, path, exporting.context, error);
}

bool TXCollectionFigure::exportTreeToMindNodeFile(const TXCollectionNode* tree, const QString& path,
                                                  QString* error) const
{
    const ProjectExport exporting(*this);
    return tavlocore::exportTreeToMindNodeFile(*this, tree, path, exporting.context, error);
}

bool TXCollectionFigure::exportTreeToiMindMapFile(const TXCollectionNode* tree, const QString& path,
                                                  QString* error) const
{
    const ProjectExport exporting(*this);
    return tavlocore::exportTreeToiMindMapFile(*this, tree, path, exporting.context, error);
}

} // namespace tavlocore
