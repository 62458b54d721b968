// The flag placement a collection may impose on its items.
#include "tavlocore/collections/TXCollectionLayout.h"

#include "tavlocore/collections/TXLayoutSettings.h"
#include "tavlocore/figures/TXFlagLocation.h"

namespace tavlocore {

namespace {

// Keys every layout shares, kept clear of the kinds' own numbers.
constexpr int kForceFlagLocationKey = 200;
constexpr int kFlagLocationOverrideKey = 201;
constexpr int kCheckboxFlagOnLeftOverrideKey = 202;

} // namespace

// Looks at the kind only. The setters below do not ask it, so a table can carry a force flag and a
// location that are stored and undone like others; whoever places flags has to combine this answer
// with the force flag.
bool TXCollectionLayout::supportsUserOverrideFlagLocation() const
{
    switch (layoutKind()) {
    case TXCollectionLayoutKind::List:
    case TXCollectionLayoutKind::Mindmap:
    case TXCollectionLayoutKind::Stack:
    case TXCollectionLayoutKind::Kanban:
    case TXCollectionLayoutKind::IndexCard:
    case TXCollectionLayoutKind::Album:
        return true;
    // Unknown, Table, Matrix, Composition and Pinboard end here, and so does a kind added later
    // until it gets a case above.
    default:
        // Grids keep each cell's own; free and composed boards place their
        // items one by one.
        return false;
    }
}

// Independent of the override rule: a list answers true to both, a table only to this one.
bool TXCollectionLayout::doesRestrictEnclosingAdornments() const
{
    return layoutKind() == TXCollectionLayoutKind::List || layoutKind() == TXCollectionLayoutKind::Table;
}

void TXCollectionLayout::setForceFlagLocationForContainedFigures(bool force)
{
    // The setter hands itself over as the undo action, so undoing calls it with the old value and
    // passes the same checks. An equal value stops in changeValue, with no undo step and no new
    // layout.
    changeValue(m_forceFlagLocation, force, &TXCollectionLayout::setForceFlagLocationForContainedFigures);
}

void TXCollectionLayout::setFlagLocationForContainedFiguresOverride(int location)
{
    // Checked before changeValue, so a refused code leaves no undo step behind.
    if (!isFlagLocation(location))
        return;
    changeValue(m_flagLocationOverride, location, &TXCollectionLayout::setFlagLocationForContainedFiguresOverride);
}

void TXCollectionLayout::setCheckboxFlagOnLeftForContainedFiguresOverride(bool onLeft)
{
    changeValue(m_checkboxFlagOnLeftOverride, onLeft,
                &TXCollectionLayout::setCheckboxFlagOnLeftForContainedFiguresOverride);
}

void TXCollectionLayout::writeAdornmentSettings(QCborMap& settings) const
{
    // The last argument is the default, and it has to match the one in readAdornmentSettings: an
    // absent key is read back as that default.
    layoutsettings::putBool(settings, kForceFlagLocationKey, m_forceFlagLocation, false);
    layoutsettings::putInteger(settings, kFlagLocationOverrideKey, m_flagLocationOverride, kTXDefaultFlagLocation);
    layoutsettings::putBool(settings, kCheckboxFlagOnLeftOverrideKey, m_checkboxFlagOnLeftOverride, true);
}

void TXCollectionLayout::readAdornmentSettings(const QCborMap& settings)
{
    // Assigns the fields directly, since going through the setters would register undo steps while
    // stored settings are being read.
    m_forceFlagLocation = layoutsettings::readBool(settings, kForceFlagLocationKey, false);
    const int location = layoutsettings::readInteger(settings, kFlagLocationOverrideKey, kTXDefaultFlagLocation, 0,
                                                     1 << 20);
    // A number inside the range can still be no place, so it is tested again; here the default
    // replaces it, where the setter would keep the current value.
    m_flagLocationOverride = isFlagLocation(location) ? location : kTXDefaultFlagLocation;
    m_checkboxFlagOnLeftOverride = layoutsettings::readBool(settings, kCheckboxFlagOnLeftOverrideKey, true);
}

} // namespace tavlocore
