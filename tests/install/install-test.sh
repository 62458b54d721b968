#!/usr/bin/env bash
# Installs the build into temporary prefixes and checks that the program, its
# resources and its desktop integration land where the program and the
# desktop look for them, and that the installed program starts from there.
# Usage: install-test.sh <build folder> [cmake]
set -euo pipefail

build=$(cd "$1" && pwd)
cmake=${2:-cmake}

# The expected desktop entry lines below assume a plain temporary path.
base=${TMPDIR:-/tmp}
[[ $base =~ ^[A-Za-z0-9/._-]+$ ]] || base=/tmp
work=$(mktemp -d "$base/tavlo-install-test.XXXXXX")

# cmake --install rewrites the build's manifest; leave it as it was.
manifest="$build/install_manifest.txt"
saved_manifest=
if [[ -f $manifest ]]; then
    saved_manifest="$work/saved-manifest"
    cp -p "$manifest" "$saved_manifest"
fi
restore() {
    if [[ -n $saved_manifest ]]; then cp -p "$saved_manifest" "$manifest"; else rm -f "$manifest"; fi
    rm -rf "$work"
}
trap restore EXIT

# Nothing here may reach the real home or a display.
export HOME="$work/home"
for name in XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_RUNTIME_DIR; do
    folder="$HOME/${name,,}"
    mkdir -p -m 0700 "$folder"
    export "$name=$folder"
done
mkdir -p "$work/tmp"
export TMPDIR="$work/tmp"
unset DISPLAY WAYLAND_DISPLAY DESTDIR
export QT_QPA_PLATFORM=offscreen

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
expect_file() {
    [[ -f $1 ]] || fail "missing $1"
}
expect_line() {
    grep -Fxq -- "$2" "$1" 2>/dev/null || fail "$1 has no line: $2"
}
expect_no_file() {
    [[ ! -e $1 ]] || fail "unexpected $1"
}
has() {
    command -v "$1" >/dev/null
}

# Checks the files under root, and the desktop entry's lines that name the
# program where it will run from (not root under DESTDIR).
check_tree() {
    local root=$1 exec_line=$2 try_exec_line=$3
    [[ -x $root/bin/tavlo ]] || fail "missing program $root/bin/tavlo"
    expect_file "$root/lib/tavlo/tavlo-web.so"
    expect_file "$root/share/tavlo/Repository.zip"
    expect_file "$root/share/tavlo/Welcome to Tavlo.zip"
    expect_file "$root/share/tavlo/License Agreement.html"
    expect_file "$root/share/tavlo/Acknowledgments.html"
    expect_file "$root/share/doc/tavlo/mermaid/LICENSE"
    expect_file "$root/share/mime/packages/tavlo-mime.xml"
    expect_file "$root/share/icons/hicolor/scalable/apps/tavlo.svg"
    local entry="$root/share/applications/tavlo.desktop"
    expect_file "$entry"
    expect_line "$entry" "$exec_line"
    expect_line "$entry" "$try_exec_line"
    expect_line "$entry" "Icon=tavlo"
    # --- command-line companion ---
    local companion="$root/bin/tavlo-actions" companion_manifest="$root/share/tavlo/cli/appcast.json"
    [[ -x $companion ]] || fail "missing program $companion"
    expect_file "$companion_manifest"
    if [[ -x $companion && -f $companion_manifest ]]; then
        local sum
        sum=$(sha256sum "$companion" | cut -d' ' -f1)
        grep -Fq "\"sha256\": \"$sum\"" "$companion_manifest" \
            || fail "$companion_manifest does not name the checksum of $companion"
        [[ $("$companion" version) == "tavlo "* ]] || fail "$companion does not answer version"
    fi
    # --- end of command-line companion ---
    if has desktop-file-validate; then
        desktop-file-validate "$entry" >&2 || fail "$entry does not validate"
    fi
}

