# One static library per folder of src, linked one way. The table below is the whole rule:
# a layer may include its own headers and those of the layers it lists, and of theirs in
# turn; nothing else. Every library's sources are checked before they compile
# (cmake/LayerCheck.cmake), so an include against the direction fails the build.
#
# Engine parts link no widgets; each folder's ui/ part sits above every engine part but
# the shell's, the ui parts keep the engine's order among themselves, and the shell is on top.
# A layer with no sources yet (a folder still empty) is an interface library, so the
# layers above it link the same way before and after its first file arrives.

set(TARNOLIS_LAYERS)

# tarnolis_layer(<name> <folder under src> ENGINE|UI [BELOW <layers it builds on>...])
function(tarnolis_layer NAME FOLDER KIND)
  cmake_parse_arguments(L "" "" "BELOW" ${ARGN})
  set_property(GLOBAL PROPERTY TARNOLIS_LAYER_${NAME}_FOLDER ${FOLDER})
  set_property(GLOBAL PROPERTY TARNOLIS_LAYER_${NAME}_KIND ${KIND})
  set_property(GLOBAL PROPERTY TARNOLIS_LAYER_${NAME}_BELOW "${L_BELOW}")
  set(_all ${TARNOLIS_LAYERS} ${NAME})
  set(TARNOLIS_LAYERS ${_all} PARENT_SCOPE)
endfunction()

tarnolis_layer(platform          platform                 ENGINE)
tarnolis_layer(common            common                   ENGINE BELOW platform)
# Storage (the connection, the SQL runner, backups, the template and its procedures, schema
# migrations, year and scratch files, the table names) sits under the rules: it includes none.
tarnolis_layer(storage           data/storage             ENGINE BELOW common)
tarnolis_layer(data              data                     ENGINE BELOW storage)
tarnolis_layer(accounting        accounting               ENGINE BELOW data)
tarnolis_layer(trade             trade                    ENGINE BELOW data)
tarnolis_layer(stock             stock                    ENGINE BELOW data)
tarnolis_layer(reports           reports                  ENGINE BELOW accounting trade stock)
tarnolis_layer(printing          reports/printing         ENGINE BELOW reports)
tarnolis_layer(shell             shell                    ENGINE BELOW printing)
tarnolis_layer(platform_ui       platform/ui              UI     BELOW printing)
tarnolis_layer(common_ui         common/ui                UI     BELOW platform_ui)
tarnolis_layer(data_ui           data/ui                  UI     BELOW common_ui)
tarnolis_layer(accounting_ui     accounting/ui            UI     BELOW data_ui)
tarnolis_layer(trade_ui          trade/ui                 UI     BELOW data_ui)
tarnolis_layer(stock_ui          stock/ui                 UI     BELOW data_ui)
tarnolis_layer(reports_ui        reports/ui               UI     BELOW accounting_ui trade_ui stock_ui)
tarnolis_layer(printing_ui       reports/printing/ui      UI     BELOW reports_ui)
tarnolis_layer(shell_ui          shell/ui                 UI     BELOW printing_ui shell)

# The layers NAME may include: itself and everything below it.
function(tarnolis_layer_reach NAME OUT)
  set(_reach ${NAME})
  set(_todo ${NAME})
  while(_todo)
    list(POP_FRONT _todo _l)
    get_property(_below GLOBAL PROPERTY TARNOLIS_LAYER_${_l}_BELOW)
    foreach(_b IN LISTS _below)
      if(NOT _b IN_LIST _reach)
        list(APPEND _reach ${_b})
        list(APPEND _todo ${_b})
      endif()
    endforeach()
  endwhile()
  set(${OUT} ${_reach} PARENT_SCOPE)
endfunction()

