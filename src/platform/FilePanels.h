#pragma once

#include "platform/PanelPresenter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

namespace platform {

// The save panel, shown through the current PanelPresenter. runModal answers
// ModalResponseOK or ModalResponseCancel. A chosen name without one of the
// allowed extensions gets the first of them. The panel owns a parentless
// accessory view.
class SavePanel {
public:
    SavePanel();
    virtual ~SavePanel();
    SavePanel(const SavePanel&) = delete;
    SavePanel& operator=(const SavePanel&) = delete;

    QString title() const;
    void setTitle(const QString& title);
    QString message() const;
    void setMessage(const QString& message);
    QString prompt() const;
    void setPrompt(const QString& prompt);

    // The start folder; after the panel, the folder it showed last.
    QUrl directoryURL() const;
    void setDirectoryURL(const QUrl& url);
    QString nameFieldStringValue() const;
    void setNameFieldStringValue(const QString& name);
    // Extensions without the dot; empty allows every file.
    QStringList allowedFileTypes() const;
    // Also while the panel shows: the choice it answers then has one of them.
    void setAllowedFileTypes(const QStringList& extensions);
    bool allowsOtherFileTypes() const;
    void setAllowsOtherFileTypes(bool allows);
    bool canCreateDirectories() const;
    void setCanCreateDirectories(bool can);
    bool treatsFilePackagesAsDirectories() const;
    void setTreatsFilePackagesAsDirectories(bool treats);

    QWidget* accessoryView() const;
    void setAccessoryView(QWidget* view);
    // The panel whose accessory view is the widget or holds it, while that
    // panel lives; null for any other widget.
    static SavePanel* panelHoldingWidget(const QWidget* widget);

    int runModal();
    // Window-modal; the completion gets the result. The panel may go away
    // before the sheet ends.
    void beginSheetModalForWindow(QWidget* window, std::function<void(int)> completion);

    // The chosen item; empty after Cancel.
    QUrl URL() const;

    PanelRequest request() const;

protected:
    explicit SavePanel(PanelKind kind);

    struct State;
    std::shared_ptr<State> m_state;
};

// The open panel: files and/or folders, one or several. Packages are chosen
// as single items unless treated as folders.
class OpenPanel : public SavePanel {
public:
    OpenPanel();

    bool canChooseFiles() const;
    void setCanChooseFiles(bool can);
    bool canChooseDirectories() const;
    void setCanChooseDirectories(bool can);
    bool allowsMultipleSelection() const;
    void setAllowsMultipleSelection(bool allows);

    QList<QUrl> URLs() const;
};

} // namespace platform
