# Embedded resources. The style sheets are sources in staticfile/qss; the
# pictures are drawn at build time by a small host tool; the translation
# catalogues are compiled with lrelease, and Qt's own Chinese catalogue is
# flattened with lconvert from Debian's split files, whose qt_zh_CN.qm only
# names the module catalogues and does not load on its own. Everything
# generated goes to ${CMAKE_CURRENT_BINARY_DIR}/staticfile; a generated .qrc
# gives each file its resource path, and rcc compiles it into one source of
# vexilo_core.
#
# Sets VEXILO_RESOURCE_SOURCES (sources for vexilo_core) and
# VEXILO_RESOURCE_DEPENDS (targets vexilo_core depends on).

# console/resources.cpp calls Q_INIT_RESOURCE with this name spelt out: the
# macro pastes tokens, so it cannot take it from a definition.
set(VEXILO_RESOURCE_NAME vexilo_resources)

set(VEXILO_RESOURCE_SOURCES)
set(VEXILO_RESOURCE_DEPENDS)

set(_res_src ${CMAKE_CURRENT_SOURCE_DIR}/staticfile)
set(_res_out ${CMAKE_CURRENT_BINARY_DIR}/staticfile)
file(MAKE_DIRECTORY ${_res_out}/images ${_res_out}/qm)

# Every embedded file: prefix, name under the prefix, file on disk. The
# pictures are written under ASCII names and get their (partly Chinese)
# resource names as aliases, so no build step depends on the locale's file
# name encoding.
set(_res_entries)
set(_res_inputs)
macro(_vexilo_resource prefix alias file)
    list(APPEND _res_entries "${prefix}|${alias}|${file}")
    list(APPEND _res_inputs "${file}")
endmacro()

# --- Style sheets -----------------------------------------------------------
foreach(_skin blue black)
    _vexilo_resource(/qss staticfile/qss/${_skin}.css ${_res_src}/qss/${_skin}.css)
endforeach()

# --- Pictures ---------------------------------------------------------------
# Pairs: file written by the generator, name in the resource.
set(_images
    connect.png         连接串口.png
    disconnect.png      断开串口.png
    linksettings.png    通讯配置.png
    wallsettings.png    拼接配置.png
    matrixconfig.png    矩阵配置.png
    administrator.png   管理员.png
    version.png         版本信息.png
    player.png          播放设置.png
    address.png         地址设置.png
    timing.png          定时设置.png
    subtitle.png        字幕设置.png
    remote.png          虚拟遥控.png
    language.png        语言.png
    skin.png            皮肤.png
    logo.jpg            logo.jpg
    rgb.png             rgb.png
    minus-blue.png      minus-blue.png
    minus-blue1.png     minus-blue1.png
    plus-blue.png       plus-blue.png
    plus-blue1.png      plus-blue1.png
    sliderImage.png     sliderImage.png
    downarrow.png       downarrow.png
    minus-black.png     minus-black.png
    minus-black1.png    minus-black1.png
    plus-black.png      plus-black.png
    plus-black1.png     plus-black1.png
    sliderImage-black.png sliderImage-black.png
    downarrow-black.png downarrow-black.png
    title_16.png        title_16.png)

add_executable(vexilo_makeimages ${_res_src}/images/makeimages.cpp)
target_link_libraries(vexilo_makeimages PRIVATE Qt5::Gui)
target_compile_options(vexilo_makeimages PRIVATE -Wall -Wextra)
set_target_properties(vexilo_makeimages PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)

set(_image_files)
set(_image_outputs)
list(LENGTH _images _count)
math(EXPR _last "${_count} - 1")
foreach(_i RANGE 0 ${_last} 2)
    math(EXPR _j "${_i} + 1")
    list(GET _images ${_i} _file)
    list(GET _images ${_j} _alias)
    list(APPEND _image_files ${_file})
    list(APPEND _image_outputs ${_res_out}/images/${_file})
    _vexilo_resource(/images staticfile/images/${_alias} ${_res_out}/images/${_file})
endforeach()

add_custom_command(
    OUTPUT ${_image_outputs}
    COMMAND vexilo_makeimages ${_res_out}/images ${_image_files}
    DEPENDS vexilo_makeimages
    COMMENT "Drawing the console's icons and pictures"
    VERBATIM)

