# Fails when a lower folder includes a header of a folder above it:
#   foundation/ reads nothing of the project model, the build, the canvas or
#   the widget kinds; project/ and catalog/ include nothing of mainwindow/;
#   the emulator includes nothing of the editor's folders (a test may link
#   both libraries, so a link would not tell); widgets/ includes nothing of
#   mainwindow/, pageops/ or params/; emulator/engine/ includes nothing of
#   emulator/runtime/ or emulator/app/.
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
# The engine meets the kinds only through the rows the program hands it.
list(APPEND _rules "emulator/engine|emulator/runtime|emulator/app")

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

# Record layouts: foundation/common/records/ includes nothing but
# foundation/common/.
# Each rule: folder | the include prefix it is about | the includes under that
# prefix it may make.
set(_record_rules
  "foundation/common/records|\"|\"foundation/common/")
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

# The emulator's engine names no widget kind: a kind's state and steps live in
# its unit under emulator/runtime/ and reach the engine through its row. A
# file of emulator/engine/ fails when an identifier of its code (comments,
# strings and character literals left out) holds a kind's name as a whole
# word: identifiers are split at camel-case and underscores, so gifRefresh,
# GifEntry, refreshSliders and RTC_CAPACITY name kinds and pageGesture,
# numeral or buttonish do not. Row names and step names are strings and so
# stay free. The identifiers below are not kinds; each says why.
set(_kind_words
  label number button icon bit_icon gif var_adj slider rtc uitimer qrcode clock
  keypad kbkey textroll png_number wav slmenu rtouch progress r_progress
  enkey_b cnkey_b bat_var curve popbox encoder camera video auto_var needle)
set(_not_kinds
  # The module's own clock and real-time clock, which the system variables
  # keep and every page reads; the Clock and RTC kinds only show them.
  "clockYear|module clock" "clockMonth|module clock" "clockDay|module clock"
  "clockHour|module clock" "clockMinute|module clock" "clockSecond|module clock"
  "clockWeekday|module clock" "clockDayCount|module clock"
  "clockDayCountShown|module clock" "clockFromVariables|module clock"
  "publishClock|module clock" "initRtcFromHost|module real-time clock"
  "setRtcDate|module real-time clock" "rtcDateFromDays|module real-time clock"
  "rtcTickSecond|module real-time clock"
  # The flash image's directories of pictures, sound files and GIF files,
  # read with the image's header; the icon set's pictures are every touch
  # widget's state images, not the icon kind's.
  "iconCount|image directory" "iconTableAddress|image directory"
  "readIconEntry|image directory" "wavCount|image directory"
  "wavTableAddress|image directory" "gifCount|image directory"
  "gifTableAddress|image directory" "GifTableEntryLayout|image directory"
  # The icon drawer the engine offers to every touch kind.
  "drawIcon|icon drawer service" "drawIconStep|icon drawer service"
  "drawRestingIcon|icon drawer service"
  # The media hand-over to the window's players (their signals and fields);
  # the kinds' units and the video system variables fill it.
  "Play_Wav_Signals|media hand-over" "playWav|media hand-over"
  "Play_Video_Signals|media hand-over" "Close_Video|media hand-over"
  "playVideo|media hand-over" "videoRequest|media hand-over"
  "videoCloseRequest|media hand-over" "videoEnabled|media hand-over"
  "videoChanged|media hand-over" "videoLoop|media hand-over"
  "videoKey|media hand-over" "videoPath|media hand-over"
  "videoX|media hand-over" "videoY|media hand-over" "videoWidth|media hand-over"
  "videoHeight|media hand-over" "videoControl|video system variables"
  "Play_Camera_Signals|media hand-over" "Close_Camera|media hand-over"
  "playCamera|media hand-over" "cameraOpenRequest|media hand-over"
  "cameraCloseRequest|media hand-over" "cameraX|media hand-over"
  "cameraY|media hand-over" "cameraWidth|media hand-over"
  "cameraHeight|media hand-over" "cameraDirection|media hand-over"
  "VideoClose|media hand-over" "VideoPlay|media hand-over"
  "CameraClose|media hand-over" "CameraOpen|media hand-over"
  "musicFileNumber|media hand-over" "cameraChipPosition|media hand-over"
  # The sample channels of the serial link's curve-data command, engine
  # state that outlives every page; the trend curve kind only draws them.
  "curveSamples|serial link's sample channels"
  # Qt's own names.
  "QString::number|Qt")
set(_allowed_names "")
foreach(_entry ${_not_kinds})
  string(REGEX REPLACE "\\|.*" "" _name "${_entry}")
  list(APPEND _allowed_names "${_name}")
endforeach()
string(REPLACE ";" "|" _kind_alternatives "${_kind_words}")
string(REPLACE "_" "" _kind_letters "${_kind_alternatives}")
file(GLOB_RECURSE _engine_files "${SOURCE_DIR}/emulator/engine/*.h" "${SOURCE_DIR}/emulator/engine/*.cpp")
foreach(_file ${_engine_files})
  file(READ "${_file}" _code)
  # One pass, leftmost first, so a quote inside a comment or a slash inside a
  # string is read as what it is in.
  string(REGEX REPLACE
    "//[^\n]*|/\\*([^*]|\\*+[^*/])*\\*+/|\"([^\"\\\\\n]|\\\\.)*\"|'([^'\\\\\n]|\\\\.)*'"
    " " _code "${_code}")
  string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*|[0-9][A-Za-z0-9_.']*"
    _tokens "${_code}")
  list(REMOVE_DUPLICATES _tokens)
  foreach(_token ${_tokens})
    string(TOLOWER "${_token}" _lower)
    if(NOT _lower MATCHES "(${_kind_letters})" OR _token MATCHES "^[0-9]")
      continue()
    endif()
    list(FIND _allowed_names "${_token}" _allowed)
    if(NOT _allowed EQUAL -1)
      continue()
    endif()
    # A qualified name is read name by name (WorkThread::playWav is playWav).
    string(REPLACE "::" ";" _names "${_token}")
    foreach(_name ${_names})
      list(FIND _allowed_names "${_name}" _allowed)
      if(NOT _allowed EQUAL -1)
        continue()
      endif()
      string(REGEX REPLACE "([A-Z]+)([A-Z][a-z])" "\\1_\\2" _words "${_name}")
      string(REGEX REPLACE "([a-z0-9])([A-Z])" "\\1_\\2" _words "${_words}")
      string(TOLOWER "_${_words}_" _words)
      string(REGEX REPLACE "__+" "_" _words "${_words}")
      if(_words MATCHES "_(${_kind_alternatives})(s|es)?_")
        file(RELATIVE_PATH _rel "${SOURCE_DIR}" "${_file}")
        list(APPEND _broken "${_rel}: names a kind: ${_name}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_broken)
  string(REPLACE ";" "\n  " _text "${_broken}")
  message(FATAL_ERROR "Against the layering:\n  ${_text}")
endif()
message(STATUS "Layering holds")
