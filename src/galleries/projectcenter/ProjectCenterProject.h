#pragma once

#include <QImage>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <memory>
#include <mutex>

namespace galleries {

inline const QString kProjectCenterProjectPropertiesModifiedNotification =
    QStringLiteral("ProjectCenterProject Properties Modified");

// One tracked project package. Shared by the registry's tables, the
// categories' member lists and the views that show them.
class ProjectCenterProject : public std::enable_shared_from_this<ProjectCenterProject> {
public:
    ProjectCenterProject();
    static std::shared_ptr<ProjectCenterProject> projectCenterProjectWithURL(const QUrl& url);
    static std::shared_ptr<ProjectCenterProject> projectCenterProjectWithPropertyList(const QVariantMap& plist);

    QString uuid() const;
    void resetUUID();

    QUrl projectURL() const;
    // Relocates the record; asks for its new picture.
    void setProjectURL(const QUrl& url);
    QString lastKnownPath() const;

    QImage projectImage() const;
    void setProjectImage(const QImage& image);
    void refreshImage();

    bool statusShouldIgnoreTasks() const { return m_statusShouldIgnoreTasks; }
    void setStatusShouldIgnoreTasks(bool ignore);

    QVariantMap oldPropertyListRepresentation() const;

    // Never empty.
    QString title() const;
    bool isValid() const;
    // Same path, case-sensitive; two records without a location never match.
    bool isEqual(const ProjectCenterProject& other) const;
    size_t hash() const;
    QString description() const;

    void loadFromPropertyListRepresentation(const QVariantMap& plist);
    // Empty when the record has neither a location nor a stored form.
    QVariantMap propertyListRepresentation();

private:
    mutable std::mutex m_mutex; // uuid, location, last known path, stored form
    QString m_uuid;
    QUrl m_projectURL;
    QString m_lastKnownPath;
    QVariantMap m_oldPropertyListRepresentation;
    // The last bookmark made or read for this location: written again when
    // a new one cannot be made (the package moved while we ran).
    QByteArray m_bookmark;
    QImage m_projectImage;
    bool m_statusShouldIgnoreTasks = false;
};

using ProjectCenterProjectPtr = std::shared_ptr<ProjectCenterProject>;

} // namespace galleries
