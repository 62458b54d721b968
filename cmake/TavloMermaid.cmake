# The pinned Mermaid release that scripts/install-deps fetches with npm into
# third_party/mermaid/ (gitignored), checked against the SHA-256 sums of
# third_party/mermaid.sha256. Sets TAVLO_MERMAID_DIR, TAVLO_MERMAID_SCRIPT,
# TAVLO_MERMAID_LICENSE and TAVLO_MERMAID_SHA256 (the script's digest); a
# missing or changed copy stops the configuration.
set(TAVLO_MERMAID_DIR "${PROJECT_SOURCE_DIR}/third_party/mermaid")
set(TAVLO_MERMAID_SCRIPT "${TAVLO_MERMAID_DIR}/mermaid.min.js")
set(TAVLO_MERMAID_LICENSE "${TAVLO_MERMAID_DIR}/LICENSE")
file(STRINGS "${PROJECT_SOURCE_DIR}/third_party/mermaid.sha256" tavlo_mermaid_sum_lines)
unset(TAVLO_MERMAID_SHA256)
unset(tavlo_mermaid_license_sha256)
foreach(line IN LISTS tavlo_mermaid_sum_lines)
    if(line MATCHES "^([0-9a-f]+)  package/dist/mermaid.min.js$")
        set(TAVLO_MERMAID_SHA256 "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^([0-9a-f]+)  package/LICENSE$")
        set(tavlo_mermaid_license_sha256 "${CMAKE_MATCH_1}")
    endif()
endforeach()
if(NOT TAVLO_MERMAID_SHA256 MATCHES "^[0-9a-f]+$" OR NOT tavlo_mermaid_license_sha256 MATCHES "^[0-9a-f]+$")
    message(FATAL_ERROR "third_party/mermaid.sha256 does not name the sums of mermaid.min.js and LICENSE")
endif()
if(NOT EXISTS "${TAVLO_MERMAID_SCRIPT}" OR NOT EXISTS "${TAVLO_MERMAID_LICENSE}")
    message(FATAL_ERROR "The pinned Mermaid is missing from ${TAVLO_MERMAID_DIR}: run scripts/install-deps")
endif()
file(SHA256 "${TAVLO_MERMAID_SCRIPT}" tavlo_mermaid_found_sha256)
file(SHA256 "${TAVLO_MERMAID_LICENSE}" tavlo_mermaid_found_license_sha256)
if(NOT tavlo_mermaid_found_sha256 STREQUAL TAVLO_MERMAID_SHA256
   OR NOT tavlo_mermaid_found_license_sha256 STREQUAL tavlo_mermaid_license_sha256)
    message(FATAL_ERROR "${TAVLO_MERMAID_DIR} does not hold the pinned release: run scripts/install-deps")
endif()
