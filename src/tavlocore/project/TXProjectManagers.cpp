// The parts of a project that keep files of their own.
#include "tavlocore/project/TXProject.h"

#include "tavlocore/styles/TXMasterStyles.h"
#include "tavlocore/styles/TXTextStylesManager.h"

namespace tavlocore {

void TXProject::setUpDataFiles()
{
    // Each part of the project model with a file of its own joins here, once.
    addDataFile(m_textStylesManager = std::make_shared<TXTextStylesManager>(weak_from_this()));
    addDataFile(m_masterStyles = TXMasterStyles::create(weak_from_this()));
}

} // namespace tavlocore
