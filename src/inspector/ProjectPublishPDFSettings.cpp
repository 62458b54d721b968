/*
 * Runs the settings section that publishes a project as a PDF: a switch, a target folder, three
 * further choices and a menu of options. refresh copies the project's state into the controls, and
 * the take methods write a changed control back to the project. The menu works on other state: its
 * options live in the standard user defaults and so do not belong to one project. Each menu item
 * carries a tag that tells which default to turn over, and a small helper object passes the items'
 * actions and validation on to the section. The controls exist once the view is loaded, so code
 * that touches them loads or checks it first.
 */
#include "inspector/ProjectPublishPDFSettings.h"

#include "hvcore/PathHelpers.h"
#include "inspector/ProjectPopoverController.h"
#include "platform/FilePanels.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <array>

namespace inspector {

namespace {

// The link-path encodings in the order the string lists them; item tags
// 10 to 14 turn them over in the same order.
const std::array<QString, 5> kLinkPathEncodings{QStringLiteral("filenamesafe"), QStringLiteral("ascii"),
                                                QStringLiteral("spacestounderscores"), QStringLiteral("nospaces"),
                                                QStringLiteral("urlencode")};
// A tag minus this value is the index into kLinkPathEncodings, so tag 12 stands for index 2.
constexpr int kFirstEncodingTag = 10;
// The range is wider than the table: tags 15 to 18 are handled as encoding tags but match no
// entry.
constexpr int kLastEncodingTag = 18;
constexpr int kLinkPrefixTag = 19;
const QString kLinkPrefixKey = QStringLiteral("Publish PDF Link Prefix");
const QString kFileLinkPrefix = QStringLiteral("file://");

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// The boolean default an item's tag names; empty for the other tags.
QString booleanKeyForTag(int tag)
{
    // These numbers must agree with the tags that loadView gives the menu items. The empty result
    // tells callers that the tag has no boolean default.
    switch (tag) {
    case 20: return tavlocore::kTXPreferencesPublishPDFIncludeAliasedAssets;
    case 21: return tavlocore::kTXPreferencesPublishPDFIncludeImageAssets;
    case 50: return tavlocore::kTXPreferencesPublishPDFCompress;
    case 60: return tavlocore::kTXPreferencesPublishPDFBackup;
    default: return {};
    }
}

} // namespace

// The helper makes itself a QObject child of this section, so it is deleted along with it and
// needs no delete here.
ProjectPublishPDFSettings::ProjectPublishPDFSettings(ProjectPopoverController& popover)
    : ProjectSettingsSection(popover)
    , m_menuActions(new ProjectPublishPDFMenuActions(*this))
{
}

// The view goes while this object is whole: its fields still report the
// end of editing as they go.
ProjectPublishPDFSettings::~ProjectPublishPDFSettings()
{
    // The check keeps a section that was never shown from having its view built just to be
    // deleted.
    if (isViewLoaded())
        delete view();
}

// Works out the new encoding string without storing it. From "filenamesafe|ascii", tag 11 gives
// "filenamesafe" and tag 14 gives "filenamesafe|ascii|urlencode". The result follows the table's
// order, and words not in the table are dropped.
QString ProjectPublishPDFSettings::linkPathEncodingTogglingTag(const QString& encoding, int tag)
{
    QStringList chosen;
    for (int index = 0; index < int(kLinkPathEncodings.size()); ++index) {
        // A plain substring test is enough because none of the five names occurs inside another.
        // Keep that true when adding a name.
        const bool present = encoding.contains(kLinkPathEncodings[index]);
        // Keeps an entry that is present and not tagged, or tagged and not present. So the tagged
        // entry flips and the others stay as they were; a tag outside the table flips nothing.
        if (present != (tag == kFirstEncodingTag + index))
            chosen.append(kLinkPathEncodings[index]);
    }
    return chosen.join(QLatin1Char('|'));
}

// Builds the controls and the options menu without filling in any project values, which is left to
// refresh. The controls and the menu are children of the view and go when it is deleted.
QWidget* ProjectPublishPDFSettings::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("ProjectPublishPDFSettings"));
    auto* layout = new QGridLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);

    // Wires a checkbox to a member function, with the checkbox itself as the sender. The
    // connection uses clicked, which setChecked does not emit, so refresh can set the boxes
    // without writing to the project.
    auto makeCheckbox = [&](const char* title, const QString& name, void (ProjectPublishPDFSettings::*action)(QObject*)) {
        auto* checkbox = new QCheckBox(platform::localizedString(title), view);
        checkbox->setObjectName(name);
        connect(checkbox, &QCheckBox::clicked, this, [this, checkbox, action] { (this->*action)(checkbox); });
        return checkbox;
    };
    auto makeButton = [&](const char* title, const QString& name, void (ProjectPublishPDFSettings::*action)(QObject*)) {
        auto* button = new QPushButton(platform::localizedString(title), view);
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, this, [this, button, action] { (this->*action)(button); });
        return button;
    };

    m_publishPDFEnabledCheckbox = makeCheckbox("Publish PDF", QStringLiteral("publishPDFEnabledCheckbox"),
                                               &ProjectPublishPDFSettings::takePublishPDFEnabledFrom);
    m_publishPDFActionsButton = makeButton("Options", QStringLiteral("publishPDFActionsButton"),
                                           &ProjectPublishPDFSettings::showPublishPDFActionsMenu);
    m_publishPDFLocationTextField = new QLineEdit(view);
    m_publishPDFLocationTextField->setObjectName(QStringLiteral("publishPDFLocationTextField"));
    // The text is a shortened path meant for display, so the folder is changed through the panel
    // and not by typing.
    m_publishPDFLocationTextField->setReadOnly(true);
    m_publishPDFLocationButton = makeButton("Choose...", QStringLiteral("publishPDFLocationButton"),
                                            &ProjectPublishPDFSettings::choosePublishPDFLocation);
    m_publishPDFExportAssetsCheckbox = makeCheckbox("Export Assets", QStringLiteral("publishPDFExportAssetsCheckbox"),
                                                    &ProjectPublishPDFSettings::takePublishPDFExportAssetsFrom);
    m_publishPDFObeyRestrictionsCheckbox =
        makeCheckbox("Obey Export Restrictions", QStringLiteral("publishPDFObeyRestrictionsCheckbox"),
                     &ProjectPublishPDFSettings::takePublishPDFObeyRestrictionsFrom);
    m_publishPDFAutomaticCheckbox = makeCheckbox("Publish Automatically", QStringLiteral("publishPDFAutomaticCheckbox"),
                                                 &ProjectPublishPDFSettings::takePublishPDFAutomaticallyFrom);
    m_publishPDFPublishNow = makeButton("Publish Now", QStringLiteral("publishPDFPublishNow"),
                                        &ProjectPublishPDFSettings::publishPDFNow);

    layout->addWidget(m_publishPDFEnabledCheckbox, 0, 0);
    layout->addWidget(m_publishPDFActionsButton, 0, 1);
    layout->addWidget(m_publishPDFLocationTextField, 1, 0);
    layout->addWidget(m_publishPDFLocationButton, 1, 1);
    layout->addWidget(m_publishPDFExportAssetsCheckbox, 2, 0, 1, 2);
    layout->addWidget(m_publishPDFObeyRestrictionsCheckbox, 3, 0, 1, 2);
    layout->addWidget(m_publishPDFAutomaticCheckbox, 4, 0);
    layout->addWidget(m_publishPDFPublishNow, 4, 1);

    m_publishPDFActionsMenu = new QMenu(view);
    m_publishPDFActionsMenu->setObjectName(QStringLiteral("publishPDFActionsMenu"));
    // Each item sends the same action to the helper object, so the tag is what tells the items
    // apart. The action text must stay the same as the one validateMenuItem compares with.
    auto addItem = [this](const char* title, int tag) {
        auto* item = platform::addItemWithTitleActionTarget(m_publishPDFActionsMenu, platform::localizedString(title),
                                                            QStringLiteral("takePublishPDFPreferenceFrom:"),
                                                            m_menuActions);
        item->setTag(tag);
    };
    // The titles for tags 10 to 14 have to follow the order of kLinkPathEncodings, since the tag
    // alone picks the entry.
    addItem("File Name Safe Link Paths", 10);
    addItem("ASCII Link Paths", 11);
    addItem("Spaces to Underscores in Link Paths", 12);
    addItem("No Spaces in Link Paths", 13);
    addItem("URL Encode Link Paths", 14);
    platform::addSeparatorItem(m_publishPDFActionsMenu);
    addItem("Prefix Links with file://", kLinkPrefixTag);
    platform::addSeparatorItem(m_publishPDFActionsMenu);
    addItem("Include Aliased Assets", 20);
    addItem("Include Image Assets", 21);
    platform::addSeparatorItem(m_publishPDFActionsMenu);
    addItem("Compress PDF", 50);
    addItem("Keep a Backup of the Previous PDF", 60);
    return view;
}

