#pragma once

#include "tavlocore/parsing/TXInlineMeta.h"

#include <memory>

namespace tavlocore {

class TXProject;

// Inline meta names as a project means them: a "#tag" is the project's tag
// of that full name, a new keyword when there is none; an "@resource" is the
// resource of that name, added when missing.
class TXProjectInlineMeta : public TXInlineMetaResolver {
public:
    explicit TXProjectInlineMeta(std::weak_ptr<TXProject> project) : m_project(std::move(project)) { }

    QString tagUUIDWithName(const QString& name) override;
    QString resourceUUIDWithFullName(const QString& name) override;
    QString nameOfTagWithUUID(const QString& uuid) const override;
    QString nameOfResourceWithUUID(const QString& uuid) const override;

private:
    std::weak_ptr<TXProject> m_project;
};

} // namespace tavlocore
