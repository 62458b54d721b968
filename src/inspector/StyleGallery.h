#pragma once

#include "controls/lists/HVCollectionView.h"
#include "controls/lists/HVCollectionViewProtocols.h"

#include <QComboBox>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMenu;
class QMouseEvent;
class QWidget;

namespace platform {
class MenuItem;
}

namespace tavlocore {
class TXProject;
class TXStyleable;
} // namespace tavlocore

namespace inspector {

class InspectorPopoverController;

// One entry of a style gallery: a saved style, or, while the gallery lists
// master templates, a template (which has no style).
struct StyleImageDataItem {
    QString uuid;
    QString title;
    // None until the preview came.
    QImage image;
    QVariantMap style;
    // A preview request for the entry is under way.
    bool loadingImage = false;
};
using StyleImageDataItemPointer = std::shared_ptr<StyleImageDataItem>;

// The gallery of saved styles that the Figure and Idea Space popovers
// carry: a repository pop-up with the project's masters first, previews of
// the chosen repository's styles of the inspected object's group drawn on a
// sample of it, an update button that writes a changed object back into its
// style, and a context menu that copies, mails, renames and deletes styles
// and switches titles and zoom. A click gives every inspected object the
// style as one "Set Style" step. What differs between the popovers comes
// in as settings and hooks. Main thread.
class StyleGallery : public QObject,
                     public controls::CollectionViewDataSource,
                     public controls::HVCollectionViewDelegate {
    Q_OBJECT
public:
    struct Settings {
        // User defaults: items show titles; the previews stay light.
        QString titlesVisibleKey;
        QString lightKey;
        // The rename field follows the "Required" rule (Rename disabled
        // while it is empty).
        bool renameFieldRequired = true;
        // The mail of one style, given the group's name in lower case.
        std::function<QString(const QString& group)> mailSubject;
        std::function<QString(const QString& group)> mailBodyToFriend;
        std::function<QString(const QString& group)> mailBodyToMaker;
    };
    struct Hooks {
        // The style the inspected objects carry in the group; empty for none.
        std::function<QString(const QString& group)> currentStyleUUID;
        // What previews are drawn on in place of the object; none keeps it.
        std::function<std::shared_ptr<tavlocore::TXStyleable>(const std::shared_ptr<tavlocore::TXStyleable>& object)>
            previewObject;
        // The update button.
        std::function<void(QObject* sender)> updateStyle;
        // After a click gave the inspected objects a style.
        std::function<void()> didApplyStyle;
        // A click on an entry without a style (a master template).
        std::function<void(const StyleImageDataItem& entry)> pickEntryWithoutStyle;
        // The owner's fill of the gallery from the inspected objects.
        std::function<void()> refreshStyle;
    };

    // The gallery works on `owner`'s inspected objects, project and undo.
    StyleGallery(InspectorPopoverController* owner, Settings settings, Hooks hooks);
    ~StyleGallery() override;

    // The pop-up row with the update button, the previews below; once.
    QWidget* makeView(QWidget* parent);
    QComboBox* styleRepositoryPopUp() const { return m_styleRepositoryPopUp; }
    controls::HVCollectionView* styleImageCollectionView() const { return m_styleImageCollectionView; }
    QPushButton* styleUpdateButton() const { return m_styleUpdateButton; }

    // The localized "Masters": the pop-up's entry (and its object) for the
    // project's master styles.
    static QString mastersTitle();
    // What takes styles among the inspected objects, kept alive.
    static std::shared_ptr<tavlocore::TXStyleable> sharedStyleableOfInspectedObject(const QVariant& object);
    void fillStyleRepositories();
    // The style UUID all objects that take styles share; empty when they
    // differ, one is of another group, or none takes styles.
    static QString commonStyleUUIDForStyleableObjectsInStyleGroup(const QVariantList& objects,
                                                                 const QString& group);
    // Refills only when the repository, the group or the preview identity
    // changed; on the next turn the current style is selected. None empties
    // the gallery and disables the pop-up.
    void fillStylesWithStyleableObjectInRepository(const std::shared_ptr<tavlocore::TXStyleable>& object,
                                                   const std::optional<QString>& repository);
    // Entries without styles (master templates), the pop-up and update
    // button hidden; the entry `selectedUUID` is selected on the next turn.
    // Style notifications leave them alone.
    void fillWithEntriesWithoutStyles(std::vector<StyleImageDataItemPointer> entries, const QString& selectedUUID);
    void selectStyleWithUUID(const QString& uuid);
    // The style manager's notices.
    void styleChanged(const QString& uuid);
    void stylesRefreshed();
    void forgetStyleableObject() { m_styleableObject.reset(); }

    Q_INVOKABLE void takeStyleRepositoryFrom(QObject* sender);
    Q_INVOKABLE void updateStyle(QObject* sender);
    void requestImageForStyleDataItem(const StyleImageDataItemPointer& item);

    // The collection view's source and delegate.
    int collectionViewNumberOfItemsInSection(controls::CollectionView* view, int section) override;
    controls::CollectionViewItemBase* collectionViewItemForRepresentedObjectAtIndexPath(
        controls::CollectionView* view, const controls::IndexPath& path) override;
    bool respondsToCollectionViewWillDisplayItemForRepresentedObjectAtIndexPath() const override { return true; }
    void collectionViewWillDisplayItemForRepresentedObjectAtIndexPath(controls::CollectionView* view,
                                                                      controls::CollectionViewItemBase* item,
                                                                      const controls::IndexPath& path) override;
    bool respondsToCollectionViewDidSelectItemsAtIndexPaths() const override { return true; }
    void collectionViewDidSelectItemsAtIndexPaths(controls::CollectionView* view,
                                                  const controls::IndexPathSet& paths) override;
    // A context click picks the item under the pointer for the commands and
    // selects nothing.
    bool respondsToCollectionViewMenuForEvent() const override { return true; }
    QMenu* collectionViewMenuForEvent(controls::CollectionView* view, const QMouseEvent& event) override;
    bool respondsToCollectionViewCustomMenuForEvent() const override { return true; }
    QMenu* collectionViewCustomMenuForEvent(controls::CollectionView* view, const QMouseEvent& event) override;

    // The entry the menu commands act on; -1 for none.
    int styleGalleryActionIndex() const;
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);
    Q_INVOKABLE void takeStyleGalleryZoomFrom(QObject* sender);
    Q_INVOKABLE void toggleStyleGalleryTitles(QObject* sender);
    Q_INVOKABLE void copyStyleToMasters(QObject* sender);
    Q_INVOKABLE void copyStyleToPersonal(QObject* sender);
    Q_INVOKABLE void renameStyle(QObject* sender);
    Q_INVOKABLE void deleteStyle(QObject* sender);
    Q_INVOKABLE void sendStyleToFriend(QObject* sender);
    Q_INVOKABLE void sendStyleToQuenfar(QObject* sender);
    void sendStyleToFriendVsQuenfar(bool toFriend);
    // The style's file as the mail attaches it: "<title made one safe file
    // name>.tavloStyle" in a new private temporary folder; empty when the
    // folder cannot be made.
    static QString mailedStyleFilePath(const QString& title);