void ProjectPublishPDFSettings::showLocation()
{
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    const QUrl folder = project ? project->publishPDFLocationURL() : QUrl();
    // Without a project or a local folder the field is emptied. The tilde form is for show; the
    // project keeps the full URL.
    m_publishPDFLocationTextField->setText(
        folder.isLocalFile() ? hvcore::stringByAbbreviatingWithTildeInPath(folder.toLocalFile()) : QString());
}

void ProjectPublishPDFSettings::refresh()
{
    // Loads the view if needed, since the lines below use its controls without checking them.
    view();
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    project::ProjectDocument* document = popoverController().projectDocument();
    // A document that is still untitled cannot turn publishing on, even if its project is there.
    const bool allowed = project && document && !document->isUntitled();
    // The short circuit guards against a null project. It also means the switch shows as off while
    // publishing is not allowed, whatever the project holds.
    const bool on = allowed && project->isPublishPDFEnabled();
    m_publishPDFEnabledCheckbox->setEnabled(allowed);
    m_publishPDFEnabledCheckbox->setChecked(on);
    showLocation();
    // These controls can be used only while publishing is on. The options button is not among
    // them, as its menu changes user defaults and not the project.
    for (QWidget* control : std::initializer_list<QWidget*>{m_publishPDFLocationButton, m_publishPDFExportAssetsCheckbox,
                                                            m_publishPDFObeyRestrictionsCheckbox,
                                                            m_publishPDFAutomaticCheckbox, m_publishPDFPublishNow})
        control->setEnabled(on);
    // The boxes show the project's stored choices even while disabled, so turning publishing off
    // does not hide them. Without a project they are unchecked.
    m_publishPDFExportAssetsCheckbox->setChecked(project && project->publishPDFIncludesAssets());
    m_publishPDFObeyRestrictionsCheckbox->setChecked(project && project->publishPDFObeyRestrictions());
    m_publishPDFAutomaticCheckbox->setChecked(project && project->isPublishPDFAutomatic());
}

