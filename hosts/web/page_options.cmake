# page_options.cmake: the page with the option table's options put in its place for
# them (cmake -DTEMPLATE=index.html -DOPTIONS=page_options.json -DOUTPUT=FILE -P).
file(READ ${TEMPLATE} page)
file(READ ${OPTIONS} options)
string(STRIP "${options}" options)
string(FIND "${page}" "@PAGE_OPTIONS@" place)
if(place EQUAL -1)
  message(FATAL_ERROR "${TEMPLATE} has no @PAGE_OPTIONS@ for the page's options")
endif()
string(REPLACE "@PAGE_OPTIONS@" "${options}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
