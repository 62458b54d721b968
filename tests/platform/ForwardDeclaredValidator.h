#pragma once

#include <QObject>

namespace platform {
class MenuItem;
}

// A receiver whose header, like most of the program's, only forward-declares
// the menu item it validates.
class ForwardDeclaredValidator : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void archive(QObject*) { ++archived; }
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem*) { return allowed; }

    bool allowed = false;
    int archived = 0;
};
