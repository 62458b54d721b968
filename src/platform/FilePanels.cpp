/*
 * Implements the save and open panels as a set of options that the current PanelPresenter shows
 * and answers. The setters fill a request, running the panel hands over a copy of it, and the
 * answer is taken back into the same state, from which the chosen locations are read. That state
 * is shared with the completion of a sheet, so an answer can still arrive after the panel object
 * is gone. The open panel uses the same path and adds its own options.
 */
#include "platform/FilePanels.h"

#include "platform/FilePackages.h"
#include "platform/ModalSessions.h"
#include "platform/PackageFileDialog.h"

#include <QPointer>
#include <QWidget>

namespace platform {

namespace {

// The live panels, for the widgets of their accessory views.
QList<SavePanel*>& livePanels()
{
    static QList<SavePanel*> panels;
    return panels;
}

} // namespace

// Holds everything a running sheet needs after its SavePanel is destroyed. The accessory is a
// QPointer, so it turns null when the widget is deleted elsewhere.
struct SavePanel::State {
    PanelRequest request;
    QPointer<QWidget> accessory;
    QList<QUrl> urls;

    ~State()
    {
        // A widget with a parent belongs to that parent, and deleting it is not this state's job.
        if (accessory && !accessory->parent())
            delete accessory;
    }

