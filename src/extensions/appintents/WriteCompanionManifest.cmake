# Writes the companion's manifest: cmake -DCOMPANION=<program> -DMANIFEST=<file>
# -DVERSION=<v> -DMINIMUM_BUILD=<b> -DMINIMUM_VERSION=<v> -P WriteCompanionManifest.cmake
file(SHA256 "${COMPANION}" companion_sha256)
get_filename_component(companion_name "${COMPANION}" NAME)
get_filename_component(manifest_folder "${MANIFEST}" DIRECTORY)
file(MAKE_DIRECTORY "${manifest_folder}")
file(WRITE "${MANIFEST}.tmp" "{
    \"latest_version\": \"${VERSION}\",
    \"minimum_tavlo_version\": \"${MINIMUM_BUILD}\",
    \"minimum_tavlo_short_version_string\": \"${MINIMUM_VERSION}\",
    \"sha256\": \"${companion_sha256}\",
    \"download_url\": \"../../../bin/${companion_name}\"
}
")
file(RENAME "${MANIFEST}.tmp" "${MANIFEST}")
