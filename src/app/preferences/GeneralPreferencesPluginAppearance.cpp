/*
 * Builds the appearance rows of the general preferences and carries the choices made there into
 * the theme manager and the user defaults. The first pop-up picks a light or dark mode or a stored
 * theme; the second picks one element of the current theme, which decides the editor shown beside
 * it. The handlers get the sending control as an argument, so a pop-up and its stepper can share
 * one method. The widgets must exist before the fill methods run, and m_appearanceThemes must
 * match the rows of the appearance pop-up, since a row number is the index into it.
 */
#include "app/preferences/GeneralPreferencesPlugin.h"

#include "controls/colour/ColorWell.h"
#include "hvcore/ColorConversions.h"
#include "hvcore/ColorStrings.h"
#include "hvcore/TextHelpers.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QStandardItemModel>

namespace app::preferences {

namespace {

const QString kTitleKey = QStringLiteral("title");
const QString kIsUntitledKey = QStringLiteral("isUntitled");
// Qt::UserRole itself is taken by the appearance name that addItem() stores as item data, so the
// tag needs a role of its own.
constexpr int kTagRole = Qt::UserRole + 1;
constexpr int kPersonalThemeTag = 2;
constexpr int kBundledThemeTag = 1;

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// False also for an index outside the list, where the model has no item. Separators put in with
// insertSeparator() count as disabled, which lets the steppers recognise them.
bool isItemEnabled(const QComboBox* popUp, int index)
{
    const auto* model = qobject_cast<const QStandardItemModel*>(popUp->model());
    const QStandardItem* item = model ? model->item(index) : nullptr;
    return item && item->isEnabled();
}

// Adds the menu's entries: separators and section headers become items
// that cannot be chosen.
void fillPopUpFromMenu(QComboBox* popUp, const QMenu* menu)
{
    popUp->clear();
    if (!menu)
        return;
    // A QComboBox has a QStandardItemModel unless it is given another model. With another one the
    // entries would still be added, but headers could not be disabled.
    auto* model = qobject_cast<QStandardItemModel*>(popUp->model());
    for (const QAction* entry : menu->actions()) {
        // QMenu::addSection() makes a separator action that has a text, so the empty text is what
        // tells a plain line from a header.
        if (entry->isSeparator() && entry->text().isEmpty()) {
            popUp->insertSeparator(popUp->count());
            continue;
        }
        popUp->addItem(entry->text());
        QStandardItem* item = model ? model->item(popUp->count() - 1) : nullptr;
        if (item && entry->isSeparator()) {
            // A section header.
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
        }
        if (item && (!entry->isEnabled() || entry->isSeparator()))
            item->setEnabled(false);
    }
}

bool isDarkElement(const QString& element)
{
    return element.startsWith(QLatin1String("dark"));
}

bool isFontSizeElement(const QString& element)
{
    return element.startsWith(QLatin1String("fontSize"));
}

// Size elements start with "font" as well, so they have to be ruled out first: "fontSizeX" is a
// size element, "fontX" a font element.
bool isFontElement(const QString& element)
{
    return !isFontSizeElement(element) && element.startsWith(QLatin1String("font"));
}

} // namespace

// The list is built at the first call and lives until the program ends, so the returned reference
// stays valid. The names are not checked here; buildFontMenus() drops those that are not
// installed.
const QStringList& GeneralPreferencesPlugin::recommendedFonts()
{
    static const QStringList fonts{
        QStringLiteral("American Typewriter"), QStringLiteral("Apple Chancery"), QStringLiteral("Avenir"),
        QStringLiteral("Chalkboard"),          QStringLiteral("Courier New"),    QStringLiteral("Futura"),
        QStringLiteral("Menlo"),               QStringLiteral("Monaco"),         QStringLiteral("Noteworthy"),
        QStringLiteral("Papyrus")};
    return fonts;
}

QWidget* GeneralPreferencesPlugin::makeAppearanceSection(QWidget* parent)
{
    auto* section = new QWidget(parent);
    auto* grid = new QGridLayout(section);
    grid->setContentsMargins(0, 0, 0, 0);

    grid->addWidget(new QLabel(platform::localizedString("Appearance:"), section), 0, 0, Qt::AlignRight);
    auto* appearanceRow = new QHBoxLayout;
    m_appearancePopUp = new QComboBox(section);
    m_appearancePopUp->setObjectName(QStringLiteral("appearancePopUp"));
    m_appearancePopUp->setMinimumWidth(220);
    // The signal activated() comes from the user's choice and not from setCurrentIndex(), so
    // filling the pop-up in code does not switch the theme.
    connect(m_appearancePopUp, &QComboBox::activated, this, [this] { takeAppearanceFrom(m_appearancePopUp); });
    // A value of 1 is the up arrow, -1 the down arrow; each step sets it back to 0.
    m_appearanceStepper = makeStepper(section, QStringLiteral("appearanceStepper"), -1, 1);
    connect(m_appearanceStepper, &QSpinBox::valueChanged, this, [this](int value) {
        if (value != 0)
            takeAppearanceFrom(m_appearanceStepper);
    });
    appearanceRow->addWidget(m_appearancePopUp);
    appearanceRow->addWidget(m_appearanceStepper);
    appearanceRow->addStretch(1);
    grid->addLayout(appearanceRow, 0, 1);

    grid->addWidget(new QLabel(platform::localizedString("Theme element:"), section), 1, 0, Qt::AlignRight);
    auto* editorRow = new QHBoxLayout;
    m_themeElementPopUp = new QComboBox(section);
    m_themeElementPopUp->setObjectName(QStringLiteral("themeElementPopUp"));
    connect(m_themeElementPopUp, &QComboBox::activated, this, [this] { takeThemeElementFrom(m_themeElementPopUp); });
    editorRow->addWidget(m_themeElementPopUp);

    m_themeColorWell = new controls::ColorWell(section);
    m_themeColorWell->setObjectName(QStringLiteral("themeColorWell"));
    connect(m_themeColorWell, &controls::ColorWell::colorChanged, this,
            [this] { takeThemeElementValueChangeFrom(m_themeColorWell); });
    editorRow->addWidget(m_themeColorWell);

    m_themeCheckbox = new QCheckBox(platform::localizedString("Dark mode"), section);
    m_themeCheckbox->setObjectName(QStringLiteral("themeCheckbox"));
    // As clicked() is not sent by setCheckState(), showing an element's state in
    // takeThemeElementFrom() does not count as an edit.
    connect(m_themeCheckbox, &QCheckBox::clicked, this, [this] { takeThemeElementValueChangeFrom(m_themeCheckbox); });
    editorRow->addWidget(m_themeCheckbox);

    m_themeChoicesPopUp = new QComboBox(section);
    m_themeChoicesPopUp->setObjectName(QStringLiteral("themeChoicesPopUp"));
    m_themeChoicesPopUp->setMinimumWidth(160);
    connect(m_themeChoicesPopUp, &QComboBox::activated, this,
            [this] { takeThemeElementValueChangeFrom(m_themeChoicesPopUp); });
    editorRow->addWidget(m_themeChoicesPopUp);
    m_themeChoicesStepper = makeStepper(section, QStringLiteral("themeChoicesStepper"), -1, 1);
    connect(m_themeChoicesStepper, &QSpinBox::valueChanged, this, [this](int value) {
        if (value != 0)
            takeThemeElementValueChangeFrom(m_themeChoicesStepper);
    });
    editorRow->addWidget(m_themeChoicesStepper);
    editorRow->addStretch(1);
    grid->addLayout(editorRow, 1, 1);

    auto* buttons = new QHBoxLayout;
    m_themeSaveButton = new QPushButton(platform::localizedString("Save Theme…"), section);
    m_themeSaveButton->setObjectName(QStringLiteral("themeSaveButton"));
    connect(m_themeSaveButton, &QPushButton::clicked, this, [this] { saveTheme(m_themeSaveButton); });
    m_themeDeleteButton = new QPushButton(platform::localizedString("Delete Theme…"), section);
    m_themeDeleteButton->setObjectName(QStringLiteral("themeDeleteButton"));
    connect(m_themeDeleteButton, &QPushButton::clicked, this, [this] { deleteTheme(m_themeDeleteButton); });
    buttons->addWidget(m_themeSaveButton);
    buttons->addWidget(m_themeDeleteButton);
    buttons->addStretch(1);
    grid->addLayout(buttons, 2, 1);
    grid->setColumnStretch(1, 1);
    return section;
}

// Builds the two menus that showChoicesMenu() copies into the choices pop-up. Sizes run from 11 to
// the stored maximum: with the fallback of 16 that makes six entries, and a maximum below 11
// leaves the menu empty. The limit of 999 keeps a huge stored number from filling the menu.
void GeneralPreferencesPlugin::buildFontMenus()
{
    m_fontSizeMenu = std::make_unique<QMenu>();
    const qint64 largest = defaults().integerForKeyWithDefault(kThemeOrganizerMaxFontSizeKey, 16);
    for (qint64 size = 11; size <= largest && size <= 999; ++size)
        m_fontSizeMenu->addAction(QString::number(size));

    m_fontMenu = std::make_unique<QMenu>();
    const QStringList families = QFontDatabase::families();
    if (defaults().boolForKeyWithDefault(kThemesShowRecommendedFontsKey, true)) {
        // A recommended font that is installed appears here and again in the full list below.
        // Looking it up by text finds the first match, so the pop-up then shows the upper one.
        m_fontMenu->addSection(platform::localizedString("Recommended"));
        // The same localized word is looked up in takeThemeElementFrom() and compared in
        // takeThemeElementValueChangeFrom(), so all of these places need the same key.
        m_fontMenu->addAction(platform::localizedString("Default"));
        for (const QString& font : recommendedFonts())
            if (families.contains(font))
                m_fontMenu->addAction(font);
    } else {
        m_fontMenu->addAction(platform::localizedString("Default"));
    }
    m_fontMenu->addSeparator();
    // Private families are ones the system keeps for itself and does not want offered to users.
    for (const QString& family : families)
        if (!QFontDatabase::isPrivateFamily(family))
            m_fontMenu->addAction(family);
}

void GeneralPreferencesPlugin::fillThemeElementPopUp()
{
    m_themeElementPopUp->clear();
    for (const QString& element : themeManager().themeElements())
        m_themeElementPopUp->addItem(element, element);
    // Qt makes the first item added to an empty pop-up current. Clearing that means no element is
    // selected, and no editor shown, until the user picks one.
    m_themeElementPopUp->setCurrentIndex(-1);
}

// Gives a null theme for the rows of the modes, for separators and for an index outside the list,
// -1 included. The sign is tested before the cast, which would turn -1 into a huge number.
Theme GeneralPreferencesPlugin::themeAtAppearanceIndex(int index) const
{
    return index >= 0 && size_t(index) < m_appearanceThemes.size() ? m_appearanceThemes[size_t(index)] : Theme();
}

QString GeneralPreferencesPlugin::selectedThemeElement() const
{
    return m_themeElementPopUp->currentIndex() < 0 ? QString() : m_themeElementPopUp->currentData().toString();
}

// Rebuilds the pop-up and its list of themes together, then selects the row that fits the current
// state. It has to run again after a theme is saved or deleted, because the rows are a snapshot of
// the manager's lists.
void GeneralPreferencesPlugin::fillAppearanceThemes()
{
    ThemeManager& manager = themeManager();
    m_appearancePopUp->clear();
    m_appearanceThemes.clear();
    // Resizing to the pop-up's count after each addition keeps theme and row at the same index.
    // With two personal themes the modes are rows 0 to 2, the separator is row 3 and the themes
    // are rows 4 and 5.
    auto add = [&](const QString& title, const QVariant& appearance, int tag, const Theme& theme) {
        m_appearancePopUp->addItem(title, appearance);
        m_appearancePopUp->setItemData(m_appearancePopUp->count() - 1, tag, kTagRole);
        m_appearanceThemes.resize(size_t(m_appearancePopUp->count()));
        m_appearanceThemes.back() = theme;
    };
    // A separator takes up a row too, so it gets a null theme; without it the themes below would
    // be off by one.
    auto addSeparator = [&] {
        m_appearancePopUp->insertSeparator(m_appearancePopUp->count());
        m_appearanceThemes.resize(size_t(m_appearancePopUp->count()));
    };
    // No appearance name marks the automatic choice; takeAppearanceFrom() recognises it by the
    // empty text.
    add(platform::localizedString("Automatic"), QVariant(), 0, nullptr);
    add(platform::localizedString("Light mode"), kAppearanceNameAqua, 0, nullptr);
    add(platform::localizedString("Dark mode"), kAppearanceNameDarkAqua, 0, nullptr);
    const auto addThemes = [&](const ThemeList& themes, int tag) {
        // An empty list must not leave a separator with nothing under it.
        if (themes.empty())
            return;
        addSeparator();
        for (const Theme& theme : themes)
            add(theme->value(kTitleKey).toString(), QVariant(), tag, theme);
    };
    addThemes(manager.personalThemes(), kPersonalThemeTag);
    addThemes(manager.bundledThemes(), kBundledThemeTag);

    int selected = -1;
    // Themes are compared by identity, not by title or content. An edited, untitled copy matches
    // no row, so selected stays at -1 and the pop-up shows no choice.
    if (const Theme current = manager.currentTheme()) {
        for (size_t index = 0; index < m_appearanceThemes.size(); ++index)
            if (m_appearanceThemes[index] == current)
                selected = int(index);
    } else {
        const QString appearance = defaults().stringForKey(kAppearanceDefaultsKey);
        // Without a theme, rows 1 and 2 are compared with the stored name. The dark name gives 2;
        // a missing or unknown name stays at 0, the automatic row.
        selected = 0;
        for (int index = 1; index < 3; ++index)
            if (m_appearancePopUp->itemData(index).toString() == appearance)
                selected = index;
    }
    m_appearancePopUp->setCurrentIndex(selected);
    takeThemeElementFrom(m_themeElementPopUp);
    refreshThemeButtons();
}

// Save and Delete are visible while any theme is current, but Delete also needs a selected row.
// After an edit the selection is -1, so Delete stays visible and is disabled.
void GeneralPreferencesPlugin::refreshThemeButtons()
{
    const bool editing = themeManager().currentTheme() != nullptr;
    m_themeSaveButton->setVisible(editing);
    m_themeDeleteButton->setVisible(editing);
    // Only a personal theme can go.
    const int selected = m_appearancePopUp->currentIndex();
    m_themeDeleteButton->setEnabled(selected >= 0 && themeAtAppearanceIndex(selected)
                                    && m_appearancePopUp->itemData(selected, kTagRole).toInt() == kPersonalThemeTag);
}

// A step first moves the pop-up's selection and then falls through to the code for a direct
// choice, so both ways apply a row alike.
void GeneralPreferencesPlugin::takeAppearanceFrom(QObject* sender)
{
    if (sender == m_appearanceStepper) {
        // The value is read before the reset. The signal is blocked so that the reset does not
        // call this method again.
        const int value = m_appearanceStepper->value();
        {
            const QSignalBlocker quiet(m_appearanceStepper);
            m_appearanceStepper->setValue(0);
        }
        // Down steps to the next item, up to the previous; separators are
        // stepped over; at either end nothing moves.
        const int step = value < 0 ? 1 : -1;
        // From dark mode in row 2, a step down meets the separator in row 3 and lands on 4. With
        // no selection, down goes from -1 to row 0, while up gives -2 and changes nothing.
        int index = m_appearancePopUp->currentIndex() + step;
        while (index >= 0 && index < m_appearancePopUp->count() && !isItemEnabled(m_appearancePopUp, index))
            index += step;
        if (value != 0 && index >= 0 && index < m_appearancePopUp->count())
            m_appearancePopUp->setCurrentIndex(index);
    }
    const int selected = m_appearancePopUp->currentIndex();
    if (selected < 0)
        return;
    ThemeManager& manager = themeManager();
    // The theme is asked for first because theme rows have no appearance name either and would
    // otherwise be taken for the automatic row.
    if (const Theme theme = themeAtAppearanceIndex(selected)) {
        manager.switchToTheme(theme);
    } else if (const QString appearance = m_appearancePopUp->itemData(selected).toString(); appearance.isEmpty()) {
        // The defaults are changed before the switch, here and in the next branch, so whatever
        // reads them during the switch finds the new choice.
        defaults().removeObjectForKey(kAppearanceDefaultsKey);
        defaults().removeObjectForKey(kAppearanceThemeDefaultsKey);
        manager.switchToTheme(nullptr);
    } else {
        defaults().setObjectForKey(appearance, kAppearanceDefaultsKey);
        manager.switchToTheme(nullptr);
    }
    // The editor still shows a value of the previous theme. With the element deselected, the next
    // call does no more than hide the editors.
    m_themeElementPopUp->setCurrentIndex(-1);
    takeThemeElementFrom(m_themeElementPopUp);
    refreshThemeButtons();
}

void GeneralPreferencesPlugin::hideThemeEditors()
{
    m_themeColorWell->hide();
    m_themeCheckbox->hide();
    m_themeChoicesPopUp->hide();
    m_themeChoicesStepper->hide();
}

// Copies the menu's entries with signals blocked, as filling changes the current index. Callers
// set the index afterwards, because filling leaves the first entry selected.
void GeneralPreferencesPlugin::showChoicesMenu(QMenu* menu)
{
    const QSignalBlocker quiet(m_themeChoicesPopUp);
    fillPopUpFromMenu(m_themeChoicesPopUp, menu);
    m_themeChoicesPopUp->show();
    m_themeChoicesStepper->show();
}

// Shows the editor that suits the selected element, with its present value. All editors are hidden
// first, so one left from another kind of element cannot remain.
void GeneralPreferencesPlugin::takeThemeElementFrom(QObject*)
{
    hideThemeEditors();
    const QString element = selectedThemeElement();
    if (element.isEmpty())
        return;
    ThemeManager& manager = themeManager();
    const Theme current = manager.currentTheme();
    // Invalid when there is no current theme or the theme does not set this element; the branches
    // below turn that into their own empty state.
    const QVariant own = current ? current->value(element) : QVariant();
    if (isDarkElement(element)) {
        m_themeCheckbox->setText(platform::localizedString("Dark mode"));
        m_themeCheckbox->setCheckState(
            manager.stringForElementInherit(element, true).toString() == kAppearanceNameDarkAqua ? Qt::Checked
                                                                                                   : Qt::Unchecked);
        m_themeCheckbox->show();
    } else if (isFontSizeElement(element)) {
        showChoicesMenu(m_fontSizeMenu.get());
        // A missing size converts to 0, which the menu does not hold, so nothing is selected. A
        // size of 14 is found at index 3, after 11, 12 and 13.
        m_themeChoicesPopUp->setCurrentIndex(m_themeChoicesPopUp->findText(QString::number(own.toLongLong())));
    } else if (isFontElement(element)) {
        showChoicesMenu(m_fontMenu.get());
        // A theme that sets no font shows the default entry, the counterpart of removing the key
        // when that entry is chosen.
        const QString font = own.isValid() ? own.toString() : platform::localizedString("Default");
        m_themeChoicesPopUp->setCurrentIndex(m_themeChoicesPopUp->findText(font));
    } else {
        // A value that is missing, not a string or not readable as a color shows as transparent.
        // Choosing a clear color in turn removes the element from the theme.
        const QColor color = own.typeId() == QMetaType::QString ? hvcore::colorForString(own.toString()) : QColor();
        m_themeColorWell->setColor(color.isValid() ? color : QColor(Qt::transparent));
        m_themeColorWell->show();
    }
}

// Makes sure an untitled theme is current, then writes the sender's value into it under the
// selected element. Branches that change the map call refresh() on the manager afterwards; the
// early returns change no element and skip it.
void GeneralPreferencesPlugin::takeThemeElementValueChangeFrom(QObject* sender)
{
    ThemeManager& manager = themeManager();
    // The edited copy has no row in the pop-up, and a row left selected would let Delete act on
    // the theme it was copied from.
    m_appearancePopUp->setCurrentIndex(-1);
    // Edits go to an untitled copy; the theme in the lists stays as it was.
    Theme current = manager.currentTheme();
    // The copy is made at the first edit. Later edits find the mark and go on in the same map;
    // without any theme the copy starts empty.
    if (!current || !current->contains(kIsUntitledKey)) {
        current = std::make_shared<QVariantMap>(current ? *current : QVariantMap());
        current->insert(kIsUntitledKey, true);
        manager.setCurrentTheme(current);
    }
    const QString element = selectedThemeElement();
    if (element.isEmpty()) {
        refreshThemeButtons();
        return;
    }

    if (sender == m_themeChoicesStepper) {
        const bool fontSize = isFontSizeElement(element);
        if (!fontSize && !isFontElement(element)) {
            refreshThemeButtons();
            return;
        }
        const int value = m_themeChoicesStepper->value();
        {
            const QSignalBlocker quiet(m_themeChoicesStepper);
            m_themeChoicesStepper->setValue(0);
        }
        // Sizes grow with the up arrow; the font list reads top down.
        const int step = fontSize ? (value < 0 ? -1 : 1) : (value > 0 ? -1 : 1);
        // At size 12, index 1, the up arrow moves to index 2, which is 13. In the font list the up
        // arrow goes from index 5 to 4.
        const int index = m_themeChoicesPopUp->currentIndex();
        const int moved = index + step;
        if (value == 0 || moved < 0 || moved >= m_themeChoicesPopUp->count()
            || !isItemEnabled(m_themeChoicesPopUp, moved)) {
            refreshThemeButtons();
            return;
        }
        m_themeChoicesPopUp->setCurrentIndex(moved);
        // Moving the selection in code sends no activated(), so the new entry is stored by calling
        // this method as the pop-up would. That call finds the untitled copy already in place.
        takeThemeElementValueChangeFrom(m_themeChoicesPopUp);
        return;
    }

    if (sender == m_themeChoicesPopUp) {
        // Sizes are stored as numbers and fonts as names. The default entry has to be tested
        // before the general font case, or its localized word would be stored as a font name.
        const QString title = m_themeChoicesPopUp->currentText();
        if (isFontSizeElement(element) && m_themeChoicesPopUp->currentIndex() >= 0)
            current->insert(element, title.toLongLong());
        else if (isFontElement(element) && title == platform::localizedString("Default"))
            current->remove(element);
        else if (isFontElement(element) && m_themeChoicesPopUp->currentIndex() >= 0)
            current->insert(element, title);
        else {
            refreshThemeButtons();
            return;
        }
        manager.refresh();
    } else if (sender == m_themeCheckbox) {
        if (!isDarkElement(element)) {
            refreshThemeButtons();
            return;
        }
        switch (m_themeCheckbox->checkState()) {
        case Qt::Unchecked:
            current->insert(element, kAppearanceNameAqua);
            break;
        case Qt::Checked:
            current->insert(element, kAppearanceNameDarkAqua);
            break;
        // The box is not set to three states here, so a click gives one of the two cases above; a
        // partly checked box would unset the element.
        default:
            current->remove(element);
            break;
        }
        manager.refresh();
    } else if (sender == m_themeColorWell) {
        const QColor color = m_themeColorWell->color();
        if (hvcore::isClearColor(color))
            current->remove(element);
        else
            current->insert(element, hvcore::stringForColor(color));
        manager.refresh();
    }
    refreshThemeButtons();
}

void GeneralPreferencesPlugin::saveTheme(QObject*)
{
    ThemeManager& manager = themeManager();
    const Theme current = manager.currentTheme();
    if (!current)
        return;
    platform::Alert alert;
    alert.setMessageText(platform::localizedString("Save Theme"));
    alert.setInformativeText(platform::localizedString("Please enter a name for this theme."));
    const int save = alert.addButtonWithTitle(platform::localizedString("Save Theme"));
    const int cancel = alert.addButtonWithTitle(platform::localizedString("Cancel"));
    alert.setKeyEquivalentForButton(save, QKeySequence(Qt::Key_Return));
    alert.setKeyEquivalentForButton(cancel, QKeySequence(Qt::Key_Escape));
    auto* name = new QLineEdit(current->value(kTitleKey).toString());
    name->setObjectName(QStringLiteral("themeNameField"));
    name->setFixedSize(200, 24);
    alert.setAccessoryView(name);
    name->setFocus();
    // Any answer but Save leaves the current theme and the defaults as they were.
    if (alert.runModal() != save)
        return;

    // The mark is removed from a copy, so if the theme cannot be added, the current one is still
    // untitled and further edits continue in it.
    auto saved = std::make_shared<QVariantMap>(*current);
    saved->remove(kIsUntitledKey);
    const QString title = name->text();
    saved->insert(kTitleKey, title);
    if (!manager.addPersonalTheme(saved))
        return;
    defaults().setObjectForKey(title, kAppearanceThemeDefaultsKey);
    // Must come before the refill, which looks for the current theme among the rows to select it.
    manager.setCurrentTheme(saved);
    fillAppearanceThemes();
}

// Repeats the test by which refreshThemeButtons() enables the button, so a call from elsewhere
// cannot delete a bundled theme or act without a selection.
void GeneralPreferencesPlugin::deleteTheme(QObject*)
{
    const int selected = m_appearancePopUp->currentIndex();
    const Theme theme = themeAtAppearanceIndex(selected);
    if (!theme || m_appearancePopUp->itemData(selected, kTagRole).toInt() != kPersonalThemeTag)
        return;
    platform::Alert alert;
    alert.setAlertStyle(platform::AlertStyle::Critical);
    alert.setMessageText(platform::localizedString("Delete Theme"));
    // The name is put in after the translation, so a translated sentence can place it where its
    // grammar needs it.
    alert.setInformativeText(platform::localizedString("Are you sure you wish to delete the theme \"%@\"?")
                                 .replace(QLatin1String("%@"), m_appearancePopUp->itemText(selected)));
    const int cancel = alert.addButtonWithTitle(platform::localizedString("Cancel"));
    const int remove = alert.addButtonWithTitle(
        platform::localizedString("%@ Delete").replace(QLatin1String("%@"), hvcore::warningEmoji()));
    alert.setKeyEquivalentForButton(cancel, QKeySequence(Qt::Key_Escape));
    alert.setKeyEquivalentForButton(remove, QKeySequence(Qt::CTRL | Qt::Key_D));
    alert.setButtonHasDestructiveAction(remove, true);
    if (alert.runModal() != remove)
        return;
    if (!themeManager().deletePersonalTheme(theme))
        return;
    // Reached once the theme is really gone. The stored title is dropped so that it does not name
    // a deleted theme, and the rows are rebuilt without it.
    defaults().removeObjectForKey(kAppearanceThemeDefaultsKey);
    fillAppearanceThemes();
}

} // namespace app::preferences