    const std::vector<StyleImageDataItemPointer>& styleImageDataItems() const { return m_styleImageDataItems; }
    const std::shared_ptr<tavlocore::TXStyleable>& styleableObject() const { return m_styleableObject; }
    QString styleRepositoryPath() const { return m_styleRepositoryPath; }
    bool styleGalleryTitlesVisible() const { return m_styleGalleryTitlesVisible; }
    // Benchmarks and tests: entries made by refills and previews asked for.
    int itemsBuilt() const { return m_itemsBuilt; }
    int previewRequestsMade() const { return m_previewRequestsMade; }

protected:
    // A resize reflows the previews: the selected one is shown again.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<tavlocore::TXProject> project() const;
    QString styleGroup() const;
    bool isMastersEntrySelected() const;
    bool isPersonalEntrySelected() const;
    QString selectedRepository() const;
    QString readPathOfRepository(const QString& repository) const;
    void emptyItems();
    void selectStyleOnNextTurn(const QString& uuid);
    void applyItemSize();
    // After a command changed the styles: the gallery shows them again.
    void showChangedStyles();
    StyleImageDataItemPointer actionItem() const;
    std::optional<QString> runRenameAlert(const StyleImageDataItem& item);

    QPointer<InspectorPopoverController> m_owner;
    Settings m_settings;
    Hooks m_hooks;
    QPointer<QWidget> m_view;
    QPointer<QComboBox> m_styleRepositoryPopUp;
    QPointer<controls::HVCollectionView> m_styleImageCollectionView;
    QPointer<QPushButton> m_styleUpdateButton;

    std::vector<StyleImageDataItemPointer> m_styleImageDataItems;
    std::shared_ptr<tavlocore::TXStyleable> m_styleableObject;
    QString m_styleRepositoryPath;
    QString m_stylePreviewIdentifier;
    bool m_styleGalleryTitlesVisible = true;
    std::optional<controls::IndexPath> m_styleGalleryContextMenuIndexPath;
    bool m_listingEntriesWithoutStyles = false;
    // The group the entries belong to, kept while the styleable object is
    // forgotten, and its name for people.
    QString m_shownStyleGroup;
    QString m_shownStyleGroupName;
    int m_itemsBuilt = 0;
    int m_previewRequestsMade = 0;
};

} // namespace inspector
