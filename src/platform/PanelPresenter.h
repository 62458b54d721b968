#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class QObject;
class QPrinter;
class QWidget;

namespace platform {

constexpr int AlertFirstButtonReturn = 1000;
constexpr int AlertSecondButtonReturn = 1001;
constexpr int AlertThirdButtonReturn = 1002;

constexpr int ModalResponseOK = 1;
constexpr int ModalResponseCancel = 0;

enum class AlertStyle { Warning = 0, Informational = 1, Critical = 2 };

struct AlertButton {
    QString title;
    // Unset: Return for the first button, Escape for one titled "Cancel".
    // Set, even to an empty sequence, it replaces that default.
    std::optional<QKeySequence> keyEquivalent;
    // A disabled button can be neither clicked nor pressed by its key.
    bool enabled = true;
    // Its action cannot be taken back from the alert (deleting): shown as such.
    bool destructive = false;
};

// What an alert shows. Button i answers AlertFirstButtonReturn + i.
struct AlertRequest {
    AlertStyle style = AlertStyle::Warning;
    QString messageText;
    QString informativeText;
    QList<AlertButton> buttons;
    bool showsSuppressionButton = false;
    QString suppressionButtonTitle;
    bool suppressionButtonState = false;
    QWidget* accessoryView = nullptr;
    // A help button, which asks the delegate's
    // Q_INVOKABLE bool alertShowHelp(QString helpAnchor) and leaves the
    // alert up.
    bool showsHelp = false;
    QString helpAnchor;
    QObject* delegate = nullptr;
    // Whether the first button can be chosen now (Return included); while
    // the alert runs, its accessory view may change it (Alert.h).
    bool firstButtonEnabled = true;

    QStringList buttonTitles() const;
    // The key each button answers to after defaults and explicit keys.
    QList<QKeySequence> effectiveKeyEquivalents() const;
    // The code a dismissal without a choice answers: the Escape button's,
    // else the last button's.
    int cancelCode() const;
};

struct AlertAnswer {
    int code = AlertFirstButtonReturn;
    bool suppressionButtonState = false;
};

enum class PanelKind { Open, Save };

struct PanelRequest {
    PanelKind kind = PanelKind::Open;
    QString title;
    QString message;
    QString prompt;
    QUrl directoryURL;
    QString nameFieldStringValue;
    // Extensions without the dot; empty allows every file.
    QStringList allowedFileTypes;
    // A save panel keeps a name's own extension even when it is none of
    // the allowed ones.
    bool allowsOtherFileTypes = false;
    bool canChooseFiles = true;
    bool canChooseDirectories = false;
    bool allowsMultipleSelection = false;
    bool canCreateDirectories = true;
    bool treatsFilePackagesAsDirectories = false;
    QWidget* accessoryView = nullptr;
};

struct PanelAnswer {
    int result = ModalResponseCancel;
    QList<QUrl> urls;
    // The folder the panel showed last.
    QUrl directoryURL;
};

// The print panel of a print job: it sets up the printer the pages go to.
struct PrintPanelRequest {
    QPrinter* printer = nullptr;
    // Tabs of the job's own options, beside the panel's; not owned.
    QList<QWidget*> optionTabs;
    bool showsOrientation = false;
    // Null for an application-modal panel.
    QWidget* window = nullptr;
};

// Shows alerts and file panels. The default one shows Qt dialogs; tests
// install one that answers from a queue.
class PanelPresenter {
public:
    virtual ~PanelPresenter() = default;

    virtual AlertAnswer presentAlert(const AlertRequest& request) = 0;
    virtual void presentAlertSheet(const AlertRequest& request, QWidget* window,
                                   std::function<void(const AlertAnswer&)> completion) = 0;
    virtual PanelAnswer presentOpenPanel(const PanelRequest& request) = 0;
    virtual PanelAnswer presentSavePanel(const PanelRequest& request) = 0;
    // The request's kind says which panel.
    virtual void presentPanelSheet(const PanelRequest& request, QWidget* window,
                                   std::function<void(const PanelAnswer&)> completion) = 0;
    // Answers ModalResponseOK when the user chose to print.
    virtual int presentPrintPanel(const PrintPanelRequest& request) = 0;

    static PanelPresenter& current();
    // Not owned; nullptr restores the default presenter.
    static void setCurrent(PanelPresenter* presenter);
};

} // namespace platform
