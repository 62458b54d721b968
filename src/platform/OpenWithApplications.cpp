// GIO's headers name struct members "signals", which Qt defines as a macro.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#pragma pop_macro("signals")

#include "platform/OpenWithApplications.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"

#include <QCollator>
#include <QFileInfo>
#include <QHash>
#include <QMenu>
#include <QMimeDatabase>
#include <QSet>

#include <algorithm>
#include <memory>

namespace platform {

namespace {

// Gives back one reference to a GObject. std::unique_ptr calls its deleter only for a non-null
// pointer, so a lookup that found nothing never reaches g_object_unref().
struct GObjectRelease {
    void operator()(gpointer object) const { g_object_unref(object); }
};
// Holds exactly one owned reference. Wrap only results the caller has to release: a borrowed
// pointer, such as the icon of an application info, would be released once too often.
template <typename Type>
using GObjectPointer = std::unique_ptr<Type, GObjectRelease>;

// Copies the text and leaves its ownership with the caller. Null becomes an empty string, so
// callers need just one isEmpty() test for "missing" and "blank".
QString fromUtf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// Tries a file icon first, then the names of a themed icon, and answers a null icon when neither
// can be shown. The GIcon, its GFile and its names are borrowed from `info`, so none of them is
// released here.
QIcon iconOfApplication(GAppInfo* info)
{
    GIcon* icon = g_app_info_get_icon(info);
    if (!icon)
        return QIcon();
    if (G_IS_FILE_ICON(icon)) {
        GFile* file = g_file_icon_get_file(G_FILE_ICON(icon));
        // The path is a new string, or null for a file that has no local path; g_free() accepts
        // both.
        gchar* path = file ? g_file_get_path(file) : nullptr;
        const QString localPath = fromUtf8(path);
        g_free(path);
        // A QIcon made from a missing file is not null, so without the existence test the caller's
        // isNull() check would let an icon through that draws nothing.
        return localPath.isEmpty() || !QFileInfo::exists(localPath) ? QIcon() : QIcon(localPath);
    }
    if (G_IS_THEMED_ICON(icon)) {
        const gchar* const* names = g_themed_icon_get_names(G_THEMED_ICON(icon));
        // The array ends with a null entry. Names come in order of preference, so the first one
        // the current theme knows wins.
        for (int index = 0; names && names[index]; ++index) {
            const QString name = fromUtf8(names[index]);
            if (QIcon::hasThemeIcon(name))
                return QIcon::fromTheme(name);
        }
    }
    return QIcon();
}

// The applications for one type, by identifier.
QHash<QString, OpenWithApplication> applicationsForMimeType(const QString& mimeType)
{
    QHash<QString, OpenWithApplication> applications;
    GList* infos = g_app_info_get_all_for_type(mimeType.toUtf8().constData());
    for (GList* entry = infos; entry; entry = entry->next) {
        auto* info = static_cast<GAppInfo*>(entry->data);
        const QString identifier = fromUtf8(g_app_info_get_id(info));
        // The identifier is what a launch looks up later, so an entry without one is of no use.
        // For a repeated identifier the first entry stays.
        if (identifier.isEmpty() || applications.contains(identifier))
            continue;
        applications.insert(identifier,
                            {identifier, fromUtf8(g_app_info_get_display_name(info)), iconOfApplication(info)});
    }
    // Frees the list nodes and the reference each one holds. This has to come after the loop,
    // which has copied all it needs into Qt values.
    g_list_free_full(infos, g_object_unref);
    return applications;
}

} // namespace

QStringList mimeTypesOfFiles(const QList<QUrl>& files)
{
    const QMimeDatabase database;
    QStringList types;
    for (const QUrl& file : files) {
        // A local file may be opened to look at its content; any other URL is judged without
        // fetching it.
        const QString name = file.isLocalFile() ? database.mimeTypeForFile(file.toLocalFile()).name()
                                                : database.mimeTypeForUrl(file).name();
        // Keeps first appearances in order: a PNG, a PDF and another PNG give image/png,
        // application/pdf.
        if (!types.contains(name))
            types.append(name);
    }
    return types;
}

QList<OpenWithApplication> applicationsForMimeTypes(const QStringList& mimeTypes)
{
    if (mimeTypes.isEmpty())
        return {};
    // Starts with the applications of the first type and strikes out those that a later type
    // lacks. With {A, B} for one type and {B, C} for the next, only B remains. The loop stops
    // early once nothing is left.
    QHash<QString, OpenWithApplication> common = applicationsForMimeType(mimeTypes.front());
    for (qsizetype index = 1; index < mimeTypes.size() && !common.isEmpty(); ++index) {
        const QHash<QString, OpenWithApplication> these = applicationsForMimeType(mimeTypes.at(index));
        // erase() already returns the following entry, so the iterator is advanced by hand only
        // for entries that stay.
        for (auto it = common.begin(); it != common.end();)
            it = these.contains(it.key()) ? std::next(it) : common.erase(it);
    }
    QList<OpenWithApplication> applications = common.values();
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(applications.begin(), applications.end(), [&collator](const auto& a, const auto& b) {
        const int order = collator.compare(a.displayName, b.displayName);
        // Hash order is arbitrary, so applications with equal names are ordered by identifier to
        // give the same list each time.
        return order != 0 ? order < 0 : a.identifier < b.identifier;
    });
    return applications;
}

std::optional<OpenWithApplication> defaultApplicationForMimeType(const QString& mimeType)
{
    if (mimeType.isEmpty())
        return std::nullopt;
    // FALSE also accepts an application that takes only local paths and no URIs. The result is an
    // owned reference, or null.
    GObjectPointer<GAppInfo> info(g_app_info_get_default_for_type(mimeType.toUtf8().constData(), FALSE));
    const QString identifier = info ? fromUtf8(g_app_info_get_id(info.get())) : QString();
    if (identifier.isEmpty())
        return std::nullopt;
    return OpenWithApplication{identifier, fromUtf8(g_app_info_get_display_name(info.get())), iconOfApplication(info.get())};
}

bool hasApplicationForURLScheme(const QString& scheme)
{
    if (scheme.isEmpty())
        return false;
    // Only the existence of a handler matters, but the returned reference still has to be
    // released.
    GAppInfo* info = g_app_info_get_default_for_uri_scheme(scheme.toUtf8().constData());
    if (!info)
        return false;
    g_object_unref(info);
    return true;
}

bool launchApplicationWithURLs(const QString& identifier, const QList<QUrl>& files, QString* error)
{
    const QByteArray id = identifier.toUtf8();
    // Only installed desktop entries are found by their id, so the
    // identifier names nothing else to run.
    GObjectPointer<GDesktopAppInfo> info(id.isEmpty() || id.contains('/') ? nullptr
                                                                            : g_desktop_app_info_new(id.constData()));
    if (!info) {
        if (error)
            *error = localizedFormat("No application \"%@\" is installed.", {identifier});
        return false;
    }
    // The GList below holds bare pointers into these byte arrays, so they must stay alive and
    // unchanged until the launch call has returned.
    QList<QByteArray> uris;
    for (const QUrl& file : files)
        uris.append(file.toEncoded());
    // Null is GLib's empty list: with no files the application is started without a document.
    GList* list = nullptr;
    for (const QByteArray& uri : uris)
        list = g_list_append(list, const_cast<char*>(uri.constData()));
    GError* failure = nullptr;
    const bool launched = g_app_info_launch_uris(G_APP_INFO(info.get()), list, nullptr, &failure);
    // Frees the nodes alone, since the strings belong to `uris`.
    g_list_free(list);
    if (!launched && error)
        *error = failure ? fromUtf8(failure->message) : QString();
    if (failure)
        g_error_free(failure);
    return launched;
}

// --- tag editor ---
bool isApplicationInstalled(const QString& identifier)
{
    // Refuses the same identifiers as launchApplicationWithURLs(), so both agree on what counts as
    // installed.
    const QByteArray id = identifier.toUtf8();
    if (id.isEmpty() || id.contains('/'))
        return false;
    return bool(GObjectPointer<GDesktopAppInfo>(g_desktop_app_info_new(id.constData())));
}
// --- end of tag editor ---

void fillOpenWithMenuForURLsWithActionTarget(QMenu* menu, const QList<QUrl>& files, const QString& action,
                                             QObject* target)
{
    if (!menu)
        return;
    while (!menu->actions().isEmpty())
        removeItemAtIndex(menu, 0);
    // No files give no types, and no types give no applications, so the menu then stays empty.
    for (const OpenWithApplication& application : applicationsForMimeTypes(mimeTypesOfFiles(files))) {
        MenuItem* item =
            addItemWithTitleActionTargetRepresentedObject(menu, application.displayName, action, target, application.identifier);
        if (!application.icon.isNull())
            item->setIcon(application.icon);
    }
}

} // namespace platform
