# Puts the page's files beside the page's game in the site folder and writes the service worker
# with this build's version (a hash of every file it serves) and the list of those files.
# cmake -DPAGE=web/page -DSITE=build/web/site -P stamp_site.cmake
set(page_files index.html page.js page.css manifest.webmanifest icon.svg icon-512.png)
file(MAKE_DIRECTORY ${SITE})
foreach(name ${page_files})
  file(COPY_FILE ${PAGE}/${name} ${SITE}/${name} ONLY_IF_DIFFERENT)
endforeach()

file(GLOB_RECURSE served RELATIVE ${SITE} LIST_DIRECTORIES false ${SITE}/*)
list(REMOVE_ITEM served service-worker.js)
list(FILTER served EXCLUDE REGEX "(^|/)\\.")
list(SORT served)
set(hashes "")
set(QUARTERTURN_SITE_FILES "")
foreach(name ${served})
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND hashes "${name} ${hash}\n")
  string(APPEND QUARTERTURN_SITE_FILES "'${name}', ")
endforeach()
string(REGEX REPLACE ", $" "" QUARTERTURN_SITE_FILES "${QUARTERTURN_SITE_FILES}")
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 QUARTERTURN_SITE_VERSION)
# Written only when it changes, so an unchanged build keeps the browser's installed worker.
configure_file(${PAGE}/service-worker.js ${SITE}/service-worker.js @ONLY)
