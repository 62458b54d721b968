// The parts of a project that keep files of their own.
#include "tavlocore/project/TXProject.h"

namespace tavlocore {

void TXProject::setUpDataFiles()
{
    // Each part of the project model with a file of its own joins here, once.
    setUpTagSets();
}

} // namespace tavlocore
