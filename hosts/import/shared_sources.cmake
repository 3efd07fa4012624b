# The import's steps that need no decoder, shared by tangloo-import and the page's
# import module: header check, orientation, fitting, naming, placing the picture.
set(IMPORT_SHARED_SOURCES fitting.cpp orientation.cpp photo_header.cpp picture_making.cpp picture_names.cpp)
list(TRANSFORM IMPORT_SHARED_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