void ProjectPublishPDFSettings::takePublishPDFEnabledFrom(QObject* sender)
{
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    auto* checkbox = qobject_cast<QCheckBox*>(sender);
    if (!project || !checkbox)
        return;
    project->setPublishPDFEnabled(checkbox->isChecked());
    // The switch decides whether the other controls can be used, so the whole section is
    // refreshed. The handlers for the other boxes affect no further control and skip this.
    refresh();
}

void ProjectPublishPDFSettings::takePublishPDFExportAssetsFrom(QObject* sender)
{
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    // The cast gives null for any other kind of sender, and the project is then left as it is. The
    // next two methods work the same way.
    if (auto* checkbox = qobject_cast<QCheckBox*>(sender); project && checkbox)
        project->setPublishPDFIncludeAssets(checkbox->isChecked());
}

void ProjectPublishPDFSettings::takePublishPDFObeyRestrictionsFrom(QObject* sender)
{
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    if (auto* checkbox = qobject_cast<QCheckBox*>(sender); project && checkbox)
        project->setPublishPDFObeyRestrictions(checkbox->isChecked());
}

void ProjectPublishPDFSettings::takePublishPDFAutomaticallyFrom(QObject* sender)
{
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    if (auto* checkbox = qobject_cast<QCheckBox*>(sender); project && checkbox)
        project->setPublishPDFAutomatic(checkbox->isChecked());
}

// The popover closes only when told, so it stays open while the panel is up.
void ProjectPublishPDFSettings::choosePublishPDFLocation(QObject*)
{
    const std::shared_ptr<tavlocore::TXProject> project = popoverController().project();
    if (!project)
        return;
    platform::OpenPanel panel;
    panel.setCanChooseFiles(false);
    panel.setCanChooseDirectories(true);
    panel.setAllowsMultipleSelection(false);
    panel.setCanCreateDirectories(true);
    panel.setPrompt(platform::localizedString("Choose"));
    panel.setTitle(platform::localizedString("Publish PDF Folder"));
    panel.setMessage(platform::localizedString("Choose the folder to publish the project PDF."));
    const QUrl current = project->publishPDFLocationURL();
    // Opens the panel at the present folder if there is a local one; otherwise the panel chooses
    // where to start.
    if (current.isLocalFile())
        panel.setDirectoryURL(current);
    // Cancelling, or choosing something that is not a local folder, leaves the stored location
    // unchanged.
    if (panel.runModal() != platform::ModalResponseOK || !panel.URL().isLocalFile())
        return;
    project->setPublishPDFLocationURL(panel.URL());
    // showLocation uses the text field without a check, so it may run only once the view exists.
    if (isViewLoaded())
        showLocation();
}