# The sources of a layer: its folder's files, without the folders that are layers of their own.
function(tarnolis_layer_sources NAME ROOT OUT)
  get_property(_folder GLOBAL PROPERTY TARNOLIS_LAYER_${NAME}_FOLDER)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS ${ROOT}/${_folder}/*.cpp ${ROOT}/${_folder}/*.h)
  foreach(_other IN LISTS TARNOLIS_LAYERS)
    get_property(_of GLOBAL PROPERTY TARNOLIS_LAYER_${_other}_FOLDER)
    string(LENGTH "${_folder}/" _n)
    string(SUBSTRING "${_of}/" 0 ${_n} _prefix)
    if(NOT _other STREQUAL NAME AND _prefix STREQUAL "${_folder}/")
      list(FILTER _files EXCLUDE REGEX "^${ROOT}/${_of}/")
    endif()
  endforeach()
  set(${OUT} ${_files} PARENT_SCOPE)
endfunction()

# Writes what LayerCheck.cmake needs to place any include: each layer's folder and kind.
function(tarnolis_write_layer_map FILE)
  set(_text "")
  foreach(_l IN LISTS TARNOLIS_LAYERS)
    get_property(_folder GLOBAL PROPERTY TARNOLIS_LAYER_${_l}_FOLDER)
    get_property(_kind GLOBAL PROPERTY TARNOLIS_LAYER_${_l}_KIND)
    tarnolis_layer_reach(${_l} _reach)
    string(APPEND _text "set(LAYER_${_l}_FOLDER \"${_folder}\")\nset(LAYER_${_l}_KIND ${_kind})\n"
                        "set(LAYER_${_l}_REACH \"${_reach}\")\n")
  endforeach()
  string(APPEND _text "set(LAYERS \"${TARNOLIS_LAYERS}\")\n")
  file(CONFIGURE OUTPUT ${FILE} CONTENT "${_text}")
endfunction()

# Adds the check of FILES as the layer LAYER (or, for tests, as a consumer that may reach
# REACH) to TARGET: the target's files compile only after the check passed.
function(tarnolis_check_includes TARGET LAYER ROOT)
  cmake_parse_arguments(C "" "" "FILES;REACH;FORBID_HEADERS_IN" ${ARGN})
  set(_list ${CMAKE_BINARY_DIR}/layers/${TARGET}.files)
  string(REPLACE ";" "\n" _lines "${C_FILES}")
  file(CONFIGURE OUTPUT ${_list} CONTENT "${_lines}\n")
  set(_stamp ${CMAKE_BINARY_DIR}/layers/${TARGET}.checked)
  add_custom_command(
    OUTPUT ${_stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER=${LAYER} "-DREACH=${C_REACH}" -DROOT=${ROOT} -DFILES=${_list}
            -DMAP=${CMAKE_BINARY_DIR}/layers/map.cmake "-DFORBIDDEN_HEADER_DIRS=${C_FORBID_HEADERS_IN}"
            -DSTAMP=${_stamp} -P ${PROJECT_SOURCE_DIR}/cmake/LayerCheck.cmake
    DEPENDS ${C_FILES} ${_list} ${CMAKE_BINARY_DIR}/layers/map.cmake ${PROJECT_SOURCE_DIR}/cmake/LayerCheck.cmake
    COMMENT "Checking the includes of ${TARGET} against the layers"
    VERBATIM)
  target_sources(${TARGET} PRIVATE ${_stamp})
endfunction()

# The folders of Qt's widget modules: an engine file that names a header from them fails the check.
function(tarnolis_widget_header_dirs OUT)
  set(_dirs)
  foreach(_t Qt6::Widgets Qt6::PrintSupport Qt6::Charts Qt6::OpenGLWidgets)
    if(TARGET ${_t})
      get_target_property(_inc ${_t} INTERFACE_INCLUDE_DIRECTORIES)
      foreach(_d IN LISTS _inc)
        if(_d MATCHES "/Qt(Widgets|PrintSupport|Charts|OpenGLWidgets)$")
          list(APPEND _dirs ${_d})
        endif()
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _dirs)
  set(${OUT} ${_dirs} PARENT_SCOPE)
endfunction()

# Makes every layer's library: tarnolis_<layer>, static when it has sources, an interface
# library otherwise. ENGINE_LIBS and UI_LIBS are linked into every engine and window layer.
function(tarnolis_add_layers ROOT)
  cmake_parse_arguments(A "" "" "ENGINE_LIBS;UI_LIBS;WARNINGS" ${ARGN})
  tarnolis_write_layer_map(${CMAKE_BINARY_DIR}/layers/map.cmake)
  tarnolis_widget_header_dirs(_widget_dirs)
  foreach(_l IN LISTS TARNOLIS_LAYERS)
    get_property(_kind GLOBAL PROPERTY TARNOLIS_LAYER_${_l}_KIND)
    get_property(_below GLOBAL PROPERTY TARNOLIS_LAYER_${_l}_BELOW)
    list(TRANSFORM _below PREPEND tarnolis_)
    tarnolis_layer_sources(${_l} ${ROOT} _sources)
    set(_target tarnolis_${_l})
    if(_kind STREQUAL "ENGINE")
      set(_external ${A_ENGINE_LIBS})
    else()
      set(_external ${A_UI_LIBS})
    endif()
    if(_sources)
      add_library(${_target} STATIC ${_sources})
      target_link_libraries(${_target} PUBLIC ${_below} ${_external})
      target_compile_options(${_target} PRIVATE ${A_WARNINGS})
      if(_kind STREQUAL "ENGINE")
        tarnolis_check_includes(${_target} ${_l} ${ROOT} FILES ${_sources} FORBID_HEADERS_IN ${_widget_dirs})
      else()
        tarnolis_check_includes(${_target} ${_l} ${ROOT} FILES ${_sources})
      endif()
    else()
      add_library(${_target} INTERFACE)
      target_link_libraries(${_target} INTERFACE ${_below} ${_external})
    endif()
  endforeach()
endfunction()
