#include "galleries/StyleGallerySheet.h"

#include "project/ProjectController.h"

#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/styles/TXStyleManager.h"
#include "tavlocore/styles/TXStyleable.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace galleries {

namespace {

// The saved frame of the gallery window.
const QString kGalleryFrameKey = QStringLiteral("NSWindow Frame Gallery");

} // namespace

StyleGallerySheet::StyleGallerySheet(project::ProjectController* controller,
                                     const std::shared_ptr<tavlocore::TXStyleable>& item)
    : QDialog(controller ? controller->window() : nullptr)
    , m_controller(controller)
    , m_group(item ? item->keyForStyleGroup() : QString())
{
    setObjectName(QStringLiteral("StyleGallery"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    const QString groupName = item ? item->displayableKeyForStyleGroup() : QString();
    setWindowTitle(platform::localizedFormat("Apply %@ Style", {groupName}));

    auto* layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(this);
    m_apply = buttons->addButton(platform::localizedString("Apply"), QDialogButtonBox::AcceptRole);
    buttons->addButton(platform::localizedString("Cancel"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &StyleGallerySheet::applyChosenStyle);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemActivated, this, &StyleGallerySheet::applyChosenStyle);
    connect(m_list, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* current) { m_apply->setEnabled(current && !current->data(Qt::UserRole).isNull()); });
    m_apply->setEnabled(false);

    const tavlocore::TXRepositoryManager& repositories = tavlocore::TXRepositoryManager::repositoryManager();
    addStyles(platform::localizedString("Bundled Styles"), repositories.bundledPath());
    addStyles(platform::localizedString("Personal Styles"), repositories.personalPath());
    const auto project = controller ? controller->project() : nullptr;
    if (project)
        addStyles(platform::localizedString("Master Styles"), tavlocore::TXStyleManager::respositoryPathForProject(*project));
    if (m_list->count() == 0)
        m_list->addItem(platform::localizedString("No Styles"));

    const QRect frame = project::ProjectController::rectFromString(
        platform::UserDefaults::standardUserDefaults().stringForKey(kGalleryFrameKey));
    resize(frame.isValid() ? frame.size() : QSize(420, 480));
}

StyleGallerySheet::~StyleGallerySheet()
{
    platform::UserDefaults::standardUserDefaults().setObjectForKey(
        project::ProjectController::stringFromRect(geometry()), kGalleryFrameKey);
}

void StyleGallerySheet::addStyles(const QString& heading, const QString& repository)
{
    if (m_group.isEmpty() || repository.isEmpty())
        return;
    const tavlocore::TXStyleManager& styles = tavlocore::TXStyleManager::styleManager();
    const tavlocore::TXStylePackages packages = styles.stylePackagesForRepositoryForGroup(repository, m_group);
    const QStringList uuids = styles.sortedStyleUUIDsForPackagesInRepositoryForGroupFirstUUIDs(packages, repository,
                                                                                              m_group, {});
    bool headed = false;
    for (const QString& uuid : uuids) {
        const QString name = tavlocore::TXStyleManager::nameFromStylePackage(packages.value(uuid));
        if (name.isEmpty())
            continue;
        if (!headed) {
            auto* header = new QListWidgetItem(heading, m_list);
            header->setFlags(Qt::NoItemFlags);
            QFont bold = header->font();
            bold.setBold(true);
            header->setFont(bold);
            headed = true;
        }
        auto* row = new QListWidgetItem(name, m_list);
        row->setData(Qt::UserRole, uuid);
    }
}

void StyleGallerySheet::applyChosenStyle()
{
    const QListWidgetItem* chosen = m_list->currentItem();
    const QString uuid = chosen ? chosen->data(Qt::UserRole).toString() : QString();
    if (uuid.isEmpty())
        return;
    // The item stands for the style as the Apply Style menus' items do.
    platform::MenuItem item(chosen->text(), QStringLiteral("applyStyleFrom:"), QString());
    item.setRepresentedObject(QVariantMap{{QStringLiteral("group"), m_group}, {QStringLiteral("uuid"), uuid}});
    QPointer<QWidget> window = m_controller ? m_controller->window() : nullptr;
    accept();
    if (!window)
        return;
    QObject* responder = window->focusWidget() ? static_cast<QObject*>(window->focusWidget()) : window.data();
    platform::sendActionFromResponder(item.action(), nullptr, &item, responder);
}

} // namespace galleries
