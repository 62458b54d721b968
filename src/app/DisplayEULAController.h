#pragma once

#include <QDialog>
#include <QPointer>

#include <QPushButton>

#include "app/HTMLPageView.h"

namespace app {

// The user agreement, asked for before anything else at launch, in a
// window that only its Agree and Disagree buttons end: it has no close
// button, and Escape and closing requests are refused.
class DisplayEULAController : public QDialog {
    Q_OBJECT
public:
    // Shows the agreement modally; true when the user agrees.
    static bool userAgreesToEULA();

    DisplayEULAController();

    Q_INVOKABLE void agree(QObject* sender);
    Q_INVOKABLE void disagree(QObject* sender);

    HTMLPageView* agreementWebview() const { return m_agreementWebview; }
    QPushButton* agreeButton() const { return m_agreeButton; }
    QPushButton* disagreeButton() const { return m_disagreeButton; }

protected:
    void windowDidLoad();
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<HTMLPageView> m_agreementWebview;
    QPointer<QPushButton> m_agreeButton;
    QPointer<QPushButton> m_disagreeButton;
};

} // namespace app
