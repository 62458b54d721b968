#pragma once

#include "platform/ExtendedAttributes.h"

#include <QFile>
#include <QString>

namespace tavlo::test {

// Whether files in the folder keep user attributes, which file tags live in.
inline bool folderKeepsUserAttributes(const QString& folder)
{
    const QString probe = folder + QStringLiteral("/attribute probe");
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.close();
    platform::ExtendedAttributeStatus status = platform::ExtendedAttributeStatus::Ok;
    const bool kept = platform::setExtendedAttribute(probe, QStringLiteral("probe"), "1", nullptr, &status);
    QFile::remove(probe);
    return kept;
}

} // namespace tavlo::test
