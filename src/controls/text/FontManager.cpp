/*
 * Turns choices in the font panel and the bold and italic commands into a pending change, and lets
 * the receiving text apply it to its own fonts. A panel choice is compared with the font last
 * shown, the differences are stored in m_change, and `changeFont:` is sent; a trait command calls
 * changeFont() on the text view directly. The receiver has to call convertFont() during that call,
 * because the pending change is emptied right after it.
 */
#include "controls/text/FontManager.h"

#include "controls/text/HVTextView.h"
#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Responder.h"
#include "platform/UserDefaults.h"
#include "tavlocore/text/TXFontFaces.h"

#include <QApplication>
#include <QFontDialog>

namespace controls {

namespace {

int traitOfSender(const QObject* sender)
{
    // Other senders give the tag as a property. A null sender or a missing property yields 0,
    // which names no trait.
    if (const auto* item = qobject_cast<const platform::MenuItem*>(sender))
        return item->tag();
    return sender ? sender->property("tag").toInt() : 0;
}

} // namespace

FontManager::FontManager()
{
    // When the focus leaves the application `now` is null and the last window is kept. The
    // connection needs qApp, so the manager can first be asked for once the application object
    // exists.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now)
            rememberWindow(now->window());
    });
}

FontManager* FontManager::sharedFontManager()
{
    // Lives as long as the application.
    static auto* manager = new FontManager;
    return manager;
}

void FontManager::rememberWindow(QWidget* window)
{
    // The panel itself is left out; otherwise clicking into it would make it the target of its own
    // changes.
    if (window && window != m_panel)
        m_window = window;
}

void FontManager::orderFrontFontPanel(QObject*)
{
    rememberWindow(QApplication::activeWindow());
    if (!m_panel) {
        m_panel = new QFontDialog;
        // Closing only hides the panel, so it comes back with the font it last showed.
        m_panel->setAttribute(Qt::WA_DeleteOnClose, false);
        m_panel->setWindowFlag(Qt::Tool);
        m_panel->setWindowTitle(platform::localizedString("Fonts"));
        // A panel: no OK or Cancel, every change applies at once.
        m_panel->setOption(QFontDialog::NoButtons);
        m_settingPanelFont = true;
        m_panel->setCurrentFont(QApplication::font());
        m_settingPanelFont = false;
        // Read back from the panel, so that the first comparison is with what the panel really
        // holds.
        m_shown = m_panel->currentFont();
        connect(m_panel, &QFontDialog::currentFontChanged, this, &FontManager::panelFontChanged);
    }
    m_panel->show();
    m_panel->raise();
}

void FontManager::panelFontChanged(const QFont& font)
{
    if (m_settingPanelFont)
        return;
    // Only differences are recorded: going from 12 to 14 points sets the size alone, and text in
    // several families keeps each of them.
    Change change;
    if (font.family() != m_shown.family()) {
        change.family = font.family();
        noteRecentlyUsedFontFamily(font.family());
    }
    // pointSizeF() is -1 for a font sized in pixels, which is no size to pass on.
    if (font.pointSizeF() > 0 && font.pointSizeF() != m_shown.pointSizeF())
        change.pointSize = font.pointSizeF();
    if (font.weight() != m_shown.weight())
        change.weight = font.weight();
    if (font.italic() != m_shown.italic())
        change.italic = font.italic();
    if (font.underline() != m_shown.underline())
        change.underline = font.underline();
    if (font.strikeOut() != m_shown.strikeOut())
        change.strikeOut = font.strikeOut();
    // Updated even when there is no target, so the next change is measured from what the panel
    // shows now.
    m_shown = font;
    m_change = change;
    if (QObject* target = changeTarget())
        platform::sendActionFromResponder(QStringLiteral("changeFont:"), nullptr, this, target);
    m_change = Change();
}

QObject* FontManager::changeTarget() const
{
    if (!m_window)
        return nullptr;
    // A window remembers its focus widget while another window is active, so the text is still
    // found while the user works in the panel.
    if (QWidget* focus = m_window->focusWidget())
        return focus;
    return m_window;
}

std::optional<QFont> FontManager::convertFont(const QFont& font) const
{
    QFont converted = font;
    if (m_change.family)
        converted.setFamily(*m_change.family);
    if (m_change.pointSize)
        converted.setPointSizeF(*m_change.pointSize);
    if (m_change.weight)
        converted.setWeight(QFont::Weight(*m_change.weight));
    if (m_change.italic)
        converted.setItalic(*m_change.italic);
    if (m_change.underline)
        converted.setUnderline(*m_change.underline);
    if (m_change.strikeOut)
        converted.setStrikeOut(*m_change.strikeOut);
    // Nothing is returned when the font already has the wanted values or no change is pending, so
    // the caller can tell that there is nothing to replace.
    if (converted == font)
        return std::nullopt;
    return converted;
}

QList<FontMember> FontManager::availableMembersOfFontFamily(const QString& family) const
{
    QList<FontMember> members;
    for (const tavlocore::TXFontFace& face : tavlocore::fontFacesOfFamily(family)) {
        // The traits are combined as bits: an italic face of weight 600 gets 1 + 2 = 3, an upright
        // one of 500 gets 0.
        int traits = face.italic ? kItalicTrait : 0;
        if (face.weight >= 600)
            traits |= kBoldTrait;
        members.append(FontMember{face.postScriptName, face.styleName, face.weight, traits});
    }
    return members;
}

QStringList FontManager::favoriteFontFamilies()
{
    return platform::UserDefaults::standardUserDefaults().stringArrayForKey(
        QLatin1String(kFavoriteFontFamiliesDefault));
}

QStringList FontManager::recentlyUsedFontFamilies()
{
    // Cut on reading too, as the stored list could be longer than the limit.
    return platform::UserDefaults::standardUserDefaults()
        .stringArrayForKey(QLatin1String(kRecentlyUsedFontFamiliesDefault))
        .mid(0, kMaximumRecentFontFamilies);
}

void FontManager::noteRecentlyUsedFontFamily(const QString& family)
{
    if (family.isEmpty())
        return;
    QStringList families = recentlyUsedFontFamilies();
    // Removed before it is put in front, so a family is listed once: noting C in A, B, C gives C,
    // A, B. With ten others already stored, the oldest drops out.
    families.removeAll(family);
    families.prepend(family);
    platform::UserDefaults::standardUserDefaults().setObjectForKey(
        families.mid(0, kMaximumRecentFontFamilies), QLatin1String(kRecentlyUsedFontFamiliesDefault));
}

void FontManager::addFontTrait(QObject* sender)
{
    sendTraitChange(sender, true);
}

void FontManager::removeFontTrait(QObject* sender)
{
    sendTraitChange(sender, false);
}

void FontManager::sendTraitChange(QObject* sender, bool add)
{
    const int trait = traitOfSender(sender);
    Change change;
    // Both bits may be set, so a tag of 3 changes weight and slant together. Removing bold sets
    // the normal weight, whatever the weight was before.
    if (trait & kBoldTrait)
        change.weight = add ? QFont::Bold : QFont::Normal;
    if (trait & kItalicTrait)
        change.italic = add;
    if (!change.weight && !change.italic)
        return;
    // Only text being edited converts here; figures take the trait from
    // whoever sent it.
    auto* textView = qobject_cast<HVTextView*>(platform::firstResponder());
    if (!textView)
        return;
    m_change = change;
    textView->changeFont(this);
    m_change = Change();
}

} // namespace controls
