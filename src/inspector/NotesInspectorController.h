#pragma once

#include "controls/text/NotesTextView.h"
#include "inspector/InspectorModuleController.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QMetaObject>
#include <QPointer>
#include <QToolButton>

#include <memory>

namespace tavlocore {
class TXAsset;
class TXBaseFigure;
} // namespace tavlocore

namespace inspector {

inline constexpr char kNotesWindowIdentifier[] = "TavloNotes";
inline constexpr char kNotesWindowInsetDefault[] = "Notes Window Inset";
inline constexpr char kNotesWindowShowRulerDefault[] = "Notes Window Show Ruler";
inline constexpr char kNotesWindowForceLightModeDefault[] = "Notes Window Force Light Mode";
inline constexpr char kNotesWindowColorDefault[] = "Notes Window Color";
inline constexpr char kNotesFontDefault[] = "Notes Font";
inline constexpr char kNotesFontSizeDefault[] = "Notes Font Size";

// The note of the first inspected object (the asset's, or a figure's own
// when it shows none), edited in a floating tool window of the project window. One module serves every entry of the bar, so a
// project window has one notes window. The note goes back to its asset when
// the window stops being key, the application stops being active, the
// window closes, another asset comes to be shown, or the project saves;
// typing alone saves nothing.
class NotesInspectorController : public InspectorModuleController {
    Q_OBJECT
public:
    NotesInspectorController();
    ~NotesInspectorController() override;

    QString title() const override;
    void projectOpening() override;
    void refresh() override;
    // Forgets the asset without saving: an empty refresh came first.
    void deactivate() override;

    Q_INVOKABLE void toggleNotesWindow(QObject* sender);
    Q_INVOKABLE void showNotesWindow(QObject* sender);
    Q_INVOKABLE void hideNotesWindow(QObject* sender);
    Q_INVOKABLE bool isNotesWindowVisible() const;
    Q_INVOKABLE void saveNoteToInspectedAsset();
    // Whether the selection holds something with a note to show.
    Q_INVOKABLE bool hasInspectedAssets() const { return !filteredObjects().isEmpty(); }

    // The view's palette: light with the notes colour, or dark with the
    // window colour, or always light when the user asks for it.
    void appearanceChanged();

    QWidget* notesWindow() const { return m_notesWindow; }
    controls::NotesTextView* notesView() const { return m_notesView; }
    QToolButton* notesButton() const { return m_notesButton; }
    std::shared_ptr<tavlocore::TXAsset> inspectedAsset() const { return m_inspectedAsset; }
    // The figure shown when it has no asset and keeps its note itself.
    std::shared_ptr<tavlocore::TXBaseFigure> inspectedFigure() const { return m_inspectedFigure; }

    // The window's title for the asset; `figureText` names a figure's asset.
    static QString notesWindowTitle(const tavlocore::TXAsset* asset, const QString& figureText);
    // The title for a figure by its text.
    static QString figureNotesWindowTitle(const QString& figureText);
    // On one line, trimmed, and cut to 21 characters and "..." from 26 on.
    static QString shortenedFigureText(const QString& text);

protected:
    QWidget* loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeNotesWindow();
    // The window belongs to the project window and answers through its chain.
    void attachNotesWindowToProjectWindow();
    void setUpNotesView();
    void applyTextContainerInset();
    void windowDidResignKey();
    void willResignActive();
    void windowWillClose();
    void stopObservingApplicationState();
    // The note of what the window shows, as it stands in the model.
    tavlocore::TXAttributedString inspectedNote() const;

    QPointer<QToolButton> m_notesButton;
    QPointer<QWidget> m_notesWindow;
    QPointer<controls::NotesTextView> m_notesView;
    std::shared_ptr<tavlocore::TXAsset> m_inspectedAsset;
    // In place of the asset: a figure without one.
    std::shared_ptr<tavlocore::TXBaseFigure> m_inspectedFigure;
    // The note as the view held it right after loading or saving.
    tavlocore::TXAttributedString m_loadedNote;
    QMetaObject::Connection m_applicationStateConnection;
};

} // namespace inspector
