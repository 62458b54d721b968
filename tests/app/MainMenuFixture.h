#pragma once

// The application delegate with its main menu, set up as the running
// application's, and a key window with a text field for what the menu types.
#include "app/AppDelegate.h"
#include "app/MainMenu.h"
#include "platform/Responder.h"
#include "platform/UserDefaults.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace tavlo::test {

class MainMenuFixture : public testing::Test {
protected:
    void SetUp() override
    {
        tavlocore::TXPreferences::registerDefaults();
        platform::setApplicationDelegate(&delegate);
        menu = std::make_unique<app::MainMenu>(&delegate);
        app::MainMenu::setMainMenu(menu.get());
    }

    void TearDown() override
    {
        app::MainMenu::setMainMenu(nullptr);
        menu.reset();
        platform::setApplicationDelegate(nullptr);
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    QMenu* insertMenu() const { return menu->submenuOfItemWithTag(app::kMainMenuInsertTag); }

    // A text field holding the text, with the focus in the key window.
    QLineEdit* focusedField(const QString& text = QString())
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        auto* field = new QLineEdit(text, window.get());
        layout->addWidget(field);
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        field->setFocus();
        QApplication::processEvents();
        return field;
    }

    app::AppDelegate delegate;
    std::unique_ptr<app::MainMenu> menu;
    std::unique_ptr<QWidget> window;
};

} // namespace tavlo::test