# --- The console's own catalogues -------------------------------------------
# Translate_CN.ts may not be there yet while its texts are being written. The
# glob is re-checked at every build, so the file's arrival re-runs CMake and
# switches from the empty stand-in to the real catalogue.
file(GLOB _ts_present CONFIGURE_DEPENDS ${_res_src}/qm/*.ts)
foreach(_catalogue Translate_CN widgets)
    set(_ts ${_res_src}/qm/${_catalogue}.ts)
    if(NOT _ts IN_LIST _ts_present)
        message(STATUS "staticfile/qm/${_catalogue}.ts not found: embedding an empty ${_catalogue}.qm")
        set(_ts ${_res_out}/qm/${_catalogue}.empty.ts)
        file(WRITE ${_ts}.tmp
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"zh_CN\"/>\n")
        configure_file(${_ts}.tmp ${_ts} COPYONLY)
    endif()
    # A catalogue may be split by subsystem: Translate_CN.ts and
    # Translate_CN_<part>.ts all compile into the one Translate_CN.qm.
    file(GLOB _ts_parts CONFIGURE_DEPENDS ${_res_src}/qm/${_catalogue}_*.ts)
    list(SORT _ts_parts)
    set(_ts ${_ts} ${_ts_parts})
    set(_qm ${_res_out}/qm/${_catalogue}.qm)
    add_custom_command(
        OUTPUT ${_qm}
        COMMAND Qt5::lrelease -silent ${_ts} -qm ${_qm}
        DEPENDS ${_ts}
        COMMENT "Compiling ${_catalogue}.qm"
        VERBATIM)
    _vexilo_resource(/translate staticfile/qm/${_catalogue}.qm ${_qm})
endforeach()

# --- Qt's own Chinese catalogue, as one flat file -----------------------------
if(NOT VEXILO_QT_TRANSLATIONS_DIR)
    set(_dir /usr/share/qt5/translations)
    if(TARGET Qt5::qmake)
        get_target_property(_qmake Qt5::qmake IMPORTED_LOCATION)
        execute_process(COMMAND ${_qmake} -query QT_INSTALL_TRANSLATIONS
                        OUTPUT_VARIABLE _queried OUTPUT_STRIP_TRAILING_WHITESPACE
                        RESULT_VARIABLE _result ERROR_QUIET)
        if(_result EQUAL 0 AND IS_DIRECTORY "${_queried}")
            set(_dir ${_queried})
        endif()
    endif()
    set(VEXILO_QT_TRANSLATIONS_DIR ${_dir} CACHE PATH "Directory of Qt's own .qm catalogues")
endif()

# The modules that Debian's meta catalogue names, and the serial port's own
# catalogue where a release ships one. qtbase holds the standard dialogs and
# widgets and is the one that matters.
set(_qt_catalogues)
foreach(_module qtbase qtmultimedia qtscript qtxmlpatterns qtserialport)
    set(_file ${VEXILO_QT_TRANSLATIONS_DIR}/${_module}_zh_CN.qm)
    if(EXISTS ${_file})
        list(APPEND _qt_catalogues ${_file})
    endif()
endforeach()
set(_qt_qm ${_res_out}/qm/qt_zh_CN.qm)
if(NOT ${VEXILO_QT_TRANSLATIONS_DIR}/qtbase_zh_CN.qm IN_LIST _qt_catalogues)
    message(WARNING "qtbase_zh_CN.qm not found in ${VEXILO_QT_TRANSLATIONS_DIR} "
                    "(Debian package qttranslations5-l10n): Qt's dialogs stay in English")
    set(_ts ${_res_out}/qm/qt_zh_CN.empty.ts)
    file(WRITE ${_ts}.tmp
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"zh_CN\"/>\n")
    configure_file(${_ts}.tmp ${_ts} COPYONLY)
    add_custom_command(
        OUTPUT ${_qt_qm}
        COMMAND Qt5::lrelease -silent ${_ts} -qm ${_qt_qm}
        DEPENDS ${_ts}
        VERBATIM)
else()
    add_custom_command(
        OUTPUT ${_qt_qm}
        COMMAND Qt5::lconvert -o ${_qt_qm} ${_qt_catalogues}
        DEPENDS ${_qt_catalogues}
        COMMENT "Flattening Qt's Chinese catalogues into qt_zh_CN.qm"
        VERBATIM)
endif()
_vexilo_resource(/translate staticfile/qm/qt_zh_CN.qm ${_qt_qm})

# --- The resource collection and its compiled form ---------------------------
set(_qrc_text "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n")
foreach(_prefix /qss /translate /images)
    string(APPEND _qrc_text "    <qresource prefix=\"${_prefix}\">\n")
    foreach(_entry ${_res_entries})
        string(REPLACE "|" ";" _fields "${_entry}")
        list(GET _fields 0 _entry_prefix)
        if(_entry_prefix STREQUAL _prefix)
            list(GET _fields 1 _alias)
            list(GET _fields 2 _file)
            string(APPEND _qrc_text "        <file alias=\"${_alias}\">${_file}</file>\n")
        endif()
    endforeach()
    string(APPEND _qrc_text "    </qresource>\n")
endforeach()
string(APPEND _qrc_text "</RCC>\n")
set(_qrc ${_res_out}/${VEXILO_RESOURCE_NAME}.qrc)
# Written through configure_file so that an unchanged collection keeps its
# time stamp and does not recompile the resources.
file(WRITE ${_qrc}.tmp "${_qrc_text}")
configure_file(${_qrc}.tmp ${_qrc} COPYONLY)

set(_qrc_cpp ${_res_out}/qrc_${VEXILO_RESOURCE_NAME}.cpp)
add_custom_command(
    OUTPUT ${_qrc_cpp}
    COMMAND Qt5::rcc --name ${VEXILO_RESOURCE_NAME} --output ${_qrc_cpp} ${_qrc}
    DEPENDS ${_qrc} ${_res_inputs}
    COMMENT "Compiling the embedded resources"
    VERBATIM)
set_source_files_properties(${_qrc_cpp} PROPERTIES GENERATED TRUE SKIP_AUTOGEN TRUE)

add_custom_target(vexilo_resource_files DEPENDS ${_qrc_cpp})
list(APPEND VEXILO_RESOURCE_SOURCES ${_qrc_cpp})
list(APPEND VEXILO_RESOURCE_DEPENDS vexilo_resource_files)
