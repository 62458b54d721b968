/*
 * Shows an organizer item as a placeholder with a header and a preview image, and redraws both
 * whenever the item changes. Setting an asset moves the registration for change notices from the
 * old library's centre to the new one; each notice runs assetModified, which reads the current
 * asset again. For an alias the target is watched, while header and preview are still asked for
 * with the alias itself.
 */
#include "project/FolderContentController.h"

#include "controls/SubContentPlaceholderView.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QLocale>

namespace project {

FolderContentController::FolderContentController(QObject* parent) : SubContentController(parent) {}

FolderContentController::~FolderContentController()
{
    // Ends whatever registration this pane still has; the centre would otherwise call into a
    // destroyed object through the captured `this`.
    if (m_observedCenter)
        m_observedCenter->removeObserver(this);
}

FolderContentController* FolderContentController::defaultViewController()
{
    return new FolderContentController;
}

QWidget* FolderContentController::loadView()
{
    return new controls::SubContentPlaceholderView;
}

controls::SubContentPlaceholderView* FolderContentController::placeholderView()
{
    // The cast is unchecked and relies on loadView making exactly this type; change the two
    // together.
    return static_cast<controls::SubContentPlaceholderView*>(view());
}

void FolderContentController::setAsset(const tavlocore::TXAssetPointer& asset)
{
    // The old registration goes before the new asset is set, so one pane never listens to two
    // items.
    if (m_observedCenter) {
        m_observedCenter->removeObserver(this, tavlocore::kTXAssetModified, nullptr);
        m_observedCenter = nullptr;
    }
    // The base must hold the new asset first, because assetModified reads it back from there. It
    // runs for a null asset too, which clears header and image.
    SubContentController::setAsset(asset);
    assetModified();
    if (!asset)
        return;
    const tavlocore::TXAssetPointer target = asset->isTypeOfOrganizerAlias() ? asset->aliasTargetAsset() : asset;
    const auto library = target ? target->library() : nullptr;
    // Stays null for an item without a library; the pane then shows it but does not follow its
    // changes.
    m_observedCenter = library ? library->notificationCenter() : nullptr;
    if (m_observedCenter)
        m_observedCenter->addObserver(this, tavlocore::kTXAssetModified, target.get(),
                                      [this](const platform::Notification&) { assetModified(); });
}

QString FolderContentController::headerForAsset(const tavlocore::TXAssetPointer& asset,
                                                tavlocore::TXOrganizerItemManager* manager)
{
    if (!asset)
        return {};
    if (manager && manager->isAssetInJournal(asset)) {
        // An item added on 5 March 2024 reads "2024" as a year folder and "March 2024" otherwise,
        // in an English locale. The date is turned to local time first, so one near midnight falls
        // in the user's month.
        const QString format = manager->isJournalYearAsset(asset) ? QStringLiteral("yyyy") : QStringLiteral("MMMM yyyy");
        // The user's preferred language names the month.
        return QLocale(QLocale::system().uiLanguages().value(0, QLocale::system().name()))
            .toString(asset->addedDate().toLocalTime().date(), format);
    }
    return asset->title();
}

void FolderContentController::assetModified()
{
    controls::SubContentPlaceholderView* placeholder = placeholderView();
    const tavlocore::TXAssetPointer shown = asset();
    placeholder->setDisplayMessage(headerForAsset(shown, organizerItemManager()));
    // Left null without an asset or project, which replaces the previous item's preview.
    QImage image;
    if (const auto owner = shown ? project() : nullptr)
        image = owner->previewForOrganizerAssetOfSize(shown, QSize(128, 128));
    placeholder->setDisplayImage(image);
}

QVariantList FolderContentController::inspectableObjects() const
{
    // The variant carries a non-const QObject pointer, hence the const_cast in this const method.
    return {QVariant::fromValue(static_cast<QObject*>(const_cast<FolderContentController*>(this)))};
}

} // namespace project
