# Embedded resources: style sheets and images are committed sources; the
# translation catalogues are compiled here, and Qt's own Chinese catalogue is
# flattened from Debian's split files so that it loads on its own.
set(VEXILO_RESOURCE_SOURCES)
set(VEXILO_RESOURCE_DEPENDS)
set(VEXILO_QRC ${CMAKE_CURRENT_SOURCE_DIR}/staticfile/vexilo.qrc)
if(EXISTS ${VEXILO_QRC})
    list(APPEND VEXILO_RESOURCE_SOURCES ${VEXILO_QRC})
endif()