# --prefix (relative ones from the work folder) | where the files land |
# Exec line | TryExec line, in the desktop entry's escaping
cases=(
    "$work/plain|$work/plain|Exec=$work/plain/bin/tavlo %U|TryExec=$work/plain/bin/tavlo"
    "relative|$work/relative|Exec=$work/relative/bin/tavlo %U|TryExec=$work/relative/bin/tavlo"
    "$work/with space|$work/with space|Exec=\"$work/with space/bin/tavlo\" %U|TryExec=$work/with space/bin/tavlo"
    "$work/quote\"dollar\$1%|$work/quote\"dollar\$1%|Exec=\"$work/quote\\\\\"dollar\\\\\$1%%/bin/tavlo\" %U|TryExec=$work/quote\"dollar\$1%/bin/tavlo"
)
# An icon cache that is already there is kept current; none is made.
cached_icons="$work/plain/share/icons/hicolor"
if has gtk-update-icon-cache; then
    mkdir -p "$cached_icons/scalable/apps"
    echo '<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"/>' >"$cached_icons/scalable/apps/other.svg"
    gtk-update-icon-cache -q -t -f "$cached_icons"
fi
for row in "${cases[@]}"; do
    IFS='|' read -r prefix_argument prefix exec_line try_exec_line <<<"$row"
    if ! (cd "$work" && "$cmake" --install "$build" --prefix "$prefix_argument") >"$work/install.log" 2>&1; then
        cat "$work/install.log" >&2
        fail "cmake --install --prefix $prefix_argument failed"
        continue
    fi
    check_tree "$prefix" "$exec_line" "$try_exec_line"
    # The desktop's caches now know the types and the scheme.
    if has update-mime-database; then
        expect_line "$prefix/share/mime/globs2" "50:application/x-tavlo-project:*.tavlo"
    fi
    if has update-desktop-database; then
        grep -q '^x-scheme-handler/tavlo=.*tavlo\.desktop;' "$prefix/share/applications/mimeinfo.cache" 2>/dev/null \
            || fail "mimeinfo.cache in $prefix does not hand tavlo: links to tavlo.desktop"
    fi
    if [[ $prefix/share/icons/hicolor == "$cached_icons" ]]; then
        if has gtk-update-icon-cache; then
            grep -q tavlo "$cached_icons/icon-theme.cache" || fail "$cached_icons/icon-theme.cache was not refreshed"
        fi
    else
        expect_no_file "$prefix/share/icons/hicolor/icon-theme.cache"
    fi
    # A test build's program is large; only the one run below stays.
    [[ $prefix == "$work/plain" ]] || rm -rf "$prefix"
done

# A packaging install stages the files and names the final prefix; the
# caches are the package's business.
stage="$work/stage"
if DESTDIR="$stage" "$cmake" --install "$build" --prefix /opt/tavlo >"$work/install.log" 2>&1; then
    check_tree "$stage/opt/tavlo" "Exec=/opt/tavlo/bin/tavlo %U" "TryExec=/opt/tavlo/bin/tavlo"
    expect_no_file "$stage/opt/tavlo/share/mime/mime.cache"
    expect_no_file "$stage/opt/tavlo/share/applications/mimeinfo.cache"
else
    cat "$work/install.log" >&2
    fail "cmake --install with DESTDIR failed"
fi
rm -rf "$stage"

# The installed program finds its resources beside it: the launch unpacks the
# built-in repository from <prefix>/share/tavlo.
if [[ -x $work/plain/bin/tavlo ]]; then
    # The agreement was accepted at an earlier launch; a What's New page, if
    # its window comes up, is asked of this machine only.
    mkdir -p "$XDG_CONFIG_HOME/Tavlo"
    cat >"$XDG_CONFIG_HOME/Tavlo/Defaults.plist" <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>DisplayedEULA</key><string>2026-05-19</string><key>Quenfar Secure Home URL</key><string>https://127.0.0.1:9/</string></dict></plist>
PLIST
    if ! (cd "$work" && timeout 300 "$work/plain/bin/tavlo" --screenshot "$work/first-window.png") >"$work/run.log" 2>&1; then
        cat "$work/run.log" >&2
        fail "the installed program did not run"
    fi
    expect_file "$work/first-window.png"
    expect_file "$XDG_CACHE_HOME/Tavlo/Resources/Themes.plist"
    # The first launch made the user's copy of the Welcome project.
    welcome=("$XDG_DATA_HOME"/Tavlo/"Version "*/"Welcome to Tavlo "*.tavlo)
    [[ -d ${welcome[0]} ]] || fail "the first launch made no copy of the Welcome project"
fi

if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