    // Stores the presenter's answer and returns the result the caller sees. The allowed types are
    // read from the stored request at this moment, so a change made while the panel was showing
    // counts.
    int take(const PanelAnswer& answer)
    {
        // Taken before the result is looked at, so the folder is remembered after Cancel too.
        if (answer.directoryURL.isValid())
            request.directoryURL = answer.directoryURL;
        // Cleared before the Cancel return, or the choice of an earlier run would still be
        // reported.
        urls.clear();
        if (answer.result != ModalResponseOK)
            return ModalResponseCancel;
        for (const QUrl& url : answer.urls) {
            if (request.kind == PanelKind::Save && url.isLocalFile())
                urls << QUrl::fromLocalFile(pathWithAllowedExtension(url.toLocalFile(), request.allowedFileTypes,
                                                                     request.allowsOtherFileTypes));
            else
                urls << url;
        }
        // OK without a location counts as Cancel, so a caller that sees OK finds at least one.
        return urls.isEmpty() ? ModalResponseCancel : ModalResponseOK;
    }
};

SavePanel::SavePanel()
    : SavePanel(PanelKind::Save)
{
}

SavePanel::SavePanel(PanelKind kind)
    : m_state(std::make_shared<State>())
{
    m_state->request.kind = kind;
    m_state->request.canCreateDirectories = kind == PanelKind::Save;
    livePanels().append(this);
}

// The list holds plain pointers: a panel that stayed in it would be dereferenced by
// panelHoldingWidget after its death.
SavePanel::~SavePanel()
{
    livePanels().removeOne(this);
}

SavePanel* SavePanel::panelHoldingWidget(const QWidget* widget)
{
    // Climbs from the widget through its parents, so a button deep inside an accessory view finds
    // the panel too.
    for (const QWidget* each = widget; each; each = each->parentWidget())
        for (SavePanel* panel : livePanels())
            if (panel->m_state->accessory == each)
                return panel;
    return nullptr;
}

bool SavePanel::allowsOtherFileTypes() const { return m_state->request.allowsOtherFileTypes; }
void SavePanel::setAllowsOtherFileTypes(bool allows) { m_state->request.allowsOtherFileTypes = allows; }

QString SavePanel::title() const { return m_state->request.title; }
void SavePanel::setTitle(const QString& title) { m_state->request.title = title; }
QString SavePanel::message() const { return m_state->request.message; }
void SavePanel::setMessage(const QString& message) { m_state->request.message = message; }
QString SavePanel::prompt() const { return m_state->request.prompt; }
void SavePanel::setPrompt(const QString& prompt) { m_state->request.prompt = prompt; }
QUrl SavePanel::directoryURL() const { return m_state->request.directoryURL; }
void SavePanel::setDirectoryURL(const QUrl& url) { m_state->request.directoryURL = url; }
QString SavePanel::nameFieldStringValue() const { return m_state->request.nameFieldStringValue; }
void SavePanel::setNameFieldStringValue(const QString& name) { m_state->request.nameFieldStringValue = name; }
QStringList SavePanel::allowedFileTypes() const { return m_state->request.allowedFileTypes; }
bool SavePanel::canCreateDirectories() const { return m_state->request.canCreateDirectories; }
void SavePanel::setCanCreateDirectories(bool can) { m_state->request.canCreateDirectories = can; }
bool SavePanel::treatsFilePackagesAsDirectories() const { return m_state->request.treatsFilePackagesAsDirectories; }
void SavePanel::setTreatsFilePackagesAsDirectories(bool treats) { m_state->request.treatsFilePackagesAsDirectories = treats; }

void SavePanel::setAllowedFileTypes(const QStringList& extensions)
{
    QStringList cleaned;
    for (QString extension : extensions) {
        // Suffixes are compared without a dot, so ".txt" is kept as "txt", and an entry of dots
        // alone is dropped.
        while (extension.startsWith(QLatin1Char('.')))
            extension.remove(0, 1);
        if (!extension.isEmpty())
            cleaned << extension;
    }
    m_state->request.allowedFileTypes = cleaned;
    // A panel on screen holds the accessory: it filters by the new types too.
    if (m_state->accessory)
        if (auto* dialog = qobject_cast<PackageFileDialog*>(m_state->accessory->window()))
            dialog->setAllowedFileTypes(cleaned);
}

QWidget* SavePanel::accessoryView() const
{
    return m_state->accessory;
}

void SavePanel::setAccessoryView(QWidget* view)
{
    // Setting the same view again must stop here, or the parentless view would be deleted below
    // and then stored.
    if (m_state->accessory == view)
        return;
    if (m_state->accessory && !m_state->accessory->parent())
        delete m_state->accessory;
    m_state->accessory = view;
}

PanelRequest SavePanel::request() const
{
    // The accessory is tracked by the QPointer in the state, so it is filled into the copy here
    // and is null if the widget has died.
    PanelRequest request = m_state->request;
    request.accessoryView = m_state->accessory;
    return request;
}

int SavePanel::runModal()
{
    const PanelRequest shown = request();
    PanelAnswer answer;
    {
        // The block ends the modal session before the answer is taken and the caller goes on.
        ModalSessionScope session;
        PanelPresenter& presenter = PanelPresenter::current();
        answer = shown.kind == PanelKind::Save ? presenter.presentSavePanel(shown) : presenter.presentOpenPanel(shown);
    }
    return m_state->take(answer);
}

void SavePanel::beginSheetModalForWindow(QWidget* window, std::function<void(int)> completion)
{
    // The callback captures the shared state and not the panel, which keeps the request, the
    // accessory and the choice alive until the callback is released.
    std::shared_ptr<State> state = m_state;
    PanelPresenter::current().presentPanelSheet(request(), window, [state, completion](const PanelAnswer& answer) {
        // The answer is stored first, so a completion that asks a living panel for its URL gets
        // the new choice.
        const int result = state->take(answer);
        if (completion)
            completion(result);
    });
}

QUrl SavePanel::URL() const
{
    // With several items chosen this is the first of them; OpenPanel::URLs gives the whole list.
    return m_state->urls.isEmpty() ? QUrl() : m_state->urls.first();
}

OpenPanel::OpenPanel()
    : SavePanel(PanelKind::Open)
{
}

bool OpenPanel::canChooseFiles() const { return m_state->request.canChooseFiles; }
void OpenPanel::setCanChooseFiles(bool can) { m_state->request.canChooseFiles = can; }
bool OpenPanel::canChooseDirectories() const { return m_state->request.canChooseDirectories; }
void OpenPanel::setCanChooseDirectories(bool can) { m_state->request.canChooseDirectories = can; }
bool OpenPanel::allowsMultipleSelection() const { return m_state->request.allowsMultipleSelection; }
void OpenPanel::setAllowsMultipleSelection(bool allows) { m_state->request.allowsMultipleSelection = allows; }

QList<QUrl> OpenPanel::URLs() const
{
    return m_state->urls;
}

} // namespace platform
