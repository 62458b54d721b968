/*
 * Builds a window-modal list of the styles in one group and sends the chosen one to the project
 * window as a menu action. The constructor fills the list through addStyles, and a row can be
 * applied when it carries a style uuid under Qt::UserRole; headings and the placeholder carry
 * none. That same mark drives the Apply button and the check in applyChosenStyle, which runs from
 * the button or from activating a row. The destructor stores the frame that the next sheet takes
 * its size from.
 */
#include "galleries/StyleGallerySheet.h"

#include "project/ProjectController.h"

#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXStyleListing.h"
#include "tavlocore/styles/TXStyleable.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace galleries {

namespace {

// The saved frame of the gallery window.
const QString kGalleryFrameKey = QStringLiteral("NSWindow Frame Gallery");

// Masters leaves the switch and shares the last return, so the function also has an answer for a
// value outside the three cases.
QString headingOfSource(tavlocore::TXStyleSource source)
{
    switch (source) {
    case tavlocore::TXStyleSource::Bundled:
        return platform::localizedString("Bundled Styles");
    case tavlocore::TXStyleSource::Personal:
        return platform::localizedString("Personal Styles");
    case tavlocore::TXStyleSource::Masters:
        break;
    }
    return platform::localizedString("Master Styles");
}

} // namespace

// Without a controller the dialog has no parent, and without an item the group is empty.
StyleGallerySheet::StyleGallerySheet(project::ProjectController* controller,
                                     const std::shared_ptr<tavlocore::TXStyleable>& item)
    : QDialog(controller ? controller->window() : nullptr)
    , m_controller(controller)
    , m_group(item ? item->keyForStyleGroup() : QString())
{
    setObjectName(QStringLiteral("StyleGallery"));
    // Closing the dialog also deletes it, so a raw pointer to it must not be kept past that point.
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
    // Runs on each change of the current row, so Apply is on just while a real style is current.
    connect(m_list, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* current) { m_apply->setEnabled(current && !current->data(Qt::UserRole).isNull()); });
    m_apply->setEnabled(false);

    const auto project = controller ? controller->project() : nullptr;
    addStyles(tavlocore::listedStylesInGroupIncludeMastersInProject(m_group, project.get()));
    if (m_list->count() == 0)
        m_list->addItem(platform::localizedString("No Styles"));

    // A saved text that gives no valid rectangle falls back to 420 by 480. The size alone is
    // restored, not the position.
    const QRect frame = project::ProjectController::rectFromString(
        platform::UserDefaults::standardUserDefaults().stringForKey(kGalleryFrameKey));
    resize(frame.isValid() ? frame.size() : QSize(420, 480));
}

StyleGallerySheet::~StyleGallerySheet()
{
    platform::UserDefaults::standardUserDefaults().setObjectForKey(
        project::ProjectController::stringFromRect(geometry()), kGalleryFrameKey);
}

void StyleGallerySheet::addStyles(const QList<tavlocore::TXListedStyle>& styles)
{
    // Starts empty and so differs from any source, which gives the first style a heading. Sources
    // Bundled, Bundled, Personal yield heading, row, row, heading, row. Styles must arrive grouped
    // by source, as a source that returns later gets a second heading.
    std::optional<tavlocore::TXStyleSource> headed;
    for (const tavlocore::TXListedStyle& style : styles) {
        if (headed != style.source) {
            auto* header = new QListWidgetItem(headingOfSource(style.source), m_list);
            header->setFlags(Qt::NoItemFlags);
            QFont bold = header->font();
            bold.setBold(true);
            header->setFont(bold);
            headed = style.source;
        }
        auto* row = new QListWidgetItem(style.name, m_list);
        row->setData(Qt::UserRole, style.uuid);
    }
}

void StyleGallerySheet::applyChosenStyle()
{
    const QListWidgetItem* chosen = m_list->currentItem();
    const QString uuid = chosen ? chosen->data(Qt::UserRole).toString() : QString();
    // A heading, the placeholder or no current row ends here, with the sheet still open.
    if (uuid.isEmpty())
        return;
    // The item stands for the style as the Apply Style menus' items do.
    platform::MenuItem item(chosen->text(), QStringLiteral("applyStyleFrom:"), QString());
    item.setRepresentedObject(QVariantMap{{QStringLiteral("group"), m_group}, {QStringLiteral("uuid"), uuid}});
    // Held weakly because closing the sheet can run other code; the pointer turns null if the
    // window is destroyed meanwhile.
    QPointer<QWidget> window = m_controller ? m_controller->window() : nullptr;
    accept();
    if (!window)
        return;
    // The action starts at the widget with the window's focus, or at the window itself when no
    // child has it.
    QObject* responder = window->focusWidget() ? static_cast<QObject*>(window->focusWidget()) : window.data();
    platform::sendActionFromResponder(item.action(), nullptr, &item, responder);
}

} // namespace galleries
