/*
 * Keeps a process-wide pointer, null until install sets it; installing again replaces it without
 * deleting anything.
 */
#include "project/ProjectExporting.h"

namespace project {

namespace {

ProjectExporting* s_exporting = nullptr;

} // namespace

ProjectExporting* ProjectExporting::installed()
{
    return s_exporting;
}

void ProjectExporting::install(ProjectExporting* exporting)
{
    s_exporting = exporting;
}

} // namespace project
