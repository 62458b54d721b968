#include "tavlocore/project/TXProject.h"

namespace tavlocore {

QString TXProject::projectUUIDOfPackageAtPath(const QString&)
{
    return {};
}

} // namespace tavlocore
