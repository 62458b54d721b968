#pragma once

#include <QList>
#include <QString>

#include <memory>

class QWidget;

namespace tavlocore {
class TXAsset;
}

namespace project {

class ProjectDocument;

// What project documents ask of the output layer above them (the print
// path); the application installs it at launch. Without one nothing prints.
class ProjectOutputServices {
public:
    virtual ~ProjectOutputServices() = default;

    // Prints the idea spaces as one job: with a file path straight into that
    // PDF without any panel, otherwise through the print dialog over the
    // window. `assets` are the items the caller gave, `ideaSpaces` the idea
    // spaces among them. Answers whether the job was carried out.
    virtual bool printIdeaSpaces(ProjectDocument& document, const QList<std::shared_ptr<tavlocore::TXAsset>>& assets,
                                 const QList<std::shared_ptr<tavlocore::TXAsset>>& ideaSpaces, QWidget* window,
                                 const QString& fileName) = 0;

    static ProjectOutputServices* shared();
    static void setShared(ProjectOutputServices* services);
};

} // namespace project
