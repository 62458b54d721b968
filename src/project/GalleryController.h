#pragma once

#include "project/EmbeddedGalleryController.h"
#include "project/GalleryStylePreviewManager.h"

#include "tavlocore/library/TXAsset.h"

#include <QListWidget>
#include <QPointer>
#include <QSplitter>

#include <memory>

namespace tavlocore {
class TXAssetLibrary;
class TXStyleable;
}

namespace project {

// The idea-space template gallery as a page of its host: the repositories
// (built-in, personal) in a source list the host's repository button shows
// and hides, and the chosen repository's templates by title. Choosing adds
// an idea space from the template to the host's window and closes the host.
class GalleryController : public EmbeddedGalleryController {
    Q_OBJECT
public:
    using EmbeddedGalleryController::EmbeddedGalleryController;
    ~GalleryController() override;
    static GalleryController* embeddedGalleryControllerWithDelegate(EmbeddedGalleryControllerDelegate* delegate,
                                                                    QObject* parent = nullptr);

    void setShowingIdeaSpaces(bool showing) { m_showingIdeaSpaces = showing; }
    bool isShowingIdeaSpaces() const { return m_showingIdeaSpaces; }

    QWidget* view() override;
    void setupUI() override;
    void willShow() override;
    void willClose() override;
    void choose(QObject* sender) override;
    void toggleRepository(QObject* sender) override;

    QListWidget* sourceList() const { return m_sourceList; }
    QListWidget* templateList() const { return m_templateList; }
    bool isRepositoryShown() const;
    // The templates of the repository selected in the source list.
    tavlocore::TXAssetList shownTemplates() const { return m_shownTemplates; }

    // A template library's idea spaces, by title ignoring case.
    static tavlocore::TXAssetList ideaSpaceTemplatesInLibrary(const std::shared_ptr<tavlocore::TXAssetLibrary>& library);

    // --- style previews ---
    // What a style's preview of the object looks like besides the style:
    // "<class>|<collection layout class>|<specific-style key>|<displaying as>"
    // (empty parts and -1 where the object has none). Class names are those
    // of this process.
    static QString stylePreviewIdentifierForStyleableObject(const tavlocore::TXStyleable* object);
    // The shared preview manager's picture of the style on such an object.
    static QImage cachedImageForStyleUUIDForStyleableObject(const QString& uuid,
                                                           const tavlocore::TXStyleable* object);
    // The preview, rendered from a sample made now (a new idea space, or a
    // copy of the figure with a new layout of its kind): `completion` runs
    // on the main thread on a later turn, while `receiver` lives, with the
    // picture or none (none at once without a UUID, style or object).
    static void requestImageForStyleUUIDForStyleForStyleableObjectCompletion(
        const QString& uuid, const QVariantMap& style, const tavlocore::TXStyleable* object, QObject* receiver,
        GalleryStylePreviewManager::Completion completion);
    // --- end of style previews ---

private:
    void reloadTemplates();
    void updateChooseButton();
    std::shared_ptr<tavlocore::TXAssetLibrary> selectedLibrary() const;

    bool m_showingIdeaSpaces = false;
    QPointer<QSplitter> m_view;
    QPointer<QListWidget> m_sourceList;
    QPointer<QListWidget> m_templateList;
    tavlocore::TXAssetList m_shownTemplates;
};

} // namespace project