void ProjectPublishPDFSettings::publishPDFNow(QObject* sender)
{
    // The section does no publishing itself; it passes the request and its sender to the project's
    // controller, and without one nothing happens.
    if (project::ProjectController* controller = popoverController().projectController())
        controller->publishPDF(sender);
}

void ProjectPublishPDFSettings::showPublishPDFActionsMenu(QObject*)
{
    // Makes sure the menu and its button exist before they are used.
    view();
    // Opens the menu at the button's lower left corner. popup returns at once, so the chosen item
    // arrives later through its action.
    m_publishPDFActionsMenu->popup(
        m_publishPDFActionsButton->mapToGlobal(QPoint(0, m_publishPDFActionsButton->height())));
}

// Turns over the default that the item's tag stands for. The encodings share one string, the link
// prefix is a text that is set or emptied, and the remaining tags are plain booleans.
void ProjectPublishPDFSettings::takePublishPDFPreferenceFrom(QObject* sender)
{
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!item)
        return;
    const int tag = item->tag();
    if (tag >= kFirstEncodingTag && tag <= kLastEncodingTag) {
        const QString key = tavlocore::kTXPreferencesPublishPDFLinkPathEncoding;
        // Reads the string, flips the one encoding in it and stores the whole string again, so the
        // other chosen encodings are kept.
        defaults().setObjectForKey(linkPathEncodingTogglingTag(defaults().stringForKey(key), tag), key);
        return;
    }
    if (tag == kLinkPrefixTag) {
        // The prefix counts as on only if the stored text is exactly the file prefix. Any other
        // text counts as off, and choosing the item replaces it.
        const bool prefixed = defaults().stringForKey(kLinkPrefixKey) == kFileLinkPrefix;
        defaults().setObjectForKey(prefixed ? QString() : kFileLinkPrefix, kLinkPrefixKey);
        return;
    }
    const QString key = booleanKeyForTag(tag);
    // A tag without a boolean default is ignored.
    if (!key.isEmpty())
        defaults().setBoolForKey(!defaults().boolForKey(key), key);
}

// Sets the item's check mark from the stored defaults and reports it as enabled. An empty result
// means the item is not one of this section's and leaves the decision to the caller.
std::optional<bool> ProjectPublishPDFSettings::validateMenuItem(platform::MenuItem* item)
{
    if (!item || item->action() != QLatin1String("takePublishPDFPreferenceFrom:"))
        return std::nullopt;
    const int tag = item->tag();
    bool on = false;
    // The upper bound comes from the table's size and not from kLastEncodingTag because the tag is
    // used as an index: tag 14 reads the last entry, and 15 would read past the end.
    if (tag >= kFirstEncodingTag && tag < kFirstEncodingTag + int(kLinkPathEncodings.size()))
        on = defaults()
                 .stringForKey(tavlocore::kTXPreferencesPublishPDFLinkPathEncoding)
                 .contains(kLinkPathEncodings[tag - kFirstEncodingTag]);
    else if (tag == kLinkPrefixTag)
        on = defaults().stringForKey(kLinkPrefixKey) == kFileLinkPrefix;
    else if (const QString key = booleanKeyForTag(tag); !key.isEmpty())
        on = defaults().boolForKey(key);
    // The mark is set here and not when the item is chosen, so it follows the stored value at each
    // validation, even if that was changed elsewhere.
    item->setState(on ? platform::ControlStateValueOn : platform::ControlStateValueOff);
    return true;
}

// The section is both the QObject parent and the target held by reference. As a child the helper
// is deleted with its section.
ProjectPublishPDFMenuActions::ProjectPublishPDFMenuActions(ProjectPublishPDFSettings& section)
    : QObject(&section)
    , m_section(section)
{
}

bool ProjectPublishPDFMenuActions::validateMenuItem(platform::MenuItem* item)
{
    // A null item and the tags -1 and 999 are refused before the section is asked.
    if (!item || item->tag() == -1 || item->tag() == 999)
        return false;
    // An item the section does not know gives an empty result, which counts as enabled here.
    return m_section.validateMenuItem(item).value_or(true);
}

// The name matches the action text given to the menu items, apart from its colon, so rename both
// together.
void ProjectPublishPDFMenuActions::takePublishPDFPreferenceFrom(QObject* sender)
{
    m_section.takePublishPDFPreferenceFrom(sender);
}

} // namespace inspector
