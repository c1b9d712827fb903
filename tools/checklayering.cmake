# Fails when a lower folder includes a header of a folder above it:
#   foundation/ reads nothing of the project model, the build, the canvas or
#   the widget kinds; project/ and catalog/ include nothing of mainwindow/;
#   the emulator includes nothing of the editor's folders (a test may link
#   both libraries, so a link would not tell); widgets/ includes nothing of
#   mainwindow/, pageops/ or params/.
# Run: cmake -DSOURCE_DIR=<checkout> -P tools/checklayering.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(_rules
  "foundation|project|flashbuild|mainwindow|widgets|pageops|params|exports|resources|workbook|emulator"
  "project|mainwindow"
  "catalog|mainwindow"
  "emulator|catalog|project|mainwindow|pageops|params|widgets|flashbuild|exports|resources|workbook")

# The widget kinds reach the window, the page operations and the parameter
# editing only through the registry and the kind context; foundation/ holds
# the value names the label tables use, not the other way round.
list(APPEND _rules
  "widgets|mainwindow|pageops|params"
  "foundation|catalog")

set(_broken "")
foreach(_rule ${_rules})
  string(REPLACE "|" ";" _parts "${_rule}")
  list(GET _parts 0 _folder)
  list(REMOVE_AT _parts 0)
  file(GLOB_RECURSE _files "${SOURCE_DIR}/${_folder}/*.h" "${SOURCE_DIR}/${_folder}/*.cpp")
  foreach(_file ${_files})
    file(STRINGS "${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(_line ${_includes})
      foreach(_above ${_parts})
        if(_line MATCHES "\"${_above}/")
          file(RELATIVE_PATH _rel "${SOURCE_DIR}" "${_file}")
          list(APPEND _broken "${_rel}: ${_line}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

# Record layouts and the emulator's engine:
#   foundation/common/records/ includes nothing but foundation/common/;
#   emulator/engine/ includes of emulator/runtime/ the registration list
#   (emulator/runtime/kinds.h) alone.
# Each rule: folder | the include prefix it is about | the includes under that
# prefix it may make.
set(_record_rules
  "foundation/common/records|\"|\"foundation/common/"
  "emulator/engine|\"emulator/runtime/|\"emulator/runtime/kinds.h\"")
foreach(_rule ${_record_rules})
  string(REPLACE "|" ";" _parts "${_rule}")
  list(GET _parts 0 _folder)
  list(GET _parts 1 _prefix)
  list(GET _parts 2 _allowed)
  file(GLOB_RECURSE _files "${SOURCE_DIR}/${_folder}/*.h" "${SOURCE_DIR}/${_folder}/*.cpp")
  foreach(_file ${_files})
    file(STRINGS "${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(_line ${_includes})
      string(FIND "${_line}" "${_prefix}" _at)
      string(FIND "${_line}" "${_allowed}" _ok)
      if(NOT _at EQUAL -1 AND _ok EQUAL -1)
        file(RELATIVE_PATH _rel "${SOURCE_DIR}" "${_file}")
        list(APPEND _broken "${_rel}: ${_line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_broken)
  string(REPLACE ";" "\n  " _text "${_broken}")
  message(FATAL_ERROR "Includes against the layering:\n  ${_text}")
endif()
message(STATUS "Layering holds")
