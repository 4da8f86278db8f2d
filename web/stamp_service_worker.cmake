# Writes the page's service worker (web/sw.js) into the page's folder with
# the build's stamp: a digest of the page's files, so that each build with
# other files has a worker of its own, which the browser installs in place of
# the old one. Run by the build (web/web.cmake) after the page's files:
#   cmake -DPAGE=<page folder> -DFILES=<file,file,...> -DTEMPLATE=<sw.js> -P stamp_service_worker.cmake
string(REPLACE "," ";" files "${FILES}")
set(digests "")
set(PAGE_FILES "")
foreach(file ${files})
  file(SHA256 ${PAGE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  if(PAGE_FILES)
    string(APPEND PAGE_FILES ", ")
  endif()
  string(APPEND PAGE_FILES "\"${file}\"")
endforeach()
string(SHA256 PAGE_BUILD "${digests}")
string(SUBSTRING ${PAGE_BUILD} 0 16 PAGE_BUILD)
configure_file(${TEMPLATE} ${PAGE}/sw.js @ONLY)
# The page's files as they are sent compressed (precompress.cmake).
list(APPEND files sw.js)
include(${CMAKE_CURRENT_LIST_DIR}/precompress.cmake)
