#pragma once

#include <QString>

namespace tavlocore {

// The ties of a figure to other figures: the master figure it is an instance
// of, the principal figure it is a synced instance of, the leader it follows
// and the bundle it belongs to. A value; figures keep one only once a tie is
// set.
struct TXFigureLinks {
    // Instance of a figure of a master idea space or master stencil.
    QString masterAssetUUID;
    QString masterFigureUUID;
    // The position no longer follows the master figure.
    bool overrideMasterOrigin = false;
    // A digest of what the figure last took from its master figure or
    // principal: a source unchanged since leaves the figure's own edits alone.
    QString syncDigest;
    // Synced instance of another asset figure of the project.
    QString principalFigureUUID;
    QString leadingFigureUUID;
    QString figureBundleUUID;

    bool isDefault() const { return *this == TXFigureLinks(); }
    // A leader or a bundle.
    bool hasTies() const;
    bool operator==(const TXFigureLinks&) const = default;
};

} // namespace tavlocore
