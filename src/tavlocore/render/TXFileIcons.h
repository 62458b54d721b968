#pragma once

#include <QImage>
#include <QString>

namespace tavlocore {

// The picture a file figure shows for its file's kind: the desktop icon
// theme's icon of the type its name gives, else the generic file icon we
// ship. Only the name is looked at, so painting never reads the file.
// Theme icons are looked up on the main thread and kept; another thread
// gets a kept one or the generic icon.
class TXFileIcons {
public:
    static TXFileIcons& shared();

    // `side` pixels square, at one of a few sizes at least as large.
    QImage iconForFileName(const QString& fileName, int side);
    QImage genericIcon(int side);

    // Forgets what was kept, as after a change of icon theme.
    void clear();

private:
    TXFileIcons() = default;
};

} // namespace tavlocore
