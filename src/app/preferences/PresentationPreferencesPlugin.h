#pragma once

#include "app/preferences/HVPreferencesModule.h"
#include "controls/colour/ColorWell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>

namespace app::preferences {

// The Presentation pane: how presentation mode starts, where it shows,
// when it ends, the glow colour and the default transition between slides.
// Each control stores its value the moment it changes.
class PresentationPreferencesPlugin : public HVPreferencesModule {
    Q_OBJECT
public:
    // The pop-up's item data: the tag (transition type) and the represented
    // object (transition name).
    static constexpr int kTagRole = Qt::UserRole;
    static constexpr int kRepresentedObjectRole = Qt::UserRole + 1;

    QString title() const override;
    void showHelp() override;

    Q_INVOKABLE void takeInitialScaleModeFrom(QObject* sender);
    Q_INVOKABLE void takeDisplayPreferenceFrom(QObject* sender);
    Q_INVOKABLE void takeDisplayWindowPreferenceFrom(QObject* sender);
    Q_INVOKABLE void takeExitOnEndFrom(QObject* sender);
    Q_INVOKABLE void takeUseMinimumBoundsFrom(QObject* sender);
    Q_INVOKABLE void takeGlowColorFrom(QObject* sender);
    Q_INVOKABLE void takeTransitionFrom(QObject* sender);

    QCheckBox* scaleCheckbox() const { return m_scaleCheckbox; }
    QCheckBox* displayCheckbox() const { return m_displayCheckbox; }
    QCheckBox* displayWindowCheckbox() const { return m_displayWindowCheckbox; }
    QCheckBox* exitOnEndCheckbox() const { return m_exitOnEndCheckbox; }
    QCheckBox* useMinimumBoundsCheckbox() const { return m_useMinimumBoundsCheckbox; }
    controls::ColorWell* glowColorWell() const { return m_glowColorWell; }
    QComboBox* transitionsPopUp() const { return m_transitionsPopUp; }

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;

private:
    void fillTransitionsPopUp();

    QPointer<QCheckBox> m_scaleCheckbox;
    QPointer<QCheckBox> m_displayCheckbox;
    QPointer<QCheckBox> m_displayWindowCheckbox;
    QPointer<QCheckBox> m_exitOnEndCheckbox;
    QPointer<QCheckBox> m_useMinimumBoundsCheckbox;
    QPointer<controls::ColorWell> m_glowColorWell;
    QPointer<QComboBox> m_transitionsPopUp;
};

} // namespace app::preferences
