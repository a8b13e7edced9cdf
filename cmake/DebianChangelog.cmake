# Writes the Debian changelog of the package from CHANGELOG.md, compressed as
# Debian does (gzip -9n: no name, no time, so it is the same on every build).
# Run as a script: cmake -DIN=CHANGELOG.md -DOUT=changelog.gz -DPACKAGE=name
#   -DVERSION=x.y -DMAINTAINER="Name <mail>" -P DebianChangelog.cmake
# A release is made by raising the project's version, so the newest entry must
# name that version: otherwise the package would describe an older release.

# Day of the week of a date, Zeller's congruence (0 = Saturday).
function(weekday out year month day)
  if(month LESS 3)
    math(EXPR month "${month} + 12")
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR k "${year} % 100")
  math(EXPR j "${year} / 100")
  math(EXPR h "(${day} + (13 * (${month} + 1)) / 5 + ${k} + ${k} / 4 + ${j} / 4 + 5 * ${j}) % 7")
  set(names Sat Sun Mon Tue Wed Thu Fri)
  list(GET names ${h} name)
  set(${out} ${name} PARENT_SCOPE)
endfunction()

set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(text "")
set(entry_version "")
set(newest "")

# Closes the entry being written with its trailer line.
macro(close_entry)
  if(NOT entry_version STREQUAL "")
    string(APPEND text "\n -- ${MAINTAINER}  ${entry_date}\n")
  endif()
endmacro()

file(STRINGS "${IN}" lines ENCODING UTF-8)
set(number 0)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(line MATCHES "^## ([0-9][0-9A-Za-z.+~-]*) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
    close_entry()
    set(entry_version "${CMAKE_MATCH_1}")
    set(year "${CMAKE_MATCH_2}")
    math(EXPR month "${CMAKE_MATCH_3} + 0")
    math(EXPR day "${CMAKE_MATCH_4} + 0")
    weekday(wday ${year} ${month} ${day})
    math(EXPR month_index "${month} - 1")
    list(GET months ${month_index} month_name)
    set(entry_date "${wday}, ${CMAKE_MATCH_4} ${month_name} ${year} 00:00:00 +0000")
    if(newest STREQUAL "")
      set(newest "${entry_version}")
    elseif(text)
      string(APPEND text "\n")
    endif()
    string(APPEND text "${PACKAGE} (${entry_version}) unstable; urgency=medium\n\n")
  elseif(entry_version STREQUAL "" OR line STREQUAL "")
    # The preamble before the first release, and blank lines between items.
  elseif(line MATCHES "^- (.*)$")
    string(APPEND text "  * ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^  (.*)$")
    string(APPEND text "    ${CMAKE_MATCH_1}\n")
  else()
    message(FATAL_ERROR "${IN}:${number}: not a release heading, a \"- \" item or its continuation: ${line}")
  endif()
  string(LENGTH "${line}" length)
  if(length GREATER 76)
    message(FATAL_ERROR "${IN}:${number}: longer than 76 characters")
  endif()
endforeach()
close_entry()

if(NOT newest STREQUAL VERSION)
  message(FATAL_ERROR "${IN}: the newest entry is '${newest}' but the project's version is ${VERSION}: "
    "add an entry for this release")
endif()

get_filename_component(plain "${OUT}" NAME_WLE)
get_filename_component(dir "${OUT}" DIRECTORY)
file(WRITE "${dir}/${plain}" "${text}")
execute_process(COMMAND gzip -9n -c INPUT_FILE "${dir}/${plain}" OUTPUT_FILE "${OUT}" COMMAND_ERROR_IS_FATAL ANY)
