# service_worker.cmake: writes the site's service_worker.js from its template: the
# list of files it keeps and the build's name, a digest of all of them.
# cmake -DSITE=DIR -DFILES=a,b,... -DTEMPLATE=FILE -P service_worker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(digests "")
set(file_list "")
foreach(file ${FILES})
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND file_list "  '${file}',\n")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 TANGLOO_BUILD)
set(TANGLOO_SITE_FILES "${file_list}")
configure_file(${TEMPLATE} ${SITE}/service_worker.js @ONLY)
